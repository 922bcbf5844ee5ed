/*
 * Carries out every handle operation. Parameters go into a node, its sections are designed, and
 * the node's dB response on the axis is recomputed at once, so get_line only has to sum stored
 * responses. A biquad node holds one section and a crossover node four; the crossover's sections
 * are multiplied as power ratios in the shared power buffer before a single conversion to dB.
 * Changing the axis zone recomputes every node already computed, while enable flags only decide
 * which stored responses get_line adds.
 */
#include "RespCurveHandle.h"

#include <cstddef>

#include "CrossoverPlan.h"
#include "FilterDesign.h"
#include "PowerToDb.h"
#include "SectionEvaluator.h"
#include "ZeroedBuffer.h"

using respcurve::RespCurveNode;

namespace {

constexpr float kInitialLowHz = 10.0f;
constexpr float kInitialHighHz = 20000.0f;
constexpr double kMinQ = 0.0001;
constexpr float kFallbackQ = 0.667f;
constexpr int kBiquadSectionCount = 1;

} // namespace

RespCurveHandle* RespCurveHandle::create(int node_count, int point_count, int sample_rate, int axis_mode)
{
    if (node_count < 0 || point_count < 2 || sample_rate <= 0) {
        return nullptr;
    }
    // The unique_ptr frees the half-built record on any early return below.
    std::unique_ptr<RespCurveHandle> handle(new (std::nothrow) RespCurveHandle);
    if (!handle) {
        return nullptr;
    }
    handle->node_count = node_count;
    handle->sample_rate = sample_rate;
    handle->axis_mode = axis_mode;
    handle->point_count = point_count;
    if (!handle->allocate_buffers()) {
        return nullptr;
    }
    handle->fill_axis(kInitialLowHz, kInitialHighHz);
    return handle.release();
}

bool RespCurveHandle::allocate_buffers()
{
    const auto points = static_cast<std::size_t>(point_count);
    const auto node_slots = static_cast<std::size_t>(node_count);
    // Guards points * node_slots before that product sizes the shared response block.
    if (node_slots != 0 && points > SIZE_MAX / node_slots) {
        return false;
    }
    line = respcurve::make_zeroed_buffer<float>(points);
    nodes = respcurve::make_zeroed_buffer<RespCurveNode>(node_slots);
    power = respcurve::make_zeroed_buffer<double>(points);
    responses = respcurve::make_zeroed_buffer<float>(points * node_slots);
    if (!line || !nodes || !power || !responses || !axis.allocate(point_count, sample_rate)) {
        return false;
    }
    // Each node's response is a slice of one block; with 1200 points, node 2 starts at element
    // 2400.
    for (std::size_t j = 0; j < node_slots; ++j) {
        nodes[j].response = responses.get() + j * points;
    }
    return true;
}

void RespCurveHandle::fill_axis(float low_hz, float high_hz)
{
    if (is_logarithmic()) {
        axis.fill_logarithmic(low_hz, high_hz);
    } else {
        axis.fill_linear(low_hz, high_hz);
    }
}

int32_t RespCurveHandle::add_bqf(int node)
{
    // Reserving only grows the store, so adding again keeps the existing sections. The kind
    // changes only after the reservation succeeds.
    if (!node_in_range(node) || !nodes[node].reserve_sections(kBiquadSectionCount)) {
        return -1;
    }
    nodes[node].kind = respcurve::kBiquadNode;
    return 0;
}

int32_t RespCurveHandle::add_xover(int node)
{
    if (!node_in_range(node) || !nodes[node].reserve_sections(respcurve::kXoverSectionCount)) {
        return -1;
    }
    nodes[node].kind = respcurve::kCrossoverNode;
    return 0;
}

int32_t RespCurveHandle::set_x_zone(float low_hz, float high_hz)
{
    // A logarithmic axis has no point at or below 0 Hz (written so that NaN fails too).
    if (is_logarithmic() && !(low_hz > 0.0f && high_hz > 0.0f)) {
        return -1;
    }
    // A linear axis accepts any bounds. Only nodes already computed are redone; the others keep
    // their zeroed response.
    fill_axis(low_hz, high_hz);
    for (int j = 0; j < node_count; ++j) {
        if (nodes[j].computed) {
            compute_node(nodes[j]);
        }
    }
    return 0;
}

int32_t RespCurveHandle::set_bqf(int node, int enable, int filter_type, float gain_db, float q, float freq_hz)
{
    if (!node_in_range(node)) {
        return -1;
    }
    RespCurveNode& target = nodes[node];
    // A node that was never added still has the biquad kind, so set_bqf works without add_bqf and
    // reserves the section itself.
    if (target.kind == respcurve::kCrossoverNode) {
        return -1;
    }
    if (target.section_count == 0 && !target.reserve_sections(kBiquadSectionCount)) {
        return -1;
    }
    target.enable = enable;
    target.bqf.type = filter_type;
    target.bqf.gain_db = gain_db;
    // A Q below 0.0001 is replaced; for example, q = 0 is designed with 0.667.
    target.bqf.q = static_cast<double>(q) < kMinQ ? kFallbackQ : q;
    target.bqf.freq_hz = freq_hz;
    target.bqf.sample_rate = sample_rate;
    // A refused type or a frequency at or above half the sample rate keeps
    // the previous coefficients; the response is recomputed all the same.
    respcurve::design_bqf_section(target.sections[0], target.bqf);
    compute_biquad_node(target);
    return 0;
}

