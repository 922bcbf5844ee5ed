/*
 * Builds the preset payloads as a message type byte and a slot byte, with the encoded name
 * appended for a rename.
 */
#include "PresetRequests.h"

#include "MessageType.h"
#include "PresetName.h"

namespace {
constexpr uint8_t kSaveBase = 0x11;

QByteArray two_bytes(uint8_t type, int second)
{
    QByteArray out;
    out.append(static_cast<char>(type));
    // Only the low byte is kept; save(2) gives 0x11 + 2 = 0x13 here.
    out.append(static_cast<char>(second & 0xFF));
    return out;
}
} // namespace

QByteArray PresetRequests::rename(int index, const QString& name)
{
    return two_bytes(MessageType::kPresetName, index) + PresetName::encode(name);
}

QByteArray PresetRequests::save(int index)
{
    return two_bytes(MessageType::kPreset, index + kSaveBase);
}

QByteArray PresetRequests::load(int index)
{
    return two_bytes(MessageType::kPreset, index);
}
