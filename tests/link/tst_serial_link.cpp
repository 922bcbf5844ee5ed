/*
 * Tests the serial link against simulated devices, each behind its own pseudo-terminal. Opening
 * with sl_dev_linked walks the listed ports and sends up to three heartbeat probes to each one. It
 * links to the first port whose reply is a valid device frame; other ports are dropped and the
 * search moves on. SimFaults make a device prepend junk, split, delay, echo, withhold or corrupt
 * its replies, and drop_next_replies discards a given number of answers. Each test then checks
 * si_open_res, si_Receive, si_curdev_removed, the frames devices received and captured log lines.
 */
#include "FrameCodec.h"
#include "LogCapture.h"
#include "MessageType.h"
#include "LinkBench.h"
#include "SimDevice.h"
#include "SignalRecorder.h"
#include "SimPty.h"

#include <QtTest>

// Required so SimFaults can be a QTest data column.
Q_DECLARE_METATYPE(SimFaults)

namespace {
constexpr int kOpenWaitMs = 20000;
constexpr int kSettleMs = 400;
// The exact bytes every device must receive as its first frame.
const QByteArray kHeartbeatFrame = QByteArray::fromHex("aa8802400244");
const QByteArray kHeartbeatBody = QByteArray::fromHex("024002");

int heartbeats(const SimDevice& d) { return d.received_of_type(MessageType::kHeartbeat).size(); }

// A framed device reply, used to show that later input reaches the parser as si_Receive.
QByteArray heartbeat_reply()
{
    return FrameCodec::device_frame(QByteArray::fromHex("41010001") + QByteArray("SIMDM1.0"));
}

// A simulated device behind its own pty.
struct SimPort {
    SimDevice device;
    // Built from device, so it must be declared after it.
    SimPty pty{device};
    explicit SimPort(const SimFaults& faults = SimFaults()) { device.set_faults(faults); }
    QString name() const { return pty.port_name(); }
};

SimFaults silent()
{
    SimFaults f;
    f.silent = true;
    return f;
}

SimFaults echoing()
{
    SimFaults f;
    f.echo_only = true;
    return f;
}

bool open_result(SignalRecorder& opened)
{
    // Exactly one result, and it must be true.
    return opened.wait_for(1, kOpenWaitMs) && opened.count() == 1 && opened.calls().first().first().toBool();
}
} // namespace

class TestSerialLink : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void probe_takes_only_a_device_frame_data();
    void probe_takes_only_a_device_frame();
    void silent_port_is_given_up_for_the_device();
    void failed_search_leaves_nothing_open();
    void replies_are_parsed_across_reads();
    void removal_of_the_linked_port_closes_it();
    void close_signals_once();
    void one_named_port_and_reopen();
};

void TestSerialLink::initTestCase()
{
    // Without a pseudo-terminal every test would fail, so the class stops here with a clear
    // message.
    SimPort probe;
    QVERIFY2(probe.pty.is_open(), "no pseudo-terminal available");
}

// QtTest pairs this with the test of the same name minus _data. Dropped answers count as
// unanswered probes: 2 dropped links on probe 3, and 3 dropped fails. Every failing row uses all 3
// probes.
void TestSerialLink::probe_takes_only_a_device_frame_data()
{
    QTest::addColumn<SimFaults>("faults");
    QTest::addColumn<int>("dropped");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<int>("probes");

    SimFaults junk;
    junk.junk_before = QByteArray::fromHex("0055885513");
    SimFaults split;
    split.split_size = 3;
    SimFaults bad_sum;
    bad_sum.bad_checksum = true;
    SimFaults slow;
    slow.delay_ms = 100;

    QTest::newRow("device answers") << SimFaults() << 0 << true << 1;
    QTest::newRow("device answers the third probe") << SimFaults() << 2 << true << 3;
    QTest::newRow("junk before the answer") << junk << 0 << true << 1;
    QTest::newRow("answer split across reads") << split << 0 << true << 1;
    QTest::newRow("answer late but within the wait") << slow << 0 << true << 1;
    QTest::newRow("silent port") << silent() << 0 << false << 3;
    QTest::newRow("echoing port") << echoing() << 0 << false << 3;
    QTest::newRow("answers with bad checksums") << bad_sum << 0 << false << 3;
    QTest::newRow("device drops every answer") << SimFaults() << 3 << false << 3;
}

