/*
 * Maps a Q to the handle offset beside a band point, and a handle's distance back to a Q, through
 * one logarithmic law used in both directions.
 */
#include "QHandleGeometry.h"

#include "QTable.h"

#include <algorithm>
#include <cmath>

namespace qhandle {
namespace {

constexpr double kQCeiling = 30.0;
constexpr double kLeftBasePx = 14.0;
// The right handle's distance is measured to its left edge, one handle width nearer the point than
// its offset says, so its base is 7 rather than 14.
constexpr double kRightBasePx = kLeftBasePx - kSizePx;
constexpr double kPxPerDecade = 40.0;

// The inverse of offset_for_q: a distance of 16.3976 at base 14 gives 30 - 10^0.0599 ≈ 28.852.
float q_for(double distance, double base)
{
    return static_cast<float>(kQCeiling - std::pow(10.0, (distance - base) / kPxPerDecade));
}

} // namespace

int offset_for_q(float q)
{
    double held = q;
    // The table's last entry is the lower bound and its first the upper.
    if (!(held >= q_table.back()))   // NaN too
        held = q_table.back();
    held = std::min(held, q_table.front());
    return static_cast<int>(-kLeftBasePx - kPxPerDecade * std::log10(kQCeiling - held));
}

float left_handle_q(double distance)
{
    return q_for(std::clamp(distance, kLeftMinDistance, kLeftMaxDistance), kLeftBasePx);
}

float right_handle_q(double distance)
{
    return q_for(std::clamp(distance, kRightMinDistance, kRightMaxDistance), kRightBasePx);
}

} // namespace qhandle
