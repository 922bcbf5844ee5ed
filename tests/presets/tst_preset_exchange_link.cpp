/*
 * Drives the save, delete and load dialogs end to end: each dialog is connected to the bench's
 * worker by the same signals the main window uses, then shown, and the test waits until the dialog
 * destroys itself. A responder installed on the simulated device decides per test how often it
 * stays silent, how far progress goes or where a read-back stalls. Afterwards the test checks the
 * requests the device received, in order, and how the dialog ended. The timings are shortened so a
 * run is quick: re-sends follow kResendMs, and stall tests pass kStallWatchdogMs as the read-back
 * watchdog. cleanup resets the shared device records between tests.
 */
#include "DeletePresetDlg.h"
#include "DeviceData.h"
#include "LoadPresetDlg.h"
#include "MessageType.h"
#include "PresetName.h"
#include "PresetRequests.h"
#include "SavePresetDlg.h"
#include "ScaledPresetTimings.h"
#include "SimPresetResponder.h"
#include "SimReadBackBench.h"
#include "SimReadBackCheck.h"
#include "TavroResources.h"

#include <QLabel>
#include <QPointer>
#include <QtTest>

#include "../readback/ExpectedProgress.h"

// The exchange dialogs wired to a real worker in its thread as the main
// window wires them, against the simulated device over a pseudo-terminal
// (or the HID seam), with the waits shortened.

