/*
 * Tests one output strip (OutSettingWidget) alone: its gain box and slider, its mute, phase and
 * select buttons, its delay box in three units, resize scaling and retranslation. Each test builds
 * a fresh StripFixture and sets the globals device_connected, lr_link and delay_unit as its row
 * needs. It then drives the widgets through key and mouse events, spin-box steps or direct slot
 * calls. Finally it compares the shown text and values, the per-output records read back through
 * the get_channel_ functions, and the signals caught by QSignalSpy. The rows fix when each signal
 * may fire, given connection, link and whether the slider is held.
 */
#include "CustomSlider.h"
#include "DelayDoubleSpinBox.h"
#include "StockDoubleSpinBox.h"
#include "StripFixture.h"
#include "TavroResources.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <cmath>

namespace {

// Children are found by object name and are null when the name is absent, so a renamed child fails
// at its first use.
StockDoubleSpinBox* gain_box(OutSettingWidget* s) { return s->findChild<StockDoubleSpinBox*>("gainDspin"); }
CustomSlider* gain_slider(OutSettingWidget* s) { return s->findChild<CustomSlider*>("gainSlider"); }
DelayDoubleSpinBox* delay_box(OutSettingWidget* s) { return s->findChild<DelayDoubleSpinBox*>("delayDspin"); }
QPushButton* button(OutSettingWidget* s, const char* name) { return s->findChild<QPushButton*>(name); }
QToolButton* menu_button(OutSettingWidget* s) { return s->findChild<QToolButton*>("menuBtn"); }


// Starts at 99, so if the getter leaves it unwritten the comparison shows 99 rather than a
// plausible 0 ms.
float stored_delay(int o)
{
    float d = 99.0f;
    get_channel_delay(o, d);
    return d;
}

// Compares icons by rendering both at the button's icon size, because a QIcon does not report the
// file it was made from.
bool shows_icon(QPushButton* b, const char* file)
{
    const QImage expected = QIcon(QString::fromLatin1(file)).pixmap(b->iconSize()).toImage();
    return b->icon().pixmap(b->iconSize()).toImage() == expected;
}

const char* const kVoice = ":/TAVRO/resource/png/voice.png";
const char* const kMute = ":/TAVRO/resource/png/mute.png";

// GainPath picks the route of a gain edit in the unmute test; Hold is the slider handle's state
// before the value changes.
enum GainPath { kBox, kSlider, kHeldSliderTimer };
enum Hold { kFree, kPressed, kDoubleClicked };

} // namespace

// Every slot builds its own StripFixture, so records and globals start from their defaults for
// each data row.
class TestOutputStrip : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void gain_typed_in_the_box_data();
    void gain_typed_in_the_box();
    void stored_gain_rounds_onto_the_slider_data();
    void stored_gain_rounds_onto_the_slider();
    void box_never_shows_negative_zero_data();
    void box_never_shows_negative_zero();
    void slider_sends_only_when_free_and_connected_data();
    void slider_sends_only_when_free_and_connected();
    void gain_edit_unmutes_without_a_mute_command_data();
    void gain_edit_unmutes_without_a_mute_command();
    void select_button_cannot_be_unchecked_by_hand();
    void mute_and_phase_store_and_send_while_connected_data();
    void mute_and_phase_store_and_send_while_connected();
    void delay_typed_is_stored_in_ms_data();
    void delay_typed_is_stored_in_ms();
    void delay_is_shown_on_the_unit_grid_data();
    void delay_is_shown_on_the_unit_grid();
    void loading_values_sends_nothing();
    void resize_scales_widths_and_menu_sheet_data();
    void resize_scales_widths_and_menu_sheet();
    void texts_follow_the_language_data();
    void texts_follow_the_language();
};

// The icon comparisons and the translation catalogues load from the ":/TAVRO" resources, which
// need registering once before any test.
void TestOutputStrip::initTestCase()
{
    TavroResources::init();
}

