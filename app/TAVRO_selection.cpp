// The edited output: selecting it, refilling the strips, showing its bands
// and crossover, the show-curve buttons, the delay unit and the Left/Right
// focus chain.
#include "TAVRO.h"

#include "DeviceData.h"
#include "EqSettingWidget.h"
#include "MenuButtonWidth.h"
#include "OutSettingWidget.h"
#include "OutputStripSync.h"
#include "XoverPanelCodes.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <algorithm>

namespace {
// A band counts as raised once its absolute gain reaches this many dB, so a gain of -0.005 dB
// still counts as flat.
constexpr float kBypassThresholdDb = 0.01f;
// The eq mode value that means graphic EQ; show_eq_mode treats any other mode as parametric.
constexpr int kGraphicEq = 1;
}

// Unmarks the previous strip and its Left/Right partner, and gives the old output's curve the
// visibility of its own show-curve button. Then it marks the new strip, and its partner when
// lr_link is on, points the graph at the output and shows that output's EQ mode.
void TAVRO::sl_outchannel_selected(int channel_id)
{
    current_output = channel_id;
    if (selected_strip) {
        // Re-selecting the strip already selected stops here, after current_output has been
        // recorded, with nothing redrawn.
        if (selected_strip == find_strip(channel_id))
            return;
        // The old index is read before selected_strip is replaced, because the partner, the curve
        // button and the graph curve are all looked up by it.
        const int old = selected_strip->output_index();
        selected_strip->set_link_marked(false);
        if (lr_link)
            if (OutSettingWidget* partner = find_partner_strip(old))
                partner->set_link_marked(false);
        ui.eqPlot->clear_points();
        QPushButton* old_button = curve_button(old);
        // The old output's curve stays drawn only if its show-curve button exists and is checked.
        ui.eqPlot->set_curve_visible(old, old_button && old_button->isChecked());
    }
    selected_strip = find_strip(channel_id);
    if (selected_strip)
        selected_strip->set_link_marked(true);
    if (lr_link)
        if (OutSettingWidget* partner = find_partner_strip(channel_id))
            partner->set_link_marked(true);
    current_output = channel_id;
    ui.eqPlot->select_channel(channel_id);
    show_eq_mode(get_eq_mode(channel_id));
}

// A graphic-EQ output must not offer Q and frequency edits, whichever
// output was edited before.
void TAVRO::show_eq_mode(int mode)
{
    const bool graphic = mode == kGraphicEq;
    {
        // The button's signals are blocked while its state is set, so showing a mode does not run
        // its toggle handlers.
        const QSignalBlocker block(ui.p_geqBtn);
        if (graphic) {
            ui.p_geqBtn->setCheckable(true);
            ui.p_geqBtn->setChecked(true);
            ui.p_geqBtn->setText(tr("图示"));
        } else {
            ui.p_geqBtn->setChecked(false);
            ui.p_geqBtn->setCheckable(false);
            ui.p_geqBtn->setText(QCoreApplication::translate("TAVROClass", "参量"));
        }
    }
    if (graphic)
        ui.eqPlot->hide_q_handles();
    else
        ui.eqPlot->show_q_handles();
    // The graph's own graphic_mode flag is written as 1 or 0, besides the Q handles shown or
    // hidden above.
    ui.eqPlot->graphic_mode = graphic ? 1 : 0;
    // Every band editor that exists is switched too; a band with no editor is skipped.
    for (int band = 0; band < kBandCount; ++band)
        if (EqSettingWidget* editor = find_band_editor(band))
            editor->set_geq_mode(graphic);
}

// A band with no editor is ignored.
void TAVRO::load_bqf_data(int bqfid, int freq, float gain, float q)
{
    if (EqSettingWidget* editor = find_band_editor(bqfid))
        editor->load_values(freq, gain, q);
}

