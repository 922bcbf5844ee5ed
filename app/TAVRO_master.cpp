// Master volume and mute, the input and mix sources, the amplifier mode,
// stereo/bridge and the advanced settings.
#include "TAVRO.h"

#include "DeviceData.h"
#include "OutSettingWidget.h"
#include "SeniorSettingDlg.h"
#include "SourceTables.h"
#include "TsanHandover.h"
#include "WarnningDlg.h"
#include "WriteWorker.h"

#include <QAction>
#include <QMenu>

namespace {
constexpr int kBridgedOutput = 1;   // the second output follows the first when bridged
constexpr int kMasterGainOffset = 60;   // the device counts the master volume from -60 dB
// Sent in place of a gain when only the mute changes, as the mute button does, so that frame
// carries the mute byte alone.
constexpr uint kMasterGainKept = 0xFFFFFFFFu;
// Sent in place of a mute byte when only the gain changes, as every volume edit does.
constexpr uchar kMasterMuteKept = 0xFF;
constexpr uchar kMasterMuted = 0x40;
constexpr uchar kMasterUnmuted = 0x00;
// The two values the mode button toggles between; show_amp_mode shows any value other than
// kProcessorOnly as amplifier plus processor.
constexpr uint8_t kAmpAndProcessor = 0;
constexpr uint8_t kProcessorOnly = 1;
const char* const kWarningIcon = ":/TAVRO/resource/png/warnning.png";

// Pairs actions and flags by position and stops at the shorter list, so surplus actions keep their
// state and surplus flags are ignored.
void enable_entries(QMenu* menu, const QVector<bool>& enabled)
{
    const QList<QAction*> actions = menu->actions();
    for (int i = 0; i < actions.size() && i < enabled.size(); ++i)
        actions.at(i)->setEnabled(enabled.at(i));
}

// texts_of and enabled_of give parallel lists in menu order, which step_entry reads together with
// the button's current text.
QStringList texts_of(QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text();
    return texts;
}

QVector<bool> enabled_of(QMenu* menu)
{
    QVector<bool> enabled;
    for (const QAction* action : menu->actions())
        enabled << action->isEnabled();
    return enabled;
}
}

// The blockers keep the value setters from running the valueChanged and toggled handlers, which
// would send frames back to the device and unmute the master.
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
    show_delay_unit_name();
    sl_update_inputSource(uchar(get_input_source()), uchar(get_mix_source()));
    show_bridge_mode();
    show_amp_mode();
    refresh_link_button();
}

// ---- master volume ----

void TAVRO::on_mainVolSlider_valueChanged(int value)
{
    // The spin is blocked so its handler does not send a second frame for the same edit. The
    // device gain is the value plus 60, so a slider at -20 sends 40. While main_gain_held is set
    // nothing is sent here; sl_timer_mainGain sends the slider's value on its own.
    master_volume = value;
    {
        const QSignalBlocker block(ui.mainVolSpin);
        ui.mainVolSpin->setValue(value);
    }
    unmute_master_on_screen();
    if (!main_gain_held && device_connected)
        emit si_mainout_param_update(uint(value + kMasterGainOffset), kMasterMuteKept);
}

// Mirror of the slider handler, without the main_gain_held check: every edit is sent while
// connected.
void TAVRO::on_mainVolSpin_valueChanged(int value)
{
    master_volume = value;
    {
        const QSignalBlocker block(ui.mainVolSlider);
        ui.mainVolSlider->setValue(value);
    }
    unmute_master_on_screen();
    if (device_connected)
        emit si_mainout_param_update(uint(value + kMasterGainOffset), kMasterMuteKept);
}

// A volume edit unmutes the master here, but the frame it sends leaves
// the device's mute as it is.
void TAVRO::unmute_master_on_screen()
{
    // Already unmuted: nothing to redraw.
    if (master_mute == 0)
        return;
    master_mute = 0;
    const QSignalBlocker block(ui.mainVol_muteBtn);
    ui.mainVol_muteBtn->setChecked(false);
    show_master_mute_icon(false);
}

