/*
 * The firmware file dialog. The browse button fills the line edit through a replaceable file
 * chooser, which is the system open dialog by default, and emits si_save_filename. An event filter
 * swaps the browse button's icon on hover. The update button either shows a modal not-connected
 * notice or emits si_device_upgrade with the line edit's current text.
 */
#include "UpgradeDlg.h"

#include "ui_UpgradeDlg.h"

#include "DeviceGlobals.h"
#include "WarnningDlg.h"

#include <QEvent>
#include <QFileDialog>
#include <QIcon>
#include <QPixmap>

const char* const UpgradeDlg::kIcon = ":/TAVRO/resource/png/upgrade.png";
const char* const UpgradeDlg::kHoverIcon = ":/TAVRO/resource/png/upgrade_hover.png";

namespace {
const char* const kWarningIcon = ":/TAVRO/resource/png/warnning.png";

QString system_file_dialog(QWidget* parent, const QString& caption, const QString& start)
{
    return QFileDialog::getOpenFileName(parent, caption, start, QStringLiteral("*"));
}
} // namespace

UpgradeDlg::UpgradeDlg(QWidget* parent)
    : QDialog(parent), ui(new Ui::UpgradeDlgClass), choose_file_(system_file_dialog)
{
    ui->setupUi(this);
    setStyleSheet(QStringLiteral("QDialog{background-color:#32363f}"));
    // Replaces every window flag with a plain dialog that has only a close button.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kWidth, kHeight);
    setWindowTitle(tr("固件升级"));
    // Without WA_Hover the button gets no HoverEnter or HoverLeave events for the filter to act
    // on.
    ui->pushButton->setAttribute(Qt::WA_Hover);
    ui->pushButton->installEventFilter(this);
}

UpgradeDlg::~UpgradeDlg()
{
    delete ui;
}

void UpgradeDlg::set_path(const QString& path)
{
    ui->lineEdit->setText(path);
}

QString UpgradeDlg::path() const
{
    return ui->lineEdit->text();
}

void UpgradeDlg::set_file_chooser(FileChooser chooser)
{
    choose_file_ = std::move(chooser);
}

bool UpgradeDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->pushButton) {
        if (event->type() == QEvent::HoverEnter)
            ui->pushButton->setIcon(QIcon(QString::fromLatin1(kHoverIcon)));
        else if (event->type() == QEvent::HoverLeave)
            ui->pushButton->setIcon(QIcon(QString::fromLatin1(kIcon)));
    }
    // The filter only changes icons and never consumes an event.
    return QDialog::eventFilter(watched, event);
}

void UpgradeDlg::on_pushButton_clicked()
{
    const QString chosen = choose_file_(this, tr("选择固件文件"), ui->lineEdit->text());
    // A cancelled choice returns an empty string, which clears the field and is still emitted.
    ui->lineEdit->setText(chosen);
    emit si_save_filename(chosen);
}

void UpgradeDlg::on_cancelBtn_clicked()
{
    close();
}

void UpgradeDlg::on_updateBtn_clicked()
{
    if (!device_connected.load()) {
        // The notice has no parent and is run modally; the upgrade signal is not sent.
        auto* notice = new WarnningDlg(nullptr);
        notice->set_text(tr("设备未连接"));
        notice->set_icon(QPixmap(QString::fromLatin1(kWarningIcon)));
        notice->set_cancel_visible(false);
        notice->exec();
        return;
    }
    emit si_device_upgrade(ui->lineEdit->text());
}
