#pragma once

#include <QSpinBox>

// A spin box that selects its whole text on focus and reports the Left and
// Right keys, so that its owner can move the focus between boxes.
class StockSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit StockSpinBox(QWidget* parent = nullptr);

signals:
    void si_SpinBoxKeyLeft();
    void si_SpinBoxKeyRight();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};
