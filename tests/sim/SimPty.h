#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

class SimDevice;

// The simulated device behind a pseudo-terminal pair: the host opens
// port_name() (the slave side) as its serial port; a thread of the pty reads
// the master side, feeds the device and writes its answers back, with the
// device's delay and split faults applied.
class SimPty {
public:
    explicit SimPty(SimDevice& device);
    ~SimPty();
    SimPty(const SimPty&) = delete;
    SimPty& operator=(const SimPty&) = delete;

    bool is_open() const { return master_ >= 0; }
    QString port_name() const { return port_name_; }

    // Bytes the device sends without being asked.
    void send_to_host(const QByteArray& bytes);

private:
    void run();
    void write_all(const QByteArray& bytes);

    SimDevice& device_;
    int master_ = -1;
    int slave_ = -1;       // kept open so that the master never sees a hang-up
    QString port_name_;
    std::mutex write_mutex_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
