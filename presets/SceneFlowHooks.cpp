/*
 * Builds the hooks the program runs with. The file choosers wrap Qt's static file dialogs, confirm
 * and warn run a WarnningDlg modally, and save_settings forwards to the global settings writer.
 */
#include "SceneFlowHooks.h"

#include "SettingsFile.h"
#include "WarnningDlg.h"

#include <QFileDialog>
#include <QPixmap>
#include <QPointer>

namespace {
const char* const kWarningIcon = ":/TAVRO/resource/png/warnning.png";

WarnningDlg* warning_dialog(const QString& text, bool with_cancel)
{
    auto* dialog = new WarnningDlg;
    dialog->set_icon(QPixmap(QString::fromLatin1(kWarningIcon)));
    dialog->set_text(text);
    dialog->set_cancel_visible(with_cancel);
    return dialog;
}
} // namespace

SceneFlowHooks SceneFlowHooks::defaults(QWidget* window)
{
    SceneFlowHooks hooks;
    // A QPointer makes a window destroyed before a chooser runs give a null parent instead of a
    // dangling one.
    QPointer<QWidget> parent(window);
    hooks.choose_save_file = [parent](const QString& caption, const QString& start, const QString& filter) {
        return QFileDialog::getSaveFileName(parent, caption, start, filter);
    };
    hooks.choose_open_file = [parent](const QString& caption, const QString& start, const QString& filter) {
        return QFileDialog::getOpenFileName(parent, caption, start, filter);
    };
    hooks.confirm = &SceneFlowHooks::confirm_with_dialog;
    hooks.warn = &SceneFlowHooks::warn_with_dialog;
    hooks.save_settings = &::save_settings;
    return hooks;
}

bool SceneFlowHooks::confirm_with_dialog(const QString& text)
{
    bool confirmed = false;
    WarnningDlg* dialog = warning_dialog(text, true);
    // The flag is set only when si_sure fires during exec, so any other way of ending the dialog
    // reads as cancel; the by-reference capture relies on exec returning only after the dialog
    // ends.
    QObject::connect(dialog, &WarnningDlg::si_sure, [&confirmed] { confirmed = true; });
    dialog->exec();
    return confirmed;
}

void SceneFlowHooks::warn_with_dialog(const QString& text)
{
    warning_dialog(text, false)->exec();
}
