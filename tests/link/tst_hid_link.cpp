/*
 * Exercises the HID link end to end by pairing a simulated device behind a simulated HID endpoint
 * with a LinkBench built with 2, the value the switching test stores in link_type to get the HID
 * link. Tests drive the WriteWorker by posting or running slots by name. They then check the
 * recorded signals, the frames the device received, captured log lines and counters kept by the
 * simulated HID. Opening always goes through sl_dev_linked and a wait on si_open_res. Closing
 * comes from sl_dev_dislinked, removal notices, the reader's close request or stopping the bench.
 * The globals link_type, hid_mutex and hid_handle are set or read directly from the tests.
 */
#include "DeviceGlobals.h"
#include "FrameCodec.h"
#include "HidLink.h"
#include "HidReadThread.h"
#include "LogCapture.h"
#include "MessageType.h"
#include "LinkBench.h"
#include "SimDevice.h"
#include "SimHidDevice.h"
#include "SignalRecorder.h"
#include "SimPty.h"
#include "WriteWorker.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
// Upper bound only: the waits return as soon as their condition holds.
constexpr int kWaitMs = 20000;
// Pause used after a condition is met, to show that nothing further happens, such as a second
// removal signal.
constexpr int kSettleMs = 300;
const QByteArray kHeartbeatBody = QByteArray::fromHex("024002");

// Counts heartbeat messages a simulated device has taken in, which shows which link a write
// actually went to.
int heartbeats(const SimDevice& d) { return d.received_of_type(MessageType::kHeartbeat).size(); }

// The worker and the reader on the HID link to the simulated device.
struct HidBench {
    SimDevice device;
    // Built from device, so it is declared after it; link is built from &hid and is declared last,
    // so it is destroyed first.
    SimHidDevice hid{device};
    LinkBench link;

    // The serial port list is only needed by the switching test, where link_type 1 opens a
    // pty-backed device instead.
    explicit HidBench(const QStringList& serial_ports = {}) : link(2, serial_ports, &hid) {}

    bool open()
    {
        // The recorder is attached before posting so a fast result cannot be missed.
        SignalRecorder opened(link.worker(), &WriteWorker::si_open_res);
        link.post("sl_dev_linked");
        // Succeeds only if a result arrives within kWaitMs and its first argument is true.
        return opened.wait_for(1, kWaitMs) && opened.calls().first().first().toBool();
    }
};
} // namespace

class TestHidLink : public QObject {
    Q_OBJECT
private slots:
    void open_write_and_close_under_load();
    void open_while_open_answers_success();
    void absent_device_fails_to_open();
    void removal_is_noticed_by_enumeration();
    void reader_closes_on_request();
    void start_open_stop_cycles_leave_no_stale_call();
    void switching_link_type_closes_the_other_link();
};

