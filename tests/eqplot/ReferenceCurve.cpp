/*
 * Builds its own response-curve engine handle, set up like the graph's, and computes the expected
 * summed line for an output straight from its records. The constructor adds 31 band nodes and two
 * crossover nodes. load_records fills those nodes through the code tables below. line() reads the
 * 1200 points, and values() widens them to doubles for comparison with the graph's curve.
 */
#include "ReferenceCurve.h"

#include "DeviceData.h"
#include "RespCurveApi.h"

namespace {

constexpr int kNodes = 33;
constexpr int kPoints = 1200;
constexpr int kRate = 96000;
constexpr int kPeaking = 9;
constexpr int kLowPassNode = 31;
constexpr int kHighPassNode = 32;

// Record type codes 0 LR, 1 Butterworth, 2 Bessel -> engine 2, 0, 1.
int alignment_of(int type_code)
{
    static const int table[] = {2, 0, 1};
    // Codes outside 0..2 pass through unchanged; for example, 5 stays 5.
    return type_code >= 0 && type_code < 3 ? table[type_code] : type_code;
}

// Slope codes 1-6 -> engine 0-5 (6 to 36 dB/oct), 7 -> 7 (48 dB/oct).
int engine_slope_of(int code)
{
    // Code 0, and any code outside 0..7, gives engine slope 0. For example, code 3 gives 2, and
    // code 7 skips 6 to give 7.
    static const int table[] = {0, 0, 1, 2, 3, 4, 5, 7};
    return code >= 0 && code < 8 ? table[code] : 0;
}

int enable_of(int code, int freq, int off_freq)
{
    // A crossover is on only for slope codes 1 to 7 and a frequency other than its off frequency.
    // For example, a low-pass at 20000 Hz on an axis ending at 20000 Hz is off.
    return code >= 1 && code <= 7 && freq != off_freq ? 1 : 0;
}

} // namespace

ReferenceCurve::ReferenceCurve(int max_freq)
    : handle_(effectRespCurv_create(kNodes, kPoints, kRate, 0)), max_freq_(max_freq)
{
    effectRespCurv_set_xZone(handle_, 20.0f, static_cast<float>(max_freq));
    // Nodes 0 to 30 are peaking bands, and nodes 31 and 32 hold the low-pass and the high-pass.
    for (int n = 0; n < kLowPassNode; ++n)
        effectRespCurv_add_bqf(handle_, n);
    effectRespCurv_add_xover(handle_, kLowPassNode);
    effectRespCurv_add_xover(handle_, kHighPassNode);
}

ReferenceCurve::~ReferenceCurve()
{
    effectRespCurv_destroy(handle_);
}

void ReferenceCurve::band(int n, int enable, float gain, float q, float freq)
{
    effectRespCurv_set_bqf(handle_, n, enable, kPeaking, gain, q, freq);
}

void ReferenceCurve::xover(int node, int enable, int pass_kind, int alignment, float freq, int engine_slope)
{
    effectRespCurv_set_xover(handle_, node, enable, pass_kind, alignment, freq, engine_slope);
}

QVector<float> ReferenceCurve::line() const
{
    QVector<float> values(kPoints);
    effectRespCurv_get_line(handle_, values.data());
    return values;
}

QVector<double> ReferenceCurve::widened(const QVector<float>& line)
{
    QVector<double> out;
    out.reserve(line.size());
    for (float v : line)
        out.append(v);
    return out;
}

void ReferenceCurve::load_records(int output)
{
    for (int n = 0; n < kLowPassNode; ++n) {
        int freq = 0;
        float gain = 0;
        float q = 0;
        get_band(output, n, freq, gain, q);
        // Every band is enabled here, whatever its record says.
        band(n, 1, gain, q, static_cast<float>(freq));
    }
    const int lp = get_lp_freq(output);
    const int hp = get_hp_freq(output);
    // Pass kind 0 is the low-pass, which counts as off at the axis end. Kind 1 is the high-pass,
    // which counts as off at 20 Hz.
    xover(kLowPassNode, enable_of(get_lp_slope(output), lp, max_freq_), 0, alignment_of(get_lp_type(output)),
          static_cast<float>(lp), engine_slope_of(get_lp_slope(output)));
    xover(kHighPassNode, enable_of(get_hp_slope(output), hp, 20), 1, alignment_of(get_hp_type(output)),
          static_cast<float>(hp), engine_slope_of(get_hp_slope(output)));
}

QVector<double> ReferenceCurve::of_records(int output, int max_freq)
{
    ReferenceCurve curve(max_freq);
    curve.load_records(output);
    return curve.values();
}
