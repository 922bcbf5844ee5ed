#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class PresetRenameDlgClass;
}

// Confirms or changes a preset's name before the current settings are saved
// into its slot. Made for one use without a parent; deleted when closed.
class PresetRenameDlg : public QDialog {
    Q_OBJECT
public:
    explicit PresetRenameDlg(QWidget* parent = nullptr);
    ~PresetRenameDlg() override;

    // Call before showing: the line edit's text and the name compared with.
    void set_name(const QString& name);
    void set_index(int index);

signals:
    void si_rename(int index, QString name, bool renamed);

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    Ui::PresetRenameDlgClass* ui;
    int index = 0;
    QString initial_name;
};