int32_t RespCurveHandle::set_xover(int node, int enable, int pass_kind, int alignment, float freq_hz, int slope)
{
    if (!node_in_range(node)) {
        return -1;
    }
    RespCurveNode& target = nodes[node];
    // The crossover must have been added first, so that all four sections exist before the design
    // writes them.
    if (target.kind != respcurve::kCrossoverNode || target.section_count < respcurve::kXoverSectionCount) {
        return -1;
    }
    target.xover.type = alignment;
    target.xover.slope = slope;
    target.xover.freq_hz = freq_hz;
    target.xover.pass_kind = pass_kind;
    target.enable = enable;
    // Any other pass kind, slope or alignment keeps the sections as they are.
    if (pass_kind == respcurve::kLowPassKind) {
        respcurve::design_lpass_xover(target.sections.get(), target.xover, sample_rate);
    } else if (pass_kind == respcurve::kHighPassKind) {
        respcurve::design_hpass_xover(target.sections.get(), target.xover, sample_rate);
    }
    compute_xover_node(target);
    return 0;
}

int32_t RespCurveHandle::set_bqf_enable(int node, int enable)
{
    if (!node_in_range(node) || nodes[node].kind != respcurve::kBiquadNode) {
        return -1;
    }
    // Only the flag changes. The stored response is kept, and get_line decides whether to add it.
    nodes[node].enable = enable;
    return 0;
}

int32_t RespCurveHandle::set_xover_enable(int node, int enable)
{
    if (!node_in_range(node) || nodes[node].kind != respcurve::kCrossoverNode) {
        return -1;
    }
    nodes[node].enable = enable;
    return 0;
}

int32_t RespCurveHandle::set_eq_enable(int enable)
{
    // Takes effect at the next get_line. Crossover nodes are summed whatever this flag says.
    eq_enable = enable;
    return 0;
}

int32_t RespCurveHandle::get_axis_x(float* destination) const
{
    if (destination == nullptr) {
        return -1;
    }
    copy_points(axis.freqs(), destination);
    return 0;
}

int32_t RespCurveHandle::get_line(float* destination)
{
    if (destination == nullptr) {
        return -1;
    }
    float* sum = line.get();
    for (int i = 0; i < point_count; ++i) {
        sum[i] = 0.0f;
    }
    for (int j = 0; j < node_count; ++j) {
        const RespCurveNode& node = nodes[j];
        // Crossover nodes count when enabled; biquad nodes also need eq_enable. A node never
        // computed adds its zeroed response, that is 0 dB.
        const bool counts = node.enable != 0 && (node.kind != respcurve::kBiquadNode || eq_enable != 0);
        if (!counts) {
            continue;
        }
        for (int i = 0; i < point_count; ++i) {
            sum[i] += node.response[i];
        }
    }
    copy_points(sum, destination);
    return 0;
}

int32_t RespCurveHandle::get_node_line(int node, float* destination) const
{
    if (!node_in_range(node) || destination == nullptr) {
        return -1;
    }
    copy_points(nodes[node].response, destination);
    return 0;
}

int32_t RespCurveHandle::update_freqs(const float* freqs_hz, int count)
{
    // The count must equal the one given at creation, since the axis buffers are never resized.
    if (count != point_count || freqs_hz == nullptr) {
        return -1;
    }
    axis.assign(freqs_hz);
    return 0;
}

void RespCurveHandle::compute_node(RespCurveNode& node)
{
    if (node.kind == respcurve::kCrossoverNode) {
        compute_xover_node(node);
    } else {
        compute_biquad_node(node);
    }
}

void RespCurveHandle::compute_biquad_node(RespCurveNode& node)
{
    // The one section counts whatever its own enable.
    respcurve::SectionEvaluator::store_power(node.sections[0], axis, power.get());
    respcurve::power_to_db(power.get(), node.response, point_count);
    // This mark makes later zone changes recompute the node.
    node.computed = 1;
}

void RespCurveHandle::compute_xover_node(RespCurveNode& node)
{
    bool any_enabled = false;
    // The first enabled section stores its power ratio and each later one multiplies into it, so
    // the summed dB of the sections needs only one logarithm per point.
    for (int slot = 0; slot < respcurve::kXoverSectionCount; ++slot) {
        const respcurve::BiquadSection& section = node.sections[slot];
        if (section.enable == 0) {
            continue;
        }
        if (any_enabled) {
            respcurve::SectionEvaluator::multiply_power(section, axis, power.get());
        } else {
            respcurve::SectionEvaluator::store_power(section, axis, power.get());
            any_enabled = true;
        }
    }
    if (any_enabled) {
        respcurve::power_to_db(power.get(), node.response, point_count);
    } else {
        // With no section enabled, the node is flat at 0 dB.
        for (int i = 0; i < point_count; ++i) {
            node.response[i] = 0.0f;
        }
    }
    node.computed = 1;
}

void RespCurveHandle::copy_points(const float* source, float* destination) const
{
    for (int i = 0; i < point_count; ++i) {
        destination[i] = source[i];
    }
}
