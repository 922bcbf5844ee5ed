#include "SceneFileFlow.h"

#include "DeviceCommands.h"
#include "DeviceGlobals.h"
#include "DeviceTables.h"
#include "LoadLocalSceneDlg.h"
#include "LoadWholeSceneDlg.h"
#include "LocalSceneDlg.h"
#include "TsanHandover.h"
#include "WholeSceneDlg.h"
#include "WriteWorker.h"

#include <QFile>
#include <QFileInfo>

namespace {
Guarded<QString>& last_save_path(SceneFileRules::Kind kind)
{
    return kind == SceneFileRules::Kind::Local ? last_save_local_path : last_save_whole_path;
}

Guarded<QString>& last_load_path(SceneFileRules::Kind kind)
{
    return kind == SceneFileRules::Kind::Local ? last_load_local_path : last_load_whole_path;
}
} // namespace

SceneFileFlow::SceneFileFlow(WriteWorker* worker, QWidget* window, QObject* parent)
    : QObject(parent),
      worker_(worker),
      hooks_(SceneFlowHooks::defaults(window)),
      model_magic_(DeviceCommands::model_magic(model_index.load()))
{
    connect(worker_, &WriteWorker::si_scene_saved, this, &SceneFileFlow::on_scene_saved);
    connect(this, &SceneFileFlow::si_load_file_data, worker_, &WriteWorker::sl_scene_file_data);
}

void SceneFileFlow::set_hooks(const SceneFlowHooks& hooks)
{
    hooks_ = hooks;
}

void SceneFileFlow::set_timings(const SceneTimings& timings)
{
    timings_ = timings;
}

void SceneFileFlow::set_model_magic(const QByteArray& magic)
{
    model_magic_ = magic;
}

// ---- saving from the device ----

void SceneFileFlow::save_scene(Kind kind)
{
    if (!device_connected.load() || show_running_load())
        return;
    const bool local = kind == Kind::Local;
    const QString chosen = hooks_.choose_save_file(
        tr("保存场景文件"), last_save_path(kind).get(), local ? tr("场景文件(*.zess)") : tr("场景文件(*.zeas)"));
    if (chosen.isEmpty())
        return;
    const QString path = SceneFileRules::name_with_model_id(chosen, model_id_string(), kind);
    if (!confirm_save_path(chosen, path))
        return;
    scene_save_path = path;
    last_save_path(kind) = path;
    hooks_.save_settings();

    save_pending_ = true;
    emit si_save_file(local ? kSaveLocalType : kSaveWholeType);

    SceneSaveDialog* dialog = local ? static_cast<SceneSaveDialog*>(new LocalSceneDlg)
                                    : static_cast<SceneSaveDialog*>(new WholeSceneDlg);
    dialog->set_timings(timings_);
    dialog->set_warning(hooks_.warn);
    connect(worker_, &WriteWorker::si_mcu_msg, dialog, &SceneSaveDialog::sl_receive_mcuMsg);
    connect(dialog, &SceneSaveDialog::si_getMcuMsg, worker_, &WriteWorker::sl_request_data);
    // The worker thread reads these connections when it runs the requests.
    hand_over_connections_of(dialog);
    dialog->exec();
    emit si_save_ended();
}

// The file dialog asked about overwriting the name the user typed, not
// about the one with the model id put in.
bool SceneFileFlow::confirm_save_path(const QString& chosen, const QString& path)
{
    if (path == chosen || !QFileInfo::exists(path))
        return true;
    return hooks_.confirm(tr("文件已存在，是否覆盖？"));
}

// Only the last answer's worker knows whether the file was written; a save
// that reached its end without a file must not pass for a saved one.
void SceneFileFlow::on_scene_saved(bool ok)
{
    if (!save_pending_)
        return;
    save_pending_ = false;
    if (!ok)
        hooks_.warn(tr("场景文件保存失败"));
}

// ---- loading into the device ----