// The slider counts tenths of a dB: -6.5 dB is -65. -60 dB is the bottom of the range, and the box
// shows its special-value text there instead of a number.
void TestOutputStrip::gain_typed_in_the_box_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("gain");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QString>("shown");
    QTest::newRow("-6.5 dB") << "-6.5" << -6.5f << -65 << "-6.5dB";
    QTest::newRow("-0.3 dB") << "-0.3" << -0.3f << -3 << "-0.3dB";
    QTest::newRow("-12.3 dB") << "-12.3" << -12.3f << -123 << "-12.3dB";
    QTest::newRow("-60 dB is off") << "-60" << -60.0f << -600 << QStringLiteral("关闭");
    QTest::newRow("0 dB") << "0" << 0.0f << 0 << "0.0dB";
}

// Disconnected on purpose: the box emits its gain either way.
void TestOutputStrip::gain_typed_in_the_box()
{
    QFETCH(QString, typed);
    QFETCH(float, gain);
    QFETCH(int, slider);
    QFETCH(QString, shown);
    StripFixture f;
    OutSettingWidget* s = f.strip(2);
    // Starts from -10 dB, so every typed value is a change and must emit exactly once.
    s->load_values(2, -10.0f, 0.0f, false, false);
    QSignalSpy sent(s, &OutSettingWidget::si_up2dev_gain);
    QSignalSpy mirrored(s, &OutSettingWidget::si_linkout_update_gain);

    // Selects the old text, types and presses Return, so the single emission expected below is the
    // confirmed value.
    type_into(gain_box(s), typed);

    QCOMPARE(gain_slider(s)->value(), slider);
    QCOMPARE(gain_box(s)->text(), shown);
    QCOMPARE(stored_gain(2), gain);
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.first().at(0).toInt(), 2);
    QCOMPARE(sent.first().at(1).toFloat(), gain);
    // The fixture leaves lr_link false, so a typed gain is never mirrored to a linked strip.
    QCOMPARE(mirrored.count(), 0);
}

void TestOutputStrip::stored_gain_rounds_onto_the_slider_data()
{
    QTest::addColumn<float>("gain");
    QTest::addColumn<int>("slider");
    QTest::addColumn<double>("box");
    QTest::addColumn<bool>("mirrored");
    // As floats these lie just short of the tenth: x 10 and truncated they
    // would put the slider one step off.
    QTest::newRow("-0.7 dB loaded") << -0.7f << -7 << -0.7 << false;
    // For example, -2.3f is about -2.2999999; times ten that is -22.999999, which truncation would
    // make -22 and rounding makes -23.
    QTest::newRow("-2.3 dB loaded") << -2.3f << -23 << -2.3 << false;
    QTest::newRow("-19.9 dB loaded") << -19.9f << -199 << -19.9 << false;
    // The mirrored rows go through show_gain, the path a linked partner's gain takes, and must
    // round the same way as a loaded gain.
    QTest::newRow("-6.7 dB mirrored") << -6.7f << -67 << -6.7 << true;
    QTest::newRow("-60 dB mirrored") << -60.0f << -600 << -60.0 << true;
    // Out-of-range values are clamped to the ends of the range (0 dB and -60 dB); a NaN lands on
    // the bottom.
    QTest::newRow("a device gain above the range") << 1.0e12f << 0 << 0.0 << false;
    QTest::newRow("a device gain below the range") << -1.0e12f << -600 << -60.0 << false;
    QTest::newRow("an unreadable device gain") << std::nanf("") << -600 << -60.0 << false;
}

void TestOutputStrip::stored_gain_rounds_onto_the_slider()
{
    QFETCH(float, gain);
    QFETCH(int, slider);
    QFETCH(double, box);
    QFETCH(bool, mirrored);
    StripFixture f(1);
    OutSettingWidget* s = f.strip(0);
    if (mirrored)
        s->show_gain(gain);
    else
        s->load_values(0, gain, 0.0f, false, false);
    QCOMPARE(gain_slider(s)->value(), slider);
    QCOMPARE(gain_box(s)->value(), box);
}

