/*
 * Maps slot indexes 0-5 to the six buttons given at construction. It reads and writes their texts
 * as slot names and spots right presses on them through an event filter.
 */
#include "PresetSlotButtons.h"

#include <QMouseEvent>
#include <QPushButton>

PresetSlotButtons::PresetSlotButtons(const Buttons& buttons) : buttons_(buttons) {}

QString PresetSlotButtons::name(int index) const
{
    // Out-of-range indexes, for example -1 or 6, give an empty name.
    if (index < 0 || index >= kSlotCount)
        return QString();
    return buttons_[index]->text();
}

void PresetSlotButtons::set_name(int index, const QString& name)
{
    if (index < 0 || index >= kSlotCount)
        return;
    buttons_[index]->setText(name);
}

std::array<QString, PresetSlotButtons::kSlotCount> PresetSlotButtons::names() const
{
    std::array<QString, kSlotCount> out;
    for (int i = 0; i < kSlotCount; ++i)
        out[i] = buttons_[i]->text();
    return out;
}

void PresetSlotButtons::set_names(const std::array<QString, kSlotCount>& names)
{
    for (int i = 0; i < kSlotCount; ++i)
        buttons_[i]->setText(names[i]);
}

void PresetSlotButtons::install_event_filter(QObject* filter)
{
    for (QPushButton* button : buttons_)
        button->installEventFilter(filter);
}

int PresetSlotButtons::right_press_slot(QObject* watched, QEvent* event) const
{
    if (event->type() != QEvent::MouseButtonPress)
        return -1;
    // The cast relies on the type check above; only a right button continues.
    if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
        return -1;
    for (int i = 0; i < kSlotCount; ++i) {
        // Compares pointers with the watched object; a press on any other object gives -1.
        if (buttons_[i] == watched)
            return i;
    }
    return -1;
}
