#pragma once

#include "ui_OutLinkDlg.h"

#include <QDialog>

// Asks which side of every left/right pair is copied onto the other before
// the outputs are linked. Confirming emits si_sure with the direction and
// accepts the dialog; every other end (cancel, the title-bar close, Escape)
// rejects it.
class OutLinkDlg : public QDialog {
    Q_OBJECT
public:
    OutLinkDlg(QWidget* parent, double scale);

signals:
    void si_sure(int linkType);

public slots:
    void on_l2rBtn_toggled(bool checked);
    void on_r2lBtn_toggled(bool checked);
    void on_cancelBtn_clicked();
    void on_sureBtn_clicked();

private:
    void choose(QPushButton* chosen, QPushButton* other, bool checked);

    Ui::OutLinkDlgClass ui;
};
