/*
 * Qt Test cases that drive a CustomEqPlot through PlotFixture's simulated mouse and check what the
 * drags leave behind. They cover the band and crossover values stored in the records, the point
 * drawn on the plot, the notices the editors receive, the throttled device sends, and the hover
 * cursors and selection. The tests share global state that the plot reads: set_eq_mode, lr_link,
 * device_connected and point_dragging. Each test builds its own PlotFixture, and each *_data slot
 * feeds rows to the test of the same name.
 */
#include "BqfItem.h"
#include "DeviceData.h"
#include "EmissionLog.h"
#include "PlotFixture.h"
#include "PointDragging.h"
#include "QValueItem.h"
#include "ReferenceCurve.h"
#include "ValueStrItem.h"

#include <QElapsedTimer>
#include <QtTest>
#include <cmath>

namespace {

constexpr int kEdited = 2;    // front-left full range: high-pass 70 Hz, low-pass 20000 Hz, Bessel 12 dB
constexpr int kPartner = 3;   // its right twin
constexpr int kLowPassId = 31;
constexpr int kHighPassId = 32;
constexpr int kBesselAlignment = 1;
constexpr int kEngine12dB = 1;
constexpr int kSlope12dB = 2;
constexpr int kOutsidePx = 30;

// Tolerance is inclusive, so a tolerance of 0 demands exact equality, as the clamped rows below
// expect.
bool near(double value, double expected, double tolerance)
{
    return std::fabs(value - expected) <= tolerance;
}

// Processes events for a while; moves the held point a pixel now and then
// so that moves keep coming, as from a hand.
void hold(PlotFixture& f, const QPoint& at, int ms, const std::function<bool()>& done = nullptr)
{
    // The clock measures both the minimum hold time and a 10 s cap.
    QElapsedTimer clock;
    clock.start();
    int wiggle = 0;
    // Runs until ms has passed and, if a predicate is given, until it returns true as well.
    while (clock.elapsed() < ms || (done && !done())) {
        // The y offset alternates 0, 1, 0, 1, so each move differs from the previous one and still
        // counts as motion.
        f.move(at + QPoint(0, (wiggle++ % 2)), Qt::LeftButton);
        // qWait processes events, so timers in the plot can fire during the hold.
        QTest::qWait(20);
        // The cap ends the loop when done never becomes true, so a failing test reports instead of
        // hanging.
        if (clock.elapsed() > 10000)
            break;
    }
}

} // namespace

// Each *_data slot fills the QtTest data table for the slot named without the suffix, which then
// runs once per row.
class TestEqPlotDrag : public QObject {
    Q_OBJECT
private slots:
    void band_drag_data();
    void band_drag();
    void dragged_gain_is_stored_on_a_tenth_data();
    void dragged_gain_is_stored_on_a_tenth();
    void crossover_drag_data();
    void crossover_drag();
    void sends_are_throttled_while_held_data();
    void sends_are_throttled_while_held();
    void nothing_is_sent_while_disconnected();

    void later_point_in_layer_order_is_selected();
    void hover_cursor_data();
    void hover_cursor();
    void held_q_handle_keeps_the_selection();
    void hidden_q_handles_do_not_cover_points();
    void drag_pauses_over_another_item();
    void rebuilt_points_end_a_drag();
    void value_text_keeps_clear_of_the_axis_ends_data();
    void value_text_keeps_clear_of_the_axis_ends();
};

