/*
 * Checks CustomEqPlot against the device records and against an independent engine line. The areas
 * covered are axis margins and ranges for each screen and model, the layer order, the log ticker's
 * labels, and the points and signals that select_channel creates. Further tests cover how shown
 * and edited curves are coloured, filled, refreshed and removed, and how bands, crossovers, Q
 * handles, the glow and the value text react to edits. Most tests build a PlotFixture, write
 * records through the linked setters, select an output, and compare the graph's curve with a
 * ReferenceCurve built from the same records. lr_link is set directly by the tests that need it,
 * and each new fixture clears it.
 */
#include "BqfItem.h"
#include "DeviceData.h"
#include "EmissionLog.h"
#include "PlotFixture.h"
#include "PointDragging.h"
#include "QCPAxislog10Ticker.h"
#include "QValueItem.h"
#include "ReferenceCurve.h"
#include "ValueStrItem.h"

#include <QtTest>
#include <cmath>

namespace {

constexpr int kFullRangeOutput = 2;   // front-left full range; partner: output 3
constexpr int kPartnerOutput = 3;
// This output is neither the edited one nor its partner; tests use it for shown curves.
constexpr int kOtherOutput = 4;
constexpr int kLowPassId = 31;
constexpr int kHighPassId = 32;
// Room at the ends of an axis for half a point, in the test's font.
constexpr double kEdgeRoomPx = 20;

// These are the pen colour and fill expected on the edited curve, and they are compared exactly.
const QColor kEditedColor(2, 136, 255);
const QColor kEditedFill(36, 78, 120, 100);

void set_band_record(int o, int n, int freq, float gain, float q)
{
    // Frequency, gain and Q are written one after another through the linked setters.
    set_band_freq_linked(o, n, freq);
    set_band_gain_linked(o, n, gain);
    set_band_q_linked(o, n, q);
}

void set_xover_record(int o, int lp_freq, int lp_type, int lp_slope, int hp_freq, int hp_type, int hp_slope)
{
    set_lp_freq_linked(o, lp_freq);
    // The type and slope records take one byte each, hence the casts.
    set_lp_type_linked(o, static_cast<uint8_t>(lp_type));
    set_lp_slope_linked(o, static_cast<uint8_t>(lp_slope));
    set_hp_freq_linked(o, hp_freq);
    set_hp_type_linked(o, static_cast<uint8_t>(hp_type));
    set_hp_slope_linked(o, static_cast<uint8_t>(hp_slope));
}

QVector<double> engine_line(RespCurveSet& set, int output)
{
    // Reads the graph's own engine for one output, as many points as the graph's curve holds,
    // widened the same way.
    QVector<float> line(1200);
    set.get_line(output, line.data());
    return ReferenceCurve::widened(line);
}

int point_count(CustomEqPlot& plot)
{
    int n = 0;
    for (int i = 0; i < plot.itemCount(); ++i)
        n += qobject_cast<BqfItem*>(plot.item(i)) ? 1 : 0;
    return n;
}

} // namespace

class TestEqPlot : public QObject {
    Q_OBJECT
private slots:
    void margins_follow_the_screen_data();
    void margins_follow_the_screen();
    void axes_follow_the_model_data();
    void axes_follow_the_model();
    void points_and_info_lie_on_the_top_layers();
    void ticker_labels_data();
    void ticker_labels();
    void axis_shows_the_labels_of_its_range_data();
    void axis_shows_the_labels_of_its_range();

    void select_channel_creates_points_and_signals();
    void edited_curve_is_the_engine_line_data();
    void edited_curve_is_the_engine_line();
    void selecting_a_shown_curve_fills_it();
    void other_curves_show_and_hide();
    void refresh_other_curves_reloads_from_the_records();
    void set_band_draws_the_edited_output();
    void set_band_without_a_curve_changes_nothing();
    void set_band_mirrors_on_a_shown_partner();
    void set_crossover_moves_and_selects_its_point_data();
    void set_crossover_moves_and_selects_its_point();
    void clear_points_removes_the_points_and_their_decorations();
    void q_handles_follow_the_eq_mode();
    void selected_point_glows();
    void value_text_format_data();
    void value_text_format();
    void device_values_outside_the_axis_give_a_usable_curve();
    void curve_is_drawn_where_it_crosses_the_axis_rectangle();
};

void TestEqPlot::margins_follow_the_screen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("top_bottom");
    // Below 1920 x 1080 the steps give nothing and the tick labels' room
    // stands in (tst_eq_plot_sizes).
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 40 << 30;
    QTest::newRow("2560 x 1440") << QSize(2560, 1440) << 40 << 30;
    // Only the largest screen in this table doubles the margins, to 80 and 60 against 40 and 30.
    QTest::newRow("3840 x 2160") << QSize(3840, 2160) << 80 << 60;
}

