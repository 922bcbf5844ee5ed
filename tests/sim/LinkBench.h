#pragma once

#include "DeviceGlobals.h"
#include "HidLink.h"
#include "HidReadThread.h"
#include "LinkShutdown.h"
#include "TsanHandover.h"
#include "WriteWorker.h"

#include <QStringList>
#include <QThread>
#include <memory>

// A worker in its own thread as the main window runs it, with the given
// serial candidates and shortened waits; with a HID layer given, that layer
// is installed and the reader runs too. Slots are called by name, queued
// like the main window's signals.
class LinkBench {
public:
    static LinkTimings fast_timings()
    {
        LinkTimings t;
        t.serial_pause_ms = 5;
        t.probe_wait_ms = 300;
        t.reader_idle_ms = 5;
        return t;
    }

    LinkBench(int link, const QStringList& serial_ports, HidApi* hid = nullptr)
    {
        link_type = link;
        if (hid)
            set_hid_api(hid);
        hid_in_use_ = hid != nullptr;
        worker_ = new WriteWorker;
        worker_->set_port_lister([serial_ports] { return serial_ports; });
        worker_->set_timings(fast_timings());
        worker_->moveToThread(&thread_);
        if (hid_in_use_) {
            QObject::connect(&reader_, &HidReadThread::si_readText, worker_, &WriteWorker::sl_receive_msg_HID);
            reader_.set_timings(fast_timings());
        }
        thread_.start();
        if (hid_in_use_)
            reader_.start(QThread::HighestPriority);
    }
    ~LinkBench()
    {
        stop();
        delete worker_;
        if (hid_in_use_)
            set_hid_api(nullptr);
        link_type = 0;
    }
    LinkBench(const LinkBench&) = delete;
    LinkBench& operator=(const LinkBench&) = delete;

    void stop()
    {
        if (!stopped_)
            LinkShutdown::stop(*worker_, thread_, hid_in_use_ ? &reader_ : nullptr);
        stopped_ = true;
    }

    WriteWorker* worker() const { return worker_; }
    HidReadThread& reader() { return reader_; }

    void post(const char* slot, QGenericArgument a0 = QGenericArgument(), QGenericArgument a1 = QGenericArgument(),
              QGenericArgument a2 = QGenericArgument())
    {
        TsanHandover::release();
        QMetaObject::invokeMethod(worker_, slot, Qt::QueuedConnection, a0, a1, a2);
    }
    // The same, returning once the slot has run.
    void run(const char* slot, QGenericArgument a0 = QGenericArgument(), QGenericArgument a1 = QGenericArgument(),
             QGenericArgument a2 = QGenericArgument())
    {
        TsanHandover::release();
        QMetaObject::invokeMethod(worker_, slot, Qt::BlockingQueuedConnection, a0, a1, a2);
        TsanHandover::acquire();
    }

private:
    QThread thread_;
    HidReadThread reader_;
    WriteWorker* worker_ = nullptr;
    bool hid_in_use_ = false;
    bool stopped_ = false;
};
