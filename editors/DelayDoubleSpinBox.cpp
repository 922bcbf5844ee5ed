/*
 * Keeps a delay on a grid of quanta k*step_, each rounded to 0.001, where step_index_ is the
 * current k. The wheel moves one quantum at a time. Enter and losing focus snap a typed value down
 * to the quantum at or below it. A value above max_value_ becomes max_value_ at index max_steps_.
 * The Left and Right keys also emit signals before the base class handles them.
 */
#include "DelayDoubleSpinBox.h"

#include <QKeyEvent>
#include <QTimer>
#include <QWheelEvent>

DelayDoubleSpinBox::DelayDoubleSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {}

double DelayDoubleSpinBox::quantum_value(int k) const
{
    // Adding 0.5 before truncating rounds to the nearest thousandth. With step 1/48, k=1 gives
    // 20.833+0.5, truncated to 21, which is 0.021.
    return static_cast<int>(k * step_ * 1000 + 0.5) / 1000.0;
}

int DelayDoubleSpinBox::quantum_below(double v) const
{
    // Scans k from 0 to max_steps_, so the last interval checked ends at quantum max_steps_+1. A
    // negative value, or one beyond that interval, gives -1.
    for (int k = 0; k <= max_steps_; ++k) {
        if (quantum_value(k) <= v && v < quantum_value(k + 1))
            return k;
    }
    return -1;
}

void DelayDoubleSpinBox::snap_to_grid()
{
    const double v = value();
    if (v > max_value_) {
        step_index_ = max_steps_;
        setValue(max_value_);
        return;
    }
    const int k = quantum_below(v);
    // When no quantum is found, the typed value is left as it stands.
    if (k < 0)
        return;
    step_index_ = k;
    setValue(quantum_value(k));
}

void DelayDoubleSpinBox::show_step_index()
{
    const double q = quantum_value(step_index_);
    if (q > max_value_) {
        step_index_ = max_steps_;
        setValue(max_value_);
    } else {
        setValue(q);
    }
}

void DelayDoubleSpinBox::set_unit(int unit)
{
    unit_ = unit;
    switch (unit) {
    case kUnitMs: max_steps_ = kMsMaxSteps; break;
    case kUnitCm: max_steps_ = kCmMaxSteps; break;
    case kUnitInch: max_steps_ = kInchMaxSteps; break;
    default: break;
    }
    // step_ and step_index_ must already be set for the new unit, since this call only shows them.
    show_step_index();
}

void DelayDoubleSpinBox::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        // A purely horizontal or empty scroll: not a step, let the parent have it.
        event->ignore();
        return;
    }
    // Resyncs the index with the value shown, which the user may have typed, before stepping from
    // it.
    const int k = quantum_below(value());
    if (k >= 0)
        step_index_ = k;
    if (delta > 0) {
        if (step_index_ < max_steps_)
            ++step_index_;
    } else if (step_index_ > 0) {
        --step_index_;
    }
    show_step_index();
    event->accept();
}

void DelayDoubleSpinBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left: emit si_SpinBoxKeyLeft(); break;
    case Qt::Key_Right: emit si_SpinBoxKeyRight(); break;
    // Only Qt::Key_Enter snaps here; the base class still gets the key afterwards.
    case Qt::Key_Enter: snap_to_grid(); break;
    default: break;
    }
    QDoubleSpinBox::keyPressEvent(event);
}

void DelayDoubleSpinBox::focusInEvent(QFocusEvent* event)
{
    // Deferring selectAll to the event loop lets it run after the base focus-in handling below.
    QTimer::singleShot(0, this, &QAbstractSpinBox::selectAll);
    QDoubleSpinBox::focusInEvent(event);
}

void DelayDoubleSpinBox::focusOutEvent(QFocusEvent* event)
{
    snap_to_grid();
    QDoubleSpinBox::focusOutEvent(event);
}
