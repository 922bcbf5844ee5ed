/*
 * Qt Test checks of the filter designers and the engine's power-to-dB conversion, run on
 * hand-built parameters without a handle. Crossover designers write into a Store whose slots start
 * as sentinel coefficients, so a slot left untouched or a whole refusal shows up as an exact match
 * with the sentinel. Data-driven tests pair a _data slot that adds named rows with a body that
 * fetches the columns by name. Results are read straight from coefficient fields or from the dB
 * array, never through a response curve.
 */
#include "FilterDesignTest.h"

#include <QtTest>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "BiquadType.h"
#include "CrossoverPlan.h"
#include "FilterDesign.h"
#include "PowerToDb.h"

using namespace respcurve;

namespace {

// Half of this rate, 48 kHz, is the frequency limit exercised by the Nyquist tests.
constexpr int kRate = 96000;

// Recognisable coefficients that no designer produces.
BiquadSection sentinel(int enable = 1)
{
    // a0 is 7.0 rather than 1.0, so it never matches a designed section such as the peaking one
    // checked for a0 == 1.0.
    return BiquadSection{enable, 7.0, 6.0, 5.0, 4.0, 3.0, 2.0};
}

bool same(const BiquadSection& x, const BiquadSection& y)
{
    // Exact == on every field: designs must agree to the last bit, not approximately.
    return x.enable == y.enable && x.a0 == y.a0 && x.a1 == y.a1 && x.a2 == y.a2 && x.b0 == y.b0 && x.b1 == y.b1 &&
           x.b2 == y.b2;
}

bool is_pass_through(const BiquadSection& s) { return same(s, BiquadSection::pass_through()); }

// Classified by coefficients alone: no second-order terms, but a nonzero a1.
bool is_first_order(const BiquadSection& s) { return s.a2 == 0.0 && s.b2 == 0.0 && s.a1 != 0.0; }

// A nonzero a2 alone counts as second order.
bool is_second_order(const BiquadSection& s) { return s.a2 != 0.0; }

struct Store {
    // Slots start as sentinels so that any slot a designer skipped is still recognisable
    // afterwards.
    BiquadSection sections[kXoverSectionCount] = {sentinel(), sentinel(), sentinel(), sentinel()};
};

// The alignment goes into the type field; slope is the step index, 0 for 6 dB/oct up to 7 for 48
// dB/oct.
XoverParams xover(int alignment, int slope, float freq_hz)
{
    XoverParams p;
    p.type = alignment;
    p.slope = slope;
    p.freq_hz = freq_hz;
    return p;
}

// Always enabled; the sample rate defaults to kRate, so only the Nyquist rows pass another rate.
SectionParams section(int type, float gain_db, float q, float freq_hz, int rate = kRate)
{
    SectionParams p;
    p.enable = 1;
    p.type = type;
    p.gain_db = gain_db;
    p.q = q;
    p.freq_hz = freq_hz;
    p.sample_rate = rate;
    return p;
}

// Within a few float steps, or a millionth of a dB near 0 dB.
bool close_in_float(float value, float expected)
{
    // Example: for an expected 3.0103 dB the relative bound is 3.0103 * 4 * 1.19e-7, about
    // 1.44e-6, which beats the floor; for 0.1 dB it is about 4.8e-8, so the 1e-6 floor applies.
    return std::fabs(value - expected) <= std::max(1e-6f, std::fabs(expected) * 4.0f * FLT_EPSILON);
}

using Designer = int32_t (*)(BiquadSection*, const XoverParams&, int32_t);

} // namespace

// Registered so a designer function pointer can be stored in a QTest data column.
Q_DECLARE_METATYPE(Designer)

void FilterDesignTest::slope_decides_section_count_data()
{
    QTest::addColumn<Designer>("designer");
    QTest::addColumn<int>("alignment");
    // One row per designer for each planned alignment, so both pass kinds follow the same section
    // plan.
    for (int alignment = 0; alignment < kPlannedAlignmentCount; ++alignment) {
        QTest::addRow("high-pass, alignment %d", alignment) << Designer(&design_hpass_xover) << alignment;
        QTest::addRow("low-pass, alignment %d", alignment) << Designer(&design_lpass_xover) << alignment;
    }
}

// 6 dB/oct is one first-order section, 48 dB/oct four second-order ones;
// unplanned slots pass through.
void FilterDesignTest::slope_decides_section_count()
{
    QFETCH(Designer, designer);
    QFETCH(int, alignment);
    Store gentle;
    // Slope 0, 6 dB/oct, needs only one first-order section.
    QCOMPARE(designer(gentle.sections, xover(alignment, 0, 1000.0f), kRate), 0);
    QVERIFY(gentle.sections[0].enable == 1 && is_first_order(gentle.sections[0]));
    for (int slot = 1; slot < kXoverSectionCount; ++slot) {
        QVERIFY(is_pass_through(gentle.sections[slot]));
    }
    Store steep;
    // Slope 7, 48 dB/oct, needs every slot as a second-order section.
    QCOMPARE(designer(steep.sections, xover(alignment, 7, 1000.0f), kRate), 0);
    for (const BiquadSection& s : steep.sections) {
        QVERIFY(s.enable == 1 && is_second_order(s));
    }
}

