// EQ-wide commands of the edited output and the output reset.
#include "TAVRO.h"

#include "DeviceData.h"
#include "OutSettingWidget.h"
#include "ScreenMetrics.h"
#include "WarnningDlg.h"

#include <QPixmap>

namespace {
// Icon shown on each EQ question that ask_eq_question opens.
const char* const kWarningIcon = ":/TAVRO/resource/png/warnning.png";

// What si_channel_eqSetting and the device's report ask for.
constexpr int kEqResetBands = 0;
constexpr int kEqRestoreBands = 1;
constexpr int kEqBypassBands = 2;
// Sent as the mode byte with reset, restore and bypass so the mode stays as it is. In a device
// report, 0xFF (255) is above kGraphicMode, so sl_process_chanel_function leaves the mode alone.
constexpr uchar kEqModeKept = 0xFF;

// Values of get_eq_mode and set_eq_mode; switching between them flips 0 and 1.
constexpr int kParametricMode = 0;
constexpr int kGraphicMode = 1;

// The output-reset question is sized from the screen, not from the window.
constexpr int kResetQuestionWidth = 400;
constexpr int kResetQuestionHeight = 200;
// Both sides scale by screen width over 1920, multiplying before the integer division: a 1280-wide
// screen gives 1280*400/1920 = 266 by 1280*200/1920 = 133.
constexpr int kDesignScreenWidth = 1920;
}

// The modal run blocks here; on_sure runs only if the dialog emits si_sure, so a cancelled
// question changes nothing.
void TAVRO::ask_eq_question(const QString& text, void (TAVRO::*on_sure)())
{
    auto* question = new WarnningDlg(nullptr);
    question->set_icon(QPixmap(QString::fromLatin1(kWarningIcon)));
    question->set_text(text);
    connect(question, &WarnningDlg::si_sure, this, on_sure);
    question->exec();
}

void TAVRO::on_eqRecoveryBtn_toggled(bool checked)
{
    // The button changes only through update_pass_state once a command is done.
    {
        const QSignalBlocker block(ui.eqRecoveryBtn);
        ui.eqRecoveryBtn->setChecked(!checked);
    }
    // The toggle was just undone, so isChecked reads the state before the click: checked leads to
    // the bypass question, unchecked to the restore question.
    if (ui.eqRecoveryBtn->isChecked()) {
        ask_eq_question(tr("是否直通所有均衡"), &TAVRO::sl_eq_pass);
        return;
    }
    // With no saved bands there is nothing to restore, so no question is asked.
    if (saved_eq_count(current_output) <= 0)
        return;
    ask_eq_question(tr("是否恢复所有均衡"), &TAVRO::sl_eq_recovery);
}

void TAVRO::on_eqResetBtn_clicked()
{
    ask_eq_question(tr("确认重置所有均衡？"), &TAVRO::sl_eq_reset);
}

// The records change even while offline; only the device frame depends on the connection.
void TAVRO::sl_eq_pass()
{
    bypass_eq_linked(current_output);
    rebuild_edited_output();
    if (device_connected)
        emit si_channel_eqSetting(current_output, kEqBypassBands, kEqModeKept);
}

void TAVRO::sl_eq_recovery()
{
    restore_eq_linked(current_output);
    rebuild_edited_output();
    if (device_connected)
        emit si_channel_eqSetting(current_output, kEqRestoreBands, kEqModeKept);
}

void TAVRO::sl_eq_reset()
{
    reset_eq_linked(current_output);
    rebuild_edited_output();
    // Cleared so a later restore cannot bring back the bands from before the reset.
    clear_saved_eq_linked(current_output);
    if (device_connected)
        emit si_channel_eqSetting(current_output, kEqResetBands, kEqModeKept);
}

void TAVRO::on_p_geqBtn_clicked()
{
    QString text;
    // The question depends on the mode in effect; the mode itself changes only in
    // sl_eq_type_changed once the question is confirmed.
    if (get_eq_mode(current_output) == kGraphicMode) {
        // The click unchecked the checkable button; it shows the mode in effect.
        const QSignalBlocker block(ui.p_geqBtn);
        ui.p_geqBtn->setChecked(true);
        text = tr("确认GEQ转PEQ模式");
    } else {
        text = tr("确认PEQ转GEQ模式");
    }
    ask_eq_question(text, &TAVRO::sl_eq_type_changed);
}

