/*
 * Builds and formats frames without any I/O. A frame is the header, a LEN byte, the payload and a
 * checksum over LEN and payload only, so the header never counts: payload 01 02 gives AA 88 02 01
 * 02 05. hid_chunks splits a frame into length-prefixed pieces, and hid_output_report pads each
 * piece into a 65-byte report behind ID 0.
 */
#include "FrameCodec.h"

uint8_t FrameCodec::frame_checksum(const QByteArray& bytes)
{
    unsigned sum = 0;
    for (char c : bytes)
        sum += static_cast<uint8_t>(c);
    return static_cast<uint8_t>(sum & 0xFF);
}

QByteArray FrameCodec::frame_with_header(uint8_t header0, const QByteArray& payload)
{
    // LEN is a single byte, so longer payloads cannot be framed.
    if (payload.size() > kMaxPayload)
        return QByteArray();
    QByteArray body;
    body.append(static_cast<char>(payload.size()));
    body.append(payload);
    body.append(static_cast<char>(frame_checksum(body)));
    QByteArray frame;
    frame.append(static_cast<char>(header0));
    frame.append(static_cast<char>(kHeader1));
    frame.append(body);
    return frame;
}

QByteArray FrameCodec::host_frame(const QByteArray& payload) { return frame_with_header(kHostHeader0, payload); }
QByteArray FrameCodec::device_frame(const QByteArray& payload) { return frame_with_header(kDeviceHeader0, payload); }

QString FrameCodec::hex_dump(const QByteArray& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    QString out;
    out.reserve(bytes.size() * 3);
    for (char c : bytes) {
        const uint8_t b = static_cast<uint8_t>(c);
        out.append(QLatin1Char(digits[b >> 4]));
        out.append(QLatin1Char(digits[b & 0x0F]));
        out.append(QLatin1Char(' '));
    }
    return out;
}

QString FrameCodec::hex_plain(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex()); }

QList<QByteArray> FrameCodec::hid_chunks(const QByteArray& frame)
{
    QList<QByteArray> chunks;
    int pos = 0;
    while (pos < frame.size()) {
        // A 70-byte frame gives a 63-byte chunk and then a 7-byte chunk, each prefixed with its
        // length.
        const int n = qMin(kHidChunkMax, frame.size() - pos);
        QByteArray chunk;
        chunk.append(static_cast<char>(n));
        chunk.append(frame.mid(pos, n));
        chunks.append(chunk);
        pos += n;
    }
    return chunks;
}

QByteArray FrameCodec::hid_output_report(const QByteArray& chunk)
{
    if (chunk.size() > kHidReportDataSize)
        return chunk;
    // The report ID byte plus 64 data bytes; the bytes after the chunk stay zero.
    QByteArray report(1 + kHidReportDataSize, '\0');
    report[0] = static_cast<char>(kHidReportId);
    report.replace(1, chunk.size(), chunk);
    return report;
}
