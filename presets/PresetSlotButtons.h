#pragma once

#include <QString>
#include <array>

class QEvent;
class QObject;
class QPushButton;

// The six slot buttons of a preset picker: slot i is the (i+1)th button.
class PresetSlotButtons {
public:
    static constexpr int kSlotCount = 6;
    // A picker's size at scale 1; the main window scales it at each opening.
    static constexpr int kPickerWidth = 350;
    static constexpr int kPickerHeight = 200;
    using Buttons = std::array<QPushButton*, kSlotCount>;

    PresetSlotButtons() = default;
    explicit PresetSlotButtons(const Buttons& buttons);

    QString name(int index) const;              // empty outside 0-5
    void set_name(int index, const QString& name);   // other indexes ignored
    std::array<QString, kSlotCount> names() const;
    void set_names(const std::array<QString, kSlotCount>& names);

    void install_event_filter(QObject* filter);
    // The slot of a right-button press on one of the buttons, else -1.
    int right_press_slot(QObject* watched, QEvent* event) const;

private:
    Buttons buttons_{};
};
