// A whole tuning job on the 16-output model, as a user runs it from the main
// window against the simulated device: connect, edit a value in every kind
// of editor, a device preset, a scene file, a firmware upgrade, a language
// switch and the window's own close. At the end the device holds what the
// user set, only the expected messages were shown and no thread is left.
#include "EditorWindow.h"

#include "DelayDoubleSpinBox.h"
#include "DeviceCommands.h"
#include "MixChildWidget.h"
#include "LoadPresetDlg.h"
#include "MixWidgetDlg.h"
#include "OutSettingWidget.h"
#include "PresetName.h"
#include "SavePresetDlg.h"
#include "ScaledPresetTimings.h"
#include "SceneFileFlow.h"
#include "SceneFileRules.h"
#include "SceneFlowHooks.h"
#include "SimLinkResponder.h"
#include "SimPresetResponder.h"
#include "SimReadBackCheck.h"
#include "SimSceneResponder.h"
#include "SimUpgradeResponder.h"
#include "StockSpinBox.h"
#include "TestFiles.h"
#include "UpgradeFlow.h"
#include "WriteWorker.h"

#include <QAction>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <functional>

using namespace editor_window;

namespace {

// Timeout for every wait in the job, both device_reaches and the QTRY macros.
constexpr int kWaitMs = 30000;
constexpr int kResendMs = 1000;     // preset re-sends a working device never sees
// Passed to the window as long_op_ms in build_window.
constexpr int kLongOpMs = 10000;
// Passed to the window as the upgrade resend interval in build_window.
constexpr int kUpgradeResendMs = 2000;

// Output 2 (front left, full range) is the one edited; output 3 holds its
// right-hand partner.
constexpr int kEdited = 2;
// The partner of output 2 in the left-to-right link, checked after link_left_to_right.
constexpr int kPartner = 3;
// Changed after the preset save so that loading the preset has something to undo. Output 9 is not
// written by the link step.
constexpr int kUnpaired = 9;
constexpr int kBand = 5;
// Slot 1 is the one the "preBtn2" button picks in save_and_load_preset, so the expected preset
// record uses this index.
constexpr int kPresetSlot = 1;
// Three Down presses take the delay from 20000 to 19997 µs.
constexpr int kDelayDownSteps = 3;
constexpr int kFirmwareBytes = 300;   // two blocks and a part
// Index into language_actions; the step then expects English texts and "language::1;" in info.txt.
constexpr int kEnglishAction = 2;
constexpr int kBluetoothAction = 3;   // in the input source menu
constexpr uint8_t kBluetoothCode = 2;

const QString kPresetName = QStringLiteral("夜间调音");
// The save hook offers "club.<suffix>", but the scene step expects "club_PL416.<suffix>" on disk,
// so the model tag is added between the two.
const QString kSceneBase = QStringLiteral("club");
const QString kUpgradeDone = QStringLiteral("固件升级成功");


// A value typed into a box and confirmed with Return, as at the keyboard.
void type_into(QAbstractSpinBox* box, const QString& text)
{
    // Selecting everything first makes the typed text replace the old value instead of joining it.
    // Return commits it as the keyboard would.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

template <typename Widget>
Widget* child(QWidget* parent, const char* name)
{
    // Returns null when no child has that name, so a renamed widget fails at the first use of the
    // result.
    return parent->findChild<Widget*>(QString::fromLatin1(name));
}

template <typename A, typename B>
void expect(QStringList& out, const QString& what, A device, B expected)
{
    // Adds a line only on a mismatch, for example "output 2 gain: device 57, expected 55".
    if (device != expected)
        out << QStringLiteral("%1: device %2, expected %3").arg(what).arg(device).arg(expected);
}

// "what: device value, expected value" for every setting of the device
// that differs from the expected state.
QStringList state_differences(const SimState& device, const SimState& want)
{
    QStringList out;
    // Sizes are compared first, and the loop below stops at the shorter list, so a size mismatch
    // is reported rather than read past the end.
    expect(out, "outputs", device.outputs.size(), want.outputs.size());
    for (int o = 0; o < device.outputs.size() && o < want.outputs.size(); ++o) {
        const SimOutput& d = device.outputs[o];
        const SimOutput& w = want.outputs[o];
        const QString p = QStringLiteral("output %1 ").arg(o);
        expect(out, p + "gain", int(d.gain_int), int(w.gain_int));
        expect(out, p + "gain tenths", int(d.gain_tenths), int(w.gain_tenths));
        expect(out, p + "delay", int(d.delay_us), int(w.delay_us));
        expect(out, p + "hp freq", int(d.hp_freq), int(w.hp_freq));
        expect(out, p + "hp slope", int(d.hp_slope), int(w.hp_slope));
        expect(out, p + "hp type", int(d.hp_type), int(w.hp_type));
        expect(out, p + "lp freq", int(d.lp_freq), int(w.lp_freq));
        expect(out, p + "lp slope", int(d.lp_slope), int(w.lp_slope));
        expect(out, p + "lp type", int(d.lp_type), int(w.lp_type));
        expect(out, p + "phase", int(d.phase), int(w.phase));
        expect(out, p + "mute", int(d.mute), int(w.mute));
        expect(out, p + "position", int(d.position), int(w.position));
        expect(out, p + "eq mode", int(d.eq_mode), int(w.eq_mode));
        expect(out, p + "eq bypassed", int(d.eq_bypassed), int(w.eq_bypassed));
        for (int n = 0; n < kSimBandCount; ++n) {
            const QString b = p + QStringLiteral("band %1 ").arg(n);
            expect(out, b + "freq", int(d.bands[n].freq), int(w.bands[n].freq));
            expect(out, b + "q", int(d.bands[n].q_milli), int(w.bands[n].q_milli));
            expect(out, b + "gain", int(d.bands[n].gain_byte), int(w.bands[n].gain_byte));
        }
        for (int i = 0; i < kSimHighInputs; ++i)
            expect(out, p + QStringLiteral("high input %1").arg(i), int(d.mix_high[i]), int(w.mix_high[i]));
        for (int r = 0; r < 2; ++r) {
            expect(out, p + QStringLiteral("bluetooth %1").arg(r), int(d.mix_ble[r]), int(w.mix_ble[r]));
            expect(out, p + QStringLiteral("coaxial %1").arg(r), int(d.mix_coax[r]), int(w.mix_coax[r]));
            expect(out, p + QStringLiteral("low level %1").arg(r), int(d.mix_low[r]), int(w.mix_low[r]));
        }
    }
    expect(out, "master volume", int(device.master.volume_byte), int(want.master.volume_byte));
    expect(out, "master mute", int(device.master.mute), int(want.master.mute));
    expect(out, "input source", int(device.sources.input), int(want.sources.input));
    expect(out, "mix source", int(device.sources.mix), int(want.sources.mix));
    expect(out, "link", int(device.system.link_mode), int(want.system.link_mode));
    expect(out, "noise gate", int(device.system.noise_gate), int(want.system.noise_gate));
    expect(out, "dynamic bass", int(device.system.dynamic_bass), int(want.system.dynamic_bass));
    expect(out, "amplifier mode", int(device.system.amp_mode), int(want.system.amp_mode));
    expect(out, "attenuation", int(device.system.attenuation), int(want.system.attenuation));
    expect(out, "bridge", int(device.system.bridge), int(want.system.bridge));
    for (int s = 0; s < kSimPresetCount; ++s) {
        // Names are compared in hex, so non-Latin bytes and NULs show readably in a failure.
        expect(out, QStringLiteral("preset %1 name").arg(s), QString::fromLatin1(device.presets[s].name.toHex()),
               QString::fromLatin1(want.presets[s].name.toHex()));
        expect(out, QStringLiteral("preset %1 stored").arg(s), int(device.presets[s].stored),
               int(want.presets[s].stored));
    }
    for (int s = 0; s < kSimSceneCount; ++s)
        expect(out, QStringLiteral("scene %1").arg(s), int(device.scenes[s] == want.scenes[s]), 1);
    return out;
}

// Stops the job at the first failed step.
#define STEP(call)                                                                                                    \
    do {                                                                                                              \
        call;                                                                                                         \
        if (QTest::currentTestFailed())                                                                               \
            return;                                                                                                   \
    } while (false)

} // namespace

class TestTuningJob : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void whole_tuning_job();

private:
    // The steps rely on their order: connect_and_read_back selects output 2 for the band and
    // crossover edits, and each step adds its changes to expected_ for the final comparison.
    void build_window();
    void connect_and_read_back();
    void edit_strip();
    void edit_band();
    void edit_crossover();
    void edit_master();
    void edit_source();
    void edit_mixer();
    void link_left_to_right();
    void save_and_load_preset();
    void save_and_load_scene();
    void upgrade_firmware();
    void switch_language();
    void close_window();