void TestOutputStrip::box_never_shows_negative_zero_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("ten steps up from -1 dB") << 0;
    QTest::newRow("one step up from -0.1 dB") << 1;
    QTest::newRow("a mirrored -0.04 dB") << 2;
    QTest::newRow("a loaded negative zero") << 3;
    // Qt reports a typed "-0" with its sign: the only way a negative zero
    // reaches the slot on this Qt.
    QTest::newRow("typed -0") << 4;
}

// Each how value reaches zero from the negative side by a different path, and each must show
// "0.0dB", not "-0.0dB".
void TestOutputStrip::box_never_shows_negative_zero()
{
    QFETCH(int, how);
    StripFixture f;
    OutSettingWidget* s = f.strip(0);
    StockDoubleSpinBox* box = gain_box(s);
    switch (how) {
    case 0:
        s->load_values(0, -1.0f, 0.0f, false, false);
        // Ten single steps up from -1 dB must end on zero as the test expects, even though
        // repeated tenth steps are not exact in binary floating point.
        for (int i = 0; i < 10; ++i)
            box->stepBy(1);
        break;
    case 1:
        s->load_values(0, -0.1f, 0.0f, false, false);
        box->stepBy(1);
        break;
    // -0.04 rounds to -0.0 at one decimal.
    case 2: s->show_gain(-0.04f); break;
    case 3: s->load_values(0, -0.0f, 0.0f, false, false); break;
    default:
        s->load_values(0, -3.0f, 0.0f, false, false);
        type_into(box, "-0");
        break;
    }
    QCOMPARE(box->text(), QStringLiteral("0.0dB"));
    QCOMPARE(gain_slider(s)->value(), 0);
    // Only the stepping and typing cases edit the gain, so only they write the record. load_values
    // and show_gain only display, and loading_values_sends_nothing shows the record unchanged
    // after them. The stored zero must be +0.
    if (how <= 1 || how == 4) {
        QCOMPARE(stored_gain(0), 0.0f);
        QVERIFY(!std::signbit(stored_gain(0)));
    }
}

// Rows expect a device send only when the slider is free and connected. A mirror is expected
// whenever lr_link is set, whatever the connection or hold.
void TestOutputStrip::slider_sends_only_when_free_and_connected_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<int>("hold");
    QTest::addColumn<int>("sent");
    QTest::addColumn<int>("mirrored");
    QTest::newRow("free, connected") << true << false << int(kFree) << 1 << 0;
    QTest::newRow("free, disconnected") << false << false << int(kFree) << 0 << 0;
    QTest::newRow("held, connected") << true << false << int(kPressed) << 0 << 0;
    // The second press of a double click arrives as a double-click event
    // and starts a drag as well.
    QTest::newRow("held by a double click") << true << false << int(kDoubleClicked) << 0 << 0;
    QTest::newRow("linked, free, disconnected") << false << true << int(kFree) << 0 << 1;
    QTest::newRow("linked, held, connected") << true << true << int(kPressed) << 0 << 1;
}

void TestOutputStrip::slider_sends_only_when_free_and_connected()
{
    QFETCH(bool, connected);
    QFETCH(bool, linked);
    QFETCH(int, hold);
    QFETCH(int, sent);
    QFETCH(int, mirrored);
    StripFixture f;
    OutSettingWidget* s = f.strip(1);
    device_connected = connected;
    lr_link = linked;
    QSignalSpy sends(s, &OutSettingWidget::si_up2dev_gain);
    QSignalSpy mirrors(s, &OutSettingWidget::si_linkout_update_gain);
    // A press on the handle starts a drag without changing the value; see mouse_on_handle.
    if (hold != kFree)
        mouse_on_handle(gain_slider(s), QEvent::MouseButtonPress);
    if (hold == kDoubleClicked) {
        mouse_on_handle(gain_slider(s), QEvent::MouseButtonRelease);
        mouse_on_handle(gain_slider(s), QEvent::MouseButtonDblClick);
    }
    // Drops anything the mouse events emitted, so only setValue's effect is counted.
    sends.clear();

    // Even while held, the box and the record follow the slider at once (-65 is -6.5 dB); only the
    // send waits.
    gain_slider(s)->setValue(-65);

    QCOMPARE(gain_box(s)->value(), -6.5);
    QCOMPARE(stored_gain(1), -6.5f);
    QCOMPARE(sends.count(), sent);
    QCOMPARE(mirrors.count(), mirrored);
    if (mirrored)
        QCOMPARE(mirrors.first(), (QVariantList{1, -6.5f}));
}

