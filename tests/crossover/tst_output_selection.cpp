// Selecting the edited output: every editor of the output follows its
// records (bands, crossover, EQ mode, graph), the crossover display of codes
// the menus do not know, and the crossover re-sent after a change of the
// edited output's speaker position.
#include "BqfItem.h"
#include "ConnectedWindow.h"
#include "DeviceData.h"
#include "EqGraphConstants.h"
#include "EqSettingWidget.h"
#include "OutSettingWidget.h"
#include "QTable.h"
#include "QValueItem.h"
#include "StockDoubleSpinBox.h"

#include <QAction>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

namespace {

struct OutputValues {
    float gain;
    bool mute;
    int hp_freq, lp_freq;
    int hp_slope, lp_slope;
    int hp_type, lp_type;
};

// Values that differ from output to output and from the defaults.
OutputValues values_of(int o)
{
    // Each output gets its own values so that a strip or editor still showing another output's
    // record fails. For example, o = 3 gives gain -2.0, mute on, hp 130, lp 5300, both slopes 4
    // and types 0 and 1. Slopes stay within 1..7 and types within 0..2. For o = 0, 7 and 14 the
    // high-pass slope is 1 (6 dB/oct), which covers the case where no type is shown.
    return {-0.5f * float(o + 1), o % 2 == 1, 100 + 10 * o, 5000 + 100 * o, 1 + o % 7, 7 - o % 7, o % 3, (o + 1) % 3};
}

float band_gain(int o, int n)
{
    // (o*3 + n) % 13 lies in 0..12, so gains run from -3.0 to +3.0 dB in half-dB steps. For
    // example, o = 0 and n = 6 gives 0 dB, which feeds the any_gain expectation.
    return 0.5f * float((o * 3 + n) % 13 - 6);
}

int band_freq(int o, int n)
{
    // Adding the output index makes every output's band frequencies differ by at least 1 Hz. This
    // assumes iso_band_freqs holds at least kBandCount entries.
    return iso_band_freqs[n] + o;
}

float band_q(int o, int n)
{
    // The modulo keeps the index inside q_table. For example, o = 1 and n = 2 reads entry 13 %
    // kQTableSize.
    return float(q_table[(o * 7 + n * 3) % kQTableSize]);
}

void fill_records()
{
    // Only the records are written here, for every output of the model built. The window's editors
    // change only when refill_editors_from_records or a selection reads them back.
    for (int o = 0; o < output_count(); ++o) {
        const OutputValues v = values_of(o);
        set_channel_gain(o, v.gain);
        set_channel_mute(o, v.mute ? 1 : 0);
        set_hp_freq_linked(o, v.hp_freq);
        set_lp_freq_linked(o, v.lp_freq);
        set_hp_slope_linked(o, uint8_t(v.hp_slope));
        set_lp_slope_linked(o, uint8_t(v.lp_slope));
        set_hp_type_linked(o, uint8_t(v.hp_type));
        set_lp_type_linked(o, uint8_t(v.lp_type));
        for (int n = 0; n < kBandCount; ++n) {
            set_band_freq_linked(o, n, band_freq(o, n));
            set_band_gain_linked(o, n, band_gain(o, n));
            set_band_q_linked(o, n, band_q(o, n));
        }
    }
}

QPushButton* select_button(TAVRO& w, int o)
{
    // The strip's select button is found by object name, so renaming it in the form breaks every
    // selection in these tests.
    return w.find_strip(o)->findChild<QPushButton*>(QStringLiteral("selectBtn"));
}

void select(TAVRO& w, int o)
{
    select_button(w, o)->click();
}

struct Panel {
    QToolButton* slope;
    QList<QRadioButton*> types;
};

QList<Panel> panels(TAVRO& w)
{
    // The radio button order gives each type code its index: 0 link, 1 Butterworth, 2 Bessel, as
    // checked_type reports it.
    return {{w.ui.hpass_funcBtn, {w.ui.hpass_linkBtn, w.ui.hpass_butterBtn, w.ui.hpass_besselBtn}},
            {w.ui.lpass_funcBtn, {w.ui.lpass_linkBtn, w.ui.lpass_butterBtn, w.ui.lpass_besselBtn}}};
}

int checked_type(const Panel& p)
{
    // Returns -1 when no button is checked, the index when one is, and -2 when two are. A group
    // showing two checked buttons therefore matches no expected type.
    int found = -1;
    for (int i = 0; i < p.types.size(); ++i)
        if (p.types.at(i)->isChecked())
            found = found < 0 ? i : -2;
    return found;
}

// Indexed by slope code 0..7. Code 7 shows 48 dB/oct, directly after 36.
const char* const kSlopeTexts[] = {"OFF", "6dB/Oct", "12dB/Oct", "18dB/Oct", "24dB/Oct", "30dB/Oct", "36dB/Oct",
                                   "48dB/Oct"};

// Counts every crossover send of the window.
struct XoverSends {
    // QSignalSpy cannot be copied, so the spies sit in the list behind shared pointers. Only sends
    // after construction are counted, so build this after any selection that should not count.
    explicit XoverSends(TAVRO& w)
        : spies{std::make_shared<QSignalSpy>(&w, &TAVRO::si_channel_hpass_freq),
                std::make_shared<QSignalSpy>(&w, &TAVRO::si_channel_hpass_slope),
                std::make_shared<QSignalSpy>(&w, &TAVRO::si_channel_hpass_type),
                std::make_shared<QSignalSpy>(&w, &TAVRO::si_channel_lpass_freq),
                std::make_shared<QSignalSpy>(&w, &TAVRO::si_channel_lpass_slope),
                std::make_shared<QSignalSpy>(&w, &TAVRO::si_channel_lpass_type)}
    {
    }
    // The sum over all six spies: any high- or low-pass frequency, slope or type send adds one.
    int count() const
    {
        int n = 0;
        for (const auto& s : spies)
            n += s->count();
        return n;
    }
    QList<std::shared_ptr<QSignalSpy>> spies;
};

QByteArray p(const QByteArray& frame)
{
    // Frames are compared by payload only, the form in which ConnectedWindow logs what was sent.
    return ConnectedWindow::payload(frame);
}

// The crossover of an output as the re-send after a position change sends
// it: low-pass first, each side's type only when its slope is not 6 dB/oct.
QList<QByteArray> xover_frames(int o, int hp, int lp, int slope, int type)
{
    // For example, xover_frames(2, 70, 20000, 2, 2) gives six payloads: lp freq, lp slope, lp
    // type, hp freq, hp slope, hp type. With slope 1 the two type frames drop out, leaving four.
    // Both sides use the same slope and type.
    QList<QByteArray> frames;
    frames << p(DeviceCommands::output_lp_freq(o, lp)) << p(DeviceCommands::output_lp_slope(o, uint8_t(slope)));
    if (slope != 1)
        frames << p(DeviceCommands::output_lp_type(o, uint8_t(type)));
    frames << p(DeviceCommands::output_hp_freq(o, hp)) << p(DeviceCommands::output_hp_slope(o, uint8_t(slope)));
    if (slope != 1)
        frames << p(DeviceCommands::output_hp_type(o, uint8_t(type)));
    return frames;
}

} // namespace