void TestEqPlotDrag::band_drag_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("graphic");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<int>("band");
    QTest::addColumn<QPointF>("target");      // frequency, gain
    // Rows with a nonzero offset push the cursor past an axis or gain limit, and a tolerance of 0
    // then demands the exact bound. For example, "below 20 Hz" ends 30 px left of 20 Hz and
    // expects exactly 20.
    QTest::addColumn<QPoint>("beyond");       // pixels past the target
    QTest::addColumn<double>("freq");
    QTest::addColumn<double>("freq_tolerance");
    QTest::addColumn<double>("gain");
    QTest::addColumn<double>("gain_tolerance");
    QTest::newRow("parametric") << 0 << false << false << 17 << QPointF(3000, 6) << QPoint() << 3000.0 << 30.0
                                << 6.0 << 0.05;
    QTest::newRow("below 20 Hz") << 0 << false << false << 2 << QPointF(20, 6) << QPoint(-kOutsidePx, 0) << 20.0
                                 << 0.0 << 6.0 << 0.05;
    QTest::newRow("above 40 kHz") << 0 << false << false << 28 << QPointF(40000, 6) << QPoint(kOutsidePx, 0)
                                  << 40000.0 << 0.0 << 6.0 << 0.05;
    QTest::newRow("above 20 kHz, 16 outputs") << 2 << false << false << 28 << QPointF(20000, 6)
                                              << QPoint(kOutsidePx, 0) << 20000.0 << 0.0 << 6.0 << 0.05;
    QTest::newRow("gain above 12 dB") << 0 << false << false << 17 << QPointF(3000, 12) << QPoint(0, -40) << 3000.0
                                      << 30.0 << 12.0 << 0.0;
    QTest::newRow("gain below -12 dB") << 1 << false << false << 17 << QPointF(3000, -12) << QPoint(0, 40)
                                       << 3000.0 << 30.0 << -12.0 << 0.0;
    // In graphic mode only the gain follows the cursor, so the frequency must stay at band 17's
    // 1000 Hz exactly.
    QTest::newRow("graphic EQ moves only the gain") << 0 << true << false << 17 << QPointF(3000, 6) << QPoint()
                                                    << 1000.0 << 0.0 << 6.0 << 0.05;
    QTest::newRow("linked outputs") << 0 << false << true << 17 << QPointF(3000, -6) << QPoint() << 3000.0 << 30.0
                                    << -6.0 << 0.05;
}

void TestEqPlotDrag::band_drag()
{
    QFETCH(int, model);
    QFETCH(bool, graphic);
    QFETCH(bool, linked);
    QFETCH(int, band);
    QFETCH(QPointF, target);
    QFETCH(QPoint, beyond);
    QFETCH(double, freq);
    QFETCH(double, freq_tolerance);
    QFETCH(double, gain);
    QFETCH(double, gain_tolerance);
    PlotFixture f(model);
    // The EQ mode is set before the channel is selected, in the same order as the other
    // mode-dependent tests.
    set_eq_mode(kEdited, graphic ? 1 : 0);
    f.select(kEdited);
    CustomEqPlot& plot = f.graph();
    // The partner curve is drawn so that its values can be compared below, linked or not.
    plot.show_channel_curve(kPartner);
    // lr_link is global state read during the drag and decides whether the partner channel
    // follows.
    lr_link = linked;
    EmissionLog log;
    watch_graph_signals(log, &plot);

    // The drag runs from the band's current pixel to the target pixel plus the overshoot.
    f.drag(f.pixel_of_point(band), f.pixel(target.x(), target.y()) + beyond);

    const BandValues r = read_band(kEdited, band);
    QVERIFY2(near(r.freq, freq, freq_tolerance), qPrintable(QString::number(r.freq)));
    QVERIFY2(near(r.gain, gain, gain_tolerance), qPrintable(QString::number(r.gain)));
    BqfItem* point = plot.find_point(band);
    // The record holds whole hertz, and truncating the drawn key must give the same number.
    QCOMPARE(static_cast<int>(point->position->key()), r.freq);
    QCOMPARE(static_cast<float>(point->position->value()), r.gain);
    QCOMPARE(plot.selected_point, point);

    // The band editor hears the stored values, then the bypass state.
    QCOMPARE(log.names().last(), QString("si_update_passState"));
    const QList<EmissionLog::Entry> notices = log.of("si_bqf_changed");
    QVERIFY(!notices.isEmpty());
    // The last notice carries the band number followed by the stored frequency, gain and Q.
    QCOMPARE(notices.last().args, (QVariantList{band, r.freq, r.gain, r.q}));
    QVERIFY(log.of("si_eqFreqGain_up2dev").isEmpty());   // no device
    QVERIFY(log.of("si_eqGain_up2dev").isEmpty());

    // The engine keeps the frequency unrounded.
    const float f_drawn = static_cast<float>(point->position->key());
    ReferenceCurve expected(axis_end_of_model(model));
    expected.load_records(kEdited);
    // The reference curve comes from the records with this band replaced by the drawn frequency
    // and the stored gain and Q.
    expected.band(band, 1, r.gain, r.q, f_drawn);
    QCOMPARE(f.curve_values(kEdited), expected.values());

    const BandValues partner = read_band(kPartner, band);
    // The next band on the partner checks that a drag touches only the dragged band.
    const BandValues untouched = read_band(kPartner, band + 1);
    if (linked) {
        QCOMPARE(partner.freq, r.freq);
        QCOMPARE(partner.gain, r.gain);
        ReferenceCurve partner_line(axis_end_of_model(model));
        partner_line.load_records(kPartner);
        partner_line.band(band, 1, r.gain, r.q, f_drawn);
        QCOMPARE(f.curve_values(kPartner), partner_line.values());
    } else {
        // When unlinked, the partner keeps a gain of 0 and a curve identical to one built from its
        // own records.
        QCOMPARE(partner.gain, 0.0f);
        QCOMPARE(f.curve_values(kPartner), ReferenceCurve::of_records(kPartner, axis_end_of_model(model)));
    }
    QCOMPARE(untouched.gain, 0.0f);
}

