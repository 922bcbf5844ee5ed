#pragma once

#include <QList>

class OutSettingWidget;

// What the main window does across its output strips when one of them
// reports a change. Every function takes the strips of the model in output
// order; null entries are skipped.
class OutputStripSync {
public:
    // Answers one si_channel_type_changed notice of a strip: a release
    // (selected false) frees `type` on every strip (the owner's own strip
    // drops it as its own position), a take marks it on every strip and then
    // stores it as the output's position with set_speaker_type, which also
    // applies the position's crossover and mixer defaults. A move arrives as
    // a release followed by a take. Sending the position to the device and
    // redrawing the edited output stay with the caller. Codes outside 0-26
    // are ignored.
    static void apply_position_notice(const QList<OutSettingWidget*>& strips, int channel_id, int type,
                                      bool selected);

    // The strip of the first other output holding the left/right partner
    // of `output`'s position, or null.
    static OutSettingWidget* find_partner_strip(const QList<OutSettingWidget*>& strips, int output);

    // A gain edited on a linked output: stored for the partner, whose mute
    // is cleared, and shown on the partner's strip. Nothing is sent.
    static void mirror_gain_to_partner(const QList<OutSettingWidget*>& strips, int channel_id, float gain);
};