    // A copy of the device's state that shares nothing with it: the
    // device's thread may go on changing its own in place.
    SimState device_state() const
    {
        // The lock is held until return, so the copy and all the detaches happen before the device
        // thread can write again.
        auto hold = w_->bench.device.lock();
        SimState s = w_->bench.device.state;
        s.outputs.detach();
        for (QByteArray& scene : s.scenes)
            scene.detach();
        for (SimPreset& preset : s.presets)
            preset.name.detach();
        return s;
    }
    // The device's state, waited for until `reached` holds.
    bool device_reaches(const std::function<bool(const SimState&)>& reached)
    {
        // Polls the copied state with events processed in between, and gives false after kWaitMs.
        return QTest::qWaitFor([&] { return reached(device_state()); }, kWaitMs);
    }
    // What the device holds apart from the expected state, for messages.
    QByteArray off_expected() const
    {
        // Only the first 12 differences are taken, to keep failure messages short.
        return state_differences(device_state(), expected_).mid(0, 12).join('\n').toLocal8Bit();
    }
    TAVRO& window() { return w_->window(); }
    OutSettingWidget* strip(int output) { return window().find_strip(output); }

    QTemporaryDir dir_;
    // Owns the window and the simulated device. It is reset before the timing line so that the
    // shutdown falls within the test.
    std::unique_ptr<EditorWindow> w_;
    // Shared with the scene responder, which updates it, so it is read under the device lock.
    std::shared_ptr<SimSceneOptions> scenes_;
    std::shared_ptr<SimUpgrade> upgrade_;
    // Starts as the device's state right after connecting. Each step then adds what the user set,
    // and the state is compared with the device after the window closes.
    SimState expected_;
    // The text of every message shown, in order; it must equal expected_messages_ at the end.
    QStringList messages_;
    QStringList expected_messages_;
    // Returned by the open-file hook; set in the scene step to the file just saved.
    QString scene_file_;
    // Read by the firmware chooser when called, so it only has to be set before the upgrade
    // starts.
    QString firmware_file_;
};

