/*
 * Tests EqSettingWidget, the editor column for one EQ band (band 4 here), with an on button, a
 * gain slider and box, a Q box and a frequency box. Edits are written into the global device
 * records read back through get_band. The column emits si_eq_selected and si_eq_changed at once,
 * and the tests expect the si_up2dev_eq_* sends to come only after a delay of about 500 ms,
 * grouped so one send carries the last value. Signal-level tests watch these with QSignalSpy. The
 * wire tests use WireBench, which connects the sends to a WriteWorker that talks over a
 * pseudo-terminal to a SimDevice, then decode the frames the device received. init rebuilds the
 * device records and resets current_output, lr_link and device_connected before every test, so one
 * test's edits never reach the next.
 */
#include "DeviceData.h"
#include "EqSettingWidget.h"
#include "LinkBench.h"
#include "TsanHandover.h"
#include "MessageType.h"
#include "QTable.h"
#include "SignalRecorder.h"
#include "SimDevice.h"
#include "SimPty.h"

#include <QAbstractSpinBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>

namespace {
// The only band edited; it indexes the device records and iso_band_freqs.
constexpr int kBand = 4;
// The wait the tests expect between the first edit and its send.
constexpr int kSendDelayMs = 500;
// Waits and bounds: generous, the suite runs under sanitizers on a busy machine.
constexpr int kSlackMs = 50;
// Upper bound for an expected frame or signal to arrive.
constexpr int kLateMs = 2500;
constexpr int kQuietMs = 800;       // longer than one send wait: a late frame would show
// Time allowed for the worker to open the pseudo-terminal.
constexpr int kOpenWaitMs = 20000;
// Ten edits 10 ms apart stay well inside one 500 ms wait.
constexpr int kBurstSpacingMs = 10;
// Gap between the steps of pending_send_stays_with_its_output; even four steps take far less than
// one wait.
constexpr int kStepSpacingMs = 30;
constexpr int kHeldEditsMs = 1300;    // edits going on for more than two waits
// About 32 edits spread over 1300 ms.
constexpr int kHeldSpacingMs = 40;
// For example 2.0 dB gives 20 + 120 = 140 and -4.0 dB gives 80.
constexpr int kZeroDbGainByte = 120;   // band gain byte: gain x 10 + 120

// A band frame as the device received it.
struct BandFrame {
    int channel;
    int band;
    int freq;      // 0xFFFF: unchanged
    int q_milli;   // 0xFFFF: unchanged
    int gain_byte; // 0xFF: unchanged
};

// Reads the payload from byte 1 on: channel, band, a two-byte big-endian frequency, a two-byte
// big-endian Q in thousandths, then the gain byte. Byte 0 is not read. For example bytes 0x03 0xE9
// at 3 and 4 give a frequency of 1001.
BandFrame band_frame(const QByteArray& p)
{
    // Converting through uint8_t keeps bytes above 0x7F positive, so the 0xFF markers read as 255
    // and not -1.
    auto byte = [&](int i) { return static_cast<int>(static_cast<uint8_t>(p.at(i))); };
    return {byte(1), byte(2), byte(3) << 8 | byte(4), byte(5) << 8 | byte(6), byte(7)};
}

int gain_byte(int tenths) { return kZeroDbGainByte + tenths; }

void type_into(QAbstractSpinBox* box, const QString& text)
{
    // Ctrl+A selects the current text so the typed text replaces it, and Return commits the value.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

void press_keys(QAbstractSpinBox* box, int presses)
{
    // The sign of presses picks Up or Down, and its magnitude is the number of presses.
    for (int i = 0; i < std::abs(presses); ++i)
        QTest::keyClick(box, presses > 0 ? Qt::Key_Up : Qt::Key_Down);
}

struct StoredBand {
    int freq = 0;
    float gain = 0.0f;
    float q = 0.0f;
};

// Reads the stored record for the band, not the widget, so the checks see what an edit wrote
// through.
StoredBand stored(int output)
{
    StoredBand b;
    get_band(output, kBand, b.freq, b.gain, b.q);
    return b;
}

// Makes `output` the edited one, as the main window does: the column then
// shows that output's band.
void select_output(EqSettingWidget& editor, int output)
{
    current_output = output;
    // The column shows the output's stored values through load_values, which emits nothing.
    const StoredBand b = stored(output);
    editor.load_values(b.freq, b.gain, b.q);
}

QSlider* gain_slider(EqSettingWidget& editor) { return editor.findChild<QSlider*>("gainSlider"); }
QRadioButton* on_button(EqSettingWidget& editor) { return editor.findChild<QRadioButton*>("radioButton"); }

// A worker linked over a pseudo-terminal to the simulated device, receiving
// the column's sends as the main window wires them.
struct WireBench {
    // Members are built in declaration order, and each one is constructed from the one before it,
    // so device must come before pty and pty before bench.
    SimDevice device;
    SimPty pty{device};
    LinkBench bench{kLinkSerial, {pty.port_name()}};

    bool open()
    {
        // The recorder must exist before the post, or a fast si_open_res could be missed.
        SignalRecorder opened(bench.worker(), &WriteWorker::si_open_res);
        bench.post("sl_dev_linked");
        // The first argument of the first emission is the open result.
        const bool ok = opened.wait_for(1, kOpenWaitMs) && opened.calls().first().first().toBool();
        // Clears the log so frames() only counts frames sent after the link was open.
        device.clear_log();
        return ok;
    }
    void attach(EqSettingWidget& editor)
    {
        // Editor signals go straight to the worker's slots, with no main window in between.
        QObject::connect(&editor, &EqSettingWidget::si_up2dev_eq_gain, bench.worker(), &WriteWorker::sl_channel_eq_set_gain);
        QObject::connect(&editor, &EqSettingWidget::si_up2dev_eq_qValue, bench.worker(), &WriteWorker::sl_channel_eq_set_q);
        QObject::connect(&editor, &EqSettingWidget::si_up2dev_eq_freq, bench.worker(), &WriteWorker::sl_channel_eq_set_freq);
        // The worker thread reads these connections when it runs the sends.
        hand_over_connections_of(&editor);
    }
    // Decodes every band frame the device has received so far, in arrival order.
    QList<BandFrame> frames() const
    {
        QList<BandFrame> out;
        for (const QByteArray& p : device.received_of_type(MessageType::kEqBand))
            out.append(band_frame(p));
        return out;
    }
    // Keeps the GUI thread's timers running while waiting for frames.
    bool wait_for_frames(int n, int timeout_ms) const
    {
        QDeadlineTimer deadline(timeout_ms);
        // Polls with processEvents instead of blocking, because the editor's delayed send runs on
        // timers in this thread. The result tells whether at least n frames came before the
        // deadline.
        while (frames().size() < n && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
        return frames().size() >= n;
    }
    // Asks for a frame count that never arrives, so this simply pumps events for ms; late frames
    // have then had time to show up before they are counted.
    void settle(int ms) const { wait_for_frames(1000000, ms); }
};

enum Field { kGain, kQ, kFreq };

// The column's three sends.
struct SendSpies {
    explicit SendSpies(EqSettingWidget& e)
        : gain(&e, &EqSettingWidget::si_up2dev_eq_gain), q(&e, &EqSettingWidget::si_up2dev_eq_qValue),
          freq(&e, &EqSettingWidget::si_up2dev_eq_freq)
    {
    }
    int total() const { return gain.count() + q.count() + freq.count(); }
    // Any value other than kGain or kQ selects the frequency spy.
    QSignalSpy& of(int field) { return field == kGain ? gain : field == kQ ? q : freq; }

    QSignalSpy gain;
    QSignalSpy q;
    QSignalSpy freq;
};

// Edit i (0-9) of a burst on one value.
void edit_value(EqSettingWidget& editor, int field, int i)
{
    switch (field) {
    case kGain: gain_slider(editor)->setValue(11 + i); break;
    case kQ: editor.q_box()->setValue(q_table[41 + i]); break;
    default: editor.freq_box()->setValue(1001 + i); break;
    }
}

// The value a frame carries for that field, in its wire units.
int frame_value(const BandFrame& f, int field)
{
    // Gain is compared as its byte, Q in thousandths and frequency in Hz, as the frame carries
    // them.
    return field == kGain ? f.gain_byte : field == kQ ? f.q_milli : f.freq;
}

struct Step {
    int output;
    int slider;   // gain x 10 to set, or kNoEdit
};
// Lies outside the slider's range of -120 to 120, so it can only mean a step that selects an
// output without editing it.
constexpr int kNoEdit = 1000;
using Steps = QVector<Step>;
using FramesByOutput = QMap<int, int>;   // output -> gain byte of its one frame
} // namespace

// These declarations let the two types be used as test data columns.
Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(FramesByOutput)

class TestBandEditor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void q_nudge_steps_along_the_table_data();
    void q_nudge_steps_along_the_table();
    void typed_q_snaps_data();
    void typed_q_snaps();
    void first_nudge_after_a_reload_snaps_back();

    void load_shows_without_emitting_data();
    void load_shows_without_emitting();
    void gain_edit_sets_the_on_button_data();
    void gain_edit_sets_the_on_button();
    void on_off_button_data();
    void on_off_button();
    void graphic_mode_leaves_only_the_gain_data();
    void graphic_mode_leaves_only_the_gain();

    void linked_partner_follows_but_only_current_output_is_sent_data();
    void linked_partner_follows_but_only_current_output_is_sent();
    void nothing_is_sent_while_disconnected();
    void press_selects_the_column_data();
    void press_selects_the_column();
    void edit_selects_an_unselected_column_data();
    void edit_selects_an_unselected_column();

    void burst_of_edits_sends_once_data();
    void burst_of_edits_sends_once();
    void held_edits_send_once_per_wait();
    void pending_send_stays_with_its_output_data();
    void pending_send_stays_with_its_output();
    void switching_off_drops_the_pending_gain_data();
    void switching_off_drops_the_pending_gain();
};

void TestBandEditor::initTestCase()
{
    // Set once for the whole suite, before any editor is built.
    model_index = 0;
    SimDevice probe_device;
    SimPty probe(probe_device);
    // Every wire test needs a pseudo-terminal, so the run stops at once when none can be opened.
    QVERIFY2(probe.is_open(), "no pseudo-terminal available");
}

void TestBandEditor::init()
{
    // Releasing and recreating the records gives every test the default band values.
    release_device_records();
    create_device_records();
    current_output = 0;
    lr_link = false;
    device_connected = false;
}

void TestBandEditor::q_nudge_steps_along_the_table_data()
{
    QTest::addColumn<double>("last");
    QTest::addColumn<int>("presses");   // Up when positive, Down when negative
    QTest::addColumn<double>("shown");

    // Each press moves one entry along q_table from the last set Q. From 2.201, one Up gives 2.236
    // and one Down gives 2.167. The ends hold: Up stays at 28.852 and Down stays at 0.404.
    QTest::newRow("up from the default") << 2.201 << 1 << 2.236;
    QTest::newRow("down from the default") << 2.201 << -1 << 2.167;
    QTest::newRow("three steps up") << 2.201 << 3 << 2.309;
    QTest::newRow("two steps down") << 1.414 << -2 << 1.385;
    QTest::newRow("down onto the last entry") << 0.406 << -1 << 0.404;
    QTest::newRow("up at the top stays") << 28.852 << 1 << 28.852;
    QTest::newRow("down at the bottom stays") << 0.404 << -1 << 0.404;
}

void TestBandEditor::q_nudge_steps_along_the_table()
{
    QFETCH(double, last);
    QFETCH(int, presses);
    QFETCH(double, shown);

    EqSettingWidget editor(kBand);
    // Sets the Q that the nudges step from.
    editor.sl_ValueChange_qDspin(last);
    press_keys(editor.q_box(), presses);
    QCOMPARE(editor.q_box()->value(), shown);
    // The box shows three decimals, as q_table's entries have.
    QCOMPARE(editor.q_box()->text(), QString::number(shown, 'f', 3));
    // The nudge also writes through to output 0, the output selected by init.
    QCOMPARE(stored(0).q, static_cast<float>(shown));
}

void TestBandEditor::typed_q_snaps_data()
{
    QTest::addColumn<double>("last");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("shown");

    // A typed value snaps to the nearest table entry, so 5 gives 4.966. When 4.966 is already the
    // last set Q, typing 5 steps on to 5.144. A value exactly midway, such as 0.405 between 0.404
    // and 0.406, takes the larger entry.
    QTest::newRow("nearest entry") << 2.201 << "5" << 4.966;
    QTest::newRow("one step up from the last entry") << 4.966 << "5" << 5.144;
    QTest::newRow("exact entry kept") << 2.201 << "1.414" << 1.414;
    QTest::newRow("midway takes the larger") << 2.201 << "0.405" << 0.406;
    QTest::newRow("midway within the table") << 2.201 << "1.407" << 1.414;
    QTest::newRow("nearer to the smaller") << 2.201 << "0.818" << 0.817;
}

void TestBandEditor::typed_q_snaps()
{
    QFETCH(double, last);
    QFETCH(QString, typed);
    QFETCH(double, shown);

    EqSettingWidget editor(kBand);
    editor.sl_ValueChange_qDspin(last);
    QSignalSpy changed(&editor, &EqSettingWidget::si_eq_changed);
    type_into(editor.q_box(), typed);
    QCOMPARE(editor.q_box()->value(), shown);
    QCOMPARE(stored(0).q, static_cast<float>(shown));
    QCOMPARE(changed.count(), 1);
    // Argument 3 of si_eq_changed carries the Q, which must be the snapped value and not the typed
    // one.
    QCOMPARE(changed.first().at(3).toFloat(), static_cast<float>(shown));
}

// A value shown by a reload (or the graph) is not the last Q set in the
// column: the first nudge only snaps back onto it, the next one steps.
void TestBandEditor::first_nudge_after_a_reload_snaps_back()
{
    EqSettingWidget editor(kBand);
    editor.sl_ValueChange_qDspin(2.201);
    // load_values shows 4.966 without making it the last set Q, so the first Up only moves onto
    // it.
    editor.load_values(1000, 0.0f, 4.966f);
    press_keys(editor.q_box(), 1);
    QCOMPARE(editor.q_box()->value(), 4.966);
    press_keys(editor.q_box(), 1);
    QCOMPARE(editor.q_box()->value(), 5.144);
    QCOMPARE(stored(0).q, 5.144f);
}

void TestBandEditor::load_shows_without_emitting_data()
{
    QTest::addColumn<int>("freq");
    QTest::addColumn<float>("gain");
    QTest::addColumn<float>("q");
    QTest::addColumn<int>("shown_freq");
    QTest::addColumn<QString>("gain_text");
    QTest::addColumn<int>("slider");
    QTest::addColumn<bool>("on");
    QTest::addColumn<double>("shown_q");

    // The slider holds gain × 10 rounded, so 0.7 gives 7 and -0.7 gives -7. Values out of range
    // are held at the ends: 50000 Hz gives 40000, -30 dB gives -12.0 and Q 40 gives 28.852.
    QTest::newRow("band on") << 1000 << 3.5f << 2.201f << 1000 << "3.5" << 35 << true << 2.201;
    QTest::newRow("slider rounds, never truncates") << 250 << 0.7f << 1.414f << 250 << "0.7" << 7 << true << 1.414;
    QTest::newRow("negative gain rounds too") << 250 << -0.7f << 1.414f << 250 << "-0.7" << -7 << true << 1.414;
    QTest::newRow("below the on threshold") << 63 << 0.005f << 0.404f << 63 << "0.0" << 0 << false << 0.404;
    QTest::newRow("small negative gain: on, but no negative zero shown")
        << 63 << -0.04f << 0.404f << 63 << "0.0" << 0 << true << 0.404;
    QTest::newRow("values beyond the controls are held at their ends")
        << 50000 << -30.0f << 40.0f << 40000 << "-12.0" << -120 << true << 28.852;
}

void TestBandEditor::load_shows_without_emitting()
{
    QFETCH(int, freq);
    QFETCH(float, gain);
    QFETCH(float, q);
    QFETCH(int, shown_freq);
    QFETCH(QString, gain_text);
    QFETCH(int, slider);
    QFETCH(bool, on);
    QFETCH(double, shown_q);

    EqSettingWidget editor(kBand);
    device_connected = true;
    QSignalSpy changed(&editor, &EqSettingWidget::si_eq_changed);
    QSignalSpy selected(&editor, &EqSettingWidget::si_eq_selected);
    SendSpies sent(editor);
    editor.load_values(freq, gain, q);
    QCOMPARE(editor.freq_box()->value(), shown_freq);
    QCOMPARE(editor.gain_box()->text(), gain_text);
    QCOMPARE(gain_slider(editor)->value(), slider);
    QCOMPARE(on_button(editor)->isChecked(), on);
    QCOMPARE(editor.q_box()->value(), shown_q);
    // Waits past the send delay, so a delayed send would also have been caught.
    QTest::qWait(kSendDelayMs + kSlackMs * 4);
    QCOMPARE(changed.count() + selected.count(), 0);
    QCOMPARE(sent.total(), 0);
    // Loading only displays values: the stored gain of output 0 stays at its default.
    QCOMPARE(stored(0).gain, 0.0f);
}

void TestBandEditor::gain_edit_sets_the_on_button_data()
{
    QTest::addColumn<float>("start");
    QTest::addColumn<QString>("typed");   // into the box, or empty
    QTest::addColumn<int>("slider_to");   // when nothing is typed
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("gain_text");
    QTest::addColumn<int>("slider");
    QTest::addColumn<float>("stored_gain");

    // Typed values go through the box's one-decimal display. That is why "-0.04" becomes 0.0,
    // switches the band off and is stored as +0, unlike a loaded -0.04.
    QTest::newRow("box to 0 switches off") << 3.0f << "0" << 0 << false << "0.0" << 0 << 0.0f;
    QTest::newRow("box to 0.1 switches on") << 0.0f << "0.1" << 0 << true << "0.1" << 1 << 0.1f;
    QTest::newRow("box rounds onto the slider") << 0.0f << "-0.7" << 0 << true << "-0.7" << -7 << -0.7f;
    QTest::newRow("negative zero shows 0.0") << 3.0f << "-0" << 0 << false << "0.0" << 0 << 0.0f;
    QTest::newRow("tiny negative shows 0.0") << 3.0f << "-0.04" << 0 << false << "0.0" << 0 << 0.0f;
    QTest::newRow("slider to 0 switches off") << 3.0f << "" << 0 << false << "0.0" << 0 << 0.0f;
    QTest::newRow("slider to -0.1 switches on") << 0.0f << "" << -1 << true << "-0.1" << -1 << -0.1f;
    QTest::newRow("slider end") << 0.0f << "" << 120 << true << "12.0" << 120 << 12.0f;
}

void TestBandEditor::gain_edit_sets_the_on_button()
{
    QFETCH(float, start);
    QFETCH(QString, typed);
    QFETCH(int, slider_to);
    QFETCH(bool, on);
    QFETCH(QString, gain_text);
    QFETCH(int, slider);
    QFETCH(float, stored_gain);

    EqSettingWidget editor(kBand);
    // Stores the start gain in output 0's record, which select_output then shows in the column.
    set_band_gain_linked(0, kBand, start);
    select_output(editor, 0);
    QSignalSpy changed(&editor, &EqSettingWidget::si_eq_changed);
    if (typed.isEmpty())
        gain_slider(editor)->setValue(slider_to);
    else
        type_into(editor.gain_box(), typed);
    QCOMPARE(on_button(editor)->isChecked(), on);
    QCOMPARE(editor.gain_box()->text(), gain_text);
    QCOMPARE(gain_slider(editor)->value(), slider);
    QCOMPARE(stored(0).gain, stored_gain);
    // QCOMPARE treats -0.0 and 0.0 as equal, so the sign bit is compared on its own.
    QCOMPARE(std::signbit(stored(0).gain), std::signbit(stored_gain));
    QCOMPARE(changed.count(), 1);
    // Argument 1 of the single si_eq_changed must be 1, and argument 4 carries the gain.
    QCOMPARE(changed.first().at(1).toInt(), 1);
    QCOMPARE(changed.first().at(4).toFloat(), stored_gain);
    QCOMPARE(std::signbit(changed.first().at(4).toFloat()), std::signbit(stored_gain));
}

void TestBandEditor::on_off_button_data()
{
    QTest::addColumn<float>("gain");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("gain_text");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QVariantList>("drawn");   // gains of si_eq_changed
    QTest::addColumn<QVariantList>("sent");    // gains sent at once

    // Switching off draws and sends 0 dB but keeps the stored gain, so switching on again restores
    // it, for example 4.5 dB. While disconnected only the drawing happens. A band at 0 dB cannot
    // be switched on.
    QTest::newRow("band at 0 dB cannot be switched on")
        << 0.0f << true << 1 << false << "0.0" << 0 << QVariantList{} << QVariantList{};
    QTest::newRow("off while connected")
        << 4.5f << true << 1 << false << "0.0" << 0 << QVariantList{0.0f} << QVariantList{0.0f};
    QTest::newRow("off while disconnected")
        << 4.5f << false << 1 << false << "0.0" << 0 << QVariantList{0.0f} << QVariantList{};
    QTest::newRow("off and on again")
        << 4.5f << true << 2 << true << "4.5" << 45 << QVariantList{0.0f, 4.5f} << QVariantList{0.0f, 4.5f};
    QTest::newRow("negative gain off and on")
        << -3.2f << true << 2 << true << "-3.2" << -32 << QVariantList{0.0f, -3.2f} << QVariantList{0.0f, -3.2f};
}

void TestBandEditor::on_off_button()
{
    QFETCH(float, gain);
    QFETCH(bool, connected);
    QFETCH(int, clicks);
    QFETCH(bool, on);
    QFETCH(QString, gain_text);
    QFETCH(int, slider);
    QFETCH(QVariantList, drawn);
    QFETCH(QVariantList, sent);

    EqSettingWidget editor(kBand);
    set_band_gain_linked(0, kBand, gain);
    select_output(editor, 0);
    device_connected = connected;
    QSignalSpy changed(&editor, &EqSettingWidget::si_eq_changed);
    QSignalSpy sent_gain(&editor, &EqSettingWidget::si_up2dev_eq_gain);
    for (int i = 0; i < clicks; ++i)
        on_button(editor)->click();
    QCOMPARE(on_button(editor)->isChecked(), on);
    QCOMPARE(editor.gain_box()->text(), gain_text);
    QCOMPARE(gain_slider(editor)->value(), slider);
    // The stored gain never changes, whichever rows click the button.
    QCOMPARE(stored(0).gain, gain);
    QVariantList drawn_gains, sent_gains;
    for (const QVariantList& c : changed)
        drawn_gains.append(c.at(4));
    for (const QVariantList& c : sent_gain) {
        // Every send from the button goes out at once for output 0 and this band.
        QCOMPARE(c.at(0).toInt(), 0);
        QCOMPARE(c.at(1).toInt(), kBand);
        sent_gains.append(c.at(2));
    }
    QCOMPARE(drawn_gains, drawn);
    QCOMPARE(sent_gains, sent);
}

void TestBandEditor::graphic_mode_leaves_only_the_gain_data()
{
    QTest::addColumn<bool>("geq");
    QTest::newRow("graphic") << true;
    QTest::newRow("parametric") << false;
}

void TestBandEditor::graphic_mode_leaves_only_the_gain()
{
    QFETCH(bool, geq);
    EqSettingWidget editor(kBand);
    // Graphic mode is always set first, so the parametric row checks that switching back enables
    // the Q and frequency boxes again.
    editor.set_geq_mode(true);
    editor.set_geq_mode(geq);
    QCOMPARE(editor.q_box()->isEnabled(), !geq);
    QCOMPARE(editor.freq_box()->isEnabled(), !geq);
    QVERIFY(editor.gain_box()->isEnabled());
    QVERIFY(gain_slider(editor)->isEnabled());
    QVERIFY(on_button(editor)->isEnabled());
}

void TestBandEditor::linked_partner_follows_but_only_current_output_is_sent_data()
{
    QTest::addColumn<int>("field");
    QTest::newRow("gain") << int(kGain);
    QTest::newRow("q") << int(kQ);
    QTest::newRow("frequency") << int(kFreq);
}

// Outputs 0 and 1 hold the left and right subwoofer by default.
void TestBandEditor::linked_partner_follows_but_only_current_output_is_sent()
{
    QFETCH(int, field);
    EqSettingWidget editor(kBand);
    lr_link = true;
    device_connected = true;
    SendSpies spies(editor);
    // Edit 9 sets gain to 2.0, Q to q_table[50] and frequency to 1010. The defaults check below
    // proves that the edited field really changed.
    edit_value(editor, field, 9);
    QCOMPARE(stored(1).gain, stored(0).gain);
    QCOMPARE(stored(1).q, stored(0).q);
    QCOMPARE(stored(1).freq, stored(0).freq);
    const QList<float> own{stored(0).gain, stored(0).q, float(stored(0).freq)};
    const QList<float> defaults{0.0f, kDefaultBandQ, float(iso_band_freqs[kBand])};
    QVERIFY(own.at(field) != defaults.at(field));

    QSignalSpy& sent = spies.of(field);
    // Waits for the one delayed send, then stays quiet long enough that a send for the linked
    // output 1 would also have shown.
    QVERIFY(sent.wait(kLateMs));
    QTest::qWait(kQuietMs);
    QCOMPARE(spies.total(), 1);
    // The send is for output 0 alone, although output 1's record changed too.
    QCOMPARE(sent.first().at(0).toInt(), 0);
    QCOMPARE(sent.first().at(1).toInt(), kBand);
    QCOMPARE(sent.first().at(2).toFloat(), own.at(field));
}

void TestBandEditor::nothing_is_sent_while_disconnected()
{
    EqSettingWidget editor(kBand);
    set_band_gain_linked(0, kBand, 2.0f);
    select_output(editor, 0);
    SendSpies sent(editor);
    for (int field : {kGain, kQ, kFreq})
        edit_value(editor, field, 0);
    on_button(editor)->click();
    QTest::qWait(kSendDelayMs + kQuietMs);
    QCOMPARE(sent.total(), 0);
    // The stored gain is the edited 1.1 dB even though the click switched the band off.
    QCOMPARE(stored(0).gain, 1.1f);
    QCOMPARE(stored(0).q, static_cast<float>(q_table[41]));
    QCOMPARE(stored(0).freq, 1001);
}

void TestBandEditor::press_selects_the_column_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("button");
    // One left-button row per child of the column, named by its object name.
    for (const char* name : {"label", "radioButton", "qDspin", "gainDspin", "gainSlider", "freqSpin"})
        QTest::newRow(name) << QString(name) << int(Qt::LeftButton);
    QTest::newRow("right button on the label") << "label" << int(Qt::RightButton);
    QTest::newRow("right button in the Q box") << "qDspin" << int(Qt::RightButton);
}

