// Every text the program passes through tr() or a form, as Qt's own
// extractor finds it in the sources, has a finished, non-empty entry in each
// of the three catalogues, under its own context.
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// One text as a catalogue keys it, by context and source together.
struct Entry {
    QString context;
    QString source;
    bool operator==(const Entry& o) const { return context == o.context && source == o.source; }
};
// Combines both hashes with XOR, so equal entries always hash alike, as QSet needs.
uint qHash(const Entry& e) { return qHash(e.context) ^ qHash(e.source); }

struct Catalogue {
    // Finished entries as keys; every other translation as a "context: source" line.
    QSet<Entry> finished;
    QStringList unfinished;
};

Catalogue read_catalogue(const QString& path)
{
    Catalogue c;
    QFile file(path);
    // A file that cannot be opened gives an empty catalogue: no finished entries and no unfinished
    // lines.
    if (!file.open(QIODevice::ReadOnly))
        return c;
    QXmlStreamReader xml(&file);
    QString context, source;
    // Each translation is paired with the latest name and source read before it.
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value("type").toString();
            const QString text = xml.readElementText();
            // A translation counts as finished only with no type attribute and non-empty text; an
            // unfinished type or empty text lands in the unfinished list.
            if (type.isEmpty() && !text.isEmpty())
                c.finished.insert({context, source});
            else
                c.unfinished << context + ": " + source;
        }
    }
    return c;
}

} // namespace

class TestCatalogues : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        const QString extracted = dir_.filePath("extracted.ts");
        QStringList args;
        // lupdate scans these source folders and writes one catalogue of every text it finds.
        for (const char* folder : {"app", "device", "editors", "eqplot", "presets", "respcurve", "ui"})
            args << QStringLiteral(TAVRO_SOURCE_DIR "/") + folder;
        args << "-silent" << "-ts" << extracted;
        QProcess lupdate;
        lupdate.start(QStringLiteral(TAVRO_LUPDATE), args);
        // lupdate gets up to two minutes to finish.
        QVERIFY2(lupdate.waitForFinished(120000), qPrintable(lupdate.errorString()));
        QCOMPARE(lupdate.exitCode(), 0);
        program_ = read_catalogue(extracted);
        QVERIFY(program_.finished.isEmpty());   // the extractor leaves every entry unfinished
        QVERIFY(program_.unfinished.size() > 200);
        // Each line is split at its first ": " back into context and source.
        for (const QString& line : program_.unfinished) {
            const int split = line.indexOf(QStringLiteral(": "));
            texts_ << Entry{line.left(split), line.mid(split + 2)};
        }
    }

    void every_text_is_translated_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::newRow("Simplified Chinese") << "zh_Hans";
        QTest::newRow("English") << "en";
        QTest::newRow("Traditional Chinese") << "zh_Hant";
    }

    void every_text_is_translated()
    {
        QFETCH(QString, catalogue);
        const Catalogue c
            = read_catalogue(QStringLiteral(TAVRO_SOURCE_DIR "/resource/translations/Translation_") + catalogue + ".ts");
        // No entry may still be unfinished, and every text the extractor found must be finished
        // under its own context.
        QCOMPARE(c.unfinished, QStringList());
        QStringList missing;
        for (const Entry& e : texts_)
            if (!c.finished.contains(e))
                missing << e.context + ": " + e.source;
        QCOMPARE(missing, QStringList());
    }

private:
    QTemporaryDir dir_;
    Catalogue program_;
    QList<Entry> texts_;
};

QTEST_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
