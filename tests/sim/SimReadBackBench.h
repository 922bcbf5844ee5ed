#pragma once

#include "DeviceData.h"
#include "HidLink.h"
#include "HidReadThread.h"
#include "SimDevice.h"
#include "SimHidDevice.h"
#include "SimPty.h"
#include "SimReadBackResponder.h"
#include "WriteWorker.h"

#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>

// The simulated device of one model with its read-back answers, and the
// worker in its own thread linked to it over a pseudo-terminal (serial) or
// the HID seam with the reader thread. Fresh device records of that model
// are built first.
class SimReadBackBench {
public:
    enum Transport { Serial, Hid };
    static constexpr int kOpenWaitMs = 20000;

    SimReadBackBench(int model, Transport transport) : device(model), transport_(transport)
    {
        release_device_records();
        model_index = model;
        lr_link = false;
        amp_mode = 0;
        DeviceData::instance();
        create_device_records();
        options = SimReadBackResponder::install(device);

        LinkTimings fast;
        fast.serial_pause_ms = 2;
        fast.probe_wait_ms = 1000;
        fast.reader_idle_ms = 2;
        QStringList ports;
        if (transport == Serial) {
            pty_ = std::make_unique<SimPty>(device);
            ports << pty_->port_name();
            link_type = 1;
        } else {
            hid_ = std::make_unique<SimHidDevice>(device);
            set_hid_api(hid_.get());
            link_type = 2;
        }
        worker_ = new WriteWorker;
        worker_->set_port_lister([ports] { return ports; });
        worker_->set_timings(fast);
        worker_->moveToThread(&thread_);
        if (transport == Hid) {
            reader_ = std::make_unique<HidReadThread>();
            reader_->set_timings(fast);
            QObject::connect(reader_.get(), &HidReadThread::si_readText, worker_, &WriteWorker::sl_receive_msg_HID);
        }
        // QThread::wait() joins through a wait condition the thread sanitizer
        // cannot see; the threads' last act, seen through an atomic, orders
        // their work before the objects are deleted here.
        QObject::connect(&thread_, &QThread::finished, [this] { worker_ended_.store(true, std::memory_order_release); });
        thread_.start();
        if (reader_) {
            QObject::connect(reader_.get(), &QThread::finished,
                             [this] { reader_ended_.store(true, std::memory_order_release); });
            reader_->start(QThread::HighestPriority);
        }
    }

    // Closes the link in the worker's thread and joins both threads. Calls
    // by name only: a functor handed to the worker thread would be a shared
    // object that the thread sanitizer sees without Qt's synchronisation.
    ~SimReadBackBench()
    {
        QMetaObject::invokeMethod(worker_, "sl_dev_dislinked", Qt::BlockingQueuedConnection);
        if (reader_) {
            reader_->request_stop();
            reader_->wait();
            while (!reader_ended_.load(std::memory_order_acquire))
                QThread::yieldCurrentThread();
        }
        thread_.quit();
        thread_.wait();
        while (!worker_ended_.load(std::memory_order_acquire))
            QThread::yieldCurrentThread();
        delete worker_;
        if (transport_ == Hid)
            set_hid_api(nullptr);
        link_type = 0;
    }
    SimReadBackBench(const SimReadBackBench&) = delete;
    SimReadBackBench& operator=(const SimReadBackBench&) = delete;

    WriteWorker* worker() const { return worker_; }

    // Device bytes sent without a request (serial links only).
    void send_to_host(const QByteArray& bytes)
    {
        if (pty_)
            pty_->send_to_host(bytes);
    }

    // Opens the link and waits for the result. Everything that crosses to
    // the worker goes through Qt's queued calls by name and comes back
    // through queued connections, so no test-side object is shared.
    bool open()
    {
        QObject context;
        bool answered = false;
        bool result = false;
        QObject::connect(worker_, &WriteWorker::si_open_res, &context, [&](bool res) {
            answered = true;
            result = res;
        });
        QMetaObject::invokeMethod(worker_, "sl_dev_linked", Qt::QueuedConnection);
        return QTest::qWaitFor([&] { return answered; }, kOpenWaitMs) && result;
    }

    SimDevice device;
    std::shared_ptr<SimReadBackOptions> options;

private:
    Transport transport_;
    std::unique_ptr<SimPty> pty_;
    std::unique_ptr<SimHidDevice> hid_;
    std::unique_ptr<HidReadThread> reader_;
    QThread thread_;
    WriteWorker* worker_ = nullptr;
    std::atomic<bool> worker_ended_{false};
    std::atomic<bool> reader_ended_{false};
};
