/*
 * Keeps a negative zero out of the box and reports Left and Right before the base class handles
 * them. selectAll is posted so that it runs after the base class's focus handling.
 */
#include "StockDoubleSpinBox.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <cmath>

StockDoubleSpinBox::StockDoubleSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {}

double StockDoubleSpinBox::without_negative_zero(double value) const
{
    // With 1 decimal, -0.04 gives round(-0.4), a negative zero that equals 0.0, so 0.0 is
    // returned. -0.06 gives -1 and is kept.
    return std::round(value * std::pow(10.0, decimals())) == 0.0 ? 0.0 : value;
}

double StockDoubleSpinBox::drop_negative_zero(double reported)
{
    const double shown = without_negative_zero(reported);
    // signbit catches -0.0 itself, which compares equal to 0.0.
    if (shown != reported || std::signbit(reported)) {
        const QSignalBlocker block(this);
        setValue(shown);
    }
    return shown;
}

void StockDoubleSpinBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Left)
        emit si_SpinBoxKeyLeft();
    else if (event->key() == Qt::Key_Right)
        emit si_SpinBoxKeyRight();
    QDoubleSpinBox::keyPressEvent(event);
}

void StockDoubleSpinBox::focusInEvent(QFocusEvent* event)
{
    QTimer::singleShot(0, this, &QAbstractSpinBox::selectAll);
    QDoubleSpinBox::focusInEvent(event);
}