// The band message carries tenths of a dB: a drag between two stores the
// nearer, so that the editor and the device show one value. Just below 0 dB
// it is 0.0, not -0.0.
void TestEqPlotDrag::dragged_gain_is_stored_on_a_tenth_data()
{
    QTest::addColumn<float>("cursor");
    QTest::addColumn<float>("stored");
    QTest::addColumn<QString>("shown");
    // Worked example: 3.14 is 31.4 tenths, which rounds to 31, so 3.1 is stored. -0.04 rounds to
    // zero and must be stored as positive 0.0.
    QTest::newRow("just below 0 dB") << -0.04f << 0.0f << "1000Hz2.201Q0.0dB";
    QTest::newRow("nearer the upper tenth") << 3.16f << 3.2f << "1000Hz2.201Q3.2dB";
    QTest::newRow("nearer the lower tenth") << 3.14f << 3.1f << "1000Hz2.201Q3.1dB";
    QTest::newRow("a cut") << -7.36f << -7.4f << "1000Hz2.201Q-7.4dB";
    QTest::newRow("near the top") << 11.97f << 12.0f << "1000Hz2.201Q12.0dB";
}

void TestEqPlotDrag::dragged_gain_is_stored_on_a_tenth()
{
    QFETCH(float, cursor);
    QFETCH(float, stored);
    QFETCH(QString, shown);
    const int band = 17;
    PlotFixture f;
    f.select(kEdited);
    CustomEqPlot& plot = f.graph();
    plot.select_band(band);
    EmissionLog log;
    watch_graph_signals(log, &plot);
    // Calls the slot directly, as an editor would, with channel, band, frequency and the unrounded
    // gain, without any mouse input.
    plot.sl_bqf_changed(kEdited, band, 1000.0f, cursor);

    const float record = read_band(kEdited, band).gain;
    QCOMPARE(record, stored);
    QCOMPARE(std::signbit(record), std::signbit(stored));   // the band editor would show "-0.0"
    // Q stays at 2.201 because only the gain and frequency come in.
    QCOMPARE(log.of("si_bqf_changed").last().args, (QVariantList{band, 1000, stored, 2.201f}));
    QCOMPARE(plot.value_text->text(), shown);
    // The drawn point moves to the stored tenth, not to the raw cursor gain.
    QCOMPARE(static_cast<float>(f.point(band)->position->value()), stored);
}

