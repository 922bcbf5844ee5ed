#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <functional>

// The table from message type to reply handler. A handler receives the
// payload without its type byte; a body shorter than the handler's minimum
// length is dropped before it reaches the handler.
class FrameDispatcher {
public:
    using Handler = std::function<void(const QByteArray& body)>;

    // The message types that have a reply handler at all.
    static bool is_reply_type(uint8_t type);

    // Installs the handler of a reply type; other types are refused.
    bool set_handler(uint8_t type, int min_body_size, Handler handler);

    enum class Result { NoHandler, TooShort, Handled };
    Result dispatch(const QByteArray& payload) const;

private:
    struct Entry {
        int min_body_size = 0;
        Handler handler;
    };
    std::array<Entry, 256> table_{};
};