void TestBandEditor::press_selects_the_column()
{
    QFETCH(QString, widget);
    QFETCH(int, button);

    EqSettingWidget editor(kBand);
    editor.resize(60, 400);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QWidget* target = editor.findChild<QWidget*>(widget);
    QVERIFY(target);
    // The press reaches what lies under the pointer, inside a box its text.
    const QPoint centre = target->rect().center();
    // The centre of a spin box lies on its inner line edit, so the press is sent to whatever child
    // is there, as a real click would be.
    QWidget* hit = target->childAt(centre) ? target->childAt(centre) : target;
    QSignalSpy selected(&editor, &EqSettingWidget::si_eq_selected);
    QTest::mousePress(hit, Qt::MouseButton(button), {}, hit->mapFrom(target, centre));
    QCOMPARE(selected.count(), 1);
    // The signal carries the band id and true.
    QCOMPARE(selected.first(), (QVariantList{kBand, true}));
    // The release pairs with the press so no button stays down in the test's mouse state.
    QTest::mouseRelease(hit, Qt::MouseButton(button), {}, hit->mapFrom(target, centre));
}

void TestBandEditor::edit_selects_an_unselected_column_data()
{
    QTest::addColumn<bool>("already_selected");
    QTest::addColumn<QStringList>("emitted");
    QTest::newRow("not selected") << false << QStringList{"selected", "changed"};
    QTest::newRow("selected") << true << QStringList{"changed"};
}

