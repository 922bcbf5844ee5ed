// Draws the main window offscreen into a PNG, for looking at it:
//   mainwindow_shot <model 0-2> <language 0-2> <out.png> [screen width] [state]
// "xover": output 0 in graphic EQ, its high-pass at 6 dB/oct and its
// low-pass with codes the menus do not know. "mixer", "senior", "link" or
// "reset": the dialog the window opens for it is drawn instead of the window;
// "readback" the progress dialog of the read-back after a connection.
// "preset=<name>": the window with <name> as the current preset's name.
// "opened", "maximised", "restored": output 0's bands at gains from -12 to
// +12 dB, with frequencies and Q values of every width, loaded after the
// first show as a read-back loads them, in the window as opened, after its
// maximise toggle (given the whole screen, as a window manager would) and
// after the toggle back, with band 15 selected.
#include "AppFont.h"
#include "DeviceData.h"
#include "DeviceGlobals.h"
#include "ScreenMetrics.h"
#include "StyleSheetScaler.h"
#include "TAVRO.h"
#include "TavroResources.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {
constexpr int kShownBand = 14;   // 1000 Hz, in the middle of the graph

// Opens the dialog through the window, draws it once it is shown, closes it.
bool grab_dialog(TAVRO& window, const QByteArray& dialog, const QString& path)
{
    bool saved = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        poll.stop();
        QTest::qWait(300);
        saved = modal->grab().save(path);
        if (dialog == "readback")
            window.end_read_back_quietly();   // it refuses to be closed
        else
            modal->close();
    });
    poll.start(20);
    if (dialog == "mixer")
        window.on_mixerBtn_clicked();
    else if (dialog == "senior")
        window.senior_action->trigger();
    else if (dialog == "link")
        window.sl_outLinkBtn_clicked();
    else if (dialog == "reset")
        window.on_outResetBtn_clicked();
    else if (dialog == "readback")
        window.post_connect_read(false);
    return saved;
}
}

int main(int argc, char* argv[])
{
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    QApplication app(argc, argv);
    TavroResources::init();
    if (argc < 4)
        return 2;
    model_index = QByteArray(argv[1]).toInt();
    const int screen_width = argc > 4 ? QByteArray(argv[4]).toInt() : 1920;
    ScreenMetrics::set_override(QSize(screen_width, screen_width * 1080 / 1920));
    AppFont::apply(screen_width * 13 / 1920);
    StyleSheetScaler::apply_to_application(screen_width / 1224.0);

    TAVRO window;
    window.first_show = false;   // no link wanted for a picture
    const QByteArray state = argc > 5 ? QByteArray(argv[5]) : QByteArray();
    if (state == "xover") {
        set_eq_mode(0, 1);
        set_hp_slope_linked(0, 1);
        set_lp_slope_linked(0, 9);
        set_lp_type_linked(0, 5);
        window.refill_editors_from_records();
    }
    const QByteArray preset_prefix("preset=");
    if (state.startsWith(preset_prefix))
        window.sl_cur_scenemsg(0, QString::fromUtf8(state.mid(preset_prefix.size())));
    const bool window_state = state == "opened" || state == "maximised" || state == "restored";
    if (window_state) {
        // The offscreen platform keeps a maximised window at its own small
        // screen; a window not shown on it takes the geometry given to it.
        window.setAttribute(Qt::WA_DontShowOnScreen);
    }
    window.show();
    // Switched from the language menu (简体中文, 繁体中文, English), so that
    // the window's own re-set runs as it does for a user.
    const int language = QByteArray(argv[2]).toInt();
    const int action = language == 1 ? 2 : language == 2 ? 1 : 0;
    if (action < window.language_actions.size())
        window.language_actions.at(action)->trigger();
    QTest::qWait(300);
    if (window_state) {
        // Values of every width a box shows, loaded after the first show as
        // the read-back of a connection loads them.
        const int freqs[] = {20000, 20, 1000};
        const float qs[] = {28.852f, 5.764f, 0.404f, 2.201f};
        for (int band = 0; band < kBandCount; ++band) {
            set_band_gain_linked(0, band, -12.0f + 24.0f * band / (kBandCount - 1));
            set_band_freq_linked(0, band, freqs[band % 3]);
            set_band_q_linked(0, band, qs[band % 4]);
        }
        window.refill_editors_from_records();
        // Band 15 selected from its editor, so that its Q handles and value
        // text are drawn beside its point.
        window.sl_eq_selected(kShownBand, 0);
        QTest::qWait(100);
    }
    if (window_state && state != "opened") {
        window.on_maxBtn_clicked();
        QTest::qWait(100);
        // A geometry set from inside the program would end the state.
        window.setGeometry(QRect(QPoint(0, 0), ScreenMetrics::size()));
        window.overrideWindowState(window.windowState() | Qt::WindowMaximized);
        QTest::qWait(300);
        if (state == "restored") {
            window.on_maxBtn_clicked();
            QTest::qWait(300);
        }
    }
    const QString path = QString::fromLocal8Bit(argv[3]);
    const bool dialog = !state.isEmpty() && state != "xover" && !window_state && !state.startsWith(preset_prefix);
    const bool ok = dialog ? grab_dialog(window, state, path) : window.grab().save(path);
    window.shutdown();
    return ok ? 0 : 1;
}
