/*
 * Turns filter settings into normalised biquad coefficients. design_terms computes the shared
 * quantities once. design_biquad sends types 0-4 to first_order and the rest to second_order,
 * which passes shelves on to shelf; store_normalised then divides everything by a0.
 * design_bqf_section adds an enable flag and a Nyquist check. The crossover functions expand a
 * CrossoverPlan into four sections through design_bqf_section, committing them only when every
 * section succeeds.
 */
#include "FilterDesign.h"

#include <cmath>

#include "BiquadType.h"
#include "CrossoverPlan.h"

namespace respcurve {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// The quantities every filter type draws from, staged in single or double
// precision exactly as the device's designer does.
struct DesignTerms {
    double a;       // 10^(g/40)
    double v;       // 10^(g/20)
    double cs;      // cos w0
    double sn;      // sin w0
    double alpha;   // sn / 2Q
    double k;       // tan(pi f / fs)
    bool boost;     // gain above 0 dB
};

// Coefficients before normalisation; a0 is generally not 1 here.
struct RawCoefficients {
    double b0, b1, b2, a0, a1, a2;
};

DesignTerms design_terms(const SectionParams& p)
{
    DesignTerms t{};
    // The divisions run in float before widening. For example, 6 dB gives a ≈ 1.413 and v ≈ 1.995.
    t.a = std::pow(10.0, static_cast<double>(p.gain_db / 40.0f));
    t.v = std::pow(10.0, static_cast<double>(p.gain_db / 20.0f));
    // With fs 48000 and 1000 Hz, w0 ≈ 0.1309, cs ≈ 0.9914 and sn ≈ 0.1305. With q 0.707, alpha ≈
    // 0.0923.
    const double w0 = kTwoPi * static_cast<double>(p.freq_hz / static_cast<float>(p.sample_rate));
    t.cs = std::cos(w0);
    t.sn = std::sin(w0);
    t.alpha = t.sn / static_cast<double>(2.0f * p.q);
    // k uses a double ratio, unlike w0; the same example gives tan(π/48) ≈ 0.0655.
    t.k = std::tan(kPi * static_cast<double>(p.freq_hz) / static_cast<double>(p.sample_rate));
    // 0 dB counts as a cut for the first-order shelves.
    t.boost = p.gain_db > 0.0f;
    return t;
}

// First-order types, bilinear with a prewarped corner.
RawCoefficients first_order(int32_t type, const DesignTerms& t)
{
    // Shared pole of the first-order types; k 0.0655 gives c ≈ −0.877. h is zero at 0 dB, which
    // makes both shelves unity, since numerator and denominator then match.
    const double allpass_c = (t.k - 1.0) / (t.k + 1.0);
    const double h = (t.v - 1.0) / 2.0;
    switch (type) {
    case kFirstOrderAllPass:
        return {allpass_c, 1.0, 0.0, 1.0, allpass_c, 0.0};
    case kFirstOrderLowPass: {
        // The DC gain is 2b / (1 + c) = 1; with k 0.0655, b ≈ 0.0615.
        const double b = t.k / (t.k + 1.0);
        return {b, b, 0.0, 1.0, allpass_c, 0.0};
    }
    case kFirstOrderHighPass: {
        const double b = 1.0 / (t.k + 1.0);
        return {b, -b, 0.0, 1.0, allpass_c, 0.0};
    }
    case kFirstOrderLowShelf: {
        // A cut uses its own coefficient so that the corner stays put.
        const double c = t.boost ? allpass_c : (t.k - t.v) / (t.k + t.v);
        return {1.0 + (1.0 + c) * h, c + (1.0 + c) * h, 0.0, 1.0, c, 0.0};
    }
    // Reached for type 4, the only type left that design_biquad sends here.
    default: { // kFirstOrderHighShelf
        const double c = t.boost ? allpass_c : (t.v * t.k - 1.0) / (t.v * t.k + 1.0);
        return {1.0 + (1.0 - c) * h, c - (1.0 - c) * h, 0.0, 1.0, c, 0.0};
    }
    }
}

RawCoefficients shelf(int32_t type, const DesignTerms& t)
{
    const double a = t.a;
    // The 2·√A·alpha term, which the cookbook shelves add and subtract.
    const double root = 2.0 * std::sqrt(a) * t.alpha;
    // Any type other than kLowShelf gets the high shelf.
    if (type == kLowShelf) {
        return {a * ((a + 1.0) - (a - 1.0) * t.cs + root),
                2.0 * a * ((a - 1.0) - (a + 1.0) * t.cs),
                a * ((a + 1.0) - (a - 1.0) * t.cs - root),
                (a + 1.0) + (a - 1.0) * t.cs + root,
                -2.0 * ((a - 1.0) + (a + 1.0) * t.cs),
                (a + 1.0) + (a - 1.0) * t.cs - root};
    }
    return {a * ((a + 1.0) + (a - 1.0) * t.cs + root),
            -2.0 * a * ((a - 1.0) + (a + 1.0) * t.cs),
            a * ((a + 1.0) + (a - 1.0) * t.cs - root),
            (a + 1.0) - (a - 1.0) * t.cs + root,
            2.0 * ((a - 1.0) - (a + 1.0) * t.cs),
            (a + 1.0) - (a - 1.0) * t.cs - root};
}

// Second-order types of the usual cookbook, alpha always in its Q form.
RawCoefficients second_order(int32_t type, const DesignTerms& t)
{
    const double cs = t.cs;
    const double alpha = t.alpha;
    // Shared denominator for most types; peaking builds its own from alpha / A.
    const double a0 = 1.0 + alpha;
    const double a1 = -2.0 * cs;
    const double a2 = 1.0 - alpha;
    switch (type) {
    case kLowPass:
        return {(1.0 - cs) / 2.0, 1.0 - cs, (1.0 - cs) / 2.0, a0, a1, a2};
    case kHighPass:
        return {(1.0 + cs) / 2.0, -(1.0 + cs), (1.0 + cs) / 2.0, a0, a1, a2};
    case kPeaking:
        return {1.0 + alpha * t.a, a1, 1.0 - alpha * t.a, 1.0 + alpha / t.a, a1, 1.0 - alpha / t.a};
    case kNotch:
        return {1.0, a1, 1.0, a0, a1, a2};
    case kAllPass:
        // The numerator is the denominator reversed, which gives unit magnitude at every
        // frequency.
        return {a2, a1, a0, a0, a1, a2};
    case kBandPassSkirt:
        // sn / 2 equals Q·alpha, so the peak gain follows Q. The next type uses alpha and peaks at
        // 0 dB.
        return {t.sn / 2.0, 0.0, -t.sn / 2.0, a0, a1, a2};
    case kBandPassZeroDbPeak:
        return {alpha, 0.0, -alpha, a0, a1, a2};
    // design_biquad sends only types 5-13 here, so this case covers types 7 and 8.
    default: // kLowShelf, kHighShelf
        return shelf(type, t);
    }
}

// enable is not touched; only the coefficients change.
void store_normalised(BiquadSection& section, const RawCoefficients& raw)
{
    section.b0 = raw.b0 / raw.a0;
    section.b1 = raw.b1 / raw.a0;
    section.b2 = raw.b2 / raw.a0;
    section.a1 = raw.a1 / raw.a0;
    section.a2 = raw.a2 / raw.a0;
    section.a0 = 1.0;
}

bool below_nyquist(float freq_hz, int32_t sample_rate)
{
    // Integer halving: 44100 gives 22050, and a frequency of exactly 22050 fails.
    return freq_hz < static_cast<float>(sample_rate / 2);
}

int32_t design_xover(BiquadSection* sections, const XoverParams& params, int32_t sample_rate,
                     bool high_pass)
{
    // All four slots become disabled unity sections, replacing whatever was stored.
    if (params.type == kPassThroughAlignment) {
        for (int slot = 0; slot < kXoverSectionCount; ++slot) {
            sections[slot] = BiquadSection::pass_through();
        }
        return 0;
    }
    const CrossoverPlan* plan = CrossoverPlan::find(params.slope, params.type);
    // Returns -1 for a slope outside 0-7 or an alignment outside 0-6, leaving the caller's
    // sections unchanged.
    if (plan == nullptr) {
        return -1;
    }
    // Designed into a copy so that a refusal leaves the caller's store alone.
    BiquadSection designed[kXoverSectionCount];
    for (int slot = 0; slot < kXoverSectionCount; ++slot) {
        // Slots past the plan's count are filled with pass-through sections.
        if (slot >= plan->count) {
            designed[slot] = BiquadSection::pass_through();
            continue;
        }
        const PlannedSection& planned = plan->sections[slot];
        SectionParams section_params;
        section_params.enable = 1;
        section_params.q = planned.q;
        section_params.sample_rate = sample_rate;
        // High-pass divides by k and low-pass multiplies by it. For example, 1000 Hz with k 1.2736
        // gives 785.2 Hz and 1273.6 Hz.
        if (high_pass) {
            section_params.type = planned.order == 1 ? kFirstOrderHighPass : kHighPass;
            section_params.freq_hz = params.freq_hz / planned.k;
        } else {
            section_params.type = planned.order == 1 ? kFirstOrderLowPass : kLowPass;
            section_params.freq_hz = params.freq_hz * planned.k;
        }
        // Starts from the caller's section, so a slot at or above Nyquist keeps its old
        // coefficients and only loses enable.
        designed[slot] = sections[slot];
        const int32_t result = design_bqf_section(designed[slot], section_params);
        // Any error returns before the caller's array is written.
        if (result != 0) {
            return result;
        }
    }
    // Every slot has succeeded, so all four are committed together.
    for (int slot = 0; slot < kXoverSectionCount; ++slot) {
        sections[slot] = designed[slot];
    }
    return 0;
}

} // namespace

