// The high-pass and low-pass controls of the edited output: type, slope and
// frequency, the rule that keeps the high-pass at or below the low-pass, and
// the throttled sends of a held frequency slider.
#include "TAVRO.h"

#include "DeviceData.h"
#include "XoverPanelCodes.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

namespace {

using Side = TAVRO::XoverSide;

// The widgets of one panel.
struct Panel {
    QRadioButton* link;
    QRadioButton* butter;
    QRadioButton* bessel;
    QToolButton* slope_button;
    QMenu* slope_menu;
    StockSlider* slider;
    StockSpinBox* box;
};

Panel panel_of(TAVRO& w, Side side)
{
    Ui::TAVROClass& ui = w.ui;
    if (side == Side::High)
        return {ui.hpass_linkBtn, ui.hpass_butterBtn, ui.hpass_besselBtn, ui.hpass_funcBtn,
                w.hpass_slope_menu, ui.hpass_slider, ui.hpass_freq_spin};
    return {ui.lpass_linkBtn, ui.lpass_butterBtn, ui.lpass_besselBtn, ui.lpass_funcBtn,
            w.lpass_slope_menu, ui.lpass_slider, ui.lpass_freqSpin};
}

int stored_type(Side side, int o)
{
    return side == Side::High ? get_hp_type(o) : get_lp_type(o);
}

int stored_slope(Side side, int o)
{
    return side == Side::High ? get_hp_slope(o) : get_lp_slope(o);
}

// The other side's frequency bounds this one; both may be equal.
int clamp_to_other_side(Side side, int o, int value)
{
    return side == Side::High ? std::min(value, int(get_lp_freq(o))) : std::max(value, int(get_hp_freq(o)));
}

void store_type(Side side, int o, int code)
{
    if (side == Side::High)
        set_hp_type_linked(o, uint8_t(code));
    else
        set_lp_type_linked(o, uint8_t(code));
}

void store_slope(Side side, int o, int code)
{
    if (side == Side::High)
        set_hp_slope_linked(o, uint8_t(code));
    else
        set_lp_slope_linked(o, uint8_t(code));
}

void store_freq(Side side, int o, int freq)
{
    if (side == Side::High)
        set_hp_freq_linked(o, freq);
    else
        set_lp_freq_linked(o, freq);
}

// Redraws the side from the record just written (the graph also redraws a
// linked partner).
void draw(TAVRO& w, Side side)
{
    const int o = current_output;
    if (side == Side::High)
        w.ui.eqPlot->set_hpass(o, get_hp_freq(o), get_hp_type(o), get_hp_slope(o));
    else
        w.ui.eqPlot->set_lpass(o, get_lp_freq(o), get_lp_type(o), get_lp_slope(o));
}

// The frames of one side for any output; a refill sends them for the output
// it loads (xover_send_on_refresh).
void emit_type(TAVRO& w, Side side, int channel_id, int code)
{
    if (side == Side::High)
        emit w.si_channel_hpass_type(channel_id, uchar(code));
    else
        emit w.si_channel_lpass_type(channel_id, uchar(code));
}

void emit_slope(TAVRO& w, Side side, int channel_id, int code)
{
    if (side == Side::High)
        emit w.si_channel_hpass_slope(channel_id, uchar(code));
    else
        emit w.si_channel_lpass_slope(channel_id, uchar(code));
}

void emit_freq(TAVRO& w, Side side, int channel_id, int freq)
{
    if (side == Side::High)
        emit w.si_channel_hpass_freq(channel_id, uint(freq));
    else
        emit w.si_channel_lpass_freq(channel_id, uint(freq));
}

// The sends: only while connected, always for the edited output alone.
void send_type(TAVRO& w, Side side, int code)
{
    if (device_connected)
        emit_type(w, side, current_output, code);
}

void send_slope(TAVRO& w, Side side, int code)
{
    if (device_connected)
        emit_slope(w, side, current_output, code);
}

void send_freq(TAVRO& w, Side side, int freq)
{
    if (device_connected)
        emit_freq(w, side, current_output, freq);
}

} // namespace

void TAVRO::load_xover_side(XoverSide side, int channel_id, int function, int freq, int slope)
{
    const Panel p = panel_of(*this, side);
    const QSignalBlocker box_block(p.box);
    const QSignalBlocker slider_block(p.slider);
    p.box->setValue(freq);
    // A device may report a frequency outside the slider's table, where the
    // slider would keep the previous output's position: it goes to the
    // nearer end, as the box does.
    p.slider->set_mapped_value(std::clamp(freq, p.box->minimum(), p.box->maximum()));
    if (xover_send_on_refresh)
        emit_freq(*this, side, channel_id, freq);
    show_slope(p.slope_button, p.slope_menu, slope);
    if (xover_send_on_refresh)
        emit_slope(*this, side, channel_id, slope);
    bool type_shown = false;
    show_xover_type(p.link, p.butter, p.bessel, slope, function, type_shown);
    if (xover_send_on_refresh && type_shown)
        emit_type(*this, side, channel_id, function);
}

