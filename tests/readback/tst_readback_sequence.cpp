/*
 * Drives a ReadBackSequence by calling its reply slots in the order the worker announces replies,
 * and checks what it sends and shows through a Recorder: the four step requests, the progress
 * values, one ready signal and any error code. Each step's replies act only once the previous
 * step's gate is open, while the mixer and EQ step-end slots act regardless. A watchdog, stepped
 * here by watchdog_tick, re-sends the last request on every third tick without progress and ends
 * the run with error -10 on the tenth. A second class checks LinkProcessDlg's form, its start on
 * first show, the delayed start and its deletion from inside an end signal. main runs both classes
 * under one QApplication.
 */
#include "DeviceGlobals.h"
#include "LinkProcessDlg.h"
#include "ReadBackSequence.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QtTest>

#include "ExpectedProgress.h"

namespace {

// Turns a hex literal into raw bytes, so the emitted requests compare byte for byte.
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// Output counts of the three models, indexed by the value a test stores in model_index: 0 gives 10
// outputs, 1 gives 12 and 2 gives 16.
const int kOutputs[] = {10, 12, 16};

// Everything a sequence sends and shows, in order.
struct Recorder {
    // Each lambda captures this with no context object, so the connections stay as long as s
    // lives, and s must not emit after the Recorder is destroyed.
    explicit Recorder(ReadBackSequence& s)
    {
        QObject::connect(&s, &ReadBackSequence::si_request_devdata, [this](QByteArray r) { requests << r; });
        QObject::connect(&s, &ReadBackSequence::si_progress, [this](int v) { progress << v; });
        QObject::connect(&s, &ReadBackSequence::si_data_readyed, [this] { ++readied; });
        QObject::connect(&s, &ReadBackSequence::si_load_error, [this](int e) { errors << e; });
    }
    // Requests in emission order, so a re-send shows as a repeated entry.
    QList<QByteArray> requests;
    QList<int> progress;
    // Counts si_data_readyed emissions; full_read_back checks that it never passes 1.
    int readied = 0;
    QList<int> errors;
};

// The replies of a complete read-back, as the worker announces them.
void run_device_replies(ReadBackSequence& s, int outputs)
{
    // Sends the replies of a whole read-back: device info, one channel reply per output, the
    // channel step end, the sources, a high row and a low row per output, the mixer step end, 31
    // bands per output and the EQ step end. With 10 outputs that is 1 + 10 + 1 + 1 + 20 + 1 + 310
    // + 1 = 345 calls.
    s.sl_dev_msg();
    for (int o = 0; o < outputs; ++o)
        s.sl_out_channel_data(o);
    s.sl_channel_load_success();
    s.sl_mix_source();
    for (int o = 0; o < outputs; ++o) {
        s.sl_mix_high_data(o);
        s.sl_mix_blc_data(o);
    }
    s.sl_mix_blc_data_success();
    for (int o = 0; o < outputs; ++o)
        for (int n = 0; n < 31; ++n)
            s.sl_eq_data_load(o, n);
    s.sl_Eq_data_success();
}


void tick(ReadBackSequence& s, int times)
{
    // Each call stands for one watchdog period without a timer, so the tests can count stalled
    // ticks exactly.
    for (int i = 0; i < times; ++i)
        s.watchdog_tick();
}

// The reply closed_gates_change_nothing sends; the rows store it as an int. LastLowRow and
// OtherLowRowThenBand send a low row and then band 30 of output 9, the last output of the
// 10-output model, so the band shows whether that low row opened the EQ gate.
enum Reply { Channel, System, Sources, HighRow, LastLowRow, OtherLowRowThenBand, Band };

} // namespace

class TestReadBackSequence : public QObject {
    Q_OBJECT

private slots:
    // model_index is a global that the tests change; resetting it to 1 (12 outputs) after each
    // test keeps one test's model from reaching the next.
    void cleanup() { model_index = 1; }