class TestOutputSelection : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void selecting_each_output_loads_its_values_data();
    void selecting_each_output_loads_its_values();
    void selecting_the_edited_output_rebuilds_nothing();
    void crossover_display_of_every_code_data();
    void crossover_display_of_every_code();
    void reported_frequency_outside_the_table_data();
    void reported_frequency_outside_the_table();
    void graphic_eq_output_shows_only_gains();
    void position_change_resends_the_edited_crossover_data();
    void position_change_resends_the_edited_crossover();
    void arrow_keys_move_along_the_focus_chain();

private:
    // Made the current directory in initTestCase, so any file the window writes relative to it
    // lands in a directory removed when the test ends.
    QTemporaryDir dir_;
};

void TestOutputSelection::initTestCase()
{
    QVERIFY(dir_.isValid());
    QDir::setCurrent(dir_.path());
}

void TestOutputSelection::selecting_each_output_loads_its_values_data()
{
    QTest::addColumn<int>("model");
    QTest::newRow("10 outputs") << 0;
    QTest::newRow("12 outputs") << 1;
    QTest::newRow("16 outputs") << 2;
}

void TestOutputSelection::selecting_each_output_loads_its_values()
{
    QFETCH(int, model);
    WindowBench bench(model, false);
    TAVRO& w = bench.build();
    w.show();
    // The records are filled after the window is built, so the refill is what must bring them into
    // the strips. The strips are checked without any selection.
    fill_records();
    w.refill_editors_from_records();

    for (int o = 0; o < output_count(); ++o) {
        const OutputValues v = values_of(o);
        OutSettingWidget* strip = w.find_strip(o);
        QCOMPARE(strip->findChild<StockDoubleSpinBox*>(QStringLiteral("gainDspin"))->value(), double(v.gain));
        QCOMPARE(strip->findChild<QPushButton*>(QStringLiteral("muteBtn"))->isChecked(), v.mute);
    }
    // Last to first, so that every step is a change of output.
    for (int o = output_count() - 1; o >= 0; --o) {
        select(w, o);
        // Each selection is made with a real button click, so current_output, the exclusive select
        // buttons and every editor must follow it.
        QCOMPARE(int(current_output), o);
        for (int i = 0; i < output_count(); ++i)
            QCOMPARE(select_button(w, i)->isChecked(), i == o);
        bool any_gain = false;
        for (int n = 0; n < kBandCount; ++n) {
            EqSettingWidget* editor = w.find_band_editor(n);
            QCOMPARE(editor->freq_box()->value(), band_freq(o, n));
            QCOMPARE(editor->gain_box()->value(), double(band_gain(o, n)));
            // The Q box is compared within a tolerance, not exactly, because its value need not
            // equal the table value bit for bit.
            QVERIFY(qAbs(editor->q_box()->value() - band_q(o, n)) < 0.0006);
            BqfItem* point = w.ui.eqPlot->find_point(n);
            QCOMPARE(point->channel_id, o);
            QCOMPARE(point->position->value(), double(band_gain(o, n)));
            any_gain = any_gain || band_gain(o, n) != 0;
        }
        // The recovery button is expected checked exactly when some band of the selected output
        // has a non-zero gain.
        QCOMPARE(w.ui.eqRecoveryBtn->isChecked(), any_gain);

        const OutputValues v = values_of(o);
        QCOMPARE(w.ui.hpass_freq_spin->value(), v.hp_freq);
        QCOMPARE(w.ui.lpass_freqSpin->value(), v.lp_freq);
        QCOMPARE(w.ui.hpass_slider->mapped_value(), v.hp_freq);
        QCOMPARE(w.ui.lpass_slider->mapped_value(), v.lp_freq);
        QCOMPARE(w.ui.hpass_funcBtn->text(), QString::fromLatin1(kSlopeTexts[v.hp_slope]));
        QCOMPARE(w.ui.lpass_funcBtn->text(), QString::fromLatin1(kSlopeTexts[v.lp_slope]));
        const QList<Panel> both = panels(w);
        // At slope 1 (6 dB/oct) no type button may be checked; otherwise the checked index equals
        // the type code.
        QCOMPARE(checked_type(both.at(0)), v.hp_slope == 1 ? -1 : v.hp_type);
        QCOMPARE(checked_type(both.at(1)), v.lp_slope == 1 ? -1 : v.lp_type);
        // The plot's crossover nodes carry the frequency as their key, so they too must move to
        // the selected output.
        QCOMPARE(w.ui.eqPlot->find_point(kHighPassNode)->position->key(), double(v.hp_freq));
        QCOMPARE(w.ui.eqPlot->find_point(kLowPassNode)->position->key(), double(v.lp_freq));
        QCOMPARE(w.ui.eqPlot->current_curve, w.ui.eqPlot->find_curve(o));
    }
}