namespace {

using Transport = SimReadBackBench::Transport;
// Long enough for the device's answer to come first, also under the thread
// checker on a loaded machine (1000 ms once let a save be sent twice there).
constexpr int kResendMs = 2000;
// Read-back watchdog for the stall tests, far below the default, so a stalled load fails within
// the test's wait.
constexpr int kStallWatchdogMs = 250;
// Upper bound for every QTRY wait on a dialog's end; load passes 60000 instead.
constexpr int kEndWaitMs = 30000;
// Output count of each model, indexed by the model number the load rows use: model 0 has 10, model
// 1 has 12, model 2 has 16.
const int kOutputs[] = {10, 12, 16};

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// The requests of the preset exchanges the device received, in order.
QList<QByteArray> preset_requests(const SimDevice& d)
{
    // Other traffic, such as the bench's own messages, is filtered out, so the comparisons see
    // only the exchange under test.
    QList<QByteArray> out;
    for (const QByteArray& p : d.received_payloads()) {
        const uint8_t type = static_cast<uint8_t>(p[0]);
        // System messages pass only when the high nibble of their second byte is 5, which is the
        // form delete_request builds: slot 3 gives 0x53, and 0x53 & 0xF0 == 0x50.
        if (type == MessageType::kPresetName || type == MessageType::kPreset || type == MessageType::kReadBack
            || (type == MessageType::kSystem && p.size() > 1 && (static_cast<uint8_t>(p[1]) & 0xF0) == 0x50))
            out << p;
    }
    return out;
}

// Builds the bytes the delete tests expect: 0x42, then 0x50 plus the slot, then ten 0xFF bytes, 12
// in all. Slot 5 gives 42 55 FF…FF.
QByteArray delete_request(int index)
{
    QByteArray p = hex("42");
    p.append(static_cast<char>(0x50 + index));
    p.append(QByteArray(10, '\xFF'));
    return p;
}

// How an exchange dialog ended, and what its label said then.
struct Outcome {
    // One entry per si_exchange_ended, so an exchange that ended twice shows as two entries rather
    // than hiding behind the last value.
    QList<bool> ended;
    QString label;
    // Stays -1 until the dialog reports its end.
    int progress = -1;
};

template <typename Dialog>
void watch_end(Dialog* dlg, Outcome& outcome)
{
    // The dialog is the connection's context, so the lambda goes with the dialog. The label and
    // progress are read inside the handler, while the dialog still exists. outcome is held by
    // reference and must outlive the dialog.
    QObject::connect(dlg, &Dialog::si_exchange_ended, dlg, [dlg, &outcome](bool ok) {
        outcome.ended << ok;
        outcome.label = dlg->template findChild<QLabel*>(QStringLiteral("label"))->text();
        outcome.progress = dlg->progress_value();
    });
}

// The caller owns nothing: the dialog has no parent, and the tests expect it to destroy itself
// once its exchange ends. They track it through a QPointer.
SavePresetDlg* wire_save(WriteWorker* w, int index, const QString& name, bool renamed)
{
    auto* dlg = new SavePresetDlg(index, name, renamed);
    // Only the re-send interval is shortened; the read-back watchdog keeps its default.
    dlg->set_timings(scaled_preset_timings(kResendMs, PresetTimings().readback_watchdog_ms));
    QObject::connect(w, &WriteWorker::si_save_process, dlg, &SavePresetDlg::sl_save_process);
    QObject::connect(w, &WriteWorker::si_scene_name, dlg, &SavePresetDlg::sl_rename_result);
    QObject::connect(w, &WriteWorker::si_curdev_removed, dlg, &SavePresetDlg::sl_link_lost);
    // The rename and the save both travel through the worker's generic sl_request_data, so the
    // device sees them in the order the dialog emits them.
    QObject::connect(dlg, &SavePresetDlg::si_rename, w, &WriteWorker::sl_request_data);
    QObject::connect(dlg, &SavePresetDlg::si_preset_save, w, &WriteWorker::sl_request_data);
    return dlg;
}

// Built like wire_save, but the delete has its own worker slot and no rename step.
DeletePresetDlg* wire_delete(WriteWorker* w, int index)
{
    auto* dlg = new DeletePresetDlg(index);
    dlg->set_timings(scaled_preset_timings(kResendMs, PresetTimings().readback_watchdog_ms));
    QObject::connect(w, &WriteWorker::si_delete_process, dlg, &DeletePresetDlg::sl_delete_process);
    QObject::connect(w, &WriteWorker::si_curdev_removed, dlg, &DeletePresetDlg::sl_link_lost);
    QObject::connect(dlg, &DeletePresetDlg::si_delete, w, &WriteWorker::sl_deletePreset);
    return dlg;
}

// The load dialog wired as the main window wires it; its end handlers
// delete it, as the main window's do.
class LoadRun {
public:
    // watchdog_ms replaces only the read-back watchdog. The stall tests pass kStallWatchdogMs so a
    // stalled step fails quickly.
    LoadRun(WriteWorker* w, int index, int watchdog_ms = ReadBackSequence::kWatchdogIntervalMs)
    {
        dlg = new LoadPresetDlg(index);
        PresetTimings t = scaled_preset_timings(kResendMs, PresetTimings().readback_watchdog_ms);
        t.readback_watchdog_ms = watchdog_ms;
        dlg->set_timings(t);
        QObject::connect(w, &WriteWorker::si_dev_msg, dlg, &LoadPresetDlg::sl_dev_msg);
        QObject::connect(w, &WriteWorker::si_reload_outChannel_data, dlg, &LoadPresetDlg::sl_out_channel_data);
        QObject::connect(w, &WriteWorker::si_channel_load_success, dlg, &LoadPresetDlg::sl_channel_load_success);
        QObject::connect(w, &WriteWorker::si_reload_source, dlg, &LoadPresetDlg::sl_mix_source);
        QObject::connect(w, &WriteWorker::si_reload_mix_high_data, dlg, &LoadPresetDlg::sl_mix_high_data);
        QObject::connect(w, &WriteWorker::si_reload_mix_blc_data, dlg, &LoadPresetDlg::sl_mix_blc_data);
        QObject::connect(w, &WriteWorker::si_Mix_load_success, dlg, &LoadPresetDlg::sl_mix_blc_data_success);
        QObject::connect(w, &WriteWorker::si_reload_eq_data, dlg, &LoadPresetDlg::sl_eq_data_load);
        QObject::connect(w, &WriteWorker::si_Eq_data_success, dlg, &LoadPresetDlg::sl_Eq_data_success);
        // Signal-to-signal: a worker error re-emits the dialog's si_load_error, which reaches the
        // error handler below.
        QObject::connect(w, &WriteWorker::si_error, dlg, &LoadPresetDlg::si_load_error);
        QObject::connect(w, &WriteWorker::si_curdev_removed, dlg, &LoadPresetDlg::sl_link_lost);
        QObject::connect(dlg, &LoadPresetDlg::si_request_devdata, w, &WriteWorker::sl_request_data);
        // Records every progress value of the read-back in order, so load can compare the whole
        // sequence with expected_progress.
        QObject::connect(&dlg->sequence(), &ReadBackSequence::si_progress, &context, [this](int v) { progress << v; });
        // These handlers are tied to context, not to the dialog, so they are dropped with the
        // LoadRun. Deleting the dialog here mirrors the main window; the QPointer then reads null,
        // and the tests wait for that.
        QObject::connect(dlg, &LoadPresetDlg::si_data_readyed, &context, [this] {
            ++readied;
            delete dlg.data();
        });
        QObject::connect(dlg, &LoadPresetDlg::si_load_error, &context, [this](int e) {
            errors << e;
            delete dlg.data();
        });
    }
    // If a handler already deleted the dialog, the QPointer is null and this delete does nothing.
    // Otherwise it removes a dialog left open by a failed test.
    ~LoadRun() { delete dlg.data(); }