void TestEqPlot::margins_follow_the_screen()
{
    QFETCH(QSize, screen);
    QFETCH(int, side);
    QFETCH(int, top_bottom);
    PlotFixture f(0, screen);
    // The margins are fixed rather than computed automatically. QMargins takes left, top, right,
    // bottom.
    QCOMPARE(f.graph().axisRect()->autoMargins(), QCP::MarginSides(QCP::msNone));
    QCOMPARE(f.graph().axisRect()->margins(), QMargins(side, top_bottom, side, top_bottom));
}

void TestEqPlot::axes_follow_the_model_data()
{
    QTest::addColumn<int>("model");
    QTest::newRow("10 outputs") << 0;
    QTest::newRow("12 outputs") << 1;
    QTest::newRow("16 outputs") << 2;
}

void TestEqPlot::axes_follow_the_model()
{
    QFETCH(int, model);
    // Cleared first, so the check below shows that the fixture's graph wrote it.
    max_xover_freq = 0;
    PlotFixture f(model);
    CustomEqPlot& plot = f.graph();
    // The axes run from 20 Hz to the model's top and from -12 to 12 dB, with
    // the same few pixels to spare at both ends for the points there.
    const QRect area = plot.axisRect()->rect();
    const double left_room = plot.xAxis->coordToPixel(20) - area.left();
    const double right_room = area.left() + area.width() - plot.xAxis->coordToPixel(axis_end_of_model(model));
    // The top edge is taken one pixel above the rectangle's top, so the room at 12 dB can be
    // compared with the room at −12 dB within 1e-6.
    const double top_room = plot.yAxis->coordToPixel(12) - (area.top() - 1);
    const double bottom_room = area.bottom() - plot.yAxis->coordToPixel(-12);
    for (double room : {left_room, right_room, top_room, bottom_room})
        QVERIFY2(room > 0 && room < kEdgeRoomPx, qPrintable(QString::number(room)));
    QVERIFY(std::fabs(left_room - right_room) < 1e-6);
    QVERIFY(std::fabs(top_room - bottom_room) < 1e-6);
    QCOMPARE(plot.xAxis->scaleType(), QCPAxis::stLogarithmic);
    // The model's axis end is 20000 Hz for model 2 and 40000 Hz otherwise.
    QCOMPARE(max_xover_freq.load(), axis_end_of_model(model));
    QCOMPARE(plot.freq_axis[0], 20.0f);
    // The last of the 1200 frequencies lies within 1 Hz of the axis end.
    QVERIFY(std::fabs(plot.freq_axis[1199] - axis_end_of_model(model)) < 1.0f);
    QCOMPARE(plot.curve_set.size(), output_count());
}

void TestEqPlot::points_and_info_lie_on_the_top_layers()
{
    PlotFixture f;
    CustomEqPlot& plot = f.graph();
    f.select(kFullRangeOutput);
    const int top = plot.layerCount() - 1;
    QCOMPARE(plot.layer(top)->name(), QString("INFO_LAYER"));
    QCOMPARE(plot.layer(top - 1)->name(), QString("BQF_LAYER"));
    QCOMPARE(plot.left_q_handle->layer()->name(), QString("INFO_LAYER"));
    QCOMPARE(plot.right_q_handle->layer()->name(), QString("INFO_LAYER"));
    QCOMPARE(plot.value_text->layer()->name(), QString("INFO_LAYER"));
    // 33 points are expected: 31 bands plus the low-pass and the high-pass.
    QCOMPARE(plot.layer("BQF_LAYER")->children().size(), 33);
}

void TestEqPlot::ticker_labels_data()
{
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<QVector<double>>("ticks");
    QTest::addColumn<QStringList>("labels");
    // In the full tick table only 20, 50, 100, 200, 500, 1K, 2K, 5K, 10K, 20K and 40K carry
    // labels, and every other tick is blank.
    const QVector<double> all = {20, 30, 40, 50, 60, 70, 80, 90, 100, 200, 300, 400, 500, 600, 700, 800, 900,
                                 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 20000, 40000};
    const QStringList all_labels = {"20", "", "", "50", "", "", "", "", "100", "200", "", "", "500", "", "",
                                    "", "", "1K", "2K", "", "", "5K", "", "", "", "", "10K", "20K", "40K"};
    QTest::newRow("20 Hz to 40 kHz") << 20.0 << 40000.0 << all << all_labels;
    QTest::newRow("20 Hz to 20 kHz") << 20.0 << 20000.0 << all.mid(0, 28) << QStringList(all_labels.mid(0, 28));
    // Only the ticks inside the range come out, here 200 to 1000 for 150..1500, each with the
    // label it has in the full table.
    QTest::newRow("any range gets the same ticks") << 150.0 << 1500.0 << all.mid(9, 9) << QStringList(all_labels.mid(9, 9));
}

