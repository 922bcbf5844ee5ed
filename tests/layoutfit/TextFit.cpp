#include "TextFit.h"

#include "BqfItem.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <QtMath>
#include <memory>
#include <qcustomplot.h>

namespace text_fit {
namespace {

const QChar kEllipsis(0x2026);
// An indicator drawn by the stylesheet may lose its rim to the button's
// edge and still read whole; losing more than this share of its width or
// height cuts it.
constexpr double kIndicatorLossAllowed = 0.2;
// The gap QCommonStyle leaves between a button's icon and its text.
constexpr int kIconTextGap = 4;

QString describe(const QWidget* w, const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QStringLiteral("%1 %2 \"%3\"").arg(QLatin1String(w->metaObject()->className()), w->objectName(), shown);
}

QString size_text(const QSize& s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

struct Visible {
    QRect rect;
    bool scrolled_out = false;
};

// The part of w that its ancestors do not clip, in w's coordinates. What a
// scroll area's viewport clips is out of view by design.
Visible visible_part(const QWidget* w)
{
    Visible v{w->rect()};
    QPoint offset;
    for (const QWidget* child = w; !child->isWindow() && child->parentWidget(); child = child->parentWidget()) {
        const QWidget* parent = child->parentWidget();
        offset += child->pos();
        const QRect clipped = v.rect & parent->rect().translated(-offset);
        const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
        if (clipped != v.rect && area && area->viewport() == parent)
            v.scrolled_out = true;
        v.rect = clipped;
    }
    return v;
}

// A visible widget stacked above w or above one of its ancestors that
// overlaps `area` (in w's coordinates).
const QWidget* covering(const QWidget* w, QRect area)
{
    for (const QWidget* child = w; !child->isWindow() && child->parentWidget(); child = child->parentWidget()) {
        const QWidget* parent = child->parentWidget();
        area.translate(child->pos());
        const QObjectList& siblings = parent->children();
        for (int i = siblings.indexOf(const_cast<QWidget*>(child)) + 1; i < siblings.size(); ++i) {
            const auto* s = qobject_cast<const QWidget*>(siblings.at(i));
            if (s && !s->isWindow() && s->isVisible() && s->geometry().intersects(area))
                return s;
        }
    }
    return nullptr;
}

// Pixels fainter than this are an antialiased rim nobody misses.
constexpr int kOpaqueAlpha = 128;

// The opaque part of a picture, in its own coordinates: a clear rim may
// fall off a control unseen.
QRect opaque_part(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) >= kOpaqueAlpha)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// A run of text as a widget's own paint event draws it, with the font the
// style really paints with (a stylesheet rule's font wins over a font the
// form set, which stays the widget's font()) and the pixels its glyphs
// cover, in the widget's coordinates.
struct TextRun {
    QString text;
    QRect ink;
};

class TextRecorder : public QPaintEngine {
public:
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            transform_ = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    // The defaults of the two polygon calls call each other.
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    // Each run is drawn alone with its own glyphs, so that its ink is known
    // to the pixel: glyph boxes from the font metrics are rounded outwards.
    void drawTextItem(const QPointF& origin, const QTextItem& item) override
    {
        const QFontMetricsF fm(item.font());
        const int room = qCeil(fm.height());
        const QRect area = transform_.mapRect(fm.tightBoundingRect(item.text()).translated(origin))
                               .toAlignedRect()
                               .adjusted(-room, -room, room, room);
        QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setPen(Qt::black);
            painter.translate(-area.topLeft());
            painter.setTransform(transform_, true);
            painter.drawTextItem(origin, item);
        }
        runs << TextRun{item.text(), opaque_part(image).translated(area.topLeft())};
    }
    Type type() const override { return QPaintEngine::User; }

