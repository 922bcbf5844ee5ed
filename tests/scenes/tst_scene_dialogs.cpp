/*
 * Drives the four scene progress dialogs directly, with no device attached. Save dialogs get their
 * answers from SaveRun. Load dialogs are stepped by calling their acknowledgement and read-back
 * slots from the test, and what they emit is recorded with QSignalSpy. Timings are set per run
 * through SceneTimings, with kNever for a timer that must stay silent, so each test runs only the
 * timers it checks. Save checks cover request counts, progress per block, resend limits and
 * Escape. Load checks cover block order, the progress mapping, the pause before read-back, the
 * read-back watchdog, resends and closing.
 */
#include "DeviceGlobals.h"
#include "LoadLocalSceneDlg.h"
#include "LoadWholeSceneDlg.h"
#include "LocalSceneDlg.h"
#include "WholeSceneDlg.h"

#include "TavroResources.h"

#include <QLabel>
#include <QPointer>
#include <QTranslator>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {
constexpr int kNever = 600000;     // a timer that must not fire during the test
constexpr int kShortMs = 10;
constexpr int kWaitMs = 10000;

// Every request, start command and read-back request in these tests is compared as bytes built
// this way.
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// Builds n copies of one value, the expected form of repeated sends such as eleven identical
// requests.
template <typename T>
QList<T> times(int n, const T& value)
{
    QList<T> out;
    for (int i = 0; i < n; ++i)
        out << value;
    return out;
}

// The defaults give no end pause and a watchdog that never fires.
SceneTimings timings(int resend_ms, int end_pause_ms = 0, int watchdog_ms = kNever)
{
    SceneTimings t;
    t.resend_ms = resend_ms;
    t.end_pause_ms = end_pause_ms;
    t.watchdog_ms = watchdog_ms;
    return t;
}

SceneSaveDialog* make_save_dialog(bool whole)
{
    // Both branches are cast to the shared base so the conditional has one type; the caller owns
    // the new dialog.
    return whole ? static_cast<SceneSaveDialog*>(new WholeSceneDlg) : static_cast<SceneSaveDialog*>(new LocalSceneDlg);
}

SceneLoadDialog* make_load_dialog(bool whole)
{
    return whole ? static_cast<SceneLoadDialog*>(new LoadWholeSceneDlg)
                 : static_cast<SceneLoadDialog*>(new LoadLocalSceneDlg);
}

// A save dialog with its requests recorded, its warnings caught and, on
// demand, a device that answers each request as the worker would: queued.
struct SaveRun {
    enum Device { Silent, Correct, WrongStep, Twice };

    SaveRun(bool whole, int resend_ms, Device device) : dlg(make_save_dialog(whole)), device_(device)
    {
        dlg->set_timings(timings(resend_ms));
        dlg->set_warning([this](const QString& text) { warnings << text; });
        // context is the receiver, so this handler ends with the SaveRun. Every request is logged.
        // Unless the device is Silent, the answer is queued with a zero timer, so it arrives after
        // the dialog's emit has returned rather than inside it.
        QObject::connect(dlg, &SceneSaveDialog::si_getMcuMsg, &context, [this](const QByteArray& r) {
            requests << r;
            if (device_ != Silent)
                QTimer::singleShot(0, &context, [this, r] { answer(r); });
        });
    }
    ~SaveRun() { delete dlg.data(); }

    void answer(const QByteArray& r)
    {
        // Bytes 1, 3 and 5 of a request are read as scene, block and step, and the reply is built
        // from them.
        const int scene = r[1], block = r[3], step = r[5];
        // A block has five steps; WrongStep answers with the next one, so step 4 wraps to 0.
        const int answered_step = device_ == WrongStep ? (step + 1) % 5 : step;
        // The dialog may have deleted itself before this queued answer runs; the QPointer is then
        // null.
        if (!dlg)
            return;
        dlg->sl_receive_mcuMsg(scene, block, answered_step);
        // Checked again because the first reply can end the save and delete the dialog.
        if (device_ == Twice && dlg)
            dlg->sl_receive_mcuMsg(scene, block, step);
    }