void TestEqPlot::ticker_labels()
{
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(QVector<double>, ticks);
    QFETCH(QStringList, labels);
    QCPAxislog10Ticker ticker;
    ticker.setLogBase(10);
    QVector<double> got_ticks;
    QVector<QString> got_labels;
    ticker.generate(QCPRange(lower, upper), QLocale::c(), 'g', 6, got_ticks, nullptr, &got_labels);
    QCOMPARE(got_ticks, ticks);
    QCOMPARE(QStringList(got_labels.toList()), labels);
}

void TestEqPlot::axis_shows_the_labels_of_its_range_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("last_label");
    QTest::newRow("10 outputs") << 0 << "40K";
    QTest::newRow("16 outputs: 40K lies outside") << 2 << "20K";
}

void TestEqPlot::axis_shows_the_labels_of_its_range()
{
    QFETCH(int, model);
    QFETCH(QString, last_label);
    PlotFixture f(model);
    const QVector<QString> labels = f.graph().xAxis->tickVectorLabels();
    QCOMPARE(labels.first(), QString("20"));
    QCOMPARE(labels.last(), last_label);
    // 40K is dropped from the expected K labels on model 2, whose axis ends at 20000 Hz.
    QCOMPARE(QStringList(labels.toList()).filter("K"), (QStringList{"1K", "2K", "5K", "10K", "20K", "40K"}.mid(
                                                           0, model == 2 ? 5 : 6)));
}

void TestEqPlot::select_channel_creates_points_and_signals()
{
    PlotFixture f;
    set_band_record(kFullRangeOutput, 4, 45, 3.5f, 1.409f);
    set_band_record(kFullRangeOutput, 30, 18000, -7.0f, 8.482f);
    // The low-pass is at 12000 Hz, Linkwitz-Riley, slope code 7, and the high-pass is at 90 Hz,
    // Butterworth, slope code 3.
    set_xover_record(kFullRangeOutput, 12000, kFilterLinkwitzRiley, 7, 90, kFilterButterworth, 3);
    // EQ mode 1 in the records shows up as graphic_mode 1 after the select.
    set_eq_mode(kFullRangeOutput, 1);
    EmissionLog log;
    // The log watches before the select, so every signal select_channel emits is caught in order.
    watch_graph_signals(log, &f.graph());
    f.select(kFullRangeOutput);
    CustomEqPlot& plot = f.graph();

    // The expected order is one si_bqf_changed per band from 0 to 30, then the low-pass and the
    // high-pass, then one pass state update.
    QStringList expected_names;
    for (int n = 0; n < 31; ++n)
        expected_names << "si_bqf_changed";
    expected_names << "si_xover_changed" << "si_xover_changed" << "si_update_passState";
    QCOMPARE(log.names(), expected_names);
    const QList<QCPLayerable*> layer = plot.layer("BQF_LAYER")->children();
    QCOMPARE(layer.size(), 33);
    for (int id = 0; id < 31; ++id) {
        int freq = 0;
        float gain = 0;
        float q = 0;
        get_band(kFullRangeOutput, id, freq, gain, q);
        // Band signals carry id, frequency, gain and Q, as read back from the records.
        QCOMPARE(log.entries[id].args, (QVariantList{id, freq, gain, q}));
        auto* point = qobject_cast<BqfItem*>(layer[id]);
        QVERIFY(point);
        QCOMPARE(point->bqf_id, id);
        QCOMPARE(point->channel_id, kFullRangeOutput);
        // Points are numbered from 1 on screen, so id 0 shows "1".
        QCOMPARE(point->text(), QString::number(id + 1));
        QCOMPARE(point->position->coords(), QPointF(freq, gain));
        QCOMPARE(point->q_value, q);
        QCOMPARE(point->size_text, QString("31"));
    }
    // Crossover signals carry the output, 1, the pass kind (0 low, 1 high), the type, the
    // frequency as a float, and the slope code.
    QCOMPARE(log.entries[31].args, (QVariantList{kFullRangeOutput, 1, 0, int(kFilterLinkwitzRiley), 12000.0f, 7}));
    QCOMPARE(log.entries[32].args, (QVariantList{kFullRangeOutput, 1, 1, int(kFilterButterworth), 90.0f, 3}));
    QCOMPARE(plot.find_point(kLowPassId)->text(), QString("L"));
    // Crossover points sit at their frequency on fixed gains: −10 dB for L and −7 dB for H.
    QCOMPARE(plot.find_point(kLowPassId)->position->coords(), QPointF(12000, -10));
    QCOMPARE(plot.find_point(kHighPassId)->text(), QString("H"));
    QCOMPARE(plot.find_point(kHighPassId)->position->coords(), QPointF(90, -7));
    QCOMPARE(plot.graphic_mode, 1);
    QVERIFY(!plot.selected_point);

    QVERIFY(plot.current_curve);
    QCOMPARE(plot.current_curve, plot.find_curve(kFullRangeOutput));
    // The curve is named by its output number.
    QCOMPARE(plot.current_curve->name(), QString("2"));
    QCOMPARE(plot.current_curve->pen().color(), kEditedColor);
    QCOMPARE(plot.current_curve->pen().width(), 2);
    QCOMPARE(plot.current_curve->pen().capStyle(), Qt::SquareCap);
    QCOMPARE(plot.current_curve->brush().color(), kEditedFill);
    // Model 0's axis ends at 40000 Hz, the max_freq the reference is built with.
    QCOMPARE(f.curve_values(kFullRangeOutput), ReferenceCurve::of_records(kFullRangeOutput, 40000));
    QVector<double> keys;
    for (auto it = plot.current_curve->data()->constBegin(); it != plot.current_curve->data()->constEnd(); ++it)
        keys.append(it->key);
    QCOMPARE(keys.size(), 1200);
    // The keys are the 1200 axis frequencies, with the first and last matching freq_axis.
    QCOMPARE(keys.first(), double(plot.freq_axis[0]));
    QCOMPARE(keys.last(), double(plot.freq_axis[1199]));
}

