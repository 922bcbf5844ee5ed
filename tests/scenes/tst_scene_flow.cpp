/*
 * Drives the save and load of scene files end to end through SceneFlowBench, which joins a
 * SceneFileFlow to a simulated device over serial or HID. The bench stubs out the dialogs: it
 * answers file dialogs with next_file and confirmations with confirm_answer, and it records
 * questions, warnings, heartbeat stops and resumes, loaded and load_error signals and settings
 * saves. A save asks the device for each scene step by step and writes the header plus the answers
 * to a file. A load checks the file, pauses the heartbeat, sends the file's blocks and reads the
 * device back. Paths are remembered in globals such as scene_save_path and last_save_local_path,
 * and the tests read those too.
 */
#include "FrameCodec.h"
#include "MessageType.h"
#include "SceneFlowBench.h"
#include "SignalRecorder.h"
#include "SimReadBackCheck.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QtTest>

namespace {
using Kind = SceneFileRules::Kind;
using Transport = SimReadBackBench::Transport;
// Upper bound for waiting on si_scene_saved. A healthy save ends long before this.
constexpr int kSavedWaitMs = 30000;
constexpr int kLoadWaitMs = 60000;
// Indexed by the bench's model number, so model 0 yields names such as club_PL410.
const char* const kIds[] = {"PL410", "PL412", "PL416"};

// Turns hex text into the raw bytes the tests expect in frames and command logs.
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// The end pause is cut to 20 ms so flows finish quickly. resend_ms decides whether the flow
// re-sends during a test, and the watchdog is shortened only where a read-back should fail fast.
SceneTimings fast(int resend_ms, int watchdog_ms = 3000)
{
    SceneTimings t;
    t.resend_ms = resend_ms;
    t.end_pause_ms = 20;
    t.watchdog_ms = watchdog_ms;
    return t;
}

// Waits long enough for the answers to everything sent to come back.
constexpr int kRoundTripMs = 500;
// Re-sends far apart enough that a working device never sees one.
constexpr int kPatientMs = 2000;

// Builds the model's header followed by scenes times kSceneSize pattern bytes 3, 10, 17 and so on,
// wrapping as chars. Each position differs from its neighbours, so a shifted or dropped byte shows
// up in the comparisons. The tests treat the first 10 bytes as the header, as their use of mid(10)
// shows.
QByteArray scene_file(int model, int scenes)
{
    QByteArray content = DeviceCommands::model_magic(model);
    for (int i = 0; i < scenes * SceneFileRules::kSceneSize; ++i)
        content.append(static_cast<char>(i * 7 + 3));
    return content;
}

// The single warning that is expected for every refused file, whatever the reason.
const QString kFormatError = QStringLiteral("文件格式错误");
} // namespace

// QFETCH and addColumn can carry these enum types only once they are registered as metatypes.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Transport)

class TestSceneFlow : public QObject {
    Q_OBJECT
private slots:
    // Runs after every data row, so device records left by one row cannot affect the next.
    void cleanup() { release_device_records(); }

    void round_trip_leaves_the_device_as_it_was_data();
    void round_trip_leaves_the_device_as_it_was();
    void duplicate_answers_leave_the_file_whole();
    void save_without_answers_gives_up_data();
    void save_without_answers_gives_up();
    void save_that_writes_no_file_is_reported();
    void answers_after_a_failed_save_reach_no_file();
    void cancelled_or_unconnected_save_does_nothing();
    void rebuilt_name_of_an_existing_file_asks_first_data();
    void rebuilt_name_of_an_existing_file_asks_first();

    void load_refuses_files_that_are_not_whole_scene_files_data();
    void load_refuses_files_that_are_not_whole_scene_files();
    void load_asks_when_the_name_lacks_the_model_id_data();
    void load_asks_when_the_name_lacks_the_model_id();
    void unacknowledged_load_ends_with_the_block_message();
    void failed_read_back_after_a_load_data();
    void failed_read_back_after_a_load();
    void hidden_whole_device_load_goes_on_and_comes_back();
};

