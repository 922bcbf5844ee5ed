/*
 * Tests the upgrade progress dialog with no device attached. A Driven wrapper feeds the dialog's
 * slots by hand and records three things: each request payload as an upgrade word, each block
 * index it emits, and each progress-bar value. The tests cover the start/count handshake on first
 * show, progress per block, re-sends ending in a no-answer failure, the install wait climbing to
 * 100, and reports that arrive out of turn. They also cover closing the window and two static
 * UpgradeFlow helpers. Short timings make the re-send and recovery timers fire within
 * milliseconds.
 */
#include "UpgradeFlow.h"
#include "UpgradeLog.h"
#include "UpgradeProgressDlg.h"

#include <QKeyEvent>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

constexpr int kResendMs = 40;
constexpr int kTickMs = 5;
// Upper bound for the QTRY waits, far above the timer periods so a slow run still finishes.
constexpr int kWaitMs = 5000;

// Timings small enough for a whole re-send cycle (40 ms each) or recovery ramp (5 ms ticks) to
// finish quickly in a test.
UpgradeTimings fast_timings()
{
    UpgradeTimings t;
    t.resend_ms = kResendMs;
    t.recovery_tick_ms = kTickMs;
    t.pause_ms = 1;
    return t;
}

// A progress dialog driven by hand in place of the device; everything it
// sends is logged in order as upgrade words.
struct Driven {
    explicit Driven(int total)
    {
        dlg.set_total_blocks(static_cast<ushort>(total));
        dlg.set_timings(fast_timings());
        QObject::connect(&dlg, &UpgradeProgressDlg::si_request, [this](const QByteArray& p) { sent << upgrade_word(p); });
        QObject::connect(&dlg, &UpgradeProgressDlg::si_binIndex,
                         [this](int i) { sent << QStringLiteral("block %1").arg(i); });
        // The bar is found by its object name; if that name changes, findChild yields null, the
        // connect fails and progress stays empty.
        QObject::connect(dlg.findChild<QProgressBar*>(QStringLiteral("progressBar")), &QProgressBar::valueChanged,
                         [this](int v) { progress << v; });
    }
    // Shown and in upgrade mode, waiting for the first block request.
    void enter()
    {
        dlg.show();
        dlg.sl_into_upgrade();
    }
    // The first send plus every re-send of that block, since each one appends the same word.
    int block_sends(int index) const { return sent.count(QStringLiteral("block %1").arg(index)); }

    UpgradeProgressDlg dlg;
    // Each result carries (ok, reason), as compared in the tests below.
    QSignalSpy results{&dlg, &UpgradeProgressDlg::si_upgrade_Over};
    QSignalSpy states{&dlg, &UpgradeProgressDlg::si_upgradeState};
    QSignalSpy reconnects{&dlg, &UpgradeProgressDlg::si_reconnect};
    QStringList sent;
    QList<int> progress;
};

} // namespace

class TestUpgradeProgress : public QObject {
    Q_OBJECT
private slots:
    // Checks that only the first show sends start: show, hide, show gives one word. A duplicate
    // sl_into_upgrade must send the count and emit state 1 only once.
    void window_and_first_show()
    {
        Driven d(3);
        QCOMPARE(d.dlg.windowTitle(), QStringLiteral("UpgradeProgressDlg"));
        QVERIFY(!(d.dlg.windowFlags() & Qt::WindowContextHelpButtonHint));
        QVERIFY(!d.dlg.testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(d.sent.isEmpty());
        d.dlg.show();
        d.dlg.hide();
        d.dlg.show();
        QCOMPARE(d.sent, QStringList{"start"});
        d.dlg.sl_into_upgrade();
        d.dlg.sl_into_upgrade();   // a late second answer to a re-sent start
        QCOMPARE(d.sent, (QStringList{"start", "count 3"}));
        QCOMPARE(d.states.count(), 1);
        QCOMPARE(d.states.first().first().toInt(), 1);
    }

    void transfer_progress_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("progress");
        // The expected values fit index*24/total rounded down, with the closing block at 24. For
        // example, 42*24/1000 = 1.008 gives 1, 41 gives 0.984 so 0, and 2*24/3 gives 16.
        QTest::newRow("1000 blocks, block 41") << 1000 << 41 << 0;
        QTest::newRow("1000 blocks, block 42") << 1000 << 42 << 1;
        QTest::newRow("1000 blocks, block 999") << 1000 << 999 << 23;
        QTest::newRow("1000 blocks, closing block") << 1000 << 1000 << 24;
        QTest::newRow("3 blocks, block 2") << 3 << 2 << 16;
        QTest::newRow("1 block, closing block") << 1 << 1 << 24;
    }
    void transfer_progress()
    {
        QFETCH(int, total);
        QFETCH(int, index);
        QFETCH(int, progress);
        Driven d(total);
        d.enter();
        d.dlg.sl_get_indexData(static_cast<ushort>(index));
        QCOMPARE(d.dlg.progress_value(), progress);
        // A report of index == total is the closing block, answered with leave instead of another
        // block.
        QCOMPARE(d.sent.last(), index == total ? QStringLiteral("leave") : QStringLiteral("block %1").arg(index));
    }