void TestEqPlot::edited_curve_is_the_engine_line_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("lp_freq");
    QTest::addColumn<int>("lp_type");
    QTest::addColumn<int>("lp_slope");
    QTest::addColumn<int>("hp_freq");
    QTest::addColumn<int>("hp_type");
    QTest::addColumn<int>("hp_slope");
    QTest::addColumn<bool>("band_disabled");
    // The type codes follow ReferenceCurve's table: 0 Linkwitz-Riley, 1 Butterworth, 2 Bessel.
    QTest::newRow("Bessel 12 dB") << 0 << 8000 << 2 << 2 << 80 << 2 << 2 << false;
    QTest::newRow("Linkwitz-Riley 48 dB") << 0 << 3000 << 0 << 7 << 300 << 0 << 7 << false;
    QTest::newRow("Butterworth 6 and 36 dB") << 1 << 5000 << 1 << 1 << 200 << 1 << 6 << false;
    QTest::newRow("slopes off") << 0 << 5000 << 1 << 0 << 200 << 1 << 0 << false;
    // Slope codes 9 and 200 are outside 1..7, so enable_of turns both crossovers off.
    QTest::newRow("unknown slope code drawn off") << 0 << 5000 << 1 << 9 << 200 << 1 << 200 << false;
    // On model 2, the low-pass at 20000 Hz and the high-pass at 20 Hz equal their off frequencies.
    QTest::newRow("low-pass at the axis end is off") << 2 << 20000 << 0 << 4 << 20 << 0 << 4 << false;
    QTest::newRow("disabled band still drawn") << 0 << 8000 << 2 << 2 << 80 << 2 << 2 << true;
}

void TestEqPlot::edited_curve_is_the_engine_line()
{
    QFETCH(int, model);
    QFETCH(int, lp_freq);
    QFETCH(int, lp_type);
    QFETCH(int, lp_slope);
    QFETCH(int, hp_freq);
    QFETCH(int, hp_type);
    QFETCH(int, hp_slope);
    QFETCH(bool, band_disabled);
    PlotFixture f(model);
    set_band_record(kFullRangeOutput, 12, 315, 9.0f, 3.1f);
    set_band_record(kFullRangeOutput, 20, 2000, -8.0f, 0.7f);
    set_xover_record(kFullRangeOutput, lp_freq, lp_type, lp_slope, hp_freq, hp_type, hp_slope);
    if (band_disabled) {
        // The enabled flag is written directly under the device lock. The reference enables every
        // band regardless, so the expected line still contains band 12.
        DeviceLock hold;
        channel_list[kFullRangeOutput]->bands[12]->enabled = 0;
    }
    f.select(kFullRangeOutput);
    const QVector<double> expected = ReferenceCurve::of_records(kFullRangeOutput, axis_end_of_model(model));
    QCOMPARE(f.curve_values(kFullRangeOutput), expected);
    if (lp_slope == 7) {
        // Drawn with the 48 dB/oct plan, not the 42 dB/oct one below it.
        ReferenceCurve steeper(axis_end_of_model(model));
        steeper.load_records(kFullRangeOutput);
        // This uses the same records but engine slope 6 with alignment 2 on both crossovers. The
        // slope-7 line must differ from it and lie lower at the top frequency.
        steeper.xover(kLowPassId, 1, 0, 2, static_cast<float>(lp_freq), 6);
        steeper.xover(kHighPassId, 1, 1, 2, static_cast<float>(hp_freq), 6);
        QVERIFY(steeper.values() != expected);
        QVERIFY(expected[1199] < steeper.values()[1199]);
    }
}

