/*
 * These tests create, show and feed the save, load and delete progress dialogs directly. Each
 * dialog gets timings scaled to kResendMs, so re-sends and time-outs finish within milliseconds.
 * SaveRun and DeleteRun each own one dialog with spies and an EndWatch attached, so a test reads
 * the emitted requests, the successes and the end outcome from one object. initTestCase prepares
 * resources and device records once, before any dialog is built, and cleanupTestCase releases
 * them.
 */
#include "DeletePresetDlg.h"
#include "DeviceData.h"
#include "DeviceGlobals.h"
#include "LoadPresetDlg.h"
#include "PresetRequests.h"
#include "SavePresetDlg.h"
#include "ScaledPresetTimings.h"
#include "TavroResources.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

// The three exchange dialogs alone, fed by hand with what the worker would
// report; their requests are recorded instead of sent.

namespace {

// Re-send interval in milliseconds. Tests wait multiples of it, such as 4× or 8×, to show that
// nothing more is emitted.
constexpr int kResendMs = 40;

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// Collects the first argument of each recorded emission, in emission order; ints_of does the same
// for integers.
QList<QByteArray> bytes_of(const QSignalSpy& spy)
{
    QList<QByteArray> out;
    for (const QList<QVariant>& call : spy)
        out << call.at(0).toByteArray();
    return out;
}

QList<int> ints_of(const QSignalSpy& spy)
{
    QList<int> out;
    for (const QList<QVariant>& call : spy)
        out << call.at(0).toInt();
    return out;
}

// What a progress dialog's label shows when the exchange ends.
template <typename Dialog>
struct EndWatch {
    // The dialog is the connection's context, so the connection ends when the dialog is deleted.
    // The label is read inside the slot, while the dialog still exists.
    explicit EndWatch(Dialog* dialog) : dlg(dialog)
    {
        QObject::connect(dialog, &Dialog::si_exchange_ended, dialog, [this](bool ok) {
            outcomes << ok;
            auto* label = dlg->template findChild<QLabel*>(QStringLiteral("label"));
            label_text = label->text();
            label_style = label->styleSheet();
        });
    }
    // Becomes null once the dialog deletes itself; it is dereferenced only inside the slot, while
    // the dialog is alive.
    QPointer<Dialog> dlg;
    QList<bool> outcomes;
    QString label_text;
    QString label_style;
};

struct SaveRun {
    // Relies on dlg being declared first: the spies and the EndWatch are initialised after it,
    // from dlg.data().
    SaveRun(int index, const QString& name, bool renamed)
        : dlg(new SavePresetDlg(index, name, renamed)), renames(dlg.data(), &SavePresetDlg::si_rename),
          saves(dlg.data(), &SavePresetDlg::si_preset_save),
          successes(dlg.data(), &SavePresetDlg::si_rename_success), end(dlg.data())
    {
        dlg->set_timings(scaled_preset_timings(kResendMs, kResendMs, 30));
    }
    // Deletes the dialog only if it is still alive; once it has closed itself the pointer is null,
    // and deleting null does nothing.
    ~SaveRun() { delete dlg.data(); }

    QPointer<SavePresetDlg> dlg;
    QSignalSpy renames;
    QSignalSpy saves;
    QSignalSpy successes;
    EndWatch<SavePresetDlg> end;
};

struct DeleteRun {
    explicit DeleteRun(int index)
        : dlg(new DeletePresetDlg(index)), deletes(dlg.data(), &DeletePresetDlg::si_delete),
          successes(dlg.data(), &DeletePresetDlg::si_delete_success), end(dlg.data())
    {
        dlg->set_timings(scaled_preset_timings(kResendMs, kResendMs, 30));
    }
    ~DeleteRun() { delete dlg.data(); }

    QPointer<DeletePresetDlg> dlg;
    QSignalSpy deletes;
    QSignalSpy successes;
    EndWatch<DeletePresetDlg> end;
};

} // namespace

class TestPresetExchangeDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TavroResources::init();
        model_index = 0;
        DeviceData::instance();
        create_device_records();
    }
    void cleanupTestCase() { release_device_records(); }

    void forms_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("frameless");
        // which selects the dialog: 0 save, 1 load, 2 delete; only the load dialog is frameless.
        QTest::newRow("save") << 0 << "保存进度" << "保存进度" << false;
        QTest::newRow("load") << 1 << "进度提示" << "正在加载场景" << true;
        QTest::newRow("delete") << 2 << "删除进度" << "删除进度" << false;
    }
    void forms()
    {
        QFETCH(int, which);
        QFETCH(QString, title);
        QFETCH(QString, label);
        QFETCH(bool, frameless);
        // The dialog is never shown, so it never closes itself; unique_ptr deletes it at the end.
        std::unique_ptr<QDialog> dlg;
        if (which == 0)
            dlg.reset(new SavePresetDlg(0, "a", false));
        else if (which == 1)
            dlg.reset(new LoadPresetDlg(0));
        else
            dlg.reset(new DeletePresetDlg(0));
        QCOMPARE(dlg->windowTitle(), title);
        QCOMPARE(dlg->findChild<QLabel*>(QStringLiteral("label"))->text(), label);
        QCOMPARE(dlg->findChild<QProgressBar*>(QStringLiteral("progressBar"))->value(), 0);
        QVERIFY(dlg->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(bool(dlg->windowFlags() & Qt::FramelessWindowHint), frameless);
        // The help-button check applies only to dialogs with a frame.
        if (!frameless)
            QVERIFY(!(dlg->windowFlags() & Qt::WindowContextHelpButtonHint));
    }

    // ---- save ---------------------------------------------------------

    void save_under_an_unchanged_name_sends_only_the_save_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("request");
        // The second byte of slot 5's request is slot 0's plus 5.
        QTest::newRow("slot 0") << 0 << hex("5A11");
        QTest::newRow("slot 5") << 5 << hex("5A16");
    }
    void save_under_an_unchanged_name_sends_only_the_save()
    {
        QFETCH(int, index);
        QFETCH(QByteArray, request);
        SaveRun run(index, QStringLiteral("夜间"), false);
        // With no rename, showing the dialog emits the save request at once.
        run.dlg->show();
        QCOMPARE(bytes_of(run.saves), QList<QByteArray>{request});
        run.dlg->sl_save_process(50);
        QCOMPARE(run.dlg->progress_value(), 50);
        // Progress 100 ends the save: one success carrying the name, outcome true, and then the
        // dialog deletes itself, which QTRY_VERIFY waits for.
        run.dlg->sl_save_process(100);
        QCOMPARE(run.successes.count(), 1);
        QCOMPARE(run.successes.at(0).at(0).toString(), QStringLiteral("夜间"));
        QCOMPARE(run.end.outcomes, QList<bool>{true});
        QTRY_VERIFY(run.dlg.isNull());
        QCOMPARE(run.renames.count(), 0);
        QCOMPARE(run.saves.count(), 1);
    }

    // The name goes out, identical, until the device reports a name for
    // this slot; only then, after the pause, the save.
    void rename_repeats_until_the_slot_reports_a_name()
    {
        const QString name = QStringLiteral("【客厅】");
        SaveRun run(2, name, true);
        run.dlg->show();
        const QByteArray rename = PresetRequests::rename(2, name);
        QCOMPARE(bytes_of(run.renames), QList<QByteArray>{rename});
        QCOMPARE(run.saves.count(), 0);
        // Waits for the re-send timer to repeat the rename at least twice.
        QTRY_VERIFY(run.renames.count() >= 3);

        // Reports for other slots leave the save unsent; a report for slot 2 ends the renaming
        // whatever name it carries.
        run.dlg->sl_rename_result(1, name);   // another slot
        run.dlg->sl_rename_result(3, name);
        QCOMPARE(run.saves.count(), 0);
        run.dlg->sl_rename_result(2, QStringLiteral("whatever the device kept"));
        // The save for slot 2 has been emitted by the time sl_rename_result returns.
        QCOMPARE(bytes_of(run.saves), QList<QByteArray>{hex("5A13")});
        const int renames = run.renames.count();
        for (const QByteArray& sent : bytes_of(run.renames))
            QCOMPARE(sent, rename);

        // A late answer to a re-sent name must not start the save again.
        run.dlg->sl_rename_result(2, name);
        // A progress report stops the save re-sends too, so after four intervals both counts are
        // unchanged.
        run.dlg->sl_save_process(10);
        QTest::qWait(4 * kResendMs);
        QCOMPARE(run.renames.count(), renames);
        QCOMPARE(run.saves.count(), 1);
    }

    void name_reports_are_ignored_without_a_rename()
    {
        SaveRun run(2, QStringLiteral("a"), false);
        run.dlg->show();
        // Without a rename, the save already went out on show, and the name report adds nothing.
        run.dlg->sl_rename_result(2, QStringLiteral("a"));
        QCOMPARE(run.saves.count(), 1);
        QCOMPARE(run.renames.count(), 0);
    }

    // Six save requests, then the time-out in red; the dialog closes and
    // says so through si_exchange_ended.
    void save_without_progress_times_out()
    {
        SaveRun run(0, QStringLiteral("a"), false);
        QElapsedTimer clock;
        clock.start();
        run.dlg->show();
        QTRY_VERIFY_WITH_TIMEOUT(run.dlg.isNull(), 5000);
        // At least six intervals pass before the dialog goes, one per save request.
        QVERIFY(clock.elapsed() >= 6 * kResendMs);
        QCOMPARE(bytes_of(run.saves), QVector<QByteArray>(6, hex("5A11")).toList());
        QCOMPARE(run.end.outcomes, QList<bool>{false});
        // Label text and style are captured by EndWatch at the moment the exchange ends, before
        // the dialog deletes itself.
        QCOMPARE(run.end.label_text, QStringLiteral("超时"));
        QCOMPARE(run.end.label_style, QStringLiteral("QLabel{color:red;}"));
        QCOMPARE(run.successes.count(), 0);
    }

    void the_first_progress_report_stops_the_resends()
    {
        SaveRun run(0, QStringLiteral("a"), false);
        run.dlg->show();
        run.dlg->sl_save_process(30);
        // Eight intervals exceed the six-request time-out, so the dialog would have closed if the
        // re-sends had continued.
        QTest::qWait(8 * kResendMs);
        QCOMPARE(run.saves.count(), 1);
        QVERIFY(run.dlg);
        QCOMPARE(run.dlg->progress_value(), 30);
        QVERIFY(run.end.outcomes.isEmpty());
    }

    // Every way out is reported once, and nothing is sent afterwards.
    void every_end_of_a_save_is_reported_data()
    {
        QTest::addColumn<bool>("renamed");
        QTest::addColumn<int>("how");   // 0 user close, 1 Escape, 2 link lost
        QTest::addColumn<QString>("label");
        QTest::newRow("closed while naming") << true << 0 << "保存进度";
        QTest::newRow("Escape while saving") << false << 1 << "保存进度";
        QTest::newRow("link lost while naming") << true << 2 << "未连接到设备";
        QTest::newRow("link lost while saving") << false << 2 << "未连接到设备";
    }
    void every_end_of_a_save_is_reported()
    {
        QFETCH(bool, renamed);
        QFETCH(int, how);
        QFETCH(QString, label);
        SaveRun run(1, QStringLiteral("a"), renamed);
        run.dlg->show();
        // Ends the exchange through close(), the Escape key or sl_link_lost, as set by how.
        if (how == 0)
            run.dlg->close();
        else if (how == 1)
            QTest::keyClick(run.dlg.data(), Qt::Key_Escape);
        else
            run.dlg->sl_link_lost();
        // Counted right after the end; after four more intervals the count must be the same.
        const int sent = run.renames.count() + run.saves.count();
        QTRY_VERIFY(run.dlg.isNull());
        QCOMPARE(run.end.outcomes, QList<bool>{false});
        // A close or Escape leaves the progress text in the label; a lost link shows its own text.
        QCOMPARE(run.end.label_text, label);
        QTest::qWait(4 * kResendMs);
        QCOMPARE(run.renames.count() + run.saves.count(), sent);
        QCOMPARE(run.successes.count(), 0);
    }

    // Once the link is gone, nothing the device still says restarts it.
    void after_the_link_is_lost_replies_send_nothing()
    {
        SaveRun run(1, QStringLiteral("a"), true);
        run.dlg->show();
        run.dlg->sl_link_lost();
        // Calls every slot that could send again; only the one rename emitted on show remains.
        run.dlg->sl_rename_result(1, QStringLiteral("a"));
        run.dlg->sl_reName();
        run.dlg->sl_reSend();
        run.dlg->sl_save_process(100);
        QCOMPARE(run.renames.count(), 1);
        QCOMPARE(run.saves.count(), 0);
        QCOMPARE(run.successes.count(), 0);
        QCOMPARE(run.end.outcomes, QList<bool>{false});
    }

    void a_second_show_sends_nothing()
    {
        SaveRun run(1, QStringLiteral("a"), false);
        run.dlg->show();
        // Hiding and showing again emits nothing more; only the first show sends.
        run.dlg->hide();
        run.dlg->show();
        QCOMPARE(run.saves.count(), 1);
    }

    // ---- delete -------------------------------------------------------

    void delete_repeats_until_progress_then_ends_at_100_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("slot 0") << 0;
        QTest::newRow("slot 5") << 5;
    }
    void delete_repeats_until_progress_then_ends_at_100()
    {
        QFETCH(int, index);
        DeleteRun run(index);
        run.dlg->show();
        // The first show emits one delete request for the slot; it repeats until progress arrives.
        QCOMPARE(ints_of(run.deletes), QList<int>{index});
        QTRY_VERIFY(run.deletes.count() >= 3);
        run.dlg->sl_delete_process(40);
        const int sent = run.deletes.count();
        QTest::qWait(4 * kResendMs);
        QCOMPARE(run.deletes.count(), sent);
        QCOMPARE(run.dlg->progress_value(), 40);
        // Progress 100 ends the delete with one success carrying the slot index, then the dialog
        // closes itself.
        run.dlg->sl_delete_process(100);
        QCOMPARE(ints_of(run.successes), QList<int>{index});
        QCOMPARE(run.end.outcomes, QList<bool>{true});
        QTRY_VERIFY(run.dlg.isNull());
        for (int sent_index : ints_of(run.deletes))
            QCOMPARE(sent_index, index);
    }

    void delete_without_a_slot_sends_nothing()
    {
        // A slot of -1 emits no delete request, even after three intervals.
        DeleteRun run(-1);
        run.dlg->show();
        QTest::qWait(3 * kResendMs);
        QCOMPARE(run.deletes.count(), 0);
    }

    void every_end_of_a_delete_is_reported_data()
    {
        QTest::addColumn<bool>("link_lost");
        QTest::addColumn<QString>("label");
        QTest::newRow("closed") << false << "删除进度";
        QTest::newRow("link lost") << true << "未连接到设备";
    }
    void every_end_of_a_delete_is_reported()
    {
        QFETCH(bool, link_lost);
        QFETCH(QString, label);
        DeleteRun run(3);
        run.dlg->show();
        // Ends the delete through a lost link or close(), as set by link_lost.
        if (link_lost)
            run.dlg->sl_link_lost();
        else
            run.dlg->close();
        // Counted right after the end; after four more intervals the count must be unchanged.
        const int sent = run.deletes.count();
        QTRY_VERIFY(run.dlg.isNull());
        QCOMPARE(run.end.outcomes, QList<bool>{false});
        QCOMPARE(run.end.label_text, label);
        QTest::qWait(4 * kResendMs);
        QCOMPARE(run.deletes.count(), sent);
        QCOMPARE(run.successes.count(), 0);
    }

    // ---- load ---------------------------------------------------------

    // The load request goes out once; the pause follows; then the first
    // read-back request, which the watchdog re-sends, never the load.
    void load_sends_the_slot_then_the_read_back()
    {
        // Created without an owner; the guard lets the test delete it at the end if it still
        // exists.
        auto* dlg = new LoadPresetDlg(4);
        QPointer<LoadPresetDlg> guard(dlg);
        dlg->set_timings(scaled_preset_timings(kResendMs, kResendMs, 30));
        QSignalSpy requests(dlg, &LoadPresetDlg::si_request_devdata);
        QSignalSpy errors(dlg, &LoadPresetDlg::si_load_error);
        QElapsedTimer clock;
        clock.start();
        dlg->show();
        // show() returns only after the load-to-read-back pause, by which time the load request
        // and the first read-back request have both been emitted.
        QVERIFY(clock.elapsed() >= scaled_preset_timings(kResendMs, kResendMs, 30).load_to_readback_pause_ms);
        QCOMPARE(bytes_of(requests), (QList<QByteArray>{hex("5A04"), ReadBackSequence::kDeviceInfoRequest}));
        // With no reply, the watchdog re-sends the device-info request until it reports a stall
        // once; by then there are four device-info requests and still one load request.
        QTRY_VERIFY_WITH_TIMEOUT(errors.count() == 1, 5000);
        QCOMPARE(errors.at(0).at(0).toInt(), ReadBackSequence::kStalledError);
        QCOMPARE(bytes_of(requests).count(hex("5A04")), 1);
        QCOMPARE(bytes_of(requests).count(ReadBackSequence::kDeviceInfoRequest), 4);
        delete guard.data();
    }

    void load_maps_the_read_back_onto_its_bar()
    {
        auto* dlg = new LoadPresetDlg(0);
        QPointer<LoadPresetDlg> guard(dlg);
        dlg->set_timings(scaled_preset_timings(kResendMs, kResendMs, 30));
        QSignalSpy requests(dlg, &LoadPresetDlg::si_request_devdata);
        QSignalSpy ready(dlg, &LoadPresetDlg::si_data_readyed);
        dlg->show();
        dlg->sl_dev_msg();
        // Each report moves the bar to a fixed value: 5 after the device message, 9 after channel
        // data 3, 26 after mixer data 2.
        QCOMPARE(dlg->progress_value(), 5);
        dlg->sl_out_channel_data(3);
        QCOMPARE(dlg->progress_value(), 9);
        // Each stage's success makes the dialog emit the next read-back request, so the list below
        // holds channels, mixer and EQ exactly once each.
        dlg->sl_channel_load_success();
        dlg->sl_mix_source();
        dlg->sl_mix_high_data(2);
        QCOMPARE(dlg->progress_value(), 26);
        dlg->sl_mix_blc_data(output_count() - 1);
        // Balance data for the last output gives 40; EQ data for the last output with 30 gives
        // 100.
        QCOMPARE(dlg->progress_value(), 40);
        dlg->sl_mix_blc_data_success();
        dlg->sl_eq_data_load(output_count() - 1, 30);
        QCOMPARE(dlg->progress_value(), 100);
        dlg->sl_Eq_data_success();
        // Data-ready is emitted once, after the EQ stage succeeds.
        QCOMPARE(ready.count(), 1);
        QCOMPARE(bytes_of(requests), (QList<QByteArray>{hex("5A00"), ReadBackSequence::kDeviceInfoRequest,
                                                        ReadBackSequence::kChannelsRequest,
                                                        ReadBackSequence::kMixerRequest, ReadBackSequence::kEqRequest}));
        delete guard.data();
    }

    void load_cannot_be_closed_while_it_runs()
    {
        auto* dlg = new LoadPresetDlg(0);
        QPointer<LoadPresetDlg> guard(dlg);
        dlg->set_timings(scaled_preset_timings(kResendMs, kResendMs, 30));
        dlg->show();
        // Both Escape and close() are refused while loading; 20 ms later the dialog still exists
        // and is visible.
        QTest::keyClick(dlg, Qt::Key_Escape);
        dlg->close();
        QTest::qWait(20);
        QVERIFY(guard && dlg->isVisible());
        delete guard.data();
    }

    void load_fails_once_when_the_link_is_lost()
    {
        auto* dlg = new LoadPresetDlg(0);
        QPointer<LoadPresetDlg> guard(dlg);
        dlg->set_timings(scaled_preset_timings(kResendMs, kResendMs, 30));
        QSignalSpy requests(dlg, &LoadPresetDlg::si_request_devdata);
        QSignalSpy errors(dlg, &LoadPresetDlg::si_load_error);
        dlg->show();
        dlg->sl_link_lost();
        // The second sl_link_lost adds no error, and no request follows during twelve intervals.
        dlg->sl_link_lost();
        QCOMPARE(ints_of(errors), QList<int>{LoadPresetDlg::kLinkLostError});
        const int sent = requests.count();
        QTest::qWait(12 * kResendMs);
        QCOMPARE(requests.count(), sent);
        QCOMPARE(ints_of(errors), QList<int>{LoadPresetDlg::kLinkLostError});
        delete guard.data();
    }
};

QTEST_MAIN(TestPresetExchangeDialogs)
#include "tst_preset_exchange_dialogs.moc"
