// The mixer dialog and left/right output linking.
#include "TAVRO.h"

#include "OutputStripSync.h"

void TAVRO::on_mixerBtn_clicked() {}
void TAVRO::sl_outLinkBtn_clicked() {}
void TAVRO::sl_out_linked(int) {}
void TAVRO::refresh_link_state() {}

void TAVRO::sl_linkout_update_gain(int _channel_id, float gain)
{
    OutputStripSync::mirror_gain_to_partner(strips(), _channel_id, gain);
}
