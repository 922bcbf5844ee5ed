#pragma once

#include <QDialog>
#include <QString>
#include <functional>

namespace Ui {
class UpgradeDlgClass;
}

// Asks for the firmware image. Browsing stores the chosen path
// (si_save_filename); "更新" hands the path in the field on
// (si_device_upgrade) while a device is connected. Deletes itself when closed.
class UpgradeDlg : public QDialog {
    Q_OBJECT
public:
    // Asks the user for a file; an empty answer means cancelled.
    using FileChooser = std::function<QString(QWidget* parent, const QString& caption, const QString& start)>;

    static constexpr int kWidth = 350;
    static constexpr int kHeight = 237;
    static const char* const kIcon;
    static const char* const kHoverIcon;

    explicit UpgradeDlg(QWidget* parent = nullptr);
    ~UpgradeDlg() override;

    void set_path(const QString& path);
    QString path() const;
    void set_file_chooser(FileChooser chooser);

signals:
    void si_device_upgrade(QString fileName);
    void si_save_filename(QString fileName);

public slots:
    void on_pushButton_clicked();
    void on_cancelBtn_clicked();
    void on_updateBtn_clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Ui::UpgradeDlgClass* ui;
    FileChooser choose_file_;
};
