/*
 * Tests StyleSheetScaler: joining a stylesheet's words with line feeds, reading the palette colour
 * from its first rule, and rescaling pixel sizes by a factor of screen width over the 1224-pixel
 * design width. It also loads the bundled blue sheet, checks that Qt parses the joined sheet
 * without warnings, and checks that applying it sets the application palette and stylesheet. Only
 * sizes written as ":15px", ":13px", ":10px" or ":9px" are rescaled; every other size stays as
 * written.
 */
#include "StyleSheetScaler.h"
#include "TavroResources.h"

#include <QApplication>
#include <QBuffer>
#include <QPalette>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace {
constexpr double kDesignWidth = 1224.0;
// One of each rescaled size; kNoKeys starts with a space, so appending it keeps the two parts
// apart.
const QString kEveryKey = QStringLiteral("a:15px b:13px c:10px d:9px");
// Sizes that are no key, or not written as one, stay as they are.
const QString kNoKeys = QStringLiteral(" e:12px f:130px g: 13px h:-9px i:113px");

// Filled by the message handler only while it is installed in resource_carries_palette_and_keys.
QStringList parse_warnings;

void collect_parse_warnings(QtMsgType, const QMessageLogContext&, const QString& text)
{
    // Keeps only the style sheet parser's "Could not parse" warnings and drops every other
    // message.
    if (text.contains(QStringLiteral("Could not parse")))
        parse_warnings << text;
}
}

class TestStyleSheetScaler : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void rescales_each_size_once_data();
    void rescales_each_size_once();
    void joins_words_with_line_feeds();
    void resource_carries_palette_and_keys();
    void applies_palette_and_rescaled_sheet();
    void missing_resource_reads_as_nothing();
};

void TestStyleSheetScaler::initTestCase()
{
    TavroResources::init();
}

void TestStyleSheetScaler::rescales_each_size_once_data()
{
    QTest::addColumn<int>("screen_width");
    QTest::addColumn<QString>("expected");
    // Results are truncated, not rounded. At 1920 the factor is 1920/1224 ≈ 1.5686, so 15 → 23.5 →
    // 23 and 10 → 15.7 → 15. At 1366, 9 → 10.04 → 10, and that new 10 is not rescaled a second
    // time.
    QTest::newRow("1224 unchanged") << 1224 << "a:15px b:13px c:10px d:9px";
    QTest::newRow("1920") << 1920 << "a:23px b:20px c:15px d:14px";
    QTest::newRow("1366, a 10 from 9 is not scaled again") << 1366 << "a:16px b:14px c:11px d:10px";
    QTest::newRow("1632, a 13 from 10 is not scaled again") << 1632 << "a:20px b:17px c:13px d:12px";
    QTest::newRow("2560") << 2560 << "a:31px b:27px c:20px d:18px";
    QTest::newRow("1024, a 10 from 13 is not scaled again") << 1024 << "a:12px b:10px c:8px d:7px";
    // The factor 800/1224 ≈ 0.654 gives 15 → 9.8 → 9, 13 → 8.5 → 8, 10 → 6.5 → 6 and 9 → 5.9 → 5.
    QTest::newRow("800, a 9 from 15 is not scaled again") << 800 << "a:9px b:8px c:6px d:5px";
    QTest::newRow("1200, just below 1") << 1200 << "a:14px b:12px c:9px d:8px";
}

void TestStyleSheetScaler::rescales_each_size_once()
{
    QFETCH(int, screen_width);
    QFETCH(QString, expected);
    const double factor = screen_width / kDesignWidth;
    // The untouched tail checks that near-misses such as "f:130px", "g: 13px", "h:-9px" and
    // "i:113px" keep their sizes.
    QCOMPARE(StyleSheetScaler::rescale_pixel_sizes(kEveryKey + kNoKeys, factor), expected + kNoKeys);
}

