/*
 * Runs whole firmware upgrades end to end. `UpgradeFlow` drives a real `WriteWorker` in
 * `LinkBench`'s thread, which talks over a pseudo-terminal to `SimDevice`. There,
 * `SimUpgradeResponder` plays the device's side and records what arrived in a shared `SimUpgrade`.
 * `UpgradeRig` owns all of these pieces; it logs the flow's signals as hook words and the progress
 * bar's values, while `ModalAnswerer` answers every dialog. Each test sets the simulated device's
 * behaviour under its lock and opens the link. It then runs the flow, which returns only when its
 * modal runs end. Finally it compares the device's upgrade frames, read as words, with the
 * expected messages, hooks and progress.
 */
#include "DeviceGlobals.h"
#include "LinkBench.h"
#include "MessageType.h"
#include "ModalAnswerer.h"
#include "SignalRecorder.h"
#include "SimDevice.h"
#include "SimPty.h"
#include "SimUpgradeResponder.h"
#include "TavroResources.h"
#include "UpgradeDlg.h"
#include "UpgradeFlow.h"
#include "UpgradeLog.h"
#include "UpgradeProgressDlg.h"

#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kOpenWaitMs = 20000;
constexpr int kFlowLimitMs = 60000;
constexpr int kSettleMs = 400;   // long enough for a stray answer to arrive and be acted on
// Normal transfers get a 2 s re-send time, so a device that answers never triggers a re-send.
constexpr int kTransferResendMs = 2000;
// Failure tests use 300 ms, so three unanswered re-sends take about a second.
constexpr int kFailureResendMs = 300;

// Only the re-send interval and a 10 ms recovery tick are set. Every other timing keeps the
// `UpgradeTimings` default.
UpgradeTimings timings(int resend_ms)
{
    UpgradeTimings t;
    t.resend_ms = resend_ms;
    t.recovery_tick_ms = 10;
    return t;
}

// The main window's part of an upgrade, played by the test: the flow with
// a real worker in its thread, linked over a pseudo-terminal to the
// simulated device; the flow's calls on the main window are logged as words
// and its link requests go to the worker. Modal dialogs are answered.
class UpgradeRig {
public:
    UpgradeRig()
    {
        // Uses the transfer timing. Tests expecting failures switch to `kFailureResendMs` after
        // opening the link.
        flow.set_timings(timings(kTransferResendMs));
        QObject::connect(&flow, &UpgradeFlow::si_heart_pause, [this] {
            hooks << "pause";
            // Still inside the upgrade dialog's click handler.
            upgrade_dlg_alive_at_pause = !upgrade_dlg.isNull();
        });
        QObject::connect(&flow, &UpgradeFlow::si_heart_resume, [this] { hooks << "resume"; });
        QObject::connect(&flow, &UpgradeFlow::si_link_busy, [this](bool busy) { hooks << (busy ? "busy" : "idle"); });
        QObject::connect(&flow, &UpgradeFlow::si_dev_close, [this] { hooks << "close"; });
        QObject::connect(&flow, &UpgradeFlow::si_dev_opens, [this] { hooks << "open"; });
        // The flow's close and open requests drive the worker's link slots, as the main window
        // would. A confirmed reconnect therefore really reopens the port, which shows up as
        // `si_open_res`.
        QObject::connect(&flow, &UpgradeFlow::si_dev_close, bench.worker(), &WriteWorker::sl_dev_dislinked);
        QObject::connect(&flow, &UpgradeFlow::si_dev_opens, bench.worker(), &WriteWorker::sl_dev_linked);
        // Keeps the progress dialog and records every value its bar takes. If `close_progress` is
        // set, the dialog is closed at once.
        answerer.on("UpgradeProgressDlg", [this](QWidget* w) {
            progress_dlg = qobject_cast<UpgradeProgressDlg*>(w);
            QObject::connect(w->findChild<QProgressBar*>(QStringLiteral("progressBar")), &QProgressBar::valueChanged,
                             [this](int v) { progress << v; });
            if (close_progress)
                w->close();
        });
    }

    // Opens the link, marks the device connected and waits for the probe's heartbeat. Clearing the
    // log afterwards leaves only upgrade traffic in `device_words`.
    bool open()
    {
        if (!open_link())
            return false;
        device_connected = true;
        QTest::qWait(kSettleMs);   // the probe's heartbeat is not part of an upgrade
        device.clear_log();
        return true;
    }
    bool open_link()
    {
        SignalRecorder opened(bench.worker(), &WriteWorker::si_open_res);
        bench.post("sl_dev_linked");
        // Waits up to 20 s for the open result and requires it to be true.
        return opened.wait_for(1, kOpenWaitMs) && opened.calls().first().first().toBool();
    }

