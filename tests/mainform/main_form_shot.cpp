// Draws the bare main window form offscreen under the program's stylesheet
// and font, at the designed size, and saves it as a PNG.
//   main_form_shot [file.png] [language: 0 Simplified, 1 English, 2 Traditional]
#include "AppFont.h"
#include "DeviceData.h"
#include "ScreenMetrics.h"
#include "StyleSheetScaler.h"
#include "TavroResources.h"
#include "ui_TAVRO.h"

#include <QApplication>
#include <QTranslator>
#include <cstdio>

namespace {

constexpr int kWidth = 1224;
constexpr int kHeight = 730;
constexpr int kFontPixels = 13;
const char* const kCatalogues[] = {":/TAVRO/Translation_zh_Hans.qm", ":/TAVRO/Translation_en.qm",
                                   ":/TAVRO/Translation_zh_Hant.qm"};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TavroResources::init();
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/main_form.png");
    const int language = argc > 2 ? QByteArray(argv[2]).toInt() : 0;

    QTranslator translator;
    if (language >= 0 && language < 3 && translator.load(QString::fromLatin1(kCatalogues[language])))
        QApplication::installTranslator(&translator);

    ScreenMetrics::set_override(QSize(1920, 1080));
    model_index = 2;
    DeviceData::instance();
    create_device_records();
    AppFont::apply(kFontPixels);
    if (!StyleSheetScaler::apply_to_application(1.0))
        std::fprintf(stderr, "stylesheet not found\n");

    QWidget window;
    Ui::TAVROClass ui;
    ui.setupUi(&window);
    window.resize(kWidth, kHeight);
    window.show();
    QApplication::processEvents();
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}
