/*
 * Plays the device's part in scene saves and loads, with faults a test can switch on. install
 * registers three handlers that share one SimSceneOptions. Save requests are answered by
 * SimReadBackResponder::scene_answer and then changed as the options ask. A load has to come in
 * order: a start command copies the current scenes into staged, block frames overwrite parts of
 * staged, and the matching end command copies staged into the device state. Blocks that arrive
 * with no write open are counted and acknowledged but stored nowhere.
 */
#include "SimSceneResponder.h"

#include "MessageType.h"
#include "SimDevice.h"
#include "SimReadBackResponder.h"

namespace {
constexpr uint8_t kStartWhole = 0x01;
constexpr uint8_t kEndWhole = 0x02;
constexpr uint8_t kStartLocal = 0x03;
constexpr uint8_t kEndLocal = 0x04;
constexpr int kStepsPerBlock = 5;
constexpr int kAnswerStepOffset = 3;   // type, scene, block, step
constexpr int kRequestBlockOffset = 3;  // 51 s 00 b 00 t
constexpr int kRequestStepOffset = 5;
constexpr int kLastBlock = 20;
constexpr int kBlockHeaderSize = 6;    // 50 s 00 b 00 00

uint8_t byte_at(const QByteArray& p, int i) { return i < p.size() ? static_cast<uint8_t>(p[i]) : 0; }

// 51 s 00 b 00 t: block 20, step 4.
bool is_last_step(const QByteArray& request)
{
    // Matches only block 20 at step kStepsPerBlock - 1, which is step 4.
    return byte_at(request, kRequestBlockOffset) == kLastBlock && byte_at(request, kRequestStepOffset) == kStepsPerBlock - 1;
}

QList<QByteArray> answer_data_request(SimDevice& device, SimSceneOptions& o, const QByteArray& request)
{
    if (o.data_silent)
        return {};
    QList<QByteArray> answers = SimReadBackResponder::scene_answer(device, request);
    for (QByteArray& answer : answers) {
        // The shift wraps within the block: step 3 with shift 4 becomes (3 + 4) % 5 = 2.
        if (o.step_shift != 0 && answer.size() > kAnswerStepOffset)
            answer[kAnswerStepOffset] = static_cast<char>((byte_at(answer, kAnswerStepOffset) + o.step_shift) % kStepsPerBlock);
    }
    // Each frame is repeated after the whole list, so a single answer x becomes x, x.
    if (o.data_twice)
        answers += answers;
    // Held answers have already been shifted and doubled, so a late send repeats those faults.
    if (o.hold_last_steps && is_last_step(request)) {
        o.held_answers += answers;
        return {};
    }
    return answers;
}

void open_write(SimDevice& device, SimSceneOptions& o, bool whole)
{
    o.write_open = true;
    o.write_whole = whole;
    // Blocks edit a copy of every scene, and a second start command throws away whatever the first
    // one had staged.
    o.staged = device.state.scenes;
}

void end_write(SimDevice& device, SimSceneOptions& o, bool whole)
{
    // An end command with no open write, or of the other kind (90 02 after 90 03), changes nothing
    // and leaves the write open.
    if (!o.write_open || o.write_whole != whole)
        return;
    // A local write stores only scene 0, even though all scenes were staged.
    const int scenes = whole ? kSimSceneCount : 1;
    for (int s = 0; s < scenes; ++s)
        device.state.scenes[s] = o.staged[s];
    o.write_open = false;
    ++o.writes_completed;
}

QList<QByteArray> take_write_command(SimDevice& device, SimSceneOptions& o, const QByteArray& command)
{
    // Every command is logged, including unknown and ignored ones.
    o.write_commands.append(command);
    switch (byte_at(command, 1)) {
    case kStartWhole: open_write(device, o, true); break;
    case kStartLocal: open_write(device, o, false); break;
    case kEndWhole: end_write(device, o, true); break;
    case kEndLocal: end_write(device, o, false); break;
    default: break;
    }
    return {};
}

QList<QByteArray> take_block(SimSceneOptions& o, const QByteArray& frame)
{
    ++o.blocks_received;
    const int scene = byte_at(frame, 1);
    const int block = byte_at(frame, 3);
    const QByteArray data = frame.mid(kBlockHeaderSize);
    const int scenes = o.write_whole ? kSimSceneCount : 1;
    // A block is kept only while a write is open, with its scene and block in range and exactly
    // kSimBlockSize data bytes. Otherwise it is still counted and acknowledged.
    if (o.write_open && scene < scenes && block < kSimBlocksPerScene && data.size() == kSimBlockSize)
        o.staged[scene].replace(block * kSimBlockSize, kSimBlockSize, data);
    // Works like the read-back stall: a positive count runs down, and a negative one leaves every
    // block unacknowledged.
    if (o.unacked_blocks != 0) {
        if (o.unacked_blocks > 0)
            --o.unacked_blocks;
        return {};
    }
    QByteArray ack;
    ack.append(static_cast<char>(MessageType::kSceneAck)).append(static_cast<char>(scene)).append('\0');
    // The acknowledgement names the block plus the shift: block 3 with shift 1 is acknowledged as
    // 4.
    ack.append(static_cast<char>(block + o.ack_block_shift));
    return {ack};
}
} // namespace

std::shared_ptr<SimSceneOptions> SimSceneResponder::install(SimDevice& device)
{
    auto options = std::make_shared<SimSceneOptions>();
    device.set_responder(MessageType::kSceneRequest, [options](SimDevice& d, const QByteArray& p) {
        return answer_data_request(d, *options, p);
    });
    device.set_responder(MessageType::kSceneWrite, [options](SimDevice& d, const QByteArray& p) {
        return take_write_command(d, *options, p);
    });
    device.set_responder(MessageType::kSceneBlock,
                         [options](SimDevice&, const QByteArray& p) { return take_block(*options, p); });
    return options;
}
