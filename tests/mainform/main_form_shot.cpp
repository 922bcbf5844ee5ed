// Draws the bare main window form offscreen under the program's stylesheet
// and font, at the designed size, and saves it as a PNG.
//   main_form_shot [file.png] [language: 0 Simplified, 1 English, 2 Traditional] [filled]
// "filled" adds what the window's constructor puts into the form that
// changes its proportions: the 16 strips, the 31 band editors, the sizes of
// the curve list and the centring of the master volume controls.
#include "AppFont.h"
#include "DeviceData.h"
#include "EqSettingWidget.h"
#include "OutSettingWidget.h"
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
constexpr int kOutputs = 16;
constexpr int kBands = 31;
constexpr int kCheckSide = 12;
constexpr QSize kCheckLabel(45, 14);
constexpr QSize kCheckRow(60, 15);
constexpr int kCheckListHeight = 400;
constexpr int kMasterMinWidth = 27;
const char* const kCatalogues[] = {":/TAVRO/Translation_zh_Hans.qm", ":/TAVRO/Translation_en.qm",
                                   ":/TAVRO/Translation_zh_Hant.qm"};

void fill(Ui::TAVROClass& ui, QWidget& window)
{
    for (int i = 0; i < kOutputs; ++i) {
        auto* strip = new OutSettingWidget(i);
        ui.outSettingLay->addWidget(strip);
        strip->sl_ResizeWindow(kWidth);
    }
    for (int j = 0; j < kBands; ++j) {
        auto* band = new EqSettingWidget(j);
        ui.eqs_hlay->addWidget(band);
        band->sl_ResizeWindow(kWidth);
    }
    for (int n = 1; n <= kOutputs; ++n) {
        window.findChild<QWidget*>(QStringLiteral("check%1").arg(n))->setFixedSize(kCheckSide, kCheckSide);
        window.findChild<QWidget*>(QStringLiteral("check%1Lab").arg(n))->setFixedSize(kCheckLabel);
        window.findChild<QWidget*>(QStringLiteral("checkwidget%1").arg(n))->setMinimumSize(kCheckRow);
    }
    ui.outCheckListArea->setFixedHeight(kCheckListHeight);
    ui.verticalLayout_4->setAlignment(ui.volTypeBtn, Qt::AlignHCenter);
    ui.mainVol_vlay2->setAlignment(ui.mainVolSpin, Qt::AlignHCenter);
    ui.mainVol_vlay2->setAlignment(ui.mainVol_muteBtn, Qt::AlignHCenter);
    ui.mainVolSpin->setMinimumWidth(kMasterMinWidth);
    ui.mainVol_muteBtn->setMinimumWidth(kMasterMinWidth);
}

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
    if (argc > 3 && QByteArray(argv[3]) == "filled")
        fill(ui, window);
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
