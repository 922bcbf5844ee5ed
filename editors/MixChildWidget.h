#pragma once

#include "ui_MixChildWidget.h"

#include <QWidget>

// One cell of the mixer: how much of one input goes into one output, with
// an on/off button and a percent box. Switched off it shows 0 but keeps its
// level, so switching it on again brings the level back.
class MixChildWidget : public QWidget {
    Q_OBJECT
public:
    explicit MixChildWidget(QWidget* parent = nullptr);

    // Shows a level without emitting anything; kept within 0-100.
    void set_state(int percent);
    int percent() const { return percent_; }
    StockSpinBox* spin_box() const { return ui.spinBox; }

    int input_id = 0;
    int output_id = 0;
    int cell_kind = 0;

signals:
    void si_mix_change(int input_id, int out_putid, int intype, int percent);

public slots:
    void on_pushButton_toggled(bool checked);
    void on_spinBox_valueChanged(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show_switch(bool on);
    void show_level(int value);

    Ui::MixChildWidgetClass ui;
    int percent_ = 0;
};