    // Runs an event loop until the dialog is gone (or the time is up).
    bool run_to_end()
    {
        QEventLoop loop;
        // Connected before show(), so a dialog that finishes at once still ends the loop.
        QObject::connect(dlg, &QObject::destroyed, &loop, &QEventLoop::quit);
        QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
        dlg->show();
        loop.exec();
        // True only when the dialog deleted itself; if the kWaitMs timeout ends the loop, the
        // dialog still exists and this returns false.
        return dlg.isNull();
    }

    // Declared before dlg, so it exists when the constructor connects to it and outlives the
    // dialog that ~SaveRun deletes.
    QObject context;
    QPointer<SceneSaveDialog> dlg;
    QList<QByteArray> requests;
    QStringList warnings;

private:
    Device device_;
};

// A load dialog with what it emits recorded.
struct LoadRun {
    // dlg is declared before the spies, so it is created first and each spy can attach to it.
    explicit LoadRun(bool whole, const SceneTimings& t = timings(kNever))
        : dlg(make_load_dialog(whole)),
          requests(dlg, &SceneLoadDialog::si_request_devdata),
          blocks(dlg, &SceneLoadDialog::si_senddata_index),
          readied(dlg, &SceneLoadDialog::si_data_readyed),
          errors(dlg, &SceneLoadDialog::si_error),
          load_errors(dlg, &SceneLoadDialog::si_load_error)
    {
        dlg->set_timings(t);
    }
    ~LoadRun() { delete dlg.data(); }

    QList<QByteArray> request_list() const
    {
        QList<QByteArray> out;
        for (const QList<QVariant>& call : requests)
            out << call.first().toByteArray();
        return out;
    }
    QList<QPair<int, int>> block_list() const
    {
        QList<QPair<int, int>> out;
        for (const QList<QVariant>& call : blocks)
            out << qMakePair(call[0].toInt(), call[1].toInt());
        return out;
    }
    // Acknowledges every block up to the last; the progress after each.
    QList<int> acknowledge_all()
    {
        QList<int> progress;
        // Each pass acknowledges the last block sent, as a device answering every block would. The
        // loop stops once read-back begins (cursor progress 50), once si_data_readyed fires, or
        // after 200 passes, well above the 147 blocks of a whole-device load.
        for (int guard = 0; guard < 200 && readied.isEmpty() && dlg->cursor().progress() < 50; ++guard) {
            const QPair<int, int> last = block_list().last();
            dlg->sl_load_msgIndex(last.first, last.second);
            progress << dlg->progress_value();
        }
        return progress;
    }

    QPointer<SceneLoadDialog> dlg;
    QSignalSpy requests;
    QSignalSpy blocks;
    QSignalSpy readied;
    QSignalSpy errors;
    QSignalSpy load_errors;
};

// The read-back requests in the order the dialog sends them, compared byte for byte below.
const QByteArray kR0 = hex("F000FFFF");
const QByteArray kR1 = hex("F001F1FF");
const QByteArray kR2 = hex("F002FFFF");
const QByteArray kR3 = hex("F003F1A0");
} // namespace

class TestSceneDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Runs once before any test; the read-back progress expected below is written for this
        // model.
        model_index = 0;
        TavroResources::init();
    }

    void texts_follow_the_language_data();
    void texts_follow_the_language();

    void save_asks_for_every_step_then_closes_data();
    void save_asks_for_every_step_then_closes();
    void save_gives_up_after_ten_resends_data();
    void save_gives_up_after_ten_resends();
    void save_keeps_running_on_escape();

    void load_writes_every_block_then_reads_back_data();
    void load_writes_every_block_then_reads_back();
    void single_scene_load_writes_scene_zero();
    void load_ignores_read_back_replies_during_the_write();
    void load_without_any_acknowledgement_fails_data();
    void load_without_any_acknowledgement_fails();
    void load_resends_an_unacknowledged_block_ten_times();
    void load_ack_of_another_block_restarts_the_wait();
    void load_pauses_between_end_command_and_read_back();
    void load_read_back_stall_reports_minus_ten();
    void load_close_hides_the_whole_dialog_and_is_refused_by_the_single_one();
};

