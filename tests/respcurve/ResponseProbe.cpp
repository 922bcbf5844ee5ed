/*
 * Wraps one engine handle with two nodes: a biquad at node 0 and a crossover at node 1. Its
 * frequency axis is set once to the probe points. Each query re-sets one node with its enable flag
 * on and copies that node's line out in dB, one value per axis point.
 */
#include "ResponseProbe.h"

#include <utility>

namespace {

constexpr int kBiquadNode = 0;
constexpr int kXoverNode = 1;
constexpr int kNodeCount = 2;
constexpr int kLinearAxis = 1;

} // namespace

ResponseProbe::ResponseProbe(std::vector<float> freqs_hz, int sample_rate) : freqs_(std::move(freqs_hz))
{
    // The engine needs two points at least.
    if (freqs_.size() < 2) {
        // A single point is doubled, and an empty list becomes two 1000 Hz points; callers read
        // only the leading entries they asked for.
        freqs_.push_back(freqs_.empty() ? 1000.0f : freqs_.front());
    }
    const int count = static_cast<int>(freqs_.size());
    handle_ = effectRespCurv_create(kNodeCount, count, sample_rate, kLinearAxis);
    effectRespCurv_add_bqf(handle_, kBiquadNode);
    effectRespCurv_add_xover(handle_, kXoverNode);
    effectRespCurv_update_freqs(handle_, freqs_.data(), count);
}

ResponseProbe::~ResponseProbe()
{
    effectRespCurv_destroy(handle_);
}

std::vector<float> ResponseProbe::biquad(int filter_type, float gain_db, float q, float freq_hz)
{
    effectRespCurv_set_bqf(handle_, kBiquadNode, 1, filter_type, gain_db, q, freq_hz);
    std::vector<float> line(freqs_.size());
    effectRespCurv_get_nodeline(handle_, kBiquadNode, line.data());
    return line;
}

std::vector<float> ResponseProbe::xover(int pass_kind, int alignment, int slope, float freq_hz)
{
    effectRespCurv_set_xover(handle_, kXoverNode, 1, pass_kind, alignment, freq_hz, slope);
    std::vector<float> line(freqs_.size());
    effectRespCurv_get_nodeline(handle_, kXoverNode, line.data());
    return line;
}