void TestBandEditor::edit_selects_an_unselected_column()
{
    QFETCH(bool, already_selected);
    QFETCH(QStringList, emitted);

    // A fresh editor for each field, so selection left by one field's edit cannot affect the next.
    for (int field : {kGain, kQ, kFreq}) {
        EqSettingWidget editor(kBand);
        editor.set_selected(already_selected);
        QStringList order;
        connect(&editor, &EqSettingWidget::si_eq_selected, this, [&](int id, bool on) {
            QCOMPARE(id, kBand);
            QVERIFY(on);
            order << "selected";
        });
        connect(&editor, &EqSettingWidget::si_eq_changed, this, [&] { order << "changed"; });
        edit_value(editor, field, 0);
        // An unselected column emits si_eq_selected before si_eq_changed, and an already selected
        // one emits only si_eq_changed.
        QCOMPARE(order, emitted);
    }
}

void TestBandEditor::burst_of_edits_sends_once_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("last_value");   // wire units after the tenth edit
    QTest::addColumn<int>("later_value");  // after one more edit once it was sent

    // Gain: edit 9 sets slider 20, byte 140; edit 0 then sets slider 11, byte 131. Q: q_table[50]
    // and q_table[45] give 2607 and 2871 thousandths. Frequency: 1010 and then 1001.
    QTest::newRow("gain") << int(kGain) << gain_byte(20) << gain_byte(11);
    QTest::newRow("q") << int(kQ) << 2607 << 2871;
    QTest::newRow("frequency") << int(kFreq) << 1010 << 1001;
}