void TestOutputSelection::selecting_the_edited_output_rebuilds_nothing()
{
    WindowBench bench(0, false);
    TAVRO& w = bench.build();
    w.show();
    select(w, 4);
    // The spy is attached after output 4 is already edited, so it sees only what a repeated
    // selection of 4 causes.
    QSignalSpy rebuilt(w.ui.eqPlot, &CustomEqPlot::si_bqf_changed);
    BqfItem* point = w.ui.eqPlot->find_point(0);
    // The slot is called directly with the output already edited. No bqf change, the same point
    // object and an unchanged selected strip show that nothing was rebuilt.
    w.sl_outchannel_selected(4);
    QCOMPARE(rebuilt.count(), 0);
    QCOMPARE(w.ui.eqPlot->find_point(0), point);
    QCOMPARE(w.selected_strip, w.find_strip(4));
}

void TestOutputSelection::crossover_display_of_every_code_data()
{
    QTest::addColumn<int>("slope");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    // Rows from 8 on use codes outside the menus. An unknown slope shows "OFF" and still enables
    // the types; an unknown type checks none; slope 1 disables all three whatever the type.
    QTest::addColumn<int>("checked");   // -1 none
    QTest::newRow("OFF") << 0 << 1 << "OFF" << true << 1;
    QTest::newRow("6dB/Oct") << 1 << 1 << "6dB/Oct" << false << -1;
    QTest::newRow("12dB/Oct") << 2 << 0 << "12dB/Oct" << true << 0;
    QTest::newRow("18dB/Oct") << 3 << 2 << "18dB/Oct" << true << 2;
    QTest::newRow("24dB/Oct") << 4 << 1 << "24dB/Oct" << true << 1;
    QTest::newRow("30dB/Oct") << 5 << 0 << "30dB/Oct" << true << 0;
    QTest::newRow("36dB/Oct") << 6 << 2 << "36dB/Oct" << true << 2;
    QTest::newRow("48dB/Oct") << 7 << 1 << "48dB/Oct" << true << 1;
    QTest::newRow("unknown slope 8") << 8 << 2 << "OFF" << true << 2;
    QTest::newRow("unknown slope 255") << 255 << 0 << "OFF" << true << 0;
    QTest::newRow("unknown type 3") << 4 << 3 << "24dB/Oct" << true << -1;
    QTest::newRow("unknown type 255") << 0 << 255 << "OFF" << true << -1;
    QTest::newRow("6dB/Oct, unknown type") << 1 << 7 << "6dB/Oct" << false << -1;
}