    void full_read_back_data()
    {
        // The model column is both the index into kOutputs and the value stored in model_index.
        QTest::addColumn<int>("model");
        QTest::newRow("10 outputs") << 0;
        QTest::newRow("12 outputs") << 1;
        QTest::newRow("16 outputs") << 2;
    }
    void full_read_back()
    {
        QFETCH(int, model);
        model_index = model;
        ReadBackSequence s;
        Recorder rec(s);
        s.start();
        run_device_replies(s, kOutputs[model]);

        // One request per step, each sent once; any re-send would lengthen this list.
        QCOMPARE(rec.requests, (QList<QByteArray>{hex("F000FFFF"), hex("F001F1FF"), hex("F002FFFF"), hex("F003F1A0")}));
        QCOMPARE(rec.progress, expected_progress(kOutputs[model]));
        QCOMPARE(rec.readied, 1);
        QVERIFY(rec.errors.isEmpty());
        QVERIFY(s.finished());
        // A finished sequence ignores a late EQ step end: readied stays at 1.
        s.sl_Eq_data_success();
        QCOMPARE(rec.readied, 1);
    }

    // A reply that arrives before its step's gate is open changes nothing.
    void closed_gates_change_nothing_data()
    {
        QTest::addColumn<int>("opened");   // 0 nothing, 1 device info, 2 channels
        QTest::addColumn<int>("reply");
        QTest::newRow("channel before device info") << 0 << int(Channel);
        QTest::newRow("system before device info") << 0 << int(System);
        QTest::newRow("sources before channels") << 1 << int(Sources);
        QTest::newRow("high row before channels") << 1 << int(HighRow);
        QTest::newRow("last low row before channels") << 1 << int(LastLowRow);
        QTest::newRow("band before the last low row") << 2 << int(Band);
        QTest::newRow("another output's low row opens no band") << 2 << int(OtherLowRowThenBand);
    }
    void closed_gates_change_nothing()
    {
        QFETCH(int, opened);
        QFETCH(int, reply);
        // Model 0, so output 9 is the last output and band 30 the last band.
        model_index = 0;
        ReadBackSequence s;
        s.start();
        // The real replies open the gates that the row asks for before anything is recorded.
        if (opened >= 1)
            s.sl_dev_msg();
        if (opened >= 2)
            s.sl_channel_load_success();
        // Attached only after the gates were opened, so its lists hold nothing but the reaction to
        // the tested reply; empty progress and request lists mean that reply was ignored.
        Recorder rec(s);

        switch (reply) {
        case Channel: s.sl_out_channel_data(4); break;
        case System: s.sl_channel_load_success(); break;
        case Sources: s.sl_mix_source(); break;
        case HighRow: s.sl_mix_high_data(2); break;
        // With only device info done, the channel step is still open, so the last output's low row
        // and the band after it must both be ignored.
        case LastLowRow: s.sl_mix_blc_data(9); s.sl_eq_data_load(9, 30); break;
        // With channels done, a low row of output 8, which is not the last output, must leave the
        // EQ gate closed, so band 30 of output 9 is still ignored.
        case OtherLowRowThenBand: s.sl_mix_blc_data(8); s.sl_eq_data_load(9, 30); break;
        case Band: s.sl_eq_data_load(9, 30); break;
        }
        QVERIFY(rec.progress.isEmpty());
        QVERIFY(rec.requests.isEmpty());
    }

    void step_ends_act_without_gates()
    {
        model_index = 0;
        ReadBackSequence s;
        Recorder rec(s);
        s.start();
        // Right after start, the mixer step end alone sends the EQ request, and the EQ step end
        // alone then emits the ready signal, with none of the gates opened.
        s.sl_mix_blc_data_success();
        QCOMPARE(rec.requests.last(), hex("F003F1A0"));
        s.sl_Eq_data_success();
        QCOMPARE(rec.readied, 1);
    }

    void stall_watchdog()
    {
        model_index = 0;
        ReadBackSequence s;
        Recorder rec(s);
        s.start();
        s.sl_dev_msg();                 // progress 5, R1 sent
        tick(s, 1);                     // progress moved: no stall
        // Cleared so that only re-sends are counted from here.
        rec.requests.clear();
        // Stalled ticks 1 and 2: no re-send yet.
        tick(s, 2);
        QVERIFY(rec.requests.isEmpty());
        tick(s, 1);                     // 3rd stalled tick
        QCOMPARE(rec.requests, QList<QByteArray>{hex("F001F1FF")});
        // Stalled ticks 4 to 9 re-send at counts 6 and 9, making three re-sends of R1 in all.
        tick(s, 3);
        tick(s, 3);
        QCOMPARE(rec.requests.size(), 3);
        QVERIFY(rec.errors.isEmpty());
        tick(s, 1);                     // 10th
        QCOMPARE(rec.errors, QList<int>{-10});
        // After the error the sequence is finished: twenty more ticks neither re-send nor report
        // again.
        tick(s, 20);
        QCOMPARE(rec.requests.size(), 3);
        QCOMPARE(rec.errors.size(), 1);
        QVERIFY(s.finished());
    }