void TestTuningJob::initTestCase()
{
    QVERIFY(dir_.isValid());
    QDir::setCurrent(dir_.path());
    // Removing a leftover info.txt means the language check can only pass on what this run wrote.
    QFile::remove(QStringLiteral("info.txt"));
}

void TestTuningJob::whole_tuning_job()
{
    QElapsedTimer clock;
    clock.start();
    // Each STEP returns from the test at the first failure, so later steps never run on a broken
    // state.
    STEP(build_window());
    STEP(connect_and_read_back());
    STEP(edit_strip());
    STEP(edit_band());
    STEP(edit_crossover());
    STEP(edit_master());
    STEP(edit_source());
    STEP(edit_mixer());
    STEP(link_left_to_right());
    STEP(save_and_load_preset());
    STEP(save_and_load_scene());
    STEP(upgrade_firmware());
    STEP(switch_language());

    // What the window shows at the end agrees with the device as well.
    const SimState device = device_state();
    // Compares the window's records with the device before closing, while the records still exist.
    const QStringList records = SimReadBackCheck::record_differences(device);
    QVERIFY2(records.isEmpty(), qPrintable(records.mid(0, 10).join('\n')));

    STEP(close_window());

    // After the close, the device must still hold exactly what the steps expected, and no
    // unexpected message may have appeared.
    const QStringList differences = state_differences(device_state(), expected_);
    QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 20).join('\n')));
    QCOMPARE(messages_, expected_messages_);
    w_.reset();
    qInfo("tuning job took %lld ms", static_cast<long long>(clock.elapsed()));
}

