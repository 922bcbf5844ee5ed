/*
 * Checks filter responses from the response-curve C interface against closed-form textbook values:
 * peaking gain at the centre, fixed magnitudes of each biquad type at chosen points, Butterworth
 * and Linkwitz-Riley corner levels, stop-band slope per order, and shelf plateaus and symmetry.
 * Each check is data-driven, and its `_data` slot lists the rows that the check reads with QFETCH.
 * A ResponseProbe puts its axis exactly at the frequencies under test, sets one biquad or
 * crossover node and returns that node's line in dB. Each assertion then compares one probe point
 * with an expected level, within a stated tolerance.
 */
#include "RespCurveTextbookTest.h"

#include <QtTest>

#include <cmath>

#include "FilterCodes.h"
#include "ResponseProbe.h"

using namespace FilterCodes;

namespace {

// Power halved: 10·log10(0.5) ≈ -3.0103 dB, the level a Butterworth filter of any order and a
// first-order low- or high-pass reach at their corner.
const double kHalfPowerDb = 10.0 * std::log10(0.5);   // -3.0103
// Amplitude halved: 20·log10(0.5) ≈ -6.0206 dB, where both the Linkwitz-Riley low-pass and
// high-pass sit at their shared corner.
const double kHalfAmplitudeDb = 2.0 * kHalfPowerDb;   // -6.0206
// Far into the stop band each order falls 20·log10(2) ≈ 6.0206 dB per octave, so an order-n slope
// is n times this; order 4 gives 24.08 dB.
const double kOctaveDbPerOrder = -kHalfAmplitudeDb;   // 6.0206
// The alignment tables give their Q values to three digits.
constexpr double kCornerToleranceDb = 0.015;
// For levels fixed by the formulas alone rather than by a rounded table, such as a peaking band's
// gain at its centre.
constexpr double kExactToleranceDb = 0.001;
// Far from every section's corner and from half the sample rate.
constexpr int kSlopeSampleRate = 768000;
// The low-pass points 1600 and 3200 Hz lie 320 and 640 times above 5 Hz. The high-pass points 66
// and 33 Hz lie about 300 and 600 times below 20 kHz. 3200 Hz is also 120 times below the 384 kHz
// half rate.
constexpr float kSlopeLowPassCorner = 5.0f;
constexpr float kSlopeHighPassCorner = 20000.0f;

// Used only in row labels; any kind other than LowPassKind is named high-pass.
QString pass_name(int pass_kind) { return pass_kind == LowPassKind ? "low-pass" : "high-pass"; }

} // namespace

void RespCurveTextbookTest::peaking_reaches_gain_at_centre_data()
{
    QTest::addColumn<float>("gain");
    QTest::addColumn<float>("q");
    QTest::addColumn<float>("freq");
    QTest::newRow("+12 dB, Q 2.201, 1 kHz") << 12.0f << 2.201f << 1000.0f;
    QTest::newRow("-12 dB, Q 0.404, 63 Hz") << -12.0f << 0.404f << 63.0f;
    QTest::newRow("+6.5 dB, Q 28.852, 20 kHz") << 6.5f << 28.852f << 20000.0f;
    QTest::newRow("-0.1 dB, Q 5, 20 Hz") << -0.1f << 5.0f << 20.0f;
}

void RespCurveTextbookTest::peaking_reaches_gain_at_centre()
{
    QFETCH(float, gain);
    QFETCH(float, q);
    QFETCH(float, freq);
    // The probe points are the centre, two decades below it and one octave above it. With the
    // probe's default 96 kHz rate the highest, 2 × 20 kHz = 40 kHz, stays under the 48 kHz half
    // rate.
    ResponseProbe probe({freq, freq / 100.0f, freq * 2.0f});
    const std::vector<float> db = probe.biquad(Peaking, gain, q, freq);
    QVERIFY2(std::fabs(db[0] - gain) < kExactToleranceDb, qPrintable(QString::number(db[0])));
    // Away from the centre the band does less.
    QVERIFY(std::fabs(db[1]) < std::fabs(gain) * 0.1f);
    // One octave out the band still acts, so only a level below the full gain is required there,
    // not one near 0 dB.
    QVERIFY(std::fabs(db[2]) < std::fabs(gain));
}

