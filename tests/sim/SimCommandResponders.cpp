/*
 * Registers one handler per message type on a SimDevice: heartbeat, output, EQ band, mixer,
 * system, EQ function and factory reset. Each handler takes the message payload, updates
 * device.state and returns the replies to send; only the heartbeat returns a reply. Payloads
 * shorter than a handler's minimum size, or naming an output outside the outputs list, are
 * ignored. For most fields a byte of 0xFF, or a word of 0xFFFF, keeps the current value and any
 * other value replaces it.
 */
#include "SimCommandResponders.h"

#include "MessageType.h"
#include "SimDevice.h"

namespace {
constexpr uint8_t kKeep = 0xFF;
constexpr uint8_t kMasterOutput = 0xF0;
constexpr uint8_t kMuteKeepBit = 0x80;
constexpr uint8_t kMuteBit = 0x40;
constexpr uint8_t kPositionMask = 0x3F;
constexpr int kPositionCount = 27;
constexpr uint8_t kPresetDeleteBase = 0x50;
constexpr uint8_t kResetOutputs = 1;
constexpr uint8_t kClearOutputs = 2;
constexpr uint8_t kMixHigh = 0x00;
constexpr uint8_t kMixOther = 0x01;
constexpr uint8_t kMixSources = 0xF1;
constexpr int kHeartbeatTextSize = 4;

constexpr int kOutputPayload = 16;
constexpr int kBandPayload = 8;
constexpr int kSystemPayload = 12;
constexpr int kEqFunctionPayload = 4;

uint8_t byte_at(const QByteArray& p, int i) { return static_cast<uint8_t>(p[i]); }
// Big-endian: the bytes 0x01 0xF4 give 500.
uint16_t word_at(const QByteArray& p, int i) { return static_cast<uint16_t>(byte_at(p, i) << 8 | byte_at(p, i + 1)); }

void keep_or_set(uint8_t& field, uint8_t value)
{
    if (value != kKeep)
        field = value;
}

void keep_or_set(uint16_t& field, uint16_t value)
{
    if (value != 0xFFFF)
        field = value;
}

SimOutput* output_at(SimDevice& d, int o)
{
    return (o >= 0 && o < d.state.outputs.size()) ? &d.state.outputs[o] : nullptr;
}

// Cuts or zero-pads the text to four bytes, so "AB" becomes "AB" followed by two zero bytes.
QByteArray text_field(const QByteArray& text)
{
    QByteArray out = text.left(kHeartbeatTextSize);
    out.append(QByteArray(kHeartbeatTextSize - out.size(), '\0'));
    return out;
}

// The reply has a fixed 12 bytes: the reply type, two status bytes, the device id and two
// four-byte text fields; each call also increments the heartbeat counter.
QList<QByteArray> heartbeat(SimDevice& d, const QByteArray&)
{
    ++d.state.heartbeats;
    QByteArray reply;
    reply.append(static_cast<char>(MessageType::kHeartbeatReply));
    reply.append('\x01');   // status bytes: running, no fault
    reply.append('\x00');
    reply.append(static_cast<char>(d.state.identity.device_id));
    reply.append(text_field(d.state.identity.device_text));
    reply.append(text_field(d.state.identity.mcu_text));
    return {reply};
}

// Bit 7 set keeps the mute, bit 6 is the mute value and the low six bits are the position, which
// is applied only below 27. For example, 0x45 sets mute 1 and position 5, while 0x85 keeps the
// mute and sets position 5.
void apply_mute_position(uint8_t& mute, uint8_t& position, uint8_t code)
{
    if (!(code & kMuteKeepBit))
        mute = (code & kMuteBit) ? 1 : 0;
    const uint8_t p = code & kPositionMask;
    if (p < kPositionCount)
        position = p;
}

// The volume changes unless bytes 2 and 3 are both 0xFF, and only byte 2 is stored; from byte 15
// only the mute bits are used, so the master has no position.
void apply_master(SimDevice& d, const QByteArray& p)
{
    if (!(byte_at(p, 2) == kKeep && byte_at(p, 3) == kKeep))
        d.state.master.volume_byte = byte_at(p, 2);
    const uint8_t code = byte_at(p, 15);
    if (!(code & kMuteKeepBit))
        d.state.master.mute = (code & kMuteBit) ? 1 : 0;
}

QList<QByteArray> output_command(SimDevice& d, const QByteArray& p)
{
    if (p.size() < kOutputPayload)
        return {};
    // Output number 0xF0 addresses the master instead of an entry in the outputs list.
    if (byte_at(p, 1) == kMasterOutput) {
        apply_master(d, p);
        return {};
    }
    SimOutput* out = output_at(d, byte_at(p, 1));
    if (!out)
        return {};
    // The gain's integer and tenths bytes are replaced together; a single 0xFF byte on its own
    // still sets both.
    if (!(byte_at(p, 2) == kKeep && byte_at(p, 3) == kKeep)) {
        out->gain_int = byte_at(p, 2);
        out->gain_tenths = byte_at(p, 3);
    }
    keep_or_set(out->delay_us, word_at(p, 4));
    keep_or_set(out->hp_freq, word_at(p, 6));
    keep_or_set(out->hp_slope, byte_at(p, 8));
    keep_or_set(out->hp_type, byte_at(p, 9));
    keep_or_set(out->lp_freq, word_at(p, 10));
    keep_or_set(out->lp_slope, byte_at(p, 12));
    keep_or_set(out->lp_type, byte_at(p, 13));
    keep_or_set(out->phase, byte_at(p, 14));
    apply_mute_position(out->mute, out->position, byte_at(p, 15));
    return {};
}

QList<QByteArray> band_command(SimDevice& d, const QByteArray& p)
{
    if (p.size() < kBandPayload)
        return {};
    SimOutput* out = output_at(d, byte_at(p, 1));
    const int band = byte_at(p, 2);
    // The band number must be below kSimBandCount.
    if (!out || band >= kSimBandCount)
        return {};
    SimBand& b = out->bands[band];
    keep_or_set(b.freq, word_at(p, 3));
    keep_or_set(b.q_milli, word_at(p, 5));
    keep_or_set(b.gain_byte, byte_at(p, 7));
    return {};
}

void mix_high(SimDevice& d, const QByteArray& p)
{
    SimOutput* out = p.size() > 2 ? output_at(d, byte_at(p, 2)) : nullptr;
    if (!out)
        return;
    // The loop is bounded by both mixer_inputs and the payload length, so a short payload updates
    // only the leading cells.
    for (int i = 0; i < d.state.mixer_inputs && 3 + i < p.size(); ++i)
        keep_or_set(out->mix_high[i], byte_at(p, 3 + i));
}

void mix_other(SimDevice& d, const QByteArray& p)
{
    SimOutput* out = p.size() > 2 ? output_at(d, byte_at(p, 2)) : nullptr;
    if (!out)
        return;
    // The six cells take bytes 3 to 8 in this fixed order.
    uint8_t* cells[] = {&out->mix_ble[0], &out->mix_ble[1], &out->mix_coax[0],
                        &out->mix_coax[1], &out->mix_low[0], &out->mix_low[1]};
    for (int i = 0; i < 6 && 3 + i < p.size(); ++i)
        keep_or_set(*cells[i], byte_at(p, 3 + i));
}

QList<QByteArray> mixer_command(SimDevice& d, const QByteArray& p)
{
    if (p.size() < 2)
        return {};
    switch (byte_at(p, 1)) {
    case kMixHigh: mix_high(d, p); break;
    case kMixOther: mix_other(d, p); break;
    // Byte 2 sets the input source and byte 3 the mix source; both need a payload of at least four
    // bytes.
    case kMixSources:
        if (p.size() >= 4) {
            keep_or_set(d.state.sources.input, byte_at(p, 2));
            keep_or_set(d.state.sources.mix, byte_at(p, 3));
        }
        break;
    default: break;
    }
    return {};
}

void reset_outputs(SimDevice& d)
{
    ++d.state.output_resets;
    for (int o = 0; o < d.state.outputs.size(); ++o)
        d.state.outputs[o] = SimState::default_output(o);
}

// Starts from the defaults, then zeroes the position and the high mix and opens the filters to 20
// and 20000.
void clear_outputs(SimDevice& d)
{
    ++d.state.output_clears;
    for (int o = 0; o < d.state.outputs.size(); ++o) {
        SimOutput cleared = SimState::default_output(o);
        cleared.position = 0;
        cleared.hp_freq = 20;
        cleared.lp_freq = 20000;
        cleared.mix_high.fill(0);
        d.state.outputs[o] = cleared;
    }
}

QList<QByteArray> system_command(SimDevice& d, const QByteArray& p)
{
    if (p.size() < kSystemPayload)
        return {};
    const uint8_t del = byte_at(p, 1);
    // Byte 1 from 0x50 upward empties that preset, so 0x52 clears preset 2; the rest of the same
    // message is still applied.
    if (del >= kPresetDeleteBase && del < kPresetDeleteBase + kSimPresetCount)
        d.state.presets[del - kPresetDeleteBase] = SimPreset{};
    SimSystem& s = d.state.system;
    keep_or_set(s.link_mode, byte_at(p, 4));
    keep_or_set(s.noise_gate, byte_at(p, 5));
    keep_or_set(s.dynamic_bass, byte_at(p, 6));
    keep_or_set(s.amp_mode, byte_at(p, 7));
    keep_or_set(s.attenuation, byte_at(p, 8));
    // Byte 9 equal to 1 resets the outputs to their defaults, 2 clears them, and any other value
    // leaves them alone.
    if (byte_at(p, 9) == kResetOutputs)
        reset_outputs(d);
    else if (byte_at(p, 9) == kClearOutputs)
        clear_outputs(d);
    keep_or_set(s.bridge, byte_at(p, 11));
    return {};
}

QList<QByteArray> eq_function(SimDevice& d, const QByteArray& p)
{
    if (p.size() < kEqFunctionPayload)
        return {};
    SimOutput* out = output_at(d, byte_at(p, 1));
    if (!out)
        return {};
    switch (byte_at(p, 2)) {
    // Byte 2 chooses the action: 0 restores the default bands and un-bypasses the EQ, 1
    // un-bypasses, 2 bypasses. The EQ mode from byte 3 is applied whatever byte 2 holds.
    case 0: out->bands = SimState::default_output(byte_at(p, 1)).bands; out->eq_bypassed = false; break;
    case 1: out->eq_bypassed = false; break;
    case 2: out->eq_bypassed = true; break;
    default: break;
    }
    keep_or_set(out->eq_mode, byte_at(p, 3));
    return {};
}

QList<QByteArray> factory_reset(SimDevice& d, const QByteArray&)
{
    // The count is saved before reset_state and written back one higher, so it keeps growing
    // whatever reset_state sets it to.
    const int resets = d.state.factory_resets;
    d.reset_state();
    d.state.factory_resets = resets + 1;
    return {};
}
} // namespace

void SimCommandResponders::install(SimDevice& device)
{
    using namespace MessageType;
    device.set_responder(kHeartbeat, heartbeat);
    device.set_responder(kOutput, output_command);
    device.set_responder(kEqBand, band_command);
    device.set_responder(kMixer, mixer_command);
    device.set_responder(kSystem, system_command);
    device.set_responder(kEqWide, eq_function);
    device.set_responder(kFactoryReset, factory_reset);
}