void TAVRO::sl_eq_type_changed()
{
    const int output = current_output;
    // A mode switch also resets the bands and drops the saved ones, and the frame carries the new
    // mode in place of kEqModeKept.
    const int mode = get_eq_mode(output) == kParametricMode ? kGraphicMode : kParametricMode;
    set_eq_mode(output, mode);
    reset_eq_linked(output);
    rebuild_edited_output();
    show_eq_mode(mode);
    clear_saved_eq_linked(output);
    if (device_connected)
        emit si_channel_eqSetting(output, kEqResetBands, uchar(mode));
}

// The edited output's points, band editors, crossover controls and bypass
// button follow its records again. A shown curve of its linked partner,
// whose bands the linked record operations changed as well, is redrawn too.
void TAVRO::rebuild_edited_output()
{
    ui.eqPlot->clear_points();
    ui.eqPlot->set_curve_visible(current_output, false);
    ui.eqPlot->select_channel(current_output);
    if (lr_link)
        ui.eqPlot->refresh_other_curves();
}

void TAVRO::sl_process_chanel_function(int out_id, int resetType, int ispeq)
{
    // Reports are acted on only during a connection read-back and for an output in range.
    if (!connect_read_running || out_id < 0 || out_id >= output_count())
        return;
    const bool edited = out_id == current_output;
    switch (resetType) {
    case kEqResetBands:
        reset_eq_linked(out_id);
        // Saved bands from before the reset must not come back with a
        // later restore, whichever output was reset.
        clear_saved_eq_linked(out_id);
        break;
    case kEqBypassBands:
        bypass_eq_linked(out_id);
        break;
    case kEqRestoreBands:
        // With nothing saved, the report is dropped before any redraw or mode check, so a mode in
        // the same report is ignored too.
        if (saved_eq_count(out_id) < 1)
            return;
        restore_eq_linked(out_id);
        break;
    default:
        break;
    }
    // An unknown resetType skips the redraw but may still change the mode below.
    const bool bands_changed = resetType == kEqResetBands || resetType == kEqBypassBands
                               || resetType == kEqRestoreBands;
    if (bands_changed)
        redraw_reported_output(out_id);
    // A mode byte above kGraphicMode (such as kEqModeKept) or equal to the stored mode leaves the
    // mode alone.
    if (ispeq > kGraphicMode || ispeq == get_eq_mode(out_id))
        return;
    // Same order as sl_eq_type_changed: mode, reset, clear the saved bands, redraw; the mode
    // button is updated only for the edited output.
    set_eq_mode(out_id, ispeq);
    reset_eq_linked(out_id);
    clear_saved_eq_linked(out_id);
    redraw_reported_output(out_id);
    if (edited)
        show_eq_mode(ispeq);
}

void TAVRO::redraw_reported_output(int output)
{
    // The edited output is rebuilt fully; any other output only has its curve redrawn.
    if (output == current_output)
        rebuild_edited_output();
    else
        ui.eqPlot->refresh_other_curves();
}

void TAVRO::on_outResetBtn_clicked()
{
    auto* question = new WarnningDlg(nullptr);
    const int screen_width = ScreenMetrics::width();
    question->setFixedSize(screen_width * kResetQuestionWidth / kDesignScreenWidth,
                           screen_width * kResetQuestionHeight / kDesignScreenWidth);
    question->setup_reset_question();
    connect(question, &WarnningDlg::si_clear, this, &TAVRO::sl_out_clear);
    // The dialog's cancel signal leads to sl_out_reset, its clear signal to sl_out_clear.
    connect(question, &WarnningDlg::si_cancel, this, &TAVRO::sl_out_reset);
    question->exec();
}

void TAVRO::sl_out_clear()
{
    unlink_before_output_reset();
    clear_all_channels();
    refill_after_output_reset();
    if (device_connected)
        emit si_channel_clear();
}

void TAVRO::sl_out_reset()
{
    unlink_before_output_reset();
    reset_all_channels();
    refill_after_output_reset();
    if (device_connected)
        emit si_channel_reset();
}

// While linked, sl_outLinkBtn_clicked is called first, then the button is unchecked with its
// signals blocked so it does not call that slot a second time.
void TAVRO::unlink_before_output_reset()
{
    if (!lr_link)
        return;
    sl_outLinkBtn_clicked();
    const QSignalBlocker block(ui.outLinkBtn);
    ui.outLinkBtn->setChecked(false);
}

void TAVRO::refill_after_output_reset()
{
    refill_strips_and_edited_curve();
    // Strips and the edited curve are refilled first, then every other curve is redrawn.
    ui.eqPlot->refresh_other_curves();
}
