/*
 * The integer counterpart of StockDoubleSpinBox's key and focus handling. Left and Right are
 * announced and still passed to QSpinBox, and selectAll is posted on focus.
 */
#include "StockSpinBox.h"

#include <QKeyEvent>
#include <QTimer>

StockSpinBox::StockSpinBox(QWidget* parent) : QSpinBox(parent) {}

void StockSpinBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Left)
        emit si_SpinBoxKeyLeft();
    else if (event->key() == Qt::Key_Right)
        emit si_SpinBoxKeyRight();
    QSpinBox::keyPressEvent(event);
}

void StockSpinBox::focusInEvent(QFocusEvent* event)
{
    QTimer::singleShot(0, this, &QAbstractSpinBox::selectAll);
    QSpinBox::focusInEvent(event);
}
