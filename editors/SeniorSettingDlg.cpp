/*
 * Shows the advanced settings stored in globals and writes each edit back at once. The constructor
 * scales the fixed size by ui_scale, styles both check boxes as image switches and then fills the
 * controls from the globals. Each slot stores the new value and, only while device_connected is
 * set, emits the matching signal.
 */
#include "SeniorSettingDlg.h"

#include "DeviceGlobals.h"

#include <QSignalBlocker>

namespace {

constexpr int kDialogWidth = 400;
constexpr int kDialogHeight = 200;

const char* const kSwitchSheet =
    "QCheckBox::indicator{width:104px;height:34px;border:none;}"
    "QCheckBox::indicator:checked{image:url(:/TAVRO/resource/png/on.png);}"
    "QCheckBox::indicator:unchecked{image:url(:/TAVRO/resource/png/off.png);}";

} // namespace

SeniorSettingDlg::SeniorSettingDlg(QWidget* parent) : QDialog(parent)
{
    ui.setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("高级"));
    const double scale = ui_scale.load();
    // At a ui_scale of 1.5 the dialog is fixed at 600 x 300 pixels.
    setFixedSize(static_cast<int>(scale * kDialogWidth), static_cast<int>(scale * kDialogHeight));
    ui.checkBox->setStyleSheet(QString::fromLatin1(kSwitchSheet));
    ui.checkBox_2->setStyleSheet(QString::fromLatin1(kSwitchSheet));
    show_globals();
}

void SeniorSettingDlg::show_globals()
{
    // The blockers keep the setters below from reaching the slots, so loading the dialog neither
    // rewrites a global nor sends a command.
    const QSignalBlocker gate_blocker(ui.checkBox);
    const QSignalBlocker bass_blocker(ui.checkBox_2);
    const QSignalBlocker ratio_blocker(ui.spinBox);
    ui.checkBox->setChecked(noise_gate_on);
    ui.checkBox_2->setChecked(dynamic_bass_on);
    ui.spinBox->setValue(attenuation_ratio);
}

void SeniorSettingDlg::on_checkBox_stateChanged(int state)
{
    // Checked and partially checked both count as on.
    noise_gate_on = state != Qt::Unchecked;
    if (device_connected)
        emit si_system_set_noisegate(state != Qt::Unchecked);
}

void SeniorSettingDlg::on_checkBox_2_stateChanged(int state)
{
    dynamic_bass_on = state != Qt::Unchecked;
    if (device_connected)
        emit si_system_set_dbs(state != Qt::Unchecked);
}

void SeniorSettingDlg::on_spinBox_valueChanged(int value)
{
    attenuation_ratio = value;
    if (device_connected)
        emit si_system_set_attenuation_ration(value);
}
