#pragma once

#include <QLineEdit>

// A line edit that selects its whole text when it gets the focus.
class StockLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit StockLineEdit(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
};