void TestSceneDialogs::texts_follow_the_language_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("progress");
    QTest::addColumn<QString>("updating");
    QTest::addColumn<QString>("whole_load");
    QTest::newRow("Simplified Chinese") << "zh_Hans" << QStringLiteral("进度提示") << QStringLiteral("更新数据中")
                                        << QStringLiteral("加载整机场景");
    QTest::newRow("English") << "en" << "Progress tips" << "Data updating" << "Load the whole-device scene";
    QTest::newRow("Traditional Chinese") << "zh_Hant" << QStringLiteral("進度提示") << QStringLiteral("更新數據中")
                                         << QStringLiteral("加載整機場景");
}

void TestSceneDialogs::texts_follow_the_language()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, progress);
    QFETCH(QString, updating);
    QFETCH(QString, whole_load);
    QTranslator translator;
    // If loading fails, the row stops here before any text is compared.
    QVERIFY(translator.load(":/TAVRO/Translation_" + catalogue + ".qm"));
    QCoreApplication::installTranslator(&translator);
    // The dialogs are built after the translator is installed, so their texts come from this
    // catalogue.
    const std::unique_ptr<QDialog> dialogs[] = {std::make_unique<LocalSceneDlg>(), std::make_unique<WholeSceneDlg>(),
                                                std::make_unique<LoadLocalSceneDlg>(),
                                                std::make_unique<LoadWholeSceneDlg>()};
    for (const auto& dialog : dialogs) {
        // Only the whole-device load dialog has its own title; the other three share the progress
        // title.
        const bool loads_whole = qobject_cast<LoadWholeSceneDlg*>(dialog.get()) != nullptr;
        QCOMPARE(dialog->windowTitle(), loads_whole ? whole_load : progress);
        QCOMPARE(dialog->findChild<QLabel*>("label")->text(), updating);
    }
    // Removed so the next row starts with only its own catalogue installed.
    QCoreApplication::removeTranslator(&translator);
}

void TestSceneDialogs::save_asks_for_every_step_then_closes_data()
{
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("requests");
    // 105 requests are 21 blocks × 5 steps; the whole device is 7 scenes of 105, giving 735.
    QTest::newRow("single scene") << false << int(SaveRun::Correct) << 105;
    QTest::newRow("whole device") << true << int(SaveRun::Correct) << 735;
    // Late duplicates are neither answers nor reasons to ask again.
    QTest::newRow("single scene, every answer twice") << false << int(SaveRun::Twice) << 105;
    QTest::newRow("whole device, every answer twice") << true << int(SaveRun::Twice) << 735;
}

void TestSceneDialogs::save_asks_for_every_step_then_closes()
{
    QFETCH(bool, whole);
    QFETCH(int, device);
    QFETCH(int, requests);
    SaveRun run(whole, kNever, SaveRun::Device(device));
    QList<int> progress_at_block_ends;
    // Records the progress as each block's step 0 is asked for. This connection is made after
    // SaveRun's own, so the request is already logged.
    QObject::connect(run.dlg, &SceneSaveDialog::si_getMcuMsg, &run.context, [&](const QByteArray& r) {
        if (r[5] == 0 && run.dlg)
            progress_at_block_ends << run.dlg->progress_value();
    });
    QVERIFY(run.run_to_end());
    QCOMPARE(run.requests.size(), requests);
    QCOMPARE(run.requests.first(), hex("510000000000"));
    QCOMPARE(run.requests.last(), whole ? hex("510600140004") : hex("510000140004"));
    QVERIFY(run.warnings.isEmpty());
    if (!whole) {
        // Progress rises 5 per block on a single scene, reaching 100 when block 20 is asked for.
        QCOMPARE(progress_at_block_ends.mid(0, 4), (QList<int>{0, 5, 10, 15}));
        QCOMPARE(progress_at_block_ends.last(), 100);   // block 20, after block 19
    } else {
        // The end of scene 0 is not the end of the save.
        QCOMPARE(run.requests[105], hex("510100000000"));
        // Entry 21 is the second scene's first block, at progress 15.
        QCOMPARE(progress_at_block_ends[21], 15);
    }
}

