#pragma once

#include <qcustomplot.h>

// The room the graph keeps around its axis rectangle for the tick labels,
// and inside it for the points at the ends of the ranges.
namespace axisroom {

// The largest tick label of the axis, measured as QCustomPlot measures it.
QSize largest_tick_label(const QCPAxis* axis, const QLocale& locale);

// From the axis rectangle's edge to the near side of a tick label.
int tick_label_distance(const QCPAxis* axis);

// Half a point's extent, rounded up, and pixels for the rounding of the
// positions and for QCustomPlot, which maps a vertical range from the
// rectangle's bottom row to one pixel above its top.
int point_pad(int extent);

// [lower, upper] widened so that it spans `length` pixels less `pad` at each
// end, on a linear or a logarithmic axis; a length with no room for the pads
// leaves it as it is.
QCPRange padded_linear_range(double lower, double upper, int length, int pad);
QCPRange padded_log_range(double lower, double upper, int length, int pad);

} // namespace axisroom
