// The connections the constructor makes between the form's controls, the
// strips, the band editors, the graph, the window and the worker. All are of
// the automatic kind, so those that cross to the worker thread are queued.
// Every one is made with member pointers: several pairs differ in argument
// types (uint to int, uchar to int), which only the compiler checks.
#include "TAVRO.h"

#include "EqSettingWidget.h"
#include "OutSettingWidget.h"
#include "DelayDoubleSpinBox.h"
#include "StockDoubleSpinBox.h"
#include "StockSpinBox.h"
#include "WriteWorker.h"

// Makes the form, graph and worker connections in one pass; strips and band editors are connected
// one at a time through connect_strip and connect_band_editor. The worker pointer must already be
// set, since a connect with a null receiver makes no connection.
void TAVRO::connect_worker()
{
    connect_form_controls();
    connect_graph();
    connect_window_to_worker();
    connect_worker_to_window();
}

// The crossover panels and the link button reach only the window's own slots here; nothing in this
// group goes to the worker directly.
void TAVRO::connect_form_controls()
{
    connect(ui.hpass_butterBtn, &QRadioButton::toggled, this, &TAVRO::sl_hpass_butterBtn_toggled);
    connect(ui.hpass_besselBtn, &QRadioButton::toggled, this, &TAVRO::sl_hpass_besselBtn_toggled);
    connect(ui.hpass_linkBtn, &QRadioButton::toggled, this, &TAVRO::sl_hpass_linkBtn_toggled);
    connect(ui.hpass_slider, &StockSlider::si_ValueChange, this, &TAVRO::sl_hpass_slider_valueChanged);
    // QOverload<int>::of picks the int form of valueChanged; a bare member pointer cannot name one
    // signal out of an overloaded set, and this slot takes the number, not the text.
    connect(ui.hpass_freq_spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &TAVRO::sl_hpass_freq_spin_valueChanged);
    connect(ui.lpass_butterBtn, &QRadioButton::toggled, this, &TAVRO::sl_lpass_butterBtn_toggled);
    connect(ui.lpass_besselBtn, &QRadioButton::toggled, this, &TAVRO::sl_lpass_besselBtn_toggled);
    connect(ui.lpass_linkBtn, &QRadioButton::toggled, this, &TAVRO::sl_lpass_linkBtn_toggled);
    connect(ui.lpass_slider, &StockSlider::si_ValueChange, this, &TAVRO::sl_lpass_slider_valueChanged);
    connect(ui.lpass_freqSpin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &TAVRO::sl_lpass_freqSpin_valueChanged);
    connect(ui.outLinkBtn, &QPushButton::clicked, this, &TAVRO::sl_outLinkBtn_clicked);
}

// Graph edits go two ways: to the window's slots, which keep the window's own view of the bands
// and crossovers, and straight to the worker for the device.
void TAVRO::connect_graph()
{
    CustomEqPlot* plot = ui.eqPlot;
    connect(plot, &CustomEqPlot::si_bqf_changed, this, &TAVRO::load_bqf_data);
    connect(plot, &CustomEqPlot::si_bqf_selected, this, &TAVRO::sl_bqfItem_selected);
    connect(plot, &CustomEqPlot::si_update_passState, this, &TAVRO::update_pass_state);
    // The lambda passes the six crossover values through unchanged; with this as its context
    // object it is dropped when the window is destroyed.
    connect(plot, &CustomEqPlot::si_xover_changed, this,
            [this](int channel_id, int enable, int type, int function, float freq, int slope) {
                on_graph_xover_changed(channel_id, enable, type, function, freq, slope);
            });
    // The band editors' signals reach these same three worker slots, so an edit made on the graph
    // and one made in an editor become the same request.
    connect(plot, &CustomEqPlot::si_eqFreq_up2dev, worker, &WriteWorker::sl_channel_eq_set_freq);
    connect(plot, &CustomEqPlot::si_eqGain_up2dev, worker, &WriteWorker::sl_channel_eq_set_gain);
    connect(plot, &CustomEqPlot::si_eqQvalue_up2dev, worker, &WriteWorker::sl_channel_eq_set_q);
    connect(plot, &CustomEqPlot::si_eqFreqGain_up2dev, worker, &WriteWorker::sl_channel_eq_set_freqgain);
    // The window's si_channel_hpass_freq and si_channel_lpass_freq reach these same two slots, so
    // a crossover dragged on the graph and one set from the panel take one path to the device.
    connect(plot, &CustomEqPlot::si_channel_hpassfreq_up2dev, worker, &WriteWorker::sl_outchannel_set_hpassFreq);
    connect(plot, &CustomEqPlot::si_channel_lpassfreq_up2dev, worker, &WriteWorker::sl_outchannel_set_lpassFreq);
}

