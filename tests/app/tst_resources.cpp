/*
 * Checks that the application's bundled resources can be read after TavroResources::init() has run
 * once in initTestCase. It loads every listed picture, opens the blue stylesheet, and loads three
 * translation catalogues. Each check is data-driven: a *_data slot adds one row per item and the
 * matching slot fetches and checks it. Each row reads its resource under ":/TAVRO", so these
 * checks depend on init() having run first.
 */
#include "TavroResources.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QTranslator>

class TestResources : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void every_picture_loads_data();
    void every_picture_loads();
    void stylesheet_is_present();
    void catalogues_translate_data();
    void catalogues_translate();
};

void TestResources::initTestCase()
{
    TavroResources::init();
}

void TestResources::every_picture_loads_data()
{
    QTest::addColumn<QString>("name");
    // Fixed file names, kept exactly as they are spelled in the resource, since each one is looked
    // up by that exact name.
    const char* const names[] = {
        "warnning.png", "info.png", "infologo.png", "winLogo.png", "minimize.ico", "maxmize.ico",
        "close.ico", "title_close.ico", "voice.png", "mute.png", "unchecked.png", "checked.png",
        "checked_hover.png", "checked_disabled.png", "mixenable.png", "mixdisable.png", "on.png", "off.png",
        "upgrade.png", "upgrade_hover.png", "down.png", "hover_down.png", "vhandle.png", "hHandle.png"};
    for (const char* name : names)
        QTest::newRow(name) << QString::fromLatin1(name);
    // Adds sixteen more rows named out1_checked.png through out16_checked.png, so n runs from 1 to
    // 16 inclusive.
    for (int n = 1; n <= 16; ++n) {
        const QString name = QStringLiteral("out%1_checked.png").arg(n);
        QTest::newRow(qPrintable(name)) << name;
    }
}

void TestResources::every_picture_loads()
{
    QFETCH(QString, name);
    const QImage image(QStringLiteral(":/TAVRO/resource/png/") + name);
    QVERIFY(!image.isNull());
    // A non-null image could still decode to a tiny placeholder, so a lower bound of 8 by 6 pixels
    // is also required.
    QVERIFY(image.width() >= 8 && image.height() >= 6);
}

void TestResources::stylesheet_is_present()
{
    QFile sheet(QStringLiteral(":/TAVRO/resource/qss/bluestyle.qss"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    // Only the beginning is compared: the sheet must open with this palette rule, the same first
    // rule the stylesheet scaler tests read the palette colour from.
    QVERIFY(sheet.readAll().startsWith("QPalette{background:#17181d;}"));
}

void TestResources::catalogues_translate_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QString>("sure");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("reset");
    QTest::newRow("Simplified Chinese")
        << ":/TAVRO/Translation_zh_Hans.qm" << QStringLiteral("确认") << QStringLiteral("警告")
        << QStringLiteral("输出配置清空或恢复默认");
    // The English reset text holds a line feed, so the catalogue entry must carry that break for
    // the comparison to pass.
    QTest::newRow("English") << ":/TAVRO/Translation_en.qm" << "Yes" << "Warning"
                             << "Output configuration is cleared\nor restored to default";
    QTest::newRow("Traditional Chinese")
        << ":/TAVRO/Translation_zh_Hant.qm" << QStringLiteral("確認") << QStringLiteral("警告")
        << QStringLiteral("輸出配置清空或恢復預設");
}

void TestResources::catalogues_translate()
{
    QFETCH(QString, resource);
    QFETCH(QString, sure);
    QFETCH(QString, title);
    QFETCH(QString, reset);
    QTranslator translator;
    QVERIFY(translator.load(resource));
    // The source texts are the Simplified Chinese strings, and the first lookup uses context
    // "WarnningDlgClass" while the other two use "WarnningDlg". The zh_Hans row therefore expects
    // each string to translate to itself, and a lookup under the wrong context would give an empty
    // string.
    QCOMPARE(translator.translate("WarnningDlgClass", "确认"), sure);
    QCOMPARE(translator.translate("WarnningDlg", "警告"), title);
    QCOMPARE(translator.translate("WarnningDlg", "输出配置清空或恢复默认"), reset);
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
