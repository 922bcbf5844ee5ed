#pragma once

#include <QObject>

// The designers' section plans, refusals, the rule at half the sample rate,
// and the dB conversion of the engine.
class FilterDesignTest : public QObject {
    Q_OBJECT

private slots:
    void slope_decides_section_count_data();
    void slope_decides_section_count();
    void pass_through_alignment_needs_no_plan();
    void refused_plans_leave_sections_data();
    void refused_plans_leave_sections();
    void refused_type_leaves_section_data();
    void refused_type_leaves_section();
    void half_sample_rate_rule_data();
    void half_sample_rate_rule();
    void nyquist_rule_per_crossover_section();
    void linkwitz_riley_24_is_two_equal_butterworth_halves();
    void flat_peaking_has_equal_polynomials();
    void first_order_shelf_coefficient_follows_sign_of_gain();
    void power_to_db_matches_log10_data();
    void power_to_db_matches_log10();
};
