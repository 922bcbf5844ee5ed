// Draws the main window offscreen into a PNG, for looking at it:
//   mainwindow_shot <model 0-2> <language 0-2> <out.png> [screen width]
#include "AppFont.h"
#include "DeviceGlobals.h"
#include "ScreenMetrics.h"
#include "StyleSheetScaler.h"
#include "TAVRO.h"
#include "TavroResources.h"

#include <QAction>
#include <QApplication>
#include <QTest>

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
    window.show();
    // Switched from the language menu (简体中文, 繁体中文, English), so that
    // the window's own re-set runs as it does for a user.
    const int language = QByteArray(argv[2]).toInt();
    const int action = language == 1 ? 2 : language == 2 ? 1 : 0;
    if (action < window.language_actions.size())
        window.language_actions.at(action)->trigger();
    QTest::qWait(300);
    const bool ok = window.grab().save(QString::fromLocal8Bit(argv[3]));
    window.shutdown();
    return ok ? 0 : 1;
}
