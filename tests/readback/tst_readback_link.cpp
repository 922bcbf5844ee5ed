/*
 * Runs full read-backs of device settings over a simulated serial or HID link and checks progress
 * values, the requests the device receives and the records left afterwards. Each test builds a
 * SimReadBackBench for a model index, sets the simulated device up under its lock, opens the link
 * and hands the worker to ReadBack. ReadBack wires a LinkProcessDlg to the worker and spins the
 * event loop until the dialog deletes itself on success or on error. Stall rows make the device
 * stop answering at one step, and another_model has it report a different model.
 */
#include "DeviceData.h"
#include "LinkProcessDlg.h"
#include "MessageType.h"
#include "SimReadBackBench.h"
#include "SimReadBackCheck.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include "ExpectedProgress.h"

namespace {

using Transport = SimReadBackBench::Transport;
// Upper bound for one read-back to end.
constexpr int kReadBackWaitMs = 60000;
// Passed only by stall rows, so each unanswered request times out quickly.
constexpr int kStallWatchdogMs = 250;   // shortened from 3000 ms
// Output count per model index, used to build the expected progress.
const int kOutputs[] = {10, 12, 16};

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }
// The four read-back requests in the order they are sent, one per step from 0 to 3.
const QByteArray kR0 = hex("F000FFFF");
const QByteArray kR1 = hex("F001F1FF");
const QByteArray kR2 = hex("F002FFFF");
const QByteArray kR3 = hex("F003F1A0");


// The read-back dialog wired to the worker as the main window wires it after
// a connection, and what it reports. While the worker writes the records,
// this (GUI) thread reads them at every step of the bar.
class ReadBack {
public:
    // Stall rows pass a shorter watchdog interval; every other row uses the sequence's default.
    explicit ReadBack(WriteWorker* w, int watchdog_ms = ReadBackSequence::kWatchdogIntervalMs)
    {
        dlg = new LinkProcessDlg;
        dlg->sequence().set_watchdog_interval(watchdog_ms);
        QObject::connect(w, &WriteWorker::si_dev_msg, dlg, &LinkProcessDlg::sl_dev_msg);
        QObject::connect(w, &WriteWorker::si_reload_outChannel_data, dlg, &LinkProcessDlg::sl_out_channel_data);
        QObject::connect(w, &WriteWorker::si_channel_load_success, dlg, &LinkProcessDlg::sl_channel_load_success);
        QObject::connect(w, &WriteWorker::si_reload_source, dlg, &LinkProcessDlg::sl_mix_source);
        QObject::connect(w, &WriteWorker::si_reload_mix_high_data, dlg, &LinkProcessDlg::sl_mix_high_data);
        QObject::connect(w, &WriteWorker::si_reload_mix_blc_data, dlg, &LinkProcessDlg::sl_mix_blc_data);
        QObject::connect(w, &WriteWorker::si_Mix_load_success, dlg, &LinkProcessDlg::sl_mix_blc_data_success);
        QObject::connect(w, &WriteWorker::si_reload_eq_data, dlg, &LinkProcessDlg::sl_eq_data_load);
        QObject::connect(w, &WriteWorker::si_Eq_data_success, dlg, &LinkProcessDlg::sl_Eq_data_success);
        QObject::connect(w, &WriteWorker::si_error, dlg, &LinkProcessDlg::si_load_error);
        QObject::connect(dlg, &LinkProcessDlg::si_request_devdata, w, &WriteWorker::sl_request_data);
        // context is the receiver, so these connections end when ReadBack is destroyed. Each
        // progress step also reads a gain, the last band of the last output and the input source,
        // with the results discarded, to exercise reads during the worker's writes.
        QObject::connect(&dlg->sequence(), &ReadBackSequence::si_progress, &context, [this](int v) {
            progress << v;
            float gain = 0;
            get_channel_gain(0, gain);
            int freq = 0;
            float band_gain = 0, q = 0;
            get_band(output_count() - 1, 30, freq, band_gain, q);
            (void)get_input_source();
        });
        // Deleting the dialog clears the QPointer, which ends the wait in run.
        QObject::connect(dlg, &LinkProcessDlg::si_data_readyed, &context, [this] {
            ++readied;
            delete dlg.data();
        });
        QObject::connect(dlg, &LinkProcessDlg::si_load_error, &context, [this](int e) {
            errors << e;
            delete dlg.data();
        });
    }
    // Deleting a null pointer does nothing, so this is harmless once the dialog has already gone.
    ~ReadBack() { delete dlg.data(); }

