// The output strip: what the user edits, stored and sent to the device,
// and the held gain slider.
#include "OutSettingWidget.h"

#include "DeviceData.h"
#include "DeviceGlobals.h"
#include "OutputStripValues.h"

#include <QMouseEvent>
#include <algorithm>

using namespace strip_values;

// ---- edits ----

void OutSettingWidget::on_selectBtn_toggled(bool checked)
{
    if (checked) {
        emit si_channel_selecte(output_index_);
        return;
    }
    // Only selecting another output unmarks this one.
    set_link_marked(true);
}

void OutSettingWidget::clear_stored_mute()
{
    set_channel_mute(output_index_, 0);
    show_mute(false);
}

void OutSettingWidget::on_gainDspin_valueChanged(double value)
{
    value = form_.gainDspin->drop_negative_zero(value);
    show_gain_on_slider(value);
    const float gain = static_cast<float>(value);
    set_channel_gain(output_index_, gain);
    if (get_channel_mute(output_index_))
        clear_stored_mute();
    // The box sends whether or not a device is connected; the worker writes
    // nothing without an open link.
    emit si_up2dev_gain(output_index_, gain);
    if (lr_link)
        emit si_linkout_update_gain(output_index_, gain);
}

void OutSettingWidget::on_gainSlider_valueChanged(int value)
{
    const double gain_db = value / kGainSliderScale;
    show_gain_in_box(gain_db);
    const float gain = static_cast<float>(gain_db);
    set_channel_gain(output_index_, gain);
    if (form_.muteBtn->isChecked())
        clear_stored_mute();
    if (lr_link)
        emit si_linkout_update_gain(output_index_, gain);
    // A held slider is sent by gain_timer_ and at release.
    if (!slider_held_ && device_connected)
        emit si_up2dev_gain(output_index_, gain);
}

void OutSettingWidget::on_muteBtn_toggled(bool checked)
{
    set_channel_mute(output_index_, checked ? 1 : 0);
    if (device_connected)
        emit si_up2dev_mute(output_index_, checked);
    form_.muteBtn->setIcon(mute_icon(checked));
}

void OutSettingWidget::on_phaseBtn_toggled(bool checked)
{
    set_channel_phase(output_index_, checked ? 1 : 0);
    if (device_connected)
        emit si_up2dev_phase(output_index_, checked);
    set_phase_text(checked);
}

void OutSettingWidget::on_delayDspin_valueChanged(double value)
{
    const float delay = static_cast<float>(std::min(delay_to_ms(value, delay_unit), kMaxDelayMs));
    set_channel_delay(output_index_, delay);
    if (device_connected)
        emit si_up2dev_delay(output_index_, delay);
}

// ---- held slider ----

bool OutSettingWidget::bridged_second_output() const
{
    // In bridge mode the second output follows the first; its strip is
    // disabled, but mouse presses still reach this filter.
    constexpr int kBridgedOutput = 1;
    return output_index_ == kBridgedOutput && btg_on;
}

void OutSettingWidget::slider_pressed()
{
    if (bridged_second_output())
        return;
    slider_held_ = true;
    gain_timer_.start();
}

void OutSettingWidget::slider_released()
{
    slider_held_ = false;
    gain_timer_.stop();
    if (!bridged_second_output())
        sl_timer_gain();
}

bool OutSettingWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == form_.gainSlider) {
        const QEvent::Type type = event->type();
        // A double click is a press too: the slider starts a drag on it.
        const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        const bool release = type == QEvent::MouseButtonRelease;
        if ((press || release) && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            if (press)
                slider_pressed();
            else
                slider_released();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OutSettingWidget::sl_timer_gain()
{
    if (form_.muteBtn->isChecked())
        clear_stored_mute();
    if (!device_connected)
        return;
    float gain = 0.0f;
    get_channel_gain(output_index_, gain);
    emit si_up2dev_gain(output_index_, gain);
}
