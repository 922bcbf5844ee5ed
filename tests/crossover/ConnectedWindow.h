#pragma once

// The main window of one model connected to the simulated device, and the
// output-channel frames the device received since the last clear.

#include "DeviceCommands.h"
#include "FrameCodec.h"
#include "MessageType.h"
#include "WindowBench.h"
#include "WriteWorker.h"

#include <QTest>

class ConnectedWindow {
public:
    static constexpr int kFrameWaitMs = 20000;
    static constexpr int kQuietMs = 300;

    explicit ConnectedWindow(int model) : bench(model) {}

    // Shown, connected, the read-back over and the device's log empty.
    bool connect()
    {
        TAVRO& w = bench.build();
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            return false;
        // Received in this thread: a spy would record in the worker's thread
        // what this one reads.
        bool answered = false;
        bool opened = false;
        const QMetaObject::Connection answer
            = QObject::connect(w.worker, &WriteWorker::si_open_res, &w, [&answered, &opened](bool ok) {
                  answered = true;
                  opened = ok;
              });
        emit w.si_dev_opens();
        const bool in_time = QTest::qWaitFor([&answered] { return answered; }, kOpenWaitMs);
        QObject::disconnect(answer);
        if (!in_time || !opened)
            return false;
        device_connected = true;
        QTest::qWait(kQuietMs);
        bench.device.clear_log();
        return true;
    }

    TAVRO& window() { return *bench.window; }

    // Payloads (message type first) of the output-channel frames received.
    QList<QByteArray> output_payloads() const { return bench.device.received_of_type(MessageType::kOutput); }

    // Waits for `count` output-channel frames, then a little longer so that
    // one too many would show.
    QList<QByteArray> wait_for_outputs(int count)
    {
        if (!QTest::qWaitFor([this, count] { return output_payloads().size() >= count; }, kFrameWaitMs))
            return output_payloads();
        QTest::qWait(kQuietMs);
        return output_payloads();
    }

    void clear_log() { bench.device.clear_log(); }

    // The payload of a frame built by the host's commands.
    static QByteArray payload(const QByteArray& frame)
    {
        return frame.mid(FrameCodec::kHeaderSize + 1, frame.size() - FrameCodec::kOverhead);
    }

    WindowBench bench;

private:
    static constexpr int kOpenWaitMs = 20000;
};
