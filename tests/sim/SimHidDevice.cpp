/*
 * Stands in for the HID library so the program's HID link talks to a SimDevice. write() unpacks an
 * output report, passes its frame bytes to the device's receive() and queues the answer with the
 * fault delay. read_timeout() hands queued bytes back, at most one 64-byte input report at a time,
 * once their ready time has passed. Only one handle can be open; handles come from a counter and
 * are compared by value. A mutex of its own guards the queue, counters and plug state, and a
 * condition variable wakes readers when bytes are queued or the device is unplugged.
 */
#include "SimHidDevice.h"

#include "SimDevice.h"

#include <cstring>

namespace {
constexpr int kMaxChunk = 63;
} // namespace

SimHidDevice::SimHidDevice(SimDevice& device) : device_(device) {}

void SimHidDevice::plug()
{
    std::lock_guard<std::mutex> hold(mutex_);
    plugged_ = true;
}

void SimHidDevice::unplug()
{
    std::lock_guard<std::mutex> hold(mutex_);
    plugged_ = false;
    // Dropping the queued answers and waking readers makes a blocked read_timeout() return -1 at
    // once; the handle stays open, so later reads and writes fail with the disconnect error.
    pending_.clear();
    data_ready_.notify_all();
}

bool SimHidDevice::is_open() const
{
    std::lock_guard<std::mutex> hold(mutex_);
    return open_handle_ != 0;
}

int SimHidDevice::open_count() const { std::lock_guard<std::mutex> hold(mutex_); return open_count_; }
int SimHidDevice::close_count() const { std::lock_guard<std::mutex> hold(mutex_); return close_count_; }
int SimHidDevice::write_count() const { std::lock_guard<std::mutex> hold(mutex_); return write_count_; }
int SimHidDevice::stale_handle_calls() const { std::lock_guard<std::mutex> hold(mutex_); return stale_calls_; }
int SimHidDevice::malformed_reports() const { std::lock_guard<std::mutex> hold(mutex_); return malformed_; }

bool SimHidDevice::valid(HidHandle device)
{
    // Handles are never reused because next_handle_ only grows, so a handle kept from before a
    // close and reopen also counts as stale.
    const bool ok = open_handle_ != 0 && reinterpret_cast<uintptr_t>(device) == open_handle_;
    if (!ok)
        ++stale_calls_;
    return ok;
}

void SimHidDevice::queue_locked(const QByteArray& bytes, int delay_ms)
{
    if (bytes.isEmpty())
        return;
    // A deep copy: the caller's bytes may be shared with a thread that frees
    // them inside Qt, where the thread checker cannot see the reference count
    // that orders it after the reader's last use.
    const QByteArray own(bytes.constData(), bytes.size());
    // The answer becomes readable only delay_ms after the write that caused it.
    pending_.append(Pending{Clock::now() + std::chrono::milliseconds(delay_ms), own});
    data_ready_.notify_all();
}

void SimHidDevice::send_to_host(const QByteArray& bytes)
{
    std::lock_guard<std::mutex> hold(mutex_);
    queue_locked(bytes, 0);
}

// Up to one input report of the stream whose time has come.
QByteArray SimHidDevice::take_ready_locked()
{
    QByteArray out;
    const auto now = Clock::now();
    // One report can gather bytes from several queued answers and can take part of one, leaving
    // the rest for the next read: a 100-byte answer comes out as 64 bytes, then as 36 bytes that
    // read_timeout() pads with zeros.
    while (!pending_.isEmpty() && pending_.first().ready <= now && out.size() < kInputReportSize) {
        Pending& first = pending_.first();
        const int n = qMin(kInputReportSize - out.size(), first.bytes.size());
        out.append(first.bytes.left(n));
        first.bytes.remove(0, n);
        if (first.bytes.isEmpty())
            pending_.removeFirst();
    }
    return out;
}

HidHandle SimHidDevice::open(unsigned short vendor_id, unsigned short product_id)
{
    std::lock_guard<std::mutex> hold(mutex_);
    // A second open while a handle is open fails, as does an open while unplugged or with other
    // ids.
    if (!plugged_ || vendor_id != kVendorId || product_id != kProductId || open_handle_ != 0)
        return nullptr;
    ++open_count_;
    open_handle_ = next_handle_++;
    // Answers queued for an earlier handle are discarded so they cannot reach the new session.
    pending_.clear();
    return reinterpret_cast<HidHandle>(open_handle_);
}

void SimHidDevice::close(HidHandle device)
{
    std::lock_guard<std::mutex> hold(mutex_);
    if (!valid(device))
        return;
    ++close_count_;
    open_handle_ = 0;
}

int SimHidDevice::write(HidHandle device, const unsigned char* data, size_t length)
{
    std::lock_guard<std::mutex> hold(mutex_);
    if (!valid(device))
        return -1;
    if (!plugged_) {
        last_error_ = QStringLiteral("device disconnected");
        return -1;
    }
    ++write_count_;
    const int n = length >= 2 ? data[1] : 0;
    // Byte 1 carries the frame length: a 65-byte report starting 00 05 passes its bytes 2 to 6 to
    // the device. A report shorter than two bytes gets length 0 and so counts as malformed.
    if (length != static_cast<size_t>(kOutputReportSize) || data[0] != 0 || n < 1 || n > kMaxChunk) {
        ++malformed_;
        // A malformed report still reports every byte as written, so the host sees no error; only
        // the counter shows it.
        return static_cast<int>(length);
    }
    const QByteArray chunk(reinterpret_cast<const char*>(data + 2), n);
    queue_locked(device_.receive(chunk), device_.faults().delay_ms);
    return static_cast<int>(length);
}

int SimHidDevice::read_timeout(HidHandle device, unsigned char* data, size_t length, int milliseconds)
{
    std::unique_lock<std::mutex> hold(mutex_);
    if (!valid(device))
        return -1;
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    QByteArray report;
    while (plugged_) {
        report = take_ready_locked();
        if (!report.isEmpty() || Clock::now() >= deadline)
            break;
        auto wake = deadline;
        // The reader also wakes when the first queued answer's delay runs out, because that moment
        // brings no notification.
        if (!pending_.isEmpty() && pending_.first().ready < wake)
            wake = pending_.first().ready;
        data_ready_.wait_until(hold, wake);
    }
    if (!plugged_) {
        last_error_ = QStringLiteral("device disconnected");
        return -1;
    }
    if (report.isEmpty())
        return 0;
    // The host buffer gets at most one report, zero-filled past the end of the stream, and the
    // call returns the number of bytes filled.
    const size_t n = qMin(length, static_cast<size_t>(kInputReportSize));
    std::memset(data, 0, n);
    std::memcpy(data, report.constData(), qMin(n, static_cast<size_t>(report.size())));
    return static_cast<int>(n);
}

QList<HidDeviceEntry> SimHidDevice::enumerate(unsigned short vendor_id, unsigned short product_id)
{
    std::lock_guard<std::mutex> hold(mutex_);
    if (!plugged_ || vendor_id != kVendorId || product_id != kProductId)
        return {};
    return {HidDeviceEntry{kVendorId, kProductId}};
}

QString SimHidDevice::error(HidHandle)
{
    std::lock_guard<std::mutex> hold(mutex_);
    return last_error_;
}