// Output 4 shows Butterworth at 24 dB/oct; selecting output 3 shows its codes.
void TestOutputSelection::crossover_display_of_every_code()
{
    QFETCH(int, slope);
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(int, checked);
    WindowBench bench(0, false);
    TAVRO& w = bench.build();
    w.show();
    set_hp_slope_linked(4, 4);
    set_lp_slope_linked(4, 4);
    set_hp_type_linked(4, 1);
    set_lp_type_linked(4, 1);
    // Output 3 holds the codes under test and output 4 known codes. Output 4 is selected first, so
    // selecting output 3 is a real change of output.
    set_hp_slope_linked(3, uint8_t(slope));
    set_lp_slope_linked(3, uint8_t(slope));
    set_hp_type_linked(3, uint8_t(type));
    set_lp_type_linked(3, uint8_t(type));
    select(w, 4);
    // Created after the first selection, so the count covers only the switch to output 3. Showing
    // codes must send nothing to the device.
    const XoverSends sends(w);

    select(w, 3);

    QCOMPARE(sends.count(), 0);
    for (const Panel& p : panels(w)) {
        QCOMPARE(p.slope->text(), text);
        QCOMPARE(checked_type(p), checked);
        for (QRadioButton* b : p.types)
            QCOMPARE(b->isEnabled(), enabled);
        if (!enabled)
            continue;
        // Shown blank or not, the group is exclusive again.
        QRadioButton* other = p.types.at(checked == 0 ? 1 : 0);
        QTest::mouseClick(other, Qt::LeftButton);
        QCOMPARE(checked_type(p), int(p.types.indexOf(other)));
    }
}

void TestOutputSelection::reported_frequency_outside_the_table_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("hp");
    QTest::addColumn<int>("lp");
    QTest::addColumn<int>("hp_shown");
    QTest::addColumn<int>("lp_shown");
    QTest::addColumn<int>("lp_position");
    // The shown limits depend on the model: the 10-output rows clamp to 20..40000 Hz with the
    // low-pass slider at 300, the 16-output rows clamp to 20000 Hz at slider position 270.
    QTest::newRow("10 outputs, 0 and 65535 Hz") << 0 << 0 << 65535 << 20 << 40000 << 300;
    QTest::newRow("16 outputs, 40000 Hz") << 2 << 5 << 40000 << 20 << 20000 << 270;
}