    // R0 and R1 stay in the list. Eight stalled ticks re-send at counts 3 and 6; a channel reply
    // changes progress, and the next tick sets the count back to 0; nine stalled ticks re-send at
    // 3, 6 and 9; the tenth reports -10. That gives 2 + 2 + 3 requests.
    void progress_resets_the_stall_count()
    {
        model_index = 0;
        ReadBackSequence s;
        Recorder rec(s);
        s.start();
        s.sl_dev_msg();
        tick(s, 1);
        tick(s, 8);                     // stalled 8 times, re-sent twice
        s.sl_out_channel_data(0);
        tick(s, 1);                     // progress seen: count back to 0
        tick(s, 9);
        QVERIFY(rec.errors.isEmpty());
        tick(s, 1);
        QCOMPARE(rec.errors, QList<int>{-10});
        QCOMPARE(rec.requests.size(), 2 + 2 + 3);
    }

    // The watchdog compares the values shown: a mapping that shows two
    // replies alike counts the second as no progress.
    void progress_mapping()
    {
        model_index = 0;
        // The function maps raw progress to the value shown: device info shows 5 / 2 + 50 = 52,
        // and outputs 0 and 1 both show 53.
        ReadBackSequence s([](int p) { return p / 2 + 50; });
        Recorder rec(s);
        s.start();
        s.sl_dev_msg();
        s.sl_out_channel_data(0);
        // This tick sees 52 become 53, so the stall count starts again at 0.
        tick(s, 1);
        s.sl_out_channel_data(1);       // 7 / 2 + 50 = 53, as for output 0
        // The shown value stays 53, so these three ticks count as stalled and the third re-sends
        // R1.
        tick(s, 3);
        QCOMPARE(rec.requests.size(), 3);   // R0, R1 and one re-send of R1
        // Every reply emits its shown value, even when it equals the previous one.
        QCOMPARE(rec.progress, (QList<int>{52, 53, 53}));
        QCOMPARE(s.progress(), 53);
    }