void TestEqPlot::selecting_a_shown_curve_fills_it()
{
    PlotFixture f;
    CustomEqPlot& plot = f.graph();
    plot.show_channel_curve(kOtherOutput);
    QCPGraph* shown = plot.find_curve(kOtherOutput);
    QCOMPARE(shown->brush().style(), Qt::NoBrush);
    // Selecting the shown output reuses its curve, so there is still one graph, now with the
    // edited pen and fill.
    f.select(kOtherOutput);
    QCOMPARE(plot.graphCount(), 1);
    QCOMPARE(plot.current_curve, shown);
    QCOMPARE(shown->pen().color(), kEditedColor);
    QCOMPARE(shown->brush().color(), kEditedFill);
}

void TestEqPlot::other_curves_show_and_hide()
{
    PlotFixture f;
    CustomEqPlot& plot = f.graph();
    f.select(kFullRangeOutput);
    set_band_record(kOtherOutput, 7, 100, 6.0f, 1.5f);
    set_eq_mode(kOtherOutput, 1);
    plot.show_channel_curve(kOtherOutput);
    QCPGraph* other = plot.find_curve(kOtherOutput);
    QVERIFY(other);
    QCOMPARE(other->pen().color(), channel_color(kOtherOutput));
    QCOMPARE(other->pen().width(), 2);
    QCOMPARE(other->brush().style(), Qt::NoBrush);
    QCOMPARE(f.curve_values(kOtherOutput), ReferenceCurve::of_records(kOtherOutput, 40000));
    QCOMPARE(plot.graphic_mode, 0);   // still the edited output's mode

    // Showing an already shown output adds no graph, so the edited curve and this one make two.
    plot.show_channel_curve(kOtherOutput);
    QCOMPARE(plot.graphCount(), 2);

    // Hiding removes the curve, and making it visible again does not bring it back.
    plot.set_curve_visible(kOtherOutput, false);
    QVERIFY(!plot.find_curve(kOtherOutput));
    plot.set_curve_visible(kOtherOutput, true);   // no curve: nothing
    QVERIFY(!plot.find_curve(kOtherOutput));

    // The previous edited curve kept in its own colour, without fill.
    plot.set_curve_visible(kFullRangeOutput, true);
    QCOMPARE(plot.current_curve->pen().color(), channel_color(kFullRangeOutput));
    QCOMPARE(plot.current_curve->brush().style(), Qt::NoBrush);
    // Hiding the edited output removes its curve and clears current_curve, which leaves no graphs.
    plot.set_curve_visible(kFullRangeOutput, false);
    QVERIFY(!plot.current_curve);
    QCOMPARE(plot.graphCount(), 0);
}

void TestEqPlot::refresh_other_curves_reloads_from_the_records()
{
    PlotFixture f;
    CustomEqPlot& plot = f.graph();
    f.select(kFullRangeOutput);
    plot.show_channel_curve(kOtherOutput);
    const QVector<double> edited_before = f.curve_values(kFullRangeOutput);
    set_band_record(kOtherOutput, 3, 40, -9.0f, 2.0f);
    set_xover_record(kOtherOutput, 1000, 0, 4, 100, 0, 4);
    // The edited output's records change too, but refresh_other_curves leaves its curve as it was.
    set_band_record(kFullRangeOutput, 3, 40, -9.0f, 2.0f);
    plot.refresh_other_curves();
    QCOMPARE(f.curve_values(kOtherOutput), ReferenceCurve::of_records(kOtherOutput, 40000));
    QCOMPARE(f.curve_values(kFullRangeOutput), edited_before);
}

