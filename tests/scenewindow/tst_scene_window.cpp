/*
 * Drives the main window TAVRO against a simulated device to check the scene file flow: saving one
 * scene or the whole device to a file, and loading a file back. Each test builds a WindowBench for
 * one model, lets a User answer the flow's file dialogs and questions through SceneFlowHooks,
 * connects, and then triggers the window's menu actions or slots. The checks read the simulated
 * device's scenes and the scene responder's log under the device lock, compare the editors with
 * the records, and watch the heartbeat timer and the link state. All tests share one temporary
 * directory, which initTestCase makes the current directory.
 */
#include "DeviceCommands.h"
#include "EqSettingWidget.h"
#include "MessageCatcher.h"
#include "MessageType.h"
#include "OutSettingWidget.h"
#include "SceneFileFlow.h"
#include "SimReadBackCheck.h"
#include "SimSceneResponder.h"
#include "StockDoubleSpinBox.h"
#include "TestFiles.h"
#include "WindowBench.h"
#include "WriteWorker.h"

#include <QAction>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using Kind = SceneFileRules::Kind;
// The upper bound for connecting and for every QTRY wait; a QTRY check returns as soon as its
// condition holds, so the long bound only costs time when a test fails.
constexpr int kWaitMs = 30000;
// Indexed by the model number of a test row: save_and_load_back expects the saved name to carry
// this id, so for model 1 the chosen club.<suffix> is looked for as club_PL412.<suffix>.
const char* const kIds[] = {"PL410", "PL412", "PL416"};
// The exact text the flow hands to the warn hook when it gives up on a block; the unacknowledged
// test compares the whole warnings list against this one entry.
const QString kBlockFailure = QStringLiteral("文件写入设备时，单条数据重复发送次数超过十次未收到设备回复");

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// The user's side of the flow: the file dialogs answer with next_file, the
// questions are confirmed, the flow's own messages are recorded.
struct User {
    QString next_file;
    int file_dialogs = 0;
    QStringList warnings;

    // Set next_file before triggering an action, because the dialog hook returns whatever it holds
    // at that moment.
    void install(SceneFileFlow& flow)
    {
        SceneFlowHooks hooks;
        hooks.choose_save_file = [this](const QString&, const QString&, const QString&) {
            ++file_dialogs;
            return next_file;
        };
        // The open dialog reuses the save lambda, so file_dialogs counts both kinds; the lambdas
        // capture this, so the User must live as long as the flow can call them.
        hooks.choose_open_file = hooks.choose_save_file;
        hooks.confirm = [](const QString&) { return true; };
        hooks.warn = [this](const QString& text) { warnings << text; };
        hooks.save_settings = [] {};
        flow.set_hooks(hooks);
    }
};

// Concatenates the first count scenes while holding the device lock, so the bytes are read as one
// consistent state.
QByteArray device_scenes(SimDevice& device, int count)
{
    auto hold = device.lock();
    QByteArray all;
    for (int s = 0; s < count; ++s)
        all += device.state.scenes[s];
    return all;
}

// Returns a copy taken under the lock, so the counters the test compares no longer change while it
// checks them.
SimSceneOptions scene_log(SimDevice& device, const std::shared_ptr<SimSceneOptions>& scenes)
{
    auto hold = device.lock();
    return *scenes;
}

// What the strips and the editors of the edited output show, against the
// records.
QStringList editor_differences(TAVRO& window)
{
    QStringList out;
    for (int o = 0; o < output_count(); ++o) {
        float gain = 0;
        get_channel_gain(o, gain);
        auto* box = window.find_strip(o)->findChild<StockDoubleSpinBox*>(QStringLiteral("gainDspin"));
        // Gains are compared in tenths after clamping the record into the box's range; a record of
        // 15.0 in a box with maximum 12.0 compares 120 with 120 and counts as shown.
        if (qRound(box->value() * 10) != qRound(qBound(box->minimum(), double(gain), box->maximum()) * 10))
            out << QStringLiteral("strip %1 gain").arg(o);
    }
    // The band and filter editors show a single output, so they are checked against current_output
    // only.
    const int edited = current_output;
    for (int band = 0; band < kBandCount; ++band)
        if (window.find_band_editor(band)->freq_box()->value() != read_band(edited, band).freq)
            out << QStringLiteral("band %1 freq").arg(band);
    if (window.ui.hpass_freq_spin->value() != get_hp_freq(edited))
        out << QStringLiteral("high-pass freq");
    if (window.ui.lpass_freqSpin->value() != get_lp_freq(edited))
        out << QStringLiteral("low-pass freq");
    if (window.ui.mainVolSpin->value() != master_volume)
        out << QStringLiteral("master volume");
    return out;
}

// Kind::Local maps to the local actions; any other kind maps to the whole-device actions.
QAction* save_action(TAVRO& w, Kind kind) { return kind == Kind::Local ? w.save_local_action : w.save_whole_action; }
QAction* load_action(TAVRO& w, Kind kind) { return kind == Kind::Local ? w.load_local_action : w.load_whole_action; }
} // namespace

// Lets Kind be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Kind)

class TestSceneWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void save_and_load_back_data();
    void save_and_load_back();
    void actions_only_while_connected();
    void unacknowledged_load_resumes_the_heartbeat();
    void failed_read_back_closes_the_link();

private:
    // Lives for the whole test object, so files saved by one test stay until the run ends.
    QTemporaryDir dir_;
};

void TestSceneWindow::initTestCase()
{
    QVERIFY(dir_.isValid());
    // Relative paths the program writes, such as info.txt, land in the temporary directory.
    QDir::setCurrent(dir_.path());
}

void TestSceneWindow::init()
{
    // Runs before each test, so an info.txt left behind by one test cannot reach the next.
    QFile::remove(QStringLiteral("info.txt"));
}

void TestSceneWindow::save_and_load_back_data()
{
    // model selects the WindowBench model and the kIds entry; kind selects the scene count, the
    // suffix and the expected file size.
    QTest::addColumn<int>("model");
    QTest::addColumn<Kind>("kind");
    QTest::newRow("10 outputs, single scene") << 0 << Kind::Local;
    QTest::newRow("12 outputs, whole device") << 1 << Kind::Whole;
    QTest::newRow("16 outputs, single scene") << 2 << Kind::Local;
}

// Save from the window's menu, change the device, load the file back: the
// device holds the saved scenes again and every editor shows what it
// reported afterwards; the heartbeat runs on.
void TestSceneWindow::save_and_load_back()
{
    QFETCH(int, model);
    QFETCH(Kind, kind);
    // The number of scenes the kind covers; the file, the device comparison and the block count
    // all use it.
    const int scenes = SceneFileRules::scene_count(kind);
    const QString suffix = SceneFileRules::suffix(kind);
    WindowBench bench(model);
    bench.setup.scenes = WindowBench::patient_scenes();
    // The responder is installed before the window is built, and its options pointer is kept so
    // the load's log can be read afterwards.
    auto scene_options = SimSceneResponder::install(bench.device);
    TAVRO& window = bench.build();
    User user;
    user.install(*window.scene_flow);
    QVERIFY(bench.show_and_connect(kWaitMs));
    // Captured after connecting, so it holds the scenes the save is expected to write.
    const QByteArray original = device_scenes(bench.device, scenes);

    user.next_file = dir_.filePath("club." + suffix);
    const QString saved = dir_.filePath(QStringLiteral("club_%1.%2").arg(kIds[model], suffix));
    // Removed first, so the size check below cannot be met by a file left from an earlier row.
    QFile::remove(saved);
    save_action(window, kind)->trigger();
    // The save can finish after trigger returns, so the test waits until the file reaches its full
    // size before comparing bytes.
    QTRY_COMPARE_WITH_TIMEOUT(file_bytes(saved).size(), SceneFileRules::file_size(kind), kWaitMs);
    // The file is the model's magic followed by exactly the device's scene bytes, with nothing in
    // between.
    QCOMPARE(file_bytes(saved), DeviceCommands::model_magic(model) + original);
    QCOMPARE(user.file_dialogs, 1);
    QVERIFY(user.warnings.isEmpty());
    QVERIFY(window.heart_timer->isActive());   // a save leaves the heartbeat running

    {
        // Overwrites every scene and varies the other state under the lock, so only a load that
        // works can bring back the original bytes and make the records match again.
        auto hold = bench.device.lock();
        for (QByteArray& scene : bench.device.state.scenes)
            scene.fill('\x5A');
        SimReadBackCheck::vary_state(bench.device.state, model + 21);
    }
    // Clears the device's received messages, so the read-back check sees only what the load sent.
    bench.device.clear_log();
    user.next_file = saved;
    load_action(window, kind)->trigger();
    // The load counts as finished once the bank label names the loaded file.
    QTRY_VERIFY_WITH_TIMEOUT(window.ui.bankLab->text().contains(QFileInfo(saved).fileName()), kWaitMs);

    QCOMPARE(device_scenes(bench.device, scenes), original);
    const SimSceneOptions log = scene_log(bench.device, scene_options);
    // The two kinds open and close the write with different command pairs.
    QCOMPARE(log.write_commands, kind == Kind::Local ? (QList<QByteArray>{hex("9003"), hex("9004")})
                                                     : (QList<QByteArray>{hex("9001"), hex("9002")}));
    // Each scene arrives as 21 blocks, so the count grows with the kind's scene count.
    QCOMPARE(log.blocks_received, scenes * 21);
    QCOMPARE(log.writes_completed, 1);
    QCOMPARE(bench.device.received_of_type(MessageType::kReadBack).first(), hex("F000FFFF"));
    // After the read-back, the records match the device and the editors match the records.
    QCOMPARE(SimReadBackCheck::record_differences(bench.device.snapshot()), QStringList());
    QCOMPARE(editor_differences(window), QStringList());
    QCOMPARE(window.ui.bankLab->text(), QStringLiteral("当前音效：") + QFileInfo(saved).fileName());
    QCOMPARE(window.current_preset_name, QFileInfo(saved).fileName());
    QVERIFY(user.warnings.isEmpty());
    QVERIFY(device_connected);

    // The log is cleared again, so the two heartbeats counted here must have been sent after the
    // load.
    bench.device.clear_log();
    QTRY_VERIFY_WITH_TIMEOUT(bench.device.received_of_type(MessageType::kHeartbeat).size() >= 2, kWaitMs);
    QVERIFY(window.heart_timer->isActive());
}

