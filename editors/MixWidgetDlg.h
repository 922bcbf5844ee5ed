#pragma once

#include "ui_MixWidgetDlg.h"

#include <QDialog>
#include <QList>

class MixChildWidget;
class StockSpinBox;

// The mixer: one row per input channel, one column per output, each cell
// the level of that input in that output. Only the rows of the current
// input source can be edited. Edits are stored in mix_matrix at once and,
// while a device is connected, announced cell by cell for the worker.
class MixWidgetDlg : public QDialog {
    Q_OBJECT
public:
    MixWidgetDlg(QWidget* parent, double scale);

    // The cell of a grid row and an output, or null.
    MixChildWidget* cell(int row, int output) const;
    QWidget* row_caption(int row) const;

signals:
    void si_mix_high_change(int out_id, int inputid, int percent);
    void si_mix_ble_change(int out_id, int inputid, int percent);
    void si_mix_coax_change(int out_id, int inputid, int percent);
    void si_mix_low_change(int out_id, int inputid, int percent);

public slots:
    void sl_mix_changed(int inputId, int outputId, int intype, int percent);
    void sl_update_inoutsource(uchar insource, uchar mixsource);
    void sl_SpinBoxKeyLeft();
    void sl_SpinBoxKeyRight();

private:
    void build_captions();
    void build_cells();
    void build_header();
    void fit_grid_width();
    QString caption_of(int row) const;
    void move_focus(int step);

    Ui::MixWidgetDlgClass ui;
    double dlg_scale;
    QList<StockSpinBox*> cell_focus_chain;
};
