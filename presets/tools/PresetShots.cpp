// Pictures of the preset dialogs in each language, drawn offscreen with the
// program's font and stylesheet: preset_shots <directory>.

#include "AppFont.h"
#include "DeletePresetDlg.h"
#include "DeviceGlobals.h"
#include "LoadPresetDlg.h"
#include "PresetLoadDlg.h"
#include "PresetRenameDlg.h"
#include "PresetSaveDlg.h"
#include "ProgressNotice.h"
#include "SavePresetDlg.h"
#include "StyleSheetScaler.h"
#include "TavroResources.h"
#include "WarnningDlg.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QTranslator>

namespace {

// Pixel size handed to AppFont::apply in main, so the pictures match the program's text size.
constexpr int kFontPixels = 13;

// Shows the widget and lets pending events run so it is laid out and polished. It then saves its
// grab as dir/name.png and hides it again.
void shoot(QWidget* w, const QString& dir, const QString& name)
{
    w->show();
    QApplication::processEvents();
    w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    w->hide();
}

// The dialog must have a child QProgressBar named progressBar; only that bar's value changes.
void set_progress(QDialog* dlg, int value)
{
    dlg->findChild<QProgressBar*>(QStringLiteral("progressBar"))->setValue(value);
}

// Draws every preset dialog under whatever translator is installed. Each file is named after lang
// plus a fixed suffix.
void shoot_language(const QString& dir, const QString& lang)
{
    // The pickers are first drawn with no device connected. The save picker is then drawn again
    // with a device connected and six slots renamed.
    device_connected = false;
    PresetLoadDlg load;
    load.retranslate();
    shoot(&load, dir, lang + QStringLiteral("_load_picker"));
    PresetSaveDlg save;
    save.retranslate();
    shoot(&save, dir, lang + QStringLiteral("_save_picker"));

    device_connected = true;
    // Names of several kinds: mixed scripts, bracketed text, seven copies of one character,
    // fourteen letters and an empty one. Index i renames slot i.
    const QStringList names{QStringLiteral("客厅"), QStringLiteral("Night drive"), QStringLiteral("《夜间模式》"),
                            QString(7, QChar(0x97F3)), QStringLiteral("abcdefghijklmn"), QString()};
    for (int i = 0; i < names.size(); ++i)
        save.sl_preset_rename(i, names[i]);
    save.retranslate();
    shoot(&save, dir, lang + QStringLiteral("_save_picker_named"));
    // Reset so every later dialog is drawn with no device connected.
    device_connected = false;

    PresetRenameDlg* rename = new PresetRenameDlg(nullptr);
    rename->set_name(QStringLiteral("《夜间模式》"));
    shoot(rename, dir, lang + QStringLiteral("_rename"));
    delete rename;

    auto* saving = new SavePresetDlg(0, QStringLiteral("a"), false);
    set_progress(saving, 60);
    shoot(saving, dir, lang + QStringLiteral("_save_progress"));
    // The same dialog is shot a second time after ProgressNotice puts the timeout text on its
    // label.
    ProgressNotice::show(saving->findChild<QLabel*>(QStringLiteral("label")),
                         QCoreApplication::translate("SavePresetDlg", "超时"), 0);
    shoot(saving, dir, lang + QStringLiteral("_save_timeout"));
    delete saving;

    auto* loading = new LoadPresetDlg(0);
    set_progress(loading, 41);
    // Painted without its first show: that would start the exchange.
    loading->setAttribute(Qt::WA_DontShowOnScreen);
    // The widget is never shown, so its size is set here. expandedTo keeps the larger value of
    // each dimension, so a hint of 300×200 gives 363×200.
    loading->resize(loading->sizeHint().expandedTo(QSize(363, 184)));
    // Applies style and font before the grab, since no show does it.
    loading->ensurePolished();
    loading->grab().save(dir + QLatin1Char('/') + lang + QStringLiteral("_load_progress.png"));
    delete loading;

    // The messages of the rename dialog and of the delete.
    const QList<QPair<const char*, const char*>> messages{{"PresetRenameDlg", "名称含有设备无法保存的字符"},
                                                          {"TAVRO", "是否确认删除?"}};
    // Message i is saved as message(i+1), and each text is translated in its own context.
    for (int i = 0; i < messages.size(); ++i) {
        auto* message = new WarnningDlg(nullptr);
        message->set_text(QCoreApplication::translate(messages[i].first, messages[i].second));
        shoot(message, dir, lang + QStringLiteral("_message%1").arg(i + 1));
        delete message;
    }

    auto* deleting = new DeletePresetDlg(-1);
    set_progress(deleting, 50);
    shoot(deleting, dir, lang + QStringLiteral("_delete_progress"));
    delete deleting;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Registers the resources first, because the translations below load from ":/TAVRO/".
    TavroResources::init();
    // Without an argument the pictures go to /tmp/preset_shots; mkpath also creates any missing
    // parents.
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/preset_shots");
    QDir().mkpath(dir);
    AppFont::apply(kFontPixels);
    StyleSheetScaler::apply_to_application(1.0);
    ui_scale = 1.0;

    const QStringList languages{QStringLiteral("zh_Hans"), QStringLiteral("en"), QStringLiteral("zh_Hant")};
    for (const QString& lang : languages) {
        QTranslator translator;
        translator.load(QStringLiteral(":/TAVRO/Translation_%1.qm").arg(lang));
        QCoreApplication::installTranslator(&translator);
        shoot_language(dir, lang);
        // Removed before the local translator is destroyed at the end of the pass, so each
        // language is drawn with only its own translator installed.
        QCoreApplication::removeTranslator(&translator);
    }
    return 0;
}
