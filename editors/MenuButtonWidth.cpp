#include "MenuButtonWidth.h"

#include <QFontMetrics>
#include <QToolButton>
#include <algorithm>

void MenuButtonWidth::fit(QToolButton* button, const QStringList& texts)
{
    button->ensurePolished();
    const QFontMetrics metrics(button->font());
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    const int chrome = button->sizeHint().width() - metrics.horizontalAdvance(button->text());
    // The style sheet's arrow box is wider than the hint allows for.
    int width = chrome + widest + 2 * metrics.averageCharWidth();
    if (const QWidget* parent = button->parentWidget())
        width = std::min(width, parent->contentsRect().width());
    button->setMinimumWidth(width);
}