void TestSerialLink::probe_takes_only_a_device_frame()
{
    QFETCH(SimFaults, faults);
    QFETCH(int, dropped);
    QFETCH(bool, linked);
    QFETCH(int, probes);

    SimPort port(faults);
    port.device.drop_next_replies(dropped);
    LinkBench bench(1, {port.name()});
    SignalRecorder opened(bench.worker(), &WriteWorker::si_open_res);
    bench.post("sl_dev_linked");
    QCOMPARE(open_result(opened), linked);
    QCOMPARE(heartbeats(port.device), probes);
    // value(0) yields an empty array when nothing arrived, so that case fails the comparison
    // instead of indexing past the end.
    QCOMPARE(port.device.received_frames().value(0), kHeartbeatFrame);
}

// The first port stays silent through three probes; the device on the
// second is linked, and what it sends later reaches the parser.
void TestSerialLink::silent_port_is_given_up_for_the_device()
{
    SimPort mute(silent());
    SimPort device;
    LogCapture log;
    LinkBench bench(1, {mute.name(), device.name()});
    SignalRecorder opened(bench.worker(), &WriteWorker::si_open_res);
    SignalRecorder received(bench.worker(), &WriteWorker::si_Receive);
    bench.post("sl_dev_linked");
    QVERIFY(open_result(opened));
    // Three probes on the silent port plus one on the device give 4 sl_heart lines and two port
    // opens.
    QCOMPARE(heartbeats(mute.device), 3);
    QCOMPARE(heartbeats(device.device), 1);
    QCOMPARE(log.count("dev_port->open"), 2);
    QCOMPARE(log.count("sl_heart"), 4);

    device.pty.send_to_host(heartbeat_reply());
    QVERIFY(received.wait_for(1, kOpenWaitMs));
    QCOMPARE(received.count(), 1);

    // After linking, commands go only to the linked device: it gains a second frame and the silent
    // port stays at 3.
    bench.post("sl_outchannel_set_mute", Q_ARG(int, 0), Q_ARG(bool, true));
    QVERIFY(device.device.wait_for_frames(2, kOpenWaitMs));
    QCOMPARE(device.device.received_frames().last(), FrameCodec::host_frame(QByteArray::fromHex("0100ffffffffffffffffffffffffff7f")));
    QCOMPARE(mute.device.received_frames().size(), 3);
}

// After a search that found nothing no port stays open: later commands go
// nowhere and a close has nothing to report.
void TestSerialLink::failed_search_leaves_nothing_open()
{
    SimPort mute(silent());
    SimPort echo(echoing());
    // Silent, echoing and absent ports: the search fails, later commands write nothing to any of
    // them, and the close has no removal to report.
    LinkBench bench(1, {mute.name(), echo.name(), QStringLiteral("/dev/nonexistent-port")});
    SignalRecorder opened(bench.worker(), &WriteWorker::si_open_res);
    SignalRecorder removed(bench.worker(), &WriteWorker::si_curdev_removed);
    bench.post("sl_dev_linked");
    QVERIFY(opened.wait_for(1, kOpenWaitMs));
    QCOMPARE(opened.calls().first().first().toBool(), false);

    LogCapture log;
    bench.post("sl_heart", Q_ARG(QByteArray, kHeartbeatBody));
    bench.post("sl_outchannel_set_gain", Q_ARG(int, 1), Q_ARG(float, -3.0f));
    bench.post("sl_request_data", Q_ARG(QByteArray, QByteArray::fromHex("f001f1ff")));
    bench.run("sl_dev_dislinked");
    QTest::qWait(kSettleMs);
    QCOMPARE(mute.device.received_frames().size(), 3);
    QCOMPARE(echo.device.received_frames().size(), 3);
    QCOMPARE(removed.count(), 0);
    for (const QString& line : log.lines())
        QVERIFY2(!line.startsWith("PC write"), qPrintable(line));
}

