// Master volume and mute, the amplifier mode, stereo/bridge and the advanced
// settings of the main window, against the simulated device.
#include "EditorWindow.h"

#include "CustomSlider.h"
#include "OutSettingWidget.h"

#include <QAction>
#include <QCheckBox>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace editor_window;

namespace {

// Output payload text with a two-byte gain field after 01 F0 and the mute field last. The gain
// field's first byte is the volume plus 60: -60 gives 00, 0 gives 3C, 6 gives 42. The table uses
// FF FF when only the mute changes and FF for the mute field when only the volume changes.
QString master_frame(const char* gain_field, const char* mute_field)
{
    return QStringLiteral("01 F0 %1 FF FF FF FF FF FF FF FF FF FF FF %2")
        .arg(QString::fromLatin1(gain_field), QString::fromLatin1(mute_field));
}

} // namespace

class TestWindowMaster : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void master_frames_data();
    void master_frames();
    void volume_edit_unmutes_on_screen_only();
    void held_slider_sends_on_its_timer_and_at_release();
    void system_switches_data();
    void system_switches();
    void stereo_warning_comes_before_its_frame();
    void advanced_settings_data();
    void advanced_settings();

private:
    QTemporaryDir dir_;
};

void TestWindowMaster::initTestCase()
{
    QVERIFY(dir_.isValid());
    QDir::setCurrent(dir_.path());
}

void TestWindowMaster::init()
{
    QFile::remove(QStringLiteral("info.txt"));
}

void TestWindowMaster::master_frames_data()
{
    // mute and unmute both click mainVol_muteBtn; the unmute row mutes first so that its click
    // unmutes.
    QTest::addColumn<QString>("control");   // "slider", "box", "mute" or "unmute"
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("frame");
    QTest::newRow("slider at -60 dB") << "slider" << -60 << master_frame("00 00", "FF");
    QTest::newRow("slider at 0 dB") << "slider" << 0 << master_frame("3C 00", "FF");
    QTest::newRow("slider at 6 dB") << "slider" << 6 << master_frame("42 00", "FF");
    QTest::newRow("box at -60 dB") << "box" << -60 << master_frame("00 00", "FF");
    QTest::newRow("box at 6 dB") << "box" << 6 << master_frame("42 00", "FF");
    QTest::newRow("mute") << "mute" << 0 << master_frame("FF FF", "40");
    QTest::newRow("unmute") << "unmute" << 0 << master_frame("FF FF", "00");
}

void TestWindowMaster::master_frames()
{
    QFETCH(QString, control);
    QFETCH(int, value);
    QFETCH(QString, frame);
    EditorWindow w(kModel16);
    QVERIFY(w.connect());
    auto& ui = w.ui();
    // Starting at -30 makes every table value a change that sends a frame; the unmute row adds a
    // second frame from its preparing mute, hence the wait for 2.
    ui.mainVolSpin->setValue(-30);   // away from every value of the table
    if (control == QLatin1String("unmute"))
        ui.mainVol_muteBtn->click();
    w.payloads(MessageType::kOutput, control == QLatin1String("unmute") ? 2 : 1);
    w.bench.device.clear_log();

    if (control == QLatin1String("slider"))
        ui.mainVolSlider->setValue(value);
    else if (control == QLatin1String("box"))
        ui.mainVolSpin->setValue(value);
    else
        ui.mainVol_muteBtn->click();

    QCOMPARE(w.payloads(MessageType::kOutput, 1), hex_list({frame}));
    if (control == QLatin1String("slider") || control == QLatin1String("box")) {
        // The volume is checked in the record, the slider and the box alike, whichever of the two
        // controls was used.
        QCOMPARE(int(master_volume), value);
        QCOMPARE(ui.mainVolSlider->value(), value);
        QCOMPARE(ui.mainVolSpin->value(), value);
    } else {
        QCOMPARE(int(master_mute), control == QLatin1String("mute") ? 1 : 0);
        QCOMPARE(ui.mainVol_muteBtn->isChecked(), control == QLatin1String("mute"));
        // Muting and unmuting leave the volume at the -30 set above.
        QCOMPARE(int(master_volume), -30);
    }
}

