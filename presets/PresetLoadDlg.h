#pragma once

#include "PresetSlotButtons.h"

#include <QDialog>
#include <QString>

namespace Ui {
class PresetLoadDlgClass;
}

// The picker of the six device presets for loading: a click on a slot asks
// for that preset to be loaded, a right click for it to be deleted. Made
// once by the main window and reused; it is not deleted when closed.
class PresetLoadDlg : public QDialog {
    Q_OBJECT
public:
    explicit PresetLoadDlg(QWidget* parent = nullptr);
    ~PresetLoadDlg() override;

    // The name slot index shows (empty outside 0-5).
    QString slot_name(int index) const;
    // Texts of the new language: the form's while no device is connected
    // (the device's names stay while one is), the title always.
    void retranslate();

signals:
    void si_delete_preset(int index);
    void si_load_preset(int index, QString name);

public slots:
    void sl_preset_rename(int index, QString name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_preBtn1_clicked();
    void on_preBtn2_clicked();
    void on_preBtn3_clicked();
    void on_preBtn4_clicked();
    void on_preBtn5_clicked();
    void on_preBtn6_clicked();

private:
    void slot_clicked(int index);
    void set_title();

    Ui::PresetLoadDlgClass* ui;
    PresetSlotButtons slot_buttons_;
};
