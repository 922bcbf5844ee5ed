/*
 * Keeps the output strips consistent with each other and with the stored records. Position notices
 * are fanned out to every strip. Partners are found through each strip's stored position rather
 * than its list index. Linked gain edits are written to the partner's record and shown on its
 * strip.
 */
#include "OutputStripSync.h"

#include "DeviceData.h"
#include "OutSettingWidget.h"

void OutputStripSync::apply_position_notice(const QList<OutSettingWidget*>& strips, int channel_id, int type,
                                            bool selected)
{
    // Checking the code first keeps an invalid type from reaching both the strips and
    // set_speaker_type.
    if (!valid_speaker_position(type))
        return;
    for (OutSettingWidget* strip : strips) {
        if (!strip)
            continue;
        if (selected)
            strip->take_position(channel_id, type);
        else
            strip->clear_position(channel_id, type);
    }
    if (selected)
        set_speaker_type(channel_id, type);
}

OutSettingWidget* OutputStripSync::find_partner_strip(const QList<OutSettingWidget*>& strips, int output)
{
    const int partner = partner_speaker_type(get_speaker_type(output));
    if (partner == kNoPartner)
        return nullptr;
    for (OutSettingWidget* strip : strips) {
        if (strip && strip->output_index() != output && get_speaker_type(strip->output_index()) == partner)
            return strip;
    }
    return nullptr;
}

void OutputStripSync::mirror_gain_to_partner(const QList<OutSettingWidget*>& strips, int channel_id, float gain)
{
    OutSettingWidget* partner = find_partner_strip(strips, channel_id);
    if (!partner)
        return;
    set_channel_gain(partner->output_index(), gain);
    set_channel_mute(partner->output_index(), 0);
    partner->show_gain(gain);
    partner->show_mute(false);
}