void TestTuningJob::build_window()
{
    w_ = std::make_unique<EditorWindow>(kModel16);
    SimDevice& device = w_->bench.device;
    // The responders are installed before the window is built and connects, so the first exchanges
    // are already answered.
    SimLinkResponder::install(device);
    SimPresetResponder::install(device);
    scenes_ = SimSceneResponder::install(device);
    upgrade_ = SimUpgradeResponder::install(device);

    MainWindowSetup& setup = w_->bench.setup;
    setup.window.long_op_ms = kLongOpMs;
    setup.presets = scaled_preset_timings(kResendMs, kResendMs);
    setup.scenes = WindowBench::patient_scenes();
    setup.upgrade.resend_ms = kUpgradeResendMs;
    setup.upgrade.recovery_tick_ms = 10;
    // Captures this, not the path, so the value set in upgrade_firmware is the one returned.
    setup.choose_firmware_file = [this](QWidget*, const QString&, const QString&) { return firmware_file_; };

    // Every message is confirmed and recorded.
    w_->on("WarnningDlg", [this](QWidget* message) {
        // The text is recorded before the button press closes the message.
        messages_ << ModalRobot::text_of(message, "label_2");
        ModalRobot::press(message, "sureBtn");
    });

    TAVRO& window = w_->bench.build();
    // The system's file dialogs answered as the user would; every question
    // and message still goes through the program's own dialogs.
    SceneFlowHooks hooks = SceneFlowHooks::defaults(&window);
    hooks.choose_save_file = [this](const QString&, const QString&, const QString&) {
        return dir_.filePath(kSceneBase + QLatin1Char('.') + SceneFileRules::suffix(SceneFileRules::Kind::Local));
    };
    hooks.choose_open_file = [this](const QString&, const QString&, const QString&) { return scene_file_; };
    window.scene_flow->set_hooks(hooks);
}

void TestTuningJob::connect_and_read_back()
{
    {
        // A device whose settings differ from the program's start values.
        auto hold = w_->bench.device.lock();
        SimState& s = w_->bench.device.state;
        // A gain byte of 57 reads back as -3.0 dB (57 - 60), which the strip check below expects.
        s.outputs[kEdited].gain_int = 57;
        // The gain byte 100 stands for -2.0 dB under the rule used in edit_band ((100 - 120) /
        // 10).
        s.outputs[kEdited].bands[kBand].gain_byte = 100;
    }
    QVERIFY(w_->connect());
    // Taken after connecting, so the expected state starts equal to what the device really holds.
    expected_ = device_state();
    const QStringList differences = SimReadBackCheck::record_differences(expected_);
    QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 10).join('\n')));
    QCOMPARE(window().ui.devLinkBtn->text(), QStringLiteral("已连接"));
    QCOMPARE(child<StockDoubleSpinBox>(strip(kEdited), "gainDspin")->value(), -3.0);

    // Makes output 2 the edited output, which the band and crossover steps write to.
    child<QPushButton>(strip(kEdited), "selectBtn")->click();
    QCOMPARE(int(current_output), kEdited);
}

void TestTuningJob::edit_strip()
{
    OutSettingWidget* s = strip(kEdited);
    type_into(child<QAbstractSpinBox>(s, "gainDspin"), QStringLiteral("-4.5"));
    auto* delay = child<DelayDoubleSpinBox>(s, "delayDspin");
    for (int i = 0; i < kDelayDownSteps; ++i)
        QTest::keyClick(delay, Qt::Key_Down);
    child<QPushButton>(s, "phaseBtn")->click();
    child<QPushButton>(s, "muteBtn")->click();

    SimOutput& o = expected_.outputs[kEdited];
    o.gain_int = 55;   // -4.5 dB + 60
    // The .5 of 55.5 goes into tenths as 5.
    o.gain_tenths = 5;
    // The arrow keys step the box by 0.001 ms, down from the read 20 ms.
    o.delay_us = static_cast<uint16_t>(20000 - kDelayDownSteps);
    o.phase = 1;
    o.mute = 1;
    // Captured by value, so the wait does not read expected_ while later code changes it.
    const SimOutput want = o;
    QVERIFY2(device_reaches([want](const SimState& d) {
        const SimOutput& got = d.outputs[kEdited];
        return got.gain_int == want.gain_int && got.gain_tenths == want.gain_tenths
               && got.delay_us == want.delay_us && got.phase == want.phase && got.mute == want.mute;
    }), off_expected().constData());
}

void TestTuningJob::edit_band()
{
    type_into(window().find_band_editor(kBand)->gain_box(), QStringLiteral("4.5"));
    expected_.outputs[kEdited].bands[kBand].gain_byte = 165;   // 4.5 dB x 10 + 120
    QVERIFY2(device_reaches([](const SimState& d) { return d.outputs[kEdited].bands[kBand].gain_byte == 165; }), off_expected().constData());
}

void TestTuningJob::edit_crossover()
{
    type_into(window().ui.hpass_freq_spin, QStringLiteral("120"));
    expected_.outputs[kEdited].hp_freq = 120;
    QVERIFY2(device_reaches([](const SimState& d) { return d.outputs[kEdited].hp_freq == 120; }), off_expected().constData());
}