// Ten edits well within the wait give one frame, carrying the tenth value,
// when the wait that the first edit started ends; an edit after that send
// starts another wait and its value goes out as well.
void TestBandEditor::burst_of_edits_sends_once()
{
    QFETCH(int, field);
    QFETCH(int, last_value);
    QFETCH(int, later_value);

    WireBench wire;
    QVERIFY(wire.open());
    EqSettingWidget editor(kBand);
    wire.attach(editor);
    device_connected = true;

    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 10; ++i) {
        edit_value(editor, field, i);
        QTest::qWait(kBurstSpacingMs);
    }
    // The edits must end before 500 − 200 = 300 ms; otherwise they might span a send and the
    // one-frame check would not apply.
    if (clock.elapsed() > kSendDelayMs - 4 * kSlackMs)
        QSKIP("the machine is too busy to make the edits within one wait");
    QVERIFY(wire.wait_for_frames(1, kLateMs));
    const qint64 sent_after = clock.elapsed();
    // The frame must not come before 450 ms after the first edit, which shows it waited and was
    // not sent at once.
    QVERIFY2(sent_after >= kSendDelayMs - kSlackMs, qPrintable(QString::number(sent_after)));
    wire.settle(kQuietMs);
    QCOMPARE(wire.frames().size(), 1);
    const BandFrame first = wire.frames().first();
    QCOMPARE(first.channel, 0);
    QCOMPARE(first.band, kBand);
    QCOMPARE(frame_value(first, field), last_value);
    // Only the edited field changes on the device.
    const int untouched = (field == kGain ? 0 : 1) + (field == kQ ? 0 : 1) + (field == kFreq ? 0 : 1);
    QCOMPARE((first.gain_byte == 0xFF) + (first.q_milli == 0xFFFF) + (first.freq == 0xFFFF), untouched);

    // kQ edit 4 of a new burst lands on q_table[45]; the others on their first value.
    edit_value(editor, field, field == kQ ? 4 : 0);
    QVERIFY(wire.wait_for_frames(2, kLateMs));
    wire.settle(kQuietMs);
    QCOMPARE(wire.frames().size(), 2);
    QCOMPARE(frame_value(wire.frames().at(1), field), later_value);
}