    // The watchdog runs during the delay; it has nothing to re-send until
    // the first request went out.
    void delayed_start()
    {
        ReadBackSequence s;
        Recorder rec(s);
        QElapsedTimer clock;
        qint64 first_request_at = -1;
        // Records when the first request left, measured on the clock started just before
        // start_delayed.
        connect(&s, &ReadBackSequence::si_request_devdata, this, [&] {
            if (first_request_at < 0)
                first_request_at = clock.elapsed();
        });
        // 20 ms ticks let the ten stalled ticks end the run well inside the 5 s limit below.
        s.set_watchdog_interval(20);
        clock.start();
        s.start_delayed(150);
        // start_delayed sends nothing synchronously.
        QVERIFY(rec.requests.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(rec.errors, QList<int>{-10}, 5000);
        // 140 rather than 150 leaves room for timer precision.
        QVERIFY(first_request_at >= 140);
        // Exactly one re-send lies between the first request and the error, and last_request still
        // holds the request being re-sent.
        QCOMPARE(rec.requests, (QList<QByteArray>{hex("F000FFFF"), hex("F000FFFF")}));
        QCOMPARE(s.last_request(), hex("F000FFFF"));
    }

    void requests_of_the_caller_are_re_sent()
    {
        ReadBackSequence s;
        Recorder rec(s);
        // send_request emits the caller's bytes and keeps them as the last request; the watchdog
        // started on its own re-sends them after three ticks without progress, with no sequence
        // step running.
        s.send_request(hex("9004"));
        s.start_watchdog();
        tick(s, 3);
        QCOMPARE(rec.requests, (QList<QByteArray>{hex("9004"), hex("9004")}));
    }
};

class TestLinkProcessDlg : public QObject {
    Q_OBJECT

private slots:
    void form()
    {
        LinkProcessDlg dlg;
        QCOMPARE(dlg.windowTitle(), QString::fromUtf8("进度提示"));
        QVERIFY(dlg.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(dlg.testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(dlg.size(), QSize(600, 149));
        // findChild looks the widgets up by the object names "label" and "progressBar", so those
        // names are part of what this test checks.
        auto* label = dlg.findChild<QLabel*>("label");
        QVERIFY(label);
        QCOMPARE(label->text(), QString::fromUtf8("加载设备数据中，请稍侯。"));
        auto* bar = dlg.findChild<QProgressBar*>("progressBar");
        QVERIFY(bar);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(bar->maximum(), 100);
    }

    void first_show_starts_once_and_escape_does_not_close()
    {
        model_index = 0;
        // The QPointer turns null if the dialog is deleted, which lets the test tell a refused
        // close from one that deletes it.
        QPointer<LinkProcessDlg> dlg = new LinkProcessDlg;
        QSignalSpy requests(dlg.data(), &LinkProcessDlg::si_request_devdata);
        dlg->show();
        // The first show starts the sequence: one request.
        QCOMPARE(requests.size(), 1);
        dlg->hide();
        // A second show does not start it again.
        dlg->show();
        QCOMPARE(requests.size(), 1);

        dlg->sl_dev_msg();
        QCOMPARE(dlg->progress_value(), 5);
        // Escape and close() are both refused: after pending events run, the dialog still exists
        // and is visible despite WA_DeleteOnClose, so the test deletes it itself.
        QTest::keyClick(dlg.data(), Qt::Key_Escape);
        dlg->close();
        QCoreApplication::processEvents();
        QVERIFY(dlg);
        QVERIFY(dlg->isVisible());
        delete dlg;
    }

    void delayed_start_after_reset()
    {
        model_index = 0;
        LinkProcessDlg dlg;
        // The dialog lives on the stack, so deletion on close is switched off.
        dlg.setAttribute(Qt::WA_DeleteOnClose, false);
        QSignalSpy requests(&dlg, &LinkProcessDlg::si_request_devdata);
        // With the delayed start, showing sends nothing; the first request comes no sooner than
        // 2900 ms and within the 6 s limit.
        dlg.set_delayed_start();
        QElapsedTimer clock;
        clock.start();
        dlg.show();
        QVERIFY(requests.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(requests.size(), 1, 6000);
        QVERIFY(clock.elapsed() >= 2900);
        // The first request carries the same bytes that full_read_back expects first.
        QCOMPARE(requests.first().first().toByteArray(), hex("F000FFFF"));
    }

    // The launcher deletes the dialog inside the handler of its end signal.
    void deleted_by_its_end_signal_data()
    {
        QTest::addColumn<bool>("by_error");
        QTest::newRow("done") << false;
        QTest::newRow("model error") << true;
    }
    void deleted_by_its_end_signal()
    {
        QFETCH(bool, by_error);
        model_index = 0;
        QPointer<LinkProcessDlg> dlg = new LinkProcessDlg;
        // Gives the handlers and the zero timer a receiver that outlives the dialog, so they stay
        // connected after it is deleted.
        QObject context;
        int ends = 0;
        // Counts each end and deletes the dialog from inside the signal's handler, while exec() is
        // still running.
        auto end = [&] { ++ends; delete dlg.data(); };
        QObject::connect(dlg.data(), &LinkProcessDlg::si_data_readyed, &context, end);
        QObject::connect(dlg.data(), &LinkProcessDlg::si_load_error, &context, end);
        // The zero-delay timer fires only after exec() has entered its event loop, so the end
        // signal arrives during the modal run.
        QTimer::singleShot(0, &context, [&] {
            if (by_error)
                emit dlg->si_load_error(2);   // the worker's si_error, routed by the launcher
            else
                dlg->sl_Eq_data_success();
        });
        dlg->exec();                          // the modal run ends with the deletion
        QVERIFY(!dlg);
        // The dialog is gone and the handler ran exactly once, so no second end signal came during
        // the deletion.
        QCOMPARE(ends, 1);
    }
};

int main(int argc, char** argv)
{
    // A QApplication is needed because LinkProcessDlg is a widget.
    QApplication app(argc, argv);
    int status = 0;
    {
        TestReadBackSequence t;
        // Statuses are ORed, so a failure in either class makes the exit code non-zero; each test
        // object lives in its own block and is destroyed before the next class runs.
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        TestLinkProcessDlg t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}

#include "tst_readback_sequence.moc"