void SceneFileFlow::load_scene(Kind kind)
{
    if (!device_connected.load() || show_running_load())
        return;
    const bool local = kind == Kind::Local;
    const QString path = hooks_.choose_open_file(
        tr("选择打开的场景文件"), last_load_path(kind).get(), local ? tr("场景文件(*.zess)") : tr("场景文件(*.zeas)"));
    if (path.isEmpty())
        return;
    if (!SceneFileRules::has_model_id(path, model_id_string())
        && !hooks_.confirm(tr("文件与设备型号不一致,请确认是否继续")))
        return;
    scene_load_path = path;
    last_load_path(kind) = path;
    hooks_.save_settings();
    const QByteArray content = loadable_content(path, kind);
    if (content.isEmpty()) {
        hooks_.warn(tr("文件格式错误"));
        return;
    }

    emit si_heartstop();
    // Read once: the worker cuts the blocks from the bytes checked here.
    TsanHandover::release();
    emit si_load_file_data(content);

    SceneLoadDialog* dialog = local ? static_cast<SceneLoadDialog*>(new LoadLocalSceneDlg)
                                    : static_cast<SceneLoadDialog*>(new LoadWholeSceneDlg);
    dialog->set_timings(timings_);
    wire_load_dialog(dialog);
    load_dialog_ = dialog;
    loaded_path_ = path;
    dialog->exec();
}

// An unreadable file, a file of another model or a file too short for its
// kind is never handed to the worker: every block sent comes from this file.
QByteArray SceneFileFlow::loadable_content(const QString& path, Kind kind) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < SceneFileRules::file_size(kind))
        return QByteArray();
    // Bytes past the format are never sent, so they are not read.
    const QByteArray content = file.read(SceneFileRules::file_size(kind));
    if (SceneFileRules::check_content(content, model_magic_, kind) != SceneFileRules::Content::Ok)
        return QByteArray();
    return content;
}

void SceneFileFlow::wire_load_dialog(SceneLoadDialog* dialog)
{
    WriteWorker* w = worker_;
    connect(w, &WriteWorker::si_mcu_res, dialog, &SceneLoadDialog::sl_load_msgIndex);
    connect(w, &WriteWorker::si_dev_msg, dialog, &SceneLoadDialog::sl_dev_msg);
    connect(w, &WriteWorker::si_reload_outChannel_data, dialog, &SceneLoadDialog::sl_out_channel_data);
    connect(w, &WriteWorker::si_channel_load_success, dialog, &SceneLoadDialog::sl_channel_load_success);
    connect(w, &WriteWorker::si_reload_source, dialog, &SceneLoadDialog::sl_mix_source);
    connect(w, &WriteWorker::si_reload_mix_high_data, dialog, &SceneLoadDialog::sl_mix_high_data);
    connect(w, &WriteWorker::si_reload_mix_blc_data, dialog, &SceneLoadDialog::sl_mix_blc_data);
    connect(w, &WriteWorker::si_Mix_load_success, dialog, &SceneLoadDialog::sl_mix_blc_data_success);
    connect(w, &WriteWorker::si_reload_eq_data, dialog, &SceneLoadDialog::sl_eq_data_load);
    connect(w, &WriteWorker::si_Eq_data_success, dialog, &SceneLoadDialog::sl_Eq_data_success);
    connect(w, &WriteWorker::si_error, dialog, &SceneLoadDialog::si_load_error);
    connect(dialog, &SceneLoadDialog::si_senddata_index, w, &WriteWorker::sl_mcu_send_scenedata);
    connect(dialog, &SceneLoadDialog::si_request_devdata, w, &WriteWorker::sl_request_data);
    connect(dialog, &SceneLoadDialog::si_data_readyed, this, &SceneFileFlow::on_load_done);
    connect(dialog, &SceneLoadDialog::si_load_error, this, &SceneFileFlow::on_load_failed);
    connect(dialog, &SceneLoadDialog::si_error, this, &SceneFileFlow::on_block_failure);
    // The worker thread reads these connections when it answers.
    hand_over_connections_of(dialog);
}

bool SceneFileFlow::show_running_load()
{
    if (load_dialog_.isNull())
        return false;
    load_dialog_->exec();
    return true;
}

// Hiding ends the modal run; the deletion waits for the event loop, since
// the dialog is still inside the emission that ended it.
void SceneFileFlow::end_load_dialog()
{
    SceneLoadDialog* dialog = load_dialog_;
    load_dialog_ = nullptr;
    if (!dialog)
        return;
    disconnect(worker_, nullptr, dialog, nullptr);
    // The worker thread frees the removed connections when it next emits.
    TsanHandover::release();
    dialog->hide();
    dialog->deleteLater();
}

void SceneFileFlow::on_load_done()
{
    end_load_dialog();
    emit si_resume_heartbeat();
    emit si_scene_loaded(QFileInfo(loaded_path_).fileName());
}

void SceneFileFlow::on_block_failure()
{
    end_load_dialog();
    emit si_resume_heartbeat();
    hooks_.warn(tr("文件写入设备时，单条数据重复发送次数超过十次未收到设备回复"));
}

void SceneFileFlow::on_load_failed(int code)
{
    end_load_dialog();
    emit si_load_error(code);
}
