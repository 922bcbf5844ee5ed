/*
 * Shows the six preset names on buttons. A left click opens a rename dialog for that slot and
 * forwards its confirmation as si_savePreset; a right click emits si_delete_preset. Both act only
 * while device_connected is set; otherwise a notice is shown.
 */
#include "PresetSaveDlg.h"

#include "ui_PresetSaveDlg.h"

#include "DeviceGlobals.h"
#include "PresetNotice.h"
#include "PresetRenameDlg.h"

PresetSaveDlg::PresetSaveDlg(QWidget* parent)
    : QDialog(parent), ui(new Ui::PresetSaveDlgClass)
{
    ui->setupUi(this);
    slot_buttons_ = PresetSlotButtons({ui->preBtn1, ui->preBtn2, ui->preBtn3, ui->preBtn4, ui->preBtn5, ui->preBtn6});
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    set_title();
    resize(PresetSlotButtons::kPickerWidth, PresetSlotButtons::kPickerHeight);
    slot_buttons_.install_event_filter(this);
}

PresetSaveDlg::~PresetSaveDlg()
{
    delete ui;
}

void PresetSaveDlg::set_title()
{
    setWindowTitle(tr("保存场景到机器预设"));
}

QString PresetSaveDlg::slot_name(int index) const
{
    return slot_buttons_.name(index);
}

void PresetSaveDlg::retranslate()
{
    // The form also holds the hint: translate it while connected too, and
    // put the device's names back over the form's.
    const auto names = slot_buttons_.names();
    // retranslateUi puts the form's texts back on the buttons, which is why the names were copied
    // first.
    ui->retranslateUi(this);
    if (device_connected)
        slot_buttons_.set_names(names);
    set_title();
}

void PresetSaveDlg::sl_preset_rename(int index, QString name)
{
    slot_buttons_.set_name(index, name);
}

bool PresetSaveDlg::eventFilter(QObject* watched, QEvent* event)
{
    const int index = slot_buttons_.right_press_slot(watched, event);
    if (index < 0)
        return QDialog::eventFilter(watched, event);
    // The press is consumed below whatever the connection state.
    if (device_connected)
        emit si_delete_preset(index);
    else
        PresetNotice::show(tr("未连接到设备"));
    return true;
}

void PresetSaveDlg::slot_clicked(int index)
{
    if (!device_connected) {
        PresetNotice::show(tr("未连接到设备"));
        return;
    }
    // The rename dialog has no parent and deletes itself when closed; exec blocks here until then,
    // so only one rename runs at a time from this picker.
    auto* rename = new PresetRenameDlg(nullptr);
    rename->set_index(index);
    rename->set_name(slot_buttons_.name(index));
    // The rename dialog's index, name and renamed flag pass through to si_savePreset unchanged.
    connect(rename, &PresetRenameDlg::si_rename, this, &PresetSaveDlg::si_savePreset);
    rename->exec();
}

void PresetSaveDlg::on_preBtn1_clicked() { slot_clicked(0); }
void PresetSaveDlg::on_preBtn2_clicked() { slot_clicked(1); }
void PresetSaveDlg::on_preBtn3_clicked() { slot_clicked(2); }
void PresetSaveDlg::on_preBtn4_clicked() { slot_clicked(3); }
void PresetSaveDlg::on_preBtn5_clicked() { slot_clicked(4); }
void PresetSaveDlg::on_preBtn6_clicked() { slot_clicked(5); }
