/*
 * Answers the read-back and scene data requests of a SimDevice from its current state. install
 * registers a read-back handler that reads the step byte, checks the stall option and dispatches
 * to one of the four builders. It also registers a handler that cuts scene answers out of the
 * stored scene bytes. Every frame is built with Payload, which starts with the message type and
 * appends bytes and big-endian words. The options object is shared with the handler, so a test's
 * later changes affect the next request.
 */
#include "SimReadBackResponder.h"

#include "MessageType.h"
#include "SimDevice.h"

namespace {
constexpr uint8_t kStepDeviceInfo = 0x00;
constexpr uint8_t kStepOutputs = 0x01;
constexpr uint8_t kStepMixer = 0x02;
constexpr uint8_t kStepEq = 0x03;
constexpr uint8_t kKeep = 0xFF;
constexpr uint8_t kMixHigh = 0x00;
constexpr uint8_t kMixOther = 0x01;
constexpr uint8_t kMixSources = 0xF1;
constexpr uint8_t kFirstPairId = 80;
constexpr int kBandGainZero = 120;
constexpr int kPairGainZero = 50;
constexpr int kSceneRequestSize = 6;

// b keeps only the low 8 bits, and w writes the high byte first: w(20000) appends 0x4E 0x20.
class Payload {
public:
    explicit Payload(uint8_t type) { bytes_.append(static_cast<char>(type)); }
    Payload& b(int v) { bytes_.append(static_cast<char>(v & 0xFF)); return *this; }
    Payload& w(int v) { return b(v >> 8).b(v); }
    Payload& raw(const QByteArray& data) { bytes_.append(data); return *this; }
    operator QByteArray() const { return bytes_; }

private:
    QByteArray bytes_;
};

// Reads past the end give 0, so a request holding only its type byte is treated as step 0, the
// device information.
uint8_t byte_at(const QByteArray& p, int i) { return i < p.size() ? static_cast<uint8_t>(p[i]) : 0; }

// The system reply, as the device reports its switches.
QByteArray system_reply(const SimState& s)
{
    return Payload(MessageType::kSystem)
        .b(kKeep).b(kKeep).b(kKeep)
        .b(s.system.link_mode).b(s.system.noise_gate).b(s.system.dynamic_bass)
        .b(s.system.amp_mode).b(s.system.attenuation)
        .b(kKeep).b(kKeep).b(s.system.bridge);
}

QByteArray step_end(uint8_t step, uint8_t a, uint8_t b)
{
    return Payload(MessageType::kReadBack).b(step).b(a).b(b);
}

// Whether this request goes unanswered; counts the stall down.
bool stalls(SimReadBackOptions& o, uint8_t step)
{
    // A stall_step of -1 never matches, because step is 0 to 255. With stall_requests at 2, two
    // requests go unanswered and the third is answered. A negative count is never decremented, so
    // the stall lasts.
    if (o.stall_step != step || o.stall_requests == 0)
        return false;
    if (o.stall_requests > 0)
        --o.stall_requests;
    return true;
}
} // namespace

std::shared_ptr<SimReadBackOptions> SimReadBackResponder::install(SimDevice& device)
{
    auto options = std::make_shared<SimReadBackOptions>();
    // The handler holds a shared_ptr to the options, so they stay alive while the handler is
    // installed, even if the test drops its copy.
    device.set_responder(MessageType::kReadBack, [options](SimDevice& d, const QByteArray& p) -> QList<QByteArray> {
        const uint8_t step = byte_at(p, 1);
        if (stalls(*options, step))
            return {};
        switch (step) {
        case kStepDeviceInfo: return device_info(d);
        case kStepOutputs: return outputs(d, *options);
        case kStepMixer: return mixer(d, *options);
        case kStepEq: return eq(d, *options);
        default: return {};
        }
    });
    device.set_responder(MessageType::kSceneRequest,
                         [](SimDevice& d, const QByteArray& p) { return scene_answer(d, p); });
    return options;
}

QList<QByteArray> SimReadBackResponder::device_info(const SimDevice& device)
{
    // The name bytes follow the model and three zero bytes, and a 0 byte ends the frame.
    return {Payload(MessageType::kDeviceInfo).b(device.reported_model()).b(0).b(0).b(0)
                .raw(device.state.identity.info_name).b(0)};
}