void TestSceneFlow::round_trip_leaves_the_device_as_it_was_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Transport>("transport");
    QTest::newRow("10 outputs, single scene, serial") << 0 << Kind::Local << SimReadBackBench::Serial;
    QTest::newRow("12 outputs, whole device, serial") << 1 << Kind::Whole << SimReadBackBench::Serial;
    QTest::newRow("16 outputs, whole device, HID") << 2 << Kind::Whole << SimReadBackBench::Hid;
    QTest::newRow("16 outputs, single scene, HID") << 2 << Kind::Local << SimReadBackBench::Hid;
}

// Save -> file -> load: the device ends with the scenes it had when saved,
// and the records with what the device reports after the load.
void TestSceneFlow::round_trip_leaves_the_device_as_it_was()
{
    QFETCH(int, model);
    QFETCH(Kind, kind);
    QFETCH(Transport, transport);
    // Local covers one scene and Whole covers seven, as the whole-device tests below rely on.
    const int scenes = SceneFileRules::scene_count(kind);
    const QString suffix = SceneFileRules::suffix(kind);
    // With patient re-sends, a device that works never triggers a re-send, so the request count
    // below is exact.
    SceneFlowBench b(model, transport, fast(kPatientMs));
    QVERIFY(b.open());
    // The scenes as they stood when saved. The load later has to restore exactly these.
    const QByteArray original = b.device_scenes(scenes);

    // The chosen name lacks the model id, so the flow rebuilds it as club_<id>.<suffix>, which is
    // the name in saved.
    b.next_file = b.path("club." + suffix);
    const QString saved = b.path(QString("club_%1.%2").arg(kIds[model], suffix));
    SignalRecorder saved_signal(b.link.worker(), &WriteWorker::si_scene_saved);
    b.flow.save_scene(kind);
    QVERIFY(saved_signal.wait_for(1, kSavedWaitMs));
    // The signal's first argument tells whether the save succeeded.
    QCOMPARE(saved_signal.calls().first().first().toBool(), true);
    QCOMPARE(b.file_questions.size(), 1);
    QCOMPARE(b.file_questions.first().caption, QStringLiteral("保存场景文件"));
    // No path has been remembered yet, so the dialog opens at the default start folder.
    QCOMPARE(b.file_questions.first().start, QStringLiteral("C:/"));
    QCOMPARE(b.file_questions.first().filter, QStringLiteral("场景文件(*.%1)").arg(suffix));
    const QByteArray file = file_bytes(saved);
    QCOMPARE(file.size(), SceneFileRules::file_size(kind));
    QCOMPARE(file, DeviceCommands::model_magic(model) + original);
    // Each scene takes 21 blocks of 5 steps, which gives 105 requests. A single scene therefore
    // sends 105 requests and a whole device sends 735, with no re-sends.
    QCOMPARE(b.frames_of(MessageType::kSceneRequest).size(), scenes * 105);
    QCOMPARE(scene_save_path.get(), saved);
    QCOMPARE((kind == Kind::Local ? last_save_local_path : last_save_whole_path).get(), saved);
    QCOMPARE(b.settings_saved, 1);
    // The check happens here because a load, unlike a save, stops the heartbeat exactly once.
    QVERIFY(b.heartstops.isEmpty());   // a save leaves the heartbeat running

    // Scrambles the device and varies its state so the load has something real to restore. The
    // next line confirms that the records differ before the load.
    b.scramble_device_scenes();
    {
        auto hold = b.link.device.lock();
        SimReadBackCheck::vary_state(b.link.device.state, model + 11);
    }
    QVERIFY(!SimReadBackCheck::record_differences(b.link.device.snapshot()).isEmpty());
    // Bytes past the format are not sent; a file changed once it was
    // checked changes nothing: its blocks come from the bytes checked.
    QVERIFY(write_file_bytes(saved, file + QByteArray(7, '\x5A')));
    // Fires once the load has paused the heartbeat, after the file was checked. It overwrites the
    // file with filler, and the load must still send the original blocks.
    QMetaObject::Connection rewrite = QObject::connect(&b.flow, &SceneFileFlow::si_heartstop, [&] {
        write_file_bytes(saved, DeviceCommands::model_magic(model) + QByteArray(file.size() - 10, '\x33'));
    });
    b.next_file = saved;
    b.flow.load_scene(kind);
    QTRY_COMPARE_WITH_TIMEOUT(b.loaded.size(), 1, kLoadWaitMs);
    // The lambda captures locals by reference, so it must not outlive this test.
    QObject::disconnect(rewrite);

    QCOMPARE(b.loaded.first().first().toString(), QFileInfo(saved).fileName());
    QCOMPARE(b.device_scenes(scenes), original);
    const SimSceneOptions log = b.scene_log();
    // The start and end commands differ between a single scene and a whole device. The log holds
    // exactly that pair, once each.
    const QList<QByteArray> commands = kind == Kind::Local ? QList<QByteArray>{hex("9003"), hex("9004")}
                                                           : QList<QByteArray>{hex("9001"), hex("9002")};
    QCOMPARE(log.write_commands, commands);
    // The 7 appended bytes add no block. Only scenes times 21 blocks reach the device.
    QCOMPARE(log.blocks_received, scenes * 21);
    QCOMPARE(log.writes_completed, 1);
    QCOMPARE(b.frames_of(MessageType::kReadBack),
             (QList<QByteArray>{hex("F000FFFF"), hex("F001F1FF"), hex("F002FFFF"), hex("F003F1A0")}));
    const QStringList differences = SimReadBackCheck::record_differences(b.link.device.snapshot());
    // Shows at most the first ten differences so that the failure message stays readable.
    QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 10).join('\n')));
    QCOMPARE(b.heartstops.size(), 1);
    QCOMPARE(b.resumes.size(), 1);
    QVERIFY(b.load_errors.isEmpty());
    QVERIFY(b.questions.isEmpty());
    QVERIFY(b.warnings.isEmpty());
    QCOMPARE(b.file_questions.last().caption, QStringLiteral("选择打开的场景文件"));
    QCOMPARE(scene_load_path.get(), saved);
    QCOMPARE((kind == Kind::Local ? last_load_local_path : last_load_whole_path).get(), saved);
    // load_running() stays true while a load is in progress. It must be false once loaded has been
    // emitted.
    QVERIFY(!b.flow.load_running());
}