    // Receiver of the recording connections; it lives exactly as long as the LoadRun.
    QObject context;
    QPointer<LoadPresetDlg> dlg;
    QList<int> progress;
    int readied = 0;
    QList<int> errors;
};

// Lets the link go, waits for the dialog to end, opens the link again and
// checks that nothing of the old exchange reaches the device afterwards.
template <typename Alive>
void lose_link_and_reopen(SimReadBackBench& bench, Alive still_open)
{
    // Queued, so the slot runs in the worker's own thread as a real disconnect would.
    QMetaObject::invokeMethod(bench.worker(), "sl_dev_dislinked", Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(!still_open(), kEndWaitMs);
    QVERIFY(bench.open());
    // Counted only after reopening, so the comparison below catches any re-send or timer of the
    // old exchange that still fires on the new link.
    const int after_reopen = preset_requests(bench.device).size();
    // Four re-send intervals, well past the point where a surviving re-send timer would have sent
    // again.
    QTest::qWait(4 * kResendMs);
    QCOMPARE(preset_requests(bench.device).size(), after_reopen);
}

} // namespace

// Lets QFETCH carry the bench's transport enum as test data.
Q_DECLARE_METATYPE(Transport)

class TestPresetExchangeLink : public QObject {
    Q_OBJECT

private slots:
    // The first dialog painted in the process loads the fonts, which under
    // the thread checker holds the GUI thread past a re-send interval.
    void initTestCase()
    {
        // Resources must be registered before any dialog is built; the warm-up dialog lives only
        // within this function.
        TavroResources::init();
        SavePresetDlg warm_up(0, QStringLiteral("预置"), false);
        warm_up.show();
        warm_up.grab();
    }
    // Device records and model_index are shared between tests, so they are restored after each
    // one: model_index goes back to 1.
    void cleanup() { release_device_records(); model_index = 1; }

    // ---- save ---------------------------------------------------------