QList<QByteArray> SimReadBackResponder::outputs(const SimDevice& device, const SimReadBackOptions& options)
{
    QList<QByteArray> out;
    const SimState& s = device.state;
    for (int o = 0; o < s.outputs.size(); ++o) {
        const SimOutput& c = s.outputs[o];
        // The last byte puts mute in bit 6 above the position: mute 1 with position 5 gives 0x45.
        out << Payload(options.output_type).b(o).b(c.gain_int).b(c.gain_tenths).w(c.delay_us)
                   .w(c.hp_freq).b(c.hp_slope).b(c.hp_type).w(c.lp_freq).b(c.lp_slope).b(c.lp_type)
                   .b(c.phase).b(c.mute << 6 | c.position);
    }
    out << system_reply(s);
    return out;
}

QList<QByteArray> SimReadBackResponder::mixer(const SimDevice& device, const SimReadBackOptions& options)
{
    const SimState& s = device.state;
    // The sources frame comes first, marked with kMixSources, ahead of any output rows.
    QList<QByteArray> out{Payload(options.mixer_type).b(kMixSources).b(s.sources.input).b(s.sources.mix)};
    for (int o = 0; o < s.outputs.size(); ++o) {
        const SimOutput& c = s.outputs[o];
        Payload high(options.mixer_type);
        high.b(kMixHigh).b(o);
        // Every entry of mix_high is sent, whatever the model's mixer_inputs count.
        for (uint8_t v : c.mix_high)
            high.b(v);
        out << high;
        out << Payload(options.mixer_type).b(kMixOther).b(o).b(c.mix_ble[0]).b(c.mix_ble[1])
                   .b(c.mix_coax[0]).b(c.mix_coax[1]).b(c.mix_low[0]).b(c.mix_low[1]);
    }
    out << step_end(kStepMixer, kKeep, kKeep);
    return out;
}

QList<QByteArray> SimReadBackResponder::eq(const SimDevice& device, const SimReadBackOptions& options)
{
    QList<QByteArray> out;
    const SimState& s = device.state;
    // Integer division drops the tenths: byte 150 gives 53, and byte 95 gives -25 / 10 = -2
    // (truncated toward zero) + 50 = 48. So a pair cannot carry -2.5 dB.
    const auto pair_gain = [](const SimBand& b) { return (b.gain_byte - kBandGainZero) / 10 + kPairGainZero; };
    for (int o = 0; o < s.outputs.size(); ++o) {
        const auto& bands = s.outputs[o].bands;
        if (!options.band_pairs) {
            for (int n = 0; n < kSimBandCount; ++n)
                out << Payload(MessageType::kEqBand).b(o).b(n).w(bands[n].freq).w(bands[n].q_milli)
                           .b(bands[n].gain_byte);
            continue;
        }
        // Bands go two at a time, so an odd band count leaves the last band paired with a default
        // SimBand.
        for (int n = 0; n < kSimBandCount; n += 2) {
            const SimBand& first = bands[n];
            // The pair of the last band carries filler for its missing partner.
            const SimBand second = n + 1 < kSimBandCount ? bands[n + 1] : SimBand{};
            // The pair id counts up from 80: bands 0 and 1 are sent as 80, bands 2 and 3 as 81.
            out << Payload(MessageType::kEqBand).b(o).b(kFirstPairId + n / 2)
                       .w(first.freq).w(first.q_milli).b(pair_gain(first))
                       .w(second.freq).w(second.q_milli).b(pair_gain(second));
        }
    }
    out << step_end(kStepEq, 0xF1, 0x00);
    return out;
}

QList<QByteArray> SimReadBackResponder::scene_answer(const SimDevice& device, const QByteArray& request)
{
    // Requests shorter than six bytes get no answer instead of reading missing bytes as 0.
    if (request.size() < kSceneRequestSize)
        return {};
    const int scene = byte_at(request, 1);
    const int block = byte_at(request, 3);
    const int step = byte_at(request, 5);
    // A step is valid only while step × 40 stays below kSimBlockSize. Out-of-range scenes, blocks
    // or steps get no answer.
    if (scene >= kSimSceneCount || block >= kSimBlocksPerScene || step * kSceneAnswerSize >= kSimBlockSize)
        return {};
    // The slice starts at the block's offset plus 40 bytes per step.
    const QByteArray data = device.state.scenes[scene].mid(block * kSimBlockSize + step * kSceneAnswerSize,
                                                           kSceneAnswerSize);
    return {Payload(MessageType::kSceneBlock).b(scene).b(block).b(step).raw(data)};
}