void FilterDesignTest::pass_through_alignment_needs_no_plan()
{
    // Slopes 8 and -3 are refused for other alignments, so a 0 return here shows the pass-through
    // alignment skips the slope check.
    for (int slope : {0, 7, 8, -3}) {
        Store store;
        QCOMPARE(design_lpass_xover(store.sections, xover(kPassThroughAlignment, slope, 500.0f), kRate), 0);
        for (const BiquadSection& s : store.sections) {
            QVERIFY(is_pass_through(s));
        }
    }
}

void FilterDesignTest::refused_plans_leave_sections_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("slope");
    // Each row has a slope or an alignment outside the plan; both designers must return -1 and
    // write no slot.
    QTest::newRow("slope 8") << int(kButterworth) << 8;
    QTest::newRow("slope -1") << int(kBessel) << -1;
    QTest::newRow("alignment 8") << 8 << 3;
    QTest::newRow("alignment -1") << -1 << 3;
    // Both fields far out of range at once.
    QTest::newRow("both far out") << 2000000 << -2000000;
}

void FilterDesignTest::refused_plans_leave_sections()
{
    QFETCH(int, alignment);
    QFETCH(int, slope);
    for (Designer designer : {Designer(&design_hpass_xover), Designer(&design_lpass_xover)}) {
        Store store;
        QCOMPARE(designer(store.sections, xover(alignment, slope, 1000.0f), kRate), -1);
        for (const BiquadSection& s : store.sections) {
            QVERIFY(same(s, sentinel()));
        }
    }
}

void FilterDesignTest::refused_type_leaves_section_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("14") << 14;
    QTest::newRow("-1") << -1;
}

void FilterDesignTest::refused_type_leaves_section()
{
    QFETCH(int, type);
    // Enable 0 as well, so even a write of only the enable flag would show.
    BiquadSection s = sentinel(0);
    // Types 14 and -1 make design_biquad return -1 without writing the section.
    QCOMPARE(design_biquad(s, section(type, 3.0f, 1.0f, 1000.0f)), -1);
    QVERIFY(same(s, sentinel(0)));
}

void FilterDesignTest::half_sample_rate_rule_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<float>("freq");
    QTest::addColumn<bool>("designed");
    // At 96 kHz the limit is strict: 47999 Hz is designed, 48000 Hz is not.
    QTest::newRow("just below 48 kHz") << 96000 << 47999.0f << true;
    QTest::newRow("at 48 kHz") << 96000 << 48000.0f << false;
    QTest::newRow("far above") << 96000 << 90000.0f << false;
    // Half of an odd rate is taken in whole hertz.
    QTest::newRow("44101 Hz: 22049.9 Hz") << 44101 << 22049.9f << true;
    // 44101 / 2 truncates to 22050, so 22050.2 Hz is refused although it lies below the exact
    // half, 22050.5 Hz.
    QTest::newRow("44101 Hz: 22050.2 Hz") << 44101 << 22050.2f << false;
}

void FilterDesignTest::half_sample_rate_rule()
{
    QFETCH(int, rate);
    QFETCH(float, freq);
    QFETCH(bool, designed);
    BiquadSection s = sentinel(0);
    // design_bqf_section returns 0 even when it refuses the frequency; the refusal shows only in
    // the untouched section.
    QCOMPARE(design_bqf_section(s, section(kPeaking, 3.0f, 1.0f, freq, rate)), 0);
    if (designed) {
        QCOMPARE(s.enable, 1);
        // A designed peaking section comes out with a0 exactly 1.0, which the sentinel's 7.0 never
        // matches.
        QCOMPARE(s.a0, 1.0);
    } else {
        BiquadSection kept = sentinel(0);
        QVERIFY(same(s, kept));
    }
}

void FilterDesignTest::nyquist_rule_per_crossover_section()
{
    // 42 dB/oct, alignment 3, at 30 kHz: the high-pass sections all lie
    // below 48 kHz, the low-pass ones at 73290 Hz and 52353 Hz do not.
    Store high;
    // Slope 6, 42 dB/oct, takes three second-order sections and a first-order one, which lands in
    // slot 3.
    QCOMPARE(design_hpass_xover(high.sections, xover(3, 6, 30000.0f), kRate), 0);
    for (const BiquadSection& s : high.sections) {
        QCOMPARE(s.enable, 1);
    }
    QVERIFY(is_first_order(high.sections[3]));

    Store low;
    QCOMPARE(design_lpass_xover(low.sections, xover(3, 6, 30000.0f), kRate), 0);
    // The refusal is per section: the call still returns 0 and only the two slots above 48 kHz
    // come out disabled.
    QCOMPARE(low.sections[0].enable, 0);
    QCOMPARE(low.sections[1].enable, 0);
    QCOMPARE(low.sections[2].enable, 1);
    QCOMPARE(low.sections[3].enable, 1);
}

