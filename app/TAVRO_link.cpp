// Link control: when the link is opened and closed, the read-back after
// every connection, the heartbeat and the link-loss watch, serial ports
// arriving and leaving, the factory reset and the link-type switch. The
// window never touches the port itself: it asks the worker and reacts to
// the worker's answers.
#include "TAVRO.h"

#include "DeviceData.h"
#include "DeviceGlobals.h"
#include "DeviceReplies.h"
#include "EqSettingWidget.h"
#include "LinkProcessDlg.h"
#include "PortWatcher.h"
#include "SettingsFile.h"
#include "TsanHandover.h"
#include "WarnningDlg.h"
#include "WriteWorker.h"

#include <QAction>
#include <QDebug>
#include <QDialog>
#include <QShowEvent>
#include <QTimer>

namespace {
// Length byte and payload of the heartbeat; the worker frames it.
const QByteArray kHeartbeatRequest = QByteArray::fromHex("024002");
}

void TAVRO::resume_heartbeat()
{
    if (heart_timer->isActive())
        return;
    sl_heart_timer();
    heart_timer->start();
}

void TAVRO::pause_heartbeat()
{
    heart_timer->stop();
    heart_out_timer->stop();
    long_op_timer->start();
}

void TAVRO::show_unconnected()
{
    const QSignalBlocker block(ui.devLinkBtn);
    ui.devLinkBtn->setChecked(false);
    ui.devLinkBtn->setText(tr("未连接"));
}

void TAVRO::on_load_error(QDialog* dialog, int code)
{
    if (dialog)
        dialog->deleteLater();
    show_unconnected();
    device_connected = false;
    emit si_dev_close();
    WarnningDlg::show_warning(code == DeviceReplies::kWrongModelError ? tr("加载设备参数出错，型号不匹配")
                                                                       : tr("加载设备参数出错"));
}

// ---- opening and closing ----

void TAVRO::open_link()
{
    // A timer of an earlier exchange must not close the new link.
    long_op_timer->stop();
    open_pending = true;
    emit si_dev_opens();
}

void TAVRO::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!first_show)
        return;
    first_show = false;
    open_link();
}

void TAVRO::on_devLinkBtn_toggled(bool checked)
{
    if (checked)
        open_link();
    else
        emit si_dev_close();
}

void TAVRO::set_file_actions_enabled(bool on)
{
    for (QAction* action : {load_local_action, save_local_action, load_whole_action, save_whole_action})
        action->setEnabled(on);
}

void TAVRO::sl_dev_openRes(bool res)
{
    open_pending = false;
    if (open_res_busy)
        return;
    if (res) {
        // The emptied name must not stay in the title: a language change
        // would turn it into "自定义" later on its own.
        show_no_preset();
        open_res_busy = true;
        {
            const QSignalBlocker block(ui.devLinkBtn);
            ui.devLinkBtn->setText(tr("已连接"));
            ui.devLinkBtn->setChecked(true);
        }
        device_connected = true;
        heart_timer->start();
        set_file_actions_enabled(true);
        post_connect_read(false);
        open_res_busy = false;
        return;
    }
    if (device_connected)
        return;
    open_res_busy = true;
    {
        const QSignalBlocker block(ui.devLinkBtn);
        ui.devLinkBtn->setChecked(false);
    }
    WarnningDlg::show_warning(tr("设备连接失败"));
    open_res_busy = false;
}

void TAVRO::sl_curdev_removed()
{
    device_connected = false;
    heart_out_timer->stop();
    heart_timer->stop();
    // Nothing is left for a long exchange to wait for.
    long_op_timer->stop();
    show_unconnected();
    set_file_actions_enabled(false);
    // A read-back whose link is gone ends without a message.
    end_read_back_quietly();
}

void TAVRO::end_read_back_quietly()
{
    if (!read_back_dialog)
        return;
    read_back_quiet_end = true;
    // Deleting the dialog ends its modal run.
    delete read_back_dialog.data();
}

void TAVRO::sl_dev_reopne_res(bool res)
{
    if (res)
        return;
    device_connected = false;
    show_unconnected();
}

// ---- the read-back after a connection ----

void TAVRO::post_connect_read(bool after_reset)
{
    connect_read_running = !after_reset;
    read_back_quiet_end = false;
    auto* dialog = new LinkProcessDlg(nullptr);
    read_back_dialog = dialog;
    dialog->sequence().set_watchdog_interval(setup_.window.readback_watchdog_ms);
    if (after_reset)
        dialog->set_delayed_start(setup_.window.reset_readback_delay_ms);
    connect_read_back(dialog);
    connect(dialog, &LinkProcessDlg::si_data_readyed, this, [this, dialog] { on_read_back_done(dialog); });
    connect(dialog, &LinkProcessDlg::si_load_error, this, [this, dialog](int code) { on_read_back_error(dialog, code); });
    dialog->exec();
    if (read_back_quiet_end)
        connect_read_running = false;
}

