// Every text of the main window and of the dialogs it opens is shown
// whole, at one screen size, in each language and for each model, with the
// window as opened (started in the language, linked to the simulated device
// and read back from it), maximised and restored; in each state every
// slider keeps room to move, each box's field draws in its box's typeface
// and the graph's labels follow the window's font, and the restored window
// is laid out and drawn as it was opened:
//   tst_layout_fit [-screensize <width>x<height>] [Qt Test options]
// Without -screensize: the size the layout is drawn for, 1920 x 1080.
#include "AboutDlg.h"
#include "AppFont.h"
#include "DeletePresetDlg.h"
#include "DeviceData.h"
#include "DeviceGlobals.h"
#include "LoadLocalSceneDlg.h"
#include "LoadPresetDlg.h"
#include "LoadWholeSceneDlg.h"
#include "LocalSceneDlg.h"
#include "ModelSelectDlg.h"
#include "PresetRenameDlg.h"
#include "SavePresetDlg.h"
#include "ScreenMetrics.h"
#include "SettingsFile.h"
#include "SimDevice.h"
#include "SimPty.h"
#include "SimReadBackResponder.h"
#include "StatementDlg.h"
#include "StyleSheetScaler.h"
#include "TAVRO.h"
#include "TavroResources.h"
#include "TextFit.h"
#include "UpgradeDlg.h"
#include "UpgradeProgressDlg.h"
#include "WarnningDlg.h"
#include "WholeSceneDlg.h"
#include "WindowState.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <iterator>
#include <memory>

namespace {

// The start-up rule of the program: the font and the stylesheet follow the
// screen's width.
constexpr int kFontDesignWidth = 1920;
constexpr int kFontDesignSize = 13;
constexpr double kStyleDesignWidth = 1224.0;
// The sliders' travels are measured against the size the layout is drawn for.
const QSize kDesignScreen(1920, 1080);

constexpr int kModalWaitMs = 5000;
constexpr int kReadBackWaitMs = 30000;
const char* const kLanguageNames[] = {"zh_Hans", "en", "zh_Hant"};
const char* const kModelNames[] = {"10 outputs", "12 outputs", "16 outputs"};
// The window's language actions are listed 简体中文, 繁体中文, English.
const int kActionOfLanguage[] = {0, 2, 1};

QSize screen_size(1920, 1080);

// The messages of the program, the longest of each kind.
const char* const kMessages[][2] = {
    {"TAVRO", "未连接到设备"},
    {"TAVRO", "是否确认删除?"},
    {"TAVRO", "加载设备参数出错，型号不匹配"},
    {"TAVRO", "是否恢复出厂设置"},
    {"TAVRO", "立体声模式下请不要桥接连接机器，否则机器可能出现工作不正常！"},
    {"TAVRO", "没有可以联调的通道"},
    {"PresetRenameDlg", "名称含有设备无法保存的字符"},
    {"UpgradeDlg", "设备未连接"},
};

QStringList prefixed(const QString& where, const QStringList& faults)
{
    QStringList list;
    for (const QString& f : faults)
        list << where + QStringLiteral(": ") + f;
    return list;
}

// Lets the layouts and the graph settle before they are measured.
void settle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

QStringList check_shown(QWidget* dialog, const QString& where)
{
    dialog->show();
    settle();
    return prefixed(where, text_fit::check_widgets(dialog));
}

// A dialog the window opens and runs itself: checked once it is the
// active modal widget, then closed.
QStringList check_modal(const QString& where, const std::function<void()>& open)
{
    QStringList faults;
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        poll.stop();
        seen = true;
        settle();
        faults = prefixed(where, text_fit::check_widgets(modal));
        modal->close();
    });
    poll.start(10);
    QTimer::singleShot(kModalWaitMs, &poll, &QTimer::stop);
    open();
    if (!seen)
        faults << where + QStringLiteral(": did not open");
    return faults;
}

void use_model(int model)
{
    release_device_records();
    model_index = model;
    lr_link = false;
    device_connected = false;
    current_output = 0;
}

MainWindowSetup no_link_setup()
{
    MainWindowSetup s;
    s.ports = [] { return QStringList(); };
    return s;
}

