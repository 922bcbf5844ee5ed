#include "ScaledRoom.h"

#include <QLabel>
#include <QSlider>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// Where a control's designed minimum and maximum are kept while a rule
// has changed them.
const char* const kDesignedMinimum = "scaledRoomDesignedMinimum";
const char* const kDesignedMaximum = "scaledRoomDesignedMaximum";

// The style sheet's slider handles at the design size: the length along
// the groove and the margin by which the handle stands out across it.
constexpr int kHandleLength = 24;
constexpr int kVerticalHandleMargin = 6;
constexpr int kHorizontalHandleMargin = 7;
const char* const kVerticalHandleSheet = "QSlider::handle:vertical{height:%1px;margin:0px -%2px;}";
const char* const kHorizontalHandleSheet = "QSlider::handle:horizontal{width:%1px;margin:-%2px 0px;}";
// The least share of its designed travel a slider's handle keeps.
constexpr double kLeastTravelShare = 0.5;

void remember_design(QWidget* control)
{
    if (control->property(kDesignedMinimum).isValid())
        return;
    control->setProperty(kDesignedMinimum, control->minimumSize());
    control->setProperty(kDesignedMaximum, control->maximumSize());
}

QSize designed_minimum(const QWidget* control)
{
    return control->property(kDesignedMinimum).toSize();
}

QSize designed_maximum(const QWidget* control)
{
    return control->property(kDesignedMaximum).toSize();
}

// The size hint of the control's text and style alone. A label's hint is
// grown to its minimum and kept until its text or font changes; setting its
// indent again drops what it kept.
QSize own_size_hint(QWidget* control)
{
    control->ensurePolished();
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setIndent(label->indent());
    return control->sizeHint();
}

} // namespace

int ScaledRoom::shrunk_below_design(int designed, double scale)
{
    return std::min(designed, std::max(1, int(scale * designed)));
}

void ScaledRoom::keep_style_height(const QList<QWidget*>& controls)
{
    for (QWidget* control : controls) {
        remember_design(control);
        control->setMinimumHeight(designed_minimum(control).height());
        const int needed = own_size_hint(control).height();
        control->setMinimumHeight(std::max(needed, designed_minimum(control).height()));
        control->setMaximumHeight(std::max(needed, designed_maximum(control).height()));
    }
}

void ScaledRoom::keep_text_size(const QList<QWidget*>& controls)
{
    for (QWidget* control : controls) {
        remember_design(control);
        control->setMinimumSize(designed_minimum(control));
        control->setMinimumSize(own_size_hint(control).expandedTo(designed_minimum(control)));
    }
}

void ScaledRoom::keep_slider_travel(QSlider* slider, int designed_travel, double scale)
{
    const bool vertical = slider->orientation() == Qt::Vertical;
    const int handle = shrunk_below_design(kHandleLength, scale);
    const int margin = shrunk_below_design(vertical ? kVerticalHandleMargin : kHorizontalHandleMargin, scale);
    const QString sheet = QString::fromLatin1(vertical ? kVerticalHandleSheet : kHorizontalHandleSheet);
    const QString wanted = handle < kHandleLength ? sheet.arg(handle).arg(margin) : QString();
    if (slider->styleSheet() != wanted)
        slider->setStyleSheet(wanted);

    remember_design(slider);
    const int length = handle + int(std::ceil(designed_travel * scale * kLeastTravelShare));
    if (vertical)
        slider->setMinimumHeight(std::max(length, designed_minimum(slider).height()));
    else
        slider->setMinimumWidth(std::max(length, designed_minimum(slider).width()));
}