void TestStyleSheetScaler::joins_words_with_line_feeds()
{
    // Mixed input: leading spaces, CRLF, blank lines, tabs, a two-word value and trailing spaces.
    QByteArray text("  QPalette{background:#17181d;}\r\n\r\n\tQMenu{color:white;\n  padding:2px 15px;}  \n");
    QBuffer buffer(&text);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const QString joined = StyleSheetScaler::join_words(buffer);
    // Every run of whitespace, including the space inside "2px 15px", becomes a single line feed,
    // and the ends are trimmed. "15px" then stands alone without a colon, so it is no longer a
    // rescaled key.
    QCOMPARE(joined, QStringLiteral("QPalette{background:#17181d;}\nQMenu{color:white;\npadding:2px\n15px;}"));
    QCOMPARE(StyleSheetScaler::palette_colour(joined), QColor("#17181d"));
}

void TestStyleSheetScaler::resource_carries_palette_and_keys()
{
    const std::optional<QString> joined = StyleSheetScaler::load_joined();
    QVERIFY(joined.has_value());
    QVERIFY(joined->startsWith(QStringLiteral("QPalette{background:#17181d;}\n")));
    QCOMPARE(StyleSheetScaler::palette_colour(*joined), QColor("#17181d"));
    // Counts the rescaled keys in the bundled sheet; the later checks after applying it at 1920
    // rely on these counts (4, 2 and 2).
    QCOMPARE(joined->count(QStringLiteral(":15px")), 0);
    QCOMPARE(joined->count(QStringLiteral(":13px")), 4);
    QCOMPARE(joined->count(QStringLiteral(":10px")), 2);
    QCOMPARE(joined->count(QStringLiteral(":9px")), 2);
    // Every rule must survive the joining: Qt parses the joined sheet.
    parse_warnings.clear();
    // The previous handler is saved and put back right after polishing, so only this parse is
    // filtered.
    const QtMessageHandler previous = qInstallMessageHandler(collect_parse_warnings);
    QWidget probe;
    probe.setStyleSheet(*joined);
    // Polishing makes Qt parse the sheet now, while the handler is still installed.
    probe.ensurePolished();
    qInstallMessageHandler(previous);
    QVERIFY2(parse_warnings.isEmpty(), qPrintable(parse_warnings.join('\n')));
}

void TestStyleSheetScaler::applies_palette_and_rescaled_sheet()
{
    // Returns true when the resource was read; the factor here is that of a 1920-pixel-wide
    // screen.
    QVERIFY(StyleSheetScaler::apply_to_application(1920 / kDesignWidth));
    QCOMPARE(QApplication::palette().color(QPalette::Button), QColor("#17181d"));
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor("#17181d"));
    const QString sheet = qApp->styleSheet();
    // At 1920 the four ":13px" become 20, the two ":10px" become 15, and the two ":9px" become 14,
    // so no ":13px" or ":9px" is left.
    QCOMPARE(sheet.count(QStringLiteral(":20px")), 4);
    QCOMPARE(sheet.count(QStringLiteral(":15px")), 2);
    // ":14px" is not a rescaled key, so any ":14px" already in the sheet stays and adds to the two
    // made from ":9px".
    QCOMPARE(sheet.count(QStringLiteral(":14px")), 2 + StyleSheetScaler::load_joined()->count(":14px"));
    QCOMPARE(sheet.count(QStringLiteral(":13px")), 0);
    QCOMPARE(sheet.count(QStringLiteral(":9px")), 0);
}

void TestStyleSheetScaler::missing_resource_reads_as_nothing()
{
    // A missing resource gives an empty optional, which is different from a sheet that reads as an
    // empty string.
    QVERIFY(!StyleSheetScaler::load_joined(QStringLiteral(":/TAVRO/resource/qss/none.qss")).has_value());
}

QTEST_MAIN(TestStyleSheetScaler)
#include "tst_stylesheet_scaler.moc"
