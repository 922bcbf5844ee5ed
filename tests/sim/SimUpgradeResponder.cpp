/*
 * Simulates the device side of a firmware upgrade. install hooks answer() onto a SimDevice for the
 * upgrade message type and returns the SimUpgrade that the handler both takes its fault settings
 * from and records into. answer() sorts frames by their second byte into mode, count and block
 * commands. A count frame clears the collected image, and later block frames are placed against
 * the most recent count. Replies are four-byte frames, and an empty list means the device stays
 * silent.
 */
#include "SimUpgradeResponder.h"

#include "MessageType.h"
#include "SimDevice.h"

namespace {
constexpr uint8_t kMode = 0x01;
constexpr uint8_t kCount = 0x02;
constexpr uint8_t kBlock = 0x03;
constexpr int kBlockHeaderSize = 5;   // 23 03 hi lo 00

// Reads past the end as 0, so a short frame never indexes out of range and simply fails the checks
// that follow.
uint8_t byte_at(const QByteArray& p, int i) { return i < p.size() ? static_cast<uint8_t>(p[i]) : 0; }
// Big-endian: bytes 01 2C at i and i+1 give 300.
int word_at(const QByteArray& p, int i) { return byte_at(p, i) << 8 | byte_at(p, i + 1); }

QByteArray reply(uint8_t sub, uint8_t a, uint8_t b)
{
    QByteArray p;
    p.append(static_cast<char>(MessageType::kUpgrade)).append(static_cast<char>(sub));
    p.append(static_cast<char>(a)).append(static_cast<char>(b));
    return p;
}
QByteArray request_for(int index) { return reply(kBlock, static_cast<uint8_t>(index >> 8), static_cast<uint8_t>(index)); }

// The length must be exactly four and bytes 1 to 3 must match; byte 0 is not checked here.
bool matches(const QByteArray& p, uint8_t a, uint8_t b, uint8_t c)
{
    return p.size() == 4 && byte_at(p, 1) == a && byte_at(p, 2) == b && byte_at(p, 3) == c;
}

// Whether the device stays silent at this stage; counts the silence down.
bool silent(SimUpgrade& u, SimUpgrade::Stage stage, int block = -1)
{
    // A negative silent_times is never decremented, so the device stays silent at that stage for
    // good; zero means the silence is used up.
    if (u.silent_after != stage || u.silent_times == 0)
        return false;
    if (stage == SimUpgrade::kAfterBlock && block != u.silent_block)
        return false;
    if (u.silent_times > 0)
        --u.silent_times;
    return true;
}

QList<QByteArray> on_block(SimUpgrade& u, const QByteArray& p)
{
    const int index = word_at(p, 2);
    // Recorded before the length check, so a malformed frame still appears in blocks.
    u.blocks.append(index);
    if (p.size() != kBlockHeaderSize + SimUpgrade::kBlockSize) {
        ++u.malformed_blocks;
        return {};
    }
    const QByteArray data = p.mid(kBlockHeaderSize);
    // Before any count frame the count is 0, so block 0 is taken as the closing block.
    const int count = u.counts.isEmpty() ? 0 : u.counts.last();
    if (index == count) {
        u.closing_block = data;
        return {};
    }
    // Pads the image with zeros up to the block's end, so a block out of order still lands at
    // index x 128; an index above the count is not stored but is still answered below.
    if (index < count) {
        const int at = index * SimUpgrade::kBlockSize;
        if (u.image.size() < at + SimUpgrade::kBlockSize)
            u.image.append(QByteArray(at + SimUpgrade::kBlockSize - u.image.size(), '\0'));
        u.image.replace(at, SimUpgrade::kBlockSize, data);
    }
    // Comes after storing, so a swallowed request still keeps the block's data.
    if (silent(u, SimUpgrade::kAfterBlock, index))
        return {};
    if (index == u.repeat_block) {
        u.repeat_block = -1;
        return {request_for(index)};
    }
    // With count 4, block 3 is followed by a request for block 5 instead of the closing block 4.
    if (u.request_past_count && index == count - 1)
        return {request_for(count + 1)};
    return {request_for(index + 1)};
}

QList<QByteArray> answer(SimUpgrade& u, const QByteArray& p)
{
    if (matches(p, kMode, 0x00, 0x01)) {
        ++u.starts;
        u.in_upgrade_mode = true;
        return silent(u, SimUpgrade::kAfterStart) ? QList<QByteArray>{} : QList<QByteArray>{reply(kMode, 0x00, 0x02)};
    }
    if (matches(p, kMode, 0x01, 0xBB)) {
        ++u.ends;
        u.in_upgrade_mode = false;
        return silent(u, SimUpgrade::kAfterEnd) ? QList<QByteArray>{} : QList<QByteArray>{reply(kMode, 0x01, 0xBB)};
    }
    if (matches(p, kMode, 0x02, 0xAA)) {
        ++u.installs;
        return {};
    }
    if (byte_at(p, 1) == kCount && p.size() == 4) {
        const int count = word_at(p, 2);
        u.counts.append(count);
        u.image.clear();
        u.closing_block.clear();
        if (silent(u, SimUpgrade::kAfterCount))
            return {};
        // Masked to 16 bits: a count of 0xFFFF with offset 1 echoes 0.
        const int echoed = (count + u.count_offset) & 0xFFFF;
        return {reply(kCount, static_cast<uint8_t>(echoed >> 8), static_cast<uint8_t>(echoed)), request_for(0)};
    }
    if (byte_at(p, 1) == kBlock)
        return on_block(u, p);
    return {};
}
} // namespace

std::shared_ptr<SimUpgrade> SimUpgradeResponder::install(SimDevice& device)
{
    auto upgrade = std::make_shared<SimUpgrade>();
    // The lambda holds a second owner, so the state lives as long as the device keeps the
    // responder, even after the test drops its pointer.
    device.set_responder(MessageType::kUpgrade,
                         [upgrade](SimDevice&, const QByteArray& p) { return answer(*upgrade, p); });
    return upgrade;
}
