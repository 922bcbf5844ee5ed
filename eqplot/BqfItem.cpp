/*
 * Draws and drives one filter point on the graph. A press sets the point_dragging flag, reports
 * the point and starts send_timer. Moves while pressed turn the cursor into a frequency, plus a
 * gain for bands, clamped to the graph's limits, and emit them for the graph to apply. Release
 * stops the timer and asks for one last send. Selecting a point starts glow_timer, whose replots
 * make draw advance the glow one step per repaint.
 */
#include "BqfItem.h"

#include "EqGraphConstants.h"
#include "PointDragging.h"

#include <QTimer>
#include <algorithm>

namespace {

constexpr int kGlowIntervalMs = 100;
constexpr int kGlowPeak = 60;
constexpr int kPaddingPx = 2;
const QColor kGlowColor(2, 136, 255);
const QColor kDiscColor(57, 50, 49);
const QColor kLabelColor(QStringLiteral("#ffffff"));

// Alphas of the glow's radial stops around the phase.
constexpr int kGlowCoreAlpha = 255;
constexpr int kGlowMidBase = 100;
constexpr int kGlowOuterBase = 10;

} // namespace

BqfItem::BqfItem(QCustomPlot* plot)
    : QCPItemText(plot), glow_timer(new QTimer(this)), send_timer(new QTimer(this)), glow_color(kGlowColor)
{
    setBrush(QBrush(kDiscColor));
    setPen(Qt::NoPen);
    setColor(kLabelColor);
    setPadding(QMargins(kPaddingPx, kPaddingPx, kPaddingPx, kPaddingPx));
    glow_timer->setInterval(kGlowIntervalMs);
    send_timer->setInterval(kDragSendIntervalMs);
    connect(glow_timer, &QTimer::timeout, this, &BqfItem::on_glow_timer);
    connect(send_timer, &QTimer::timeout, this, &BqfItem::on_send_timer);
}

BqfItem::~BqfItem()
{
    glow_timer->stop();
}

QSize BqfItem::extent(const QFont& font, const QString& size_text)
{
    const QRect text = QFontMetrics(font).boundingRect(0, 0, 0, 0, Qt::TextDontClip | Qt::AlignCenter, size_text);
    const int width = text.width() + 2 * kPaddingPx;
    const int height = text.height() + 2 * kPaddingPx;
    // The height is raised to at least the width because the disc's diameter is the box width.
    return QSize(width, std::max(width, height));
}

bool BqfItem::is_band() const
{
    // Any other id is treated as a crossover by emit_send_request.
    return bqf_id >= 0 && bqf_id <= kLastBand;
}

void BqfItem::select()
{
    selected = true;
    glow_timer->start();
}

void BqfItem::deselect()
{
    selected = false;
    glow_timer->stop();
}

void BqfItem::sl_dev_trans_timer_timeout()
{
}

void BqfItem::on_glow_timer()
{
    // Only requests a replot; the glow itself advances in draw.
    parentPlot()->replot(QCustomPlot::rpQueuedReplot);
}

void BqfItem::on_send_timer()
{
    emit_send_request();
}

void BqfItem::emit_send_request()
{
    if (is_band())
        emit si_timer_bqf_change(channel_id, bqf_id);
    else
        emit si_timer_xover_change(channel_id, bqf_id);
}

void BqfItem::mousePressEvent(QMouseEvent* event, const QVariant&)
{
    point_dragging = true;
    pressed = true;
    // Emitted before send_timer starts, so the receiver sees the press before any periodic send
    // request.
    emit si_bqf_pressed(channel_id, bqf_id);
    send_timer->start();
    event->accept();
}

