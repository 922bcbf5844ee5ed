#pragma once

// Where the Q handles sit beside a band point, and the Q a handle's place
// stands for. A handle lies o pixels left (the left handle) or -o - 7 pixels
// right (the right one) of the point, o = trunc(-14 - 40 log10(30 - Q)):
// from -16 at Q 28.852 to -72 at Q 0.404, so the handles part as Q falls.
namespace qhandle {

constexpr int kSizePx = 7;
constexpr int kVerticalOffsetPx = 15;

// Handle distances that keep Q inside the Q table.
constexpr double kLeftMinDistance = 16.3976;
constexpr double kLeftMaxDistance = 72.8493;
constexpr double kRightMinDistance = 9.3976;
constexpr double kRightMaxDistance = 65.8493;

// o for a Q; the Q is first held to the Q table's range, since a device
// reply may carry one of 30 or more, where the logarithm has no value.
int offset_for_q(float q);

// Q, in single precision and not yet snapped, for a left handle whose left
// edge lies `distance` pixels left of the point, or a right handle whose
// left edge lies `distance` pixels right of it. The distance is clamped.
float left_handle_q(double distance);
float right_handle_q(double distance);

} // namespace qhandle