// Replies come in 2-byte pieces 3 ms apart after junk, yet each of the 5 heartbeats must yield
// exactly one si_Receive and no more.
void TestSerialLink::replies_are_parsed_across_reads()
{
    SimFaults faults;
    faults.split_size = 2;
    faults.split_pause_ms = 3;
    faults.junk_before = QByteArray::fromHex("00ff55");
    SimPort device(faults);
    LinkBench bench(1, {device.name()});
    SignalRecorder opened(bench.worker(), &WriteWorker::si_open_res);
    SignalRecorder received(bench.worker(), &WriteWorker::si_Receive);
    bench.post("sl_dev_linked");
    QVERIFY(open_result(opened));

    constexpr int kBeats = 5;
    for (int i = 0; i < kBeats; ++i)
        bench.post("sl_heart", Q_ARG(QByteArray, kHeartbeatBody));
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), kBeats, kOpenWaitMs);
    QTest::qWait(kSettleMs);
    QCOMPARE(received.count(), kBeats);
}

void TestSerialLink::removal_of_the_linked_port_closes_it()
{
    SimPort device;
    const QString name = device.name();
    LinkBench bench(1, {name});
    SignalRecorder opened(bench.worker(), &WriteWorker::si_open_res);
    SignalRecorder removed(bench.worker(), &WriteWorker::si_curdev_removed);
    bench.post("sl_dev_linked");
    QVERIFY(open_result(opened));

    LogCapture log;
    // A name other than the linked port is ignored; the linked name closes it and logs once.
    bench.run("sl_dev_removed", Q_ARG(QString, QStringLiteral("/dev/ttyUSB7")));
    QCOMPARE(removed.count(), 0);
    bench.run("sl_dev_removed", Q_ARG(QString, name));
    QVERIFY(removed.wait_for(1, kOpenWaitMs));
    QCOMPARE(log.count("current dev removed"), 1);

    // A repeated notice emits nothing, and the heartbeat after the close never reaches the device,
    // which keeps only its opening probe.
    bench.post("sl_dev_removed", Q_ARG(QString, name));
    bench.run("sl_heart", Q_ARG(QByteArray, kHeartbeatBody));
    QTest::qWait(kSettleMs);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(heartbeats(device.device), 1);
}

void TestSerialLink::close_signals_once()
{
    SimPort device;
    LinkBench bench(1, {device.name()});
    SignalRecorder opened(bench.worker(), &WriteWorker::si_open_res);
    SignalRecorder removed(bench.worker(), &WriteWorker::si_curdev_removed);
    bench.post("sl_dev_linked");
    QVERIFY(open_result(opened));
    // The second close finds nothing open and emits nothing.
    bench.post("sl_dev_dislinked");
    bench.post("sl_dev_dislinked");
    bench.run("sl_heart", Q_ARG(QByteArray, kHeartbeatBody));
    QTRY_COMPARE(removed.count(), 1);
    QTest::qWait(kSettleMs);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(heartbeats(device.device), 1);
}

void TestSerialLink::one_named_port_and_reopen()
{
    SimPort device;
    const QString name = device.name();
    // No port list, so a reopen with nothing linked fails.
    LinkBench bench(1, {});
    SignalRecorder opened(bench.worker(), &WriteWorker::si_open_res);
    SignalRecorder received(bench.worker(), &WriteWorker::si_Receive);

    bench.post("sl_dev_reopen");
    QTRY_COMPARE(opened.count(), 1);
    QCOMPARE(opened.take_first().first().toBool(), false);

    // Opening a named port sends no probe, so the device has received 0 frames; a later reopen
    // succeeds on that port.
    bench.post("sl_oneDev_linked", Q_ARG(QString, name));
    QTRY_COMPARE(opened.count(), 1);
    QCOMPARE(opened.take_first().first().toBool(), true);
    QCOMPARE(device.device.received_frames().size(), 0);

    bench.post("sl_dev_reopen");
    QTRY_COMPARE(opened.count(), 1);
    QCOMPARE(opened.take_first().first().toBool(), true);

    // One heartbeat gets exactly one reply, with none left over after the pause.
    bench.post("sl_heart", Q_ARG(QByteArray, kHeartbeatBody));
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), 1, kOpenWaitMs);
    QTest::qWait(kSettleMs);
    QCOMPARE(received.count(), 1);
}

QTEST_GUILESS_MAIN(TestSerialLink)
#include "tst_serial_link.moc"
