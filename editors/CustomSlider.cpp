/*
 * Draws short tick lines at chosen values beside a slider's groove, then lets QSlider paint its
 * own groove and handle over them. set_tick_values appends to the stored values, so calling it
 * twice keeps the values from both calls.
 */
#include "CustomSlider.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QStyle>
#include <QStyleOptionSlider>

namespace {
const QColor kTickColor("#939393");
constexpr int kLeftTickNear = 2;   // pixels left of the groove
constexpr int kLeftTickFar = 9;
constexpr int kRightTickNear = 3;  // pixels right of the groove
constexpr int kRightTickFar = 10;
}

CustomSlider::CustomSlider(QWidget* parent) : QSlider(parent) {}

void CustomSlider::set_tick_values(const QList<int>& values)
{
    for (int v : values)
        tick_values_.append(v);
}

void CustomSlider::paintEvent(QPaintEvent* event)
{
    draw_ticks();
    QSlider::paintEvent(event);
}

void CustomSlider::draw_ticks()
{
    // With no values there is nothing to draw, and equal bounds would divide by zero below.
    if (tick_values_.isEmpty() || maximum() == minimum())
        return;
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const int hh = handle.height();
    const int gt = groove.top();
    const int gl = groove.left();
    const int gr = groove.right();
    const int gh = groove.bottom() - gt + 1;

    QPainter painter(this);
    painter.setPen(QPen(kTickColor, 1));
    for (int v : tick_values_) {
        // Maps the value onto the groove height less one handle height, then shifts it by half a
        // handle. Example with range -120..120, gt 0, gh 200 and hh 20: v=0 gives 120*180/240 + 0
        // + 10 = 100.
        const int y = static_cast<int>(static_cast<double>(v - minimum()) * (gh - hh) / (maximum() - minimum())
                                       + gt + hh / 2);
        // Each tick spans 2 to 9 pixels left of the groove and 3 to 10 pixels right of it.
        painter.drawLine(gl - kLeftTickNear, y, gl - kLeftTickFar, y);
        painter.drawLine(gr + kRightTickNear, y, gr + kRightTickFar, y);
    }
}