// The settings file of a program last closed in this language, written
// as the program writes it: the window starts in it, as at a user's start.
bool write_start_settings(int language)
{
    ui_language = language;
    link_type = kLinkSerial;
    return SettingsFile().save_from_globals();
}

// Band values of every width the boxes show, Q "28.852" and "5.764", gain
// "-12.0" and "-10.8", frequency "20000" among them, on every output of the
// simulated device.
void fill_wide_band_values(SimDevice& device)
{
    struct Values {
        uint16_t freq;
        uint16_t q_milli;
        int gain_tenths;
    };
    const Values rows[] = {{20000, 28852, -120}, {20, 5764, -108}, {12500, 404, 57}, {1000, 2201, 120}, {315, 14424, 0}};
    constexpr int kZeroDbGainByte = 120;   // gain x 10 + 120
    const auto lock = device.lock();
    for (SimOutput& output : device.state.outputs)
        for (int band = 0; band < kSimBandCount; ++band) {
            const Values& v = rows[band % std::size(rows)];
            output.bands[band] = {v.freq, v.q_milli, static_cast<uint8_t>(kZeroDbGainByte + v.gain_tenths)};
        }
}

// The simulated device the window links to at its first show, as every
// start of the program does, and reads back from: its bands hold values
// of every width. Only the link's own waits are short; the heartbeat and
// the loss waits are the program's, so that no loss ends the link while
// the window is measured.
struct LinkedStart {
    explicit LinkedStart(int model) : device(model), pty(device)
    {
        SimReadBackResponder::install(device);
        fill_wide_band_values(device);
        setup.link.serial_pause_ms = 5;
        setup.link.probe_wait_ms = 300;
        const QString port = pty.port_name();
        setup.ports = [port] { return QStringList{port}; };
    }
    SimDevice device;
    SimPty pty;
    MainWindowSetup setup;
};

// The start-up font and stylesheet for a screen, as the program sets them.
bool start_up_for(const QSize& screen)
{
    ScreenMetrics::set_override(screen);
    const int width = screen.width();
    AppFont::apply(width * kFontDesignSize / kFontDesignWidth);
    return StyleSheetScaler::apply_to_application(width / kStyleDesignWidth);
}

// The offscreen platform keeps a maximised window at its own screen's
// size, smaller than the one the test stands for; a window not shown on it
// takes the geometry it is given.
void show_window(TAVRO& window)
{
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    settle();
}

// A window with no link, switched to a language from its menu.
void open_window(TAVRO& window, int language)
{
    window.first_show = false;   // no link wanted here
    show_window(window);
    window.language_actions.at(kActionOfLanguage[language])->trigger();
    settle();
}

// A window started in its language, whose first show links to the device
// and reads it back; false when the read-back does not end.
bool open_linked_window(TAVRO& window)
{
    show_window(window);
    const bool read_back = QTest::qWaitFor(
        [&] { return device_connected && !window.connect_read_running && window.heart_timer->isActive(); },
        kReadBackWaitMs);
    settle();
    return read_back;
}

// The sliders' travels of a window opened on the design screen, in a
// language, for the current model.
QVector<window_state::Travel> design_travels(int language)
{
    if (screen_size == kDesignScreen)
        return {};
    start_up_for(kDesignScreen);
    QVector<window_state::Travel> travels;
    {
        TAVRO window(no_link_setup());
        open_window(window, language);
        travels = window_state::slider_travels(&window);
        window.shutdown();
    }
    start_up_for(screen_size);
    return travels;
}

// What the window shows in one of its states: whole texts, a readable
// graph and sliders that move.
QStringList check_window(TAVRO& window, const QString& state, const QVector<window_state::Travel>& design)
{
    const QString where = QStringLiteral("main window, ") + state;
    QStringList faults;
    faults += prefixed(where, text_fit::check_widgets(&window));
    faults += prefixed(where, text_fit::check_plot(window.ui.eqPlot));
    faults += prefixed(where, window_state::check_box_fields(&window));
    const double scale = ui_scale.load();
    faults += prefixed(where, window_state::check_tick_font(window.ui.eqPlot, int(scale * kFontDesignSize)));
    const QVector<window_state::Travel> shown = window_state::slider_travels(&window);
    faults += prefixed(where, window_state::check_travels(shown, design.isEmpty() ? shown : design, scale));
    qInfo().noquote() << where << QStringLiteral(": %1, tick labels %2 px")
                                      .arg(window_state::travel_summary(shown))
                                      .arg(window.ui.eqPlot->xAxis->tickLabelFont().pixelSize());
    return faults;
}

