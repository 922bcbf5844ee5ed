#pragma once

#include "ui_EqSettingWidget.h"

#include <QHash>
#include <QWidget>

class QTimer;

// One column of the equaliser panel: the on/off button, Q, gain and
// frequency of one EQ band of the edited output (current_output). Edits go
// into the output's record at once (mirrored to the linked partner by the
// record setters) and reach the device at most once per 500 ms per value
// and output, the value stored when the wait ends being the one sent.
class EqSettingWidget : public QWidget {
    Q_OBJECT
public:
    explicit EqSettingWidget(int bqf_id, QWidget* parent = nullptr);

    // Shows a band's values without emitting anything.
    void load_values(int freq, float gain, float q);
    // Graphic EQ: only the gain can be edited.
    void set_geq_mode(bool geq);
    void set_selected(bool on);

    int bqf_id() const { return bqf_id_; }
    bool is_selected() const { return selected_; }

    // The boxes the main window chains for Left/Right focus moves.
    StockDoubleSpinBox* q_box() const { return ui.qDspin; }
    StockDoubleSpinBox* gain_box() const { return ui.gainDspin; }
    StockSpinBox* freq_box() const { return ui.freqSpin; }
    // The column's rows, top to bottom, for captions beside them to follow.
    const QBoxLayout* rows_layout() const { return ui.verticalLayout; }

signals:
    void si_eq_changed(int bqf_id, int enable, float freq, float Q, float gain);
    void si_eq_selected(int bqf_id, bool selected);
    void si_up2dev_eq_gain(int channel_id, int bqf_id, float gain);
    void si_up2dev_eq_freq(int channel_id, int bqf_id, int freq);
    void si_up2dev_eq_qValue(int channel_id, int bqf_id, float qValue);

public slots:
    void on_radioButton_toggled(bool checked);
    void on_gainDspin_valueChanged(double value);
    void on_freqSpin_valueChanged(int value);
    void on_gainSlider_valueChanged(int value);
    void sl_ValueChange_qDspin(double dvalue);
    // The end of the wait of a value edited on output channel_id.
    void sl_gain_valueChanged(int channel_id);
    void sl_q_valueChanged(int channel_id);
    void sl_freq_valueChanged(int channel_id);
    void sl_ResizeWindow(int iHeight);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Single-shot send timers of one band value, one per output edited, so
    // that a send stays with the output its edit was made on.
    using SendSlot = void (EqSettingWidget::*)(int);
    struct SendTimers {
        SendSlot send;
        QHash<int, QTimer*> by_output;
    };

    void use_whole_width_for_values();
    void keep_text_heights();
    void fit_shown_value(QAbstractSpinBox* box);
    QList<QAbstractSpinBox*> value_boxes() const;
    void install_press_filter(QWidget* w);
    void select_if_needed();
    void report_band_changed(int output);
    void store_gain(float gain);
    void show_gain(float gain);
    void start_send(SendTimers& timers, int output);
    void cancel_send(SendTimers& timers, int output);
    double q_for_box_value(double dvalue) const;

    Ui::EqSettingWidgetClass ui;
    int bqf_id_;
    bool selected_ = false;
    double last_q_ = 0.0;   // none yet
    SendTimers gain_timers_{&EqSettingWidget::sl_gain_valueChanged, {}};
    SendTimers q_timers_{&EqSettingWidget::sl_q_valueChanged, {}};
    SendTimers freq_timers_{&EqSettingWidget::sl_freq_valueChanged, {}};
};
