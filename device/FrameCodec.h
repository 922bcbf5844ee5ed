#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

// The frame format in both directions, without any I/O:
//   header (AA 88 to the device, 55 88 from it), LEN, LEN payload bytes
//   (the message type first), SUM = (LEN + payload) mod 256.
class FrameCodec {
public:
    static constexpr uint8_t kHostHeader0 = 0xAA;
    static constexpr uint8_t kDeviceHeader0 = 0x55;
    static constexpr uint8_t kHeader1 = 0x88;
    static constexpr int kHeaderSize = 2;
    static constexpr int kOverhead = 4;            // header, LEN, SUM
    static constexpr int kMaxPayload = 255;
    static constexpr int kHidChunkMax = 63;        // frame bytes per output report
    static constexpr int kHidReportDataSize = 64;  // bytes after the report ID
    static constexpr int kHidInputReportSize = 64;
    static constexpr uint8_t kHidReportId = 0x00;

    // Sum of all bytes modulo 256.
    static uint8_t frame_checksum(const QByteArray& bytes);

    // A payload framed for the device (AA 88) or as the device sends it (55 88).
    // A payload longer than 255 bytes cannot be framed: the result is empty.
    static QByteArray host_frame(const QByteArray& payload);
    static QByteArray device_frame(const QByteArray& payload);

    // Upper-case hex pairs, each followed by one blank.
    static QString hex_dump(const QByteArray& bytes);
    // Lower-case hex without separators: how written frames are logged.
    static QString hex_plain(const QByteArray& bytes);

    // The frame cut into HID chunks [n][n bytes], n at most 63.
    static QList<QByteArray> hid_chunks(const QByteArray& frame);
    // One chunk as the output report written to the device: report ID 0, the
    // chunk, zeros up to 64 data bytes. A chunk longer than 64 bytes is sent
    // unchanged, its first byte taken as the report ID.
    static QByteArray hid_output_report(const QByteArray& chunk);

private:
    static QByteArray frame_with_header(uint8_t header0, const QByteArray& payload);
};