// What the window was opened as, for a restored one to be compared with.
struct Opened {
    QSize size;
    window_state::Geometries geometries;
    window_state::Typefaces typefaces;
};

Opened record_opened(TAVRO& window)
{
    return {window.size(), window_state::geometries(&window), window_state::typefaces(&window)};
}

// A window back at its normal size: what check_window checks, and laid out
// and drawn exactly as it was when opened.
QStringList check_restored(TAVRO& window, const QString& state, const QVector<window_state::Travel>& design,
                           const Opened& opened)
{
    const QSize& opened_size = opened.size;
    const QString where = QStringLiteral("main window, ") + state;
    QStringList faults = check_window(window, state, design);
    if (window.size() != opened_size)
        faults << where + QStringLiteral(": %1x%2, opened at %3x%4")
                              .arg(window.width())
                              .arg(window.height())
                              .arg(opened_size.width())
                              .arg(opened_size.height());
    faults += prefixed(where, window_state::compare_geometries(window_state::geometries(&window), opened.geometries));
    faults += prefixed(where, window_state::compare_typefaces(window_state::typefaces(&window), opened.typefaces));
    return faults;
}

// The window's own maximise toggle; a maximised window is then given the
// whole screen, as a window manager would.
void toggle_maximised(TAVRO& window)
{
    window.on_maxBtn_clicked();
    settle();
    if (window.isMaximized()) {
        // A geometry set from inside the program would end the state.
        window.setGeometry(QRect(QPoint(0, 0), screen_size));
        window.overrideWindowState(window.windowState() | Qt::WindowMaximized);
        settle();
    }
}

template <class Dialog, class... Args>
QStringList check_new(const QString& where, Args&&... args)
{
    auto dialog = std::make_unique<Dialog>(std::forward<Args>(args)...);
    return check_shown(dialog.get(), where);
}

// The dialogs that look alike for every model.
QStringList check_common_dialogs(TAVRO& window)
{
    QStringList faults;
    faults += check_new<ModelSelectDlg>(QStringLiteral("model choice"), nullptr);
    for (const auto& message : kMessages) {
        auto dialog = std::make_unique<WarnningDlg>(nullptr);
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        dialog->set_text(QCoreApplication::translate(message[0], message[1]));
        faults += check_shown(dialog.get(), QStringLiteral("message"));
    }
    faults += check_modal(QStringLiteral("output reset"), [&] { window.on_outResetBtn_clicked(); });
    faults += check_modal(QStringLiteral("preset load picker"), [&] { window.on_presetLoadBtn_clicked(); });
    faults += check_modal(QStringLiteral("preset save picker"), [&] { window.on_presetSaveBtn_clicked(); });
    {
        auto rename = std::make_unique<PresetRenameDlg>(nullptr);
        rename->setAttribute(Qt::WA_DeleteOnClose, false);
        rename->set_name(QStringLiteral("《夜间模式》"));
        faults += check_shown(rename.get(), QStringLiteral("preset rename"));
    }
    PresetTimings quick;
    quick.load_to_readback_pause_ms = 0;
    {
        SavePresetDlg save(0, QStringLiteral("Night drive"), false, &window);
        save.set_timings(quick);
        faults += check_shown(&save, QStringLiteral("preset save"));
    }
    {
        LoadPresetDlg load(0, &window);
        load.set_timings(quick);
        faults += check_shown(&load, QStringLiteral("preset load"));
    }
    {
        DeletePresetDlg erase(0, &window);
        erase.set_timings(quick);
        faults += check_shown(&erase, QStringLiteral("preset delete"));
    }
    faults += check_new<LocalSceneDlg>(QStringLiteral("scene save"));
    faults += check_new<WholeSceneDlg>(QStringLiteral("whole scene save"));
    faults += check_new<LoadLocalSceneDlg>(QStringLiteral("scene load"));
    faults += check_new<LoadWholeSceneDlg>(QStringLiteral("whole scene load"));
    faults += check_new<UpgradeDlg>(QStringLiteral("firmware"));
    faults += check_new<UpgradeProgressDlg>(QStringLiteral("firmware progress"));
    faults += check_new<AboutDlg>(QStringLiteral("About"), &window, ui_scale.load());
    faults += check_new<StatementDlg>(QStringLiteral("statement"), nullptr);
    return faults;
}