void TestTuningJob::edit_master()
{
    type_into(window().ui.mainVolSpin, QStringLiteral("-12"));
    // -12 dB plus the offset of 60 gives 48, the same offset as the output gain.
    expected_.master.volume_byte = 48;
    QVERIFY2(device_reaches([](const SimState& d) { return d.master.volume_byte == 48; }), off_expected().constData());
    // The slider must follow the typed volume without being touched.
    QCOMPARE(window().ui.mainVolSlider->value(), -12);
}

void TestTuningJob::edit_source()
{
    window().input_source_menu->actions().at(kBluetoothAction)->trigger();
    expected_.sources.input = kBluetoothCode;
    QVERIFY2(device_reaches([](const SimState& d) { return d.sources.input == kBluetoothCode; }), off_expected().constData());
    QCOMPARE(window().ui.mainVol_menuBtn->text(), QStringLiteral("蓝牙"));
}

void TestTuningJob::edit_mixer()
{
    // Bluetooth left into the edited output: the first row after the high
    // level inputs and the low level pair.
    const int row = mixer_input_count() + 2;
    bool reached = false;
    // The handler runs while the mixer dialog is open and does its wait inside it. A missing or
    // disabled cell leaves reached false, and the QVERIFY below fails.
    w_->on("MixWidgetDlg", [&, row](QWidget* dialog) {
        MixChildWidget* cell = qobject_cast<MixWidgetDlg*>(dialog)->cell(row, kEdited);
        if (cell && cell->isEnabled()) {
            type_into(cell->spin_box(), QStringLiteral("35"));
            reached = device_reaches([](const SimState& d) { return d.outputs[kEdited].mix_ble[0] == 35; });
        }
        // Closing the dialog lets the mixer button click return.
        dialog->close();
    });
    window().ui.mixerBtn->click();
    QVERIFY(reached);
    // Updated only after the device has reached the value, so expected_ never runs ahead of a
    // failed edit.
    expected_.outputs[kEdited].mix_ble[0] = 35;
}

void TestTuningJob::link_left_to_right()
{
    bool asked = false;
    w_->on("OutLinkDlg", [&](QWidget* dialog) {
        asked = true;
        // Left-to-right must already be the dialog's choice, since the handler confirms without
        // picking.
        QVERIFY(child<QPushButton>(dialog, "l2rBtn")->isChecked());
        ModalRobot::press(dialog, "sureBtn");
    });
    window().ui.outLinkBtn->click();
    QTRY_VERIFY_WITH_TIMEOUT(asked, kWaitMs);
    QVERIFY(lr_link);
    QVERIFY(window().ui.outLinkBtn->isChecked());

    expected_.system.link_mode = SimLinkResponder::kLeftToRight;
    {
        // The expected copy is computed by the responder's own copy function on a throwaway
        // device, so expected_ follows the device's rule for pairs.
        SimDevice copy(kModel16);
        copy.state = expected_;
        SimLinkResponder::copy_pairs(copy, SimLinkResponder::kLeftToRight);
        expected_ = copy.state;
    }
    QVERIFY2(device_reaches([](const SimState& d) { return d.system.link_mode == SimLinkResponder::kLeftToRight; }), off_expected().constData());
    // The partner's strip shows the copied gain; its own delay stays.
    QCOMPARE(child<StockDoubleSpinBox>(strip(kPartner), "gainDspin")->value(), -4.5);
    // Output 2 is muted, yet the partner stays unmuted, so mute is not copied either.
    QVERIFY(!child<QPushButton>(strip(kPartner), "muteBtn")->isChecked());
}