void TestEqPlot::set_band_draws_the_edited_output()
{
    PlotFixture f;
    CustomEqPlot& plot = f.graph();
    f.select(kFullRangeOutput);
    // Band 9 is selected so the value text shows its values.
    plot.select_band(9);
    plot.set_band(kFullRangeOutput, 9, 1, 180.0f, 4.5f, -5.5f);
    BqfItem* point = plot.find_point(9);
    QCOMPARE(point->position->coords(), QPointF(180, -5.5));
    QCOMPARE(point->q_value, 4.5f);
    ReferenceCurve expected(40000);
    expected.load_records(kFullRangeOutput);
    // ReferenceCurve::band takes gain, Q and frequency, the reverse of set_band's last three
    // arguments.
    expected.band(9, 1, -5.5f, 4.5f, 180.0f);
    QCOMPARE(f.curve_values(kFullRangeOutput), expected.values());
    // The value text shows whole hertz, Q to three decimals and gain to one decimal, with no
    // spaces.
    QCOMPARE(plot.value_text->text(), QString("180Hz4.500Q-5.5dB"));

    // A band switched off in the editor leaves the line.
    plot.set_band(kFullRangeOutput, 9, 0, 180.0f, 4.5f, -5.5f);
    // The band is disabled in the reference too, so it leaves the expected line.
    expected.band(9, 0, -5.5f, 4.5f, 180.0f);
    QCOMPARE(f.curve_values(kFullRangeOutput), expected.values());

    // Invalid band numbers are not points of this kind.
    plot.set_band(kFullRangeOutput, kLowPassId, 1, 500.0f, 1.0f, 5.0f);
    // Id 31 is the low-pass point, and set_band leaves it at 20000 Hz and −10 dB.
    QCOMPARE(plot.find_point(kLowPassId)->position->coords(), QPointF(20000, -10));
}

void TestEqPlot::set_band_without_a_curve_changes_nothing()
{
    PlotFixture f;
    CustomEqPlot& plot = f.graph();
    f.select(kFullRangeOutput);
    // Output 4 has no curve yet. Its engine line and the edited output's point are taken before
    // the call to compare against afterwards.
    const QVector<double> engine_before = engine_line(plot.curve_set, kOtherOutput);
    const QPointF point_before = plot.find_point(9)->position->coords();
    plot.set_band(kOtherOutput, 9, 1, 180.0f, 4.5f, -5.5f);
    QCOMPARE(engine_line(plot.curve_set, kOtherOutput), engine_before);
    QCOMPARE(plot.find_point(9)->position->coords(), point_before);

    // A shown output that is not the edited one moves none of the points.
    plot.show_channel_curve(kOtherOutput);
    plot.set_band(kOtherOutput, 9, 1, 180.0f, 4.5f, -5.5f);
    QCOMPARE(plot.find_point(9)->position->coords(), point_before);
}

void TestEqPlot::set_band_mirrors_on_a_shown_partner()
{
    PlotFixture f;
    CustomEqPlot& plot = f.graph();
    f.select(kFullRangeOutput);
    plot.show_channel_curve(kPartnerOutput);
    // lr_link is the shared link flag.
    lr_link = true;
    plot.set_band(kFullRangeOutput, 22, 1, 2600.0f, 1.2f, 7.0f);
    ReferenceCurve expected(40000);
    expected.load_records(kPartnerOutput);
    expected.band(22, 1, 7.0f, 1.2f, 2600.0f);
    // The partner's curve is built from its own records, with band 22 taking the values given for
    // the edited output.
    QCOMPARE(f.curve_values(kPartnerOutput), expected.values());

    // Without the link the partner stays.
    lr_link = false;
    plot.set_band(kFullRangeOutput, 22, 1, 2600.0f, 1.2f, -7.0f);
    // The gain changed to −7, yet the partner still matches the earlier expectation.
    QCOMPARE(f.curve_values(kPartnerOutput), expected.values());
}

void TestEqPlot::set_crossover_moves_and_selects_its_point_data()
{
    QTest::addColumn<bool>("low_pass");
    QTest::addColumn<bool>("linked");
    QTest::newRow("high-pass") << false << false;
    QTest::newRow("low-pass") << true << false;
    QTest::newRow("high-pass, linked") << false << true;
    QTest::newRow("low-pass, linked") << true << true;
}