void TestSceneFlow::duplicate_answers_leave_the_file_whole()
{
    SceneFlowBench b(0, SimReadBackBench::Serial, fast(kPatientMs));
    QVERIFY(b.open());
    {
        auto hold = b.link.device.lock();
        // Makes the device answer every request twice. The copies must neither add bytes to the
        // file nor cause extra requests.
        b.scenes->data_twice = true;
    }
    // The name already carries the model id, so the file is written under next_file unchanged.
    b.next_file = b.path("twice_PL410.zeas");
    SignalRecorder saved(b.link.worker(), &WriteWorker::si_scene_saved);
    b.flow.save_scene(Kind::Whole);
    QVERIFY(saved.wait_for(1, kSavedWaitMs));
    QCOMPARE(saved.calls().first().first().toBool(), true);
    QCOMPARE(file_bytes(b.next_file), DeviceCommands::model_magic(0) + b.device_scenes(7));
    QCOMPARE(b.frames_of(MessageType::kSceneRequest).size(), 7 * 105);
    QVERIFY(b.warnings.isEmpty());
}

void TestSceneFlow::save_without_answers_gives_up_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("resend_ms");
    QTest::newRow("silent device") << true << 30;
    // Asked again at once each time, yet counted: the save still ends.
    QTest::newRow("answers of the wrong step") << false << 60000;
}

