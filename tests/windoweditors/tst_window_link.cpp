// Left/right output linking as the main window runs it, against the
// simulated device.
#include "EditorWindow.h"

#include "OutSettingWidget.h"
#include "StockDoubleSpinBox.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTemporaryDir>

using namespace editor_window;

namespace {

// Text of a system payload with the mode put in its fifth field and FF in every other field; the
// table uses 01, 02 and 00 for left to right, right to left and unlink.
QString system_link_frame(const char* mode)
{
    return QStringLiteral("42 FF FF FF %1 FF FF FF FF FF FF FF").arg(QString::fromLatin1(mode));
}

OutSettingWidget* strip(EditorWindow& w, int output)
{
    return w.window().find_strip(output);
}

// findChild looks up the button by object name within that output's strip, so same-named buttons
// of other strips are not mixed up.
QAbstractButton* strip_button(EditorWindow& w, int output, const char* name)
{
    return strip(w, output)->findChild<QAbstractButton*>(QString::fromLatin1(name));
}

} // namespace

class TestWindowLink : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void linking_sends_its_frame_data();
    void linking_sends_its_frame();
    void every_end_without_a_link_leaves_the_button_unlinked_data();
    void every_end_without_a_link_leaves_the_button_unlinked();
    void linked_gain_is_mirrored_without_a_frame();
    void link_display_follows_a_reported_link();

private:
    QTemporaryDir dir_;
};

void TestWindowLink::initTestCase()
{
    QVERIFY(dir_.isValid());
    QDir::setCurrent(dir_.path());
}

void TestWindowLink::init()
{
    QFile::remove(QStringLiteral("info.txt"));
}

void TestWindowLink::linking_sends_its_frame_data()
{
    // A non-empty direction is the button pressed in OutLinkDlg; an empty one unlinks a link made
    // beforehand.
    QTest::addColumn<QString>("direction");   // "l2rBtn", "r2lBtn", or "" to unlink
    QTest::addColumn<QString>("frame");
    QTest::addColumn<bool>("linked_after");
    QTest::newRow("left to right") << "l2rBtn" << system_link_frame("01") << true;
    QTest::newRow("right to left") << "r2lBtn" << system_link_frame("02") << true;
    QTest::newRow("unlink") << "" << system_link_frame("00") << false;
}