void TestTuningJob::save_and_load_preset()
{
    const auto pick_slot = [](QWidget* picker) {
        // The click may close or delete the picker. The QPointer lets the closing be skipped in
        // that case.
        QPointer<QWidget> alive(picker);
        child<QPushButton>(picker, "preBtn2")->click();
        if (alive && alive->isVisible())
            alive->close();
    };
    w_->on("PresetSaveDlg", pick_slot);
    w_->on("PresetLoadDlg", pick_slot);
    w_->on("PresetRenameDlg", [](QWidget* rename) {
        auto* line = child<QLineEdit>(rename, "lineEdit");
        line->setFocus();
        line->selectAll();
        // Han characters arrive from the input method, not as key presses.
        QInputMethodEvent typed;
        typed.setCommitString(kPresetName);
        QApplication::sendEvent(line, &typed);
        // Confirms the rename with the typed name.
        ModalRobot::press(rename, "pushButton_2");
    });
    const auto exchange_running = [this] {
        // The exchange runs while either preset dialog is a child of the window, so its
        // disappearance marks the end.
        return window().findChild<SavePresetDlg*>() || window().findChild<LoadPresetDlg*>();
    };

    window().ui.presetSaveBtn->click();
    QTRY_VERIFY_WITH_TIMEOUT(!exchange_running(), kWaitMs);
    QCOMPARE(window().ui.bankLab->text(), QStringLiteral("当前音效：") + kPresetName);
    QByteArray stored = PresetName::encode(kPresetName);
    // Only the bytes before the first NUL are expected in the device's preset record.
    if (stored.contains('\0'))
        stored.truncate(stored.indexOf('\0'));
    expected_.presets[kPresetSlot].name = stored;
    expected_.presets[kPresetSlot].stored = true;
    QVERIFY2(device_reaches([stored](const SimState& d) {
        return d.presets[kPresetSlot].stored && d.presets[kPresetSlot].name == stored;
    }), off_expected().constData());

    // A change after the save, undone by loading the preset back.
    auto* other_gain = child<StockDoubleSpinBox>(strip(kUnpaired), "gainDspin");
    const double gain_saved = other_gain->value();
    type_into(other_gain, QStringLiteral("-20"));
    // -20 dB plus 60 gives a gain byte of 40.
    QVERIFY2(device_reaches([](const SimState& d) { return d.outputs[kUnpaired].gain_int == 40; }), off_expected().constData());

    // Clearing the log leaves earlier reads out, so the check below sees only what the load
    // caused.
    w_->bench.device.clear_log();
    window().ui.presetLoadBtn->click();
    QTRY_VERIFY_WITH_TIMEOUT(!exchange_running(), kWaitMs);
    QVERIFY(!w_->bench.device.received_of_type(MessageType::kReadBack).isEmpty());
    // expected_ never took the -20 dB, so it still holds the gain from before the save, which the
    // load must restore.
    const uint8_t gain_byte = expected_.outputs[kUnpaired].gain_int;
    QVERIFY2(device_reaches([gain_byte](const SimState& d) { return d.outputs[kUnpaired].gain_int == gain_byte; }), off_expected().constData());
    QTRY_COMPARE_WITH_TIMEOUT(other_gain->value(), gain_saved, kWaitMs);
    QCOMPARE(window().ui.bankLab->text(), QStringLiteral("当前音效：") + kPresetName);
    // The load must leave the link connected for the steps after it.
    QTRY_VERIFY_WITH_TIMEOUT(w_->bench.connected(), kWaitMs);
}

void TestTuningJob::save_and_load_scene()
{
    using Kind = SceneFileRules::Kind;
    const QString saved =
        dir_.filePath(QStringLiteral("%1_PL416.%2").arg(kSceneBase, SceneFileRules::suffix(Kind::Local)));
    // Scene 0 as the device holds it before the save; it must be both the saved file's body and
    // the state after loading.
    const QByteArray scene = device_state().scenes[0];

    window().save_local_action->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(file_bytes(saved).size(), SceneFileRules::file_size(Kind::Local), kWaitMs);
    // The saved file is the model's magic bytes followed by the scene bytes.
    QCOMPARE(file_bytes(saved), DeviceCommands::model_magic(kModel16) + scene);

    // The open-file hook returns this path, so the same file is loaded back.
    scene_file_ = saved;
    window().load_local_action->trigger();
    const QString name = QFileInfo(saved).fileName();
    QTRY_COMPARE_WITH_TIMEOUT(window().ui.bankLab->text(), QStringLiteral("当前音效：") + name, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!window().scene_flow->load_running(), kWaitMs);
    {
        auto hold = w_->bench.device.lock();
        // The whole scene must have arrived as blocks and been written exactly once.
        QCOMPARE(scenes_->blocks_received, kSimBlocksPerScene);
        QCOMPARE(scenes_->writes_completed, 1);
    }
    QCOMPARE(device_state().scenes[0], scene);
    QTRY_VERIFY_WITH_TIMEOUT(w_->bench.connected(), kWaitMs);
}

