// The mixer dialog and left/right output linking.
#include "TAVRO.h"

#include "DeviceGlobals.h"
#include "MixWidgetDlg.h"
#include "OutputLinkFlow.h"
#include "OutputStripSync.h"
#include "WriteWorker.h"

namespace {
// A 1280 by 720 scaled window gives a 1152 by 648 mixer.
constexpr double kMixerShareOfWindow = 0.9;
}

void TAVRO::on_mixerBtn_clicked()
{
    // Dialog edits go to the worker, and the worker's source updates come back so the dialog
    // tracks source changes while it is open.
    auto* dialog = new MixWidgetDlg(this, ui_scale);
    dialog->resize(int(scaled_width * kMixerShareOfWindow), int(scaled_height * kMixerShareOfWindow));
    connect(dialog, &MixWidgetDlg::si_mix_high_change, worker, &WriteWorker::sl_mix_high);
    connect(dialog, &MixWidgetDlg::si_mix_ble_change, worker, &WriteWorker::sl_mix_ble);
    connect(dialog, &MixWidgetDlg::si_mix_coax_change, worker, &WriteWorker::sl_mix_coax);
    connect(dialog, &MixWidgetDlg::si_mix_low_change, worker, &WriteWorker::sl_mix_low);
    connect(worker, &WriteWorker::si_update_source, dialog, &MixWidgetDlg::sl_update_inoutsource);
    dialog->exec();
}

// The flow behind the link button, made with the strips at first use.
OutputLinkFlow* TAVRO::link_flow()
{
    // Created once; the lambda reads selected_strip at each call, so later selection changes reach
    // the flow.
    if (link_flow_)
        return link_flow_;
    link_flow_ = new OutputLinkFlow(this, strips(), [this] { return selected_strip; }, this);
    connect(link_flow_, &OutputLinkFlow::si_outlink_update, this, &TAVRO::si_outlink_update);
    // Blocked so setting the check state runs no handler of the button itself.
    connect(link_flow_, &OutputLinkFlow::si_link_button, this, [this](bool linked) {
        const QSignalBlocker block(ui.outLinkBtn);
        ui.outLinkBtn->setChecked(linked);
    });
    // After a copy the current output's curve is hidden, its points cleared and the channel
    // reselected before the other curves are redrawn.
    connect(link_flow_, &OutputLinkFlow::si_link_copied, this, [this] {
        ui.eqPlot->set_curve_visible(current_output, false);
        ui.eqPlot->clear_points();
        ui.eqPlot->select_channel(current_output);
        ui.eqPlot->refresh_other_curves();
    });
    return link_flow_;
}

void TAVRO::sl_outLinkBtn_clicked()
{
    link_flow()->sl_link_button_clicked();
}

void TAVRO::sl_out_linked(int linktype)
{
    link_flow()->sl_link_chosen(linktype);
}

void TAVRO::refresh_link_state()
{
    link_flow()->refresh_link_state();
}

// Same call as refresh_link_state.
void TAVRO::refresh_link_button()
{
    link_flow()->refresh_link_state();
}

// The gain set on _channel_id is copied to its partner strip.
void TAVRO::sl_linkout_update_gain(int _channel_id, float gain)
{
    OutputStripSync::mirror_gain_to_partner(strips(), _channel_id, gain);
}