void TestOutputStrip::gain_edit_unmutes_without_a_mute_command_data()
{
    QTest::addColumn<int>("path");
    QTest::newRow("box") << int(kBox);
    QTest::newRow("slider") << int(kSlider);
    QTest::newRow("held slider's timer") << int(kHeldSliderTimer);
}

void TestOutputStrip::gain_edit_unmutes_without_a_mute_command()
{
    QFETCH(int, path);
    StripFixture f;
    OutSettingWidget* s = f.strip(0);
    device_connected = true;
    // The record and the strip both start muted, so the edit has to clear both.
    set_channel_mute(0, 1);
    s->load_values(0, -10.0f, 0.0f, true, false);
    QSignalSpy mute_sends(s, &OutSettingWidget::si_up2dev_mute);

    switch (path) {
    case kBox: type_into(gain_box(s), "-3"); break;
    case kSlider: gain_slider(s)->setValue(-30); break;
    // Calls the held slider's timer slot directly, the path by which a dragged gain is sent.
    default: s->sl_timer_gain(); break;
    }

    // Any gain edit clears the mute in the record and on the button. No mute command goes out for
    // it.
    QCOMPARE(int(get_channel_mute(0)), 0);
    QVERIFY(!button(s, "muteBtn")->isChecked());
    QVERIFY(shows_icon(button(s, "muteBtn"), kVoice));
    QCOMPARE(mute_sends.count(), 0);
}

void TestOutputStrip::select_button_cannot_be_unchecked_by_hand()
{
    StripFixture f;
    OutSettingWidget* s = f.strip(3);
    QPushButton* select = button(s, "selectBtn");
    // The label is one-based: the strip of index 3 reads OUT4.
    QCOMPARE(select->text(), QStringLiteral("OUT4"));
    QSignalSpy selected(s, &OutSettingWidget::si_channel_selecte);

    select->click();
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().at(0).toInt(), 3);

    // A second click leaves the button checked and emits nothing more.
    select->click();
    QVERIFY(select->isChecked());
    QCOMPARE(selected.count(), 1);

    // Unchecking from code works and still emits no selection.
    s->set_link_marked(false);
    QVERIFY(!select->isChecked());
    QCOMPARE(selected.count(), 1);
}

void TestOutputStrip::mute_and_phase_store_and_send_while_connected_data()
{
    QTest::addColumn<bool>("connected");
    QTest::newRow("connected") << true;
    QTest::newRow("disconnected") << false;
}

