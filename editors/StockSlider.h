#pragma once

#include <QList>
#include <QSlider>

// A slider whose linear positions map piecewise linearly onto a rising table
// of values, positions_per_step positions between two neighbouring values.
class StockSlider : public QSlider {
    Q_OBJECT
public:
    explicit StockSlider(QWidget* parent = nullptr);

    void set_steps(const QList<int>& steps, int positions_per_step);
    // Moves the slider to the position of value; outside the table the
    // position stays.
    void set_mapped_value(int value);

    int mapped_value() const { return mapped_value_; }

signals:
    void si_ValueChange(int value);

public slots:
    void sl_valueChange(int value);

private:
    QList<int> steps_;
    int positions_per_step_ = 0;
    int position_ = 0;
    int mapped_value_ = 0;
};