int32_t design_biquad(BiquadSection& section, const SectionParams& params)
{
    // Returns -1 for a type outside 0-13, leaving the section untouched.
    if (params.type < 0 || params.type >= kBiquadTypeCount) {
        return -1;
    }
    const DesignTerms terms = design_terms(params);
    // Types 0-4 are the first-order ones.
    const bool is_first_order = params.type <= kFirstOrderHighShelf;
    store_normalised(section, is_first_order ? first_order(params.type, terms)
                                             : second_order(params.type, terms));
    return 0;
}

int32_t design_bqf_section(BiquadSection& section, const SectionParams& params)
{
    // enable is copied before the Nyquist check, which may still clear it.
    section.enable = params.enable;
    if (below_nyquist(params.freq_hz, params.sample_rate)) {
        return design_biquad(section, params);
    }
    // A frequency at or above half the rate disables the section and keeps its coefficients, yet
    // still reports success.
    section.enable = 0;
    return 0;
}

// Each wrapper selects the high-pass or low-pass direction for design_xover.
int32_t design_hpass_xover(BiquadSection* sections, const XoverParams& params, int32_t sample_rate)
{
    return design_xover(sections, params, sample_rate, true);
}

int32_t design_lpass_xover(BiquadSection* sections, const XoverParams& params, int32_t sample_rate)
{
    return design_xover(sections, params, sample_rate, false);
}

} // namespace respcurve