// A device reply may carry any 16-bit frequency: the slider goes to the
// nearer end instead of keeping the previous output's position.
void TestOutputSelection::reported_frequency_outside_the_table()
{
    QFETCH(int, model);
    QFETCH(int, hp);
    QFETCH(int, lp);
    QFETCH(int, hp_shown);
    QFETCH(int, lp_shown);
    QFETCH(int, lp_position);
    WindowBench bench(model, false);
    TAVRO& w = bench.build();
    w.show();
    set_hp_freq_linked(3, hp);
    set_lp_freq_linked(3, lp);
    set_hp_freq_linked(4, 1000);
    set_lp_freq_linked(4, 2000);
    // Output 4's in-range values put both sliders somewhere else, so a slider left untouched by
    // the switch to output 3 fails.
    select(w, 4);

    select(w, 3);

    QCOMPARE(w.ui.hpass_freq_spin->value(), hp_shown);
    QCOMPARE(w.ui.lpass_freqSpin->value(), lp_shown);
    QCOMPARE(w.ui.hpass_slider->value(), 0);
    QCOMPARE(w.ui.lpass_slider->value(), lp_position);
    QCOMPARE(w.ui.hpass_slider->mapped_value(), hp_shown);
    QCOMPARE(w.ui.lpass_slider->mapped_value(), lp_shown);
    // The record keeps the reported 0 or 5 Hz; only the display is clamped.
    QCOMPARE(int(get_hp_freq(3)), hp);   // shown, not written
}

void TestOutputSelection::graphic_eq_output_shows_only_gains()
{
    WindowBench bench(1, false);
    TAVRO& w = bench.build();
    w.show();
    // Only output 2 is set to graphic mode, so switching between outputs 2 and 0 must toggle every
    // mode-dependent editor.
    set_eq_mode(2, 1);
    auto expect_mode = [&w](bool graphic) {
        QCOMPARE(w.ui.p_geqBtn->isCheckable(), graphic);
        QCOMPARE(w.ui.p_geqBtn->isChecked(), graphic);
        QCOMPARE(w.ui.p_geqBtn->text(), graphic ? QStringLiteral("图示") : QStringLiteral("参量"));
        QCOMPARE(w.ui.eqPlot->graphic_mode, graphic ? 1 : 0);
        QCOMPARE(w.ui.eqPlot->q_handles_enabled, !graphic);
        for (int n = 0; n < kBandCount; ++n) {
            EqSettingWidget* editor = w.find_band_editor(n);
            QCOMPARE(editor->q_box()->isEnabled(), !graphic);
            QCOMPARE(editor->freq_box()->isEnabled(), !graphic);
            QVERIFY(editor->gain_box()->isEnabled());
        }
        // A band picked on the graph shows its Q handles only in parametric mode.
        w.sl_eq_selected(5, 1);
        QCOMPARE(w.ui.eqPlot->left_q_handle->visible(), !graphic);
        QCOMPARE(w.ui.eqPlot->right_q_handle->visible(), !graphic);
    };

    select(w, 2);
    expect_mode(true);
    select(w, 0);
    expect_mode(false);

    // A read-back that finds the edited output in graphic mode shows it so.
    set_eq_mode(0, 1);
    // The mode of output 0, which stays the edited output, changes only in its record. The refill
    // alone has to bring the display along.
    w.refill_editors_from_records();
    expect_mode(true);
    set_eq_mode(0, 0);
    w.refill_editors_from_records();
    expect_mode(false);
}

void TestOutputSelection::position_change_resends_the_edited_crossover_data()
{
    QTest::addColumn<int>("changed");        // output whose position is chosen
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("start_slope");    // of the changed output, both sides
    QTest::addColumn<int>("hp");             // shown afterwards (the edited output 2)
    QTest::addColumn<QList<QByteArray>>("frames");
    constexpr int kEdited = 2;   // front-left full range (6): 70-20000 Hz, Bessel, 12 dB/oct
    // Payload of the position change of output 2 to code 1, sent between the two crossover sends
    // in the expected order.
    const QByteArray tweeter = p(DeviceCommands::output_position(kEdited, 1));
    QTest::newRow("edited output")
        << kEdited << 1 << 2 << 3400
        << (xover_frames(kEdited, 70, 20000, 2, 2) << tweeter << xover_frames(kEdited, 3400, 20000, 2, 2));
    // A start slope of 1 leaves the type frames out of the first send only. The second send uses
    // the default slope 2 and includes them.
    QTest::newRow("edited output at 6dB/Oct")
        << kEdited << 1 << 1 << 3400
        << (xover_frames(kEdited, 70, 20000, 1, 2) << tweeter << xover_frames(kEdited, 3400, 20000, 2, 2));
    // Output 3 (front-right full range) becomes the front-right tweeter.
    QTest::newRow("another output") << 3 << 7 << 2 << 70 << QList<QByteArray>{p(DeviceCommands::output_position(3, 7))};
}

