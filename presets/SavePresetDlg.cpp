/*
 * Drives one preset save through timers and reply slots. The first show either sends the name
 * payload or goes straight to the save request. The name payload is re-sent each rename_resend_ms
 * until sl_rename_result reports this slot. The save request is re-sent each save_resend_ms until
 * the first progress report, giving up after kSaveResendLimit re-sends. Progress 100 marks the
 * save done and closes; fail and sl_link_lost show a notice first, and done stops the timers and
 * reports the end once.
 */
#include "SavePresetDlg.h"

#include "ui_SavePresetDlg.h"

#include "PresetRequests.h"
#include "ProgressNotice.h"

#include <QThread>

namespace {
constexpr int kComplete = 100;
}

SavePresetDlg::SavePresetDlg(int slot, const QString& preset_name, bool rename_first, QWidget* parent)
    : QDialog(parent), ui(new Ui::SavePresetDlgClass), index(static_cast<uint8_t>(slot)), renamed(rename_first),
      name(preset_name)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("保存进度"));
    rename_timer.setSingleShot(true);
    // Both timers are single-shot, so each send re-arms its own timer.
    resend_timer.setSingleShot(true);
    set_timings(timings_);
    connect(&rename_timer, &QTimer::timeout, this, &SavePresetDlg::sl_reName);
    connect(&resend_timer, &QTimer::timeout, this, &SavePresetDlg::sl_reSend);
}

SavePresetDlg::~SavePresetDlg()
{
    delete ui;
}

void SavePresetDlg::set_timings(const PresetTimings& timings)
{
    timings_ = timings;
    rename_timer.setInterval(timings.rename_resend_ms);
    resend_timer.setInterval(timings.save_resend_ms);
}

int SavePresetDlg::progress_value() const
{
    return ui->progressBar->value();
}

void SavePresetDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (started || stopped_)
        return;
    started = true;
    if (renamed) {
        rename_request_ = PresetRequests::rename(index, name);
        emit si_rename(rename_request_);
        rename_timer.start();
    } else {
        send_save();
    }
}

void SavePresetDlg::send_save()
{
    emit si_preset_save(PresetRequests::save(index));
    resend_timer.start();
}

void SavePresetDlg::sl_reName()
{
    if (stopped_ || rename_acked)
        return;
    emit si_rename(rename_request_);
    rename_timer.start();
}

// A second report for the slot (the device answered a re-sent name too)
// must not start the save again.
void SavePresetDlg::sl_rename_result(int id, QString)
{
    if (stopped_ || !started || !renamed || rename_acked || id != index)
        return;
    rename_acked = true;
    rename_timer.stop();
    // Blocks the GUI thread, 100 ms by default, before the save request.
    QThread::msleep(static_cast<unsigned long>(timings_.name_to_save_pause_ms));
    send_save();
}

void SavePresetDlg::sl_reSend()
{
    if (stopped_ || progress_seen)
        return;
    // With the default limit, six save requests go out in all. The dialog fails on the sixth
    // time-out, 18000 ms after the first request with the default 3000 ms.
    if (resend_count == kSaveResendLimit) {
        fail(tr("超时"));
        return;
    }
    ++resend_count;
    send_save();
}

void SavePresetDlg::sl_save_process(int percent)
{
    if (stopped_)
        return;
    // Any progress report ends the re-sending, even one below 100.
    progress_seen = true;
    resend_timer.stop();
    ui->progressBar->setValue(percent);
    if (percent != kComplete)
        return;
    stop_sending();
    saved_ = true;
    emit si_rename_success(name);
    close();
}

void SavePresetDlg::sl_link_lost()
{
    if (stopped_)
        return;
    fail(tr("未连接到设备"));
}

void SavePresetDlg::stop_sending()
{
    stopped_ = true;
    rename_timer.stop();
    resend_timer.stop();
}

void SavePresetDlg::fail(const QString& text)
{
    stop_sending();
    ProgressNotice::show(ui->label, text, timings_.notice_ms);
    close();
}

void SavePresetDlg::done(int result)
{
    stop_sending();
    // done can be reached more than once; the flag keeps si_exchange_ended to one emission.
    if (!end_reported_) {
        end_reported_ = true;
        emit si_exchange_ended(saved_);
    }
    QDialog::done(result);
}