void TestOutputStrip::mute_and_phase_store_and_send_while_connected()
{
    QFETCH(bool, connected);
    StripFixture f;
    OutSettingWidget* s = f.strip(2);
    device_connected = connected;
    QSignalSpy mutes(s, &OutSettingWidget::si_up2dev_mute);
    QSignalSpy phases(s, &OutSettingWidget::si_up2dev_phase);
    QPushButton* mute = button(s, "muteBtn");
    QPushButton* phase = button(s, "phaseBtn");

    mute->click();
    phase->click();
    // The records change on each click whether or not a device is connected.
    QCOMPARE(int(get_channel_mute(2)), 1);
    QCOMPARE(int(get_channel_phase(2)), 1);
    QVERIFY(shows_icon(mute, kMute));
    // After the first click the phase button shows the inverted label; after the second it shows
    // the normal label again.
    QCOMPARE(phase->text(), QStringLiteral("反相"));

    mute->click();
    phase->click();
    QCOMPARE(int(get_channel_mute(2)), 0);
    QCOMPARE(int(get_channel_phase(2)), 0);
    QVERIFY(shows_icon(mute, kVoice));
    QCOMPARE(phase->text(), QStringLiteral("正相"));

    if (connected) {
        // Each click sends its new state with the output index, 2. Only the first phase send is
        // checked.
        QCOMPARE(mutes.count(), 2);
        QCOMPARE(mutes.at(0), (QVariantList{2, true}));
        QCOMPARE(mutes.at(1), (QVariantList{2, false}));
        QCOMPARE(phases.count(), 2);
        QCOMPARE(phases.at(0), (QVariantList{2, true}));
    } else {
        QCOMPARE(mutes.count(), 0);
        QCOMPARE(phases.count(), 0);
    }
}

void TestOutputStrip::delay_typed_is_stored_in_ms_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("stored");
    // Unit 0 is ms, 1 cm, 2 inch, and the stored delay is always in ms, capped at 20. A cm value
    // is divided by 34.6: 692 cm is 20 ms and 100 cm about 2.89 ms. An inch value is first turned
    // into cm by dividing by 0.3937008: 273 inch is about 693.4 cm, 20.04 ms, cut to 20.
    QTest::newRow("25 ms is cut to 20") << 0 << "25" << 20.0f;
    QTest::newRow("7.3 ms") << 0 << "7.3" << 7.3f;
    QTest::newRow("692 cm is 20 ms") << 1 << "692" << 20.0f;
    QTest::newRow("100 cm") << 1 << "100" << float(100 / 34.6);
    QTest::newRow("273 inch (20.04 ms) is cut to 20") << 2 << "273" << 20.0f;
    QTest::newRow("100 inch") << 2 << "100" << float(100 / 34.6 / 0.3937008);
}

// Keyboard tracking is on: every keystroke that forms a value is stored
// and sent; the last one counts.
void TestOutputStrip::delay_typed_is_stored_in_ms()
{
    QFETCH(int, unit);
    QFETCH(QString, typed);
    QFETCH(float, stored);
    StripFixture f;
    OutSettingWidget* s = f.strip(1);
    device_connected = true;
    delay_unit = unit;
    s->set_delay_unit(unit);
    QSignalSpy sent(s, &OutSettingWidget::si_up2dev_delay);

    // No Return follows: with keyboard tracking, the keystrokes alone must store and send.
    delay_box(s)->findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(delay_box(s), typed);

    QCOMPARE(stored_delay(1), stored);
    QVERIFY(!sent.isEmpty());
    QCOMPARE(sent.last(), (QVariantList{1, stored}));
}

void TestOutputStrip::delay_is_shown_on_the_unit_grid_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<float>("stored");
    QTest::addColumn<QString>("shown");
    // In ms the box shows steps of 1/48 ms: 7.3 ms is 350.4 steps, shown as 350, that is 7.292 ms.
    QTest::newRow("7.3 ms on the 1/48 ms grid") << 0 << 7.3f << "7.292ms";
    QTest::newRow("20 ms") << 0 << 20.0f << "20.000ms";
    QTest::newRow("0 ms") << 0 << 0.0f << "0.000ms";
    QTest::newRow("20 ms in cm") << 1 << 20.0f << "692cm";
    // 7.3 x 34.6 is 252.58 cm, and the row expects 252, not 253.
    QTest::newRow("7.3 ms in cm") << 1 << 7.3f << "252cm";
    QTest::newRow("20 ms in inch is the top of the grid") << 2 << 20.0f << "273inch";
    QTest::newRow("19.99 ms in inch") << 2 << 19.99f << "272inch";
    // Delays outside 0 to 20 ms are clamped on display only; the record keeps the device's value,
    // as checked below.
    QTest::newRow("a device delay above 20 ms") << 0 << 35.0f << "20.000ms";
    QTest::newRow("a negative device delay") << 1 << -3.0f << "0cm";
}