// Outputs 0 and 1 hold the left and the right subwoofer.
void TestWindowLink::linking_sends_its_frame()
{
    QFETCH(QString, direction);
    QFETCH(QString, frame);
    QFETCH(bool, linked_after);
    EditorWindow w(kModel10);
    QVERIFY(w.connect());
    TAVRO& window = w.window();
    // Each setting gets a different value on outputs 0 and 1, so a copy in either direction can be
    // seen; refresh_strips makes the strips show these records.
    set_channel_gain(0, -3.0f);
    set_channel_gain(1, -7.0f);
    set_channel_delay(0, 1.0f);
    set_channel_delay(1, 2.0f);
    set_band_gain_linked(0, 5, 4.0f);
    set_band_gain_linked(1, 5, -2.0f);
    set_hp_freq_linked(0, 35);
    set_hp_freq_linked(1, 45);
    window.refresh_strips();
    // To test unlinking, a link is made first and its frame is dropped, so only the unlink frame
    // is compared.
    if (direction.isEmpty()) {
        window.sl_out_linked(1);
        w.payloads(MessageType::kSystem, 1);
        w.bench.device.clear_log();
    }
    const QByteArray button = direction.toLatin1();
    // The button name is captured by value, because the handler runs later from a timer, after the
    // robot's poll.
    w.on("OutLinkDlg", [button](QWidget* dialog) {
        ModalRobot::press(dialog, button.constData());
        ModalRobot::press(dialog, "sureBtn");
    });

    window.ui.outLinkBtn->click();

    // When already linked, the click unlinks without any dialog.
    QCOMPARE(w.robot.seen, direction.isEmpty() ? QStringList{} : QStringList{"OutLinkDlg"});
    QCOMPARE(w.payloads(MessageType::kSystem, 1), hex_list({frame}));
    QCOMPARE(bool(lr_link), linked_after);
    QCOMPARE(window.ui.outLinkBtn->isChecked(), linked_after);
    // Once linked, the partner strip 1 shows as selected, and the menu buttons of strips 0 and 9
    // are disabled.
    QCOMPARE(strip_button(w, 1, "selectBtn")->isChecked(), linked_after);   // the partner shown selected
    QCOMPARE(strip_button(w, 0, "menuBtn")->isEnabled(), !linked_after);
    QCOMPARE(strip_button(w, 9, "menuBtn")->isEnabled(), !linked_after);
    if (direction.isEmpty())
        return;
    const bool from_left = direction == QLatin1String("l2rBtn");
    // The target is the other side of the source. Gain, band 5 gain and high-pass frequency are
    // copied from the source, while the target keeps its own delay: from the left, output 1 takes
    // -3 dB, 4 dB and 35 but keeps 2.0.
    const int target = from_left ? 1 : 0;
    float gain = 0, delay = 0;
    uint8_t mute = 0, phase = 0;
    get_channel_levels(target, gain, delay, mute, phase);
    QCOMPARE(gain, from_left ? -3.0f : -7.0f);
    QCOMPARE(delay, from_left ? 2.0f : 1.0f);   // the delay stays
    QCOMPARE(read_band(target, 5).gain, from_left ? 4.0f : -2.0f);
    QCOMPARE(int(get_hp_freq(target)), from_left ? 35 : 45);
    QCOMPARE(strip(w, target)->findChild<StockDoubleSpinBox*>(QStringLiteral("gainDspin"))->value(),
             double(gain));
    // The edited output is rebuilt from the copied record.
    QCOMPARE(window.ui.hpass_freq_spin->value(), from_left ? 35 : 45);
}

void TestWindowLink::every_end_without_a_link_leaves_the_button_unlinked_data()
{
    // With pairs false, every output position is cleared first through outResetBtn, so no pair can
    // be linked; end says how the last dialog shown is closed.
    QTest::addColumn<bool>("pairs");
    QTest::addColumn<QString>("end");   // how the last dialog ends
    QTest::newRow("direction cancelled") << true << "cancelBtn";
    QTest::newRow("direction closed") << true << "close";
    QTest::newRow("direction escaped") << true << "escape";
    QTest::newRow("no pair, notice confirmed") << false << "sureBtn";
    QTest::newRow("no pair, notice closed") << false << "close";
    QTest::newRow("no pair, notice escaped") << false << "escape";
}

void TestWindowLink::every_end_without_a_link_leaves_the_button_unlinked()
{
    QFETCH(bool, pairs);
    QFETCH(QString, end);
    EditorWindow w(kModel16);
    QVERIFY(w.connect());
    TAVRO& window = w.window();
    if (!pairs) {
        // Answers the reset question with clearbtn; its frame and its entry in robot.seen are
        // dropped right after.
        w.on("WarnningDlg", [](QWidget* d) { ModalRobot::press(d, "clearbtn"); });
        window.ui.outResetBtn->click();   // every position none
        w.payloads(MessageType::kSystem, 1);
        w.bench.device.clear_log();
        w.robot.seen.clear();
    }
    const QByteArray how = end.toLatin1();
    // Closes the dialog through close(), the Escape key, or the button named in the row.
    const auto finish = [how](QWidget* dialog) {
        if (how == "close")
            dialog->close();
        else if (how == "escape")
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            ModalRobot::press(dialog, how.constData());
    };
    int directions = 0;
    // With pairs, every direction dialog is ended by finish. Without pairs, the first one is
    // confirmed, which brings the no-pair notice that finish then ends. Any later direction dialog
    // is also ended by finish, which the second click relies on.
    w.on("OutLinkDlg", [&](QWidget* dialog) {
        ++directions;
        if (pairs || directions > 1)
            finish(dialog);
        else
            ModalRobot::press(dialog, "sureBtn");
    });
    w.on("WarnningDlg", finish);

    window.ui.outLinkBtn->click();

    const QStringList expected = pairs ? QStringList{"OutLinkDlg"}
                                       : QStringList{"OutLinkDlg", "WarnningDlg: 没有可以联调的通道"};
    QCOMPARE(w.robot.seen, expected);
    QVERIFY(!lr_link);
    QVERIFY(!window.ui.outLinkBtn->isChecked());
    // No system frame may go out for a link that never happened.
    QVERIFY(w.payloads(MessageType::kSystem).isEmpty());
    // The next click asks again instead of unlinking.
    window.ui.outLinkBtn->click();
    // The second click shows the direction dialog again instead of unlinking, which brings the
    // counter to 2.
    QCOMPARE(directions, 2);
    QVERIFY(!lr_link);
    QVERIFY(!window.ui.outLinkBtn->isChecked());
}

