/*
 * Shows a frameless progress dialog that hosts a ReadBackSequence. The first show starts the
 * sequence, at once or after a set delay. The sequence's progress drives the bar, and its request,
 * ready and error signals are passed on as the dialog's own. The device slots below forward to the
 * sequence unchanged. Until the sequence reports finished, Escape and window close are refused;
 * once closed, the dialog deletes itself.
 */
#include "LinkProcessDlg.h"

#include "ui_LinkProcessDlg.h"

#include <QCloseEvent>
#include <QShowEvent>

LinkProcessDlg::LinkProcessDlg(QWidget* parent)
    : QDialog(parent), ui(new Ui::LinkProcessDlgClass)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("进度提示"));

    // The sequence is a member, so its connections end with the dialog.
    connect(&sequence_, &ReadBackSequence::si_progress, ui->progressBar, &QProgressBar::setValue);
    connect(&sequence_, &ReadBackSequence::si_request_devdata, this, &LinkProcessDlg::si_request_devdata);
    connect(&sequence_, &ReadBackSequence::si_data_readyed, this, &LinkProcessDlg::si_data_readyed);
    connect(&sequence_, &ReadBackSequence::si_load_error, this, &LinkProcessDlg::si_load_error);
    // The launcher also routes the worker's model error into si_load_error;
    // connected first, this stops the watchdog before the launcher reacts.
    connect(this, &LinkProcessDlg::si_load_error, &sequence_, &ReadBackSequence::stop);
}

LinkProcessDlg::~LinkProcessDlg()
{
    delete ui;
}

// Must be called before the first show; after that, started is set and the delay is never read.
void LinkProcessDlg::set_delayed_start(int delay_ms)
{
    delayed_start = true;
    delay_ms_ = delay_ms;
}

int LinkProcessDlg::progress_value() const
{
    return ui->progressBar->value();
}

void LinkProcessDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent runs on every re-show; the sequence starts only on the first.
    if (started)
        return;
    started = true;
    if (delayed_start)
        sequence_.start_delayed(delay_ms_);
    else
        sequence_.start();
}

// Escape reaches reject; while the sequence runs, it is dropped and the dialog stays open.
void LinkProcessDlg::reject()
{
    if (sequence_.finished())
        QDialog::reject();
}

void LinkProcessDlg::closeEvent(QCloseEvent* event)
{
    // A close request during the read-back is ignored, so the window stays until the sequence
    // finishes.
    if (sequence_.finished())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

// Each slot forwards one-to-one; all read-back state lives in the sequence.
void LinkProcessDlg::sl_dev_msg() { sequence_.sl_dev_msg(); }
void LinkProcessDlg::sl_out_channel_data(int channel_id) { sequence_.sl_out_channel_data(channel_id); }
void LinkProcessDlg::sl_channel_load_success() { sequence_.sl_channel_load_success(); }
void LinkProcessDlg::sl_mix_source() { sequence_.sl_mix_source(); }
void LinkProcessDlg::sl_mix_high_data(int channel_id) { sequence_.sl_mix_high_data(channel_id); }
void LinkProcessDlg::sl_mix_blc_data(int channel_id) { sequence_.sl_mix_blc_data(channel_id); }
void LinkProcessDlg::sl_mix_blc_data_success() { sequence_.sl_mix_blc_data_success(); }
void LinkProcessDlg::sl_eq_data_load(int channel_id, int eq_id) { sequence_.sl_eq_data_load(channel_id, eq_id); }
void LinkProcessDlg::sl_Eq_data_success() { sequence_.sl_Eq_data_success(); }
