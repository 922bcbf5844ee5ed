/*
 * Drives the main window through a WindowBench, with a simulated device behind a pseudo-terminal
 * or a simulated HID device, and checks how the link opens, is kept alive by heartbeats, is
 * dropped, and is torn down. Each case builds its own bench and may change its timings, port
 * lister, faults or responders before build(). It then shows the window and polls with QTRY_
 * macros for at most kWaitMs. MessageCatcher collects the message boxes shown, so a case can
 * require an exact set of texts or none at all. SignalRecorder and QSignalSpy count worker and
 * window signals. Cases read the shared globals device_connected and link_type, and the settings
 * file info.txt in a temporary working directory.
 */
#include "EqSettingWidget.h"
#include "FrameCodec.h"
#include "HidLink.h"
#include "LinkProcessDlg.h"
#include "MessageCatcher.h"
#include "MessageType.h"
#include "OutSettingWidget.h"
#include "SimHidDevice.h"
#include "SignalRecorder.h"
#include "SimReadBackCheck.h"
#include "StockDoubleSpinBox.h"
#include "SignalRecorder.h"
#include "WindowBench.h"
#include "WriteWorker.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

namespace {

// Upper bound for every asynchronous wait. QTRY_ macros return as soon as their condition holds,
// so the large value only costs time when a case fails. factory_reset also uses it as a heartbeat
// and long-exchange timeout so that those timers cannot fire during that case.
constexpr int kWaitMs = 20000;

// A serial port list the test changes while the window polls it.
struct PortList {
    // The list is shared so that lister copies already handed to the bench see later edits made
    // through ports.
    std::shared_ptr<QStringList> ports = std::make_shared<QStringList>();
    // The lambda holds its own reference to the list and returns a fresh copy on each poll. It
    // therefore stays valid even when the PortList is declared after the bench and destroyed
    // before it.
    SerialPortLister lister() const
    {
        auto list = ports;
        return [list] { return *list; };
    }
};

// Every heartbeat frame in the simulated device's receive log.
QList<QByteArray> heartbeats(const SimDevice& device)
{
    return device.received_of_type(MessageType::kHeartbeat);
}

// Matches by substring, so a message with extra detail around the expected text still counts.
bool has_message(const MessageCatcher& catcher, const QString& text)
{
    for (const QString& t : catcher.texts())
        if (t.contains(text))
            return true;
    return false;
}

} // namespace

class TestLinkControl : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void first_show_connects_and_reads_back_data();
    void first_show_connects_and_reads_back();
    void heartbeat_keeps_an_answering_device();
    void silent_device_is_dropped_without_message();
    void later_shows_and_button_toggles();
    void new_connection_names_no_preset();
    void failed_open_shows_its_message_once();
    void another_model_and_a_stall_data();
    void another_model_and_a_stall();
    void unchecking_during_the_read_back_ends_quietly();
    void old_long_exchange_timer_spares_a_new_link();
    void port_arrival_and_removal();
    void arrival_while_opening_is_ignored();
    void hid_arrival_connects_through_the_hid_link();
    void link_type_switch_closes_then_opens();
    void factory_reset_data();
    void factory_reset();
    void closing_during_the_read_back_ends_it_quietly();

private:
    // Becomes the working directory for the whole run, so info.txt is written and read here.
    QTemporaryDir dir_;
};

void TestLinkControl::initTestCase()
{
    QVERIFY(dir_.isValid());
    // Relative file names such as info.txt now resolve inside the temporary directory.
    QDir::setCurrent(dir_.path());
}

void TestLinkControl::init()
{
    // Each case starts without saved settings, and therefore with the default link type. The HID
    // case writes its own file afterwards.
    QFile::remove(QStringLiteral("info.txt"));
}

void TestLinkControl::first_show_connects_and_reads_back_data()
{
    // Each row's model index is passed to WindowBench; the row name gives that model's output
    // count.
    QTest::addColumn<int>("model");
    QTest::newRow("10 outputs") << 0;
    QTest::newRow("12 outputs") << 1;
    QTest::newRow("16 outputs") << 2;
}

