#pragma once

#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

class QCustomPlot;
class QSlider;
class QWidget;

// What a window's state leaves on its widgets: how far each slider's
// handle can travel, the graph's tick-label font, and the geometry and
// typeface of every widget, to compare one state with another.
namespace window_state {

// The distance, in pixels, the handle's centre moves from the slider's
// minimum to its maximum, from the style's own geometry.
int slider_travel(const QSlider* slider);

// Every slider under root, in the order of the widget tree.
struct Travel {
    QString name;
    int pixels = 0;
};
QVector<Travel> slider_travels(QWidget* root);

// The least travel of each kind of slider, by name, for the log.
QString travel_summary(const QVector<Travel>& travels);

// Each slider keeps at least half its reference travel times the scale.
QStringList check_travels(const QVector<Travel>& shown, const QVector<Travel>& reference, double scale);

// Both axes' tick labels are drawn at the given pixel size.
QStringList check_tick_font(const QCustomPlot* plot, int pixel_size);

// The geometry of every widget under root that is shown.
using Geometries = QHash<const QWidget*, QRect>;
Geometries geometries(QWidget* root);

// Widgets shown as expected that are hidden now or stand elsewhere.
QStringList compare_geometries(const Geometries& now, const Geometries& expected);

// The typeface every widget under root that is shown draws in: the family
// and pixel size the font matches on this machine, and the spacing of its
// letters.
struct Typeface {
    QString family;
    int pixel_size = 0;
    double letter_spacing = 0;
    bool operator==(const Typeface& other) const
    {
        return family == other.family && pixel_size == other.pixel_size && letter_spacing == other.letter_spacing;
    }
};
using Typefaces = QHash<const QWidget*, Typeface>;
Typefaces typefaces(QWidget* root);

// Widgets shown as expected that draw in another typeface now.
QStringList compare_typefaces(const Typefaces& now, const Typefaces& expected);

// The text field of every shown spin box draws in its box's typeface,
// family and pixel size.
QStringList check_box_fields(QWidget* root);

} // namespace window_state
