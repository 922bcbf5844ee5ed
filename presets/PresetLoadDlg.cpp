/*
 * Shows the six preset names on buttons. A left click becomes a load request and a right click a
 * delete request, both only while device_connected is set; otherwise a notice is shown. Names set
 * through sl_preset_rename survive a language change while connected.
 */
#include "PresetLoadDlg.h"

#include "ui_PresetLoadDlg.h"

#include "DeviceGlobals.h"
#include "PresetNotice.h"

PresetLoadDlg::PresetLoadDlg(QWidget* parent)
    : QDialog(parent), ui(new Ui::PresetLoadDlgClass)
{
    ui->setupUi(this);
    slot_buttons_ = PresetSlotButtons({ui->preBtn1, ui->preBtn2, ui->preBtn3, ui->preBtn4, ui->preBtn5, ui->preBtn6});
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    set_title();
    resize(PresetSlotButtons::kPickerWidth, PresetSlotButtons::kPickerHeight);
    slot_buttons_.install_event_filter(this);
}

PresetLoadDlg::~PresetLoadDlg()
{
    delete ui;
}

void PresetLoadDlg::set_title()
{
    setWindowTitle(tr("加载机器预设场景"));
}

QString PresetLoadDlg::slot_name(int index) const
{
    return slot_buttons_.name(index);
}

void PresetLoadDlg::retranslate()
{
    // The form also holds the hint: translate it while connected too, and
    // put the device's names back over the form's.
    const auto names = slot_buttons_.names();
    // retranslateUi resets every button to the form's text, hence the copy taken first.
    ui->retranslateUi(this);
    if (device_connected)
        slot_buttons_.set_names(names);
    set_title();
}

void PresetLoadDlg::sl_preset_rename(int index, QString name)
{
    slot_buttons_.set_name(index, name);
}

bool PresetLoadDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Any event other than a right press on a slot button goes on to the default handling.
    const int index = slot_buttons_.right_press_slot(watched, event);
    if (index < 0)
        return QDialog::eventFilter(watched, event);
    if (device_connected)
        emit si_delete_preset(index);
    else
        PresetNotice::show(tr("未连接到设备"));
    // Returning true consumes the right press, so the button never sees it.
    return true;
}

void PresetLoadDlg::slot_clicked(int index)
{
    if (!device_connected) {
        PresetNotice::show(tr("未连接到设备"));
        return;
    }
    // The name sent is the button's current text: whatever sl_preset_rename last set, or the
    // form's text.
    emit si_load_preset(index, slot_buttons_.name(index));
}

void PresetLoadDlg::on_preBtn1_clicked() { slot_clicked(0); }
void PresetLoadDlg::on_preBtn2_clicked() { slot_clicked(1); }
void PresetLoadDlg::on_preBtn3_clicked() { slot_clicked(2); }
void PresetLoadDlg::on_preBtn4_clicked() { slot_clicked(3); }
void PresetLoadDlg::on_preBtn5_clicked() { slot_clicked(4); }
void PresetLoadDlg::on_preBtn6_clicked() { slot_clicked(5); }
