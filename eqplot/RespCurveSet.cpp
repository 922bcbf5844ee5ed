/*
 * Owns one response-curve engine handle per output and routes every engine call through an output
 * index. Frequencies pass graph_freq on the way in; crossover nodes at an axis end are switched
 * off; the summed line is made finite on the way out. Record type codes are translated to engine
 * alignments.
 */
#include "RespCurveSet.h"

#include "EqGraphConstants.h"
#include "RespCurveApi.h"

#include <cmath>

namespace {

// Engine alignments of the record type codes 0, 1, 2.
constexpr int kAlignmentButterworth = 0;
constexpr int kAlignmentBessel = 1;
constexpr int kAlignmentLinkwitzRiley = 2;

// Far outside the gain axis, where an unusable value of the line is drawn.
constexpr float kLineFloorDb = -300.0f;
constexpr float kLineCeilingDb = 300.0f;

// Replaces a non-finite engine value with a dB far off the axis, so that the plotted line stays
// finite.
float finite_db(float v)
{
    if (std::isfinite(v))
        return v;
    return v > 0 ? kLineCeilingDb : kLineFloorDb;   // NaN lands on the floor
}

} // namespace

RespCurveSet::RespCurveSet()
{
    // The axis top is read here only, when the handles are made.
    const float high = static_cast<float>(graph_max_freq());
    for (int o = 0; o < output_count(); ++o) {
        // Each handle gets the biquad nodes 0 to kBandCount - 1, then the low-pass and the
        // high-pass crossover nodes, in the order the node constants give.
        RespCurveHandle* h = effectRespCurv_create(kCurveNodeCount, kCurvePointCount, kCurveSampleRate, kLogAxisMode);
        effectRespCurv_set_xZone(h, static_cast<float>(kGraphMinFreq), high);
        for (int node = 0; node < kBandCount; ++node)
            effectRespCurv_add_bqf(h, node);
        effectRespCurv_add_xover(h, kLowPassNode);
        effectRespCurv_add_xover(h, kHighPassNode);
        handles.append(h);
    }
}

RespCurveSet::~RespCurveSet()
{
    for (RespCurveHandle* h : handles)
        effectRespCurv_destroy(h);
}

RespCurveHandle* RespCurveSet::handle(int output) const
{
    // Returns nullptr for an output outside 0 to size() - 1.
    return output >= 0 && output < handles.size() ? handles[output] : nullptr;
}

void RespCurveSet::get_axis_x(int output, float* destination) const
{
    effectRespCurv_get_axisX(handle(output), destination);
}

void RespCurveSet::get_line(int output, float* destination)
{
    // A nonzero return leaves destination as the engine left it, without the finite pass.
    if (effectRespCurv_get_line(handle(output), destination) != 0)
        return;
    // The destination must hold kCurvePointCount (1200) floats.
    for (int i = 0; i < kCurvePointCount; ++i)
        destination[i] = finite_db(destination[i]);
}

void RespCurveSet::set_bqf(int output, int node, int enable, int filter_type, float gain_db, float q, float freq)
{
    effectRespCurv_set_bqf(handle(output), node, enable, filter_type, gain_db, q, graph_freq(freq));
}

void RespCurveSet::set_hpass(int output, int enable, int type_code, float freq, int engine_slope)
{
    const float f = graph_freq(freq);
    // The test is on the clamped value, truncated: 0 or NaN clamps to 20 and is off, and so is
    // 20.9, which truncates to 20.
    if (static_cast<int>(f) == kGraphMinFreq)
        enable = 0;   // a high-pass at the bottom of the axis is off
    effectRespCurv_set_xover(handle(output), kHighPassNode, enable, kHighPassKind, engine_alignment(type_code), f,
                             engine_slope);
}

void RespCurveSet::set_lpass(int output, int enable, int type_code, float freq, int engine_slope)
{
    const float f = graph_freq(freq);
    // On the 16-output model, 25000 clamps to 20000, equals graph_max_freq() and is drawn off.
    if (static_cast<int>(f) == graph_max_freq())
        enable = 0;   // a low-pass at the top of the axis is off
    effectRespCurv_set_xover(handle(output), kLowPassNode, enable, kLowPassKind, engine_alignment(type_code), f,
                             engine_slope);
}

// An unknown code passes through unchanged as the alignment.
int RespCurveSet::engine_alignment(int type_code)
{
    switch (type_code) {
    case kFilterLinkwitzRiley:
        return kAlignmentLinkwitzRiley;
    case kFilterButterworth:
        return kAlignmentButterworth;
    case kFilterBessel:
        return kAlignmentBessel;
    default:
        return type_code;
    }
}
