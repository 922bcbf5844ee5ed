/*
 * Runs the link button's flow on the shared globals lr_link and device_connected. A click while
 * linked unlinks at once; otherwise a modal direction dialog opens, and its confirmation copies
 * each pair's stored levels, reloads the target strips and sets lr_link. Strips are found by
 * output_index, not list position. The device hears only si_outlink_update, and only while
 * connected.
 */
#include "OutputLinkFlow.h"

#include "DeviceData.h"
#include "OutLinkDlg.h"
#include "OutSettingWidget.h"
#include "OutputLinkCopy.h"
#include "OutputStripSync.h"
#include "WarnningDlg.h"

#include <QCoreApplication>
#include <QPixmap>

namespace {
const char* const kWarningIcon = ":/TAVRO/resource/png/warnning.png";
const char* const kNoPairText = QT_TRANSLATE_NOOP("TAVRO", "没有可以联调的通道");
}

OutputLinkFlow::OutputLinkFlow(QWidget* dialog_parent, QList<OutSettingWidget*> strips,
                               SelectedStrip selected_strip, QObject* parent)
    : QObject(parent), dialog_parent_(dialog_parent), strips_(std::move(strips)),
      selected_strip_(std::move(selected_strip))
{
}

void OutputLinkFlow::sl_link_button_clicked()
{
    if (lr_link) {
        unlink();
        return;
    }
    auto* dialog = new OutLinkDlg(dialog_parent_, ui_scale.load());
    connect(dialog, &OutLinkDlg::si_sure, this, &OutputLinkFlow::sl_link_chosen);
    // sl_link_chosen runs inside exec when the dialog confirms, so lr_link already holds its final
    // value when the button state is emitted below.
    dialog->exec();
    // Confirmed without a pair, cancelled, closed or escaped: the button
    // shows what is in effect, not what the click made of it.
    emit si_link_button(lr_link);
}

void OutputLinkFlow::unlink()
{
    lr_link = false;
    mark_partner_of_selected(false);
    set_positions_editable(true);
    if (device_connected)
        emit si_outlink_update(OutputLinkCopy::kUnlinked);
    emit si_link_button(false);
}

void OutputLinkFlow::sl_link_chosen(int linktype)
{
    // Marking before the copy does nothing when no pair exists, since the selected output then has
    // no partner strip.
    mark_partner_of_selected(true);
    if (!copy_pairs(linktype)) {
        show_no_pair_notice();
        emit si_link_button(false);
        return;
    }
    // lr_link is set only after a copy that found a pair, so a failed link leaves the link state
    // untouched.
    lr_link = true;
    set_positions_editable(false);
    emit si_link_copied();
    if (device_connected)
        emit si_outlink_update(linktype);
    emit si_link_button(true);
}

bool OutputLinkFlow::copy_pairs(int linktype)
{
    QVector<int> positions;
    for (int o = 0; o < output_count(); ++o)
        positions.append(get_speaker_type(o));
    const OutputLinkCopy::Plan plan = OutputLinkCopy::plan(positions, linktype);
    for (const OutputLinkCopy::Step& step : plan.steps) {
        copy_channel(step.source, step.target);
        if (OutSettingWidget* target = strip_of(step.target)) {
            float gain = 0;
            float delay = 0;
            uint8_t mute = 0;
            uint8_t phase = 0;
            // The target strip is reloaded from its record after copy_channel, so it shows exactly
            // what was stored, with any nonzero mute or phase byte read as on.
            get_channel_levels(step.target, gain, delay, mute, phase);
            target->load_values(step.target, gain, delay, mute != 0, phase != 0);
        }
    }
    return plan.pair_found;
}

// However the notice ends, the caller shows the button unlinked afterwards.
void OutputLinkFlow::show_no_pair_notice()
{
    auto* notice = new WarnningDlg(nullptr);
    notice->set_icon(QPixmap(QString::fromLatin1(kWarningIcon)));
    notice->set_text(QCoreApplication::translate("TAVRO", kNoPairText));
    notice->set_cancel_visible(false);
    notice->exec();
}

void OutputLinkFlow::sl_linkout_update_gain(int channel_id, float gain)
{
    OutputStripSync::mirror_gain_to_partner(strips_, channel_id, gain);
}

void OutputLinkFlow::refresh_link_state()
{
    const bool linked = lr_link;
    mark_partner_of_selected(linked);
    set_positions_editable(!linked);
    emit si_link_button(linked);
}

void OutputLinkFlow::mark_partner_of_selected(bool on)
{
    // An empty selected_strip_ function is treated like no selection rather than called.
    OutSettingWidget* selected = selected_strip_ ? selected_strip_() : nullptr;
    if (!selected)
        return;
    if (OutSettingWidget* partner = OutputStripSync::find_partner_strip(strips_, selected->output_index()))
        partner->set_link_marked(on);
}

void OutputLinkFlow::set_positions_editable(bool on)
{
    // Disabling every strip's selection while linked keeps the positions, and so the pairs, from
    // changing under the link.
    for (OutSettingWidget* strip : strips_)
        if (strip)
            strip->set_select_enabled(on);
}

OutSettingWidget* OutputLinkFlow::strip_of(int output) const
{
    for (OutSettingWidget* strip : strips_)
        if (strip && strip->output_index() == output)
            return strip;
    return nullptr;
}
