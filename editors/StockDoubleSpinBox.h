#pragma once

#include <QDoubleSpinBox>

// A double spin box that selects its whole text on focus and reports the
// Left and Right keys, so that its owner can move the focus between boxes.
class StockDoubleSpinBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit StockDoubleSpinBox(QWidget* parent = nullptr);

signals:
    void si_SpinBoxKeyLeft();
    void si_SpinBoxKeyRight();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};
