// The room around and inside the axis rectangle: the margins for the tick
// labels and the ranges' spare for the points at their ends.
#include "CustomEqPlot.h"

#include "AxisRoom.h"
#include "BqfItem.h"
#include "ScreenMetrics.h"
#include "ValueStrItem.h"

namespace {
// Sizes are designed for a 1920 x 1080 screen and grow in whole steps.
constexpr int kDesignWidth = 1920;
constexpr int kDesignHeight = 1080;
constexpr int kSideMarginPx = 40;
constexpr int kTopBottomMarginPx = 30;
}

// The steps give no margin at all below 1920 x 1080, and QCustomPlot leaves
// out a tick label that would cross the widget's edge: each side keeps at
// least the room its labels take.
void CustomEqPlot::set_margins_for_screen()
{
    const int side = ScreenMetrics::width() / kDesignWidth * kSideMarginPx;
    const int top_bottom = ScreenMetrics::height() / kDesignHeight * kTopBottomMarginPx;
    const QMargins room = tick_label_room();
    axisRect()->setAutoMargins(QCP::msNone);
    axisRect()->setMargins(QMargins(std::max(side, room.left()), std::max(top_bottom, room.top()),
                                    std::max(side, room.right()), std::max(top_bottom, room.bottom())));
}

// The gain labels stand left of the axis rectangle and the frequency labels
// below it; the labels at the ends are centred on an edge, so half of one
// lies beyond it.
QMargins CustomEqPlot::tick_label_room() const
{
    const QSize gain = axisroom::largest_tick_label(yAxis, locale());
    const QSize freq = axisroom::largest_tick_label(xAxis, locale());
    const int half_freq_width = (freq.width() + 1) / 2;
    const int half_gain_height = (gain.height() + 1) / 2;
    const int beside = axisroom::tick_label_distance(yAxis) + gain.width();
    const int below = axisroom::tick_label_distance(xAxis) + freq.height();
    return QMargins(std::max(beside, half_freq_width), half_gain_height, half_freq_width,
                    std::max(below, half_gain_height));
}

// QCustomPlot copies the widget's font into the axes when it makes them,
// and the points and the value text take the font of their time, so a later
// font reaches them only from here. Points made afterwards take it too; the
// ranges then make room for the points' new size.
void CustomEqPlot::set_label_pixel_size(int pixels)
{
    if (pixels <= 0)
        return;
    label_pixel_size = pixels;
    for (QCPAxis* axis : {xAxis, yAxis})
        axis->setTickLabelFont(with_label_size(axis->tickLabelFont()));
    for (BqfItem* point : points())
        point->setFont(with_label_size(point->font()));
    value_text->setFont(with_label_size(value_text->font()));
    set_margins_for_screen();
    replot(rpQueuedReplot);
}

QFont CustomEqPlot::with_label_size(QFont font) const
{
    if (label_pixel_size > 0)
        font.setPixelSize(label_pixel_size);
    return font;
}

// QCustomPlot puts the ends of a range on the edges of the axis rectangle,
// where a point would stand half outside it. Each range keeps half a point
// to spare at both ends, so that a point at 20 Hz, at the top frequency or at
// +-12 dB is drawn whole inside the rectangle.
void CustomEqPlot::fit_ranges_to_points()
{
    const QSize point = largest_point_extent();
    const QRect plot_area = axisRect()->rect();
    const int side_pad = axisroom::point_pad(point.width());
    const int top_bottom_pad = axisroom::point_pad(point.height());
    const QCPRange freqs = axisroom::padded_log_range(kGraphMinFreq, top_freq, plot_area.width(), side_pad);
    const QCPRange gains =
        axisroom::padded_linear_range(kGraphMinGain, kGraphMaxGain, plot_area.height(), top_bottom_pad);
    if (freqs == xAxis->range() && gains == yAxis->range())
        return;
    xAxis->setRange(freqs);
    yAxis->setRange(gains);
    // This replot made its ticks before the layout, for the old ranges;
    // the next one makes them for these.
    replot(rpQueuedReplot);
}

// The points still to be made take the graph's label font; those already
// there have theirs.
QSize CustomEqPlot::largest_point_extent() const
{
    const QString size_text = QString::fromLatin1(kPointSizeText);
    QSize largest = BqfItem::extent(with_label_size(font()), size_text);
    for (const BqfItem* point : points())
        largest = largest.expandedTo(BqfItem::extent(point->font(), point->size_text));
    return largest;
}