    void save_data()
    {
        QTest::addColumn<Transport>("transport");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("renamed");
        const auto serial = SimReadBackBench::Serial;
        QTest::newRow("serial, slot 0, name kept") << serial << 0 << QStringLiteral("Preset 1") << false;
        QTest::newRow("serial, slot 3, new name") << serial << 3 << QStringLiteral("《客厅》abc") << true;
        QTest::newRow("HID, slot 5, new name") << SimReadBackBench::Hid << 5 << QStringLiteral("夜间模式") << true;
    }
    void save()
    {
        QFETCH(Transport, transport);
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(bool, renamed);
        // Model 0; the rows only vary the transport, slot and name.
        SimReadBackBench bench(0, transport);
        SimPresetResponder::install(bench.device);
        QVERIFY(bench.open());
        QPointer<SavePresetDlg> dlg = wire_save(bench.worker(), index, name, renamed);
        QSignalSpy successes(dlg.data(), &SavePresetDlg::si_rename_success);
        Outcome outcome;
        watch_end(dlg.data(), outcome);
        dlg->show();
        // The dialog deletes itself when its exchange ends, so a null pointer is the sign that the
        // exchange is over.
        QTRY_VERIFY_WITH_TIMEOUT(dlg.isNull(), kEndWaitMs);

        QList<QByteArray> expected;
        if (renamed)
            expected << PresetRequests::rename(index, name);
        expected << PresetRequests::save(index);
        QCOMPARE(preset_requests(bench.device), expected);
        // Exactly one end, and a successful one: a second emission would make the list longer.
        QCOMPARE(outcome.ended, QList<bool>{true});
        QCOMPARE(outcome.progress, 100);
        QCOMPARE(successes.count(), 1);
        QCOMPARE(successes.at(0).at(0).toString(), name);
        const SimState state = bench.device.snapshot();
        if (renamed) {
            QByteArray stored = PresetName::encode(name);
            // encode pads with zero bytes; the device stores the name without them. The names in
            // these rows encode to fewer than 14 bytes, so a zero is always found.
            stored.truncate(stored.indexOf('\0'));
            QCOMPARE(state.presets[index].name, stored);
        }
    }

    // The device misses the name twice: the same bytes go out three times,
    // the save only after the device has reported the name.
    void rename_resent_until_the_device_answers()
    {
        // Model 1, serial, slot 1. Two unanswered renames force two re-sends before the device
        // answers.
        SimReadBackBench bench(1, SimReadBackBench::Serial);
        auto options = SimPresetResponder::install(bench.device);
        {
            // The responder's options are shared with the device's side, so they are changed only
            // while the device lock is held.
            auto hold = bench.device.lock();
            options->unanswered_renames = 2;
        }
        QVERIFY(bench.open());
        const QString name = QStringLiteral("“夜”…");
        QPointer<SavePresetDlg> dlg = wire_save(bench.worker(), 1, name, true);
        dlg->show();
        QTRY_VERIFY_WITH_TIMEOUT(dlg.isNull(), kEndWaitMs);
        const QByteArray rename = PresetRequests::rename(1, name);
        // Three identical renames, one per re-send interval, and the save request only once the
        // name was answered.
        QCOMPARE(preset_requests(bench.device), (QList<QByteArray>{rename, rename, rename, hex("5A12")}));
    }

    void save_without_progress_times_out()
    {
        SimReadBackBench bench(0, SimReadBackBench::Serial);
        auto options = SimPresetResponder::install(bench.device);
        {
            auto hold = bench.device.lock();
            // -1 makes the device leave every save unanswered.
            options->unanswered_saves = -1;
        }
        QVERIFY(bench.open());
        QPointer<SavePresetDlg> dlg = wire_save(bench.worker(), 2, QStringLiteral("a"), false);
        QSignalSpy successes(dlg.data(), &SavePresetDlg::si_rename_success);
        Outcome outcome;
        watch_end(dlg.data(), outcome);
        dlg->show();
        QTRY_VERIFY_WITH_TIMEOUT(dlg.isNull(), kEndWaitMs);
        // Six identical save requests are expected: the first send and its re-sends, all to the
        // same slot.
        QCOMPARE(preset_requests(bench.device), QVector<QByteArray>(6, hex("5A13")).toList());
        QCOMPARE(outcome.ended, QList<bool>{false});
        // The dialog ends as failed with the timeout text in its label.
        QCOMPARE(outcome.label, QStringLiteral("超时"));
        QCOMPARE(successes.count(), 0);
    }

