// The device's six presets: the pickers and the save, load and delete
// exchanges.
#include "TAVRO.h"

#include "DeletePresetDlg.h"
#include "DeviceGlobals.h"
#include "LoadPresetDlg.h"
#include "PresetLoadDlg.h"
#include "PresetRequests.h"
#include "PresetSaveDlg.h"
#include "PresetSlotButtons.h"
#include "SavePresetDlg.h"
#include "WarnningDlg.h"
#include "WriteWorker.h"

namespace {
const char* const kWarningIcon = ":/TAVRO/resource/png/warnning.png";

void open_picker(QDialog* picker)
{
    const double scale = ui_scale.load();
    picker->resize(static_cast<int>(scale * PresetSlotButtons::kPickerWidth),
                   static_cast<int>(scale * PresetSlotButtons::kPickerHeight));
    picker->exec();
}

// The link may have gone while a picker, the rename dialog or the delete
// question was open.
bool link_still_open()
{
    if (device_connected)
        return true;
    WarnningDlg::show_warning(TAVRO::tr("未连接到设备"));
    return false;
}

bool ask_delete()
{
    auto* question = new WarnningDlg(nullptr);
    question->set_icon(QPixmap(QString::fromLatin1(kWarningIcon)));
    question->set_text(TAVRO::tr("是否确认删除?"));
    bool confirmed = false;
    QObject::connect(question, &WarnningDlg::si_sure, question, [&confirmed] { confirmed = true; });
    question->exec();
    return confirmed;
}
} // namespace

void TAVRO::on_presetLoadBtn_clicked()
{
    open_picker(load_picker);
}

void TAVRO::on_presetSaveBtn_clicked()
{
    open_picker(save_picker);
}

void TAVRO::show_preset_name(const QString& name)
{
    ui.bankLab->setText(tr("当前音效：") + name);
    current_preset_name = name;
}

void TAVRO::show_no_preset()
{
    ui.bankLab->setText(tr("当前音效") + QStringLiteral("：") + tr("自定义"));
    current_preset_name.clear();
}

void TAVRO::resume_heartbeat_if_connected()
{
    if (device_connected)
        resume_heartbeat();
}

// Any frame stops the long-exchange timer, so one that arrives just after the
// pause would leave a device that then goes silent unnoticed while the
// requests are re-sent: each request arms it again when it is idle.
void TAVRO::watch_preset_request()
{
    if (!long_op_timer->isActive())
        long_op_timer->start();
}

// The title takes the name only once the device has stored it.
void TAVRO::sl_save_preset(int index, QString name, bool renamed)
{
    save_picker->close();
    if (!PresetRequests::valid_slot(index) || !link_still_open())
        return;
    pause_heartbeat();
    auto* dialog = new SavePresetDlg(index, name, renamed, this);
    dialog->set_timings(setup_.presets);
    connect(worker, &WriteWorker::si_save_process, dialog, &SavePresetDlg::sl_save_process);
    connect(worker, &WriteWorker::si_scene_name, dialog, &SavePresetDlg::sl_rename_result);
    connect(worker, &WriteWorker::si_curdev_removed, dialog, &SavePresetDlg::sl_link_lost);
    connect(dialog, &SavePresetDlg::si_rename, worker, &WriteWorker::sl_request_data);
    connect(dialog, &SavePresetDlg::si_preset_save, worker, &WriteWorker::sl_request_data);
    connect(dialog, &SavePresetDlg::si_rename, this, &TAVRO::watch_preset_request);
    connect(dialog, &SavePresetDlg::si_preset_save, this, &TAVRO::watch_preset_request);
    connect(dialog, &SavePresetDlg::si_rename_success, this, [this](const QString& saved) {
        show_preset_name(saved);
        resume_heartbeat();
    });
    // Time-out, lost link and the user's close end the save too.
    connect(dialog, &SavePresetDlg::si_exchange_ended, this, [this](bool) { resume_heartbeat_if_connected(); });
    dialog->exec();
}

void TAVRO::sl_load_preset(int index, QString name)
{
    load_picker->close();
    if (!PresetRequests::valid_slot(index) || !link_still_open())
        return;
    pause_heartbeat();
    auto* dialog = new LoadPresetDlg(index, this);
    dialog->set_timings(setup_.presets);
    connect(worker, &WriteWorker::si_dev_msg, dialog, &LoadPresetDlg::sl_dev_msg);
    connect(worker, &WriteWorker::si_reload_outChannel_data, dialog, &LoadPresetDlg::sl_out_channel_data);
    connect(worker, &WriteWorker::si_channel_load_success, dialog, &LoadPresetDlg::sl_channel_load_success);
    connect(worker, &WriteWorker::si_reload_source, dialog, &LoadPresetDlg::sl_mix_source);
    connect(worker, &WriteWorker::si_reload_mix_high_data, dialog, &LoadPresetDlg::sl_mix_high_data);
    connect(worker, &WriteWorker::si_reload_mix_blc_data, dialog, &LoadPresetDlg::sl_mix_blc_data);
    connect(worker, &WriteWorker::si_Mix_load_success, dialog, &LoadPresetDlg::sl_mix_blc_data_success);
    connect(worker, &WriteWorker::si_reload_eq_data, dialog, &LoadPresetDlg::sl_eq_data_load);
    connect(worker, &WriteWorker::si_Eq_data_success, dialog, &LoadPresetDlg::sl_Eq_data_success);
    connect(worker, &WriteWorker::si_error, dialog, &LoadPresetDlg::si_load_error);
    connect(worker, &WriteWorker::si_curdev_removed, dialog, &LoadPresetDlg::sl_link_lost);
    connect(dialog, &LoadPresetDlg::si_request_devdata, worker, &WriteWorker::sl_request_data);
    connect(dialog, &LoadPresetDlg::si_data_readyed, this, [this, dialog, name] { on_preset_loaded(dialog, name); });
    // The dialog disappears before the message, as it would once deleted.
    connect(dialog, &LoadPresetDlg::si_load_error, this, [this, dialog](int code) {
        dialog->hide();
        on_load_error(dialog, code);
    });
    dialog->exec();
}

// The dialog is still in its own signal: deleted once that has returned.
void TAVRO::on_preset_loaded(QDialog* dialog, const QString& name)
{
    dialog->hide();
    dialog->deleteLater();
    resume_heartbeat();
    show_preset_name(name);
    refill_editors_from_records();
}

// A delete does not pause the heartbeat. The title loses the name only
// once the slot is really gone.
void TAVRO::sl_delete_preset(int index)
{
    if (!PresetRequests::valid_slot(index) || !ask_delete() || !link_still_open())
        return;
    const QString deleted_name = load_picker->slot_name(index);
    auto* dialog = new DeletePresetDlg(index, this);
    dialog->set_timings(setup_.presets);
    connect(worker, &WriteWorker::si_delete_process, dialog, &DeletePresetDlg::sl_delete_process);
    connect(worker, &WriteWorker::si_curdev_removed, dialog, &DeletePresetDlg::sl_link_lost);
    connect(dialog, &DeletePresetDlg::si_delete, worker, &WriteWorker::sl_deletePreset);
    connect(dialog, &DeletePresetDlg::si_delete_success, this, [this, deleted_name](int) {
        if (deleted_name == current_preset_name)
            show_no_preset();
    });
    dialog->exec();
}

// Kept for the interface; nothing is connected to it.
void TAVRO::sl_cur_scenemsg(int, QString name)
{
    show_preset_name(name.isEmpty() ? QStringLiteral("自定义") : name);
}