    QList<TextRun> runs;

private:
    QTransform transform_;
};

// A paint device of the widget's size and resolution that keeps nothing
// but the text drawn on it.
class TextRecordingDevice : public QPaintDevice {
public:
    explicit TextRecordingDevice(const QWidget* w) : like_(w->size(), QImage::Format_ARGB32), dpi_(w->logicalDpiX())
    {
    }
    QPaintEngine* paintEngine() const override { return &engine_; }
    const QList<TextRun>& runs() const { return engine_.runs; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return like_.width();
        case PdmHeight: return like_.height();
        case PdmWidthMM: return like_.widthMM();
        case PdmHeightMM: return like_.heightMM();
        case PdmNumColors: return like_.colorCount();
        case PdmDepth: return like_.depth();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return dpi_;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QImage like_;
    int dpi_;
    mutable TextRecorder engine_;
};

QList<TextRun> painted_text(QWidget* w)
{
    TextRecordingDevice device(w);
    w->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
    return device.runs();
}

// `box`: where the style lays the text out; `clip`: what of the widget is
// painted, in its coordinates. The text is measured as painted.
void check_text(QStringList& faults, QWidget* w, const QString& text, const QRect& box, const QRect& clip)
{
    if (text.trimmed().isEmpty() || w->rect().isEmpty())
        return;
    for (const TextRun& run : painted_text(w)) {
        if (run.text.trimmed().isEmpty())
            continue;
        const QRect& ink = run.ink;
        if (run.text.contains(kEllipsis) && !text.contains(kEllipsis))
            faults << describe(w, text) + QStringLiteral(": elided to \"%1\"").arg(run.text);
        // A glyph over the style's border or past the widget's edge is lost.
        const QRect shown = box & clip;
        if (ink.width() > shown.width() || ink.height() > shown.height())
            faults << describe(w, run.text)
                          + QStringLiteral(": needs %1, has %2")
                                .arg(size_text(ink.size()), size_text(shown.size()));
        else if (!shown.contains(ink))
            faults << describe(w, run.text)
                          + QStringLiteral(": glyphs cut, ink %1 at (%2,%3), shown %4 at (%5,%6)")
                                .arg(size_text(ink.size()))
                                .arg(ink.x())
                                .arg(ink.y())
                                .arg(size_text(shown.size()))
                                .arg(shown.x())
                                .arg(shown.y());
        if (const QWidget* above = covering(w, ink & clip))
            faults << describe(w, run.text)
                          + QStringLiteral(": runs under %1 %2")
                                .arg(QLatin1String(above->metaObject()->className()), above->objectName());
    }
}

QSize drawn_size(const QIcon& icon, const QSize& size)
{
    return opaque_part(icon.pixmap(size).toImage()).size();
}

// A label's picture is drawn at its own size, aligned in the contents.
void check_label_picture(QStringList& faults, const QLabel* label, const QRect& box, const QRect& clip)
{
    const QPixmap picture = label->pixmap(Qt::ReturnByValue);
    if (picture.isNull() || label->hasScaledContents())
        return;
    const QRect placed = QStyle::alignedRect(label->layoutDirection(), label->alignment(), picture.size(), box);
    const QRect ink = opaque_part(picture.toImage()).translated(placed.topLeft());
    if (!ink.isEmpty() && !clip.contains(ink))
        faults << describe(label, QStringLiteral("<picture>"))
                      + QStringLiteral(": picture needs %1 at (%2,%3), shown %4 at (%5,%6)")
                            .arg(size_text(ink.size()))
                            .arg(ink.x())
                            .arg(ink.y())
                            .arg(size_text(clip.size()))
                            .arg(clip.x())
                            .arg(clip.y());
}

void check_label(QStringList& faults, QLabel* label, const QRect& clip)
{
    const int margin = label->margin();
    const QRect box = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    check_label_picture(faults, label, box, clip);
    check_text(faults, label, label->text(), box, clip);
}

void check_icon(QStringList& faults, const QAbstractButton* b, const QRect& clip)
{
    if (!b->text().isEmpty() || b->icon().isNull())
        return;
    const QSize icon = drawn_size(b->icon(), b->iconSize());
    if (clip.width() < icon.width() || clip.height() < icon.height())
        faults << describe(b, QString())
                      + QStringLiteral(": icon needs %1, shown %2").arg(size_text(icon), size_text(clip.size()));
}

void check_push_button(QStringList& faults, QPushButton* b, const QRect& clip)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    if (b->menu())
        opt.features |= QStyleOptionButton::HasMenu;
    if (b->isFlat())
        opt.features |= QStyleOptionButton::Flat;
    QRect box = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    if (!opt.icon.isNull() && !opt.text.isEmpty())
        box.setLeft(box.left() + opt.iconSize.width() + kIconTextGap);
    check_text(faults, b, b->text(), box, clip);
    check_icon(faults, b, clip);
}

void check_tool_button(QStringList& faults, QToolButton* b, const QRect& clip)
{
    QStyleOptionToolButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    opt.toolButtonStyle = b->toolButtonStyle();
    opt.arrowType = b->arrowType();
    opt.subControls = QStyle::SC_ToolButton;
    opt.features = QStyleOptionToolButton::None;
    if (b->menu())
        opt.features |= QStyleOptionToolButton::HasMenu;
    if (b->popupMode() == QToolButton::MenuButtonPopup) {
        opt.subControls |= QStyle::SC_ToolButtonMenu;
        opt.features |= QStyleOptionToolButton::MenuButtonPopup;
    }
    QRect box = b->style()->subControlRect(QStyle::CC_ToolButton, &opt, QStyle::SC_ToolButton, b);
    if (opt.features & QStyleOptionToolButton::MenuButtonPopup)
        box.setRight(b->style()->subControlRect(QStyle::CC_ToolButton, &opt, QStyle::SC_ToolButtonMenu, b).left() - 1);
    const bool has_icon = !opt.icon.isNull();
    if (has_icon && opt.toolButtonStyle == Qt::ToolButtonIconOnly) {
        check_icon(faults, b, clip);
        return;
    }
    if (has_icon && opt.toolButtonStyle == Qt::ToolButtonTextBesideIcon)
        box.setLeft(box.left() + opt.iconSize.width() + kIconTextGap);
    if (has_icon && opt.toolButtonStyle == Qt::ToolButtonTextUnderIcon)
        box.setTop(box.top() + opt.iconSize.height());
    check_text(faults, b, b->text(), box, clip);
    if (b->text().isEmpty())
        check_icon(faults, b, clip);
}

void check_indicator_button(QStringList& faults, QAbstractButton* b, bool radio, const QRect& clip)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    opt.state |= b->isChecked() ? QStyle::State_On : QStyle::State_Off;
    const QStyle* style = b->style();
    const QRect indicator =
        style->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opt, b);
    const QSize wanted(
        style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, &opt, b),
        style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, &opt, b));
    const QRect shown = indicator & clip;
    if (shown.width() < wanted.width() * (1 - kIndicatorLossAllowed)
        || shown.height() < wanted.height() * (1 - kIndicatorLossAllowed))
        faults << describe(b, b->text())
                      + QStringLiteral(": indicator needs %1, shown %2").arg(size_text(wanted), size_text(shown.size()));
    const QRect box =
        style->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, b);
    check_text(faults, b, b->text(), box, clip);
}

