#include "ScaledRoom.h"

#include <QWidget>
#include <algorithm>

int ScaledRoom::shrunk_below_design(int designed, double scale)
{
    return std::min(designed, std::max(1, int(scale * designed)));
}

void ScaledRoom::keep_style_height(const QList<QWidget*>& controls)
{
    for (QWidget* control : controls) {
        control->ensurePolished();
        const int needed = control->sizeHint().height();
        control->setMinimumHeight(needed);
        if (control->maximumHeight() < needed)
            control->setMaximumHeight(needed);
    }
}
