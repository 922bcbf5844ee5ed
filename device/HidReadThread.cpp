/*
 * Runs the HID read loop on its own thread. Each pass first serves a pending close request, idles
 * while no device is open, then reads one input report and emits it whole. hid_mutex is taken anew
 * for each check and each read, never across passes, so other threads can get at the device
 * between reads. request_close waits on close_mutex while a close is in progress.
 */
#include "HidReadThread.h"

#include "FrameCodec.h"
#include "HidLink.h"
#include "TsanHandover.h"

#include <QDebug>
#include <cstring>

namespace {
// hid_mutex is held for the whole read, so this short time-out bounds how long writers wait for
// it.
constexpr int kReadTimeoutMs = 3;
} // namespace

HidReadThread::HidReadThread(QObject* parent) : QThread(parent) {}

// Only the idle wait is used here; it is atomic so timings may change while the loop runs.
void HidReadThread::set_timings(const LinkTimings& timings) { idle_ms_ = timings.reader_idle_ms; }

void HidReadThread::request_close()
{
    std::lock_guard<std::mutex> hold(close_mutex);
    close_requested = true;
}

void HidReadThread::request_stop() { stop_requested = true; }

// Closes the device when asked to; true when a close request was handled.
bool HidReadThread::handle_close_request()
{
    std::lock_guard<std::mutex> hold(close_mutex);
    if (!close_requested)
        return false;
    {
        // hid_mutex is taken inside close_mutex here.
        std::lock_guard<FifoMutex> hid_hold(hid_mutex);
        if (hid_handle) {
            hid_api().close(hid_handle);
            hid_handle = nullptr;
        }
    }
    close_requested = false;
    return true;
}

bool HidReadThread::device_open()
{
    std::lock_guard<FifoMutex> hold(hid_mutex);
    return hid_handle != nullptr;
}

int HidReadThread::read_report(unsigned char* buffer, int size)
{
    std::lock_guard<FifoMutex> hold(hid_mutex);
    if (!hid_handle)
        return 0;
    return hid_api().read_timeout(hid_handle, buffer, static_cast<size_t>(size), kReadTimeoutMs);
}

void HidReadThread::run()
{
    unsigned char buffer[FrameCodec::kHidInputReportSize];
    while (!stop_requested) {
        // Going back to the top lets a stop request be seen right after a close.
        if (handle_close_request())
            continue;
        if (!device_open()) {
            msleep(static_cast<unsigned long>(idle_ms_.load()));
            continue;
        }
        // Zeroing first means bytes past a short report are zeros in the emitted copy.
        std::memset(buffer, 0, sizeof buffer);
        const int n = read_report(buffer, sizeof buffer);
        if (n < 0) {
            // A device that is gone fails at once: do not spin on it.
            msleep(static_cast<unsigned long>(idle_ms_.load()));
            continue;
        }
        // A time-out loops straight on without sleeping; the read time-out itself paces the loop.
        if (n == 0)
            continue;
        // The full report buffer is emitted, not just the n bytes read.
        const QByteArray report(reinterpret_cast<const char*>(buffer), sizeof buffer);
        qDebug().noquote() << QStringLiteral(" Data Read:  ") + FrameCodec::hex_dump(report);
        TsanHandover::release();
        emit si_readText(report);
    }
    TsanHandover::release();   // ordered before wait() returns
}
