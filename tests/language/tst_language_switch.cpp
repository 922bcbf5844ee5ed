/*
 * A Qt test that builds the main window through WindowBench, switches its interface language from
 * the language menu and checks that texts change while others stay put. probes() lists readers for
 * the texts: the first 21 must match a per-language list and the last six must never change. The
 * temporary directory becomes the working directory, so the window's settings file info.txt is
 * written there. init() deletes that file before each case and cleanup() removes the window's
 * translator. Each language trigger must be followed by settle() before any text is read.
 */
#include "DeviceData.h"
#include "DeviceGlobals.h"
#include "OutSettingWidget.h"
#include "PresetLoadDlg.h"
#include "PresetSaveDlg.h"
#include "TAVRO.h"
#include "WindowBench.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QSignalBlocker>
#include <QTest>
#include <QTranslator>
#include <functional>

namespace {

// Both output constants are the first argument of WindowBench.
constexpr int kTenOutputs = 0;
constexpr int kTwelveOutputs = 1;   // has the bridge button
// Indexes into window.language_actions, not the stored language codes: the cases pair Simplified
// with code 0, English with code 1 and Traditional with code 2.
constexpr int kSimplified = 0, kTraditional = 1, kEnglish = 2;   // language menu order

// The translator posts the change; the application hands it on to the
// window in a second pass.
void settle()
{
    // Each round delivers what the previous round posted, so text updates that take two hops have
    // landed once the loop ends.
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Rewrites info.txt in the working directory, with only the language value varying. QVERIFY
// returns from this void function on failure, and QTest marks the case failed.
void write_settings_language(const QByteArray& language)
{
    QFile file(QStringLiteral("info.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("otaFileName::C:/;\r\nload_loacl_sceneFileName::C:/;\r\nload_whole_sceneFileName::C:/;"
               "\r\nsave_loacl_sceneFileName::C:/;\r\nsave_whole_sceneFileName::C:/;\r\nlanguage::" +
               language + ";\r\nLinkType::1");
}

QByteArray settings_text()
{
    QFile file(QStringLiteral("info.txt"));
    // A missing file gives an empty array, so the settings check in switch_resets_every_area fails
    // instead of passing by accident.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString button_text(QWidget* parent, const char* name)
{
    auto* button = parent->findChild<QAbstractButton*>(QLatin1String(name));
    // A missing child yields a "<no name>" text, so the failure shows in the QCOMPARE output
    // instead of a null dereference.
    return button ? button->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

QString label_text(QWidget* parent, const char* name)
{
    auto* label = parent->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

struct Probe {
    const char* what;
    std::function<QString(TAVRO&)> read;
};

// One sample of every area the language change re-sets, then the texts it
// must leave alone.
const QList<Probe>& probes()
{
    // Built once and shared. The order is fixed: 21 translated probes, matched index by index
    // against Language::texts, then six that must not change. probes().size() - 6 cuts that tail.
    static const QList<Probe> list = {
        {"form button", [](TAVRO& w) { return w.ui.fileBtn->text(); }},
        {"form label", [](TAVRO& w) { return w.ui.hpass_typeLab->text(); }},
        // strips and band editors hold children of the same name
        {"form label named like its children", [](TAVRO& w) { return w.ui.label_4->text(); }},
        {"form special value", [](TAVRO& w) { return w.ui.mainVolSpin->specialValueText(); }},
        {"bypass checked", [](TAVRO& w) { return w.ui.eqRecoveryBtn->text(); }},
        {"graphic EQ mode", [](TAVRO& w) { return w.ui.p_geqBtn->text(); }},
        {"delay unit", [](TAVRO& w) { return w.ui.volTypeBtn->text(); }},
        {"bank title", [](TAVRO& w) { return w.ui.bankLab->text(); }},
        {"link button", [](TAVRO& w) { return w.ui.devLinkBtn->text(); }},
        {"amplifier mode", [](TAVRO& w) { return w.ui.modelBtn->text(); }},
        {"bridge", [](TAVRO& w) { return w.ui.btgBtn->text(); }},
        {"input source menu", [](TAVRO& w) { return w.input_source_menu->actions().at(2)->text(); }},
        // the current source (low level), not the form's "高电平"
        {"input source button", [](TAVRO& w) { return w.ui.mainVol_menuBtn->text(); }},
        {"mix source menu", [](TAVRO& w) { return w.mix_source_menu->actions().at(5)->text(); }},
        {"delay unit menu", [](TAVRO& w) { return w.delay_unit_menu->actions().at(2)->text(); }},
        {"file menu", [](TAVRO& w) { return w.save_whole_action->text(); }},
        {"option menu", [](TAVRO& w) { return w.about_action->text(); }},
        {"language menu", [](TAVRO& w) { return w.language_actions.at(1)->text(); }},
        {"load picker", [](TAVRO& w) { return w.load_picker->windowTitle(); }},
        {"save picker", [](TAVRO& w) { return w.save_picker->windowTitle(); }},
        {"first strip's position", [](TAVRO& w) { return button_text(w.strips().first(), "menuBtn"); }},
        // fixed
        {"title", [](TAVRO& w) { return w.windowTitle(); }},
        {"model name", [](TAVRO& w) { return w.ui.devNameLab->text(); }},
        {"volume suffix", [](TAVRO& w) { return w.ui.mainVolSpin->suffix(); }},
        {"output label", [](TAVRO& w) { return label_text(&w, "check1Lab"); }},
        {"slope button", [](TAVRO& w) { return w.ui.hpass_funcBtn->text(); }},
        {"link type action", [](TAVRO& w) { return w.uart_action->text(); }},
    };
    return list;
}

QStringList read_probes(TAVRO& window)
{
    QStringList texts;
    for (const Probe& p : probes())
        texts << p.read(window);
    return texts;
}


} // namespace

// Test cases share the temporary directory and the translator pointer. build() must run inside a
// case so that cleanup() can release its translator.
class TestLanguageSwitch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void switch_resets_every_area();
    void start_language_from_settings_data();
    void start_language_from_settings();

private:
    TAVRO& build(WindowBench& bench);
    QTemporaryDir dir_;
    // A QPointer becomes null if the translator is deleted elsewhere, so cleanup() never deletes
    // it twice.
    QPointer<QTranslator> translator_;
};

// The translator belongs to the application and outlives the window: the
// next case starts without it.
void TestLanguageSwitch::cleanup()
{
    if (translator_) {
        QCoreApplication::removeTranslator(translator_);
        delete translator_;
    }
}

TAVRO& TestLanguageSwitch::build(WindowBench& bench)
{
    TAVRO& window = bench.build();
    translator_ = window.translator;
    // first_show is cleared before the window is shown.
    window.first_show = false;
    window.show();
    // Lets events posted while showing the window finish before a case reads any text.
    settle();
    return window;
}

void TestLanguageSwitch::initTestCase()
{
    QVERIFY(dir_.isValid());
    // Every relative path used by the test, info.txt included, then resolves inside the temporary
    // directory.
    QDir::setCurrent(dir_.path());
}

void TestLanguageSwitch::init()
{
    // Only a case that writes info.txt itself gives the window a stored language.
    QFile::remove(QStringLiteral("info.txt"));
}

// States that show a text other than the form's: bypass checked, graphic
// EQ, delay in inches, bridged, processor only. Each language is chosen
// from the menu, then once more; Simplified Chinese last, to come back.
void TestLanguageSwitch::switch_resets_every_area()
{
    // Twelve outputs so the bridge probe finds btgBtn.
    WindowBench bench(kTwelveOutputs, false);
    TAVRO& window = build(bench);
    // Read before any switch, so each language is compared against the texts the window started
    // with.
    const QStringList fixed = read_probes(window).mid(probes().size() - 6);

    {
        // As the band check leaves it; a click would ask for a bypass.
        const QSignalBlocker quiet(window.ui.eqRecoveryBtn);
        window.ui.eqRecoveryBtn->setChecked(true);
    }
    // These globals put the window in the states the comment above names, so that probes such as
    // "GEQ", "inch" and "Bridging" read their alternate texts.
    set_eq_mode(current_output, 1);
    delay_unit = 2;
    btg_on = true;
    amp_mode = 1;

    struct Language {
        int action;
        int code;
        QStringList texts;
    };
    // English first, Simplified last, so the window ends in the language it started with.
    const QList<Language> languages = {
        {kEnglish, 1,
         {"File", "Hi-p Type", "Freq", "Close", "Bypass", "GEQ", "inch", QStringLiteral("Current sound：user-defined"),
          "Not Connect", "Processor", "Bridging", "Player", "LowLevel", "Close", "inch", "Save All Presets", "About",
          "Chinese Traditional", "Load Device preset", "Save to device preset", "L-Subwoofer"}},
        {kTraditional, 2,
         {"檔案", "高通類型", "頻率", "關閉", "直通", "圖示", "英寸", QStringLiteral("當前音效：自定義"), "未連接",
          "處理器模式", "橋接", "播放器", "低電平", "關閉", "英寸", "保存 整機場景", "關於", "繁體中文", "加載機器預設場景",
          "保存場景到機器預設", "左超低頻"}},
        {kSimplified, 0,
         {"文件", "高通类型", "频率", "关闭", "直通", "图示", "英寸", QStringLiteral("当前音效：自定义"), "未连接",
          "处理器模式", "桥接", "播放器", "低电平", "关闭", "英寸", "保存 整机场景", "关于", "繁体中文", "加载机器预设场景",
          "保存场景到机器预设", "左超低频"}},
    };
    for (const Language& language : languages) {
        // The second trigger hits an action that is already checked and must still re-set every
        // text.
        for (int time = 0; time < 2; ++time) {
            // Removing the file before each trigger proves that the switch itself writes the
            // language code.
            QFile::remove(QStringLiteral("info.txt"));
            window.language_actions.at(language.action)->trigger();
            settle();
            const QStringList texts = read_probes(window);
            QCOMPARE(texts.mid(0, language.texts.size()), language.texts);
            QCOMPARE(texts.mid(language.texts.size()), fixed);
            QCOMPARE(ui_language.load(), language.code);
            QVERIFY(window.language_actions.at(language.action)->isChecked());
            // Checks that strip 1 is still disabled after each switch.
            QVERIFY(!window.find_strip(1)->isEnabled());
            QVERIFY(settings_text().contains("language::" + QByteArray::number(language.code) + ";"));
        }
    }
}

// Columns: the value stored in info.txt, the language action expected checked, the file button's
// text and the English action's text. Out-of-range values 5 and -1 leave Simplified checked and
// the form's own texts. The English action then reads "English", while a stored Simplified value
// renames it "英文".
void TestLanguageSwitch::start_language_from_settings_data()
{
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<int>("checked");
    QTest::addColumn<QString>("file_button");
    QTest::addColumn<QString>("language_action");
    QTest::newRow("Simplified") << QByteArray("0") << kSimplified << "文件" << "英文";
    QTest::newRow("English") << QByteArray("1") << kEnglish << "File" << "English";
    QTest::newRow("Traditional") << QByteArray("2") << kTraditional << "檔案" << "English";
    QTest::newRow("unknown: source texts") << QByteArray("5") << kSimplified << "文件" << "English";
    QTest::newRow("negative: source texts") << QByteArray("-1") << kSimplified << "文件" << "English";
}

void TestLanguageSwitch::start_language_from_settings()
{
    QFETCH(QByteArray, setting);
    QFETCH(int, checked);
    QFETCH(QString, file_button);
    QFETCH(QString, language_action);
    write_settings_language(setting);
    WindowBench bench(kTenOutputs, false);
    TAVRO& window = build(bench);
    for (int a = 0; a < window.language_actions.size(); ++a)
        QCOMPARE(window.language_actions.at(a)->isChecked(), a == checked);
    QCOMPARE(window.ui.fileBtn->text(), file_button);
    QCOMPARE(window.language_actions.at(kEnglish)->text(), language_action);
}

QTEST_MAIN(TestLanguageSwitch)
#include "tst_language_switch.moc"