void TestEqPlotDrag::crossover_drag_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<int>("id");
    QTest::addColumn<double>("target");
    QTest::addColumn<int>("beyond");
    QTest::addColumn<double>("freq");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("low-pass") << 0 << false << kLowPassId << 5000.0 << 0 << 5000.0 << 50.0;
    // A low-pass cannot be dragged below the high-pass at 70 Hz, and a high-pass cannot be dragged
    // above the low-pass at 20000 Hz. The bound is reached exactly.
    QTest::newRow("low-pass stops at the high-pass") << 0 << false << kLowPassId << 30.0 << 0 << 70.0 << 0.0;
    QTest::newRow("low-pass beyond 40 kHz") << 0 << false << kLowPassId << 40000.0 << kOutsidePx << 40000.0 << 0.0;
    QTest::newRow("low-pass beyond 20 kHz, 16 outputs") << 2 << false << kLowPassId << 20000.0 << kOutsidePx
                                                       << 20000.0 << 0.0;
    QTest::newRow("high-pass") << 1 << false << kHighPassId << 200.0 << 0 << 200.0 << 2.0;
    QTest::newRow("high-pass stops at the low-pass") << 0 << false << kHighPassId << 25000.0 << 0 << 20000.0 << 0.0;
    QTest::newRow("high-pass below 20 Hz") << 0 << false << kHighPassId << 20.0 << -kOutsidePx << 20.0 << 0.0;
    QTest::newRow("linked low-pass") << 0 << true << kLowPassId << 5000.0 << 0 << 5000.0 << 50.0;
    QTest::newRow("linked high-pass") << 0 << true << kHighPassId << 200.0 << 0 << 200.0 << 2.0;
}

void TestEqPlotDrag::crossover_drag()
{
    QFETCH(int, model);
    QFETCH(bool, linked);
    QFETCH(int, id);
    QFETCH(double, target);
    QFETCH(int, beyond);
    QFETCH(double, freq);
    QFETCH(double, tolerance);
    PlotFixture f(model);
    f.select(kEdited);
    CustomEqPlot& plot = f.graph();
    plot.show_channel_curve(kPartner);
    lr_link = linked;
    EmissionLog log;
    watch_graph_signals(log, &plot);
    const bool low_pass = id == kLowPassId;
    // Crossover points are drawn at fixed gains, -10 for the low-pass and -7 for the high-pass, so
    // the target pixel keeps that height.
    const double point_gain = low_pass ? -10 : -7;

    f.drag(f.pixel_of_point(id), f.pixel(target, point_gain) + QPoint(beyond, 0));

    const int stored = low_pass ? get_lp_freq(kEdited) : get_hp_freq(kEdited);
    QVERIFY2(near(stored, freq, tolerance), qPrintable(QString::number(stored)));
    BqfItem* point = plot.find_point(id);
    const float f_drawn = static_cast<float>(point->position->key());
    // The stored frequency is the truncated drawn key.
    QCOMPARE(static_cast<int>(f_drawn), stored);
    // Dragging a crossover changes only its frequency, never its drawn gain.
    QCOMPARE(point->position->value(), point_gain);
    const QList<EmissionLog::Entry> notices = log.of("si_xover_changed");
    QVERIFY(!notices.isEmpty());
    // The notice carries the channel, 1, 0 for a low-pass or 1 for a high-pass, the Bessel
    // alignment, the unrounded drawn frequency and the 12 dB slope code.
    QCOMPARE(notices.last().args, (QVariantList{kEdited, 1, low_pass ? 0 : 1, int(kFilterBessel), f_drawn, kSlope12dB}));
    QVERIFY(log.of("si_channel_lpassfreq_up2dev").isEmpty());
    QVERIFY(log.of("si_channel_hpassfreq_up2dev").isEmpty());

    // A low-pass at the axis end or a high-pass at 20 Hz is built into the reference with 0
    // instead of 1 as the second xover argument.
    const bool at_axis_end = low_pass ? stored == axis_end_of_model(model) : stored == 20;
    auto expected_line = [&](int output) {
        ReferenceCurve line(axis_end_of_model(model));
        line.load_records(output);
        line.xover(id, at_axis_end ? 0 : 1, low_pass ? 0 : 1, kBesselAlignment, f_drawn, kEngine12dB);
        return line.values();
    };
    QCOMPARE(f.curve_values(kEdited), expected_line(kEdited));
    const int partner_freq = low_pass ? get_lp_freq(kPartner) : get_hp_freq(kPartner);
    if (linked) {
        QCOMPARE(partner_freq, stored);
        QCOMPARE(f.curve_values(kPartner), expected_line(kPartner));
    } else {
        // When unlinked, the partner keeps its starting values: a 20000 Hz low-pass and a 70 Hz
        // high-pass.
        QCOMPARE(partner_freq, low_pass ? 20000 : 70);
    }
}