void RespCurveTextbookTest::biquad_types_at_known_points_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<float>("gain");
    QTest::addColumn<float>("q");
    QTest::addColumn<float>("freq");
    QTest::addColumn<float>("probe");
    QTest::addColumn<double>("expected");
    // A second-order low-pass, high-pass or constant-skirt band-pass has magnitude Q at its corner
    // or centre; Q 2.5 gives 20·log10(2.5) ≈ 7.96 dB.
    const double q_db = 20.0 * std::log10(2.5);
    // The gain column is passed for every type; the 6 dB handed to the first-order all-pass must
    // still leave it flat.
    QTest::newRow("1st-order all-pass is flat") << int(FirstOrderAllPass) << 6.0f << 1.0f << 1000.0f << 3000.0f << 0.0;
    QTest::newRow("1st-order low-pass corner") << int(FirstOrderLowPass) << 0.0f << 1.0f << 2000.0f << 2000.0f << kHalfPowerDb;
    QTest::newRow("1st-order high-pass corner") << int(FirstOrderHighPass) << 0.0f << 1.0f << 300.0f << 300.0f << kHalfPowerDb;
    QTest::newRow("low-pass: Q at corner") << int(LowPass) << 0.0f << 2.5f << 1000.0f << 1000.0f << q_db;
    QTest::newRow("high-pass: Q at corner") << int(HighPass) << 0.0f << 2.5f << 1000.0f << 1000.0f << q_db;
    QTest::newRow("low-pass passes DC") << int(LowPass) << 0.0f << 0.707f << 5000.0f << 10.0f << 0.0;
    QTest::newRow("peaking 0 dB is flat") << int(Peaking) << 0.0f << 9.0f << 1000.0f << 1300.0f << 0.0;
    QTest::newRow("notch passes far off") << int(Notch) << 0.0f << 2.0f << 1000.0f << 10.0f << 0.0;
    QTest::newRow("all-pass is flat") << int(AllPass) << 0.0f << 3.0f << 1000.0f << 1100.0f << 0.0;
    QTest::newRow("band-pass skirt: Q at centre") << int(BandPassSkirt) << 0.0f << 2.5f << 1000.0f << 1000.0f << q_db;
    QTest::newRow("band-pass 0 dB peak") << int(BandPassZeroDb) << 0.0f << 2.5f << 1000.0f << 1000.0f << 0.0;
}

void RespCurveTextbookTest::biquad_types_at_known_points()
{
    QFETCH(int, type);
    QFETCH(float, gain);
    QFETCH(float, q);
    QFETCH(float, freq);
    QFETCH(float, probe);
    QFETCH(double, expected);
    // A single probe point; the constructor doubles it to meet the two-point minimum, and only
    // db[0] is read.
    ResponseProbe response({probe});
    const std::vector<float> db = response.biquad(type, gain, q, freq);
    QVERIFY2(std::fabs(db[0] - expected) < kExactToleranceDb, qPrintable(QString::number(db[0])));
}

void RespCurveTextbookTest::butterworth_corner_is_minus_3db_data()
{
    QTest::addColumn<int>("pass_kind");
    QTest::addColumn<int>("slope");
    QTest::addColumn<float>("corner");
    for (int pass_kind : {LowPassKind, HighPassKind}) {
        // Slope index s is labelled 6·(s+1) dB/oct, so index 0 reads 6 dB/oct and index 3 reads 24
        // dB/oct.
        for (int slope = 0; slope < kSlopeCount; ++slope) {
            for (float corner : {80.0f, 2500.0f}) {
                QTest::addRow("%s %d dB/oct at %g Hz", qPrintable(pass_name(pass_kind)), 6 * (slope + 1),
                              double(corner))
                    << pass_kind << slope << corner;
            }
        }
    }
}

void RespCurveTextbookTest::butterworth_corner_is_minus_3db()
{
    QFETCH(int, pass_kind);
    QFETCH(int, slope);
    QFETCH(float, corner);
    ResponseProbe probe({corner});
    const std::vector<float> db = probe.xover(pass_kind, Butterworth, slope, corner);
    QVERIFY2(std::fabs(db[0] - kHalfPowerDb) < kCornerToleranceDb, qPrintable(QString::number(db[0])));
}

void RespCurveTextbookTest::linkwitz_riley_halves_at_corner_data()
{
    QTest::addColumn<int>("slope");
    // Only odd indices are taken, giving 12 dB/oct and then steps of 12, so only even orders are
    // tested.
    for (int slope = 1; slope < kSlopeCount; slope += 2) {
        QTest::addRow("%d dB/oct", 6 * (slope + 1)) << slope;
    }
}

void RespCurveTextbookTest::linkwitz_riley_halves_at_corner()
{
    QFETCH(int, slope);
    const float corner = 400.0f;
    // Besides the 400 Hz corner, 4 Hz lies deep in the low band and 40 kHz deep in the high band,
    // a factor of 100 away on each side.
    ResponseProbe probe({corner, corner / 100.0f, corner * 100.0f});
    // Both calls set the same crossover node. The first line is already copied into `low` before
    // the second call, so both results hold.
    const std::vector<float> low = probe.xover(LowPassKind, LinkwitzRiley, slope, corner);
    const std::vector<float> high = probe.xover(HighPassKind, LinkwitzRiley, slope, corner);
    QVERIFY2(std::fabs(low[0] - kHalfAmplitudeDb) < kCornerToleranceDb, qPrintable(QString::number(low[0])));
    QVERIFY2(std::fabs(high[0] - kHalfAmplitudeDb) < kCornerToleranceDb, qPrintable(QString::number(high[0])));
    // Each passes its own band and stops the other's.
    QVERIFY(std::fabs(low[1]) < 0.01f && std::fabs(high[2]) < 0.01f);
    // The stop bands must be below -40 dB. Even the gentlest row, 12 dB/oct over log2(100) ≈ 6.64
    // octaves, lands near -80 dB in textbook terms.
    QVERIFY(high[1] < -40.0f && low[2] < -40.0f);
}