// Edits going on for longer than a wait: later edits do not push the send
// back, so one frame goes out per wait while they go on, never two within
// one wait, and the last value is the last one sent.
void TestBandEditor::held_edits_send_once_per_wait()
{
    WireBench wire;
    QVERIFY(wire.open());
    EqSettingWidget editor(kBand);
    wire.attach(editor);
    device_connected = true;
    QElapsedTimer clock;
    QList<qint64> sent_at;
    connect(&editor, &EqSettingWidget::si_up2dev_eq_gain, this, [&] { sent_at << clock.elapsed(); });

    clock.start();
    int tenths = 0;
    // The slider cycles through 1 to 50 tenths, so each setValue differs from the last one and
    // really counts as an edit.
    for (int i = 0; clock.elapsed() < kHeldEditsMs; ++i) {
        tenths = i % 50 + 1;
        gain_slider(editor)->setValue(tenths);
        QTest::qWait(kHeldSpacingMs);
    }
    // At least two frames are expected, because 1300 ms of edits covers more than two waits.
    QVERIFY(wire.wait_for_frames(2, kLateMs));
    wire.settle(kQuietMs);
    QVERIFY2(sent_at.size() >= 2, qPrintable(QString::number(sent_at.size())));
    for (int i = 1; i < sent_at.size(); ++i)
        QVERIFY2(sent_at.at(i) - sent_at.at(i - 1) >= kSendDelayMs - kSlackMs,
                 qPrintable(QString("sends at %1 and %2 ms").arg(sent_at.at(i - 1)).arg(sent_at.at(i))));
    // Every send the column emitted reached the device as one frame.
    QCOMPARE(wire.frames().size(), sent_at.size());
    // The last frame carries the last gain set.
    QCOMPARE(wire.frames().last().gain_byte, gain_byte(tenths));
}

