// Link control: opening and closing the link, the heartbeat and the
// link-loss watch, the factory reset and the link-type switch.
#include "TAVRO.h"

#include "DeviceGlobals.h"
#include "DeviceReplies.h"
#include "WarnningDlg.h"

#include <QDialog>
#include <QShowEvent>
#include <QTimer>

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

void TAVRO::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
}

void TAVRO::on_devLinkBtn_toggled(bool) {}
void TAVRO::sl_LinkType_change() {}
void TAVRO::sl_factory_reset() {}
void TAVRO::sl_heart_timer() {}
void TAVRO::sl_heart_pcReceive(schar, QString, QString) {}
void TAVRO::sl_Receive() {}
void TAVRO::sl_Heartstop() {}
void TAVRO::sl_dev_openRes(bool) {}
void TAVRO::sl_dev_reopne_res(bool) {}
void TAVRO::sl_curdev_removed() {}
void TAVRO::on_heart_out_timeout() {}
void TAVRO::on_long_op_timeout() {}

// Kept for the interface; nothing is connected to it.
void TAVRO::sl_reopen_ret() {}
