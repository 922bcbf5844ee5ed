/*
 * Plays the device end of the link for tests. receive() appends host bytes to an inbox, cuts out
 * the frames whose checksum holds, records each one and hands its payload to the responder
 * registered for its first byte. It then frames the returned payloads and applies the active
 * faults to what goes back. The constructor installs the standard responders, and add-ons can wrap
 * them later through responder() and set_responder(). One recursive mutex guards the state,
 * faults, inbox and log, so responders running inside receive() can call the locking accessors
 * again. A condition variable wakes wait_for_frames() whenever receive() records frames.
 */
#include "SimDevice.h"

#include "FrameCodec.h"
#include "SimCommandResponders.h"

#include <chrono>

namespace {
constexpr uint8_t kHostHeader0 = FrameCodec::kHostHeader0;
constexpr uint8_t kHeader1 = FrameCodec::kHeader1;
constexpr int kOverhead = FrameCodec::kOverhead;

// Checks both header bytes and that the second one lies inside the buffer, so a lone first header
// byte at the end of the inbox is never read past.
bool host_header_at(const QByteArray& bytes, int pos)
{
    return pos + 1 < bytes.size() && static_cast<uint8_t>(bytes[pos]) == kHostHeader0
        && static_cast<uint8_t>(bytes[pos + 1]) == kHeader1;
}
} // namespace

SimDevice::SimDevice(int model) : state(SimState::for_model(model))
{
    SimCommandResponders::install(*this);
}

std::unique_lock<std::recursive_mutex> SimDevice::lock() const
{
    return std::unique_lock<std::recursive_mutex>(mutex_);
}

void SimDevice::set_responder(uint8_t type, Responder responder)
{
    auto hold = lock();
    responders_[type] = std::move(responder);
}

SimDevice::Responder SimDevice::responder(uint8_t type) const
{
    auto hold = lock();
    return responders_[type];
}

void SimDevice::set_faults(const SimFaults& faults)
{
    auto hold = lock();
    faults_ = faults;
}

SimFaults SimDevice::faults() const
{
    auto hold = lock();
    return faults_;
}

void SimDevice::drop_next_replies(int count)
{
    auto hold = lock();
    drop_count_ = count;
}

int SimDevice::reported_model() const
{
    auto hold = lock();
    // Wraps round the model count: with kSimModelCount 3, model 2 reports 0 while the fault is
    // set.
    return faults_.other_model ? (state.model + 1) % kSimModelCount : state.model;
}

QList<QByteArray> SimDevice::pieces(const QByteArray& answer) const
{
    const int size = faults().split_size;
    // A split size of zero or less sends the answer whole, and an empty answer yields no pieces at
    // all; with split_size 4, a 10-byte answer becomes pieces of 4, 4 and 2 bytes.
    if (size <= 0 || answer.isEmpty())
        return answer.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{answer};
    QList<QByteArray> out;
    for (int pos = 0; pos < answer.size(); pos += size)
        out.append(answer.mid(pos, size));
    return out;
}

// Cuts the checked frames out of the bytes received so far; junk before a
// header and frames with a bad checksum are skipped one byte at a time.
QList<QByteArray> SimDevice::take_frames()
{
    QList<QByteArray> frames;
    while (inbox_.size() >= kOverhead) {
        if (!host_header_at(inbox_, 0)) {
            inbox_.remove(0, 1);
            continue;
        }
        // The length byte counts only the payload, so the whole frame is len + kOverhead bytes; a
        // frame that is not yet complete stays in the inbox until later bytes arrive.
        const int len = static_cast<uint8_t>(inbox_[2]);
        if (inbox_.size() < len + kOverhead)
            break;
        const QByteArray frame = inbox_.left(len + kOverhead);
        const QByteArray body = frame.mid(FrameCodec::kHeaderSize, len + 1);
        // The checksum covers the length byte and the payload between the header and SUM. On a
        // mismatch only one byte is dropped, so a real header hidden inside the rejected bytes is
        // still found on the next passes.
        if (FrameCodec::frame_checksum(body) != static_cast<uint8_t>(frame[len + kOverhead - 1])) {
            ++rejected_;
            inbox_.remove(0, 1);
            continue;
        }
        frames.append(frame);
        inbox_.remove(0, frame.size());
    }
    return frames;
}

