#pragma once

#include "LinkTimings.h"

#include <QByteArray>
#include <QThread>
#include <atomic>
#include <mutex>

// Reads the input reports of the open HID device and hands each on, whole,
// as si_readText. Runs without an event loop; idles while no device is open.
class HidReadThread : public QThread {
    Q_OBJECT
public:
    explicit HidReadThread(QObject* parent = nullptr);

    void set_timings(const LinkTimings& timings);

    // Has the reader close the HID device on its next pass.
    void request_close();
    // Ends the loop; wait() then joins the thread.
    void request_stop();

    std::atomic<bool> stop_requested{false};
    bool close_requested = false;    // guarded by close_mutex
    std::mutex close_mutex;

signals:
    void si_readText(QByteArray da);

protected:
    void run() override;

private:
    bool handle_close_request();
    bool device_open();
    int read_report(unsigned char* buffer, int size);

    std::atomic<int> idle_ms_{LinkTimings{}.reader_idle_ms};
};