void TestEqPlot::set_crossover_moves_and_selects_its_point()
{
    QFETCH(bool, low_pass);
    QFETCH(bool, linked);
    PlotFixture f;
    CustomEqPlot& plot = f.graph();
    f.select(kFullRangeOutput);
    plot.show_channel_curve(kPartnerOutput);
    // Band 5 is selected first, so the test can see the crossover take over the selection.
    plot.select_band(5);
    lr_link = linked;
    const int freq = low_pass ? 6000 : 150;
    const int type = kFilterButterworth;
    const int slope = 7;
    // The crossover controls write the records, then draw.
    if (low_pass) {
        set_lp_freq_linked(kFullRangeOutput, freq);
        set_lp_type_linked(kFullRangeOutput, type);
        set_lp_slope_linked(kFullRangeOutput, slope);
        plot.set_lpass(kFullRangeOutput, freq, type, slope);
    } else {
        set_hp_freq_linked(kFullRangeOutput, freq);
        set_hp_type_linked(kFullRangeOutput, type);
        set_hp_slope_linked(kFullRangeOutput, slope);
        plot.set_hpass(kFullRangeOutput, freq, type, slope);
    }
    const int id = low_pass ? kLowPassId : kHighPassId;
    // The crossover point moves to the new frequency on its fixed gain: −10 dB for the low-pass,
    // −7 dB for the high-pass.
    QCOMPARE(plot.find_point(id)->position->coords(), QPointF(freq, low_pass ? -10 : -7));
    QCOMPARE(plot.selected_point, plot.find_point(id));
    QVERIFY(plot.find_point(id)->selected);
    QVERIFY(!plot.find_point(5)->selected);
    // Selecting a crossover point hides both Q handles and the value text.
    QVERIFY(!plot.left_q_handle->visible());
    QVERIFY(!plot.right_q_handle->visible());
    QVERIFY(!plot.value_text->visible());
    QCOMPARE(f.curve_values(kFullRangeOutput), ReferenceCurve::of_records(kFullRangeOutput, 40000));
    // The partner's curve shows the partner's records: the mirrored values
    // under the link, its own without it.
    QCOMPARE(f.curve_values(kPartnerOutput), ReferenceCurve::of_records(kPartnerOutput, 40000));
}

void TestEqPlot::clear_points_removes_the_points_and_their_decorations()
{
    PlotFixture f;
    CustomEqPlot& plot = f.graph();
    f.select(kFullRangeOutput);
    plot.select_band(10);
    QVERIFY(plot.left_q_handle->visible());
    QVERIFY(plot.value_text->visible());
    // clear_points removes every point and hides the decorations but keeps the curve.
    plot.clear_points();
    QCOMPARE(point_count(plot), 0);
    QVERIFY(!plot.selected_point);
    QVERIFY(!plot.left_q_handle->visible());
    QVERIFY(!plot.right_q_handle->visible());
    QVERIFY(!plot.value_text->visible());
    QVERIFY(plot.current_curve);   // the curve stays

    // Selecting again without a clear gives one set of points, not two.
    f.select(kFullRangeOutput);
    // Selecting twice in a row leaves 33 points, so select_channel replaces the earlier points
    // rather than adding to them.
    f.select(kFullRangeOutput);
    QCOMPARE(point_count(plot), 33);
}

void TestEqPlot::q_handles_follow_the_eq_mode()
{
    PlotFixture f;
    CustomEqPlot& plot = f.graph();
    f.select(kFullRangeOutput);
    // With the handles disabled, selecting a band shows the value text but no handles.
    plot.hide_q_handles();
    QVERIFY(!plot.q_handles_enabled);
    plot.select_band(12);
    QVERIFY(!plot.left_q_handle->visible());
    QVERIFY(!plot.right_q_handle->visible());
    QVERIFY(plot.value_text->visible());
    plot.show_q_handles();
    QVERIFY(plot.q_handles_enabled);
    QVERIFY(plot.left_q_handle->visible());
    QVERIFY(plot.right_q_handle->visible());

    // Without a selected band there is nothing for them to stand beside.
    plot.clear_points();
    // With the handles enabled but no band selected, they stay hidden.
    plot.hide_q_handles();
    plot.show_q_handles();
    QVERIFY(plot.q_handles_enabled);
    QVERIFY(!plot.left_q_handle->visible());
}

void TestEqPlot::selected_point_glows()
{
    PlotFixture f;
    CustomEqPlot& plot = f.graph();
    f.select(kFullRangeOutput);
    plot.select_band(8);
    BqfItem* point = plot.find_point(8);
    QVERIFY(point->glow_timer->isActive());
    QCOMPARE(point->glow_timer->interval(), 100);
    QVector<int> phases;
    for (int i = 0; i < 14; ++i) {
        plot.replot();   // every repaint of the selected point advances its glow
        phases.append(point->glow_phase);
    }
    // Each repaint steps the phase by 10 up to 60 and back down to 0, holds 0 for one repaint,
    // then climbs again. A point that is not selected stays at 0.
    QCOMPARE(phases, (QVector<int>{10, 20, 30, 40, 50, 60, 50, 40, 30, 20, 10, 0, 0, 10}));
    QCOMPARE(plot.find_point(9)->glow_phase, 0);

    // Selecting another band stops the old point's timer, clears its selection and starts the new
    // point's timer.
    plot.select_band(9);
    QVERIFY(!point->glow_timer->isActive());
    QVERIFY(!point->selected);
    QVERIFY(plot.find_point(9)->glow_timer->isActive());
}

