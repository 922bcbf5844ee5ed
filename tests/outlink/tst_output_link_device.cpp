/*
 * Each test builds a LinkedFlow fixture, opens the simulated link and drives the link dialog
 * through ModalDriver. It then compares the frames the simulated device logged, and the link mode
 * in its snapshot, with frames built by link_frame and gain_frame. The global flags lr_link and
 * device_connected are shared with the code under test, and cleanup puts lr_link back to false so
 * that each test starts unlinked.
 */
#include "FrameCodec.h"
#include "ModalDriver.h"
#include "OutputLinkCopy.h"
#include "OutputLinkFlow.h"
#include "SimLinkedWorker.h"
#include "StripFixture.h"

#include <QPushButton>

namespace {

// Length of the system payload in a link frame; apart from the first byte and the mode byte, every
// byte stays 0xFF.
constexpr int kSystemPayload = 12;
constexpr int kLinkOffset = 4;

// Builds the expected link-mode frame: 0x42 first, the mode at offset 4, 0xFF elsewhere, so frames
// for different modes differ only in that byte.
QByteArray link_frame(int mode)
{
    QByteArray payload(kSystemPayload, '\xFF');
    payload[0] = '\x42';
    payload[kLinkOffset] = static_cast<char>(mode);
    return FrameCodec::host_frame(payload);
}

// Expected gain frame: a leading 0x01, then the channel, whole and tenths bytes, then 12 bytes of
// 0xFF.
QByteArray gain_frame(int channel, int whole, int tenths)
{
    QByteArray payload = QByteArray::fromHex("01");
    payload.append(char(channel)).append(char(whole)).append(char(tenths)).append(QByteArray(12, '\xFF'));
    return FrameCodec::host_frame(payload);
}

// The ten-output strips, the link flow and a worker linked to the
// simulated device, wired as the main window wires them. Outputs 0 and 1
// keep their default positions (left and right subwoofer); the others are
// cleared so that they form no pair.
struct LinkedFlow {
    LinkedFlow()
    {
        // Starts at 2 so outputs 0 and 1 keep their positions and stay the only pair.
        for (int o = 2; o < f.strips.size(); ++o)
            set_speaker_type(o, 0);
        f.take_stored_positions();
        // Link changes reach the worker, which writes the system frame to the device.
        QObject::connect(&flow, &OutputLinkFlow::si_outlink_update, link.worker(), &WriteWorker::sl_system_set_linked);
        for (OutSettingWidget* s : f.strips) {
            QObject::connect(s, &OutSettingWidget::si_up2dev_gain, link.worker(), &WriteWorker::sl_outchannel_set_gain);
            // Each gain edit goes to the device and also to the flow, which handles the linked
            // partner.
            QObject::connect(s, &OutSettingWidget::si_linkout_update_gain, &flow,
                             &OutputLinkFlow::sl_linkout_update_gain);
        }
        SimLinkedWorker::connections_made(&flow);
    }

    // Confirms the dialog the link button opens, choosing `direction`.
    bool link_by_dialog(int direction)
    {
        ModalDriver driver;
        driver.when_shown([direction](QWidget* w) {
            // Only right-to-left needs a click on r2lBtn; left-to-right relies on the direction
            // the dialog starts with.
            if (direction == OutputLinkCopy::kRightToLeft)
                QTest::mouseClick(w->findChild<QPushButton*>("r2lBtn"), Qt::LeftButton);
            QTest::mouseClick(w->findChild<QPushButton*>("sureBtn"), Qt::LeftButton);
        });
        flow.sl_link_button_clicked();
        // True only when the driver met no failure and acted exactly once, so a missing or
        // repeated dialog fails the test.
        return !driver.failed() && driver.acted() == 1;
    }

    // Declared before link and flow, because members are initialised in declaration order and
    // flow's initialiser reads f.strips.
    StripFixture f{10, 0};
    SimLinkedWorker link;
    OutputLinkFlow flow{nullptr, f.strips, [this] { return f.strip(0); }};
};

} // namespace

