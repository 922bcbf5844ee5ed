#pragma once

#include <QObject>

#include "RespCurveApi.h"

// The contract of the C interface: failures, node kinds, axis rules, what
// each call recomputes and how the summed line is formed.
class RespCurveInterfaceTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void failing_call_changes_nothing_data();
    void failing_call_changes_nothing();
    void create_refuses_bad_arguments_data();
    void create_refuses_bad_arguments();
    void smallest_handles_work();
    void null_handle_calls_are_harmless();
    void node_kind_decides_which_setters_apply();
    void axis_points_data();
    void axis_points();
    void tiny_q_is_replaced();
    void refused_biquad_keeps_coefficients_data();
    void refused_biquad_keeps_coefficients();
    void refused_xover_keeps_sections_data();
    void refused_xover_keeps_sections();
    void pass_through_alignment_is_flat_data();
    void pass_through_alignment_is_flat();
    void never_designed_biquad_is_flat();
    void summed_line_follows_enables();
    void update_freqs_moves_axis_only();
    void set_xzone_recomputes_set_nodes();

private:
    RespCurveHandle* handle_ = nullptr;   // node 0 biquad, 1 crossover, 2 fresh, 3 biquad not set
};