void TestEqPlotDrag::sends_are_throttled_while_held_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("graphic");
    QTest::addColumn<QString>("send");
    // Each row names the single device send expected for that item and mode. Graphic bands use a
    // gain-only signal.
    QTest::newRow("band, parametric") << 15 << false << "si_eqFreqGain_up2dev";
    QTest::newRow("band, graphic") << 15 << true << "si_eqGain_up2dev";
    QTest::newRow("low-pass") << kLowPassId << false << "si_channel_lpassfreq_up2dev";
    QTest::newRow("high-pass") << kHighPassId << false << "si_channel_hpassfreq_up2dev";
}

// About 1.1 s held gives two timed sends and one at release, whatever the
// rate of moves; each carries what the records hold at that moment.
void TestEqPlotDrag::sends_are_throttled_while_held()
{
    QFETCH(int, id);
    QFETCH(bool, graphic);
    QFETCH(QString, send);
    // 1100 ms spans two ticks of a 500 ms timer, at about 500 and 1000 ms, before the release adds
    // the third send.
    constexpr int kHeldMs = 1100;
    constexpr int kThrottleFloorMs = 400;   // the 500 ms timer, with slack for a coarse timer
    PlotFixture f;
    set_eq_mode(kEdited, graphic ? 1 : 0);
    f.select(kEdited);
    // Device sends happen only while this global is true, as nothing_is_sent_while_disconnected
    // checks.
    device_connected = true;
    EmissionLog log;
    watch_graph_signals(log, &f.graph());
    QList<qint64> sent_at;
    QElapsedTimer clock;
    // All four send signals append to one list, since each row expects exactly one kind to fire.
    connect(&f.graph(), &CustomEqPlot::si_eqFreqGain_up2dev, &log, [&] { sent_at.append(clock.elapsed()); });
    connect(&f.graph(), &CustomEqPlot::si_eqGain_up2dev, &log, [&] { sent_at.append(clock.elapsed()); });
    connect(&f.graph(), &CustomEqPlot::si_channel_lpassfreq_up2dev, &log, [&] { sent_at.append(clock.elapsed()); });
    connect(&f.graph(), &CustomEqPlot::si_channel_hpassfreq_up2dev, &log, [&] { sent_at.append(clock.elapsed()); });

    const QPoint start = f.pixel_of_point(id);
    // Ids above 30 are the crossover points, held at their drawn gains. Bands are held at 3000 Hz,
    // 6 dB.
    const QPoint held_at = id > 30 ? f.pixel(id == kLowPassId ? 5000 : 200, id == kLowPassId ? -10 : -7)
                                   : f.pixel(3000, 6);
    f.move(start);
    // The clock starts just before the press, so send times count from the press.
    clock.start();
    f.press(start);
    f.move(held_at, Qt::LeftButton);
    // Holds for at least 1100 ms and keeps holding until two sends arrive, within the 10 s cap.
    hold(f, held_at, kHeldMs, [&] { return sent_at.size() >= 2; });
    // The count taken before the release separates the timed sends from the one sent at release.
    const int timed = sent_at.size();
    f.release(held_at);

    QCOMPARE(timed, 2);
    QCOMPARE(sent_at.size(), 3);
    QVERIFY2(sent_at[0] >= kThrottleFloorMs, qPrintable(QString::number(sent_at[0])));
    // The timer keeps its beat: after a late tick the next gap may be
    // shorter, but counted from the press the second send is never early.
    QVERIFY2(sent_at[1] >= 2 * kThrottleFloorMs, qPrintable(QString::number(sent_at[1])));
    QCOMPARE(log.of(send).size(), 3);
    const QVariantList last = log.of(send).last().args;
    if (id <= 30) {
        const BandValues r = read_band(kEdited, id);
        // A graphic band sends the channel, band and gain. A parametric band also sends the
        // frequency before the gain.
        QCOMPARE(last, graphic ? (QVariantList{kEdited, id, r.gain}) : (QVariantList{kEdited, id, r.freq, r.gain}));
    } else {
        QCOMPARE(last, (QVariantList{kEdited, id == kLowPassId ? get_lp_freq(kEdited) : get_hp_freq(kEdited)}));
    }
    // Waiting 700 ms spans another 500 ms tick, so any timer left running after the release would
    // add a send.
    QTest::qWait(700);
    QCOMPARE(sent_at.size(), 3);   // nothing after the release
}

