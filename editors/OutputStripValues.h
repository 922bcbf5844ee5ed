#pragma once

#include "DelayDoubleSpinBox.h"

#include <QIcon>
#include <QString>

// What the output strip shows and sends alike: the gain slider's scale, the
// delay's units and the mute button's icon.
namespace strip_values {

constexpr double kGainSliderScale = 10.0;   // the slider carries gain x 10
constexpr double kMaxDelayMs = 20.0;
constexpr double kCmPerMs = 34.6;
constexpr double kInchPerCm = 0.3937008;
constexpr const char* kVoiceIcon = ":/TAVRO/resource/png/voice.png";
constexpr const char* kMuteIcon = ":/TAVRO/resource/png/mute.png";

// A delay in ms in the box's unit (0 ms, 1 cm, 2 inch; any other shows ms),
// and back.
inline double delay_in_unit(double ms, int unit)
{
    if (unit == DelayDoubleSpinBox::kUnitCm)
        return ms * kCmPerMs;
    if (unit == DelayDoubleSpinBox::kUnitInch)
        return ms * kCmPerMs * kInchPerCm;
    return ms;
}

inline double delay_to_ms(double shown, int unit)
{
    if (unit == DelayDoubleSpinBox::kUnitCm)
        return shown / kCmPerMs;
    if (unit == DelayDoubleSpinBox::kUnitInch)
        return shown / kCmPerMs / kInchPerCm;
    return shown;
}

inline QIcon mute_icon(bool mute)
{
    return QIcon(QString::fromLatin1(mute ? kMuteIcon : kVoiceIcon));
}

} // namespace strip_values
