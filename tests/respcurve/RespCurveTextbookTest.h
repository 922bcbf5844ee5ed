/*
 * Qt Test runs each `_data` slot before the check of the same name. That slot fills the rows the
 * check reads back with QFETCH, one run per row.
 */
#pragma once

#include <QObject>

// Responses checked against textbook values of the filters, read through the
// C interface.
class RespCurveTextbookTest : public QObject {
    Q_OBJECT

private slots:
    void peaking_reaches_gain_at_centre_data();
    void peaking_reaches_gain_at_centre();
    void biquad_types_at_known_points_data();
    void biquad_types_at_known_points();
    void butterworth_corner_is_minus_3db_data();
    void butterworth_corner_is_minus_3db();
    void linkwitz_riley_halves_at_corner_data();
    void linkwitz_riley_halves_at_corner();
    void slope_far_from_corner_matches_order_data();
    void slope_far_from_corner_matches_order();
    void shelves_reach_gain_far_from_corner_data();
    void shelves_reach_gain_far_from_corner();
    void shelf_cut_mirrors_boost_data();
    void shelf_cut_mirrors_boost();
};