    // A request for the same block again sends it again and gives it the
    // full three re-sends anew.
    void repeated_request_restarts_the_resends()
    {
        Driven d(3);
        d.enter();
        // Asked again right after its second re-send, before a third can go
        // out, however slowly this test runs.
        bool asked_again = false;
        // Snapshots taken at the moment of the repeated request, so the later totals can be told
        // apart from what had happened by then.
        int sends_when_asked = 0;
        int results_when_asked = -1;
        QObject::connect(&d.dlg, &UpgradeProgressDlg::si_binIndex, [&](int) {
            if (!asked_again && d.block_sends(1) == 3) {
                asked_again = true;
                // Once the re-send has been counted.
                QTimer::singleShot(0, &d.dlg, [&] {
                    d.dlg.sl_get_indexData(1);
                    sends_when_asked = d.block_sends(1);
                    results_when_asked = d.results.count();
                });
            }
        });
        d.dlg.sl_get_indexData(1);
        QTRY_VERIFY_WITH_TIMEOUT(sends_when_asked > 0, kWaitMs);
        // Three sends so far (first plus two re-sends), then the repeated request sends once more,
        // giving 4, with no result yet.
        QCOMPARE(sends_when_asked, 4);
        QCOMPARE(results_when_asked, 0);
        QTRY_COMPARE_WITH_TIMEOUT(d.results.count(), 1, kWaitMs);
        // 4 sends when asked again, plus three fresh re-sends with no answer, gives 7 before the
        // failure.
        QCOMPARE(d.block_sends(1), 7);
        QCOMPARE(d.results.first(), (QVariantList{false, UpgradeProgressDlg::kReasonNoAnswer}));
        QCOMPARE(d.sent.last(), QStringLiteral("leave"));
    }

    void install_wait()
    {
        Driven d(1);
        d.enter();
        d.dlg.sl_get_indexData(0);
        d.dlg.sl_get_indexData(1);
        QCOMPARE(d.sent, (QStringList{"start", "count 1", "block 0", "block 1", "leave"}));
        d.dlg.sl_out_upgrade();
        QCOMPARE(d.sent.last(), QStringLiteral("install"));
        QCOMPARE(d.dlg.label_text(), QStringLiteral("文件已写入请等待升级完成......"));
        QTRY_COMPARE_WITH_TIMEOUT(d.results.count(), 1, kWaitMs);
        QCOMPARE(d.results.first(), (QVariantList{true, UpgradeProgressDlg::kReasonNone}));
        QCOMPARE(d.dlg.label_text(), QStringLiteral("升级成功"));
        // 24 from the closing block, 25 when install is sent, then recovery ticks in steps of 5
        // from 30 to 95, and 100 on success.
        QList<int> expected{24, 25};
        for (int v = 30; v <= 95; v += 5)
            expected << v;
        expected << 100;
        QCOMPARE(d.progress, expected);

        // Ended: the device is not listened to any more, nothing runs on.
        d.dlg.sl_out_upgrade();
        d.dlg.sl_get_indexData(0);
        d.dlg.sl_get_totalData(7);
        // Long enough for ten recovery ticks and two re-sends. The six words (start, count 1,
        // block 0, block 1, leave, install) must stay unchanged.
        QTest::qWait(10 * kTickMs + 2 * kResendMs);
        QCOMPARE(d.sent.count(), 6);
        QCOMPARE(d.results.count(), 1);
        QCOMPARE(d.dlg.progress_value(), 100);
    }

