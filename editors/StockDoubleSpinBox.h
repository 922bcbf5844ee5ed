#pragma once

#include <QDoubleSpinBox>

// A double spin box that selects its whole text on focus and reports the
// Left and Right keys, so that its owner can move the focus between boxes.
class StockDoubleSpinBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit StockDoubleSpinBox(QWidget* parent = nullptr);

    // The value to show for `value`: 0 when it reads as zero at the box's
    // decimals, so that the box never holds a negative zero ("-0.0"), which
    // a typed "-0" gives, or a gain a hair below zero from the records.
    double without_negative_zero(double value) const;
    // For a value the box reported: when it reads as zero but is not a
    // plain 0, the box is set to 0 with its signals blocked. Returns the
    // value to use.
    double drop_negative_zero(double reported);

signals:
    void si_SpinBoxKeyLeft();
    void si_SpinBoxKeyRight();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};
