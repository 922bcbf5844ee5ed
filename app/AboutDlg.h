#pragma once

#include <QByteArray>
#include <QDialog>
#include <QPixmap>
#include <QString>
#include <functional>

namespace Ui {
class AboutDlgClass;
}

// The software version and, while a device is connected, the device's
// version (from the last heartbeat reply) and model (asked for with the
// device-information request). Deletes itself when closed.
class AboutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 350;
    static constexpr int kHeight = 200;
    static const char* const kPicture;
    static const QByteArray kDeviceInfoRequest;   // F0 00 FF FF

    AboutDlg(QWidget* parent, double scale);
    ~AboutDlg() override;

    // While connected: asks the device for its model and shows the names of
    // the last heartbeat reply. Returns whether it asked.
    bool query_device(const QString& device_name, const QString& mcu_name);

    // Runs once when the dialog ends after it asked the device, answered or
    // not: the request paused the heartbeat.
    void set_end_hook(std::function<void()> hook);

    void done(int result) override;

signals:
    void si_get_devmsg(QByteArray data);

public slots:
    void sl_set_devmsg(QString text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void scale_row_heights(double scale);

    Ui::AboutDlgClass* ui;
    QPixmap picture_;
    std::function<void()> end_hook_;
    bool asked_ = false;
};
