/*
 * Implements HidApi by keeping every output report the worker writes in reports_, while reads
 * return nothing and enumeration finds no devices. attach() installs the recorder and makes it the
 * worker's open HID link. take_frames() rebuilds the frames from the recorded reports, checks each
 * report's layout on the way and clears the list for the next call.
 */
#include "FuzzHidRecorder.h"

#include "DeviceGlobals.h"
#include "FrameCodec.h"
#include "FuzzCheck.h"
#include "HidLink.h"

#include <mutex>

void FuzzHidRecorder::attach()
{
    set_hid_api(this);
    // hid_handle and link_type are set together while hid_mutex is held.
    std::lock_guard<FifoMutex> hold(hid_mutex);
    hid_handle = open(0, 0);
    link_type = kLinkHid;
}

// A frame ends where its LEN says; the chunks of one frame follow each other.
QList<QByteArray> FuzzHidRecorder::take_frames()
{
    QList<QByteArray> frames;
    QByteArray frame;
    for (const QByteArray& report : reports_) {
        fuzz_require(report.size() == kReportSize && report[0] == char(FrameCodec::kHidReportId),
                     "output report without its ID or of another size");
        // Report layout: byte 0 the report ID, byte 1 the chunk length n (1 to kHidChunkMax), n
        // data bytes, then zeros to the end.
        const int n = static_cast<uint8_t>(report[1]);
        fuzz_require(n >= 1 && n <= FrameCodec::kHidChunkMax, "chunk length outside a report");
        // The count of zero bytes after the chunk must equal the number of bytes left, so every
        // padding byte is zero.
        fuzz_require(report.mid(2 + n).count('\0') == report.size() - 2 - n, "report not padded with zeros");
        frame += report.mid(2, n);
        // A frame is complete once its size equals its LEN byte (frame[2]) plus the overhead; a
        // LEN of 10 closes it at 10 + kOverhead bytes.
        if (frame.size() >= FrameCodec::kOverhead
            && frame.size() == static_cast<uint8_t>(frame[2]) + FrameCodec::kOverhead) {
            frames << frame;
            frame.clear();
        }
    }
    // Bytes left over mean the reports stopped in the middle of a frame.
    fuzz_require(frame.isEmpty(), "a frame's reports end before its LEN");
    reports_.clear();
    return frames;
}

// The recorder itself is the handle, which lets write() tell that a report went to this device.
HidHandle FuzzHidRecorder::open(unsigned short, unsigned short) { return this; }

void FuzzHidRecorder::close(HidHandle) {}

int FuzzHidRecorder::write(HidHandle device, const unsigned char* data, size_t length)
{
    fuzz_require(device == this, "a report written to another device");
    reports_ << QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(length));
    return static_cast<int>(length);
}

// Nothing ever arrives: each read returns 0 bytes.
int FuzzHidRecorder::read_timeout(HidHandle, unsigned char*, size_t, int) { return 0; }

QList<HidDeviceEntry> FuzzHidRecorder::enumerate(unsigned short, unsigned short) { return {}; }

QString FuzzHidRecorder::error(HidHandle) { return QString(); }
