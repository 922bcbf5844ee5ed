/*
 * Maps slider positions through a step table. set_steps sets the range to positions_per_step
 * positions for each gap between entries. sl_valueChange, connected to valueChanged, interpolates
 * the table value and emits it. set_mapped_value goes the other way by finding the gap that holds
 * the value and calling setValue; when the position changes, the slot derives mapped_value_ again.
 */
#include "StockSlider.h"

#include <algorithm>

StockSlider::StockSlider(QWidget* parent) : QSlider(parent)
{
    connect(this, &QSlider::valueChanged, this, &StockSlider::sl_valueChange);
}

void StockSlider::set_steps(const QList<int>& steps, int positions_per_step)
{
    steps_ = steps;
    positions_per_step_ = positions_per_step;
    setRange(0, positions_per_step * std::max(0, static_cast<int>(steps.size()) - 1));
}

void StockSlider::sl_valueChange(int value)
{
    const int per_step = positions_per_step_;
    const int n = steps_.size();
    if (n == 0 || per_step <= 0)
        return;
    position_ = value;
    // A range set by a form before the table may reach past the table's ends.
    const int position = std::clamp(value, 0, per_step * (n - 1));
    const int k = position / per_step;
    // At the last position k is n - 1, so d is 0 and the result is the last entry.
    const int d = k + 1 < n ? steps_[k + 1] - steps_[k] : 0;
    // With steps {0, 10, 100} and 4 per step, position 6 lies in gap 1 with d = 90, giving 90 / 4
    // * 2 + 10 = 55.
    mapped_value_ = static_cast<int>(static_cast<double>(d) / per_step * (position % per_step) + steps_[k]);
    emit si_ValueChange(mapped_value_);
}

void StockSlider::set_mapped_value(int value)
{
    mapped_value_ = value;
    const int per_step = positions_per_step_;
    int position = this->value();
    for (int k = 0; k + 1 < steps_.size(); ++k) {
        const int low = steps_[k];
        const int high = steps_[k + 1];
        if (low <= value && value <= high) {
            if (high == low || per_step <= 0)
                position = k * per_step;
            else
                position = static_cast<int>((value - low) / (static_cast<double>(high - low) / per_step) + k * per_step);
            break;
        }
    }
    setValue(position);
}