// Linked, a gain edit is stored for the partner and clears its mute, both
// without a frame for the partner: pinned down so that a change is seen.
void TestWindowLink::linked_gain_is_mirrored_without_a_frame()
{
    EditorWindow w(kModel12);
    QVERIFY(w.connect());
    TAVRO& window = w.window();
    // Output 1 is muted before the link, and the wait until the device's own output 1 shows mute 1
    // makes the device state known before the gain edit.
    strip_button(w, 1, "muteBtn")->click();
    window.sl_out_linked(1);
    w.payloads(MessageType::kSystem, 1);
    QVERIFY(QTest::qWaitFor([&] { return w.bench.device.snapshot().outputs[1].mute == 1; }, kFrameWaitMs));
    w.bench.device.clear_log();

    strip(w, 0)->findChild<StockDoubleSpinBox*>(QStringLiteral("gainDspin"))->setValue(-4.5);

    // Only the single output payload given here may arrive after the gain edit.
    QCOMPARE(w.payloads(MessageType::kOutput, 1),
             hex_list({"01 00 37 05 FF FF FF FF FF FF FF FF FF FF FF FF"}));
    float gain = 0;
    get_channel_gain(1, gain);
    // The record and strip of output 1 take -4.5 dB and lose their mute, while the device's own
    // output 1 stays muted.
    QCOMPARE(gain, -4.5f);
    QCOMPARE(int(get_channel_mute(1)), 0);
    QCOMPARE(strip(w, 1)->findChild<StockDoubleSpinBox*>(QStringLiteral("gainDspin"))->value(), -4.5);
    QVERIFY(!strip_button(w, 1, "muteBtn")->isChecked());
    QCOMPARE(int(w.bench.device.snapshot().outputs[1].mute), 1);
}

// A device reply may set the link; the display follows at the next refresh.
void TestWindowLink::link_display_follows_a_reported_link()
{
    EditorWindow w(kModel10);
    QVERIFY(w.connect());
    TAVRO& window = w.window();
    // Set directly, as a device reply would set it; refresh_link_state then brings the button, the
    // partner selection and the disabled menus in line.
    lr_link = true;
    window.refresh_link_state();
    QVERIFY(window.ui.outLinkBtn->isChecked());
    QVERIFY(strip_button(w, 1, "selectBtn")->isChecked());
    QVERIFY(!strip_button(w, 2, "menuBtn")->isEnabled());

    // Clearing the flag and refreshing through refresh_master_widgets must undo all three.
    lr_link = false;
    window.refresh_master_widgets();
    QVERIFY(!window.ui.outLinkBtn->isChecked());
    QVERIFY(!strip_button(w, 1, "selectBtn")->isChecked());
    QVERIFY(strip_button(w, 2, "menuBtn")->isEnabled());
}

QTEST_MAIN(TestWindowLink)
#include "tst_window_link.moc"
