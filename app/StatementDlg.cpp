/*
 * Shows the statement form in a fixed-size frameless window whose close button closes and so
 * deletes it, and moves the window while a press that began on the title label is dragged.
 */
#include "StatementDlg.h"

#include "ui_StatementDlg.h"

#include <QIcon>
#include <QMouseEvent>

const char* const StatementDlg::kCloseIcon = ":/TAVRO/resource/png/title_close.ico";

StatementDlg::StatementDlg(QWidget* parent) : QWidget(parent), ui(new Ui::StatementDlg)
{
    ui->setupUi(this);
    connect(ui->closeBtn, &QPushButton::clicked, this, &QWidget::close);
    setFixedSize(kWidth, kHeight);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    ui->closeBtn->setIcon(QIcon(QString::fromLatin1(kCloseIcon)));
}

StatementDlg::~StatementDlg()
{
    delete ui;
}

void StatementDlg::mousePressEvent(QMouseEvent* event)
{
    // Example: frame at (100,100), press at (130,110) gives offset (30,10); moving the cursor to
    // (230,210) puts the frame at (200,200), keeping the grab point under the cursor.
    press_offset_ = event->globalPos() - frameGeometry().topLeft();
    dragging_ = childAt(event->pos()) == ui->label_title;
    QWidget::mousePressEvent(event);
}

void StatementDlg::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_)
        move(event->globalPos() - press_offset_);
    QWidget::mouseMoveEvent(event);
}

void StatementDlg::mouseReleaseEvent(QMouseEvent* event)
{
    setCursor(Qt::ArrowCursor);
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}
