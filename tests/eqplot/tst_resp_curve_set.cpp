/*
 * Qt tests for RespCurveSet against the device records of each of the three models. They check
 * that it builds one response line per output on a logarithmic axis starting at 20, that it leaves
 * a crossover undrawn at an axis end, and that it turns filter type codes into engine alignments,
 * matching ReferenceCurve point for point. They also check that unusable frequencies are held to
 * the axis ends and that an output index outside the set is ignored. Every test builds
 * ModelRecords before its RespCurveSet, so the set is made against that model's records.
 */
#include "DeviceData.h"
#include "ReferenceCurve.h"
#include "RespCurveSet.h"

#include <QtTest>
#include <cmath>
#include <limits>

namespace {

// Size of every buffer handed to get_line and get_axis_x; the tests read up to index kPoints - 1
// of them.
constexpr int kPoints = 1200;
// Bands take nodes 0 to 30 (the tests set 31 of them), so the low-pass and high-pass follow as
// nodes 31 and 32, the numbers ReferenceCurve::xover takes.
constexpr int kLowPassNode = 31;
constexpr int kHighPassNode = 32;

// Scoped model selection: releases whatever records a previous row left, sets the global
// model_index, then creates that model's records; the destructor releases them even when a QVERIFY
// returns early.
class ModelRecords {
public:
    explicit ModelRecords(int model)
    {
        release_device_records();
        model_index = model;
        DeviceData::instance();
        create_device_records();
    }
    ~ModelRecords() { release_device_records(); }
};

// Returned by value so that two lines can be compared whole with QCOMPARE.
QVector<float> line_of(RespCurveSet& set, int output)
{
    QVector<float> line(kPoints);
    set.get_line(output, line.data());
    return line;
}

bool all_finite(const QVector<float>& line)
{
    return std::all_of(line.begin(), line.end(), [](float v) { return std::isfinite(v); });
}

// A filter drawn off contributes nothing, so its output line stays exactly 0 at every point.
bool flat(const QVector<float>& line)
{
    return std::all_of(line.begin(), line.end(), [](float v) { return v == 0.0f; });
}

} // namespace

class TestRespCurveSet : public QObject {
    Q_OBJECT
private slots:
    void one_handle_per_output_on_the_model_axis_data();
    void one_handle_per_output_on_the_model_axis();
    void crossover_at_an_axis_end_is_drawn_off_data();
    void crossover_at_an_axis_end_is_drawn_off();
    void type_codes_reach_the_engine_as_alignments_data();
    void type_codes_reach_the_engine_as_alignments();
    void unusable_frequencies_are_held_to_the_axis_data();
    void unusable_frequencies_are_held_to_the_axis();
    void output_outside_the_set_is_ignored();
};

// Model index 0, 1 and 2 give 10, 12 and 16 outputs.
void TestRespCurveSet::one_handle_per_output_on_the_model_axis_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("outputs");
    QTest::newRow("10 outputs") << 0 << 10;
    QTest::newRow("12 outputs") << 1 << 12;
    QTest::newRow("16 outputs") << 2 << 16;
}

void TestRespCurveSet::one_handle_per_output_on_the_model_axis()
{
    QFETCH(int, model);
    QFETCH(int, outputs);
    ModelRecords records(model);
    RespCurveSet set;
    QCOMPARE(set.size(), outputs);
    QVector<float> axis(kPoints);
    // The last valid output is used, so the axis must exist for every output up to size() - 1.
    set.get_axis_x(outputs - 1, axis.data());
    QCOMPARE(axis.first(), 20.0f);
    QVERIFY(std::fabs(axis.last() - axis_end_of_model(model)) < axis_end_of_model(model) * 1e-5);
    // On a logarithmic axis neighbours keep one ratio, so the ratio at the middle (600/599) must
    // equal the first one within 1e-4.
    const double ratio = axis[1] / axis[0];
    QVERIFY(std::fabs(axis[600] / axis[599] - ratio) < 1e-4);
}

// Model 0's axis ends at 40000 and model 2's at 20000, so a low-pass exactly at that end is off,
// while 20000 on model 0 or 19999 on model 2 is drawn; at the low end 20 and 20.9 are both off and
// 21 is drawn.
void TestRespCurveSet::crossover_at_an_axis_end_is_drawn_off_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("high_pass");
    QTest::addColumn<float>("freq");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("low-pass at 40000, 10 outputs") << 0 << false << 40000.0f << false;
    QTest::newRow("low-pass at 20000, 10 outputs") << 0 << false << 20000.0f << true;
    QTest::newRow("low-pass at 20000, 16 outputs") << 2 << false << 20000.0f << false;
    QTest::newRow("low-pass at 19999, 16 outputs") << 2 << false << 19999.0f << true;
    QTest::newRow("high-pass at 20") << 0 << true << 20.0f << false;
    QTest::newRow("high-pass at 20.9") << 1 << true << 20.9f << false;
    QTest::newRow("high-pass at 21") << 1 << true << 21.0f << true;
}

void TestRespCurveSet::crossover_at_an_axis_end_is_drawn_off()
{
    QFETCH(int, model);
    QFETCH(bool, high_pass);
    QFETCH(float, freq);
    QFETCH(bool, drawn);
    ModelRecords records(model);
    RespCurveSet set;
    constexpr int kButterworthCode = 1;
    constexpr int kEngine24 = 3;
    if (high_pass)
        set.set_hpass(0, 1, kButterworthCode, freq, kEngine24);
    else
        set.set_lpass(0, 1, kButterworthCode, freq, kEngine24);
    // A drawn filter bends the line away from 0 somewhere; an undrawn one leaves it flat.
    QCOMPARE(!flat(line_of(set, 0)), drawn);
}

