/*
 * A modal message dialog sized from the shared ui_scale, with confirm and cancel buttons and a
 * clear button that stays hidden unless setup_reset_question shows it. Each button emits its
 * signal before closing, and the close deletes the dialog, so callers connect the signals before
 * running it and never touch it afterwards.
 */
#include "WarnningDlg.h"

#include "ui_WarnningDlg.h"

#include "DeviceGlobals.h"

namespace {
constexpr int kDialogWidth = 400;
constexpr int kDialogHeight = 200;
const char* const kInfoIcon = ":/TAVRO/resource/png/info.png";
}

WarnningDlg::WarnningDlg(QWidget* parent) : QDialog(parent), ui(new Ui::WarnningDlgClass)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    // Closing deletes the dialog, which lets show_warning create it without an owner.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("警告"));
    const double scale = ui_scale.load();
    // At scale 1.5 the dialog is fixed at 600 by 300 pixels.
    setFixedSize(static_cast<int>(scale * kDialogWidth), static_cast<int>(scale * kDialogHeight));
    ui->clearbtn->hide();
}

WarnningDlg::~WarnningDlg()
{
    delete ui;
}

void WarnningDlg::set_icon(const QPixmap& icon)
{
    ui->label->setPixmap(icon);
}

void WarnningDlg::set_text(const QString& text)
{
    ui->label_2->setText(text);
}

void WarnningDlg::set_cancel_visible(bool visible)
{
    ui->cancenBtn->setVisible(visible);
}

void WarnningDlg::set_cancel_text(const QString& text)
{
    ui->cancenBtn->setText(text);
}

void WarnningDlg::set_sure_text(const QString& text)
{
    ui->sureBtn->setText(text);
}

void WarnningDlg::setup_reset_question()
{
    setWindowTitle(tr("重置输出"));
    ui->label_2->setText(tr("输出配置清空或恢复默认"));
    ui->label->setPixmap(QPixmap(QString::fromLatin1(kInfoIcon)));
    ui->clearbtn->setText(tr("清空"));
    ui->clearbtn->show();
    ui->cancenBtn->setText(tr("默认"));
    // The confirm button is labelled as the cancel choice, so its si_sure means only closing here.
    ui->sureBtn->setText(tr("取消"));
    // Clear and default both change the device: Enter must only close.
    ui->sureBtn->setDefault(true);
    ui->sureBtn->setFocus();
}

void WarnningDlg::on_cancenBtn_clicked()
{
    // Emitting before close lets receivers act while the dialog still exists.
    emit si_cancel();
    close();
}

void WarnningDlg::on_sureBtn_clicked()
{
    emit si_sure();
    close();
}

void WarnningDlg::on_clearbtn_clicked()
{
    emit si_clear();
    close();
}

void WarnningDlg::show_warning(const QString& text)
{
    auto* notice = new WarnningDlg(nullptr);
    notice->set_icon(QPixmap(QStringLiteral(":/TAVRO/resource/png/warnning.png")));
    notice->set_cancel_visible(false);
    notice->set_text(text);
    notice->exec();
}