void RespCurveTextbookTest::slope_far_from_corner_matches_order_data()
{
    QTest::addColumn<int>("pass_kind");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("slope");
    for (int pass_kind : {LowPassKind, HighPassKind}) {
        // The rows cover each planned alignment at each slope for both pass kinds, so the order
        // behind every slope index is checked under every alignment.
        for (int alignment = 0; alignment < kPlannedAlignments; ++alignment) {
            for (int slope = 0; slope < kSlopeCount; ++slope) {
                QTest::addRow("%s alignment %d, %d dB/oct", qPrintable(pass_name(pass_kind)), alignment,
                              6 * (slope + 1))
                    << pass_kind << alignment << slope;
            }
        }
    }
}

void RespCurveTextbookTest::slope_far_from_corner_matches_order()
{
    QFETCH(int, pass_kind);
    QFETCH(int, alignment);
    QFETCH(int, slope);
    const bool low_pass = pass_kind == LowPassKind;
    // An octave about 120 times above a low-pass or below a high-pass corner.
    const float near_hz = low_pass ? 1600.0f : 33.0f;
    const float far_hz = low_pass ? 3200.0f : 66.0f;
    // Sampled at kSlopeSampleRate instead of the probe's 96 kHz default.
    ResponseProbe probe({near_hz, far_hz}, kSlopeSampleRate);
    const float corner = low_pass ? kSlopeLowPassCorner : kSlopeHighPassCorner;
    const std::vector<float> db = probe.xover(pass_kind, alignment, slope, corner);
    // Each difference is taken so that a stop band gives a positive number: the low-pass loses
    // level from 1600 to 3200 Hz, and the high-pass gains it from 33 to 66 Hz.
    const double per_octave = low_pass ? db[0] - db[1] : db[1] - db[0];
    // The expected drop is the filter order from order_of_slope times 6.0206 dB, and 0.02 dB is
    // allowed.
    const double expected = kOctaveDbPerOrder * order_of_slope(slope);
    QVERIFY2(std::fabs(per_octave - expected) < 0.02, qPrintable(QString::number(per_octave)));
}

void RespCurveTextbookTest::shelves_reach_gain_far_from_corner_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<float>("gain");
    // First- and second-order shelves on both sides, each tested with two boosts and two cuts.
    for (int type : {FirstOrderLowShelf, FirstOrderHighShelf, LowShelf, HighShelf}) {
        for (float gain : {12.0f, 3.0f, -6.0f, -15.0f}) {
            QTest::addRow("type %d, %+g dB", type, double(gain)) << type << gain;
        }
    }
}

void RespCurveTextbookTest::shelves_reach_gain_far_from_corner()
{
    QFETCH(int, type);
    QFETCH(float, gain);
    const bool low_shelf = type == FirstOrderLowShelf || type == LowShelf;
    // 200 times below / above the corner, and as far on the other side.
    const float corner = low_shelf ? 200.0f : 100.0f;
    ResponseProbe probe({corner / 200.0f, corner * 200.0f});
    // Q 0.707 is passed to the first-order shelves as well.
    const std::vector<float> db = probe.biquad(type, gain, 0.707f, corner);
    // The shelf side is the low point for a low shelf and the high point for a high shelf; the
    // other point must read 0 dB.
    const float shelf_db = low_shelf ? db[0] : db[1];
    const float flat_db = low_shelf ? db[1] : db[0];
    QVERIFY2(std::fabs(shelf_db - gain) < 0.01f, qPrintable(QString::number(shelf_db)));
    QVERIFY2(std::fabs(flat_db) < 0.01f, qPrintable(QString::number(flat_db)));
}

void RespCurveTextbookTest::shelf_cut_mirrors_boost_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("1st-order low shelf") << int(FirstOrderLowShelf);
    QTest::newRow("1st-order high shelf") << int(FirstOrderHighShelf);
    QTest::newRow("low shelf") << int(LowShelf);
    QTest::newRow("high shelf") << int(HighShelf);
}

// A cut keeps the corner of the boost of the same size: the two responses
// are mirror images about 0 dB.
void RespCurveTextbookTest::shelf_cut_mirrors_boost()
{
    QFETCH(int, type);
    const float corner = 1000.0f;
    // Two points below the 1 kHz corner, the corner itself and two above it.
    ResponseProbe probe({50.0f, 300.0f, 1000.0f, 3000.0f, 20000.0f});
    const std::vector<float> boost = probe.biquad(type, 6.0f, 0.707f, corner);
    const std::vector<float> cut = probe.biquad(type, -6.0f, 0.707f, corner);
    for (std::size_t i = 0; i < boost.size(); ++i) {
        QVERIFY2(std::fabs(boost[i] + cut[i]) < kExactToleranceDb,
                 qPrintable(QString("%1 vs %2 at point %3").arg(boost[i]).arg(cut[i]).arg(i)));
    }
    // A flat response would also sum to zero, so at least 1 dB of boost is required at the corner.
    QVERIFY(boost[2] > 1.0f);
}

// Runs without creating a QApplication; these checks use no widgets and no event loop.
QTEST_APPLESS_MAIN(RespCurveTextbookTest)
