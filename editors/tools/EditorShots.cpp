// Draws the advanced settings, the mixer of every model and the link dialog
// offscreen, in the program's look and in each language, and saves them as
// PNG files.
//   editor_shots [directory]      (default /tmp/editor_shots)
#include "AppFont.h"
#include "DeviceData.h"
#include "MixWidgetDlg.h"
#include "OutLinkDlg.h"
#include "ScreenMetrics.h"
#include "SeniorSettingDlg.h"
#include "StyleSheetScaler.h"
#include "TavroResources.h"

#include <QApplication>
#include <QDir>
#include <QTranslator>
#include <cstdio>

namespace {

// The forced screen size, so the shots are laid out as on a 1920 x 1080 screen whatever the host
// is.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kFontDesignWidth = 1920;
constexpr int kFontDesignSize = 13;
constexpr double kDesignWidth = 1224.0;
constexpr int kWindowHeight = 730;
constexpr double kMixerShare = 0.9;

struct Language {
    const char* tag;
    const char* catalogue;
};
const Language kLanguages[] = {{"zh_Hans", ":/TAVRO/Translation_zh_Hans.qm"},
                               {"en", ":/TAVRO/Translation_en.qm"},
                               {"zh_Hant", ":/TAVRO/Translation_zh_Hant.qm"}};

bool save(QDialog* dialog, const QString& path)
{
    // Delete-on-close is turned off so the dialog stays alive for grab; it is deleted explicitly
    // below.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->show();
    // Lets pending events run so that layout and posted work settle before the grab.
    QApplication::processEvents();
    const bool ok = dialog->grab().save(path);
    std::printf("%s%s\n", qPrintable(path), ok ? "" : " (not written)");
    delete dialog;
    return ok;
}

// Records of the model with a few levels and the high-level rows editable.
void fill_records(int model)
{
    release_device_records();
    model_index = model;
    create_device_records();
    set_input_source(5);
    mix_matrix->set_high(2, 4, 35);
    mix_matrix->set_high(5, 9, 7);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TavroResources::init();
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/editor_shots");
    QDir().mkpath(dir);
    ScreenMetrics::set_override(QSize(kScreenWidth, kScreenHeight));
    const int screen = ScreenMetrics::width();
    // At the forced width the font size is 1920 * 13 / 1920 = 13.
    AppFont::apply(screen * kFontDesignSize / kFontDesignWidth);
    // kDesignWidth cancels out, so the scale is screen / 1920, which is 1.0 here.
    const double scale = screen * kDesignWidth / kFontDesignWidth / kDesignWidth;
    StyleSheetScaler::apply_to_application(scale);
    ui_scale = scale;
    DeviceData::instance();

    bool ok = true;
    for (const Language& language : kLanguages) {
        QTranslator translator;
        translator.load(QString::fromLatin1(language.catalogue));
        QCoreApplication::installTranslator(&translator);
        const QString tag = QString::fromLatin1(language.tag);

        // SeniorSettingDlg reads these globals when it is built, so they are set before each build
        // and every language shows the same state.
        noise_gate_on = true;
        attenuation_ratio = 60;
        // Because `&& ok` comes after the call, every shot is still taken once one has failed.
        ok = save(new SeniorSettingDlg, dir + "/senior_" + tag + ".png") && ok;
        ok = save(new OutLinkDlg(nullptr, scale), dir + "/outlink_" + tag + ".png") && ok;
        for (int model = 0; model < 3; ++model) {
            fill_records(model);
            auto* mixer = new MixWidgetDlg(nullptr, scale);
            mixer->resize(int(kDesignWidth * scale * kMixerShare), int(kWindowHeight * scale * kMixerShare));
            ok = save(mixer, dir + QStringLiteral("/mixer%1_").arg(model) + tag + ".png") && ok;
        }
        // The translator lives only for this iteration, so it is removed before it is destroyed.
        QCoreApplication::removeTranslator(&translator);
    }
    // The exit status is 1 if any PNG was not written.
    return ok ? 0 : 1;
}