void TestSceneFlow::save_without_answers_gives_up()
{
    QFETCH(bool, silent);
    QFETCH(int, resend_ms);
    SceneFlowBench b(1, SimReadBackBench::Serial, fast(resend_ms));
    QVERIFY(b.open());
    {
        auto hold = b.link.device.lock();
        // The silent row gets no answers at all. The other row answers one step off from the one
        // asked, because step_shift is 1.
        b.scenes->data_silent = silent;
        b.scenes->step_shift = silent ? 0 : 1;
    }
    b.next_file = b.path("gone.zess");
    b.flow.save_scene(Kind::Local);
    // Checked right after save_scene returns, so the call returns only once the give-up warning
    // has been shown.
    QCOMPARE(b.warnings, QStringList{QStringLiteral("重复下发十次仍未收到设备回复！")});
    QTest::qWait(kRoundTripMs);
    QList<QByteArray> expected;
    // 11 identical requests for scene 0, block 0, step 0: the first request and ten re-sends.
    // Answers to the wrong step count as re-sends as well.
    for (int i = 0; i < 11; ++i)
        expected << hex("510000000000");
    QCOMPARE(b.frames_of(MessageType::kSceneRequest), expected);
    QVERIFY(!QFileInfo::exists(b.path("gone_PL412.zess")));
    // The rebuilt path is remembered even though no file was written.
    QCOMPARE(last_save_local_path.get(), b.path("gone_PL412.zess"));
}

// The device answers the last request only after the dialog gave up: that
// answer writes no file, and arriving again at the start of the next save it
// spoils nothing.
void TestSceneFlow::answers_after_a_failed_save_reach_no_file()
{
    SceneFlowBench b(0, SimReadBackBench::Serial, fast(30));
    QVERIFY(b.open());
    {
        auto hold = b.link.device.lock();
        // Makes the device keep its answers back, so the save gives up. The answers it kept wait
        // in held_answers.
        b.scenes->hold_last_steps = true;
    }
    b.next_file = b.path("late.zess");
    b.flow.save_scene(Kind::Local);
    QCOMPARE(b.warnings, QStringList{QStringLiteral("重复下发十次仍未收到设备回复！")});
    QByteArray late;
    {
        auto hold = b.link.device.lock();
        b.scenes->hold_last_steps = false;
        late = b.scenes->held_answers.value(0);
    }
    QVERIFY(!late.isEmpty());
    SignalRecorder saved(b.link.worker(), &WriteWorker::si_scene_saved);
    // The late answer arrives after the give-up, so it must not create a file or emit
    // si_scene_saved.
    b.link.send_to_host(FrameCodec::device_frame(late));
    QTest::qWait(kRoundTripMs);
    QVERIFY(!QFileInfo::exists(b.path("late_PL410.zess")));
    QCOMPARE(saved.count(), 0);

    b.warnings.clear();
    b.flow.set_timings(fast(kPatientMs));
    b.next_file = b.path("next.zess");
    // Fires once save_scene spins its event loop, which puts the stale answer at the start of the
    // new exchange. The save must still finish with correct bytes.
    QTimer::singleShot(0, [&] { b.link.send_to_host(FrameCodec::device_frame(late)); });
    b.flow.save_scene(Kind::Local);
    QVERIFY(saved.wait_for(1, kSavedWaitMs));
    QCOMPARE(saved.calls().first().first().toBool(), true);
    QCOMPARE(file_bytes(b.path("next_PL410.zess")), DeviceCommands::model_magic(0) + b.device_scenes(1));
    QVERIFY(b.warnings.isEmpty());
}

void TestSceneFlow::save_that_writes_no_file_is_reported()
{
    SceneFlowBench b(0, SimReadBackBench::Serial, fast(kPatientMs));
    QVERIFY(b.open());
    // The folder does not exist, so the file write fails and the save ends with a failure warning.
    b.next_file = b.path("missing/folder/a.zess");
    b.flow.save_scene(Kind::Local);
    QTRY_COMPARE_WITH_TIMEOUT(b.warnings, QStringList{QStringLiteral("场景文件保存失败")}, kSavedWaitMs);
}

