/*
 * Runs a preset load. The first show emits the slot's load request, blocks for a pause, then
 * starts the read-back sequence. The dialog forwards the sequence's progress, requests and end
 * signals unchanged. The device's replies arrive through the forwarding slots at the end, and any
 * load error, including a lost link, also stops the sequence.
 */
#include "LoadPresetDlg.h"

#include "ui_LoadPresetDlg.h"

#include "PresetRequests.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QThread>

LoadPresetDlg::LoadPresetDlg(int slot, QWidget* parent)
    : QDialog(parent), ui(new Ui::LoadPresetDlgClass), index(slot)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("进度提示"));
    // Applies the default timings so the watchdog has its interval even when set_timings is never
    // called.
    set_timings(timings_);

    connect(&sequence_, &ReadBackSequence::si_progress, ui->progressBar, &QProgressBar::setValue);
    connect(&sequence_, &ReadBackSequence::si_request_devdata, this, &LoadPresetDlg::si_request_devdata);
    connect(&sequence_, &ReadBackSequence::si_data_readyed, this, &LoadPresetDlg::si_data_readyed);
    connect(&sequence_, &ReadBackSequence::si_load_error, this, &LoadPresetDlg::si_load_error);
    // The launcher also routes the worker's model error into si_load_error;
    // connected first, this stops the watchdog before the launcher reacts.
    connect(this, &LoadPresetDlg::si_load_error, &sequence_, &ReadBackSequence::stop);
}

LoadPresetDlg::~LoadPresetDlg()
{
    delete ui;
}

void LoadPresetDlg::set_timings(const PresetTimings& timings)
{
    timings_ = timings;
    sequence_.set_watchdog_interval(timings.readback_watchdog_ms);
}

int LoadPresetDlg::progress_value() const
{
    return ui->progressBar->value();
}

// The load request goes out once, outside the read-back, so the watchdog
// never re-sends it.
void LoadPresetDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A second show, or one after the sequence has already ended, starts nothing.
    if (started || sequence_.finished())
        return;
    started = true;
    emit si_request_devdata(PresetRequests::load(index));
    // Blocks the GUI thread between the load request and the first read-back request, 1000 ms with
    // the default timings.
    QThread::msleep(static_cast<unsigned long>(timings_.load_to_readback_pause_ms));
    sequence_.start();
}

void LoadPresetDlg::sl_link_lost()
{
    if (sequence_.finished())
        return;
    // Through the constructor's connection this also stops the sequence; once the sequence has
    // finished, a lost link is ignored.
    emit si_load_error(kLinkLostError);
}

void LoadPresetDlg::reject()
{
    if (sequence_.finished())
        QDialog::reject();
}

void LoadPresetDlg::closeEvent(QCloseEvent* event)
{
    if (sequence_.finished())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

// Each reply slot hands the device's report straight to the sequence, which decides what it means.
void LoadPresetDlg::sl_dev_msg() { sequence_.sl_dev_msg(); }
void LoadPresetDlg::sl_out_channel_data(int channel_id) { sequence_.sl_out_channel_data(channel_id); }
void LoadPresetDlg::sl_channel_load_success() { sequence_.sl_channel_load_success(); }
void LoadPresetDlg::sl_mix_source() { sequence_.sl_mix_source(); }
void LoadPresetDlg::sl_mix_high_data(int channel_id) { sequence_.sl_mix_high_data(channel_id); }
void LoadPresetDlg::sl_mix_blc_data(int channel_id) { sequence_.sl_mix_blc_data(channel_id); }
void LoadPresetDlg::sl_mix_blc_data_success() { sequence_.sl_mix_blc_data_success(); }
void LoadPresetDlg::sl_eq_data_load(int channel_id, int eq_id) { sequence_.sl_eq_data_load(channel_id, eq_id); }
void LoadPresetDlg::sl_Eq_data_success() { sequence_.sl_Eq_data_success(); }