// A volume edit unmutes the window, while its frame keeps the device's mute:
// both pinned down so that a change of either is seen.
void TestWindowMaster::volume_edit_unmutes_on_screen_only()
{
    EditorWindow w(kModel12);
    QVERIFY(w.connect());
    auto& ui = w.ui();
    ui.mainVol_muteBtn->click();
    w.payloads(MessageType::kOutput, 1);
    // The device itself is muted before the volume edit.
    QCOMPARE(int(w.bench.device.snapshot().master.mute), 1);
    w.bench.device.clear_log();

    // -20 gives a gain byte of 28, that is 40 = -20 + 60, with FF in the mute field, so the device
    // keeps its mute while the window unmutes.
    ui.mainVolSlider->setValue(-20);

    QCOMPARE(w.payloads(MessageType::kOutput, 1), hex_list({master_frame("28 00", "FF")}));
    QCOMPARE(int(master_mute), 0);
    QVERIFY(!ui.mainVol_muteBtn->isChecked());
    QCOMPARE(int(w.bench.device.snapshot().master.mute), 1);
}

// A press on the groove keeps stepping the slider towards the cursor; what
// goes out is the slider's value at each tick and at the release.
void TestWindowMaster::held_slider_sends_on_its_timer_and_at_release()
{
    EditorWindow w(kModel10);
    QVERIFY(w.connect());
    auto& ui = w.ui();
    // Two pixels above the slider's lower edge, so a press there steps the value down.
    const QPoint low_end(ui.mainVolSlider->width() / 2, ui.mainVolSlider->height() - 2);
    QTest::mousePress(ui.mainVolSlider, Qt::LeftButton, Qt::NoModifier, low_end);
    QVERIFY(w.window().main_gain_held);
    // Within the first 100 ms of holding, no frame may go out yet.
    QTest::qWait(100);
    QVERIFY(w.bench.device.received_of_type(MessageType::kOutput).isEmpty());

    // Waits for at least one timer frame; any that arrive during the settle pause are counted in
    // ticks as well.
    const int ticks = w.payloads(MessageType::kOutput, 1).size();
    QVERIFY(ticks >= 1);
    QTest::mouseRelease(ui.mainVolSlider, Qt::LeftButton, Qt::NoModifier, low_end);
    QVERIFY(!w.window().main_gain_held);
    const int value = ui.mainVolSlider->value();
    QVERIFY(value < 0);
    // The release adds one more frame, and a second call after a further pause finds no others.
    const QList<QByteArray> all = w.payloads(MessageType::kOutput, ticks + 1);
    QVERIFY(all.size() > ticks);
    QCOMPARE(all.size(), w.payloads(MessageType::kOutput).size());   // nothing after the release
    // The last frame carries the slider's final value plus 60, followed by 00 and FF fields.
    QCOMPARE(uint8_t(all.last().at(2)), uint8_t(value + 60));
    QCOMPARE(all.last().mid(3), hex("00 FF FF FF FF FF FF FF FF FF FF FF FF"));
}

void TestWindowMaster::system_switches_data()
{
    // Per row: the button, how many clicks, every system frame in order, the button's text
    // afterwards and whether strip 1 is still enabled. Only bridge mode disables it.
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("second_strip_enabled");
    QTest::newRow("processor mode") << "modelBtn" << 1 << QStringList{"42 FF FF FF FF FF FF 01 FF FF FF FF"}
                                    << "处理器模式" << true;
    QTest::newRow("back to amplifier") << "modelBtn" << 2
                                       << QStringList{"42 FF FF FF FF FF FF 01 FF FF FF FF",
                                                      "42 FF FF FF FF FF FF 00 FF FF FF FF"}
                                       << "功放+处理器模式" << true;
    QTest::newRow("bridge") << "btgBtn" << 1 << QStringList{"42 FF FF FF FF FF FF FF FF FF FF 01"} << "桥接"
                            << false;
    QTest::newRow("back to stereo") << "btgBtn" << 2
                                    << QStringList{"42 FF FF FF FF FF FF FF FF FF FF 01",
                                                   "42 FF FF FF FF FF FF FF FF FF FF 00"}
                                    << "立体声" << true;
}