void TestSceneFlow::cancelled_or_unconnected_save_does_nothing()
{
    SceneFlowBench b(0, SimReadBackBench::Serial, fast(kPatientMs));
    QVERIFY(b.open());
    // An empty choice acts as a cancelled dialog. Both dialogs are still shown, which gives 2
    // questions, but nothing else happens.
    b.next_file = QString();
    b.flow.save_scene(Kind::Local);
    b.flow.load_scene(Kind::Whole);
    QCOMPARE(b.file_questions.size(), 2);

    // Without a connected device, neither action even shows a file dialog, so the count stays at
    // 2.
    device_connected = false;
    b.next_file = b.path("a.zess");
    b.flow.save_scene(Kind::Local);
    b.flow.load_scene(Kind::Local);
    QCOMPARE(b.file_questions.size(), 2);

    QTest::qWait(kRoundTripMs);
    QVERIFY(b.link.device.received_frames().isEmpty());
    QCOMPARE(b.settings_saved, 0);
    // Neither path moved from its default, and no settings were written.
    QCOMPARE(last_save_local_path.get(), QStringLiteral("C:/"));
    QCOMPARE(last_load_whole_path.get(), QStringLiteral("C:/"));
    QVERIFY(scene_save_path.get().isEmpty());
    QVERIFY(b.heartstops.isEmpty());
}

void TestSceneFlow::rebuilt_name_of_an_existing_file_asks_first_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("saved");
    // a.zess is rebuilt to a_PL410.zess, which already exists. The confirmation then decides
    // whether the save goes ahead.
    QTest::newRow("rebuilt name exists, overwrite") << "a.zess" << true << true << true;
    QTest::newRow("rebuilt name exists, keep it") << "a.zess" << false << true << false;
    // The file dialog asked about the very name already.
    QTest::newRow("chosen name exists") << "a_PL410.zess" << false << false << true;
}

void TestSceneFlow::rebuilt_name_of_an_existing_file_asks_first()
{
    QFETCH(QString, chosen);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(bool, saved);
    SceneFlowBench b(0, SimReadBackBench::Serial, fast(kPatientMs));
    QVERIFY(b.open());
    const QString target = b.path("a_PL410.zess");
    QVERIFY(write_file_bytes(target, "old"));
    b.next_file = b.path(chosen);
    b.confirm_answer = answer;
    SignalRecorder saved_signal(b.link.worker(), &WriteWorker::si_scene_saved);
    b.flow.save_scene(Kind::Local);
    QCOMPARE(b.questions, asked ? QStringList{QStringLiteral("文件已存在，是否覆盖？")} : QStringList());
    if (saved) {
        QVERIFY(saved_signal.wait_for(1, kSavedWaitMs));
        QCOMPARE(file_bytes(target).size(), SceneFileRules::file_size(Kind::Local));
        QCOMPARE(last_save_local_path.get(), target);
    } else {
        QTest::qWait(kRoundTripMs);
        QCOMPARE(file_bytes(target), QByteArray("old"));
        QVERIFY(b.link.device.received_frames().isEmpty());
        QCOMPARE(last_save_local_path.get(), QStringLiteral("C:/"));
        QCOMPARE(b.settings_saved, 0);
    }
}

void TestSceneFlow::load_refuses_files_that_are_not_whole_scene_files_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    // The bench is model 2 and every file name carries PL416. This row holds a model 0 header,
    // while the rows after it are too short or absent.
    QTest::newRow("10-output file named for the 16-output model") << Kind::Local << scene_file(0, 1) << true;
    QTest::newRow("single scene in the whole-device flow") << Kind::Whole << scene_file(2, 1) << true;
    QTest::newRow("cut short") << Kind::Local << scene_file(2, 1).left(4000) << true;
    QTest::newRow("header only") << Kind::Local << scene_file(2, 0) << true;
    QTest::newRow("empty") << Kind::Whole << QByteArray() << true;
    QTest::newRow("unreadable") << Kind::Local << QByteArray() << false;
}