void TestBandEditor::pending_send_stays_with_its_output_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<FramesByOutput>("frames");

    // In row two, output 0 set to 3.0 dB gives byte 150, and then choosing output 1 sends nothing
    // for it. In row four, output 0 ends at 5.5 dB (byte 175) and output 1 at -4.0 dB (byte 80),
    // one frame each.
    QTest::newRow("one output") << Steps{{0, 10}, {0, 20}, {0, 30}} << FramesByOutput{{0, gain_byte(30)}};
    QTest::newRow("another output chosen before the send")
        << Steps{{0, 30}, {1, kNoEdit}} << FramesByOutput{{0, gain_byte(30)}};
    QTest::newRow("the other output edited as well")
        << Steps{{0, 30}, {1, -40}} << FramesByOutput{{0, gain_byte(30)}, {1, gain_byte(-40)}};
    QTest::newRow("back on the first output")
        << Steps{{0, 30}, {1, -40}, {0, 55}} << FramesByOutput{{0, gain_byte(55)}, {1, gain_byte(-40)}};
}

// Gain edits while the edited output changes, all within one wait: every
// output edited gets one frame with its own last value, and no other.
void TestBandEditor::pending_send_stays_with_its_output()
{
    QFETCH(Steps, steps);
    QFETCH(FramesByOutput, frames);

    WireBench wire;
    QVERIFY(wire.open());
    EqSettingWidget editor(kBand);
    wire.attach(editor);
    device_connected = true;
    select_output(editor, 0);

    for (const Step& step : steps) {
        // Switching output reloads the column first, as the main window does.
        if (step.output != current_output)
            select_output(editor, step.output);
        if (step.slider != kNoEdit)
            gain_slider(editor)->setValue(step.slider);
        QTest::qWait(kStepSpacingMs);
    }
    QVERIFY(wire.wait_for_frames(frames.size(), kLateMs));
    wire.settle(kQuietMs);
    FramesByOutput received;
    for (const BandFrame& f : wire.frames()) {
        // A second frame for the same output fails the row.
        QVERIFY2(!received.contains(f.channel), qPrintable(QString("second frame for output %1").arg(f.channel)));
        QCOMPARE(f.band, kBand);
        received.insert(f.channel, f.gain_byte);
    }
    QCOMPARE(received, frames);
}