void TestSceneDialogs::save_gives_up_after_ten_resends_data()
{
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("resend_ms");
    QTest::newRow("silent, single scene") << false << int(SaveRun::Silent) << kShortMs;
    QTest::newRow("silent, whole device") << true << int(SaveRun::Silent) << kShortMs;
    // Answers of the wrong step are asked for again at once, and counted.
    QTest::newRow("wrong step, single scene") << false << int(SaveRun::WrongStep) << kNever;
    QTest::newRow("wrong step, whole device") << true << int(SaveRun::WrongStep) << kNever;
}

void TestSceneDialogs::save_gives_up_after_ten_resends()
{
    QFETCH(bool, whole);
    QFETCH(int, device);
    QFETCH(int, resend_ms);
    SaveRun run(whole, resend_ms, SaveRun::Device(device));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(run.run_to_end());
    // One request and ten resends, all of the first step; the save never gets past step 0.
    QCOMPARE(run.requests, times(11, hex("510000000000")));
    QCOMPARE(run.warnings, QStringList{QStringLiteral("重复下发十次仍未收到设备回复！")});
    // The run must take at least 11 × resend_ms, 110 ms with kShortMs.
    if (device == SaveRun::Silent)
        QVERIFY(clock.elapsed() >= 11 * resend_ms);
}

void TestSceneDialogs::save_keeps_running_on_escape()
{
    SaveRun run(false, kNever, SaveRun::Silent);
    run.dlg->show();
    // Both the key and a direct reject() are tried, and the dialog must still be showing
    // afterwards.
    QTest::keyClick(run.dlg, Qt::Key_Escape);
    run.dlg->reject();
    QVERIFY(run.dlg && run.dlg->isVisible());
    // With a silent device and no resend timer, only the first request goes out.
    QCOMPARE(run.requests.size(), 1);
}

void TestSceneDialogs::load_writes_every_block_then_reads_back_data()
{
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("end");
    QTest::addColumn<int>("blocks");
    // 21 blocks per scene; the whole device is 7 × 21 = 147.
    QTest::newRow("single scene") << false << hex("9003") << hex("9004") << 21;
    QTest::newRow("whole device") << true << hex("9001") << hex("9002") << 147;
}

void TestSceneDialogs::load_writes_every_block_then_reads_back()
{
    QFETCH(bool, whole);
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, end);
    QFETCH(int, blocks);
    LoadRun run(whole);
    run.dlg->show();
    run.dlg->show();   // a second show sends nothing
    // show() sends the start command and block 0 without waiting for any acknowledgement.
    QCOMPARE(run.request_list(), QList<QByteArray>{start});
    QCOMPARE(run.block_list(), (QList<QPair<int, int>>{{0, 0}}));

    const QList<int> progress = run.acknowledge_all();
    QCOMPARE(progress.size(), blocks);
    QCOMPARE(progress.last(), 50);
    // The values match 50 × acknowledged ÷ total, truncated: 3 × 50 ÷ 21 = 7.14 gives 7, and for
    // the whole device 21 × 50 ÷ 147 = 7.14 also gives 7.
    if (!whole)
        QCOMPARE(progress.mid(0, 5), (QList<int>{2, 4, 7, 9, 11}));
    else
        QCOMPARE(progress[20], 7);
    QList<QPair<int, int>> expected_blocks;
    for (int i = 0; i < blocks; ++i)
        expected_blocks << qMakePair(i / 21, i % 21);
    QCOMPARE(run.block_list(), expected_blocks);
    // The last acknowledgement brings the end command, then the first read-back request.
    QCOMPARE(run.request_list(), (QList<QByteArray>{start, end, kR0}));
    QCOMPARE(run.dlg->sequence().last_request(), kR0);
    // The last block acknowledged again once the read-back runs: no second
    // end command, no block, the bar stays.
    run.dlg->sl_load_msgIndex(expected_blocks.last().first, expected_blocks.last().second);
    QCOMPARE(run.request_list(), (QList<QByteArray>{start, end, kR0}));
    QCOMPARE(run.block_list().size(), blocks);
    QCOMPARE(run.dlg->progress_value(), 50);

    // The read-back, on the 10-output model, mapped to p / 2 + 50.
    SceneLoadDialog* d = run.dlg;
    QList<int> read_back;
    const auto note = [&] { read_back << d->progress_value(); };
    // Each comma expression calls the slot and then note() records the bar;
    // sl_mix_blc_data_success() alone is not recorded.
    d->sl_dev_msg(), note();
    d->sl_out_channel_data(0), note();
    d->sl_out_channel_data(9), note();
    d->sl_channel_load_success(), note();
    d->sl_mix_source(), note();
    d->sl_mix_high_data(9), note();
    d->sl_mix_blc_data(9), note();
    d->sl_mix_blc_data_success();
    d->sl_eq_data_load(0, 0), note();
    d->sl_eq_data_load(8, 30), note();
    d->sl_eq_data_load(9, 30), note();
    // Under p / 2 + 50, the first value 52 stands for raw read-back progress 4, and the last value
    // 100 for raw progress 100.
    QCOMPARE(read_back, (QList<int>{52, 53, 57, 61, 61, 66, 70, 70, 82, 100}));
    QCOMPARE(run.request_list(), (QList<QByteArray>{start, end, kR0, kR1, kR2, kR3}));
    QVERIFY(run.readied.isEmpty());
    // Only this final success completes the load, and it emits si_data_readyed once.
    d->sl_Eq_data_success();
    QCOMPARE(run.readied.size(), 1);
    QVERIFY(!run.dlg->running());
    // Acknowledgements after the write change nothing.
    d->sl_load_msgIndex(0, 0);
    QCOMPARE(run.block_list().size(), blocks);
}