void TestSceneFlow::load_refuses_files_that_are_not_whole_scene_files()
{
    QFETCH(Kind, kind);
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    SceneFlowBench b(2, SimReadBackBench::Serial, fast(kPatientMs));
    QVERIFY(b.open());
    // The name carries the device's id, so no model-id question can come before the content check.
    const QString path = b.path("club_PL416." + SceneFileRules::suffix(kind));
    if (exists)
        QVERIFY(write_file_bytes(path, content));
    const QByteArray before = b.device_scenes(7);
    b.next_file = path;
    b.flow.load_scene(kind);
    QCOMPARE(b.warnings, QStringList{kFormatError});
    QVERIFY(b.questions.isEmpty());
    QCOMPARE((kind == Kind::Local ? last_load_local_path : last_load_whole_path).get(), path);
    // A refused file still has its path remembered and saved once, unlike a load cancelled at the
    // question.
    QCOMPARE(b.settings_saved, 1);
    QTest::qWait(kRoundTripMs);
    QVERIFY(b.link.device.received_frames().isEmpty());
    // The flow refuses the file before it pauses the heartbeat or sends anything.
    QVERIFY(b.heartstops.isEmpty());
    QCOMPARE(b.device_scenes(7), before);
}

void TestSceneFlow::load_asks_when_the_name_lacks_the_model_id_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

void TestSceneFlow::load_asks_when_the_name_lacks_the_model_id()
{
    QFETCH(bool, answer);
    // The device is model 1 and the file holds a model 1 header, so only the name's PL410 differs.
    // That mismatch alone brings up the question.
    SceneFlowBench b(1, SimReadBackBench::Serial, fast(kPatientMs));
    QVERIFY(b.open());
    const QString path = b.path("club_PL410.zess");
    QVERIFY(write_file_bytes(path, scene_file(1, 1)));
    b.next_file = path;
    b.confirm_answer = answer;
    b.flow.load_scene(Kind::Local);
    QCOMPARE(b.questions, QStringList{QStringLiteral("文件与设备型号不一致,请确认是否继续")});
    if (answer) {
        QTRY_COMPARE_WITH_TIMEOUT(b.loaded.size(), 1, kLoadWaitMs);
        // The device holds the file's bytes after its 10-byte header.
        QCOMPARE(b.device_scenes(1), scene_file(1, 1).mid(10));
        QCOMPARE(last_load_local_path.get(), path);
    } else {
        QTest::qWait(kRoundTripMs);
        QVERIFY(b.link.device.received_frames().isEmpty());
        QCOMPARE(last_load_local_path.get(), QStringLiteral("C:/"));
        QVERIFY(scene_load_path.get().isEmpty());
        QCOMPARE(b.settings_saved, 0);
    }
}

// Neither the start command nor block 0 is acknowledged: both go out
// eleven times, then the block message; the heartbeat resumes.
void TestSceneFlow::unacknowledged_load_ends_with_the_block_message()
{
    SceneFlowBench b(0, SimReadBackBench::Serial, fast(30));
    QVERIFY(b.open());
    {
        auto hold = b.link.device.lock();
        // -1 withholds acknowledgements for both the start command and block 0, as described
        // above.
        b.scenes->unacked_blocks = -1;
    }
    b.next_file = b.path("a_PL410.zess");
    QVERIFY(write_file_bytes(b.next_file, scene_file(0, 1)));
    const QByteArray before = b.device_scenes(1);
    b.flow.load_scene(Kind::Local);
    // load_scene returns with this warning already shown, and the heartbeat has been stopped and
    // resumed once each.
    QCOMPARE(b.warnings, QStringList{QStringLiteral("文件写入设备时，单条数据重复发送次数超过十次未收到设备回复")});
    QCOMPARE(b.heartstops.size(), 1);
    QCOMPARE(b.resumes.size(), 1);
    QVERIFY(b.loaded.isEmpty());
    QVERIFY(!b.flow.load_running());
    QTest::qWait(kRoundTripMs);
    const SimSceneOptions log = b.scene_log();
    QCOMPARE(log.write_commands.size(), 11);
    QCOMPARE(log.write_commands.count(hex("9003")), 11);
    // Block 0 goes out 11 times, which shows that the flow re-sent it after its start command went
    // unacknowledged.
    QCOMPARE(log.blocks_received, 11);
    QCOMPARE(log.writes_completed, 0);
    QCOMPARE(b.device_scenes(1), before);
    // No read-back takes place after a failed write.
    QVERIFY(b.frames_of(MessageType::kReadBack).isEmpty());
}