    QString write_file(const QByteArray& bytes)
    {
        // Numbering the files (`fw1.bin`, `fw2.bin`, …) keeps a second image in the same test from
        // overwriting the first.
        const QString path = dir.filePath(QStringLiteral("fw%1.bin").arg(++files_));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    // The menu action with the path typed into the upgrade dialog; returns
    // once everything the flow opened has gone.
    void run_from_menu(const QString& path)
    {
        answerer.on("UpgradeDlg", [this, path](QWidget* w) {
            // Kept so that tests can check when the dialog was still alive and that it is gone at
            // the end.
            upgrade_dlg = w;
            w->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(path);
            w->findChild<QPushButton*>(QStringLiteral("updateBtn"))->click();
        });
        guarded([&] { flow.open_upgrade_dialog(); });
    }
    void run(const QString& path)
    {
        // Starts the upgrade directly, without the menu's file dialog.
        guarded([&] { flow.start_upgrade(path); });
    }
    void run_menu_again()
    {
        guarded([&] { flow.open_upgrade_dialog(); });
    }

    // Only frames of the upgrade message type are turned into words. Any other traffic on the link
    // is ignored.
    QStringList device_words() const { return upgrade_words(device.received_of_type(MessageType::kUpgrade)); }
    SimUpgrade seen() const
    {
        // The responder updates the shared record while the device runs, so it is copied while the
        // device lock is held.
        auto hold = device.lock();
        return *upgrade;
    }

    SimDevice device;
    // Members are built in declaration order, and this order is needed. The responder installs on
    // the device, the pty wraps the device, the bench opens the pty's port, and the flow uses the
    // bench's worker.
    std::shared_ptr<SimUpgrade> upgrade = SimUpgradeResponder::install(device);
    SimPty pty{device};
    LinkBench bench{kLinkSerial, {pty.port_name()}};
    UpgradeFlow flow{bench.worker()};
    ModalAnswerer answerer;
    QTemporaryDir dir;
    QStringList hooks;
    QList<int> progress;
    QPointer<UpgradeProgressDlg> progress_dlg;
    QPointer<QWidget> upgrade_dlg;
    bool upgrade_dlg_alive_at_pause = false;
    bool timed_out = false;
    // The `UpgradeFlow`'s signals are appended to `hooks` in the order they arrive, one word each.
    bool close_progress = false;   // the user closes the progress dialog as soon as it shows

private:
    // A flow that never ends would block the test in its modal runs: past
    // the limit every dialog is ended.
    template <typename Run>
    void guarded(Run run)
    {
        // The timer lives only while `run()` is executing, so the limit covers just that one flow.
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, [this] {
            timed_out = true;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* dlg = qobject_cast<QDialog*>(w))
                    dlg->done(QDialog::Rejected);
            }
            // The progress dialog is deleted as well. If it is already gone, the `QPointer` gives
            // null and nothing happens.
            delete progress_dlg.data();
        });
        limit.start(kFlowLimitMs);
        run();
    }

    int files_ = 0;
};

// The two lists differ only in `"open"`, which appears only after the user confirms reconnecting.
const QStringList kHooksConfirmed{"pause", "busy", "resume", "close", "open", "idle"};
const QStringList kHooksCancelled{"pause", "busy", "resume", "close", "idle"};

} // namespace