void TAVRO::connect_read_back(LinkProcessDlg* dialog)
{
    connect(worker, &WriteWorker::si_dev_msg, dialog, &LinkProcessDlg::sl_dev_msg);
    connect(worker, &WriteWorker::si_reload_outChannel_data, dialog, &LinkProcessDlg::sl_out_channel_data);
    connect(worker, &WriteWorker::si_channel_load_success, dialog, &LinkProcessDlg::sl_channel_load_success);
    connect(worker, &WriteWorker::si_reload_source, dialog, &LinkProcessDlg::sl_mix_source);
    connect(worker, &WriteWorker::si_reload_mix_high_data, dialog, &LinkProcessDlg::sl_mix_high_data);
    connect(worker, &WriteWorker::si_reload_mix_blc_data, dialog, &LinkProcessDlg::sl_mix_blc_data);
    connect(worker, &WriteWorker::si_Mix_load_success, dialog, &LinkProcessDlg::sl_mix_blc_data_success);
    connect(worker, &WriteWorker::si_reload_eq_data, dialog, &LinkProcessDlg::sl_eq_data_load);
    connect(worker, &WriteWorker::si_Eq_data_success, dialog, &LinkProcessDlg::sl_Eq_data_success);
    connect(worker, &WriteWorker::si_error, dialog, &LinkProcessDlg::si_load_error);
    connect(dialog, &LinkProcessDlg::si_request_devdata, worker, &WriteWorker::sl_request_data);
    // The worker thread reads these connections when it runs the requests.
    TsanHandover::release();
}

void TAVRO::on_read_back_done(LinkProcessDlg* dialog)
{
    delete dialog;
    qDebug() << "LinkProcessDlg data_readyed";
    resume_heartbeat();
    refill_editors_from_records();
    connect_read_running = false;
}

void TAVRO::on_read_back_error(LinkProcessDlg* dialog, int code)
{
    delete dialog;
    show_unconnected();
    device_connected = false;
    emit si_dev_close();
    connect_read_running = false;
    WarnningDlg::show_warning(code == DeviceReplies::kWrongModelError ? tr("加载设备参数出错，型号不匹配")
                                                                       : tr("加载设备参数出错"));
}

// ---- heartbeat and loss ----

void TAVRO::sl_heart_timer()
{
    if (!device_connected)
        return;
    emit si_heart_request(kHeartbeatRequest);
    if (!heart_out_timer->isActive())
        heart_out_timer->start();
}

void TAVRO::sl_heart_pcReceive(schar, QString name, QString mcuName)
{
    device_name = name;
    mcu_name = mcuName;
    heart_out_timer->stop();
}

void TAVRO::sl_Receive()
{
    heart_out_timer->stop();
    long_op_timer->stop();
}

void TAVRO::sl_Heartstop()
{
    heart_timer->stop();
    heart_out_timer->stop();
    long_op_timer->start();
}

void TAVRO::on_heart_out_timeout()
{
    qDebug() << "heartOutTimer si_dev_close";
    emit si_dev_close();
}

void TAVRO::on_long_op_timeout()
{
    qDebug() << "heartOutTimer_FZ si_dev_close";
    emit si_dev_close();
}

// ---- serial ports arriving and leaving ----

void TAVRO::watch_ports()
{
    port_watcher = new PortWatcher(setup_.ports, setup_.window.port_poll_ms, this);
    connect(port_watcher, &PortWatcher::si_port_arrived, this, &TAVRO::on_port_arrived);
    connect(port_watcher, &PortWatcher::si_port_removed, this, &TAVRO::on_port_removed);
    port_watcher->start();
}

void TAVRO::on_port_arrived(const QString&)
{
    // An open under way finds the new port itself.
    if (link_busy || device_connected || open_pending)
        return;
    open_link();
}

void TAVRO::on_port_removed(const QString& name)
{
    if (!device_connected)
        return;
    qDebug() << "detects that the device is REMOVE COMPLETE ";
    emit si_dev_removed(name);
}

// ---- link type ----

void TAVRO::sl_LinkType_change()
{
    const QObject* action = sender();
    const int type = action == uart_action ? kLinkSerial : action == hid_action ? kLinkHid : 0;
    if (type != 0 && type != link_type) {
        emit si_dev_close();
        link_type = type;
        if (type == kLinkHid)
            ensure_hid_reader();
        open_link();
    }
    save_settings();
}

// ---- factory reset ----

void TAVRO::sl_factory_reset()
{
    auto* question = new WarnningDlg(nullptr);
    question->set_icon(QPixmap(QStringLiteral(":/TAVRO/resource/png/warnning.png")));
    question->set_text(tr("是否恢复出厂设置"));
    question->set_cancel_text(tr("否"));
    question->set_sure_text(tr("是"));
    connect(question, &WarnningDlg::si_sure, this, &TAVRO::factory_reset_confirmed);
    question->exec();
}

void TAVRO::factory_reset_confirmed()
{
    if (!device_connected)
        return;
    // The question goes before the read-back's progress is shown; it is
    // deleted by its own button once this returns.
    if (auto* question = qobject_cast<QWidget*>(sender()))
        question->hide();
    pause_heartbeat();
    emit si_factory_recovery();
    post_connect_read(true);
    clean_up_after_factory_reset();
}

// Whatever the read-back brought: the device is in its factory state, so
// every output is parametric, in the records and on the graph as well.
void TAVRO::clean_up_after_factory_reset()
{
    for (int o = 0; o < output_count(); ++o)
        set_eq_mode(o, 0);
    ui.eqPlot->graphic_mode = 0;
    ui.eqPlot->q_handles_enabled = true;
    ui.eqPlot->refresh_other_curves();
    clear_all_saved_eq();
    ui.p_geqBtn->setChecked(false);
    ui.p_geqBtn->setCheckable(false);
    ui.p_geqBtn->setText(tr("参量"));
    ui.bankLab->setText(tr("当前音效") + QStringLiteral("：") + tr("自定义"));
    for (int band = 0; band < kBandCount; ++band)
        if (EqSettingWidget* editor = find_band_editor(band))
            editor->set_geq_mode(false);
}

// Kept for the interface; nothing is connected to it.
void TAVRO::sl_reopen_ret() {}