void TestSceneFlow::failed_read_back_after_a_load_data()
{
    QTest::addColumn<bool>("other_model");
    QTest::addColumn<int>("code");
    // Each row expects its own error code from load_errors.
    QTest::newRow("stalled") << false << -10;
    QTest::newRow("another model answers") << true << 2;
}

void TestSceneFlow::failed_read_back_after_a_load()
{
    QFETCH(bool, other_model);
    QFETCH(int, code);
    // A 20 ms watchdog makes the read-back give up quickly when the device stalls.
    SceneFlowBench b(0, SimReadBackBench::Serial, fast(kPatientMs, 20));
    QVERIFY(b.open());
    {
        auto hold = b.link.device.lock();
        // The stalled row stops the read-back at step 0. The other row leaves it running but
        // answers as another model.
        b.link.options->stall_step = other_model ? -1 : 0;
    }
    SimFaults faults;
    faults.other_model = other_model;
    b.link.device.set_faults(faults);
    b.next_file = b.path("a_PL410.zess");
    QVERIFY(write_file_bytes(b.next_file, scene_file(0, 1)));
    b.flow.load_scene(Kind::Local);
    QTRY_COMPARE_WITH_TIMEOUT(b.load_errors.size(), 1, kLoadWaitMs);
    QCOMPARE(b.load_errors.first().first().toInt(), code);
    QVERIFY(!b.flow.load_running());
    // A failed read-back emits load_error alone: no resume, no loaded signal, no warning. The
    // write itself still completed once.
    QVERIFY(b.resumes.isEmpty());
    QVERIFY(b.loaded.isEmpty());
    QVERIFY(b.warnings.isEmpty());
    QCOMPARE(b.scene_log().writes_completed, 1);
}

// The user closes the whole-device dialog: the flow returns, the write goes
// on; the next scene action shows the same dialog again instead of starting
// another exchange.
void TestSceneFlow::hidden_whole_device_load_goes_on_and_comes_back()
{
    SceneFlowBench b(1, SimReadBackBench::Serial, fast(kPatientMs));
    QVERIFY(b.open());
    b.next_file = b.path("all_PL412.zeas");
    const QByteArray file = scene_file(1, 7);
    QVERIFY(write_file_bytes(b.next_file, file));
    // Closes whatever modal dialog is showing 100 ms into the load, which is the progress dialog
    // of the whole-device load.
    QTimer::singleShot(100, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    b.flow.load_scene(Kind::Whole);
    // load_scene has returned while the write goes on.
    QVERIFY(b.flow.load_running());
    QVERIFY(b.loaded.isEmpty());

    // A save during the load shows the running load's dialog again. No file dialog opens and no
    // scene request goes out.
    b.flow.save_scene(Kind::Local);
    QTRY_COMPARE_WITH_TIMEOUT(b.loaded.size(), 1, kLoadWaitMs);
    QCOMPARE(b.file_questions.size(), 1);
    QCOMPARE(b.device_scenes(7), file.mid(10));
    QCOMPARE(b.scene_log().write_commands, (QList<QByteArray>{hex("9001"), hex("9002")}));
    QVERIFY(b.frames_of(MessageType::kSceneRequest).isEmpty());
    QTRY_VERIFY(!b.flow.load_running());
}

#include "QtThreadSuppressions.h"

// A full QApplication is needed because the flow shows widgets and the test closes the active
// modal one.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestSceneFlow t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_scene_flow.moc"
