#pragma once

#include <QPoint>
#include <QWidget>

namespace Ui {
class StatementDlg;
}

// The privacy statement and terms of use in a frameless window that is
// dragged by its title. Deletes itself when closed.
class StatementDlg : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 650;
    static const char* const kCloseIcon;

    explicit StatementDlg(QWidget* parent = nullptr);
    ~StatementDlg() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Ui::StatementDlg* ui;
    QPoint press_offset_;       // from the window's corner to the press
    bool dragging_ = false;     // the press hit the title
};