void TestHidLink::open_write_and_close_under_load()
{
    HidBench bench;
    LogCapture log;
    QVERIFY(bench.open());
    // A single successful open must log exactly one line of this text.
    QCOMPARE(log.count("hid_open  true"), 1);

    SignalRecorder received(bench.link.worker(), &WriteWorker::si_Receive);
    SignalRecorder removed(bench.link.worker(), &WriteWorker::si_curdev_removed);
    constexpr int kRounds = 40;
    // 40 blocks of 128 bytes; byte i is i*13 truncated to a char, e.g. byte 20 gives 260, stored
    // as 4, so no two neighbouring blocks match.
    QByteArray image(128 * kRounds, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = static_cast<char>(i * 13);
    QTemporaryDir dir;
    QFile file(dir.filePath("image.bin"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(image) == image.size());
    file.close();
    // The worker loads the file first; each sl_mcu_binData(i) then sends block i, as the final
    // block check shows.
    bench.link.post("sl_binFile", Q_ARG(QString, file.fileName()));
    for (int i = 0; i < kRounds; ++i) {
        bench.link.post("sl_heart", Q_ARG(QByteArray, kHeartbeatBody));
        bench.link.post("sl_mcu_binData", Q_ARG(int, i));
    }
    // One si_Receive per round marks the end of the traffic; the device then holds 80 frames, a
    // heartbeat and a block for each round.
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), kRounds, kWaitMs);
    QCOMPARE(bench.device.received_frames().size(), 2 * kRounds);
    QCOMPARE(bench.device.rejected_frames(), 0);
    QCOMPARE(bench.hid.malformed_reports(), 0);
    const QList<QByteArray> blocks = bench.device.received_of_type(MessageType::kUpgrade);
    QCOMPARE(blocks.size(), kRounds);
    // The first 5 bytes of each stored upgrade message are skipped; the rest of the last one must
    // be the image's final 128 bytes.
    QCOMPARE(blocks.last().mid(5), image.right(128));

    // A frame longer than one input report arrives in pieces and is whole again.
    bench.hid.send_to_host(FrameCodec::device_frame(QByteArray(1, '\x7E') + QByteArray(150, '\x55')));
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), kRounds + 1, kWaitMs);
    QVERIFY(!log.lines().filter(QRegularExpression("^ Data Read:  ")).isEmpty());

    bench.link.post("sl_dev_dislinked");
    // The close emits si_curdev_removed once; stopping afterwards must neither emit again nor
    // close the handle a second time.
    QTRY_COMPARE(removed.count(), 1);
    QVERIFY(!bench.hid.is_open());
    QCOMPARE(bench.hid.close_count(), 1);
    bench.link.stop();
    QCOMPARE(removed.count(), 1);
    // Counts HID calls made on a handle that was already closed.
    QCOMPARE(bench.hid.stale_handle_calls(), 0);
}

void TestHidLink::open_while_open_answers_success()
{
    HidBench bench;
    QVERIFY(bench.open());
    // A second open while open reports success without opening again, so open_count stays 1.
    QVERIFY(bench.open());
    QCOMPARE(bench.hid.open_count(), 1);
}

void TestHidLink::absent_device_fails_to_open()
{
    HidBench bench;
    // With the device unplugged before opening, the open fails, is logged once and never reaches
    // the device.
    bench.hid.unplug();
    LogCapture log;
    QVERIFY(!bench.open());
    QCOMPARE(log.count("hid_open  false"), 1);
    QCOMPARE(bench.hid.open_count(), 0);
}

// The removal notices name serial ports; on the HID link each one makes the
// worker look for the device, and only a device that is gone is closed.
void TestHidLink::removal_is_noticed_by_enumeration()
{
    HidBench bench;
    QVERIFY(bench.open());
    SignalRecorder removed(bench.link.worker(), &WriteWorker::si_curdev_removed);
    // The device is still present, so this notice leaves the link open and emits nothing.
    bench.link.run("sl_dev_removed", Q_ARG(QString, QStringLiteral("ttyUSB0")));
    QTest::qWait(kSettleMs);
    QCOMPARE(removed.count(), 0);
    QVERIFY(bench.hid.is_open());

    // Unplugging emits nothing by itself; the next write logs the disconnect once.
    bench.hid.unplug();
    LogCapture log;
    bench.link.run("sl_heart", Q_ARG(QByteArray, kHeartbeatBody));
    QCOMPARE(log.count("PC write failed device disconnected"), 1);

    // The first notice finds the device gone and closes; the second finds nothing open, so the
    // count stays at 1 after the pause.
    bench.link.post("sl_dev_removed", Q_ARG(QString, QStringLiteral("ttyUSB0")));
    bench.link.post("sl_dev_removed", Q_ARG(QString, QStringLiteral("ttyUSB1")));
    QTRY_COMPARE(removed.count(), 1);
    QTest::qWait(kSettleMs);
    QCOMPARE(removed.count(), 1);
    QVERIFY(!bench.hid.is_open());
    bench.link.stop();
    QCOMPARE(bench.hid.stale_handle_calls(), 0);
}

