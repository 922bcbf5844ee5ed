#pragma once

#include "ui_SeniorSettingDlg.h"

#include <QDialog>

// The advanced settings: the attenuation of the main source while the mix
// source plays, the noise gate and dynamic bass. Every change is stored in
// its global at once and, while a device is connected, announced for the
// worker; closing the dialog sends nothing more.
class SeniorSettingDlg : public QDialog {
    Q_OBJECT
public:
    explicit SeniorSettingDlg(QWidget* parent = nullptr);

signals:
    void si_system_set_attenuation_ration(int value);
    void si_system_set_noisegate(int on);
    void si_system_set_dbs(int on);

public slots:
    void on_checkBox_stateChanged(int state);
    void on_checkBox_2_stateChanged(int state);
    void on_spinBox_valueChanged(int value);

private:
    void show_globals();

    Ui::SeniorSettingDlgClass ui;
};