// The dialogs whose rows follow the model's outputs.
QStringList check_model_dialogs(TAVRO& window)
{
    QStringList faults;
    faults += check_modal(QStringLiteral("mixer"), [&] { window.on_mixerBtn_clicked(); });
    faults += check_modal(QStringLiteral("advanced settings"), [&] { window.senior_action->trigger(); });
    faults += check_modal(QStringLiteral("output link"), [&] { window.sl_outLinkBtn_clicked(); });
    return faults;
}

} // namespace

class TestLayoutFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void window_and_dialogs_data();
    void window_and_dialogs();

private:
    QTemporaryDir dir_;
};

void TestLayoutFit::initTestCase()
{
    TavroResources::init();
    QVERIFY(dir_.isValid());
    QDir::setCurrent(dir_.path());
    QVERIFY(start_up_for(screen_size));
}

void TestLayoutFit::cleanupTestCase()
{
    ScreenMetrics::clear_override();
}

void TestLayoutFit::window_and_dialogs_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("model");
    for (int language = 0; language < 3; ++language)
        for (int model = 0; model < 3; ++model)
            QTest::addRow("%s/%s", kLanguageNames[language], kModelNames[model]) << language << model;
}

void TestLayoutFit::window_and_dialogs()
{
    QFETCH(int, language);
    QFETCH(int, model);
    use_model(model);
    const QVector<window_state::Travel> design = design_travels(language);
    QStringList faults;
    {
        LinkedStart start(model);
        QVERIFY(write_start_settings(language));
        TAVRO window(start.setup);
        if (!open_linked_window(window))
            QFAIL("the read-back at the first show did not end");
        faults += check_window(window, QStringLiteral("opened"), design);
        const Opened opened = record_opened(window);
        if (model == 0)
            faults += check_common_dialogs(window);
        faults += check_model_dialogs(window);

        toggle_maximised(window);
        if (!window.isMaximized())
            faults << QStringLiteral("main window: not maximised by its toggle");
        faults += check_window(window, QStringLiteral("maximised"), design);
        toggle_maximised(window);
        faults += check_restored(window, QStringLiteral("restored"), design, opened);

        // A display change seen while maximised restores the window too.
        toggle_maximised(window);
        window.on_display_changed();
        settle();
        faults += check_restored(window, QStringLiteral("after a display change"), design, opened);

        // Another language from the menu and back: the window as it started.
        const int other = (language + 1) % int(std::size(kLanguageNames));
        window.language_actions.at(kActionOfLanguage[other])->trigger();
        settle();
        window.language_actions.at(kActionOfLanguage[language])->trigger();
        settle();
        faults += check_restored(window, QStringLiteral("after a language switch and back"), design, opened);
        window.shutdown();
    }
    if (!faults.isEmpty())
        QFAIL(qPrintable(QStringLiteral("%1x%2 %3 %4, %5 faults:\n    ")
                             .arg(screen_size.width())
                             .arg(screen_size.height())
                             .arg(QLatin1String(kLanguageNames[language]), QLatin1String(kModelNames[model]))
                             .arg(faults.size())
                         + faults.join(QStringLiteral("\n    "))));
}

int main(int argc, char* argv[])
{
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("-screensize"));
    if (at >= 0 && at + 1 < args.size()) {
        const QStringList wh = args.at(at + 1).split(QLatin1Char('x'));
        if (wh.size() != 2)
            return 2;
        screen_size = QSize(wh.at(0).toInt(), wh.at(1).toInt());
        args.erase(args.begin() + at, args.begin() + at + 2);
    }
    TestLayoutFit test;
    return QTest::qExec(&test, args);
}

#include "tst_layout_fit.moc"
