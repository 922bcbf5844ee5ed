// Master volume and mute, the input and mix sources, the amplifier mode,
// stereo/bridge and the advanced settings.
#include "TAVRO.h"

#include "DeviceData.h"
#include "OutSettingWidget.h"

#include <QAction>
#include <QMenu>

namespace {
constexpr int kBridgedOutput = 1;   // the second output follows the first when bridged
}

void TAVRO::refresh_master_widgets()
{
    {
        const QSignalBlocker spin(ui.mainVolSpin);
        const QSignalBlocker slider(ui.mainVolSlider);
        const QSignalBlocker mute(ui.mainVol_muteBtn);
        ui.mainVolSpin->setValue(master_volume);
        ui.mainVolSlider->setValue(master_volume);
        ui.mainVol_muteBtn->setChecked(master_mute != 0);
        show_master_mute_icon(master_mute != 0);
    }
    const QList<QAction*> units = delay_unit_menu->actions();
    if (delay_unit >= 0 && delay_unit < units.size())
        ui.volTypeBtn->setText(units.at(delay_unit)->text());
    sl_update_inputSource(uchar(get_input_source()), uchar(get_mix_source()));
    if (OutSettingWidget* second = find_strip(kBridgedOutput))
        second->setEnabled(!btg_on);
    ui.btgBtn->setText(btg_on ? tr("桥接") : tr("立体声"));
    ui.modelBtn->setText(amp_mode == 1 ? tr("处理器模式") : tr("功放+处理器模式"));
}

void TAVRO::on_modelBtn_clicked() {}
void TAVRO::on_btgBtn_clicked() {}
void TAVRO::on_mainVolSpin_valueChanged(int) {}
void TAVRO::on_mainVolSlider_valueChanged(int) {}
void TAVRO::on_mainVol_muteBtn_toggled(bool) {}
void TAVRO::on_mainVol_menuBtn_clicked() {}
void TAVRO::on_mixVol_menuBtn_clicked() {}
void TAVRO::sl_senior_setting() {}
void TAVRO::sl_inputSource_change() {}
void TAVRO::sl_mixSource_change() {}
void TAVRO::sl_update_inputSource(uchar, uchar) {}
void TAVRO::sl_update_mainVol(int vol)
{
    const QSignalBlocker spin(ui.mainVolSpin);
    const QSignalBlocker slider(ui.mainVolSlider);
    ui.mainVolSpin->setValue(vol);
    ui.mainVolSlider->setValue(vol);
    master_volume = vol;
}
void TAVRO::sl_timer_mainGain() {}
void TAVRO::on_amp_mode_changed(uchar) {}
void TAVRO::on_master_mute(uchar mute)
{
    const QSignalBlocker block(ui.mainVol_muteBtn);
    ui.mainVol_muteBtn->setChecked(mute != 0);
    show_master_mute_icon(mute != 0);
}

void TAVRO::show_master_mute_icon(bool muted)
{
    ui.mainVol_muteBtn->setIcon(QIcon(muted ? QStringLiteral(":/TAVRO/resource/png/mute.png")
                                            : QStringLiteral(":/TAVRO/resource/png/voice.png")));
}
void TAVRO::step_input_source(int) {}
void TAVRO::step_mix_source(int) {}
