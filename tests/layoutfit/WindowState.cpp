/*
 * Measures a window for the layout-fit tests and compares those measurements, returning one text
 * line per fault. The measurements are slider handle travel, plot tick-label font size, widget
 * geometries and typefaces. Snapshots are keyed by widget pointer, so a snapshot taken when the
 * window opens can be compared with a later one only while the same widgets live. Slider travels
 * are matched by list index, so both lists must come from the same widget tree.
 */
#include "WindowState.h"

#include "SliderStyleOption.h"

#include <QAbstractSpinBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QWidget>
#include <QMap>
#include <algorithm>
#include <cmath>
#include <qcustomplot.h>

namespace window_state {

namespace {

// Joins object names from w up to, but not including, its window, skipping unnamed widgets and
// those whose names start with "qt_". For example, slider "gain" in "eq" inside "band" gives
// "eq/band/gain".
QString path_of(const QWidget* w)
{
    QStringList names;
    for (const QWidget* at = w; at && !at->isWindow(); at = at->parentWidget())
        if (!at->objectName().isEmpty() && !at->objectName().startsWith(QLatin1String("qt_")))
            names.prepend(at->objectName());
    return names.join(QLatin1Char('/'));
}

// The option is taken by value, so moving the handle leaves the caller's copy unchanged.
QRect handle_at(const QSlider* slider, QStyleOptionSlider option, int position)
{
    option.sliderPosition = position;
    option.sliderValue = position;
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
}

} // namespace

int slider_travel(const QSlider* slider)
{
    const QStyleOptionSlider option = slider_style_option(slider);
    const QPoint from = handle_at(slider, option, slider->minimum()).center();
    const QPoint to = handle_at(slider, option, slider->maximum()).center();
    // Distance between the handle centres at minimum and maximum, along the slider's axis. Centres
    // at x = 12 and x = 212 give 200 px.
    return slider->orientation() == Qt::Horizontal ? std::abs(to.x() - from.x()) : std::abs(to.y() - from.y());
}

QVector<Travel> slider_travels(QWidget* root)
{
    QVector<Travel> travels;
    for (QSlider* slider : root->findChildren<QSlider*>())
        if (slider->isVisibleTo(root))
            travels.append({path_of(slider), slider_travel(slider)});
    return travels;
}

QString travel_summary(const QVector<Travel>& travels)
{
    QMap<QString, int> least;
    for (const Travel& t : travels) {
        // The area and the slider's name: the band and strip sliders share one.
        const QString kind =
            t.name.section(QLatin1Char('/'), 0, 0) + QLatin1Char('/') + t.name.section(QLatin1Char('/'), -1);
        // Keeps the smallest travel per kind, so "eq/band3/gain" and "eq/band7/gain" report once
        // as "eq/gain". QMap sorts the kinds alphabetically.
        least[kind] = least.contains(kind) ? std::min(least[kind], t.pixels) : t.pixels;
    }
    QStringList parts;
    for (auto it = least.cbegin(); it != least.cend(); ++it)
        parts << QStringLiteral("%1 %2 px").arg(it.key()).arg(it.value());
    return QStringLiteral("slider travel ") + parts.join(QStringLiteral(", "));
}

QStringList check_travels(const QVector<Travel>& shown, const QVector<Travel>& reference, double scale)
{
    // A count mismatch makes index pairing meaningless, so it is the only fault reported.
    if (shown.size() != reference.size())
        return {QStringLiteral("%1 sliders shown, %2 at the reference size").arg(shown.size()).arg(reference.size())};
    QStringList faults;
    for (int i = 0; i < shown.size(); ++i) {
        // Half the scaled reference: a reference of 200 px at scale 0.5 needs 50 px.
        const double needed = reference.at(i).pixels * scale / 2.0;
        if (shown.at(i).pixels < needed)
            faults << QStringLiteral("slider %1: travel %2 px, needs %3 px (%4 px at 1920 x 1080)")
                          .arg(shown.at(i).name)
                          .arg(shown.at(i).pixels)
                          .arg(std::ceil(needed))
                          .arg(reference.at(i).pixels);
    }
    return faults;
}

QStringList check_tick_font(const QCustomPlot* plot, int pixel_size)
{
    QStringList faults;
    for (const QCPAxis* axis : {plot->xAxis, plot->yAxis}) {
        const QFont font = axis->tickLabelFont();
        // pixelSize() is -1 when the font was set in points, so the size QFontInfo resolves is
        // used instead.
        const int shown = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
        if (shown != pixel_size)
            faults << QStringLiteral("%1 %2 tick labels: %3 px, the application font is %4 px")
                          .arg(plot->objectName(), axis == plot->xAxis ? QStringLiteral("frequency")
                                                                       : QStringLiteral("gain"))
                          .arg(shown)
                          .arg(pixel_size);
    }
    return faults;
}

Geometries geometries(QWidget* root)
{
    Geometries shown;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (!w->isWindow() && w->isVisibleTo(root))
            shown.insert(w, w->geometry());
    return shown;
}

QStringList compare_geometries(const Geometries& now, const Geometries& expected)
{
    QStringList faults;
    // Only widgets in expected are checked, so a widget shown now but not at opening is not
    // reported.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (!now.contains(it.key())) {
            faults << QStringLiteral("%1 (%2): hidden, shown when opened")
                          .arg(path_of(it.key()), QLatin1String(it.key()->metaObject()->className()));
            continue;
        }
        const QRect was = it.value();
        const QRect is = now.value(it.key());
        if (is != was)
            faults << QStringLiteral("%1 (%2): at %3,%4 %5x%6, opened at %7,%8 %9x%10")
                          .arg(path_of(it.key()), QLatin1String(it.key()->metaObject()->className()))
                          .arg(is.x()).arg(is.y()).arg(is.width()).arg(is.height())
                          .arg(was.x()).arg(was.y()).arg(was.width()).arg(was.height());
    }
    return faults;
}

