#include "AboutDlg.h"

#include "ui_AboutDlg.h"

#include "DeviceGlobals.h"

#include <QLabel>
#include <QShowEvent>

const char* const AboutDlg::kPicture = ":/TAVRO/resource/png/infologo.png";
const QByteArray AboutDlg::kDeviceInfoRequest("\xF0\x00\xFF\xFF", 4);

AboutDlg::AboutDlg(QWidget* parent, double scale) : QDialog(parent), ui(new Ui::AboutDlgClass)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setFixedSize(static_cast<int>(scale * kWidth), static_cast<int>(scale * kHeight));
    scale_row_heights(scale);
    setAttribute(Qt::WA_DeleteOnClose);
    picture_.load(QString::fromLatin1(kPicture));
}

// The form's rows are as tall as at the scale of 1: left so in a smaller
// dialog they take the logo's room and squash it to a sliver.
void AboutDlg::scale_row_heights(double scale)
{
    for (QLabel* row : findChildren<QLabel*>())
        if (row != ui->label)
            row->setMinimumHeight(static_cast<int>(scale * row->minimumHeight()));
}

AboutDlg::~AboutDlg()
{
    delete ui;
}

bool AboutDlg::query_device(const QString& device_name, const QString& mcu_name)
{
    if (!device_connected.load())
        return false;
    asked_ = true;
    emit si_get_devmsg(kDeviceInfoRequest);
    ui->appMsg->setText(device_name + mcu_name);
    return true;
}

void AboutDlg::set_end_hook(std::function<void()> hook)
{
    end_hook_ = std::move(hook);
}

void AboutDlg::done(int result)
{
    if (asked_ && end_hook_) {
        // Once only, even if done() comes again.
        auto hook = std::move(end_hook_);
        end_hook_ = nullptr;
        hook();
    }
    QDialog::done(result);
}

void AboutDlg::sl_set_devmsg(QString text)
{
    ui->devMsg->setText(text);
}

void AboutDlg::showEvent(QShowEvent* event)
{
    ui->label->setPixmap(picture_.scaled(ui->label->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    QDialog::showEvent(event);
}