// The four actions follow the link; without one the slots ask for no file.
void TestSceneWindow::actions_only_while_connected()
{
    WindowBench bench(0);
    TAVRO& window = bench.build();
    User user;
    user.install(*window.scene_flow);
    const QList<QAction*> actions{window.load_local_action, window.save_local_action, window.load_whole_action,
                                  window.save_whole_action};
    // Calling the slots directly bypasses the disabled actions; the file dialog count staying at
    // zero shows that the slots check the link themselves.
    for (QAction* a : actions)
        QVERIFY(!a->isEnabled());
    window.sl_saveas_loacl_scene();
    window.sl_load_whole_scene();
    QCOMPARE(user.file_dialogs, 0);

    QVERIFY(bench.show_and_connect(kWaitMs));
    for (QAction* a : actions)
        QVERIFY(a->isEnabled());

    // Clicking the link button closes the link; the wait lasts until device_connected drops.
    window.ui.devLinkBtn->click();   // the user closes the link
    QTRY_VERIFY_WITH_TIMEOUT(!device_connected, kWaitMs);
    for (QAction* a : actions)
        QVERIFY(!a->isEnabled());
    window.sl_load_loacl_scene();
    window.sl_save_whole_scene();
    QCOMPARE(user.file_dialogs, 0);
}

// A device that acknowledges no block: the flow gives up with its message,
// the heartbeat comes back, the link stays and the title keeps its name.
void TestSceneWindow::unacknowledged_load_resumes_the_heartbeat()
{
    WindowBench bench(1);
    // A short resend interval lets the flow use up its retries quickly.
    bench.setup.scenes.resend_ms = 30;
    auto scene_options = SimSceneResponder::install(bench.device);
    TAVRO& window = bench.build();
    User user;
    user.install(*window.scene_flow);
    QVERIFY(bench.show_and_connect(kWaitMs));
    // The title is taken before the load, so the test can show that a failed load leaves it as it
    // was.
    const QString title = window.ui.bankLab->text();
    {
        auto hold = bench.device.lock();
        // Set under the device lock, because the responder reads the options while it answers.
        scene_options->unacked_blocks = -1;
    }
    user.next_file = dir_.filePath("a_PL412.zess");
    QFile file(user.next_file);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A file holding the model's magic and a single scene, which is the input a local load reads.
    file.write(DeviceCommands::model_magic(1) + QByteArray(SceneFileRules::kSceneSize, '\x11'));
    file.close();

    window.load_local_action->trigger();
    // The warnings list must contain exactly that one message, so no other warning may appear.
    QTRY_COMPARE_WITH_TIMEOUT(user.warnings, QStringList{kBlockFailure}, kWaitMs);
    QVERIFY(window.heart_timer->isActive());
    QVERIFY(device_connected);
    QCOMPARE(window.ui.bankLab->text(), title);
    QVERIFY(!window.scene_flow->load_running());
}

// The read-back after the write meets another model: the window closes the
// link and says why.
void TestSceneWindow::failed_read_back_closes_the_link()
{
    WindowBench bench(2);
    bench.setup.scenes = WindowBench::patient_scenes();
    SimSceneResponder::install(bench.device);
    TAVRO& window = bench.build();
    User user;
    user.install(*window.scene_flow);
    QVERIFY(bench.show_and_connect(kWaitMs));
    user.next_file = dir_.filePath("b_PL416.zess");
    QFile file(user.next_file);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(DeviceCommands::model_magic(2) + QByteArray(SceneFileRules::kSceneSize, '\x22'));
    file.close();
    // Faults are set only after connecting and writing the file, so the connection succeeds and
    // only the exchange after the load meets the other model.
    SimFaults faults;
    faults.other_model = true;
    bench.device.set_faults(faults);

    // Created before the trigger, so the dialog the window shows is recorded and confirmed.
    MessageCatcher catcher;
    // Records the worker's removal signal, so the test can check that the window really closed the
    // link.
    QSignalSpy closed(window.worker, &WriteWorker::si_curdev_removed);
    window.load_local_action->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!catcher.texts().isEmpty(), kWaitMs);
    // On failure QVERIFY2 prints the text actually shown.
    QVERIFY2(catcher.texts().first().contains(QStringLiteral("加载设备参数出错，型号不匹配")),
             qPrintable(catcher.texts().first()));
    QTRY_VERIFY_WITH_TIMEOUT(closed.count() >= 1, kWaitMs);
    QVERIFY(!device_connected);
    QVERIFY(!window.ui.devLinkBtn->isChecked());
    QVERIFY(!window.load_local_action->isEnabled());
    QVERIFY(!window.scene_flow->load_running());
    QVERIFY(!window.ui.bankLab->text().contains(QStringLiteral("b_PL416")));
}

QTEST_MAIN(TestSceneWindow)
#include "tst_scene_window.moc"