// Each window request is emitted as a signal rather than called on the worker, so it runs on the
// worker's thread in the order it was emitted.
void TAVRO::connect_window_to_worker()
{
    connect(this, &TAVRO::si_save_file, worker, &WriteWorker::sl_ready_saveScene);
    connect(this, &TAVRO::si_load_file, worker, &WriteWorker::sl_writefile);
    connect(this, &TAVRO::si_bin_file, worker, &WriteWorker::sl_binFile);
    connect(this, &TAVRO::si_factory_recovery, worker, &WriteWorker::sl_factory_reset);
    connect(this, &TAVRO::si_afm_model_update, worker, &WriteWorker::sl_system_set_amp);
    connect(this, &TAVRO::si_btg_update, worker, &WriteWorker::sl_system_set_btg);
    connect(this, &TAVRO::si_source_update, worker, &WriteWorker::sl_main_mix_source);
    connect(this, &TAVRO::si_outlink_update, worker, &WriteWorker::sl_system_set_linked);
    connect(this, &TAVRO::si_mainout_param_update, worker, &WriteWorker::sl_mainout_data);
    connect(this, &TAVRO::si_out_speakertype_update, worker, &WriteWorker::sl_outchannel_set_type);
    connect(this, &TAVRO::si_channel_hpass_freq, worker, &WriteWorker::sl_outchannel_set_hpassFreq);
    connect(this, &TAVRO::si_channel_hpass_slope, worker, &WriteWorker::sl_outchannel_set_hpassSlope);
    connect(this, &TAVRO::si_channel_hpass_type, worker, &WriteWorker::sl_outchannel_set_hpassType);
    connect(this, &TAVRO::si_channel_lpass_freq, worker, &WriteWorker::sl_outchannel_set_lpassFreq);
    connect(this, &TAVRO::si_channel_lpass_slope, worker, &WriteWorker::sl_outchannel_set_lpassSlope);
    connect(this, &TAVRO::si_channel_lpass_type, worker, &WriteWorker::sl_outchannel_set_lpassType);
    connect(this, &TAVRO::si_channel_reset, worker, &WriteWorker::sl_channel_reset);
    connect(this, &TAVRO::si_channel_clear, worker, &WriteWorker::sl_channel_clear);
    connect(this, &TAVRO::si_channel_eqSetting, worker, &WriteWorker::sl_chanel_function);
    // Heartbeat and device open, reopen, close and removal requests; their results come back
    // through connect_worker_to_window.
    connect(this, &TAVRO::si_heart_request, worker, &WriteWorker::sl_heart);
    connect(this, &TAVRO::si_dev_reopen, worker, &WriteWorker::sl_dev_reopen);
    connect(this, &TAVRO::si_dev_opens, worker, &WriteWorker::sl_dev_linked);
    connect(this, &TAVRO::si_dev_close, worker, &WriteWorker::sl_dev_dislinked);
    connect(this, &TAVRO::si_dev_removed, worker, &WriteWorker::sl_dev_removed);
}

// The worker's answers and device reports come back to slots that run on the window's thread.
void TAVRO::connect_worker_to_window()
{
    connect(worker, &WriteWorker::si_open_res, this, &TAVRO::sl_dev_openRes);
    // This is the return leg of the pass_queue round trip in resume_heartbeat_after_worker: it
    // arrives only after every request queued before it, so the resume cannot be undone by a later
    // si_Heartstop.
    connect(worker, &WriteWorker::si_queue_passed, this, &TAVRO::resume_heartbeat_if_connected);
    connect(worker, &WriteWorker::si_reopen_res, this, &TAVRO::sl_dev_reopne_res);
    connect(worker, &WriteWorker::si_curdev_removed, this, &TAVRO::sl_curdev_removed);
    connect(worker, &WriteWorker::si_update_source, this, &TAVRO::sl_update_inputSource);
    connect(worker, &WriteWorker::si_hear_msg, this, &TAVRO::sl_heart_pcReceive);
    connect(worker, &WriteWorker::si_Receive, this, &TAVRO::sl_Receive);
    // si_Heartstop is the pause announcement the worker sends with a request; the resume above has
    // to come after it.
    connect(worker, &WriteWorker::si_Heartstop, this, &TAVRO::sl_Heartstop);
    connect(worker, &WriteWorker::si_master_vol, this, &TAVRO::sl_update_mainVol);
    connect(worker, &WriteWorker::si_process_chanel_function, this, &TAVRO::sl_process_chanel_function);
    // Both lambdas take the worker's uchar and forward it to the window's handlers; with this as
    // context they stop when the window goes away.
    connect(worker, &WriteWorker::si_afmModel_change, this, [this](uchar index) { on_amp_mode_changed(index); });
    connect(worker, &WriteWorker::si_master_mute, this, [this](uchar mute) { on_master_mute(mute); });
}

