#pragma once

#include "HidApi.h"

#include <QByteArray>
#include <QList>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

class SimDevice;

// The simulated device behind the HID seam. Output reports (report ID 0, a
// length byte, up to 63 frame bytes, zeros up to 64 data bytes) feed the
// device; its answers come back as a byte stream cut into 64-byte input
// reports, zero-padded where the stream runs out. Install it with
// set_hid_api(&double) before the link opens.
class SimHidDevice : public HidApi {
public:
    static constexpr unsigned short kVendorId = 0x28E9;
    static constexpr unsigned short kProductId = 0x128A;
    static constexpr int kInputReportSize = 64;
    static constexpr int kOutputReportSize = 65;   // report ID and 64 data bytes

    explicit SimHidDevice(SimDevice& device);

    // Plugging in and pulling out the device.
    void plug();
    void unplug();

    void send_to_host(const QByteArray& bytes);

    bool is_open() const;
    int open_count() const;
    int close_count() const;
    int write_count() const;
    // Calls with a handle that is not the open one (closed or never opened).
    int stale_handle_calls() const;
    // Output reports that did not have the layout above.
    int malformed_reports() const;

    HidHandle open(unsigned short vendor_id, unsigned short product_id) override;
    void close(HidHandle device) override;
    int write(HidHandle device, const unsigned char* data, size_t length) override;
    int read_timeout(HidHandle device, unsigned char* data, size_t length, int milliseconds) override;
    QList<HidDeviceEntry> enumerate(unsigned short vendor_id, unsigned short product_id) override;
    QString error(HidHandle device) override;

private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        Clock::time_point ready;
        QByteArray bytes;
    };

    bool valid(HidHandle device);
    void queue_locked(const QByteArray& bytes, int delay_ms);
    QByteArray take_ready_locked();

    SimDevice& device_;
    mutable std::mutex mutex_;
    std::condition_variable data_ready_;
    bool plugged_ = true;
    uintptr_t open_handle_ = 0;      // 0: not open
    uintptr_t next_handle_ = 0x1000;
    QList<Pending> pending_;
    int open_count_ = 0;
    int close_count_ = 0;
    int write_count_ = 0;
    int stale_calls_ = 0;
    int malformed_ = 0;
    QString last_error_;
};