// Only a line edit whose text is not the user's to scroll through: a spin
// box's and a read-only one.
void check_line_edit(QStringList& faults, QLineEdit* edit, const QRect& clip)
{
    if (!edit->isReadOnly() && !qobject_cast<const QAbstractSpinBox*>(edit->parentWidget()))
        return;
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.rect = edit->rect();
    opt.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    QRect box = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit);
    box = box.marginsRemoved(edit->textMargins());
    // A line edit clips its text to its contents; a text wider than its
    // margins leave scrolls into them, so the whole contents rectangle
    // can hold it.
    check_text(faults, edit, edit->displayText(), box, box & clip);
}

void check_widget(QStringList& faults, QWidget* w)
{
    if (!w->isVisible())
        return;
    const Visible visible = visible_part(w);
    if (visible.scrolled_out)
        return;
    if (auto* label = qobject_cast<QLabel*>(w))
        check_label(faults, label, visible.rect);
    else if (auto* radio = qobject_cast<QRadioButton*>(w))
        check_indicator_button(faults, radio, true, visible.rect);
    else if (auto* box = qobject_cast<QCheckBox*>(w))
        check_indicator_button(faults, box, false, visible.rect);
    else if (auto* push = qobject_cast<QPushButton*>(w))
        check_push_button(faults, push, visible.rect);
    else if (auto* tool = qobject_cast<QToolButton*>(w))
        check_tool_button(faults, tool, visible.rect);
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        check_line_edit(faults, edit, visible.rect);
}

// QCustomPlot draws a left axis's labels right-aligned left of its ticks,
// a bottom axis's centred below them.
QRect tick_label_rect(const QCPAxis* axis, double tick, const QString& label)
{
    const QRect area = axis->axisRect()->rect();
    const QSize size = QFontMetrics(axis->tickLabelFont()).size(0, label);
    const int gap = axis->offset() + (axis->ticks() ? axis->tickLengthOut() : 0) + axis->tickLabelPadding();
    const int at = qRound(axis->coordToPixel(tick));
    if (axis->axisType() == QCPAxis::atLeft)
        return QRect(area.left() - gap - size.width(), at - size.height() / 2, size.width(), size.height());
    if (axis->axisType() == QCPAxis::atRight)
        return QRect(area.right() + 1 + gap, at - size.height() / 2, size.width(), size.height());
    if (axis->axisType() == QCPAxis::atTop)
        return QRect(at - size.width() / 2, area.top() - gap - size.height(), size.width(), size.height());
    return QRect(at - size.width() / 2, area.bottom() + 1 + gap, size.width(), size.height());
}

