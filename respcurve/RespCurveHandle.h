#pragma once

#include <cstdint>
#include <memory>

#include "FrequencyAxis.h"
#include "RespCurveNode.h"

// The record behind an engine handle. Every buffer is allocated by create(),
// so setting nodes and reading lines allocate nothing (a node's section store
// is made when the node is set up). Results: 0 success, -1 failure with the
// record unchanged.
struct RespCurveHandle {
public:
    // Null for a negative node count, fewer than two points, a sample rate
    // of 0 or below, or when memory runs out.
    static RespCurveHandle* create(int node_count, int point_count, int sample_rate, int axis_mode);

    RespCurveHandle(const RespCurveHandle&) = delete;
    RespCurveHandle& operator=(const RespCurveHandle&) = delete;

    int32_t add_bqf(int node);
    int32_t add_xover(int node);
    int32_t set_x_zone(float low_hz, float high_hz);
    int32_t set_bqf(int node, int enable, int filter_type, float gain_db, float q, float freq_hz);
    int32_t set_xover(int node, int enable, int pass_kind, int alignment, float freq_hz, int slope);
    int32_t set_bqf_enable(int node, int enable);
    int32_t set_xover_enable(int node, int enable);
    int32_t set_eq_enable(int enable);
    int32_t get_axis_x(float* destination) const;
    int32_t get_line(float* destination);
    int32_t get_node_line(int node, float* destination) const;
    int32_t update_freqs(const float* freqs_hz, int count);

private:
    RespCurveHandle() = default;

    bool allocate_buffers();
    bool is_logarithmic() const { return axis_mode == 0; }
    bool node_in_range(int node) const { return node >= 0 && node < node_count; }
    void fill_axis(float low_hz, float high_hz);
    void compute_biquad_node(respcurve::RespCurveNode& node);
    void compute_xover_node(respcurve::RespCurveNode& node);
    void compute_node(respcurve::RespCurveNode& node);
    void copy_points(const float* source, float* destination) const;

    int32_t node_count = 0;
    int32_t sample_rate = 0;
    int32_t axis_mode = 0;        // 0 logarithmic, any other value linear
    int32_t point_count = 0;
    std::unique_ptr<float[]> line;                        // summed response, dB
    std::unique_ptr<respcurve::RespCurveNode[]> nodes;
    int32_t eq_enable = 1;        // 0 leaves biquad nodes out of the line
    respcurve::FrequencyAxis axis;
    std::unique_ptr<double[]> power;                      // product of section power ratios
    std::unique_ptr<float[]> responses;                   // every node's response, node by node
};
