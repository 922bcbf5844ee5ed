/*
 * Wraps the system responder so that, after the earlier responder has handled the message, a link
 * byte of 1 or 2 copies gain, crossover and bands across each pair of partner outputs in the
 * device state. Partners are found through partner_speaker_type() on each output's position.
 */
#include "SimLinkResponder.h"

#include "DeviceTables.h"
#include "MessageType.h"
#include "SimDevice.h"

namespace {
// Index into the payload, which starts with the message type; payloads of this length or shorter
// never link.
constexpr int kLinkByte = 4;

// The first other output holding the partner position, or -1.
int partner_of(const SimState& s, int o)
{
    const int partner = partner_speaker_type(s.outputs[o].position);
    if (partner == kNoPartner)
        return -1;
    for (int p = 0; p < s.outputs.size(); ++p)
        if (p != o && s.outputs[p].position == partner)
            return p;
    return -1;
}

void copy_output(const SimOutput& from, SimOutput& to)
{
    to.gain_int = from.gain_int;
    to.gain_tenths = from.gain_tenths;
    to.hp_freq = from.hp_freq;
    to.hp_slope = from.hp_slope;
    to.hp_type = from.hp_type;
    to.lp_freq = from.lp_freq;
    to.lp_slope = from.lp_slope;
    to.lp_type = from.lp_type;
    to.bands = from.bands;
}
} // namespace

void SimLinkResponder::copy_pairs(SimDevice& device, int direction)
{
    SimState& s = device.state;
    for (int o = 0; o < s.outputs.size(); ++o) {
        const int p = partner_of(s, o);
        if (p < 0)
            continue;
        // Each pair is seen twice, once from each side. Only the side with the lower position code
        // (direction 1) or the higher one (direction 2) copies, so positions 3 and 5 with
        // direction 1 copy 3 onto 5 exactly once.
        const bool from_here = direction == kLeftToRight ? s.outputs[o].position < s.outputs[p].position
                                                         : s.outputs[o].position > s.outputs[p].position;
        if (from_here)
            copy_output(s.outputs[o], s.outputs[p]);
    }
}

void SimLinkResponder::install(SimDevice& device)
{
    const SimDevice::Responder system = device.responder(MessageType::kSystem);
    device.set_responder(MessageType::kSystem, [system](SimDevice& d, const QByteArray& p) {
        QList<QByteArray> out = system ? system(d, p) : QList<QByteArray>{};
        if (p.size() > kLinkByte) {
            const int direction = static_cast<uint8_t>(p[kLinkByte]);
            if (direction == kLeftToRight || direction == kRightToLeft)
                copy_pairs(d, direction);
        }
        return out;
    });
}