void TestHidLink::reader_closes_on_request()
{
    HidBench bench;
    QVERIFY(bench.open());
    // The reader closes the handle itself; later writes log that no HID device is open and reach
    // nothing, and stop does not close again.
    bench.link.reader().request_close();
    QTRY_VERIFY(!bench.hid.is_open());
    LogCapture log;
    bench.link.run("sl_heart", Q_ARG(QByteArray, kHeartbeatBody));
    QCOMPARE(log.count("PC write failed no HID device open"), 1);
    QCOMPARE(heartbeats(bench.device), 0);
    bench.link.stop();
    QCOMPARE(bench.hid.close_count(), 1);
    QCOMPARE(bench.hid.stale_handle_calls(), 0);
}

// Stopping with traffic in flight: the link closes in the worker thread, the
// reader ends, and no call ever reaches a closed handle.
void TestHidLink::start_open_stop_cycles_leave_no_stale_call()
{
    // Five fresh benches, each stopped with traffic still queued.
    for (int cycle = 0; cycle < 5; ++cycle) {
        auto bench = std::make_unique<HidBench>();
        QVERIFY(bench->open());
        for (int i = 0; i < 20; ++i)
            bench->link.post("sl_heart", Q_ARG(QByteArray, kHeartbeatBody));
        // Up to 20 heartbeats may still be pending when stop is called.
        bench->link.stop();
        QVERIFY(bench->link.reader().isFinished());
        QVERIFY(!bench->hid.is_open());
        QCOMPARE(bench->hid.stale_handle_calls(), 0);
        {
            // hid_handle is read under hid_mutex so the check does not race with another thread.
            std::lock_guard<FifoMutex> hold(hid_mutex);
            QVERIFY(hid_handle == nullptr);
        }
    }
}

// A switch sets the new link type first; the close that follows still
// closes the link of the old type, then the new one opens.
void TestHidLink::switching_link_type_closes_the_other_link()
{
    SimDevice serial_device;
    SimPty pty(serial_device);
    HidBench bench({pty.port_name()});
    SignalRecorder opened(bench.link.worker(), &WriteWorker::si_open_res);
    SignalRecorder removed(bench.link.worker(), &WriteWorker::si_curdev_removed);

    // Start on the serial link, whose open probes the pty device once.
    link_type = 1;
    bench.link.post("sl_dev_linked");
    QVERIFY(opened.wait_for(1, kWaitMs));
    QVERIFY(opened.take_first().first().toBool());

    // The serial close still emits removal, and the heartbeat after the reopen reaches only the
    // HID device; the serial device keeps its single probe.
    link_type = 2;
    bench.link.post("sl_dev_dislinked");
    bench.link.post("sl_dev_linked");
    bench.link.post("sl_heart", Q_ARG(QByteArray, kHeartbeatBody));
    QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 1, kWaitMs);
    QVERIFY(opened.take_first().first().toBool());
    QCOMPARE(removed.count(), 1);
    QVERIFY(bench.hid.is_open());
    QTRY_COMPARE(heartbeats(bench.device), 1);
    QCOMPARE(heartbeats(serial_device), 1);

    // Back to serial: the HID link closes (removal count 2), the reopen probes the serial device
    // again (2), and the HID count stays at 1.
    link_type = 1;
    bench.link.post("sl_dev_dislinked");
    bench.link.post("sl_dev_linked");
    QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 1, kWaitMs);
    QVERIFY(opened.take_first().first().toBool());
    QCOMPARE(removed.count(), 2);
    QVERIFY(!bench.hid.is_open());
    QCOMPARE(heartbeats(serial_device), 2);
    QCOMPARE(heartbeats(bench.device), 1);
}

QTEST_GUILESS_MAIN(TestHidLink)
#include "tst_hid_link.moc"
