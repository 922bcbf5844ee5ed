#pragma once

#include <QDoubleSpinBox>

// Edits a delay on a fixed grid of quanta. The owner chooses the grid for
// the delay unit: it sets step_index, step and max_value, then calls
// set_unit, which fixes the number of quanta and shows the grid value.
class DelayDoubleSpinBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    enum Unit { kUnitMs = 0, kUnitCm = 1, kUnitInch = 2 };

    static constexpr double kMsStep = 1.0 / 48.0;
    static constexpr int kMsMaxValue = 20;
    static constexpr int kMsMaxSteps = 960;
    static constexpr int kCmMaxSteps = 692;
    static constexpr int kInchMaxSteps = 273;

    explicit DelayDoubleSpinBox(QWidget* parent = nullptr);

    void set_unit(int unit);

    void set_step_index(int index) { step_index_ = index; }
    void set_step(double quantum) { step_ = quantum; }
    void set_max_value(int value) { max_value_ = value; }

    int step_index() const { return step_index_; }
    double step() const { return step_; }
    int max_steps() const { return max_steps_; }
    int unit() const { return unit_; }
    int max_value() const { return max_value_; }

    // Grid value k, rounded to 0.001.
    double quantum_value(int k) const;

signals:
    void si_SpinBoxKeyLeft();
    void si_SpinBoxKeyRight();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The k with q(k) <= v < q(k + 1), or -1 when v lies on no quantum.
    int quantum_below(double v) const;
    void snap_to_grid();
    void show_step_index();

    int step_index_ = 0;
    double step_ = kMsStep;
    int max_steps_ = kMsMaxSteps;
    int unit_ = kUnitMs;
    int max_value_ = kMsMaxValue;
};