    // Progress that stops below 100 ends the re-sends; the dialog waits for
    // the user, and closing it ends the exchange as failed.
    void save_that_stops_half_way_waits_for_the_user()
    {
        SimReadBackBench bench(0, SimReadBackBench::Serial);
        auto options = SimPresetResponder::install(bench.device);
        {
            auto hold = bench.device.lock();
            // The device reports 30, then 60, and never reaches 100.
            options->save_progress = {30, 60};
        }
        QVERIFY(bench.open());
        QPointer<SavePresetDlg> dlg = wire_save(bench.worker(), 0, QStringLiteral("a"), false);
        Outcome outcome;
        watch_end(dlg.data(), outcome);
        dlg->show();
        QTRY_COMPARE_WITH_TIMEOUT(dlg->progress_value(), 60, kEndWaitMs);
        // Three re-send intervals after the last progress: the dialog must still be open, and no
        // further save may have gone out.
        QTest::qWait(3 * kResendMs);
        QVERIFY(dlg);
        QCOMPARE(preset_requests(bench.device), QList<QByteArray>{hex("5A11")});
        // Closing is the user's way out; it must end the exchange as failed.
        dlg->close();
        QTRY_VERIFY(dlg.isNull());
        QCOMPARE(outcome.ended, QList<bool>{false});
    }

    // The device never answers; the link goes: the dialog ends saying so,
    // and a link opened again receives nothing of the old exchange.
    void lost_link_ends_the_save_data()
    {
        // Both rows break the link while requests are still being re-sent: one during the rename,
        // the other during the save.
        QTest::addColumn<bool>("renamed");
        QTest::newRow("naming") << true;
        QTest::newRow("saving") << false;
    }
    void lost_link_ends_the_save()
    {
        QFETCH(bool, renamed);
        SimReadBackBench bench(0, SimReadBackBench::Serial);
        auto options = SimPresetResponder::install(bench.device);
        {
            auto hold = bench.device.lock();
            // Both steps stay unanswered, so the exchange is still re-sending when the link goes.
            options->unanswered_renames = -1;
            options->unanswered_saves = -1;
        }
        QVERIFY(bench.open());
        QPointer<SavePresetDlg> dlg = wire_save(bench.worker(), 4, QStringLiteral("a"), renamed);
        Outcome outcome;
        watch_end(dlg.data(), outcome);
        dlg->show();
        // Two requests show that re-sending has begun before the link is lost.
        QTRY_VERIFY_WITH_TIMEOUT(preset_requests(bench.device).size() >= 2, kEndWaitMs);
        lose_link_and_reopen(bench, [&] { return !dlg.isNull(); });
        QCOMPARE(outcome.ended, QList<bool>{false});
        // The label is the not-connected text, not the timeout.
        QCOMPARE(outcome.label, QStringLiteral("未连接到设备"));
    }

    // ---- delete -------------------------------------------------------

    void delete_preset_data()
    {
        QTest::addColumn<Transport>("transport");
        QTest::addColumn<int>("index");
        // How many deletes the device leaves unanswered before it answers.
        QTest::addColumn<int>("unanswered");
        QTest::newRow("serial, slot 2") << SimReadBackBench::Serial << 2 << 0;
        QTest::newRow("serial, slot 5, answered third time") << SimReadBackBench::Serial << 5 << 2;
        QTest::newRow("HID, slot 0") << SimReadBackBench::Hid << 0 << 0;
    }
    void delete_preset()
    {
        QFETCH(Transport, transport);
        QFETCH(int, index);
        QFETCH(int, unanswered);
        SimReadBackBench bench(0, transport);
        auto options = SimPresetResponder::install(bench.device);
        {
            auto hold = bench.device.lock();
            options->unanswered_deletes = unanswered;
        }
        QVERIFY(bench.open());
        // The slot must hold a preset beforehand, or the deletion check at the end would prove
        // nothing.
        QVERIFY(bench.device.snapshot().presets[index].stored);
        QPointer<DeletePresetDlg> dlg = wire_delete(bench.worker(), index);
        QSignalSpy successes(dlg.data(), &DeletePresetDlg::si_delete_success);
        Outcome outcome;
        watch_end(dlg.data(), outcome);
        dlg->show();
        QTRY_VERIFY_WITH_TIMEOUT(dlg.isNull(), kEndWaitMs);
        // Each unanswered delete costs one identical re-send: 2 unanswered gives 3 requests.
        QCOMPARE(preset_requests(bench.device), QVector<QByteArray>(unanswered + 1, delete_request(index)).toList());
        QCOMPARE(outcome.ended, QList<bool>{true});
        QCOMPARE(outcome.progress, 100);
        QCOMPARE(successes.count(), 1);
        // The slot is empty on the device afterwards.
        QVERIFY(!bench.device.snapshot().presets[index].stored);
    }

