/*
 * Makes a Q handle that reports each cursor x while pressed, through si_qvalue_changed. It repeats
 * the last x through si_dll_qvalue_changed on each tick of the timer and once at release. It sets
 * the shared drag flag for the span of the press.
 */
#include "QValueItem.h"

#include "EqGraphConstants.h"
#include "PointDragging.h"

#include <QTimer>

namespace {
const QColor kHandleColor(2, 136, 255);
}

QValueItem::QValueItem(QCustomPlot* plot) : QCPItemRect(plot), send_timer(new QTimer(this))
{
    setPen(QPen(kHandleColor, 1));
    setBrush(Qt::NoBrush);
    send_timer->setInterval(kDragSendIntervalMs);
    // The timer repeats the last x even when the cursor stays still.
    connect(send_timer, &QTimer::timeout, this, [this] { emit si_dll_qvalue_changed(last_pixel_x); });
}

void QValueItem::mousePressEvent(QMouseEvent* event, const QVariant&)
{
    point_dragging = true;
    pressed = true;
    send_timer->start();
    event->accept();
}

void QValueItem::mouseMoveEvent(QMouseEvent* event, const QPointF&)
{
    // Moves without a press on this handle are ignored.
    if (!pressed)
        return;
    last_pixel_x = qRound(event->localPos().x());
    emit si_qvalue_changed(last_pixel_x);
}

void QValueItem::mouseReleaseEvent(QMouseEvent*, const QPointF&)
{
    point_dragging = false;
    pressed = false;
    send_timer->stop();
    emit si_dll_qvalue_changed(last_pixel_x);
}
