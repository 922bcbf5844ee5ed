#include "StockLineEdit.h"

#include <QTimer>

StockLineEdit::StockLineEdit(QWidget* parent) : QLineEdit(parent) {}

void StockLineEdit::focusInEvent(QFocusEvent* event)
{
    // Posted so that it runs after the base class has placed the cursor.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
    QLineEdit::focusInEvent(event);
}