    void delete_that_stops_half_way_waits_for_the_user()
    {
        SimReadBackBench bench(0, SimReadBackBench::Serial);
        auto options = SimPresetResponder::install(bench.device);
        {
            auto hold = bench.device.lock();
            // A single progress value of 50, then silence: the delete counterpart of the half-way
            // save.
            options->delete_progress = {50};
        }
        QVERIFY(bench.open());
        QPointer<DeletePresetDlg> dlg = wire_delete(bench.worker(), 1);
        Outcome outcome;
        watch_end(dlg.data(), outcome);
        dlg->show();
        QTRY_COMPARE_WITH_TIMEOUT(dlg->progress_value(), 50, kEndWaitMs);
        QTest::qWait(3 * kResendMs);
        // Only the first request: progress below 100 stops the re-sends.
        QCOMPARE(preset_requests(bench.device), QList<QByteArray>{delete_request(1)});
        dlg->close();
        QTRY_VERIFY(dlg.isNull());
        QCOMPARE(outcome.ended, QList<bool>{false});
    }

    void lost_link_ends_the_delete()
    {
        SimReadBackBench bench(0, SimReadBackBench::Serial);
        auto options = SimPresetResponder::install(bench.device);
        {
            auto hold = bench.device.lock();
            // Every delete stays unanswered, so re-sends are still running when the link goes.
            options->unanswered_deletes = -1;
        }
        QVERIFY(bench.open());
        QPointer<DeletePresetDlg> dlg = wire_delete(bench.worker(), 3);
        Outcome outcome;
        watch_end(dlg.data(), outcome);
        dlg->show();
        // The same two-request threshold as the save, to be sure re-sending has started.
        QTRY_VERIFY_WITH_TIMEOUT(preset_requests(bench.device).size() >= 2, kEndWaitMs);
        lose_link_and_reopen(bench, [&] { return !dlg.isNull(); });
        QCOMPARE(outcome.ended, QList<bool>{false});
        QCOMPARE(outcome.label, QStringLiteral("未连接到设备"));
    }

    // ---- load ---------------------------------------------------------