void BqfItem::mouseMoveEvent(QMouseEvent* event, const QPointF&)
{
    if (!pressed)
        return;
    const QPoint pixel = event->pos();
    double freq = position->keyAxis()->pixelToCoord(pixel.x());
    // The frequency is clamped to kGraphMinFreq below and max_xover_freq above, for bands as well
    // as crossovers.
    freq = freq < kGraphMinFreq ? kGraphMinFreq : std::min(freq, static_cast<double>(max_xover_freq));
    if (!is_band()) {
        emit si_xover_change(channel_id, bqf_id, static_cast<float>(freq));
        return;
    }
    const double gain = std::clamp(position->valueAxis()->pixelToCoord(pixel.y()), kGraphMinGain, kGraphMaxGain);
    emit si_bqf_change(channel_id, bqf_id, static_cast<float>(freq), static_cast<float>(gain));
}

void BqfItem::mouseReleaseEvent(QMouseEvent*, const QPointF&)
{
    point_dragging = false;
    pressed = false;
    send_timer->stop();
    // The final request goes out even if the timer never fired, as with a click shorter than
    // kDragSendIntervalMs.
    emit_send_request();
}

// 10, 20, ... 60, 50, ... 0, 0, 10, ...: one step per repaint.
void BqfItem::advance_glow()
{
    // The peak is checked only while rising, so a glow_step that does not divide kGlowPeak can
    // pass it: with a step of 25 the phase goes 25, 50, 75 and then falls. draw_glow clamps the
    // alphas.
    if (glow_phase < kGlowPeak && glow_rising) {
        glow_phase += glow_step;
        return;
    }
    glow_rising = false;
    if (glow_phase <= 0)
        glow_rising = true;
    else
        glow_phase -= glow_step;
}

void BqfItem::draw_disc(QCPPainter* painter, const QRect& box)
{
    const double radius = box.width() / 2.0;
    painter->setPen(mainPen());
    painter->setBrush(mainBrush());
    painter->drawEllipse(QRectF(box).center(), radius, radius);
}

void BqfItem::draw_glow(QCPPainter* painter, const QRect& box)
{
    advance_glow();
    // The radius is the full box width, twice the disc's, centred on the point because the painter
    // is already translated there.
    const double r = box.width();
    QRadialGradient gradient(QPointF(0, 0), r);
    auto with_alpha = [this](int alpha) {
        QColor c = glow_color;
        c.setAlpha(std::clamp(alpha, 0, 255));
        return c;
    };
    gradient.setColorAt(0.1, with_alpha(kGlowCoreAlpha));
    gradient.setColorAt(0.3, with_alpha(kGlowCoreAlpha));
    // At phase 60 the mid stop has alpha 160 and the outer stop 70; at phase 0 they are 100 and
    // 10.
    gradient.setColorAt(0.5, with_alpha(glow_phase + kGlowMidBase));
    gradient.setColorAt(0.8, with_alpha(glow_phase + kGlowOuterBase));
    gradient.setColorAt(1.0, with_alpha(0));
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    painter->drawEllipse(QPointF(0, 0), r, r);
}

// As QCPItemText draws, but the box is measured from size_text so that every
// point has the same size whatever its label.
void BqfItem::draw(QCPPainter* painter)
{
    const QPointF pos(position->pixelPosition());
    QTransform transform = painter->transform();
    transform.translate(pos.x(), pos.y());
    painter->setFont(mainFont());
    const int flags = Qt::TextDontClip | mTextAlignment;
    QRect text_rect = painter->fontMetrics().boundingRect(0, 0, 0, 0, flags, size_text);
    QRect box = text_rect.adjusted(-mPadding.left(), -mPadding.top(), mPadding.right(), mPadding.bottom());
    const QPointF text_pos = getTextDrawPoint(QPointF(0, 0), box, mPositionAlignment);
    // The text sits inside the padding of the aligned box.
    text_rect.moveTopLeft(text_pos.toPoint() + QPoint(mPadding.left(), mPadding.top()));
    box.moveTopLeft(text_pos.toPoint());
    // The test is made in device coordinates, comparing the box with the clip rectangle.
    if (!transform.mapRect(box).intersects(painter->transform().mapRect(clipRect())))
        return;
    painter->setTransform(transform);
    if (selected)
        draw_glow(painter, box);
    else
        draw_disc(painter, box);
    painter->setPen(QPen(mainColor()));
    painter->drawText(text_rect, flags, mText);
}