void TestOutputSelection::position_change_resends_the_edited_crossover()
{
    QFETCH(int, changed);
    QFETCH(int, position);
    QFETCH(int, start_slope);
    QFETCH(int, hp);
    QFETCH(QList<QByteArray>, frames);
    ConnectedWindow link(0);
    QVERIFY(link.connect());
    TAVRO& w = link.window();
    select(w, 2);
    // Only the changed output's slopes are set, and only in the records, so the first crossover
    // send shows that the re-send reads them.
    set_hp_slope_linked(changed, uint8_t(start_slope));
    set_lp_slope_linked(changed, uint8_t(start_slope));
    // Clearing the log leaves the connect-time traffic out, so the comparison sees only what the
    // position action sends.
    link.clear_log();

    w.find_strip(changed)->position_action(position)->trigger();

    // wait_for_outputs gathers exactly as many payloads as the row expects, in send order.
    QCOMPARE(link.wait_for_outputs(frames.size()), frames);
    QCOMPARE(int(get_speaker_type(changed)), position);
    // Whatever output changed, its record takes the high-pass default of the new position.
    QCOMPARE(int(get_hp_freq(changed)), int(xover_defaults_for(position).hp_freq));
    QCOMPARE(w.ui.hpass_freq_spin->value(), hp);
    // The re-send is done immediately, so no send is left pending for a later refresh.
    QVERIFY(!w.xover_send_on_refresh);
    device_connected = false;
}

// Left and Right walk the numeric boxes in the window's order and wrap at
// both ends; a box that cannot take the focus leaves it where it was.
void TestOutputSelection::arrow_keys_move_along_the_focus_chain()
{
    WindowBench bench(0, false);
    TAVRO& w = bench.build();
    w.first_show = false;   // no link wanted here
    w.show();
    // Key clicks reach the focus widget only while the window is active, so activation is awaited
    // first.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const auto strip_box = [&](int o, const char* name) {
        return w.find_strip(o)->findChild<QAbstractSpinBox*>(QLatin1String(name));
    };
    const auto press = [](QWidget* from, Qt::Key key) {
        // Each press starts from an explicitly focused box and returns whichever widget holds the
        // focus afterwards.
        from->setFocus();
        QTest::keyClick(from, key);
        return QApplication::focusWidget();
    };
    // The chain runs main volume, each strip's gain then delay, high-pass, each band's boxes from
    // Q to frequency, low-pass, then back to the main volume.
    QCOMPARE(press(w.ui.mainVolSpin, Qt::Key_Right), strip_box(0, "gainDspin"));
    QCOMPARE(press(strip_box(0, "gainDspin"), Qt::Key_Right), strip_box(0, "delayDspin"));
    QCOMPARE(press(strip_box(1, "gainDspin"), Qt::Key_Left), strip_box(0, "delayDspin"));
    QCOMPARE(press(strip_box(output_count() - 1, "delayDspin"), Qt::Key_Right), w.ui.hpass_freq_spin);
    QCOMPARE(press(w.ui.hpass_freq_spin, Qt::Key_Right), w.find_band_editor(0)->q_box());
    QCOMPARE(press(w.find_band_editor(kBandCount - 1)->freq_box(), Qt::Key_Right), w.ui.lpass_freqSpin);
    QCOMPARE(press(w.ui.lpass_freqSpin, Qt::Key_Right), w.ui.mainVolSpin);
    // Left from the first box wraps to the last, the mirror of the Right wrap on the line above.
    QCOMPARE(press(w.ui.mainVolSpin, Qt::Key_Left), w.ui.lpass_freqSpin);
    // Graphic EQ: the Q boxes are disabled, so Right from the high-pass stays.
    w.find_band_editor(0)->set_geq_mode(true);
    QVERIFY(!w.find_band_editor(0)->q_box()->isEnabled());
    // Band 0's Q box is disabled, so the focus stays on the high-pass box rather than moving on to
    // another box.
    QCOMPARE(press(w.ui.hpass_freq_spin, Qt::Key_Right), w.ui.hpass_freq_spin);
}

QTEST_MAIN(TestOutputSelection)
#include "tst_output_selection.moc"
