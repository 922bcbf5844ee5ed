#include "MenuButtonWidth.h"

#include "ScaledRoom.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <algorithm>

namespace {
// The style sheet's arrow part at the design size.
constexpr int kArrowWidth = 14;
const char* const kArrowSheet = "QToolButton::menu-button{width:%1px;}";

int arrow_width(const QToolButton* button)
{
    QStyleOptionToolButton option;
    option.initFrom(button);
    option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    option.features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::HasMenu;
    option.toolButtonStyle = button->toolButtonStyle();
    return button->style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, button).width();
}
}

void MenuButtonWidth::fit(QToolButton* button, const QStringList& texts)
{
    const QWidget* parent = button->parentWidget();
    fit(button, texts, parent ? parent->contentsRect().width() : QWIDGETSIZE_MAX);
}

// The style sheet style centres the name across the whole button and paints
// the arrow part over its right end: the name is whole when the button has
// an arrow's width free on both sides of it.
void MenuButtonWidth::fit(QToolButton* button, const QStringList& texts, int room)
{
    button->ensurePolished();
    const QFontMetrics metrics(button->font());
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    const int needed = widest + 2 * arrow_width(button) + 2 * frame;
    // A little air on both sides of the name where the parent has room.
    const int airy = needed + metrics.averageCharWidth();
    button->setMinimumWidth(std::max(needed, std::min(airy, room)));
}

void MenuButtonWidth::scale_arrow(QToolButton* button, double scale)
{
    const int width = ScaledRoom::shrunk_below_design(kArrowWidth, scale);
    button->setStyleSheet(width < kArrowWidth ? QString::fromLatin1(kArrowSheet).arg(width) : QString());
}