QByteArray SimDevice::apply_reply_faults(const QByteArray& frame)
{
    // Each pending drop swallows one reply frame, not one host frame, so a responder returning two
    // payloads uses up two drops.
    if (drop_count_ > 0) {
        --drop_count_;
        return QByteArray();
    }
    QByteArray out = frame;
    if (faults_.bad_checksum && !out.isEmpty())
        out[out.size() - 1] = static_cast<char>(static_cast<uint8_t>(out[out.size() - 1]) ^ 0x5A);
    return out;
}

QByteArray SimDevice::answer_for(const QByteArray& payload)
{
    if (payload.isEmpty())
        return QByteArray();
    const Responder& responder = responders_[static_cast<uint8_t>(payload[0])];
    if (!responder)
        return QByteArray();
    QByteArray out;
    for (const QByteArray& reply : responder(*this, payload))
        out.append(apply_reply_faults(FrameCodec::device_frame(reply)));
    return out;
}

QByteArray SimDevice::receive(const QByteArray& bytes_from_host)
{
    auto hold = lock();
    inbox_.append(bytes_from_host);
    const QList<QByteArray> frames = take_frames();
    QByteArray answer;
    for (const QByteArray& frame : frames) {
        frames_.append(frame);
        const QByteArray payload = frame.mid(FrameCodec::kHeaderSize + 1, frame.size() - kOverhead);
        const QByteArray reply = answer_for(payload);
        // Responders still run while silent or echo_only is set, so commands keep changing the
        // state and replies still use up pending drops, though nothing is sent.
        if (!faults_.silent && !faults_.echo_only)
            answer.append(reply);
    }
    if (!frames.isEmpty())
        frame_arrived_.notify_all();
    // Echo mode returns exactly the bytes of this call, including junk and partial frames.
    if (faults_.echo_only)
        return bytes_from_host;
    if (faults_.silent || answer.isEmpty())
        return QByteArray();
    return faults_.junk_before + answer;
}

QList<QByteArray> SimDevice::received_frames() const
{
    auto hold = lock();
    return frames_;
}

QList<QByteArray> SimDevice::received_payloads() const
{
    QList<QByteArray> out;
    for (const QByteArray& frame : received_frames())
        out.append(frame.mid(FrameCodec::kHeaderSize + 1, frame.size() - kOverhead));
    return out;
}

QList<QByteArray> SimDevice::received_of_type(uint8_t type) const
{
    QList<QByteArray> out;
    for (const QByteArray& payload : received_payloads()) {
        if (!payload.isEmpty() && static_cast<uint8_t>(payload[0]) == type)
            out.append(payload);
    }
    return out;
}

int SimDevice::rejected_frames() const
{
    auto hold = lock();
    return rejected_;
}

void SimDevice::clear_log()
{
    auto hold = lock();
    frames_.clear();
    // The inbox is left alone, so a frame that is half received when the log is cleared still
    // completes with the next bytes.
    rejected_ = 0;
}

bool SimDevice::wait_for_frames(int count, int timeout_ms) const
{
    auto hold = lock();
    return frame_arrived_.wait_for(hold, std::chrono::milliseconds(timeout_ms),
                                   [&] { return frames_.size() >= count; });
}

SimState SimDevice::snapshot() const
{
    auto hold = lock();
    return state;
}

void SimDevice::reset_state()
{
    auto hold = lock();
    const SimIdentity identity = state.identity;
    state = SimState::for_model(state.model);
    state.identity = identity;
}