void TAVRO::sl_timer_mainGain()
{
    if (device_connected)
        emit si_mainout_param_update(uint(ui.mainVolSlider->value() + kMasterGainOffset), kMasterMuteKept);
}

void TAVRO::on_mainVol_muteBtn_toggled(bool checked)
{
    // Stored as 1 or 0; the frame keeps the gain and carries 0x40 for muted, 0x00 for unmuted.
    master_mute = checked ? 1 : 0;
    show_master_mute_icon(checked);
    if (device_connected)
        emit si_mainout_param_update(kMasterGainKept, checked ? kMasterMuted : kMasterUnmuted);
}

// Values from the device: both widgets are blocked so no frame is echoed back and the mute is not
// cleared.
void TAVRO::sl_update_mainVol(int vol)
{
    const QSignalBlocker spin(ui.mainVolSpin);
    const QSignalBlocker slider(ui.mainVolSlider);
    ui.mainVolSpin->setValue(vol);
    ui.mainVolSlider->setValue(vol);
    master_volume = vol;
}

void TAVRO::on_master_mute(uchar mute)
{
    // Blocked so the toggled handler sends no mute frame for a state that came from the device.
    const QSignalBlocker block(ui.mainVol_muteBtn);
    ui.mainVol_muteBtn->setChecked(mute != 0);
    show_master_mute_icon(mute != 0);
}

void TAVRO::show_master_mute_icon(bool muted)
{
    ui.mainVol_muteBtn->setIcon(QIcon(muted ? QStringLiteral(":/TAVRO/resource/png/mute.png")
                                            : QStringLiteral(":/TAVRO/resource/png/voice.png")));
}

// ---- sources ----

void TAVRO::on_mainVol_menuBtn_clicked()
{
    ui.mainVol_menuBtn->showMenu();
}

void TAVRO::on_mixVol_menuBtn_clicked()
{
    ui.mixVol_menuBtn->showMenu();
}

void TAVRO::sl_inputSource_change()
{
    // A sender that is not a QAction casts to null, which indexOf does not find, so the choose
    // method returns without change.
    choose_input_source(qobject_cast<QAction*>(sender()));
}

void TAVRO::sl_mixSource_change()
{
    choose_mix_source(qobject_cast<QAction*>(sender()));
}

// The source command goes out whether a device is connected or not: the
// worker writes nothing without a link.
void TAVRO::choose_input_source(QAction* action)
{
    // The menu position maps to a device code; the chosen input decides which mix entries stay
    // enabled, and the mix side is sent as kUnchanged.
    const int index = input_source_menu->actions().indexOf(action);
    if (index < 0)
        return;
    ui.mainVol_menuBtn->setText(action->text());
    const int code = SourceTables::input_code_at(index);
    enable_entries(mix_source_menu, SourceTables::mix_entries_enabled(code));
    set_input_source(code);
    show_mix_button_colour(code, get_mix_source());
    emit si_source_update(uchar(code), uchar(SourceTables::kUnchanged));
}

void TAVRO::choose_mix_source(QAction* action)
{
    const int index = mix_source_menu->actions().indexOf(action);
    if (index < 0)
        return;
    ui.mixVol_menuBtn->setText(action->text());
    const int code = SourceTables::mix_code_at(index);
    enable_entries(input_source_menu, SourceTables::input_entries_enabled(code));
    set_mix_source(code);
    show_mix_button_colour(get_input_source(), code);
    emit si_source_update(uchar(SourceTables::kUnchanged), uchar(code));
}

void TAVRO::step_input_source(int direction)
{
    // Steps from the entry whose text the button shows; a negative index means no entry to move to
    // and nothing changes.
    const int index = SourceTables::step_entry(texts_of(input_source_menu), enabled_of(input_source_menu),
                                               ui.mainVol_menuBtn->text(), direction);
    if (index >= 0)
        choose_input_source(input_source_menu->actions().at(index));
}