void TAVRO::on_graph_xover_changed(int channel_id, int, int type, int function, float freq, int slope)
{
    // A non-zero type from the graph is the high-pass side and zero is the low-pass side; the
    // frequency is truncated to whole hertz, so 79.9 becomes 79.
    if (type != 0)
        load_hpass_data(channel_id, function, int(freq), slope);
    else
        load_lpass_data(channel_id, function, int(freq), slope);
}

void TAVRO::show_slope(QToolButton* button, QMenu* menu, int slope)
{
    // A code the menus do not know is drawn as off by the graph: show it so.
    const int index = xover_panel::slope_index_of_code(slope);
    const QList<QAction*> actions = menu->actions();
    // A menu with fewer actions than the index leaves the button's text unchanged.
    if (index < actions.size())
        button->setText(actions.at(index)->text());
}

// Shows the filter type on the three radio buttons with their signals blocked, so setting the
// display does not echo back as an edit. type_shown tells the caller whether a button ended up
// checked.
void TAVRO::show_xover_type(QRadioButton* link_btn, QRadioButton* butter_btn, QRadioButton* bessel_btn, int slope,
                            int function, bool& type_shown)
{
    const QList<QRadioButton*> buttons = {link_btn, butter_btn, bessel_btn};
    for (QRadioButton* b : buttons)
        b->blockSignals(true);
    type_shown = false;
    auto uncheck_all = [&] {
        // Auto-exclusive buttons refuse to show none checked unless the
        // exclusivity is off while they are unchecked.
        for (QRadioButton* b : buttons) {
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
    };
    // At 6 dB/oct (code 1) all three buttons are unchecked and disabled, and type_shown stays
    // false.
    if (slope == xover_panel::k6dBCode) {
        uncheck_all();
        for (QRadioButton* b : buttons)
            b->setEnabled(false);
    } else {
        for (QRadioButton* b : buttons)
            b->setEnabled(true);
        // function indexes the buttons in the order link, butter, bessel; a value outside 0-2
        // leaves none checked.
        if (function >= 0 && function < xover_panel::kTypeCount) {
            buttons.at(function)->setChecked(true);
            type_shown = true;
        } else {
            uncheck_all();
        }
    }
    for (QRadioButton* b : buttons)
        b->blockSignals(false);
}

void TAVRO::load_hpass_data(int channel_id, int function, int freq, int slope)
{
    load_xover_side(XoverSide::High, channel_id, function, freq, slope);
}

void TAVRO::load_lpass_data(int channel_id, int function, int freq, int slope)
{
    load_xover_side(XoverSide::Low, channel_id, function, freq, slope);
}

// Every strip is told that this output takes or drops the position type. The record and the device
// are updated only when the type is selected, and the device only while connected.
void TAVRO::sl_update_outtype(int channel_id, int type, bool selected)
{
    for (OutSettingWidget* strip : strips()) {
        if (!strip)
            continue;
        if (selected)
            strip->take_position(channel_id, type);
        else
            strip->clear_position(channel_id, type);
    }
    if (selected) {
        set_speaker_type(channel_id, type);
        if (device_connected)
            emit si_out_speakertype_update(channel_id, uchar(type));
    }
    if (channel_id == current_output) {
        // xover_send_on_refresh is true only while the edited output is hidden, cleared and
        // reselected, and it is false again before returning.
        xover_send_on_refresh = true;
        ui.eqPlot->set_curve_visible(current_output, false);
        ui.eqPlot->clear_points();
        ui.eqPlot->select_channel(current_output);
        xover_send_on_refresh = false;
    }
}

// Strips are matched to outputs by their list position i. Each strip loads output i's gain, delay,
// mute and phase from the records and gets the current delay unit. Every strip also learns output
// i's position.
void TAVRO::refresh_strips()
{
    const QList<OutSettingWidget*> all = strips();
    for (int i = 0; i < all.size(); ++i) {
        OutSettingWidget* strip = all.at(i);
        if (!strip)
            continue;
        const int position = get_speaker_type(i);
        float gain = 0, delay = 0;
        uint8_t mute = 0, phase = 0;
        get_channel_levels(i, gain, delay, mute, phase);
        strip->load_values(i, gain, delay, mute != 0, phase != 0);
        strip->set_delay_unit(delay_unit);
        for (OutSettingWidget* other : all)
            if (other)
                other->take_position(i, position);
    }
}

// Refills the master widgets, the link state, the strips and the edited curve from the records,
// then shows the EQ mode of current_output.
void TAVRO::refill_editors_from_records()
{
    refresh_master_widgets();
    refresh_link_state();
    refill_strips_and_edited_curve();
    show_eq_mode(get_eq_mode(current_output));
}

void TAVRO::refill_strips_and_edited_curve()
{
    // Position menus are reset first, so the take_position calls in refresh_strips start from
    // reset menus.
    for (OutSettingWidget* strip : strips())
        if (strip)
            strip->reset_position_menu();
    refresh_strips();
    // Hiding and clearing the curve before select_channel makes the graph redraw the edited output
    // rather than keep its old points.
    ui.eqPlot->set_curve_visible(current_output, false);
    ui.eqPlot->clear_points();
    ui.eqPlot->select_channel(current_output);
}

// Keeps at most one band editor marked: the previously selected editor is unmarked before the new
// one is marked. An unknown id just clears the mark.
void TAVRO::sl_bqfItem_selected(int bqf_id)
{
    if (EqSettingWidget* old = find_selected_band_editor())
        old->set_selected(false);
    if (EqSettingWidget* editor = find_band_editor(bqf_id))
        editor->set_selected(true);
}

void TAVRO::sl_eq_selected(int bqfid, int)
{
    sl_bqfItem_selected(bqfid);
    // The graph selects the band only when an editor exists for it.
    if (find_band_editor(bqfid))
        ui.eqPlot->select_band(bqfid);
}

// Draws the band on the edited output's curve, then rechecks the bypass button. When connected, it
// also sends freq, Q and gain; enable goes to the graph only.
void TAVRO::sl_eq_changed(int bqf_id, int enable, float freq, float Q, float gain)
{
    ui.eqPlot->set_band(current_output, bqf_id, enable, freq, Q, gain);
    update_pass_state();
    if (device_connected)
        emit si_eq_update(current_output, bqf_id, freq, Q, gain);
}

void TAVRO::update_pass_state()
{
    bool bypassable = false;
    // Stops at the first band whose gain is at least 0.01 dB from zero. If there is none, the
    // button is shown unchecked with the restore text.
    for (int band = 0; band < kBandCount && !bypassable; ++band)
        if (EqSettingWidget* editor = find_band_editor(band))
            bypassable = qAbs(editor->gain_box()->value()) >= kBypassThresholdDb;
    // Blocked so that showing the state does not run the button's bypass or restore handlers.
    const QSignalBlocker block(ui.eqRecoveryBtn);
    ui.eqRecoveryBtn->setChecked(bypassable);
    ui.eqRecoveryBtn->setText(bypassable ? QCoreApplication::translate("TAVROClass", "直通")
                                         : QCoreApplication::translate("TAVROClass", "恢复"));
}

void TAVRO::show_curve_toggled(int output, bool checked)
{
    sl_update_channel_graphs(output, checked);
    if (QPushButton* button = curve_button(output)) {
        // Checked icons are numbered from 1, so output 0 uses out1_checked.png.
        const QString icon = checked ? QStringLiteral(":/TAVRO/resource/png/out%1_checked.png").arg(output + 1)
                                     : QStringLiteral(":/TAVRO/resource/png/unchecked.png");
        button->setIcon(QIcon(icon));
    }
}

void TAVRO::sl_update_channel_graphs(int index, bool checked)
{
    // The edited output's curve is left alone here; sl_outchannel_selected applies this button's
    // state when that output stops being edited.
    if (index == current_output)
        return;
    if (checked)
        ui.eqPlot->show_channel_curve(index);
    else
        ui.eqPlot->set_curve_visible(index, false);
}

// Each button passes its zero-based output, so check1 is output 0 and check16 is output 15.
void TAVRO::on_check1_toggled(bool checked) { show_curve_toggled(0, checked); }
void TAVRO::on_check2_toggled(bool checked) { show_curve_toggled(1, checked); }
void TAVRO::on_check3_toggled(bool checked) { show_curve_toggled(2, checked); }
void TAVRO::on_check4_toggled(bool checked) { show_curve_toggled(3, checked); }
void TAVRO::on_check5_toggled(bool checked) { show_curve_toggled(4, checked); }
void TAVRO::on_check6_toggled(bool checked) { show_curve_toggled(5, checked); }
void TAVRO::on_check7_toggled(bool checked) { show_curve_toggled(6, checked); }
void TAVRO::on_check8_toggled(bool checked) { show_curve_toggled(7, checked); }
void TAVRO::on_check9_toggled(bool checked) { show_curve_toggled(8, checked); }
void TAVRO::on_check10_toggled(bool checked) { show_curve_toggled(9, checked); }
void TAVRO::on_check11_toggled(bool checked) { show_curve_toggled(10, checked); }
void TAVRO::on_check12_toggled(bool checked) { show_curve_toggled(11, checked); }
void TAVRO::on_check13_toggled(bool checked) { show_curve_toggled(12, checked); }
void TAVRO::on_check14_toggled(bool checked) { show_curve_toggled(13, checked); }
void TAVRO::on_check15_toggled(bool checked) { show_curve_toggled(14, checked); }
void TAVRO::on_check16_toggled(bool checked) { show_curve_toggled(15, checked); }

void TAVRO::on_volTypeBtn_clicked()
{
    ui.volTypeBtn->showMenu();
}

void TAVRO::sl_delay_unit_change()
{
    // The unit is the position of the triggering action in delay_unit_menu. A sender not in the
    // menu gives -1 and is ignored, as is picking the unit already in use.
    const int index = delay_unit_menu->actions().indexOf(qobject_cast<QAction*>(sender()));
    if (index < 0 || index == delay_unit)
        return;
    delay_unit = index;
    for (OutSettingWidget* strip : strips())
        if (strip)
            strip->set_delay_unit(index);
    show_delay_unit_name();
}

// The button shows the current unit's name and is sized by MenuButtonWidth from every unit name,
// not only the one shown. An out-of-range delay_unit leaves the button as it is.
void TAVRO::show_delay_unit_name()
{
    const QList<QAction*> units = delay_unit_menu->actions();
    if (delay_unit < 0 || delay_unit >= units.size())
        return;
    ui.volTypeBtn->setText(units.at(delay_unit)->text());
    QStringList names;
    for (const QAction* unit : units)
        names << unit->text();
    MenuButtonWidth::fit(ui.volTypeBtn, names);
}

void TAVRO::sl_SpinBoxKeyLeft()
{
    move_spin_focus(-1);
}

void TAVRO::sl_SpinBoxKeyRight()
{
    move_spin_focus(1);
}

// Moves focus from the sending spin box to its neighbour in spin_focus_chain, wrapping at both
// ends. With 5 widgets, Left from index 0 goes to (0 - 1 + 5) % 5 = 4. A sender outside the chain
// moves nothing, and a disabled target leaves the focus where it is.
void TAVRO::move_spin_focus(int step)
{
    const int p = spin_focus_chain.indexOf(qobject_cast<QWidget*>(sender()));
    if (p < 0 || spin_focus_chain.isEmpty())
        return;
    const int n = spin_focus_chain.size();
    QWidget* target = spin_focus_chain.at((p + step + n) % n);
    if (target && target->isEnabled())
        target->setFocus(Qt::OtherFocusReason);
}
