/*
 * Adds preset handling to the simulated device. Name requests return or rename a slot's name. A
 * preset message either saves the current settings into a slot and replies with progress messages,
 * or recalls a saved slot without answering. A system message whose second byte names a slot
 * deletes that slot after the earlier system responder has run. The three responders share the
 * returned options object, so a test can set progress values and silences and inspect what was
 * stored.
 */
#include "SimPresetResponder.h"

#include "MessageType.h"
#include "SimDevice.h"

namespace {
constexpr uint8_t kSaveBase = 0x11;
constexpr uint8_t kDeleteBase = 0x50;
constexpr uint8_t kDeleting = 0x00;
constexpr uint8_t kSaving = 0x01;
constexpr int kNameOffset = 2;

// Missing bytes read as 0, so a name request with no slot byte asks for slot 0.
uint8_t byte_at(const QByteArray& p, int i) { return i < p.size() ? static_cast<uint8_t>(p[i]) : 0; }

bool valid_slot(int slot) { return slot >= 0 && slot < kSimPresetCount; }

// Whether this request goes unanswered; counts the silence down.
bool unanswered(int& count)
{
    // A count of 0 answers; a positive count silences that many requests (2 silences two and then
    // answers); a negative count silences every request without end.
    if (count == 0)
        return false;
    if (count > 0)
        --count;
    return true;
}

QByteArray name_reply(const SimState& s, int slot)
{
    QByteArray reply;
    reply.append(static_cast<char>(MessageType::kPresetName));
    reply.append(static_cast<char>(slot));
    reply.append(s.presets[slot].name);
    reply.append('\0');
    return reply;
}

QList<QByteArray> progress(uint8_t kind, const QList<int>& values)
{
    QList<QByteArray> out;
    for (int v : values) {
        QByteArray reply;
        reply.append(static_cast<char>(MessageType::kPresetProgress));
        reply.append(static_cast<char>(kind));
        reply.append(static_cast<char>(v));
        out << reply;
    }
    return out;
}

QList<QByteArray> name_request(SimDevice& d, SimPresetOptions& o, const QByteArray& p)
{
    const int slot = byte_at(p, 1);
    if (!valid_slot(slot))
        return {};
    // Bytes past the slot make it a rename. The name ends at the first NUL, or takes every
    // remaining byte when there is none; a silenced rename leaves the name unchanged.
    if (p.size() > kNameOffset) {
        if (unanswered(o.unanswered_renames))
            return {};
        const QByteArray bytes = p.mid(kNameOffset);
        const int end = bytes.indexOf('\0');
        d.state.presets[slot].name = end < 0 ? bytes : bytes.left(end);
    }
    return {name_reply(d.state, slot)};
}

QList<QByteArray> preset_request(SimDevice& d, SimPresetOptions& o, const QByteArray& p)
{
    const uint8_t code = byte_at(p, 1);
    // Save codes start at kSaveBase, so code 0x13 saves slot 2 when that slot exists; codes below
    // it give a negative slot and fall through to the recall check.
    if (valid_slot(code - kSaveBase)) {
        if (unanswered(o.unanswered_saves))
            return {};
        d.state.presets[code - kSaveBase].stored = true;
        o.stored[code - kSaveBase] = SimPresetResponder::settings_of(d.state);
        return progress(kSaving, o.save_progress);
    }
    // A recall of a slot that was never saved leaves the state as it is.
    if (valid_slot(code) && o.stored[code])
        SimPresetResponder::apply(*o.stored[code], d.state);
    return {};
}
} // namespace

SimPresetSettings SimPresetResponder::settings_of(const SimState& state)
{
    // Only outputs, master, sources and system are captured, so the identity and the preset names
    // are not changed by a recall.
    return SimPresetSettings{state.outputs, state.master, state.sources, state.system};
}

void SimPresetResponder::apply(const SimPresetSettings& settings, SimState& state)
{
    state.outputs = settings.outputs;
    state.master = settings.master;
    state.sources = settings.sources;
    state.system = settings.system;
}

std::shared_ptr<SimPresetOptions> SimPresetResponder::install(SimDevice& device)
{
    auto options = std::make_shared<SimPresetOptions>();
    device.set_responder(MessageType::kPresetName, [options](SimDevice& d, const QByteArray& p) {
        return name_request(d, *options, p);
    });
    device.set_responder(MessageType::kPreset, [options](SimDevice& d, const QByteArray& p) {
        return preset_request(d, *options, p);
    });
    // The system message also carries the switches: those stay with the
    // responder installed before.
    const SimDevice::Responder system = device.responder(MessageType::kSystem);
    device.set_responder(MessageType::kSystem, [options, system](SimDevice& d, const QByteArray& p) {
        const int slot = byte_at(p, 1) - kDeleteBase;
        const bool deleting = valid_slot(slot);
        // A silenced delete also skips the earlier responder, so neither the switches nor the
        // stored settings change.
        if (deleting && unanswered(options->unanswered_deletes))
            return QList<QByteArray>{};
        QList<QByteArray> out = system ? system(d, p) : QList<QByteArray>{};
        if (deleting) {
            options->stored[slot].reset();
            // The progress replies follow any answers from the earlier responder.
            out << progress(kDeleting, options->delete_progress);
        }
        return out;
    });
    return options;
}