class TestOutputLinkDevice : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void linking_sends_only_the_direction_data();
    void linking_sends_only_the_direction();
    void unlinking_sends_0();
    void linked_gain_is_sent_for_the_edited_output_only();
    void nothing_is_sent_while_not_connected();
};

void TestOutputLinkDevice::cleanup()
{
    // lr_link is global, so a test that ends linked would otherwise leak into the next one.
    lr_link = false;
}

void TestOutputLinkDevice::linking_sends_only_the_direction_data()
{
    QTest::addColumn<int>("direction");
    QTest::newRow("left to right") << int(OutputLinkCopy::kLeftToRight);
    QTest::newRow("right to left") << int(OutputLinkCopy::kRightToLeft);
}

// The copied values stay in the records: the device gets the link and its
// direction, and copies by itself.
void TestOutputLinkDevice::linking_sends_only_the_direction()
{
    QFETCH(int, direction);
    LinkedFlow l;
    // Different gains make the copy direction visible: left-to-right puts -4 on output 1,
    // right-to-left puts -9 on output 0.
    set_channel_gain(0, -4.0f);
    set_channel_gain(1, -9.0f);
    QVERIFY(l.link.open());

    QVERIFY(l.link_by_dialog(direction));

    QVERIFY(lr_link);
    // Exactly one frame is logged, so the copied gains were not sent.
    QCOMPARE(l.link.frames(1), QList<QByteArray>{link_frame(direction)});
    QCOMPARE(int(l.link.device.snapshot().system.link_mode), direction);
    QCOMPARE(stored_gain(direction == OutputLinkCopy::kLeftToRight ? 1 : 0),
             direction == OutputLinkCopy::kLeftToRight ? -4.0f : -9.0f);
}

void TestOutputLinkDevice::unlinking_sends_0()
{
    LinkedFlow l;
    QVERIFY(l.link.open());
    QVERIFY(l.link_by_dialog(OutputLinkCopy::kRightToLeft));
    // The worker reads lr_link when it builds the frame.
    QVERIFY(l.link.device.wait_for_frames(1, SimLinkedWorker::kFrameWaitMs));
    // A second click, while linked, unlinks; the log then holds the mode-2 frame followed by the
    // mode-0 frame.
    l.flow.sl_link_button_clicked();
    QVERIFY(!lr_link);
    QCOMPARE(l.link.frames(2), (QList<QByteArray>{link_frame(2), link_frame(0)}));
    QCOMPARE(int(l.link.device.snapshot().system.link_mode), 0);
}

void TestOutputLinkDevice::linked_gain_is_sent_for_the_edited_output_only()
{
    LinkedFlow l;
    QVERIFY(l.link.open());
    QVERIFY(l.link_by_dialog(OutputLinkCopy::kLeftToRight));
    QCOMPARE(l.link.frames(1), QList<QByteArray>{link_frame(1)});
    // Clearing the log leaves only what the gain edit sends.
    l.link.device.clear_log();

    type_into(l.f.strip(1)->findChild<QDoubleSpinBox*>("gainDspin"), "-2.5");

    // Only output 1's frame is sent, although output 0 is linked; the partner gets the value in
    // the records only, which stored_gain(0) shows.
    QCOMPARE(l.link.frames(1), QList<QByteArray>{gain_frame(1, 57, 5)});
    QCOMPARE(stored_gain(0), -2.5f);
}

void TestOutputLinkDevice::nothing_is_sent_while_not_connected()
{
    LinkedFlow l;
    QVERIFY(l.link.open());
    // Cleared after open, so the link stays open; lr_link still toggles, but no frame may be
    // logged.
    device_connected = false;
    QVERIFY(l.link_by_dialog(OutputLinkCopy::kLeftToRight));
    QVERIFY(lr_link);
    l.flow.sl_link_button_clicked();
    QVERIFY(!lr_link);
    QCOMPARE(l.link.frames(0), QList<QByteArray>());
}

QTEST_MAIN(TestOutputLinkDevice)
#include "tst_output_link_device.moc"
