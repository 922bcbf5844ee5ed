/*
 * Runs output strips against a simulated device reached over a pseudo-terminal and checks the
 * exact gain frames a real write worker sends. LinkedStrips wires each strip's gain signal to the
 * worker and its link-gain signal to mirroring on the partner strip. It then opens the link and
 * clears the device log, so only frames caused by the test are compared. Cases cover keyboard
 * steps, box and slider edits, a held slider, the device_connected and btg_on flags, and
 * left/right gain linking. Each frame carries the gain plus 60 dB, split into whole decibels and
 * tenths.
 */
#include "CustomSlider.h"
#include "FrameCodec.h"
#include "LinkBench.h"
#include "SignalRecorder.h"
#include "SimDevice.h"
#include "SimPty.h"
#include "StockDoubleSpinBox.h"
#include "StripFixture.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace {

constexpr int kOpenWaitMs = 20000;
constexpr int kFrameWaitMs = 5000;
constexpr int kSettleMs = 400;   // long enough for a stray frame to arrive
constexpr int kHoldMs = 1200;

// Strips whose sends reach a real worker, linked over a pty to the
// simulated device, which records every frame it receives.
struct LinkedStrips {
    StripFixture f;
    SimDevice device;
    SimPty pty{device};
    LinkBench bench{kLinkSerial, {pty.port_name()}};

    bool open()
    {
        for (OutSettingWidget* s : f.strips) {
            QObject::connect(s, &OutSettingWidget::si_up2dev_gain, bench.worker(), &WriteWorker::sl_outchannel_set_gain);
            QObject::connect(s, &OutSettingWidget::si_linkout_update_gain, s, [this](int channel_id, float gain) {
                OutputStripSync::mirror_gain_to_partner(f.strips, channel_id, gain);
            });
        }
        // The recorder exists before the open is posted, so the result signal cannot be missed.
        SignalRecorder opened(bench.worker(), &WriteWorker::si_open_res);
        bench.post("sl_dev_linked");
        // Opening fails on a timeout or when the first argument of si_open_res is false.
        if (!opened.wait_for(1, kOpenWaitMs) || !opened.calls().first().first().toBool())
            return false;
        // Strips send slider gain only while this global flag is set.
        device_connected = true;
        // The probe's heartbeat is not ours.
        QTest::qWait(kSettleMs);
        device.clear_log();
        return true;
    }

    // Every frame received once `count` have come and a while has passed.
    QList<QByteArray> frames(int count)
    {
        // Waits up to kFrameWaitMs for count frames, then kSettleMs more so an unexpected extra
        // frame also shows up; with count 0 this only checks that nothing arrives.
        device.wait_for_frames(count, kFrameWaitMs);
        QTest::qWait(kSettleMs);
        return device.received_frames();
    }
};

// Builds the frame for one output: 0x01, the channel, then whole decibels and tenths of the gain
// plus 60 dB, padded with twelve 0xFF bytes. For -10 dB the values are 50 and 0.
QByteArray gain_frame(int channel, int whole, int tenths)
{
    QByteArray payload;
    payload.append(char(0x01)).append(char(channel)).append(char(whole)).append(char(tenths));
    payload.append(QByteArray(12, '\xFF'));
    return FrameCodec::host_frame(payload);
}


CustomSlider* slider_of(OutSettingWidget* s) { return s->findChild<CustomSlider*>("gainSlider"); }
StockDoubleSpinBox* box_of(OutSettingWidget* s) { return s->findChild<StockDoubleSpinBox*>("gainDspin"); }

} // namespace

class TestStripDevice : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void keyboard_steps_send_one_frame_each_data();
    void keyboard_steps_send_one_frame_each();
    void gain_frame_of_an_output_data();
    void gain_frame_of_an_output();
    void held_slider_sends_on_the_timer_and_at_release();
    void disconnected_slider_sends_nothing_but_the_box_does();
    void bridged_second_output_sends_nothing_data();
    void bridged_second_output_sends_nothing();
    void linked_gain_is_sent_for_the_edited_output_only_data();
    void linked_gain_is_sent_for_the_edited_output_only();
};

// Fails the whole run at once when no pseudo-terminal can be opened, instead of failing in every
// case.
void TestStripDevice::initTestCase()
{
    SimDevice device;
    SimPty pty(device);
    QVERIFY2(pty.is_open(), "no pseudo-terminal available");
}