    // The slot's settings become the device's, and the read-back brings
    // them into the records.
    void load_data()
    {
        // Model numbers index kOutputs.
        QTest::addColumn<int>("model");
        QTest::addColumn<Transport>("transport");
        QTest::addColumn<int>("index");
        QTest::newRow("10 outputs, serial, slot 0") << 0 << SimReadBackBench::Serial << 0;
        QTest::newRow("12 outputs, serial, slot 4") << 1 << SimReadBackBench::Serial << 4;
        QTest::newRow("16 outputs, HID, slot 5") << 2 << SimReadBackBench::Hid << 5;
    }
    void load()
    {
        QFETCH(int, model);
        QFETCH(Transport, transport);
        QFETCH(int, index);
        SimReadBackBench bench(model, transport);
        auto options = SimPresetResponder::install(bench.device);
        SimState preset;
        {
            auto hold = bench.device.lock();
            // A copy of the device's current state, varied with a per-model seed and stored in the
            // slot. Loading it must therefore change what the records hold.
            preset = bench.device.state;
            SimReadBackCheck::vary_state(preset, model + 7);
            options->stored[index] = SimPresetResponder::settings_of(preset);
        }
        QVERIFY(bench.open());
        LoadRun run(bench.worker(), index);
        run.dlg->show();
        // A longer wait than kEndWaitMs; the read-back covers every channel, mixer and EQ block.
        QTRY_VERIFY_WITH_TIMEOUT(run.dlg.isNull(), 60000);

        QCOMPARE(run.readied, 1);
        QVERIFY(run.errors.isEmpty());
        // The progress values in order match the sequence expected for this model's output count.
        QCOMPARE(run.progress, expected_progress(kOutputs[model]));
        // One load, then the four read-back requests, each sent once.
        QCOMPARE(preset_requests(bench.device),
                 (QList<QByteArray>{PresetRequests::load(index), ReadBackSequence::kDeviceInfoRequest,
                                    ReadBackSequence::kChannelsRequest, ReadBackSequence::kMixerRequest,
                                    ReadBackSequence::kEqRequest}));
        // Only the first ten differences go into the failure message, to keep it readable.
        const QStringList differences = SimReadBackCheck::record_differences(bench.device.snapshot());
        QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 10).join('\n')));
        // The records also match the varied preset, which shows the slot's settings were actually
        // applied.
        QVERIFY(SimReadBackCheck::record_differences(preset).isEmpty());
    }

    // Only the read-back's request is re-sent; the load goes out once.
    void load_that_stalls_fails_data()
    {
        // With other_model set, the device reports a different model and the load fails with error
        // 2 after one read-back request. Otherwise it stalls on the output step and re-sends until
        // the watchdog gives up.
        QTest::addColumn<bool>("other_model");
        QTest::addColumn<QList<int>>("errors");
        QTest::addColumn<int>("readbacks");
        QTest::newRow("stalled outputs") << false << QList<int>{ReadBackSequence::kStalledError} << 5;
        // Error code 2 is the value the dialog reports for this case; the test only compares it.
        QTest::newRow("another model") << true << QList<int>{2} << 1;
    }
    void load_that_stalls_fails()
    {
        QFETCH(bool, other_model);
        QFETCH(QList<int>, errors);
        QFETCH(int, readbacks);
        SimReadBackBench bench(0, SimReadBackBench::Serial);
        SimPresetResponder::install(bench.device);
        {
            auto hold = bench.device.lock();
            // bench.options, not the responder's options, controls where the read-back stalls;
            // stall_step 1 stops it at the outputs.
            bench.options->stall_step = 1;
        }
        SimFaults faults;
        faults.other_model = other_model;
        bench.device.set_faults(faults);
        QVERIFY(bench.open());
        // Slot 2, with the short watchdog, so the stall fails quickly.
        LoadRun run(bench.worker(), 2, kStallWatchdogMs);
        run.dlg->show();
        QTRY_VERIFY_WITH_TIMEOUT(run.dlg.isNull(), kEndWaitMs);
        QCOMPARE(run.errors, errors);
        QCOMPARE(run.readied, 0);
        const QList<QByteArray> requests = preset_requests(bench.device);
        // The load request itself is never repeated, and it comes first.
        QCOMPARE(requests.count(PresetRequests::load(2)), 1);
        QCOMPARE(requests.first(), PresetRequests::load(2));
        // Everything after the load is a read-back request: 5 when stalled, 1 when the model
        // differs.
        QCOMPARE(requests.size() - 1, readbacks);
    }

    void lost_link_ends_the_load()
    {
        SimReadBackBench bench(0, SimReadBackBench::Serial);
        SimPresetResponder::install(bench.device);
        {
            auto hold = bench.device.lock();
            // The read-back stalls, so requests keep going out when the link is dropped.
            bench.options->stall_step = 1;
        }
        QVERIFY(bench.open());
        LoadRun run(bench.worker(), 0, kStallWatchdogMs);
        run.dlg->show();
        // Three requests: the load plus at least one read-back re-send.
        QTRY_VERIFY_WITH_TIMEOUT(preset_requests(bench.device).size() >= 3, kEndWaitMs);
        lose_link_and_reopen(bench, [&] { return !run.dlg.isNull(); });
        // The load ends with the link-lost error alone, with no stall or other error before it.
        QCOMPARE(run.errors, QList<int>{LoadPresetDlg::kLinkLostError});
    }
};

#include "QtThreadSuppressions.h"

// The dialogs are widgets, so a QApplication, not a QCoreApplication, must exist before the test
// object runs.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestPresetExchangeLink t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_preset_exchange_link.moc"