class TestUpgradeLink : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TavroResources::init(); }
    void cleanup() { device_connected = false; }

    // The device receives exactly the image, padded with FF to whole blocks,
    // then the all-FF closing block; the install follows; the result asks
    // whether to connect again.
    void whole_upgrade_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QList<int>>("transfer_progress");
        QTest::addColumn<int>("repeat_block");   // the device asks for this block twice
        // Blocks are 128 bytes, so 128 bytes make one block and 129 make two. During transfer the
        // bar reaches 24 in steps of 24·k/n, truncated. For five blocks: 4.8→4, 9.6→9, 14.4→14,
        // 19.2→19, then 24.
        QTest::newRow("one block, reconnect") << 128 << true << QList<int>{24} << -1;
        QTest::newRow("a byte over one block, no reconnect") << 129 << false << QList<int>{12, 24} << -1;
        // 1000 bytes make 8 blocks, so each step is exactly 3.
        QTest::newRow("1000 bytes, reconnect") << 1000 << true << QList<int>{3, 6, 9, 12, 15, 18, 21, 24} << -1;
        QTest::newRow("five whole blocks, no reconnect") << 640 << false << QList<int>{4, 9, 14, 19, 24} << -1;
        QTest::newRow("1000 bytes, a block asked for twice") << 1000 << false << QList<int>{3, 6, 9, 12, 15, 18, 21, 24}
                                                             << 3;
    }
    void whole_upgrade()
    {
        QFETCH(int, size);
        QFETCH(bool, confirm);
        QFETCH(QList<int>, transfer_progress);
        QFETCH(int, repeat_block);
        UpgradeRig rig;
        {
            auto hold = rig.device.lock();
            rig.upgrade->repeat_block = repeat_block;
        }
        QVERIFY(rig.open());
        const QByteArray file = SimUpgrade::test_image(size, size);
        const QString path = rig.write_file(file);
        rig.answerer.confirm = confirm;
        SignalRecorder reopened(rig.bench.worker(), &WriteWorker::si_open_res);

        // Returns only after the flow, its dialogs and the result message are all done.
        rig.run_from_menu(path);
        QVERIFY(!rig.timed_out);
        // The upgrade started inside the update button's click, while the upgrade dialog still
        // existed.
        QVERIFY(rig.upgrade_dlg_alive_at_pause);

        const int blocks = UpgradeFlow::block_count(size);
        const SimUpgrade seen = rig.seen();
        QStringList words = whole_upgrade_words(blocks);
        if (repeat_block >= 0)
            words.insert(words.indexOf(QStringLiteral("block %1").arg(repeat_block)), words[2 + repeat_block]);
        QCOMPARE(rig.device_words(), words);
        QCOMPARE(seen.image, SimUpgrade::padded(file));
        QCOMPARE(seen.closing_block, QByteArray(SimUpgrade::kBlockSize, '\xFF'));
        QCOMPARE(seen.malformed_blocks, 0);
        QCOMPARE(seen.installs, 1);

        // The transfer values are followed by 25, then 30 to 95 in steps of 5, then 100.
        QCOMPARE(rig.progress, whole_upgrade_progress(transfer_progress));
        QCOMPARE(rig.answerer.messages, QStringList{"固件升级成功"});
        QCOMPARE(rig.hooks, confirm ? kHooksConfirmed : kHooksCancelled);
        QVERIFY(rig.upgrade_dlg.isNull());
        QTRY_VERIFY(rig.progress_dlg.isNull());
        if (confirm) {
            QVERIFY(reopened.wait_for(1, kOpenWaitMs));
            QCOMPARE(reopened.calls().first().first().toBool(), true);
        } else {
            // Waits long enough for an unwanted reopen to show up, then requires there was none.
            reopened.settle(kSettleMs);
            QCOMPARE(reopened.count(), 0);
        }
    }

    // Every failure ends the upgrade with its message within the re-send
    // time: the device is told to leave upgrade mode before the link is
    // closed, never to install, and no dialog is left listening.
    void failures_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("count_offset");
        QTest::addColumn<bool>("past_count");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("message");
        // Silent stages end with this no-answer text; wrong numbers end with the wrong-block text.
        const QString no_answer = QStringLiteral("固件升级失败,重复下发3次未收到设备回复");
        const QString wrong_block = QStringLiteral("固件升级失败,设备回复的包序号错误");
        QTest::newRow("silent after the start") << int(SimUpgrade::kAfterStart) << -1 << 0 << false
            << QStringList{"start", "start", "start", "start", "leave"} << no_answer;
        QTest::newRow("silent after the count") << int(SimUpgrade::kAfterCount) << -1 << 0 << false
            << QStringList{"start", "count 3", "count 3", "count 3", "count 3", "leave"} << no_answer;
        // 300 bytes make three blocks. Echoing a count off by one stops the flow right after the
        // count.
        QTest::newRow("wrong count echoed") << int(SimUpgrade::kNever) << -1 << 1 << false
            << QStringList{"start", "count 3", "leave"} << wrong_block;
        QTest::newRow("silent after a block") << int(SimUpgrade::kAfterBlock) << 1 << 0 << false
            << QStringList{"start", "count 3", "block 0", "block 1", "block 1", "block 1", "block 1", "leave"}
            << no_answer;
        QTest::newRow("block past the count asked for") << int(SimUpgrade::kNever) << -1 << 0 << true
            << QStringList{"start", "count 3", "block 0", "block 1", "block 2", "leave"} << wrong_block;
        // Even the leave request is re-sent three times before the flow gives up.
        QTest::newRow("silent after leaving") << int(SimUpgrade::kAfterEnd) << -1 << 0 << false
            << QStringList{"start", "count 3", "block 0", "block 1", "block 2", "block 3",
                           "leave", "leave", "leave", "leave"} << no_answer;
    }
    void failures()
    {
        QFETCH(int, stage);
        QFETCH(int, block);
        QFETCH(int, count_offset);
        QFETCH(bool, past_count);
        QFETCH(QStringList, words);
        QFETCH(QString, message);
        UpgradeRig rig;
        {
            auto hold = rig.device.lock();
            rig.upgrade->silent_after = static_cast<SimUpgrade::Stage>(stage);
            rig.upgrade->silent_block = block;
            rig.upgrade->count_offset = count_offset;
            rig.upgrade->request_past_count = past_count;
        }
        QVERIFY(rig.open());
        rig.flow.set_timings(timings(kFailureResendMs));
        rig.answerer.confirm = false;
        QElapsedTimer clock;
        clock.start();

        rig.run(rig.write_file(SimUpgrade::test_image(300, 1)));
        QVERIFY(!rig.timed_out);
        const bool silent = stage != SimUpgrade::kNever;
        // A silent row needs three 300 ms re-sends, so it takes at least 900 ms and must finish
        // within 4 × 300 ms plus 5 s. An answered row fails on its first reply and must finish
        // within 300 ms plus 5 s.
        QVERIFY(clock.elapsed() < (silent ? 4 : 1) * kFailureResendMs + kOpenWaitMs / 4);
        if (silent)
            QVERIFY(clock.elapsed() >= 3 * kFailureResendMs);

        // After the progress dialog is gone, the settle wait lets late frames reach the device log
        // before the words are compared.
        QTRY_VERIFY(rig.progress_dlg.isNull());
        QTest::qWait(kSettleMs);
        QCOMPARE(rig.device_words(), words);
        QCOMPARE(rig.answerer.messages, QStringList{message});
        const QStringList entered{"pause", "busy", "resume", "close", "idle"};
        const QStringList not_entered{"pause", "resume", "close", "idle"};
        // When the device never answers the start, there is no `"busy"`: the link is marked busy
        // only once the start is answered.
        QCOMPARE(rig.hooks, stage == SimUpgrade::kAfterStart ? not_entered : entered);
        QCOMPARE(rig.seen().malformed_blocks, 0);
    }

    // Closing the progress dialog clears link_busy but not the upgrade; the
    // menu action then shows that upgrade again instead of starting another.
    void closed_progress_dialog_goes_on()
    {
        UpgradeRig rig;
        {
            auto hold = rig.device.lock();
            rig.upgrade->silent_after = SimUpgrade::kAfterBlock;
            rig.upgrade->silent_block = 1;
        }
        QVERIFY(rig.open());
        rig.flow.set_timings(timings(kFailureResendMs));
        rig.answerer.confirm = false;
        // Closing the progress dialog makes `run` return while the upgrade goes on. The device
        // goes silent after block 1, so the upgrade later fails.
        rig.close_progress = true;
        int upgrade_dialogs = 0;
        // Counts the times the menu action shows the upgrade dialog. It must not show it while an
        // upgrade is running.
        rig.answerer.on("UpgradeDlg", [&](QWidget* w) {
            ++upgrade_dialogs;
            w->close();
        });

        rig.run(rig.write_file(SimUpgrade::test_image(300, 5)));
        QVERIFY(rig.progress_dlg);
        // The dialog still exists, only hidden, and no result has been reported yet.
        QVERIFY(!rig.progress_dlg->isVisible());
        QVERIFY(rig.answerer.messages.isEmpty());
        QVERIFY(rig.hooks.contains("idle"));

        rig.run_menu_again();
        QVERIFY(!rig.timed_out);
        QCOMPARE(upgrade_dialogs, 0);
        QTRY_VERIFY(rig.progress_dlg.isNull());
        // The last frame may still be on its way to the device.
        QTRY_COMPARE(rig.device_words(),
                     (QStringList{"start", "count 3", "block 0", "block 1", "block 1", "block 1", "block 1", "leave"}));
        QCOMPARE(rig.answerer.messages, QStringList{"固件升级失败,重复下发3次未收到设备回复"});
        // Closing the dialog already reported `"idle"`, before the failure resumed the heartbeat.
        // The failure then ends with `"idle"` once more.
        QVERIFY(rig.hooks.indexOf("idle") < rig.hooks.indexOf("resume"));
        QCOMPARE(rig.hooks.last(), QStringLiteral("idle"));
    }

    // A failed upgrade leaves nothing behind that a later one would share
    // the device's reports with.
    void upgrade_after_a_failure()
    {
        UpgradeRig rig;
        {
            auto hold = rig.device.lock();
            // The first run fails on a wrong count echo. It is confirmed, so the link is reopened
            // after the failure, which is awaited next.
            rig.upgrade->count_offset = 1;
        }
        QVERIFY(rig.open());
        rig.answerer.confirm = true;
        SignalRecorder reopened(rig.bench.worker(), &WriteWorker::si_open_res);
        rig.run(rig.write_file(SimUpgrade::test_image(300, 2)));
        QVERIFY(reopened.wait_for(1, kOpenWaitMs));
        QCOMPARE(reopened.calls().first().first().toBool(), true);
        QTest::qWait(kSettleMs);
        {
            auto hold = rig.device.lock();
            rig.upgrade->count_offset = 0;
        }
        rig.device.clear_log();
        // Clears the logs so that the second run is compared alone. The messages keep both results
        // in order.
        rig.hooks.clear();
        rig.progress.clear();

        const QByteArray file = SimUpgrade::test_image(500, 3);
        rig.run(rig.write_file(file));
        QVERIFY(!rig.timed_out);
        QTest::qWait(kSettleMs);
        // 500 bytes make four blocks.
        QCOMPARE(rig.device_words(), whole_upgrade_words(4));
        QCOMPARE(rig.seen().image, SimUpgrade::padded(file));
        QCOMPARE(rig.answerer.messages, (QStringList{"固件升级失败,设备回复的包序号错误", "固件升级成功"}));
        QCOMPARE(rig.hooks, kHooksConfirmed);
    }

    // The blocks sent are those of the bytes the flow read and counted, also
    // when the file is gone by the time the worker would have read it and
    // the worker still holds an earlier image.
    void image_read_once()
    {
        UpgradeRig rig;
        QVERIFY(rig.open());
        // Loads a different 900-byte image into the worker first. A transfer that used the
        // worker's own copy would then send the wrong blocks.
        rig.bench.run("sl_binImage", Q_ARG(QByteArray, SimUpgrade::test_image(900, 9)));
        const QByteArray file = SimUpgrade::test_image(200, 4);
        const QString path = rig.write_file(file);
        // The file is deleted when the upgrade starts, after the flow has read it but before any
        // block goes out.
        QObject::connect(&rig.flow, &UpgradeFlow::si_heart_pause, [path] { QFile::remove(path); });
        rig.answerer.confirm = false;

        rig.run(path);
        QVERIFY(!rig.timed_out);
        QVERIFY(!QFile::exists(path));
        // 200 bytes make two blocks.
        QCOMPARE(rig.device_words(), whole_upgrade_words(2));
        QCOMPARE(rig.seen().image, SimUpgrade::padded(file));
        QCOMPARE(rig.answerer.messages, QStringList{"固件升级成功"});
    }

    // Images that cannot be sent are refused before anything happens.
    void refused_images_data()
    {
        QTest::addColumn<qint64>("size");   // negative: no such file
        QTest::addColumn<QString>("message");
        QTest::newRow("no such file") << qint64(-1) << QStringLiteral("文件打开失败");
        QTest::newRow("empty") << qint64(0) << QStringLiteral("固件文件为空");
        // `kMaxImageBytes + 1` is the smallest size over the limit.
        QTest::newRow("more than 65535 blocks") << UpgradeFlow::kMaxImageBytes + 1 << QStringLiteral("固件文件过大");
    }
    void refused_images()
    {
        QFETCH(qint64, size);
        QFETCH(QString, message);
        UpgradeRig rig;
        QVERIFY(rig.open());
        const QString path = size < 0 ? rig.dir.filePath(QStringLiteral("missing.bin"))
                                      : rig.write_file(QByteArray(static_cast<int>(size), '\x5A'));
        rig.run(path);
        QVERIFY(!rig.timed_out);
        QCOMPARE(rig.answerer.messages, QStringList{message});
        // No hook fired, so the flow refused the image before pausing the heartbeat. The settle
        // wait below then shows that no upgrade frame reached the device.
        QVERIFY(rig.hooks.isEmpty());
        QVERIFY(rig.progress_dlg.isNull());
        QTest::qWait(kSettleMs);
        QVERIFY(rig.device.received_of_type(MessageType::kUpgrade).isEmpty());
    }
};

QTEST_MAIN(TestUpgradeLink)
#include "tst_upgrade_link.moc"
