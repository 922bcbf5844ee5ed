/*
 * Reports whether the bytes hold a device frame at any offset. It tries every start position and
 * needs both header bytes, enough bytes for the announced LEN, and a last byte equal to the
 * checksum of the len + 1 bytes after the header.
 */
#include "DeviceFrameScan.h"

#include "FrameCodec.h"

bool DeviceFrameScan::contains_frame(const QByteArray& bytes)
{
    const int size = bytes.size();
    for (int pos = 0; pos + FrameCodec::kOverhead <= size; ++pos) {
        if (static_cast<uint8_t>(bytes[pos]) != FrameCodec::kDeviceHeader0
            || static_cast<uint8_t>(bytes[pos + 1]) != FrameCodec::kHeader1)
            continue;
        const int len = static_cast<uint8_t>(bytes[pos + 2]);
        // A candidate that is too short is skipped rather than ending the scan, so a later header
        // inside the same bytes is still tried.
        if (pos + len + FrameCodec::kOverhead > size)
            continue;
        const QByteArray body = bytes.mid(pos + FrameCodec::kHeaderSize, len + 1);
        if (FrameCodec::frame_checksum(body) == static_cast<uint8_t>(bytes[pos + len + FrameCodec::kOverhead - 1]))
            return true;
    }
    return false;
}