void TestStripDevice::keyboard_steps_send_one_frame_each_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QList<int>>("tenths");   // gain + 60 dB in tenths, per frame
    QTest::newRow("up three times from -6 dB") << int(Qt::Key_Up) << 3 << QList<int>{541, 542, 543};
    QTest::newRow("down twice from -6 dB") << int(Qt::Key_Down) << 2 << QList<int>{539, 538};
    QTest::newRow("page up is one step") << int(Qt::Key_PageUp) << 1 << QList<int>{541};
}

void TestStripDevice::keyboard_steps_send_one_frame_each()
{
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(QList<int>, tenths);
    LinkedStrips link;
    QVERIFY(link.open());
    OutSettingWidget* s = link.f.strip(2);
    // Strip 2 starts at -6 dB, which is 540 tenths above -60 dB.
    s->load_values(2, -6.0f, 0.0f, false, false);

    for (int i = 0; i < presses; ++i)
        QTest::keyClick(slider_of(s), Qt::Key(key));

    QList<QByteArray> expected;
    // Each value t becomes whole t / 10 and tenths t % 10; for example 541 gives 54 and 1, which
    // is -5.9 dB.
    for (int t : tenths)
        expected << gain_frame(2, t / 10, t % 10);
    QCOMPARE(link.frames(expected.size()), expected);
}

void TestStripDevice::gain_frame_of_an_output_data()
{
    QTest::addColumn<bool>("by_slider");
    QTest::newRow("typed in the box") << false;
    QTest::newRow("slider moved") << true;
}

void TestStripDevice::gain_frame_of_an_output()
{
    QFETCH(bool, by_slider);
    LinkedStrips link;
    QVERIFY(link.open());
    OutSettingWidget* s = link.f.strip(3);

    // The slider counts tenths of a decibel, so -65 matches -6.5 typed into the box, and both must
    // give the same frame.
    if (by_slider)
        slider_of(s)->setValue(-65);
    else
        type_into(box_of(s), "-6.5");

    const QByteArray expected = QByteArray::fromHex("AA8810010335 05" "FFFFFFFFFFFFFFFFFFFFFFFF" "42");
    QCOMPARE(link.frames(1), QList<QByteArray>{expected});
}

void TestStripDevice::held_slider_sends_on_the_timer_and_at_release()
{
    LinkedStrips link;
    QVERIFY(link.open());
    OutSettingWidget* s = link.f.strip(0);
    CustomSlider* slider = slider_of(s);

    mouse_on_handle(slider, QEvent::MouseButtonPress);
    slider->setValue(-100);   // dragged while held: stored, not sent
    QTest::qWait(kHoldMs);
    mouse_on_handle(slider, QEvent::MouseButtonRelease);

    const QByteArray minus_ten = gain_frame(0, 50, 0);
    // Three identical -10 dB frames (50 whole, 0 tenths) are expected from the hold and the
    // release, and the gain is stored.
    QCOMPARE(link.frames(3), (QList<QByteArray>{minus_ten, minus_ten, minus_ten}));
    QCOMPARE(stored_gain(0), -10.0f);
}

// With the link still open but device_connected clear, only the gain box
// reaches the worker.
void TestStripDevice::disconnected_slider_sends_nothing_but_the_box_does()
{
    LinkedStrips link;
    QVERIFY(link.open());
    device_connected = false;
    OutSettingWidget* s = link.f.strip(1);
    CustomSlider* slider = slider_of(s);

    // Both Up steps are stored, giving -5.8 dB, yet no slider frame goes out, even across a press
    // and release.
    QTest::keyClick(slider, Qt::Key_Up);
    QTest::keyClick(slider, Qt::Key_Up);
    mouse_on_handle(slider, QEvent::MouseButtonPress);
    QTest::qWait(700);
    mouse_on_handle(slider, QEvent::MouseButtonRelease);
    QCOMPARE(link.frames(1), QList<QByteArray>());
    QCOMPARE(stored_gain(1), -5.8f);

    type_into(box_of(s), "-3");
    // -3 dB plus 60 gives 57 whole and 0 tenths.
    QCOMPARE(link.frames(1), QList<QByteArray>{gain_frame(1, 57, 0)});
}