// Called once for each output strip. Each strip follows the window's width through si_ResizeWindow
// and sends its gain, delay, mute and phase straight to the worker.
void TAVRO::connect_strip(OutSettingWidget* strip)
{
    connect(this, &TAVRO::si_ResizeWindow, strip, &OutSettingWidget::sl_ResizeWindow);
    connect(strip, &OutSettingWidget::si_channel_type_changed, this, &TAVRO::sl_update_outtype);
    connect(strip, &OutSettingWidget::si_channel_selecte, this, &TAVRO::sl_outchannel_selected);
    connect(strip, &OutSettingWidget::si_linkout_update_gain, this, &TAVRO::sl_linkout_update_gain);
    connect(strip, &OutSettingWidget::si_up2dev_gain, worker, &WriteWorker::sl_outchannel_set_gain);
    connect(strip, &OutSettingWidget::si_up2dev_delay, worker, &WriteWorker::sl_outchannel_set_delay);
    connect(strip, &OutSettingWidget::si_up2dev_mute, worker, &WriteWorker::sl_outchannel_set_mute);
    connect(strip, &OutSettingWidget::si_up2dev_phase, worker, &WriteWorker::sl_outchannel_set_phase);
    // The boxes are found by object name; if a strip has none, findChild gives null and
    // connect_spin_keys makes no connection.
    connect_spin_keys(strip->findChild<StockDoubleSpinBox*>(QStringLiteral("gainDspin")));
    connect_spin_keys(strip->findChild<DelayDoubleSpinBox*>(QStringLiteral("delayDspin")));
}

// Called once for each band editor; its three value boxes get the same left and right key handling
// as the strips' boxes.
void TAVRO::connect_band_editor(EqSettingWidget* editor)
{
    connect(this, &TAVRO::si_ResizeWindow, editor, &EqSettingWidget::sl_ResizeWindow);
    connect(editor, &EqSettingWidget::si_eq_changed, this, &TAVRO::sl_eq_changed);
    // The editor reports a bool; the window's slot takes an int.
    connect(editor, &EqSettingWidget::si_eq_selected, this, &TAVRO::sl_eq_selected);
    connect(editor, &EqSettingWidget::si_up2dev_eq_freq, worker, &WriteWorker::sl_channel_eq_set_freq);
    connect(editor, &EqSettingWidget::si_up2dev_eq_gain, worker, &WriteWorker::sl_channel_eq_set_gain);
    connect(editor, &EqSettingWidget::si_up2dev_eq_qValue, worker, &WriteWorker::sl_channel_eq_set_q);
    connect_spin_keys(editor->q_box());
    connect_spin_keys(editor->gain_box());
    connect_spin_keys(editor->freq_box());
}

// The first cast that matches decides which pair of signals is connected; a null box or one of any
// other type connects nothing. Calling this twice for one box makes duplicate connections, so each
// key would be handled twice.
void TAVRO::connect_spin_keys(QObject* box)
{
    // Each box type declares its own key signals, so each needs its own pair of connects even
    // though all of them lead to the same two slots.
    if (auto* spin = qobject_cast<StockSpinBox*>(box)) {
        connect(spin, &StockSpinBox::si_SpinBoxKeyLeft, this, &TAVRO::sl_SpinBoxKeyLeft);
        connect(spin, &StockSpinBox::si_SpinBoxKeyRight, this, &TAVRO::sl_SpinBoxKeyRight);
    } else if (auto* delay = qobject_cast<DelayDoubleSpinBox*>(box)) {
        connect(delay, &DelayDoubleSpinBox::si_SpinBoxKeyLeft, this, &TAVRO::sl_SpinBoxKeyLeft);
        connect(delay, &DelayDoubleSpinBox::si_SpinBoxKeyRight, this, &TAVRO::sl_SpinBoxKeyRight);
    } else if (auto* dspin = qobject_cast<StockDoubleSpinBox*>(box)) {
        connect(dspin, &StockDoubleSpinBox::si_SpinBoxKeyLeft, this, &TAVRO::sl_SpinBoxKeyLeft);
        connect(dspin, &StockDoubleSpinBox::si_SpinBoxKeyRight, this, &TAVRO::sl_SpinBoxKeyRight);
    }
}