void check_axis(QStringList& faults, const QCPAxis* axis, const QRect& shown)
{
    const QString name = axis->axisType() == QCPAxis::atBottom ? QStringLiteral("x axis") : QStringLiteral("y axis");
    if (!axis->visible() || !axis->tickLabels()) {
        faults << name + QStringLiteral(": tick labels hidden");
        return;
    }
    const QVector<double> ticks = axis->tickVector();
    const QVector<QString> labels = axis->tickVectorLabels();
    int drawn = 0;
    for (int i = 0; i < ticks.size() && i < labels.size(); ++i) {
        if (labels[i].isEmpty())
            continue;
        // QCustomPlot draws every tick it has, and ticks made for an older
        // range stand off the axis, over the other axis's labels.
        if (!axis->range().contains(ticks[i])) {
            faults << name + QStringLiteral(": tick label \"%1\" drawn off the axis, whose range is %2 to %3")
                                 .arg(labels[i])
                                 .arg(axis->range().lower)
                                 .arg(axis->range().upper);
            continue;
        }
        ++drawn;
        const QRect rect = tick_label_rect(axis, ticks[i], labels[i]);
        if (!shown.contains(rect))
            faults << name
                          + QStringLiteral(": tick label \"%1\" needs %2 at (%3,%4), the graph shows %5")
                                .arg(labels[i], size_text(rect.size()))
                                .arg(rect.x())
                                .arg(rect.y())
                                .arg(size_text(shown.size()));
    }
    if (drawn == 0)
        faults << name + QStringLiteral(": no tick label");
}

// The disc of a point as BqfItem draws it, in the plot's coordinates.
QRect point_box(const BqfItem* point)
{
    const QFontMetrics fm(point->font());
    const QRect text = fm.boundingRect(0, 0, 0, 0, Qt::TextDontClip | point->textAlignment(), point->size_text);
    const QMargins pad = point->padding();
    QRect box(QPoint(0, 0), text.size() + QSize(pad.left() + pad.right(), pad.top() + pad.bottom()));
    const QPointF at = point->position->pixelPosition();
    const Qt::Alignment align = point->positionAlignment();
    int x = qRound(at.x());
    int y = qRound(at.y());
    if (align & Qt::AlignHCenter)
        x -= box.width() / 2;
    else if (align & Qt::AlignRight)
        x -= box.width();
    if (align & Qt::AlignVCenter)
        y -= box.height() / 2;
    else if (align & Qt::AlignBottom)
        y -= box.height();
    box.moveTopLeft(QPoint(x, y));
    return box;
}

} // namespace

QStringList check_widgets(QWidget* root)
{
    QStringList faults;
    check_widget(faults, root);
    for (QWidget* w : root->findChildren<QWidget*>())
        check_widget(faults, w);
    return faults;
}

QStringList check_plot(QCustomPlot* plot)
{
    QStringList faults;
    const QCPAxisRect* area = plot->axisRect();
    if (!area || area->rect().width() <= 0 || area->rect().height() <= 0)
        return {QStringLiteral("%1: no plot area").arg(plot->objectName())};
    const QRect shown = visible_part(plot).rect;
    for (const QCPAxis* axis : {plot->xAxis, plot->yAxis})
        check_axis(faults, axis, shown);
    for (int i = 0; i < plot->itemCount(); ++i) {
        const auto* point = qobject_cast<const BqfItem*>(plot->item(i));
        if (!point || !point->visible() || !point->is_band())
            continue;
        const QRect clip = point->clipToAxisRect() && point->clipAxisRect() ? point->clipAxisRect()->rect() : shown;
        const QRect box = point_box(point);
        if (!clip.contains(box))
            faults << QStringLiteral("band point \"%1\": needs %2 at (%3,%4), the plot area is %5 at (%6,%7)")
                          .arg(point->text(), size_text(box.size()))
                          .arg(box.x())
                          .arg(box.y())
                          .arg(size_text(clip.size()))
                          .arg(clip.x())
                          .arg(clip.y());
    }
    for (QString& f : faults)
        f.prepend(plot->objectName() + QStringLiteral(" "));
    return faults;
}

} // namespace text_fit
