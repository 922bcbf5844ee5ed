// Times the way from the model choice to the main window of the 16-output
// model shown and painted once, and reports the process's peak memory:
//   mainwindow_startup [runs]
#include "AppFont.h"
#include "DeviceData.h"
#include "DeviceGlobals.h"
#include "ScreenMetrics.h"
#include "StyleSheetScaler.h"
#include "TAVRO.h"
#include "TavroResources.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {
// Notes the first paint of the window it watches.
class FirstPaint : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};
}

int main(int argc, char* argv[])
{
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    QApplication app(argc, argv);
    TavroResources::init();
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    ScreenMetrics::set_override(QSize(1920, 1080));
    AppFont::apply(13);
    StyleSheetScaler::apply_to_application(1920 / 1224.0);

    std::vector<double> ms;
    for (int run = 0; run < runs; ++run) {
        release_device_records();
        model_index = 2;
        QElapsedTimer clock;
        clock.start();
        {
            // No device here: the window is measured without its link.
            MainWindowSetup setup;
            setup.ports = [] { return QStringList(); };
            TAVRO window(setup);
            window.first_show = false;
            FirstPaint paint;
            window.installEventFilter(&paint);
            window.show();
            while (!paint.painted)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            ms.push_back(clock.nsecsElapsed() / 1e6);
            window.shutdown();
        }
    }
    std::sort(ms.begin(), ms.end());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("model choice to first paint (16 outputs): median %.1f ms, best %.1f ms over %d runs\n",
                ms[ms.size() / 2], ms.front(), runs);
    std::printf("peak memory: %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