void FilterDesignTest::linkwitz_riley_24_is_two_equal_butterworth_halves()
{
    BiquadSection butterworth_high;
    BiquadSection butterworth_low;
    // Q 0.707 is the Butterworth second-order section at the same corner.
    QCOMPARE(design_biquad(butterworth_high, section(kHighPass, 0.0f, 0.707f, 2000.0f)), 0);
    QCOMPARE(design_biquad(butterworth_low, section(kLowPass, 0.0f, 0.707f, 2000.0f)), 0);
    // Enable is forced to 1 so the comparison below covers the coefficients and the enable the
    // crossover designer writes.
    butterworth_high.enable = butterworth_low.enable = 1;
    Store high;
    Store low;
    // Slope 3, 24 dB/oct, is order 4: two identical second-order Butterworth halves.
    QCOMPARE(design_hpass_xover(high.sections, xover(kLinkwitzRiley, 3, 2000.0f), kRate), 0);
    QCOMPARE(design_lpass_xover(low.sections, xover(kLinkwitzRiley, 3, 2000.0f), kRate), 0);
    QVERIFY(same(high.sections[0], butterworth_high) && same(high.sections[1], butterworth_high));
    QVERIFY(same(low.sections[0], butterworth_low) && same(low.sections[1], butterworth_low));
    QVERIFY(is_pass_through(high.sections[2]) && is_pass_through(low.sections[3]));
}

void FilterDesignTest::flat_peaking_has_equal_polynomials()
{
    // At 0 dB gain the numerator and denominator must match exactly, whatever the Q.
    for (float q : {0.404f, 2.201f, 28.852f}) {
        BiquadSection s;
        QCOMPARE(design_biquad(s, section(kPeaking, 0.0f, q, 1000.0f)), 0);
        QCOMPARE(s.b0, s.a0);
        QCOMPARE(s.b1, s.a1);
        QCOMPARE(s.b2, s.a2);
    }
}

// A boost uses the all-pass coefficient (K - 1)/(K + 1), a cut the one that
// keeps the corner, (K - V)/(K + V).
void FilterDesignTest::first_order_shelf_coefficient_follows_sign_of_gain()
{
    // k is the bilinear-prewarped tangent for 1 kHz at 96 kHz; v is the linear amplitude of -6 dB,
    // about 0.501.
    const double k = std::tan(M_PI * 1000.0 / kRate);
    const double v = std::pow(10.0, -6.0 / 20.0);
    BiquadSection boost;
    BiquadSection cut;
    QCOMPARE(design_biquad(boost, section(kFirstOrderLowShelf, 6.0f, 1.0f, 1000.0f)), 0);
    QCOMPARE(design_biquad(cut, section(kFirstOrderLowShelf, -6.0f, 1.0f, 1000.0f)), 0);
    QVERIFY(std::fabs(boost.a1 - (k - 1.0) / (k + 1.0)) < 1e-9);
    QVERIFY(std::fabs(cut.a1 - (k - v) / (k + v)) < 1e-7);
}

void FilterDesignTest::power_to_db_matches_log10_data()
{
    QTest::addColumn<double>("power");
    for (double p : {1.0, 1.0 + 1e-12, 1.0 - 1e-9, 0.5, 2.0, 0.70710678, 1.41421356, 3.7e-5, 123456.0, 1e-60,
                     1e200, DBL_MIN, DBL_MAX}) {
        QTest::addRow("%g", p) << p;
    }
    // Below DBL_MIN, so the conversion must handle subnormal input as well.
    QTest::newRow("subnormal") << DBL_MIN / 1024.0;
    // 10 * log10(0) is minus infinity, handled by the non-finite branch below.
    QTest::newRow("0") << 0.0;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("-NaN") << -std::numeric_limits<double>::quiet_NaN();
}

void FilterDesignTest::power_to_db_matches_log10()
{
    QFETCH(double, power);
    // Surrounded by ordinary values, as in a response.
    const double powers[] = {0.25, power, 4.0};
    float db[3];
    power_to_db(powers, db, 3);
    // The reference is computed in double and only then rounded to float.
    const float expected = static_cast<float>(10.0 * std::log10(power));
    if (std::isnan(expected) || std::isinf(expected)) {
        QCOMPARE(std::isnan(db[1]), std::isnan(expected));
        QCOMPARE(std::isinf(db[1]), std::isinf(expected));
        // The sign is checked only for infinities, so the sign of a NaN result is left free.
        QCOMPARE(std::signbit(db[1]) && std::isinf(db[1]), std::signbit(expected) && std::isinf(expected));
    } else {
        // Nine significant digits are enough to tell any two floats apart in the failure message.
        QVERIFY2(close_in_float(db[1], expected),
                 qPrintable(QString("%1 vs %2").arg(double(db[1]), 0, 'g', 9).arg(double(expected), 0, 'g', 9)));
    }
    QVERIFY(close_in_float(db[0], static_cast<float>(10.0 * std::log10(0.25))));
    QVERIFY(close_in_float(db[2], static_cast<float>(10.0 * std::log10(4.0))));
}

// No QApplication is created; the tests need no event loop.
QTEST_APPLESS_MAIN(FilterDesignTest)
