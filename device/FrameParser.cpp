/*
 * Cuts checked frames out of the receive buffer, at most one per parse_frame call. It waits for at
 * least four bytes, skips junk up to the 55 88 header, waits until the whole frame given by LEN is
 * buffered, and checks the sum over LEN and payload before handing the payload out. On a bad sum
 * it drops one byte and searches again, so a false header inside junk costs one extra pass.
 * Step.again tells the caller whether another call can make progress on the bytes already held.
 */
#include "FrameParser.h"

#include "FrameCodec.h"

#include <QDebug>

namespace {
constexpr int kMinBuffered = 4;   // header, LEN and SUM of an empty frame

void log_dump(const char* label, const QByteArray& bytes)
{
    qDebug().noquote() << QString::fromLatin1(label) + FrameCodec::hex_dump(bytes);
}
} // namespace

bool FrameParser::starts_with_header() const
{
    return buffer_.size() >= FrameCodec::kHeaderSize
        && static_cast<uint8_t>(buffer_[0]) == FrameCodec::kDeviceHeader0
        && static_cast<uint8_t>(buffer_[1]) == FrameCodec::kHeader1;
}

// Drops leading bytes until the buffer begins with 55 88 or holds fewer
// than keep_at_least bytes.
void FrameParser::drop_to_header(int keep_at_least)
{
    int drop = 0;
    const int size = buffer_.size();
    // Stops once fewer than keep_at_least bytes remain, so a short tail is kept even without a
    // header; it may hold the start of one. The drop + 1 < size test keeps the second header byte
    // read inside the buffer.
    while (size - drop >= keep_at_least) {
        const bool header = static_cast<uint8_t>(buffer_[drop]) == FrameCodec::kDeviceHeader0
            && drop + 1 < size && static_cast<uint8_t>(buffer_[drop + 1]) == FrameCodec::kHeader1;
        if (header)
            break;
        ++drop;
    }
    buffer_.remove(0, drop);
}

FrameParser::Step FrameParser::parse_frame()
{
    Step step;
    if (buffer_.size() < kMinBuffered)
        return step;
    log_dump(" parsing_packet:  ", buffer_);

    if (!starts_with_header()) {
        drop_to_header(kMinBuffered);
        log_dump(" parsing_packet_Process:  ", buffer_);
        if (buffer_.size() < kMinBuffered)
            return step;
    }

    // LEN counts the payload bytes, type included; the frame adds header, LEN and SUM bytes around
    // them, so LEN 3 gives a 7-byte frame.
    const int len = static_cast<uint8_t>(buffer_[2]);
    const int frame_size = len + FrameCodec::kOverhead;
    // A partial frame stays buffered with again false, to be completed by the next append.
    if (buffer_.size() < frame_size)
        return step;

    const QByteArray frame = buffer_.left(frame_size);
    log_dump(" data_msg:  ", frame);
    const QByteArray body = frame.mid(FrameCodec::kHeaderSize, len + 1);  // LEN and payload
    const uint8_t sum = static_cast<uint8_t>(frame[frame_size - 1]);

    // The sum covers the LEN byte and the payload, not the header.
    if (FrameCodec::frame_checksum(body) != sum) {
        log_dump(" checksum_error:  ", buffer_);
        // The buffer still starts with a header here, so drop_to_header alone would stop at once;
        // removing one byte forces the search for the next header.
        buffer_.remove(0, 1);
        drop_to_header(kMinBuffered);
        log_dump(" checksum_error_Process:  ", buffer_);
        // Another pass is only worth making when a minimal frame's worth of bytes is left.
        step.again = buffer_.size() >= kMinBuffered;
        return step;
    }

    // Strips the LEN byte; with LEN 0 the payload is empty but still counts as a frame.
    step.payload = body.mid(1);
    log_dump(" data_msg_type:  ", step.payload);
    step.frame = true;
    step.again = true;
    buffer_.remove(0, frame_size);
    return step;
}