void TestOutputStrip::delay_is_shown_on_the_unit_grid()
{
    QFETCH(int, unit);
    QFETCH(float, stored);
    QFETCH(QString, shown);
    StripFixture f;
    OutSettingWidget* s = f.strip(0);
    device_connected = true;
    delay_unit = unit;
    set_channel_delay(0, stored);
    QSignalSpy sent(s, &OutSettingWidget::si_up2dev_delay);

    // Switching the unit only redisplays the stored delay, so nothing is sent even while
    // connected.
    s->set_delay_unit(unit);

    QCOMPARE(delay_box(s)->text(), shown);
    QCOMPARE(stored_delay(0), stored);
    QCOMPARE(sent.count(), 0);
}

void TestOutputStrip::loading_values_sends_nothing()
{
    StripFixture f;
    OutSettingWidget* s = f.strip(1);
    device_connected = true;
    lr_link = true;
    QSignalSpy gains(s, &OutSettingWidget::si_up2dev_gain);
    QSignalSpy mirrors(s, &OutSettingWidget::si_linkout_update_gain);
    QSignalSpy delays(s, &OutSettingWidget::si_up2dev_delay);
    QSignalSpy mutes(s, &OutSettingWidget::si_up2dev_mute);
    QSignalSpy phases(s, &OutSettingWidget::si_up2dev_phase);

    // A load for another output is ignored: the slider stays at its initial -60 (-6.0 dB), not
    // -200.
    s->load_values(0, -20.0f, 5.0f, true, true);   // another output's values
    QCOMPARE(gain_slider(s)->value(), -60);

    // Even connected and linked, loading and the show_ calls change only what is shown. The record
    // keeps its 0 dB, and none of the spied signals fires.
    s->load_values(1, -12.3f, 5.0f, true, true);
    s->show_gain(-7.0f);
    s->show_mute(false);
    QCOMPARE(gain_box(s)->value(), -7.0);
    QCOMPARE(gain_slider(s)->value(), -70);
    QCOMPARE(delay_box(s)->value(), 5.0);
    QVERIFY(!button(s, "muteBtn")->isChecked());
    QVERIFY(button(s, "phaseBtn")->isChecked());
    QCOMPARE(button(s, "phaseBtn")->text(), QStringLiteral("反相"));
    QCOMPARE(stored_gain(1), 0.0f);
    QCOMPARE(gains.count() + mirrors.count() + delays.count() + mutes.count() + phases.count(), 0);
}

void TestOutputStrip::resize_scales_widths_and_menu_sheet_data()
{
    QTest::addColumn<int>("window_width");
    QTest::addColumn<int>("strip_width");
    QTest::addColumn<int>("box_width");
    QTest::addColumn<int>("button_width");
    QTest::addColumn<QStringList>("sheet_parts");
    // Sizes scale by window width / 1224 and are truncated. At 800 the factor is about 0.654: a
    // strip of 130 becomes 84, a box of 72 becomes 47, a font of 12 becomes 7 and a padding of 28
    // becomes 18.
    QTest::newRow("design width") << 1224 << 130 << 72 << 43
                                  << QStringList{"width: 18px;height: 18px;", "min-width:90px;",
                                                 "font-size:12px;padding: 2px 28px 2px 28px;",
                                                 "font-size:12px;padding: 2px 28px 2px 2px;"};
    QTest::newRow("twice the width") << 2448 << 260 << 144 << 86
                                     << QStringList{"width: 36px;height: 36px;", "min-width:180px;",
                                                    "font-size:24px;padding: 2px 56px 2px 56px;"};
    // The padding scales to 18, the indicator's old size: it must not be
    // scaled a second time.
    QTest::newRow("narrow window") << 800 << 84 << 47 << 28
                                   << QStringList{"width: 11px;height: 11px;", "min-width:58px;",
                                                  "font-size:7px;padding: 2px 18px 2px 18px;",
                                                  "font-size:7px;padding: 2px 18px 2px 2px;"};
}