// Codes 0, 1 and 2 are remapped to alignments 2, 0 and 1; any other code, such as 5, is passed on
// unchanged.
void TestRespCurveSet::type_codes_reach_the_engine_as_alignments_data()
{
    QTest::addColumn<int>("type_code");
    QTest::addColumn<int>("alignment");
    QTest::newRow("Linkwitz-Riley") << 0 << 2;
    QTest::newRow("Butterworth") << 1 << 0;
    QTest::newRow("Bessel") << 2 << 1;
    QTest::newRow("other code unchanged") << 5 << 5;
}

void TestRespCurveSet::type_codes_reach_the_engine_as_alignments()
{
    QFETCH(int, type_code);
    QFETCH(int, alignment);
    ModelRecords records(0);
    RespCurveSet set;
    set.set_lpass(1, 1, type_code, 2000.0f, 3);
    set.set_hpass(1, 1, type_code, 200.0f, 1);
    // 40000 is model 0's axis end, so the reference spans the same axis as the set.
    ReferenceCurve expected(40000);
    expected.xover(kLowPassNode, 1, 0, alignment, 2000.0f, 3);
    expected.xover(kHighPassNode, 1, 1, alignment, 200.0f, 1);
    QCOMPARE(line_of(set, 1), expected.line());
}

// A device reply may carry a frequency of 0 or one the engine cannot design
// (at or above half the sample rate); the line must stay usable and show
// the value at the end of the axis.
void TestRespCurveSet::unusable_frequencies_are_held_to_the_axis_data()
{
    // The held value is the axis start, 20, for 0 Hz and NaN, and the axis end otherwise: 48000 or
    // 65535 on models 0 and 1 become 40000, and 30000 on model 2 becomes 20000.
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("node");
    QTest::addColumn<float>("freq");
    QTest::addColumn<float>("held");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("band at 0 Hz") << 0 << 4 << 0.0f << 20.0f;
    QTest::newRow("band at half the sample rate") << 0 << 4 << 48000.0f << 40000.0f;
    QTest::newRow("band above half the sample rate") << 1 << 30 << 65535.0f << 40000.0f;
    QTest::newRow("band above the 16-output axis") << 2 << 30 << 30000.0f << 20000.0f;
    QTest::newRow("band NaN") << 0 << 4 << nan << 20.0f;
    QTest::newRow("low-pass at 0 Hz") << 0 << kLowPassNode << 0.0f << 20.0f;
    QTest::newRow("high-pass at 0 Hz") << 0 << kHighPassNode << 0.0f << 20.0f;
    QTest::newRow("high-pass at 50000 Hz") << 0 << kHighPassNode << 50000.0f << 40000.0f;
}

void TestRespCurveSet::unusable_frequencies_are_held_to_the_axis()
{
    QFETCH(int, model);
    QFETCH(int, node);
    QFETCH(float, freq);
    QFETCH(float, held);
    ModelRecords records(model);
    RespCurveSet set;
    RespCurveSet reference;
    constexpr int kBesselCode = 2;
    constexpr int kEngine12 = 1;
    // All 31 bands get identical settings in both sets, so any difference between the two lines
    // comes only from the node under test.
    for (int band = 0; band < 31; ++band) {
        set.set_bqf(0, band, 1, 9, 3.0f, 2.201f, 1000.0f);
        reference.set_bqf(0, band, 1, 9, 3.0f, 2.201f, 1000.0f);
    }
    if (node == kLowPassNode) {
        set.set_lpass(0, 1, kBesselCode, freq, kEngine12);
        reference.set_lpass(0, 1, kBesselCode, held, kEngine12);
    } else if (node == kHighPassNode) {
        set.set_hpass(0, 1, kBesselCode, freq, kEngine12);
        reference.set_hpass(0, 1, kBesselCode, held, kEngine12);
    } else {
        // A band under test is set again with the same settings as the reference except its
        // frequency.
        set.set_bqf(0, node, 1, 9, 6.0f, 2.201f, freq);
        reference.set_bqf(0, node, 1, 9, 6.0f, 2.201f, held);
    }
    const QVector<float> line = line_of(set, 0);
    QVERIFY(all_finite(line));
    // Exact equality means the unusable frequency was drawn just as the held one.
    QCOMPARE(line, line_of(reference, 0));
}

// Model 0 has ten outputs, so 10, -1 and 99 all lie outside the set; none of the setters or
// getters may write anything.
void TestRespCurveSet::output_outside_the_set_is_ignored()
{
    ModelRecords records(0);
    RespCurveSet set;
    set.set_bqf(10, 0, 1, 9, 6.0f, 1.0f, 100.0f);
    set.set_hpass(-1, 1, 0, 100.0f, 3);
    set.set_lpass(99, 1, 0, 100.0f, 3);
    // 7.0 marks every point, so any write by get_line or get_axis_x shows up as a changed value.
    QVector<float> untouched(kPoints, 7.0f);
    set.get_line(10, untouched.data());
    set.get_axis_x(-1, untouched.data());
    QVERIFY(std::all_of(untouched.begin(), untouched.end(), [](float v) { return v == 7.0f; }));
}

QTEST_APPLESS_MAIN(TestRespCurveSet)
#include "tst_resp_curve_set.moc"