void TestLinkControl::first_show_connects_and_reads_back()
{
    QFETCH(int, model);
    WindowBench bench(model);
    {
        // The simulated state is changed while the device lock is held. The seed differs per model
        // (7, 8, 9), so the read-back must carry values that are not defaults.
        auto hold = bench.device.lock();
        SimReadBackCheck::vary_state(bench.device.state, 7 + model);
    }
    TAVRO& window = bench.build();
    QVERIFY(bench.show_and_connect(kWaitMs));
    // An empty list means every record the window read back matches the device's snapshot.
    QCOMPARE(SimReadBackCheck::record_differences(bench.device.snapshot()), QStringList());
    QCOMPARE(window.ui.devLinkBtn->text(), QStringLiteral("已连接"));
    QVERIFY(window.ui.devLinkBtn->isChecked());
    QVERIFY(window.load_whole_action->isEnabled());

    // Every strip and the editors of output 0 show the device's values.
    for (int o = 0; o < output_count(); ++o) {
        // The value is compared to one decimal place. Both sides are scaled by 10 and rounded, and
        // the device gain is clamped to the box's range first, because the box cannot show a value
        // outside it. Example: a gain of 15.0 in a box whose maximum is 12 gives 120 on both
        // sides.
        float gain = 0;
        get_channel_gain(o, gain);
        auto* box = window.find_strip(o)->findChild<StockDoubleSpinBox*>(QStringLiteral("gainDspin"));
        // The box shows the gain within its own range.
        QCOMPARE(qRound(box->value() * 10), qRound(qBound(box->minimum(), double(gain), box->maximum()) * 10));
    }
    for (int band = 0; band < kBandCount; ++band) {
        const BandValues v = read_band(0, band);
        QCOMPARE(window.find_band_editor(band)->freq_box()->value(), v.freq);
    }
    QCOMPARE(window.ui.hpass_freq_spin->value(), get_hp_freq(0));
    QCOMPARE(window.ui.lpass_freqSpin->value(), get_lp_freq(0));

    // The heartbeat follows on its interval.
    bench.device.clear_log();
    // Clearing the log first means only heartbeats sent after the connection count. Three of them
    // show the timer repeats rather than firing once.
    QTRY_VERIFY_WITH_TIMEOUT(heartbeats(bench.device).size() >= 3, kWaitMs);
}

void TestLinkControl::heartbeat_keeps_an_answering_device()
{
    WindowBench bench(0);
    TAVRO& window = bench.build();
    QVERIFY(bench.show_and_connect(kWaitMs));
    SignalRecorder closed(window.worker, &WriteWorker::si_curdev_removed);
    // Six loss-timeout periods pass with the device still answering. A loss timer that answers
    // failed to stop would end the link within this window.
    QTest::qWait(bench.setup.window.heart_out_ms * 6);
    QCOMPARE(closed.count(), 0);
    QVERIFY(device_connected);
}

void TestLinkControl::silent_device_is_dropped_without_message()
{
    WindowBench bench(1);
    TAVRO& window = bench.build();
    MessageCatcher catcher;
    QVERIFY(bench.show_and_connect(kWaitMs));
    SimFaults silent;
    // The device stops answering only after the connection is up, so the loss comes from the
    // heartbeat path and not from the open.
    silent.silent = true;
    bench.device.set_faults(silent);
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(!device_connected, kWaitMs);
    const qint64 took = clock.elapsed();
    // The first unanswered tick arms the loss timer; later ticks do not
    // push it back.
    QVERIFY2(took < 2 * bench.setup.window.heartbeat_ms + bench.setup.window.heart_out_ms + 1000,
             qPrintable(QString::number(took)));
    QCOMPARE(window.ui.devLinkBtn->text(), QStringLiteral("未连接"));
    QVERIFY(!window.ui.devLinkBtn->isChecked());
    QVERIFY(!window.heart_timer->isActive());
    QVERIFY(!window.load_local_action->isEnabled());
    // A loss caused by silence shows no message box.
    QCOMPARE(catcher.texts(), QStringList());
}