void TestEqPlotDrag::nothing_is_sent_while_disconnected()
{
    PlotFixture f;
    f.select(kEdited);
    EmissionLog log;
    watch_graph_signals(log, &f.graph());
    // A band and the low-pass are each held for 650 ms, past one 500 ms tick, while
    // device_connected keeps its default.
    for (int id : {15, kLowPassId}) {
        const QPoint start = f.pixel_of_point(id);
        const QPoint to = id == 15 ? f.pixel(3000, 6) : f.pixel(5000, -10);
        f.move(start);
        f.press(start);
        f.move(to, Qt::LeftButton);
        hold(f, to, 650);
        f.release(to);
    }
    for (const char* name : {"si_eqGain_up2dev", "si_eqQvalue_up2dev", "si_eqFreq_up2dev", "si_eqFreqGain_up2dev",
                                "si_channel_hpassfreq_up2dev", "si_channel_lpassfreq_up2dev"})
        QVERIFY2(log.of(name).isEmpty(), name);
    // The editors still hear the drags.
    QVERIFY(!log.of("si_bqf_changed").isEmpty());
    QVERIFY(!log.of("si_xover_changed").isEmpty());
}

void TestEqPlotDrag::later_point_in_layer_order_is_selected()
{
    PlotFixture f;
    set_band_freq_linked(kEdited, 5, 66);   // clear of 50 Hz and 100 Hz
    set_band_freq_linked(kEdited, 6, 68);
    f.select(kEdited);
    EmissionLog log;
    watch_graph_signals(log, &f.graph());
    // At 66 and 68 Hz the two points lie under 10 px apart, so the midpoint is within reach of
    // both. Hovering there must pick band 6, the later one in layer order.
    const QPoint between = (f.pixel_of_point(5) + f.pixel_of_point(6)) / 2;
    QVERIFY((f.pixel_of_point(6) - f.pixel_of_point(5)).manhattanLength() < 10);
    f.move(between);
    QCOMPARE(f.graph().selected_point, f.point(6));
    QVERIFY(f.point(6)->selected);
    QVERIFY(!f.point(5)->selected);
    // The selection notice names only the chosen band.
    QCOMPARE(log.of("si_bqf_selected").last().args, QVariantList{6});
}

void TestEqPlotDrag::hover_cursor_data()
{
    QTest::addColumn<QString>("over");
    QTest::addColumn<bool>("graphic");
    QTest::addColumn<int>("shape");
    // The expected shapes are: all directions for a parametric band, vertical only in graphic mode
    // where only the gain moves, horizontal for a crossover or Q handle, and an arrow elsewhere.
    QTest::newRow("selected band") << "selected" << false << int(Qt::SizeAllCursor);
    QTest::newRow("selected band, graphic EQ") << "selected" << true << int(Qt::SizeVerCursor);
    QTest::newRow("selected crossover") << "crossover" << false << int(Qt::SizeHorCursor);
    QTest::newRow("Q handle") << "handle" << false << int(Qt::SizeHorCursor);
    QTest::newRow("another point") << "other" << false << int(Qt::ArrowCursor);
    QTest::newRow("nothing") << "nothing" << false << int(Qt::ArrowCursor);
}