void TestWindowMaster::system_switches()
{
    QFETCH(QString, button);
    QFETCH(int, clicks);
    QFETCH(QStringList, frames);
    QFETCH(QString, text);
    QFETCH(bool, second_strip_enabled);
    EditorWindow w(kModel12);
    QVERIFY(w.connect());
    auto* b = w.window().findChild<QPushButton*>(button);
    // The worker reads the switch when it builds the frame: one click at a time.
    for (int i = 0; i < clicks; ++i) {
        b->click();
        // Each frame is waited for before the next click.
        w.payloads(MessageType::kSystem, i + 1);
    }

    QCOMPARE(w.payloads(MessageType::kSystem, frames.size()), hex_list(frames));
    QCOMPARE(b->text(), text);
    QCOMPARE(w.window().find_strip(1)->isEnabled(), second_strip_enabled);
    // Only going back from bridge to stereo shows the warning.
    const bool stereo_warned = button == QLatin1String("btgBtn") && clicks == 2;
    QCOMPARE(w.robot.seen, stereo_warned ? QStringList{"WarnningDlg: "
                                                       "立体声模式下请不要桥接连接机器，否则机器可能出现工作不正常！"}
                                         : QStringList{});
}

void TestWindowMaster::stereo_warning_comes_before_its_frame()
{
    EditorWindow w(kModel16);
    QVERIFY(w.connect());
    w.ui().btgBtn->click();
    w.payloads(MessageType::kSystem, 1);
    w.bench.device.clear_log();
    // Stays -1 if the warning never appears.
    int frames_while_shown = -1;
    w.on("WarnningDlg", [&](QWidget* notice) {
        // While the notice is open the handler waits the settle time and counts system frames;
        // zero means the frame goes out only after the notice is confirmed.
        QTest::qWait(kSettleMs);
        frames_while_shown = w.bench.device.received_of_type(MessageType::kSystem).size();
        ModalRobot::press(notice, "sureBtn");
    });

    w.ui().btgBtn->click();

    QCOMPARE(frames_while_shown, 0);
    QCOMPARE(w.payloads(MessageType::kSystem, 1), hex_list({"42 FF FF FF FF FF FF FF FF FF FF 00"}));
    // Confirming the notice puts the stereo setting into effect.
    QVERIFY(!btg_on);
}

void TestWindowMaster::advanced_settings_data()
{
    // Object name of the control changed in SeniorSettingDlg, and the one system frame expected;
    // the spin box is set to 35, which appears as 23 in the frame.
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("frame");
    QTest::newRow("noise gate") << "checkBox" << "42 FF FF FF FF 01 FF FF FF FF FF FF";
    QTest::newRow("dynamic bass") << "checkBox_2" << "42 FF FF FF FF FF 01 FF FF FF FF FF";
    QTest::newRow("attenuation 35 %") << "spinBox" << "42 FF FF FF FF FF FF FF 23 FF FF FF";
}

void TestWindowMaster::advanced_settings()
{
    QFETCH(QString, setting);
    QFETCH(QString, frame);
    EditorWindow w(kModel10);
    QVERIFY(w.connect());
    QString title;
    w.on("SeniorSettingDlg", [&](QWidget* dialog) {
        title = dialog->windowTitle();
        // Tries a check box first, then a spin box by the same name, and closes the dialog after
        // the one change.
        if (auto* box = dialog->findChild<QCheckBox*>(setting))
            box->setChecked(true);
        else if (auto* spin = dialog->findChild<QSpinBox*>(setting))
            spin->setValue(35);
        dialog->close();
    });

    w.window().senior_action->trigger();

    QCOMPARE(title, QStringLiteral("高级"));
    QCOMPARE(w.payloads(MessageType::kSystem, 1), hex_list({frame}));
    QCOMPARE(bool(noise_gate_on), setting == QLatin1String("checkBox"));
    QCOMPARE(bool(dynamic_bass_on), setting == QLatin1String("checkBox_2"));
    if (setting == QLatin1String("spinBox"))
        QCOMPARE(int(attenuation_ratio), 35);
    // These settings outlive each row, so they are cleared for the next row run in the same
    // process.
    noise_gate_on = false;
    dynamic_bass_on = false;
}

QTEST_MAIN(TestWindowMaster)
#include "tst_window_master.moc"
