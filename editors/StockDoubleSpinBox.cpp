#include "StockDoubleSpinBox.h"

#include <QKeyEvent>
#include <QTimer>

StockDoubleSpinBox::StockDoubleSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {}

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