namespace {

Typeface typeface_of(const QWidget* w)
{
    // QFontInfo reports the family and size actually matched, not the ones requested. Letter
    // spacing comes from the requested font.
    const QFontInfo info(w->font());
    return {info.family(), info.pixelSize(), w->font().letterSpacing()};
}

QString describe(const Typeface& t)
{
    return QStringLiteral("\"%1\" %2 px, letters %3 px apart").arg(t.family).arg(t.pixel_size).arg(t.letter_spacing);
}

QString name_of(const QWidget* w)
{
    const QString path = path_of(w);
    return QStringLiteral("%1 (%2)").arg(path.isEmpty() ? w->objectName() : path,
                                         QLatin1String(w->metaObject()->className()));
}

} // namespace

Typefaces typefaces(QWidget* root)
{
    Typefaces shown;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (!w->isWindow() && w->isVisibleTo(root))
            shown.insert(w, typeface_of(w));
    return shown;
}

QStringList compare_typefaces(const Typefaces& now, const Typefaces& expected)
{
    QStringList faults;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const auto is = now.constFind(it.key());
        // Unlike compare_geometries, a widget missing from now is skipped here.
        if (is != now.cend() && !(*is == it.value()))
            faults << QStringLiteral("%1: draws in %2, opened in %3")
                          .arg(name_of(it.key()), describe(*is), describe(it.value()));
    }
    return faults;
}

QStringList check_box_fields(QWidget* root)
{
    QStringList faults;
    for (QAbstractSpinBox* box : root->findChildren<QAbstractSpinBox*>()) {
        // The first QLineEdit child is taken as the box's edit field.
        const QLineEdit* field = box->findChild<QLineEdit*>();
        if (!field || !box->isVisibleTo(root))
            continue;
        const Typeface own = typeface_of(box);
        const Typeface drawn = typeface_of(field);
        // The field may set its letters closer to fit a long value.
        if (drawn.family != own.family || drawn.pixel_size != own.pixel_size)
            faults << QStringLiteral("%1: the field draws in %2, the box's typeface is %3")
                          .arg(name_of(box), describe(drawn), describe(own));
    }
    return faults;
}

} // namespace window_state