void TestEqPlotDrag::hover_cursor()
{
    QFETCH(QString, over);
    QFETCH(bool, graphic);
    QFETCH(int, shape);
    PlotFixture f;
    set_eq_mode(kEdited, graphic ? 1 : 0);
    f.select(kEdited);
    CustomEqPlot& plot = f.graph();
    plot.select_band(15);
    // The replot places the Q handles around band 15 before their pixel position is read.
    plot.replot();
    QPoint at;
    if (over == "selected") {
        at = f.pixel_of_point(15);
    } else if (over == "crossover") {
        // Selecting the crossover replaces band 15 as the selection before hovering its point.
        plot.select_band(kHighPassId);
        at = f.pixel_of_point(kHighPassId);
    } else if (over == "handle") {
        // The hover lands 3 px inside the handle's top-left corner, so it is within the handle
        // rather than on its edge.
        at = plot.left_q_handle->topLeft->pixelPosition().toPoint() + QPoint(3, 3);
    } else if (over == "other") {
        at = f.pixel_of_point(25);
    } else {
        // An empty spot at 3000 Hz, 9 dB, away from every point.
        at = f.pixel(3000, 9);
    }
    f.move(at);
    QCOMPARE(int(plot.cursor().shape()), shape);
    // Hovering an unselected point selects it, yet the cursor stays an arrow.
    if (over == "other")
        QCOMPARE(plot.selected_point, f.point(25));
}

void TestEqPlotDrag::held_q_handle_keeps_the_selection()
{
    PlotFixture f;
    set_band_gain_linked(kEdited, 17, -8.0f);
    f.select(kEdited);
    CustomEqPlot& plot = f.graph();
    plot.select_band(17);
    plot.replot();
    // The press lands 3 px inside the left handle's corner, as in hover_cursor.
    const QPoint handle = plot.left_q_handle->topLeft->pixelPosition().toPoint() + QPoint(3, 3);
    f.move(handle);
    f.press(handle);
    QVERIFY(plot.left_q_handle->pressed);
    // Pressing a Q handle sets the global point_dragging just as pressing a point does.
    QVERIFY(point_dragging);
    f.move(f.pixel_of_point(22), Qt::LeftButton);
    // Moving over point 22 while the handle is held must not move the selection.
    QCOMPARE(plot.selected_point, f.point(17));
    QCOMPARE(read_band(kEdited, 17).q, 2.201f);   // the move went to no handle
    f.release(f.pixel_of_point(22));
    // The release clears the global drag flag.
    QVERIFY(!point_dragging);
}

// The handles stay where they were when a crossover point is selected; a
// point there must still be reachable.
void TestEqPlotDrag::hidden_q_handles_do_not_cover_points()
{
    PlotFixture f;
    f.select(kEdited);
    CustomEqPlot& plot = f.graph();
    plot.select_band(17);
    // The centre of the left handle's rectangle, in pixels.
    const QPointF handle = (plot.left_q_handle->topLeft->pixelPosition() +
                            plot.left_q_handle->bottomRight->pixelPosition()) / 2;
    const double freq = plot.xAxis->pixelToCoord(handle.x());
    // The handle's y minus 6 pixels is 6 px higher on screen. Band 15 is placed at that frequency
    // and gain, inside the handle's area.
    const double gain = plot.yAxis->pixelToCoord(handle.y() - 6);
    plot.set_band(kEdited, 15, 1, static_cast<float>(freq), 2.201f, static_cast<float>(gain));
    plot.select_band(kHighPassId);
    // Selecting a crossover hides the handles without moving them.
    QVERIFY(!plot.left_q_handle->visible());
    f.move(handle.toPoint());
    QCOMPARE(plot.selected_point, f.point(15));
    // The hidden handle must neither capture the hover nor set its horizontal cursor.
    QCOMPARE(int(plot.cursor().shape()), int(Qt::ArrowCursor));
}