void TAVRO::xover_type_toggled(XoverSide side, int type_code, bool checked)
{
    // The button that loses its check in the exclusive group reports too.
    if (!checked)
        return;
    store_type(side, current_output, type_code);
    draw(*this, side);
    send_type(*this, side, type_code);
}

void TAVRO::xover_slope_chosen(XoverSide side, QObject* action)
{
    const Panel p = panel_of(*this, side);
    const int index = p.slope_menu->actions().indexOf(qobject_cast<QAction*>(action));
    if (index < 0)
        return;
    const int code = xover_panel::slope_code_of_index(index);
    if (code != stored_slope(side, current_output)) {
        store_slope(side, current_output, code);
        p.slope_button->setText(p.slope_menu->actions().at(index)->text());
        draw(*this, side);
        send_slope(*this, side, code);
    }
    show_xover_type_of_record(side, code);
}

// 6 dB/oct has no type: the buttons go blank and disabled; the stored type
// stays and shows again with any other slope.
void TAVRO::show_xover_type_of_record(XoverSide side, int slope)
{
    const Panel p = panel_of(*this, side);
    bool type_shown = false;
    show_xover_type(p.link, p.butter, p.bessel, slope, stored_type(side, current_output), type_shown);
}

void TAVRO::xover_freq_typed(XoverSide side, int value)
{
    const Panel p = panel_of(*this, side);
    const int freq = clamp_to_other_side(side, current_output, value);
    if (freq != value) {
        const QSignalBlocker block(p.box);
        p.box->setValue(freq);
    }
    {
        const QSignalBlocker block(p.slider);
        p.slider->set_mapped_value(freq);
    }
    store_freq(side, current_output, freq);
    draw(*this, side);
    send_freq(*this, side, freq);
}

void TAVRO::xover_slider_moved(XoverSide side, int value)
{
    const Panel p = panel_of(*this, side);
    const int freq = clamp_to_other_side(side, current_output, value);
    if (freq != value) {
        const QSignalBlocker block(p.slider);
        p.slider->set_mapped_value(freq);
    }
    {
        const QSignalBlocker block(p.box);
        p.box->setValue(freq);
    }
    store_freq(side, current_output, freq);
    draw(*this, side);
    // While held, the record and the curve follow at once; the device gets
    // the frequency from the held-slider timer.
    const bool held = side == XoverSide::High ? hpass_held : lpass_held;
    if (!held)
        send_freq(*this, side, freq);
}

void TAVRO::xover_held_send(XoverSide side)
{
    send_freq(*this, side, panel_of(*this, side).slider->mapped_value());
}

void TAVRO::sl_hpass_linkBtn_toggled(bool checked)
{
    xover_type_toggled(XoverSide::High, xover_panel::kTypeLinkwitz, checked);
}

void TAVRO::sl_hpass_butterBtn_toggled(bool checked)
{
    xover_type_toggled(XoverSide::High, xover_panel::kTypeButterworth, checked);
}

void TAVRO::sl_hpass_besselBtn_toggled(bool checked)
{
    xover_type_toggled(XoverSide::High, xover_panel::kTypeBessel, checked);
}

void TAVRO::sl_lpass_linkBtn_toggled(bool checked)
{
    xover_type_toggled(XoverSide::Low, xover_panel::kTypeLinkwitz, checked);
}

void TAVRO::sl_lpass_butterBtn_toggled(bool checked)
{
    xover_type_toggled(XoverSide::Low, xover_panel::kTypeButterworth, checked);
}

void TAVRO::sl_lpass_besselBtn_toggled(bool checked)
{
    xover_type_toggled(XoverSide::Low, xover_panel::kTypeBessel, checked);
}

void TAVRO::sl_hpass_slope_change()
{
    xover_slope_chosen(XoverSide::High, sender());
}

void TAVRO::sl_lpass_slope_change()
{
    xover_slope_chosen(XoverSide::Low, sender());
}

void TAVRO::sl_hpass_freq_spin_valueChanged(int value)
{
    xover_freq_typed(XoverSide::High, value);
}

void TAVRO::sl_lpass_freqSpin_valueChanged(int value)
{
    xover_freq_typed(XoverSide::Low, value);
}

void TAVRO::sl_hpass_slider_valueChanged(int value)
{
    xover_slider_moved(XoverSide::High, value);
}

void TAVRO::sl_lpass_slider_valueChanged(int value)
{
    xover_slider_moved(XoverSide::Low, value);
}

void TAVRO::sl_timer_hpassFreq()
{
    xover_held_send(XoverSide::High);
}

void TAVRO::sl_timer_lpassFreq()
{
    xover_held_send(XoverSide::Low);
}

void TAVRO::on_hpass_funcBtn_clicked()
{
    ui.hpass_funcBtn->showMenu();
}

void TAVRO::on_lpass_funcBtn_clicked()
{
    ui.lpass_funcBtn->showMenu();
}
