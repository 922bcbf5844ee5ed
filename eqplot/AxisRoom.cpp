/*
 * Measures the pixels an axis needs around the axis rectangle, and widens ranges so that points at
 * the ends stay inside it. Tick labels are generated by the axis's own ticker with its number
 * format. The range padding is computed in value space, or in log space for a logarithmic axis, so
 * that `pad` pixels are left at each end.
 */
#include "AxisRoom.h"

#include <algorithm>
#include <cmath>

namespace axisroom {

QSize largest_tick_label(const QCPAxis* axis, const QLocale& locale)
{
    QVector<double> ticks;
    QVector<QString> labels;
    axis->ticker()->generate(axis->range(), locale, axis->numberFormat().at(0), axis->numberPrecision(), ticks,
                             nullptr, &labels);
    const QFontMetrics metrics(axis->tickLabelFont());
    QSize largest;
    for (const QString& label : labels)
        largest = largest.expandedTo(
            metrics.boundingRect(0, 0, 0, 0, Qt::TextDontClip | Qt::AlignCenter, label).size());
    return largest;
}

int tick_label_distance(const QCPAxis* axis)
{
    return axis->offset() + std::max(0, axis->tickLengthOut()) + axis->tickLabelPadding();
}

int point_pad(int extent)
{
    constexpr int kSparePx = 2;
    // A point 9 pixels across gives 5 + 2 = 7.
    return (extent + 1) / 2 + kSparePx;
}

QCPRange padded_linear_range(double lower, double upper, int length, int pad)
{
    if (length <= 2 * pad)
        return QCPRange(lower, upper);
    // For 0..100 over 120 pixels with a pad of 10 there is 1 unit per pixel, giving -10..110.
    const double per_pixel = (upper - lower) / (length - 2 * pad);
    return QCPRange(lower - pad * per_pixel, upper + pad * per_pixel);
}

QCPRange padded_log_range(double lower, double upper, int length, int pad)
{
    const QCPRange logs = padded_linear_range(std::log(lower), std::log(upper), length, pad);
    return QCPRange(std::exp(logs.lower), std::exp(logs.upper));
}

} // namespace axisroom
