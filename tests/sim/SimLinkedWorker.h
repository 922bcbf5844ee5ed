#pragma once

#include "DeviceGlobals.h"
#include "LinkBench.h"
#include "SignalRecorder.h"
#include "SimDevice.h"
#include "SimPty.h"
#include "TsanHandover.h"

#include <QList>
#include <QTest>

// A worker in its own thread linked over a pseudo-terminal to a simulated
// device of one model, as the main window runs it once connected: after
// open() device_connected is set and the device's frame log starts empty.
// The test connects the signals of its editors to worker().
class SimLinkedWorker {
public:
    static constexpr int kOpenWaitMs = 20000;
    static constexpr int kFrameWaitMs = 5000;
    static constexpr int kSettleMs = 400;   // long enough for a stray frame to arrive

    explicit SimLinkedWorker(int model = 0) : device(model), pty(device), bench(kLinkSerial, {pty.port_name()}) {}
    ~SimLinkedWorker() { device_connected = false; }
    SimLinkedWorker(const SimLinkedWorker&) = delete;
    SimLinkedWorker& operator=(const SimLinkedWorker&) = delete;

    WriteWorker* worker() const { return bench.worker(); }

    bool open()
    {
        if (!pty.is_open())
            return false;
        SignalRecorder opened(bench.worker(), &WriteWorker::si_open_res);
        bench.post("sl_dev_linked");
        if (!opened.wait_for(1, kOpenWaitMs) || !opened.calls().first().first().toBool())
            return false;
        device_connected = true;
        // The probe's heartbeat is not the test's.
        QTest::qWait(kSettleMs);
        device.clear_log();
        return true;
    }

    // To be called once the editor's signals are connected to the worker:
    // the worker thread reads those connections when it runs the sends, and
    // the editor's end deletes them.
    static void connections_made(QObject* editor)
    {
        hand_over_connections_of(editor);
    }

    // Every frame received once `count` have come and a while has passed.
    QList<QByteArray> frames(int count)
    {
        device.wait_for_frames(count, kFrameWaitMs);
        QTest::qWait(kSettleMs);
        return device.received_frames();
    }

    SimDevice device;
    SimPty pty;
    LinkBench bench;
};
