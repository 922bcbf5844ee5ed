#pragma once

#include "PresetSlotButtons.h"

#include <QDialog>
#include <QString>

namespace Ui {
class PresetSaveDlgClass;
}

// The picker of the six device presets for saving: a click on a slot opens
// the rename dialog, whose confirmation asks for the current settings to be
// saved into that slot; a right click asks for the slot to be deleted. Made
// once by the main window and reused; it is not deleted when closed.
class PresetSaveDlg : public QDialog {
    Q_OBJECT
public:
    explicit PresetSaveDlg(QWidget* parent = nullptr);
    ~PresetSaveDlg() override;

    // The name slot index shows (empty outside 0-5).
    QString slot_name(int index) const;
    // Texts of the new language: the form's while no device is connected
    // (the device's names stay while one is), the title always.
    void retranslate();

signals:
    void si_delete_preset(int index);
    void si_savePreset(int index, QString name, bool renamed);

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

    Ui::PresetSaveDlgClass* ui;
    PresetSlotButtons slot_buttons_;
};
