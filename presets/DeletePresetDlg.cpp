/*
 * Runs one preset-delete exchange. The first show sends si_delete and arms a single-shot resend
 * timer, which repeats the request until any progress arrives. Progress of 100 marks the slot
 * deleted and closes the dialog; a lost link shows a notice and closes it. done() reports the
 * outcome through si_exchange_ended once, whichever way the dialog ends.
 */
#include "DeletePresetDlg.h"

#include "ui_DeletePresetDlg.h"

#include "ProgressNotice.h"

namespace {
constexpr int kComplete = 100;
}

DeletePresetDlg::DeletePresetDlg(int slot, QWidget* parent)
    : QDialog(parent), ui(new Ui::DeletePresetDlgClass), index(slot)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("删除进度"));
    resend_timer.setSingleShot(true);
    // Applies the default timings, so the resend interval is set even if set_timings is never
    // called.
    set_timings(timings_);
    connect(&resend_timer, &QTimer::timeout, this, &DeletePresetDlg::sl_resend);
}

DeletePresetDlg::~DeletePresetDlg()
{
    delete ui;
}

void DeletePresetDlg::set_timings(const PresetTimings& timings)
{
    timings_ = timings;
    resend_timer.setInterval(timings.delete_resend_ms);
}

int DeletePresetDlg::progress_value() const
{
    return ui->progressBar->value();
}

void DeletePresetDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (started || stopped_)
        return;
    started = true;
    // A negative slot never sends, so the dialog only waits.
    if (index >= 0)
        send_delete();
}

void DeletePresetDlg::send_delete()
{
    emit si_delete(index);
    // Single-shot: each send rearms it, so one resend follows per interval until progress is seen
    // or sending stops.
    resend_timer.start();
}

void DeletePresetDlg::sl_resend()
{
    if (stopped_ || progress_seen || index < 0)
        return;
    send_delete();
}

void DeletePresetDlg::sl_delete_process(int value)
{
    if (stopped_)
        return;
    progress_seen = true;
    resend_timer.stop();
    ui->progressBar->setValue(value);
    // Only exactly 100 completes; any other value only moves the bar.
    if (value != kComplete)
        return;
    stop_sending();
    deleted_ = true;
    emit si_delete_success(index);
    close();
}

void DeletePresetDlg::sl_link_lost()
{
    if (stopped_)
        return;
    stop_sending();
    ProgressNotice::show(ui->label, tr("未连接到设备"), timings_.notice_ms);
    close();
}

void DeletePresetDlg::stop_sending()
{
    stopped_ = true;
    resend_timer.stop();
}

void DeletePresetDlg::done(int result)
{
    stop_sending();
    // Closing, accepting and rejecting all reach done(), so this guard keeps si_exchange_ended to
    // one emission.
    if (!end_reported_) {
        end_reported_ = true;
        emit si_exchange_ended(deleted_);
    }
    QDialog::done(result);
}