// A single-scene file goes into scene 0 only: an acknowledgement naming
// another scene moves nothing and asks for no block of a scene the file
// does not hold.
void TestSceneDialogs::single_scene_load_writes_scene_zero()
{
    LoadRun run(false);
    run.dlg->show();
    // Scene 3 is not in a single-scene file.
    run.dlg->sl_load_msgIndex(3, 0);
    QCOMPARE(run.block_list(), (QList<QPair<int, int>>{{0, 0}}));
    run.dlg->sl_load_msgIndex(0, 0);
    QCOMPARE(run.block_list(), (QList<QPair<int, int>>{{0, 0}, {0, 1}}));
}

void TestSceneDialogs::load_ignores_read_back_replies_during_the_write()
{
    LoadRun run(false);
    run.dlg->show();
    // After one acknowledgement, read-back replies arrive during the write and must change
    // nothing; progress stays 2, which is 50 ÷ 21 truncated.
    run.dlg->sl_load_msgIndex(0, 0);
    run.dlg->sl_dev_msg();
    run.dlg->sl_channel_load_success();
    run.dlg->sl_mix_blc_data_success();
    run.dlg->sl_Eq_data_success();
    QCOMPARE(run.request_list(), QList<QByteArray>{hex("9003")});
    QVERIFY(run.readied.isEmpty());
    QCOMPARE(run.dlg->progress_value(), 2);
    QVERIFY(run.dlg->running());
}

void TestSceneDialogs::load_without_any_acknowledgement_fails_data()
{
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("single scene") << false << hex("9003");
    QTest::newRow("whole device") << true << hex("9001");
}

// The start command and block 0 go out eleven times, then si_error() at once.
void TestSceneDialogs::load_without_any_acknowledgement_fails()
{
    QFETCH(bool, whole);
    QFETCH(QByteArray, start);
    LoadRun run(whole, timings(kShortMs));
    run.dlg->show();
    // wait() returns at the first si_error; the extra wait of ten short periods shows that no
    // second error or resend follows.
    QVERIFY(run.errors.wait(kWaitMs));
    QTest::qWait(10 * kShortMs);
    QCOMPARE(run.errors.size(), 1);
    QCOMPARE(run.request_list(), times(11, start));
    QCOMPARE(run.block_list(), times(11, qMakePair(0, 0)));
    QVERIFY(!run.dlg->running());
    // A start that is never acknowledged is reported by si_error, not by si_load_error.
    QVERIFY(run.load_errors.isEmpty());
}

