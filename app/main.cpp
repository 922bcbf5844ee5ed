/*
 * Starts the desktop program by setting up resources and logging, and exits with 0 if another
 * instance holds the guard. It scales the font and style sheets to the screen width, then opens
 * the main window only if the model dialog is accepted.
 */
#include "AppFont.h"
#include "LogMessageHandler.h"
#include "ModelSelectDlg.h"
#include "ScreenMetrics.h"
#include "SingleInstanceGuard.h"
#include "StyleSheetScaler.h"
#include "TAVRO.h"
#include "TavroResources.h"

#include <QApplication>

namespace {
constexpr double kStyleDesignWidth = 1224.0;
constexpr int kFontDesignWidth = 1920;
constexpr int kFontDesignSize = 13;
}

int main(int argc, char* argv[])
{
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    QApplication app(argc, argv);
    TavroResources::init();
    qInstallMessageHandler(log_message_handler);

    SingleInstanceGuard instance;
    if (!instance.acquire())
        return 0;

    const int screen_width = ScreenMetrics::width();
    // The font size scales with integer division: a 1920-pixel screen gives 13, and a 1280-pixel
    // screen gives 16640 / 1920 = 8.
    AppFont::apply(screen_width * kFontDesignSize / kFontDesignWidth);
    StyleSheetScaler::apply_to_application(screen_width / kStyleDesignWidth);

    auto* model_dialog = new ModelSelectDlg(nullptr);
    const int result = model_dialog->exec();
    delete model_dialog;
    if (result != QDialog::Accepted)
        return 0;

    TAVRO window;
    window.show();
    const int code = app.exec();
    window.shutdown();
    return code;
}