void TestBandEditor::switching_off_drops_the_pending_gain_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QList<int>>("gain_bytes");
    QTest::addColumn<QString>("gain_text");

    // Off sends only 0 dB (byte 120), so the pending 5.0 dB is dropped. Off and on again sends 120
    // and then 170 for the restored 5.0 dB.
    QTest::newRow("off") << 1 << QList<int>{kZeroDbGainByte} << "0.0";
    QTest::newRow("off and on again") << 2 << QList<int>{kZeroDbGainByte, gain_byte(50)} << "5.0";
}

// The band is switched off while its gain edit still waits to be sent: the
// device must keep the band off, as the column shows it.
void TestBandEditor::switching_off_drops_the_pending_gain()
{
    QFETCH(int, clicks);
    QFETCH(QList<int>, gain_bytes);
    QFETCH(QString, gain_text);

    WireBench wire;
    QVERIFY(wire.open());
    EqSettingWidget editor(kBand);
    wire.attach(editor);
    device_connected = true;

    gain_slider(editor)->setValue(50);
    QTest::qWait(kStepSpacingMs);
    for (int i = 0; i < clicks; ++i)
        on_button(editor)->click();
    QVERIFY(wire.wait_for_frames(gain_bytes.size(), kLateMs));
    // Waits beyond a full send delay, so a dropped pending send would still have had time to show
    // up.
    wire.settle(kSendDelayMs + kQuietMs);
    QList<int> received;
    for (const BandFrame& f : wire.frames())
        received.append(f.gain_byte);
    QCOMPARE(received, gain_bytes);
    QCOMPARE(editor.gain_box()->text(), gain_text);
    // The stored gain stays 5.0 dB even while the band is off.
    QCOMPARE(stored(0).gain, 5.0f);
    const SimState state = wire.device.snapshot();
    // The device's own state for this band must match the last frame sent.
    QCOMPARE(int(state.outputs.at(0).bands.at(kBand).gain_byte), gain_bytes.last());
}

QTEST_MAIN(TestBandEditor)
#include "tst_band_editor.moc"