// After the first acknowledgement only the block is re-sent; the re-sends
// of the start command before it do not count against the block.
void TestSceneDialogs::load_resends_an_unacknowledged_block_ten_times()
{
    LoadRun run(true, timings(kShortMs));
    run.dlg->show();
    // With show() and two restarts, three start commands and three copies of block 0 go out, as
    // the counts below expect.
    run.dlg->sl_reStart();
    run.dlg->sl_reStart();
    run.dlg->sl_load_msgIndex(0, 0);
    QVERIFY(run.errors.wait(kWaitMs));
    QTest::qWait(10 * kShortMs);
    QCOMPARE(run.errors.size(), 1);
    QCOMPARE(run.request_list(), times(3, hex("9001")));
    // Once (0,0) is acknowledged, block (0,1) is sent once and then resent ten times.
    QCOMPARE(run.block_list().count(qMakePair(0, 1)), 11);
    QCOMPARE(run.block_list().size(), 3 + 11);
}

void TestSceneDialogs::load_ack_of_another_block_restarts_the_wait()
{
    constexpr int kResendMs = 400;
    LoadRun run(false, timings(kResendMs));
    run.dlg->show();
    run.dlg->sl_load_msgIndex(0, 0);
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(kResendMs / 2);
    // A stray acknowledgement of block 7 halfway through the wait must not advance the load, but
    // it does restart the resend timer.
    run.dlg->sl_load_msgIndex(0, 7);
    const qint64 stray_at = clock.elapsed();
    QCOMPARE(run.block_list().size(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(run.block_list().size(), 3, kWaitMs);
    // The resend of (0,1) comes at least kResendMs after the stray, not after the first send, and
    // progress stays at one block.
    QVERIFY(clock.elapsed() >= stray_at + kResendMs);
    QCOMPARE(run.block_list().last(), qMakePair(0, 1));
    QCOMPARE(run.dlg->progress_value(), 2);
}

void TestSceneDialogs::load_pauses_between_end_command_and_read_back()
{
    constexpr int kPauseMs = 150;
    LoadRun run(false, timings(kNever, kPauseMs));
    QList<qint64> sent_at;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(run.dlg, &SceneLoadDialog::si_request_devdata, [&] { sent_at << clock.elapsed(); });
    run.dlg->show();
    // Acknowledging blocks 0 to 20 completes a single-scene write.
    for (int b = 0; b < 21; ++b)
        run.dlg->sl_load_msgIndex(0, b);
    QCOMPARE(run.request_list(), (QList<QByteArray>{hex("9003"), hex("9004"), kR0}));
    // kR0 is already listed when the loop returns, yet its timestamp trails the end command by at
    // least the 150 ms pause.
    QVERIFY(sent_at[2] - sent_at[1] >= kPauseMs);
}

void TestSceneDialogs::load_read_back_stall_reports_minus_ten()
{
    // Only the watchdog is short; no resend timer or pause runs.
    LoadRun run(false, timings(kNever, 0, kShortMs));
    run.dlg->show();
    for (int b = 0; b < 21; ++b)
        run.dlg->sl_load_msgIndex(0, b);
    QVERIFY(run.load_errors.wait(kWaitMs));
    QTest::qWait(10 * kShortMs);
    QCOMPARE(run.load_errors.size(), 1);
    QCOMPARE(run.load_errors.first().first().toInt(), -10);
    // The first read-back request appears four times before the stall is reported with -10.
    QCOMPARE(run.request_list(), (QList<QByteArray>{hex("9003"), hex("9004"), kR0, kR0, kR0, kR0}));
    QVERIFY(!run.dlg->running());
}

void TestSceneDialogs::load_close_hides_the_whole_dialog_and_is_refused_by_the_single_one()
{
    LoadRun whole(true);
    whole.dlg->show();
    // Posted deferred deletes are flushed, so a deleteLater() from close() would already have
    // taken effect; the whole-device dialog survives, hidden.
    whole.dlg->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(whole.dlg);
    QVERIFY(!whole.dlg->isVisible());
    whole.dlg->sl_load_msgIndex(0, 0);
    // Even while hidden it takes acknowledgements and sends the next block.
    QCOMPARE(whole.block_list().last(), qMakePair(0, 1));

    LoadRun single(false);
    single.dlg->show();
    single.dlg->close();
    // close() and Escape are both refused, so the single-scene dialog stays visible.
    QTest::keyClick(single.dlg, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(single.dlg);
    QVERIFY(single.dlg->isVisible());
}

QTEST_MAIN(TestSceneDialogs)
#include "tst_scene_dialogs.moc"
