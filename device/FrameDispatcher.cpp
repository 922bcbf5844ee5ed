/*
 * Routes each received payload by its first byte, the message type, to a handler with a minimum
 * body length. set_handler accepts only the reply types listed in is_reply_type and replaces any
 * earlier entry for that type. dispatch strips the type byte, rejects a body shorter than the
 * minimum, and otherwise calls the handler at once, on the calling thread.
 */
#include "FrameDispatcher.h"

#include "MessageType.h"

bool FrameDispatcher::is_reply_type(uint8_t type)
{
    using namespace MessageType;
    switch (type) {
    case kOutput: case kOutputNoMute: case kMixer: case kMixerReadBack: case kEqBand:
    case kUpgrade: case kHeartbeatReply: case kSystem: case kEqWide: case kPresetName:
    case kPresetProgress: case kSceneBlock: case kSceneAck: case kDeviceInfo: case kReadBack:
        return true;
    default:
        return false;
    }
}

bool FrameDispatcher::set_handler(uint8_t type, int min_body_size, Handler handler)
{
    if (!is_reply_type(type))
        return false;
    // A second registration for the same type replaces the first.
    table_[type] = Entry{min_body_size, std::move(handler)};
    return true;
}

FrameDispatcher::Result FrameDispatcher::dispatch(const QByteArray& payload) const
{
    if (payload.isEmpty())
        return Result::NoHandler;
    const uint8_t type = static_cast<uint8_t>(payload[0]);
    // The type byte indexes the table directly; a type with no handler yields NoHandler.
    const Entry& entry = table_[type];
    if (!entry.handler)
        return Result::NoHandler;
    const QByteArray body = payload.mid(1);
    // A body shorter than the registered minimum never reaches the handler.
    if (body.size() < entry.min_body_size)
        return Result::TooShort;
    entry.handler(body);
    return Result::Handled;
}