void TestEqPlot::value_text_format_data()
{
    QTest::addColumn<int>("freq");
    QTest::addColumn<float>("q");
    QTest::addColumn<float>("gain");
    QTest::addColumn<QString>("text");
    QTest::newRow("cut") << 1000 << 2.201f << -3.5f << "1000Hz2.201Q-3.5dB";
    QTest::newRow("boost, widest") << 20 << 28.852f << 12.0f << "20Hz28.852Q12.0dB";
    QTest::newRow("flat, narrowest") << 40000 << 0.404f << 0.0f << "40000Hz0.404Q0.0dB";
    // Values are rounded for display: Q 1.0049 shows as 1.005 and gain −0.06 as −0.1.
    QTest::newRow("rounded") << 125 << 1.0049f << -0.06f << "125Hz1.005Q-0.1dB";
}

void TestEqPlot::value_text_format()
{
    QFETCH(int, freq);
    QFETCH(float, q);
    QFETCH(float, gain);
    QFETCH(QString, text);
    PlotFixture f;
    f.graph().value_text->set_values(freq, q, gain);
    QCOMPARE(f.graph().value_text->text(), text);
    QCOMPARE(f.graph().value_text->color(), QColor(Qt::white));
}

// A device reply may carry frequencies the engine cannot design.
void TestEqPlot::device_values_outside_the_axis_give_a_usable_curve()
{
    PlotFixture f;
    // Band 0 at 0 Hz, band 30 at 50000 Hz and the low-pass at 0 Hz all lie outside the 20 to 40000
    // Hz axis.
    set_band_freq_linked(kFullRangeOutput, 0, 0);
    set_band_freq_linked(kFullRangeOutput, 30, 50000);
    set_band_gain_linked(kFullRangeOutput, 30, 4.0f);
    set_lp_freq_linked(kFullRangeOutput, 0);
    f.select(kFullRangeOutput);
    const QVector<double> values = f.curve_values(kFullRangeOutput);
    QVERIFY(std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); }));
    // The points are placed at the axis ends, 20 Hz and 40000 Hz.
    QCOMPARE(f.graph().find_point(0)->position->key(), 20.0);
    QCOMPARE(f.graph().find_point(30)->position->key(), 40000.0);
    // The band at the top of the axis is drawn there.
    ReferenceCurve expected(40000);
    expected.load_records(kFullRangeOutput);
    // The expected line moves the values the same way: band 0 to 20 Hz, band 30 to 40000 Hz, and
    // the low-pass to 20 Hz with alignment 1 and slope 1.
    expected.band(0, 1, 0.0f, 2.201f, 20.0f);
    expected.band(30, 1, 4.0f, 2.201f, 40000.0f);
    expected.xover(kLowPassId, 1, 0, 1, 20.0f, 1);
    QCOMPARE(values, expected.values());
}

// The steep flanks of a crossover run far outside the rectangle; the parts
// inside must still be painted.
void TestEqPlot::curve_is_drawn_where_it_crosses_the_axis_rectangle()
{
    PlotFixture f;
    CustomEqPlot& plot = f.graph();
    set_xover_record(kOtherOutput, 1000, kFilterLinkwitzRiley, 7, 200, kFilterLinkwitzRiley, 7);
    plot.show_channel_curve(kOtherOutput);
    plot.replot();
    const QImage image = plot.grab().toImage();
    const QColor color = channel_color(kOtherOutput);
    int checked = 0;
    // Every seventh of the 1200 points is checked, but only when its gain lies within ±11.5 dB,
    // inside the −12 to 12 dB axis.
    for (int i = 0; i < 1200; i += 7) {
        const double gain = plot.line_buf[i];
        if (gain < -11.5 || gain > 11.5)
            continue;
        const QPoint at = f.pixel(plot.freq_axis[i], gain);
        bool painted = false;
        // The 5 × 5 pixel square around the point is searched for the output's colour, within 40
        // on each channel.
        for (int dx = -2; dx <= 2 && !painted; ++dx)
            for (int dy = -2; dy <= 2 && !painted; ++dy) {
                const QColor c = image.pixelColor(at + QPoint(dx, dy));
                painted = std::abs(c.red() - color.red()) < 40 && std::abs(c.green() - color.green()) < 40 &&
                          std::abs(c.blue() - color.blue()) < 40;
            }
        QVERIFY2(painted, qPrintable(QString("%1 Hz, %2 dB").arg(plot.freq_axis[i]).arg(gain)));
        ++checked;
    }
    // More than 20 checked points shows that enough of the curve lay inside the checked gains for
    // the test to mean something.
    QVERIFY(checked > 20);
}

QTEST_MAIN(TestEqPlot)
#include "tst_eq_plot.moc"
