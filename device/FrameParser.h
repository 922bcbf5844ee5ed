#pragma once

#include <QByteArray>

// Cuts checked frames out of the bytes received from the device (55 88 LEN
// payload SUM), resynchronising on 55 88 past junk and bad checksums. Never
// reads past the bytes it holds. Logs every step.
class FrameParser {
public:
    struct Step {
        bool again = false;      // call parse_frame once more
        bool frame = false;      // a valid frame was taken
        QByteArray payload;      // its payload, message type first (may be empty)
    };

    void append(const QByteArray& bytes) { buffer_.append(bytes); }
    void clear() { buffer_.clear(); }
    const QByteArray& buffer() const { return buffer_; }

    // Takes at most one frame from the buffer.
    Step parse_frame();

private:
    bool starts_with_header() const;
    void drop_to_header(int keep_at_least);

    QByteArray buffer_;
};