void TestEqPlotDrag::drag_pauses_over_another_item()
{
    PlotFixture f;
    f.select(kEdited);
    const QPoint start = f.pixel_of_point(17);
    f.move(start);
    f.press(start);
    // While the cursor is nearest another point, the drag pauses: band 17 keeps 1000 Hz and stays
    // selected.
    f.move(f.pixel_of_point(19), Qt::LeftButton);   // nearest item: point 19
    QCOMPARE(read_band(kEdited, 17).freq, 1000);
    QCOMPARE(f.graph().selected_point, f.point(17));
    f.move(f.pixel(1100, 6), Qt::LeftButton);   // clear of the others again
    // Once the cursor is clear of other points, the drag resumes and follows it to about 1100 Hz.
    QVERIFY(near(read_band(kEdited, 17).freq, 1100, 11));
    f.release(f.pixel(1100, 6));
}

// The main window rebuilds the points after a read-back or a reply; a point
// removed while held never sees its release.
void TestEqPlotDrag::rebuilt_points_end_a_drag()
{
    PlotFixture f;
    f.select(kEdited);
    CustomEqPlot& plot = f.graph();
    const QPoint start = f.pixel_of_point(15);
    f.move(start);
    f.press(start);
    QVERIFY(point_dragging);
    // Clearing and rebuilding the points mid-press must end the drag, since the removed point
    // never receives the release.
    plot.clear_points();
    plot.select_channel(kEdited);
    plot.replot();
    QVERIFY(!point_dragging);
    f.release(start);
    f.move(f.pixel_of_point(20));
    // After the release, hovering selects normally again.
    QCOMPARE(plot.selected_point, f.point(20));
}

void TestEqPlotDrag::value_text_keeps_clear_of_the_axis_ends_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("freq");
    QTest::addColumn<float>("gain");
    QTest::addColumn<QString>("side");
    QTest::addColumn<bool>("above");
    // "left" and "right" expect the text 88 px inside the axis end, and "point" expects it at the
    // point's x. Rows marked "above" expect it 32 px above the point instead of 32 px below.
    QTest::newRow("at 20 Hz") << 0 << 0 << 20 << 0.0f << "left" << false;
    QTest::newRow("in the middle") << 0 << 17 << 1000 << 3.0f << "point" << false;
    QTest::newRow("at 40 kHz") << 0 << 30 << 40000 << 0.0f << "right" << false;
    // On this model 20 kHz is not the axis end, so the text stays over the point. On the 16-output
    // model it is, and the text shifts left.
    QTest::newRow("at 20 kHz, 10 outputs") << 0 << 30 << 20000 << 0.0f << "point" << false;
    QTest::newRow("at 20 kHz, 16 outputs") << 2 << 30 << 20000 << 0.0f << "right" << false;
    // A gain of -11 near the bottom puts the text above the point.
    QTest::newRow("near the bottom") << 1 << 17 << 1000 << -11.0f << "point" << true;
}

void TestEqPlotDrag::value_text_keeps_clear_of_the_axis_ends()
{
    QFETCH(int, model);
    QFETCH(int, band);
    QFETCH(int, freq);
    QFETCH(float, gain);
    QFETCH(QString, side);
    QFETCH(bool, above);
    PlotFixture f(model);
    set_band_freq_linked(kEdited, band, freq);
    set_band_gain_linked(kEdited, band, gain);
    f.select(kEdited);
    CustomEqPlot& plot = f.graph();
    plot.select_band(band);
    const QPointF p = f.point(band)->position->pixelPosition();
    const double left_end = plot.xAxis->coordToPixel(20);
    // Both axis ends are converted to pixels, the right one from the model's axis end.
    const double right_end = plot.xAxis->coordToPixel(axis_end_of_model(model));
    // The expected x is either 88 px in from an end or the point's own x.
    const double x = side == "left" ? left_end + 88 : side == "right" ? right_end - 88 : p.x();
    const QPointF at = plot.value_text->position->pixelPosition();
    // A tolerance of 1e-9 means the text position must equal the computed pixel.
    QVERIFY2(near(at.x(), x, 1e-9), qPrintable(QString("%1 vs %2").arg(at.x()).arg(x)));
    QVERIFY(near(at.y(), above ? p.y() - 32 : p.y() + 32, 1e-9));
    QVERIFY(plot.value_text->visible());
}

QTEST_MAIN(TestEqPlotDrag)
#include "tst_eq_plot_drag.moc"
