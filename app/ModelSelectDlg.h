#pragma once

#include "ui_ModelSelectDlg.h"

#include <QDialog>

// Asks which of the three device models is connected, before the main
// window exists. OK stores the choice in model_index.
class ModelSelectDlg : public QDialog {
    Q_OBJECT
public:
    explicit ModelSelectDlg(QWidget* parent = nullptr);

private slots:
    void on_pushButton_clicked();

private:
    void set_popup_view(int screen_width);
    void apply_settings_language();
    void centre_combo_box();

    Ui::ModelSelectDlgClass ui;
};