void TestLinkControl::later_shows_and_button_toggles()
{
    WindowBench bench(0);
    TAVRO& window = bench.build();
    QVERIFY(bench.show_and_connect(kWaitMs));
    // After the first show has connected, hiding and showing the window again must not request
    // another open.
    QSignalSpy opens(&window, &TAVRO::si_dev_opens);
    window.hide();
    window.show();
    QTest::qWait(100);
    QCOMPARE(opens.count(), 0);

    window.ui.devLinkBtn->click();   // unchecks: closes
    QTRY_VERIFY_WITH_TIMEOUT(!device_connected, kWaitMs);
    QCOMPARE(window.ui.devLinkBtn->text(), QStringLiteral("未连接"));
    window.ui.devLinkBtn->click();   // checks: connects again
    // The open request is emitted synchronously by the click, before any connection completes.
    QCOMPARE(opens.count(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(bench.connected(), kWaitMs);
}

// A new connection empties the current preset's name, and the title with
// it: the title and the name it is rebuilt from agree.
void TestLinkControl::new_connection_names_no_preset()
{
    WindowBench bench(1);
    TAVRO& window = bench.build();
    QVERIFY(bench.show_and_connect(kWaitMs));
    // The name is set after connecting. Closing alone must leave it, and the label built from it,
    // unchanged.
    window.show_preset_name(QStringLiteral("客厅"));
    window.ui.devLinkBtn->click();
    QTRY_VERIFY_WITH_TIMEOUT(!device_connected, kWaitMs);
    QCOMPARE(window.ui.bankLab->text(), QStringLiteral("当前音效：客厅"));   // only closed

    window.ui.devLinkBtn->click();
    QTRY_VERIFY_WITH_TIMEOUT(bench.connected(), kWaitMs);
    // The reconnect clears the stored name, and the label falls back to its default text.
    QVERIFY(window.current_preset_name.isEmpty());
    QCOMPARE(window.ui.bankLab->text(), QStringLiteral("当前音效：自定义"));
}

void TestLinkControl::failed_open_shows_its_message_once()
{
    // The false argument gives a bench with no port at all, so the first open fails.
    WindowBench bench(0, false);   // no port at all
    TAVRO& window = bench.build();
    MessageCatcher catcher;
    SignalRecorder result(window.worker, &WriteWorker::si_open_res);
    window.show();
    // Waits for the worker's open result before waiting for the failure message that follows it.
    QVERIFY(result.wait_for(1, kWaitMs));
    QTRY_COMPARE(catcher.texts().size(), 1);
    QVERIFY(has_message(catcher, QStringLiteral("设备连接失败")));
    QVERIFY(!window.ui.devLinkBtn->isChecked());
    QVERIFY(!device_connected);
}

void TestLinkControl::another_model_and_a_stall_data()
{
    QTest::addColumn<bool>("other_model");
    QTest::addColumn<QString>("message");
    // The stall message is a prefix of the mismatch message, which is why the stall row also
    // checks the mismatch words are absent.
    QTest::newRow("another model") << true << QStringLiteral("加载设备参数出错，型号不匹配");
    QTest::newRow("stall") << false << QStringLiteral("加载设备参数出错");
}

void TestLinkControl::another_model_and_a_stall()
{
    QFETCH(bool, other_model);
    QFETCH(QString, message);
    WindowBench bench(2);
    // A 60 ms watchdog makes a stalled read-back fail quickly.
    bench.setup.window.readback_watchdog_ms = 60;
    SimFaults faults;
    faults.other_model = other_model;
    bench.device.set_faults(faults);
    if (!other_model)
        bench.device.set_responder(MessageType::kReadBack, [](SimDevice&, const QByteArray&) {
            return QList<QByteArray>();
        });
    TAVRO& window = bench.build();
    MessageCatcher catcher;
    SignalRecorder closed(window.worker, &WriteWorker::si_curdev_removed);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(!catcher.texts().isEmpty(), kWaitMs);
    // Exactly one message: a failed read-back must not also report the closing link.
    QCOMPARE(catcher.texts().size(), 1);
    QVERIFY2(catcher.texts().first().contains(message), qPrintable(catcher.texts().first()));
    if (!other_model)
        QVERIFY(!catcher.texts().first().contains(QStringLiteral("型号不匹配")));
    QTRY_VERIFY_WITH_TIMEOUT(closed.count() >= 1, kWaitMs);
    QVERIFY(!device_connected);
    QVERIFY(!window.ui.devLinkBtn->isChecked());
    // The read-back flag is cleared, so a later connection can start its own read-back.
    QVERIFY(!window.connect_read_running);
}

void TestLinkControl::unchecking_during_the_read_back_ends_quietly()
{
    WindowBench bench(0);
    // A short watchdog means that, if the read-back were not cancelled, its failure would come
    // within the wait at the end.
    bench.setup.window.readback_watchdog_ms = 100;
    // The device never answers the read-back: the user gives up.
    bench.device.set_responder(MessageType::kReadBack, [](SimDevice&, const QByteArray&) {
        return QList<QByteArray>();
    });
    TAVRO& window = bench.build();
    MessageCatcher catcher;
    // The read-back runs modally: the user's uncheck comes from inside it.
    bool closed = false;
    // The timer runs inside the read-back's modal loop. It clicks the link button once, when the
    // dialog exists; the closed flag prevents a second click.
    QTimer user;
    connect(&user, &QTimer::timeout, &window, [&] {
        if (window.read_back_dialog && !closed) {
            closed = true;
            window.ui.devLinkBtn->click();
        }
    });
    user.start(20);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(closed, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!window.connect_read_running, kWaitMs);
    QVERIFY(!window.read_back_dialog);
    // Waits twelve watchdog periods, long enough for a leftover watchdog to fire and show a
    // message if the cancel had missed it.
    QTest::qWait(bench.setup.window.readback_watchdog_ms * 12);
    QCOMPARE(catcher.texts(), QStringList());
    QVERIFY(!device_connected);
}

void TestLinkControl::old_long_exchange_timer_spares_a_new_link()
{
    // A silent port ahead of the device makes every open take longer than
    // a long exchange's deadline before anything is received.
    SimDevice dead(0);
    SimFaults silent;
    silent.silent = true;
    dead.set_faults(silent);
    // The dead port comes first in the port list, so every open probes it for probe_wait_ms (700)
    // before reaching the device.
    SimPty dead_port(dead);
    WindowBench bench(0);
    bench.setup.ports = [&] { return QStringList{dead_port.port_name(), bench.pty.port_name()}; };
    bench.setup.link.probe_wait_ms = 700;
    // The 1500 ms long-exchange deadline is longer than the dead-port probe, but it is still
    // running when the new search starts.
    bench.setup.window.long_op_ms = 1500;
    TAVRO& window = bench.build();
    QVERIFY(bench.show_and_connect(kWaitMs));
    // A long exchange starts while the device has gone quiet, so no answer
    // stops its timer; then the link is lost.
    bench.device.set_faults(silent);
    QTest::qWait(2 * bench.setup.window.heartbeat_ms);   // answers under way arrive
    // Stops the heartbeat and requests the close directly, standing in for a lost link while the
    // long exchange is still pending.
    window.sl_Heartstop();
    emit window.si_dev_close();
    QTRY_VERIFY_WITH_TIMEOUT(!device_connected, kWaitMs);
    // Closing must stop the long-exchange timer. Otherwise its deadline would later land on the
    // new link.
    QVERIFY(!window.long_op_timer->isActive());

    // A new link opened at once: the old deadline passes during its search.
    bench.device.set_faults(SimFaults());
    SignalRecorder closed(window.worker, &WriteWorker::si_curdev_removed);
    window.ui.devLinkBtn->click();
    QTRY_VERIFY_WITH_TIMEOUT(bench.connected(), kWaitMs);
    QTest::qWait(300);
    // No removal signal after connecting: the old deadline did not end the new link.
    QCOMPARE(closed.count(), 0);
    QVERIFY(bench.connected());
}

void TestLinkControl::port_arrival_and_removal()
{
    WindowBench bench(0);
    // With a 50 ms poll, port-list changes are noticed quickly.
    bench.setup.window.port_poll_ms = 50;
    PortList list;
    bench.setup.ports = list.lister();
    TAVRO& window = bench.build();
    MessageCatcher catcher;
    SignalRecorder result(window.worker, &WriteWorker::si_open_res);
    window.show();   // no port yet: the first open fails
    QVERIFY(result.wait_for(1, kWaitMs));
    QTRY_COMPARE(catcher.texts().size(), 1);

    QSignalSpy opens(&window, &TAVRO::si_dev_opens);
    *list.ports << bench.pty.port_name();   // plugged in while unconnected
    QTRY_VERIFY_WITH_TIMEOUT(bench.connected(), kWaitMs);
    QCOMPARE(opens.count(), 1);

    *list.ports << QStringLiteral("/dev/ttyNOTHING");   // another port while connected
    // Gives several polls the chance to react to the unrelated port; none may start an open while
    // connected.
    QTest::qWait(300);
    QCOMPARE(opens.count(), 1);
    QVERIFY(device_connected);

    // Removing the connected port from the list closes the link.
    list.ports->removeAll(bench.pty.port_name());   // our port removed
    QTRY_VERIFY_WITH_TIMEOUT(!device_connected, kWaitMs);
    QCOMPARE(window.ui.devLinkBtn->text(), QStringLiteral("未连接"));
}

void TestLinkControl::arrival_while_opening_is_ignored()
{
    WindowBench bench(0);
    // A 10 ms poll combined with a 150 ms probe delay means many polls run while the open is in
    // progress.
    bench.setup.window.port_poll_ms = 10;
    PortList list;
    *list.ports << bench.pty.port_name();
    bench.setup.ports = list.lister();
    SimFaults slow;
    slow.delay_ms = 150;   // the probe takes a while
    bench.device.set_faults(slow);
    TAVRO& window = bench.build();
    QSignalSpy opens(&window, &TAVRO::si_dev_opens);
    window.show();
    // show() emits the open request synchronously.
    QCOMPARE(opens.count(), 1);
    *list.ports << QStringLiteral("/dev/ttyLATE");   // arrives while the open runs
    QTRY_VERIFY_WITH_TIMEOUT(bench.connected(), kWaitMs);
    // The port that arrived during the open did not trigger a second open.
    QCOMPARE(opens.count(), 1);
}

void TestLinkControl::hid_arrival_connects_through_the_hid_link()
{
    WindowBench bench(0);
    bench.setup.window.port_poll_ms = 50;
    PortList list;
    bench.setup.ports = list.lister();
    SimDevice hid_device(0);
    SimReadBackResponder::install(hid_device);
    SimHidDevice hid(hid_device);
    // Installs the simulated HID device. It is removed only after the window is gone, so the
    // window never uses a missing HID device.
    set_hid_api(&hid);
    {
        QFile file(QStringLiteral("info.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Written before build(). The window finds the file with the HID link type already saved.
        file.write("otaFileName::C:/;\r\nload_loacl_sceneFileName::C:/;\r\nload_whole_sceneFileName::C:/;\r\n"
                   "save_loacl_sceneFileName::C:/;\r\nsave_whole_sceneFileName::C:/;\r\nlanguage::0;\r\nLinkType::2");
    }
    {
        TAVRO& window = bench.build();
        MessageCatcher catcher;
        SignalRecorder result(window.worker, &WriteWorker::si_open_res);
        window.show();   // nothing plugged in yet
        QVERIFY(result.wait_for(1, kWaitMs));
        hid.plug();
        *list.ports << QStringLiteral("/dev/ttyUSB7");   // a port notice
        QTRY_VERIFY_WITH_TIMEOUT(bench.connected(), kWaitMs);
        QVERIFY(hid.is_open());
        // No frames reached the serial device, so the serial port was never used.
        QCOMPARE(bench.device.received_frames().size(), 0);   // the serial port stayed closed
        // The window is destroyed inside the scope, before the HID device and its API are removed.
        bench.window.reset();
    }
    set_hid_api(nullptr);
}

void TestLinkControl::link_type_switch_closes_then_opens()
{
    WindowBench bench(0);
    SimDevice hid_device(0);
    SimReadBackResponder::install(hid_device);
    SimHidDevice hid(hid_device);
    set_hid_api(&hid);
    hid.plug();
    {
        TAVRO& window = bench.build();
        QVERIFY(bench.show_and_connect(kWaitMs));
        // With no info.txt, the link starts as serial.
        QCOMPARE(int(link_type), kLinkSerial);
        QSignalSpy opens(&window, &TAVRO::si_dev_opens);
        QSignalSpy closes(&window, &TAVRO::si_dev_close);

        // Choosing the link type already in use neither closes nor opens.
        window.uart_action->trigger();   // already serial: nothing
        QCOMPARE(opens.count() + closes.count(), 0);

        window.hid_action->trigger();
        // The switch closes and then opens synchronously, once each.
        QCOMPARE(closes.count(), 1);
        QCOMPARE(opens.count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(bench.connected() && hid.is_open(), kWaitMs);
        QVERIFY(window.hid_reader);
        QFile settings(QStringLiteral("info.txt"));
        QVERIFY(settings.open(QIODevice::ReadOnly));
        // The chosen link type is saved as the last entry of info.txt.
        QVERIFY(settings.readAll().endsWith("LinkType::2"));
        bench.window.reset();
    }
    set_hid_api(nullptr);
}

void TestLinkControl::factory_reset_data()
{
    QTest::addColumn<bool>("read_back_fails");
    QTest::newRow("read-back done") << false;
    QTest::newRow("read-back fails") << true;
}

void TestLinkControl::factory_reset()
{
    QFETCH(bool, read_back_fails);
    WindowBench bench(2);
    bench.setup.window.reset_readback_delay_ms = 200;
    bench.setup.window.readback_watchdog_ms = 50;
    // Only the read-back may end this link: a loaded machine must not drop
    // it for a late heartbeat answer while the question is open.
    bench.setup.window.heart_out_ms = kWaitMs;
    bench.setup.window.long_op_ms = kWaitMs;
    TAVRO& window = bench.build();
    QVERIFY(bench.show_and_connect(kWaitMs));
    // Puts band 3, the plot and the mode button into their graphic state, so the reset's return to
    // parametric can be observed.
    set_eq_mode(3, 1);
    window.ui.eqPlot->graphic_mode = 1;
    window.ui.p_geqBtn->setCheckable(true);
    window.ui.p_geqBtn->setChecked(true);
    window.ui.bankLab->setText(QStringLiteral("当前音效：A"));
    bench.device.clear_log();
    if (read_back_fails)
        bench.device.set_responder(MessageType::kReadBack, [](SimDevice&, const QByteArray&) {
            return QList<QByteArray>();
        });

    MessageCatcher catcher;   // answers the question with "是"
    QElapsedTimer clock;
    clock.start();
    window.sl_factory_reset();
    // The read-back starts only after its delay: wait for it, then its end.
    QTRY_VERIFY_WITH_TIMEOUT(!bench.device.received_of_type(MessageType::kReadBack).isEmpty(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!window.read_back_dialog, kWaitMs);
    // The reset command was sent exactly once.
    QCOMPARE(bench.device.received_of_type(MessageType::kFactoryReset).size(), 1);
    const QList<QByteArray> requests = bench.device.received_of_type(MessageType::kReadBack);
    QVERIFY(!requests.isEmpty());
    // The read-back did not start before reset_readback_delay_ms had elapsed.
    QVERIFY(clock.elapsed() >= bench.setup.window.reset_readback_delay_ms);

    // The clean-up runs either way: parametric everywhere.
    QCOMPARE(get_eq_mode(3), int16_t(0));
    QCOMPARE(window.ui.eqPlot->graphic_mode, 0);
    QVERIFY(!window.ui.p_geqBtn->isCheckable());
    QCOMPARE(window.ui.p_geqBtn->text(), QStringLiteral("参量"));
    QCOMPARE(window.ui.bankLab->text(), QStringLiteral("当前音效：自定义"));
    QVERIFY(window.find_band_editor(0)->q_box()->isEnabled());
    // A failed read-back reports the load error and drops the link; a successful one keeps the
    // link and its heartbeat.
    if (read_back_fails) {
        QTRY_VERIFY(has_message(catcher, QStringLiteral("加载设备参数出错")));
        QVERIFY(!device_connected);
    } else {
        QVERIFY(device_connected);
        QVERIFY(window.heart_timer->isActive());
    }
}

// The close button's fade-out ends while a read-back runs: the read-back's
// dialog goes with the window, no message follows.
void TestLinkControl::closing_during_the_read_back_ends_it_quietly()
{
    WindowBench bench(1);
    bench.setup.window.readback_watchdog_ms = 100;
    {
        auto hold = bench.device.lock();
        // Set under the device lock. A stall at step 1 keeps the read-back, and its dialog, open
        // until the window closes.
        bench.readback->stall_step = 1;
    }
    TAVRO& window = bench.build();
    MessageCatcher catcher;
    // The read-back runs its own modal loop: look for it from a timer.
    QPointer<QWidget> dialog;
    QTimer poll;
    // Runs inside the read-back's modal loop. It stops itself and closes the window as soon as the
    // dialog appears.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!window.read_back_dialog)
            return;
        poll.stop();
        dialog = window.read_back_dialog.data();
        window.on_closeBtn_clicked();
    });
    poll.start(10);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), kWaitMs);
    QVERIFY(!poll.isActive());
    // The QPointer is null, so the dialog was destroyed along with the window.
    QVERIFY(dialog.isNull());
    // Past the read-back's own failure, had it gone on.
    QTest::qWait(12 * bench.setup.window.readback_watchdog_ms);
    QCOMPARE(catcher.texts(), QStringList());
}

QTEST_MAIN(TestLinkControl)
#include "tst_link_control.moc"