    // Reports that do not fit what the dialog waits for never lead to the
    // install command.
    void out_of_turn_reports_data()
    {
        // Each script word is a step: enter, show, into, out, or a number reported as a block
        // index.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("left upgrade mode before the closing block")
            << "enter 0 out" << QStringList{"start", "count 2", "block 0"};
        QTest::newRow("left upgrade mode before any block")
            << "enter out" << QStringList{"start", "count 2"};
        QTest::newRow("left upgrade mode before entering it") << "show out" << QStringList{"start"};
        // Before the first show even into sends nothing, so the list stays empty.
        QTest::newRow("reports before the first show") << "into 0 out" << QStringList{};
    }
    void out_of_turn_reports()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, sent);
        Driven d(2);
        // Steps run in order on one dialog with 2 blocks.
        for (const QString& step : script.split(' ')) {
            if (step == "enter")
                d.enter();
            else if (step == "show")
                d.dlg.show();
            else if (step == "into")
                d.dlg.sl_into_upgrade();
            else if (step == "out")
                d.dlg.sl_out_upgrade();
            else
                d.dlg.sl_get_indexData(static_cast<ushort>(step.toInt()));
        }
        QCOMPARE(d.sent, sent);
        QCOMPARE(d.results.count(), 0);
    }

    void closing_hides_but_goes_on_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("title bar") << false;
        QTest::newRow("escape key") << true;
    }
    // Whether closed by the title bar or by Escape, the dialog asks for a reconnect once and hides
    // without ending the transfer: the next block still goes out.
    void closing_hides_but_goes_on()
    {
        QFETCH(bool, escape);
        Driven d(2);
        d.enter();
        d.dlg.sl_get_indexData(0);
        if (escape)
            QTest::keyClick(&d.dlg, Qt::Key_Escape);
        else
            d.dlg.close();
        QCOMPARE(d.reconnects.count(), 1);
        QVERIFY(!d.dlg.isVisible());
        d.dlg.sl_get_indexData(1);
        QCOMPARE(d.sent.last(), QStringLiteral("block 1"));
        QCOMPARE(d.results.count(), 0);
    }

    void result_text_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("text");
        QTest::newRow("success") << true << 0 << QStringLiteral("固件升级成功");
        QTest::newRow("wrong block") << false << 1 << QStringLiteral("固件升级失败,设备回复的包序号错误");
        QTest::newRow("no answer") << false << 2 << QStringLiteral("固件升级失败,重复下发3次未收到设备回复");
        // A reason code without its own text falls back to the bare failure message.
        QTest::newRow("other reason") << false << 5 << QStringLiteral("固件升级失败");
    }
    void result_text()
    {
        QFETCH(bool, ok);
        QFETCH(int, reason);
        QFETCH(QString, text);
        QCOMPARE(UpgradeFlow::result_text(ok, reason), text);
    }

    void block_count_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("blocks");
        QTest::newRow("one byte") << qint64(1) << 1;
        QTest::newRow("one block") << qint64(128) << 1;
        // Blocks are 128 bytes, rounded up: 128 bytes give 1 and 129 give 2. The largest image
        // gives 65535, the top of a ushort count.
        QTest::newRow("a byte over") << qint64(129) << 2;
        QTest::newRow("largest image") << UpgradeFlow::kMaxImageBytes << 65535;
    }
    void block_count()
    {
        QFETCH(qint64, bytes);
        QFETCH(int, blocks);
        QCOMPARE(UpgradeFlow::block_count(bytes), blocks);
    }
};

// QTEST_MAIN builds the application and runs every private slot, feeding each one the rows from
// its _data slot.
QTEST_MAIN(TestUpgradeProgress)
#include "tst_upgrade_progress.moc"