void TestTuningJob::upgrade_firmware()
{
    const QByteArray image = SimUpgrade::test_image(kFirmwareBytes, 3);
    // Written into the temporary directory, the path the chooser hook returns.
    firmware_file_ = dir_.filePath(QStringLiteral("firmware.bin"));
    QFile file(firmware_file_);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(image), qint64(image.size()));
    file.close();

    w_->on("UpgradeDlg", [](QWidget* dialog) {
        ModalRobot::press(dialog, "pushButton");   // browse: the chooser answers
        ModalRobot::press(dialog, "updateBtn");
    });
    // Counted once the window has taken them: the worker reports from its
    // own thread.
    int closed = 0;
    QList<bool> open_results;
    // Using the window as the context object runs the lambdas in the GUI thread, where the
    // counters are read.
    connect(window().worker, &WriteWorker::si_curdev_removed, &window(), [&closed] { ++closed; });
    connect(window().worker, &WriteWorker::si_open_res, &window(), [&open_results](bool r) { open_results << r; });
    window().upgrade_action->trigger();
    // The upgrade counts as over once the progress dialog is gone.
    QTRY_VERIFY_WITH_TIMEOUT(!window().upgrade_flow->progress_dialog(), kWaitMs);
    expected_messages_ << kUpgradeDone;
    QTRY_COMPARE_WITH_TIMEOUT(messages_.size(), expected_messages_.size(), kWaitMs);

    // Copied under the device lock, so the checks read a state the device thread no longer
    // changes.
    const SimUpgrade seen = [this] {
        auto hold = w_->bench.device.lock();
        return *upgrade_;
    }();
    QByteArray padded = image;
    // Pads to a whole number of blocks with 0xFF: an image of s bytes gets B - s % B extra bytes,
    // a whole block when s is already a multiple of B.
    padded.append(QByteArray(SimUpgrade::kBlockSize - image.size() % SimUpgrade::kBlockSize, '\xFF'));
    QCOMPARE(seen.image, padded);
    QCOMPARE(seen.installs, 1);
    QCOMPARE(seen.malformed_blocks, 0);
    // The link closes after the install; the success question was
    // confirmed, so the window connects again.
    QTRY_COMPARE_WITH_TIMEOUT(open_results, QList<bool>{true}, kWaitMs);
    // Exactly one device removal: the close after the install.
    QCOMPARE(closed, 1);
    QTRY_VERIFY_WITH_TIMEOUT(w_->bench.connected(), kWaitMs);
    QCOMPARE(window().ui.devLinkBtn->text(), QStringLiteral("已连接"));
    // A new connection names no preset or scene.
    QCOMPARE(window().ui.bankLab->text(), QStringLiteral("当前音效：自定义"));
    // Once reconnected, no link operation may still be marked as running.
    QVERIFY(!window().link_busy);
}

void TestTuningJob::switch_language()
{
    window().language_actions.at(kEnglishAction)->trigger();
    // QTRY waits until the window has retranslated its texts.
    QTRY_COMPARE(window().ui.fileBtn->text(), QStringLiteral("File"));
    // The button text must be the English translation, not the untranslated source text.
    QCOMPARE(window().ui.devLinkBtn->text(), QCoreApplication::translate("TAVRO", "已连接"));
    QVERIFY(window().ui.devLinkBtn->text() != QStringLiteral("已连接"));
    QCOMPARE(window().ui.bankLab->text(), QStringLiteral("Current sound：user-defined"));
    // The choice is written to info.txt in the current directory, the temporary one set in
    // initTestCase.
    QVERIFY(file_bytes(QStringLiteral("info.txt")).contains("language::1;"));
}

void TestTuningJob::close_window()
{
    TAVRO& w = window();
    // The QPointers become null when the thread and the worker are destroyed, which the checks
    // after shutdown rely on.
    QPointer<QThread> thread = w.worker_thread;
    QPointer<WriteWorker> worker = w.worker;
    QVERIFY(thread && thread->isRunning());

    w.ui.closeBtn->click();
    QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), kWaitMs);
    // The program's end after its event loop has returned.
    w.shutdown();
    // After shutdown the worker thread and its worker must both be gone, and no HID reader may
    // remain.
    QVERIFY(thread.isNull());
    QVERIFY(worker.isNull());
    QVERIFY(!w.hid_reader);
}

#include "QtThreadSuppressions.h"

int main(int argc, char** argv)
{
    // A QApplication is needed because the test drives real widgets, dialogs and focus.
    QApplication app(argc, argv);
    TestTuningJob t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_tuning_job.moc"