    void run()
    {
        dlg->show();
        // Processes events until the dialog has been deleted, failing after 60 s.
        QTRY_VERIFY_WITH_TIMEOUT(!dlg, kReadBackWaitMs);
    }

    QObject context;
    QPointer<LinkProcessDlg> dlg;
    QList<int> progress;
    int readied = 0;
    QList<int> errors;
};

// Read-back requests the simulated device received, in arrival order.
QList<QByteArray> read_back_requests(const SimDevice& d) { return d.received_of_type(MessageType::kReadBack); }

} // namespace

// Needed so Transport can serve as a QTest data column.
Q_DECLARE_METATYPE(Transport)

class TestReadBackLink : public QObject {
    Q_OBJECT

private slots:
    // Resets the shared record state after every row, so rows do not see each other's records.
    void cleanup() { release_device_records(); model_index = 1; }

    void full_read_back_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<Transport>("transport");
        QTest::addColumn<int>("output_type");
        QTest::addColumn<int>("mixer_type");
        QTest::addColumn<bool>("band_pairs");
        for (Transport t : {SimReadBackBench::Serial, SimReadBackBench::Hid}) {
            const char* link = t == SimReadBackBench::Serial ? "serial" : "HID";
            QTest::addRow("10 outputs, %s", link) << 0 << t << 0x01 << 0x11 << false;
            QTest::addRow("12 outputs, %s, replies 02 and 10", link) << 1 << t << 0x02 << 0x10 << false;
            QTest::addRow("16 outputs, %s, band pairs", link) << 2 << t << 0x01 << 0x11 << true;
        }
    }
    void full_read_back()
    {
        QFETCH(int, model);
        QFETCH(Transport, transport);
        QFETCH(int, output_type);
        QFETCH(int, mixer_type);
        QFETCH(bool, band_pairs);
        SimReadBackBench bench(model, transport);
        {
            // Device state and options are changed only while the lock is held.
            auto hold = bench.device.lock();
            SimReadBackCheck::vary_state(bench.device.state, model + 3, band_pairs);
            bench.options->output_type = static_cast<uint8_t>(output_type);
            bench.options->mixer_type = static_cast<uint8_t>(mixer_type);
            bench.options->band_pairs = band_pairs;
        }
        QVERIFY(bench.open());
        // Precondition: the records differ from the device before the read-back, so an empty diff
        // afterwards shows the read-back copied the state.
        QVERIFY(!SimReadBackCheck::record_differences(bench.device.snapshot()).isEmpty());

        ReadBack rb(bench.worker());
        rb.run();

        QCOMPARE(rb.readied, 1);
        QVERIFY(rb.errors.isEmpty());
        QCOMPARE(rb.progress, expected_progress(kOutputs[model]));
        // Each request is sent exactly once when the device always answers.
        QCOMPARE(read_back_requests(bench.device), (QList<QByteArray>{kR0, kR1, kR2, kR3}));
        const QStringList differences = SimReadBackCheck::record_differences(bench.device.snapshot());
        // Only the first ten differences are shown on failure.
        QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 10).join('\n')));
    }

    // The device stops answering at one step: the last request goes out
    // again three times, then the read-back fails with -10. A device that
    // misses only the first request recovers at the first re-send.
    void stall_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("unanswered");
        QTest::addColumn<Transport>("transport");
        QTest::addColumn<QList<QByteArray>>("requests");
        QTest::addColumn<int>("last_progress");
        const auto serial = SimReadBackBench::Serial;
        // Earlier requests appear once, then the stalled one four times: the first send plus three
        // re-sends.
        const QList<QByteArray> at_r0{kR0, kR0, kR0, kR0};
        const QList<QByteArray> at_r1{kR0, kR1, kR1, kR1, kR1};
        const QList<QByteArray> at_r2{kR0, kR1, kR2, kR2, kR2, kR2};
        const QList<QByteArray> at_r3{kR0, kR1, kR2, kR3, kR3, kR3, kR3};
        // A stall at device information comes before any progress, so the last value defaults to
        // 0.
        QTest::newRow("10 outputs, device information") << 0 << 0 << -1 << serial << at_r0 << 0;
        QTest::newRow("10 outputs, outputs") << 0 << 1 << -1 << serial << at_r1 << 5;
        QTest::newRow("12 outputs, mixer") << 1 << 2 << -1 << serial << at_r2 << 22;
        QTest::newRow("12 outputs, outputs") << 1 << 1 << -1 << serial << at_r1 << 5;
        QTest::newRow("16 outputs, EQ") << 2 << 3 << -1 << serial << at_r3 << 40;
        QTest::newRow("16 outputs, outputs") << 2 << 1 << -1 << serial << at_r1 << 5;
        QTest::newRow("10 outputs, EQ, HID") << 0 << 3 << -1 << SimReadBackBench::Hid << at_r3 << 40;
        // With one unanswered request, kR1 goes out twice and the read-back then completes at 100.
        QTest::newRow("10 outputs, outputs, once") << 0 << 1 << 1 << serial
                                                   << QList<QByteArray>{kR0, kR1, kR1, kR2, kR3} << 100;
    }
    void stall()
    {
        QFETCH(int, model);
        QFETCH(int, step);
        QFETCH(int, unanswered);
        QFETCH(Transport, transport);
        QFETCH(QList<QByteArray>, requests);
        QFETCH(int, last_progress);
        SimReadBackBench bench(model, transport);
        {
            auto hold = bench.device.lock();
            bench.options->stall_step = step;
            // -1 leaves every request at that step unanswered.
            bench.options->stall_requests = unanswered;
        }
        QVERIFY(bench.open());
        ReadBack rb(bench.worker(), kStallWatchdogMs);
        QElapsedTimer clock;
        clock.start();
        rb.run();

        QCOMPARE(read_back_requests(bench.device), requests);
        // value with a default of 0 handles a run that reported no progress.
        QCOMPARE(rb.progress.value(rb.progress.size() - 1, 0), last_progress);
        if (unanswered < 0) {
            QCOMPARE(rb.errors, QList<int>{-10});
            QCOMPARE(rb.readied, 0);
            // Nine watchdog intervals of 250 ms give at least 2250 ms.
            QVERIFY(clock.elapsed() >= 9 * kStallWatchdogMs);
        } else {
            QVERIFY(rb.errors.isEmpty());
            QCOMPARE(rb.readied, 1);
        }
    }

    void another_model_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<Transport>("transport");
        QTest::newRow("10 outputs, serial") << 0 << SimReadBackBench::Serial;
        QTest::newRow("12 outputs, serial") << 1 << SimReadBackBench::Serial;
        QTest::newRow("16 outputs, serial") << 2 << SimReadBackBench::Serial;
        QTest::newRow("12 outputs, HID") << 1 << SimReadBackBench::Hid;
    }
    void another_model()
    {
        QFETCH(int, model);
        QFETCH(Transport, transport);
        SimReadBackBench bench(model, transport);
        SimFaults faults;
        faults.other_model = true;
        bench.device.set_faults(faults);
        QVERIFY(bench.open());
        ReadBack rb(bench.worker());
        rb.run();
        // A model mismatch fails with code 2 right after the first request, with no later request.
        QCOMPARE(rb.errors, QList<int>{2});
        QCOMPARE(rb.readied, 0);
        QCOMPARE(read_back_requests(bench.device), QList<QByteArray>{kR0});
    }
};

#include "QtThreadSuppressions.h"

int main(int argc, char** argv)
{
    // QApplication rather than a GUI-less one, since run shows the LinkProcessDlg widget.
    QApplication app(argc, argv);
    TestReadBackLink t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_readback_link.moc"