void TestStripDevice::bridged_second_output_sends_nothing_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<bool>("strip_disabled");
    QTest::addColumn<int>("frames");
    // The main window disables the second output's strip in bridge mode;
    // the press still reaches the slider's filter.
    QTest::newRow("second output, strip disabled") << 1 << true << 0;
    QTest::newRow("second output, strip enabled") << 1 << false << 0;
    QTest::newRow("first output still sends") << 0 << false << 2;
}

void TestStripDevice::bridged_second_output_sends_nothing()
{
    QFETCH(int, output);
    QFETCH(bool, strip_disabled);
    QFETCH(int, frames);
    LinkedStrips link;
    QVERIFY(link.open());
    // With btg_on set, output 1's slider must not send, whether or not its strip is enabled.
    btg_on = true;
    OutSettingWidget* s = link.f.strip(output);
    s->setEnabled(!strip_disabled);

    mouse_on_handle(slider_of(s), QEvent::MouseButtonPress);
    QTest::qWait(700);
    mouse_on_handle(slider_of(s), QEvent::MouseButtonRelease);

    // Waiting for zero frames still settles, so any frame from output 1 would fail the size check.
    QCOMPARE(link.frames(frames).size(), frames);
}

void TestStripDevice::linked_gain_is_sent_for_the_edited_output_only_data()
{
    QTest::addColumn<int>("edited");
    QTest::addColumn<int>("edited_position");
    QTest::addColumn<int>("partner");
    QTest::addColumn<bool>("by_slider");
    QTest::newRow("left side, box") << 0 << 1 << 1 << false;
    QTest::newRow("right side, slider") << 1 << 7 << 0 << true;
    QTest::newRow("no partner position") << 0 << 19 << -1 << false;
}

void TestStripDevice::linked_gain_is_sent_for_the_edited_output_only()
{
    QFETCH(int, edited);
    QFETCH(int, edited_position);
    QFETCH(int, partner);
    QFETCH(bool, by_slider);
    LinkedStrips link;
    QVERIFY(link.open());
    const int other = 1 - edited;
    set_speaker_type(edited, edited_position);
    // The other output takes the partner position, or none when partner_speaker_type reports
    // kNoPartner.
    set_speaker_type(other, partner_speaker_type(edited_position) == kNoPartner ? 0 : partner_speaker_type(edited_position));
    for (int o = 2; o < link.f.strips.size(); ++o)
        set_speaker_type(o, 0);
    // Menus are rebuilt from the stored types so the strips hold their positions before linking is
    // switched on.
    link.f.take_stored_positions();
    lr_link = true;
    // Every output starts at -20 dB and muted, in the stored settings and in the strip.
    for (int o = 0; o < link.f.strips.size(); ++o) {
        set_channel_gain(o, -20.0f);
        set_channel_mute(o, 1);
        link.f.strip(o)->load_values(o, -20.0f, 0.0f, true, false);
    }
    OutSettingWidget* s = link.f.strip(edited);

    if (by_slider) {
        QTest::keyClick(slider_of(s), Qt::Key_Up);
    } else {
        type_into(box_of(s), "-19.9");
    }

    // Only the edited output's frame goes out: -19.9 + 60 = 40.1, so 40 whole and 1 tenth. The
    // partner follows only through mirror_gain_to_partner.
    QCOMPARE(link.frames(1), QList<QByteArray>{gain_frame(edited, 40, 1)});
    for (int o = 0; o < link.f.strips.size(); ++o) {
        OutSettingWidget* strip = link.f.strip(o);
        // partner is -1 in the centre row, so only the edited output follows there.
        const bool follows = o == edited || o == partner;
        QCOMPARE(stored_gain(o), follows ? -19.9f : -20.0f);
        QCOMPARE(int(get_channel_mute(o)), follows ? 0 : 1);
        QCOMPARE(box_of(strip)->value(), follows ? -19.9 : -20.0);
        // Following strips are unmuted and show -19.9 dB, which is -199 on the tenths slider.
        QCOMPARE(slider_of(strip)->value(), follows ? -199 : -200);
        QCOMPARE(strip->findChild<QPushButton*>("muteBtn")->isChecked(), !follows);
    }
}

QTEST_MAIN(TestStripDevice)
#include "tst_strip_device.moc"