void TAVRO::step_mix_source(int direction)
{
    const int index = SourceTables::step_entry(texts_of(mix_source_menu), enabled_of(mix_source_menu),
                                               ui.mixVol_menuBtn->text(), direction);
    if (index >= 0)
        choose_mix_source(mix_source_menu->actions().at(index));
}

void TAVRO::sl_update_inputSource(uchar in, uchar mix)
{
    // Device codes become menu positions; at() needs each position to lie inside its menu. Each
    // menu's enabled entries follow the other side's code, as in the choose methods, but nothing
    // is sent.
    const int input_index = SourceTables::input_index_of(in);
    ui.mainVol_menuBtn->setText(input_source_menu->actions().at(input_index)->text());
    enable_entries(mix_source_menu, SourceTables::mix_entries_enabled(SourceTables::input_code_at(input_index)));
    const int mix_index = SourceTables::mix_index_of(mix);
    ui.mixVol_menuBtn->setText(mix_source_menu->actions().at(mix_index)->text());
    enable_entries(input_source_menu, SourceTables::input_entries_enabled(SourceTables::mix_code_at(mix_index)));
    show_mix_button_colour(in, mix);
}

void TAVRO::show_mix_button_colour(int input_code, int mix_code)
{
    ui.mixVol_menuBtn->setStyleSheet(SourceTables::mix_button_style(input_code, mix_code));
}

// ---- amplifier mode and stereo/bridge ----

void TAVRO::on_modelBtn_clicked()
{
    // 0 becomes kProcessorOnly and any other value becomes 0.
    amp_mode = amp_mode != kAmpAndProcessor ? kAmpAndProcessor : kProcessorOnly;
    show_amp_mode();
    if (device_connected)
        emit si_afm_model_update(amp_mode);
}

void TAVRO::on_amp_mode_changed(uchar)
{
    // The received value is not used; the button is redrawn from amp_mode.
    show_amp_mode();
}

void TAVRO::show_amp_mode()
{
    ui.modelBtn->setText(amp_mode == kProcessorOnly ? tr("处理器模式") : tr("功放+处理器模式"));
}

void TAVRO::on_btgBtn_clicked()
{
    // The warning appears only when switching back to stereo; it is modal with no cancel, so the
    // frame goes out after it closes.
    btg_on = !btg_on;
    show_bridge_mode();
    if (!btg_on) {
        auto* notice = new WarnningDlg(nullptr);
        notice->set_icon(QPixmap(QString::fromLatin1(kWarningIcon)));
        notice->set_text(tr("立体声模式下请不要桥接连接机器，否则机器可能出现工作不正常！"));
        notice->set_cancel_visible(false);
        notice->exec();
    }
    if (device_connected)
        emit si_btg_update();
}

void TAVRO::show_bridge_mode()
{
    // The second strip is disabled while bridged; if find_strip finds no strip only the button
    // text changes.
    if (OutSettingWidget* second = find_strip(kBridgedOutput))
        second->setEnabled(!btg_on);
    ui.btgBtn->setText(btg_on ? tr("桥接") : tr("立体声"));
}

// ---- advanced settings ----

void TAVRO::sl_senior_setting()
{
    // The dialog's edits are wired to the worker before release and exec, so the worker sees the
    // connections once it runs the commands.
    auto* dialog = new SeniorSettingDlg(nullptr);
    connect(dialog, &SeniorSettingDlg::si_system_set_attenuation_ration, worker,
            &WriteWorker::sl_system_set_attenuation_ration);
    // The worker reads the switches from their globals.
    connect(dialog, &SeniorSettingDlg::si_system_set_noisegate, worker, &WriteWorker::sl_system_set_noisegate);
    connect(dialog, &SeniorSettingDlg::si_system_set_dbs, worker, &WriteWorker::sl_system_set_dbs);
    // The worker thread reads these connections when it runs the commands.
    TsanHandover::release();
    dialog->exec();
}