void TestOutputStrip::resize_scales_widths_and_menu_sheet()
{
    QFETCH(int, window_width);
    QFETCH(int, strip_width);
    QFETCH(int, box_width);
    QFETCH(int, button_width);
    QFETCH(QStringList, sheet_parts);
    StripFixture f(1);
    OutSettingWidget* s = f.strip(0);

    s->sl_ResizeWindow(window_width);

    QCOMPARE(s->minimumWidth(), strip_width);
    QCOMPARE(s->maximumWidth(), strip_width);
    QCOMPARE(gain_box(s)->maximumWidth(), box_width);
    QCOMPARE(button(s, "muteBtn")->minimumWidth(), button_width);
    QCOMPARE(button(s, "phaseBtn")->maximumWidth(), button_width);
    const QList<QMenu*> menus = s->findChildren<QMenu*>();
    // All five menus must carry the scaled sheet.
    QCOMPARE(menus.size(), 5);
    for (QMenu* menu : menus)
        for (const QString& part : sheet_parts)
            QVERIFY2(menu->styleSheet().contains(part), qPrintable(part));
}

void TestOutputStrip::texts_follow_the_language_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("mid_high_entry");
    QTest::addColumn<QString>("inverted");
    QTest::addColumn<QString>("off");
    QTest::addColumn<QString>("form_phase");
    // The off column is the box's special-value text and form_phase is the normal phase label,
    // both as the catalogue translates them.
    QTest::newRow("English") << ":/TAVRO/Translation_en.qm" << "FL-Full"
                             << "Midrange Tweeter" << QStringLiteral("180°") << "Close" << QStringLiteral("0°");
    QTest::newRow("Traditional Chinese")
        << ":/TAVRO/Translation_zh_Hant.qm" << QStringLiteral("前左全頻") << QStringLiteral("中高頻")
        << QStringLiteral("反相") << QStringLiteral("關閉") << QStringLiteral("正相");
    QTest::newRow("Simplified Chinese")
        << ":/TAVRO/Translation_zh_Hans.qm" << QStringLiteral("前左全频") << QStringLiteral("中高频")
        << QStringLiteral("反相") << QStringLiteral("关闭") << QStringLiteral("正相");
}

void TestOutputStrip::texts_follow_the_language()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, full);
    QFETCH(QString, mid_high_entry);
    QFETCH(QString, inverted);
    QFETCH(QString, off);
    QFETCH(QString, form_phase);
    StripFixture f(2);
    OutSettingWidget* s = f.strip(0);
    // Picks position 6 and inverts the phase before switching language, so the texts that are
    // checked depend on that state.
    s->position_action(6)->trigger();
    button(s, "phaseBtn")->click();

    QTranslator translator;
    QVERIFY(translator.load(catalogue));
    // Checks that the catalogue really translates under the OutSettingWidgetClass context before
    // the widget's texts are tested against it.
    QCOMPARE(translator.translate("OutSettingWidgetClass", "正相"), form_phase);
    QCoreApplication::installTranslator(&translator);
    // Retranslates while the translator is installed; the texts stay as set after it is removed.
    s->retranslate_position_menu();
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(menu_button(s)->text(), full);
    QCOMPARE(s->position_action(4)->text(), mid_high_entry);
    QCOMPARE(button(s, "phaseBtn")->text(), inverted);
    QCOMPARE(gain_box(s)->specialValueText(), off);
    // Asked after the translator is removed, the static name comes back as the untranslated source
    // name.
    QCOMPARE(OutSettingWidget::speaker_position_name(6), QStringLiteral("前左全频"));
}

QTEST_MAIN(TestOutputStrip)
#include "tst_output_strip.moc"
