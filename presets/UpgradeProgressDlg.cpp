/*
 * Leads the upgrade as a state machine over Stage. Showing the dialog sends the start request
 * (Entering), and entering upgrade mode moves it to Counting with the count request. Each block
 * index the device asks for is answered with si_binIndex (Transferring) until the index reaches
 * the total, when the leave request goes out (Ending). Leaving moves it to Installing, which sends
 * the install request and advances the bar on recovery ticks until success. One single-shot
 * resend_timer covers whichever request is outstanding, and resend_outstanding picks what to
 * repeat from the stage. fail and the final tick both set Done, after which every device slot
 * returns early.
 */
#include "UpgradeProgressDlg.h"

#include "ui_UpgradeProgressDlg.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QThread>
#include <cmath>

const QByteArray UpgradeProgressDlg::kStartRequest("\x23\x01\x00\x01", 4);
const QByteArray UpgradeProgressDlg::kLeaveRequest("\x23\x01\x01\xBB", 4);
const QByteArray UpgradeProgressDlg::kInstallRequest("\x23\x01\x02\xAA", 4);

QByteArray UpgradeProgressDlg::count_request(ushort total)
{
    QByteArray p("\x23\x02", 2);
    // The count goes big-endian: a total of 300 gives the bytes 01 2C after the two-byte header.
    p.append(static_cast<char>(total >> 8)).append(static_cast<char>(total & 0xFF));
    return p;
}

UpgradeProgressDlg::UpgradeProgressDlg(QWidget* parent) : QDialog(parent), ui(new Ui::UpgradeProgressDlgClass)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    resend_timer.setSingleShot(true);
    // Defaults from UpgradeTimings until set_timings replaces them.
    resend_timer.setInterval(timings_.resend_ms);
    recovery_timer.setInterval(timings_.recovery_tick_ms);
    connect(&resend_timer, &QTimer::timeout, this, &UpgradeProgressDlg::sl_resend);
    connect(&recovery_timer, &QTimer::timeout, this, &UpgradeProgressDlg::sl_recovery_times);
}

UpgradeProgressDlg::~UpgradeProgressDlg()
{
    delete ui;
}

void UpgradeProgressDlg::set_total_blocks(ushort total)
{
    total_blocks = total;
}

void UpgradeProgressDlg::set_timings(const UpgradeTimings& timings)
{
    timings_ = timings;
    resend_timer.setInterval(timings_.resend_ms);
    recovery_timer.setInterval(timings_.recovery_tick_ms);
}

bool UpgradeProgressDlg::ended() const { return stage_ == Stage::Done; }
int UpgradeProgressDlg::progress_value() const { return ui->progressBar->value(); }
QString UpgradeProgressDlg::label_text() const { return ui->label->text(); }

void UpgradeProgressDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (started)
        return;
    started = true;
    stage_ = Stage::Entering;
    emit si_request(kStartRequest);
    arm_resend();
}

void UpgradeProgressDlg::closeEvent(QCloseEvent* event)
{
    // Emitted on every close, while the upgrade itself keeps running.
    emit si_reconnect();
    QDialog::closeEvent(event);
}

// Escape would hide the dialog without a close event; it closes it instead.
void UpgradeProgressDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void UpgradeProgressDlg::sl_into_upgrade()
{
    // A repeated enter answer, or one that comes too late, is ignored.
    if (stage_ != Stage::Entering)
        return;
    resend_timer.stop();
    emit si_upgradeState(1);
    stage_ = Stage::Counting;
    emit si_request(count_request(total_blocks));
    arm_resend();
}

void UpgradeProgressDlg::sl_get_totalData(ushort index)
{
    if (stage_ == Stage::Idle || stage_ == Stage::Installing || stage_ == Stage::Done)
        return;
    // A correct echo changes nothing: the count request's timer keeps running until the first
    // block request arrives.
    if (index == total_blocks)
        return;
    ui->label->setText(tr("MCU返回的总包数不正确"));
    fail(kReasonWrongBlock);
}

void UpgradeProgressDlg::sl_get_indexData(ushort index)
{
    if (stage_ == Stage::Idle || stage_ == Stage::Installing || stage_ == Stage::Done)
        return;
    // No such block exists: answering would send a frame shorter than its length.
    if (index > total_blocks) {
        fail(kReasonWrongBlock);
        return;
    }
    resend_timer.stop();
    current_block = index;
    show_transfer_progress();
    // Each accepted request gives the next wait its own full set of re-sends.
    resend_count = 0;
    emit si_binIndex(current_block);
    if (current_block == total_blocks) {
        // Blocks the GUI thread for pause_ms between the closing block and the leave request.
        pause();
        stage_ = Stage::Ending;
        emit si_request(kLeaveRequest);
    } else {
        stage_ = Stage::Transferring;
    }
    arm_resend();
}

void UpgradeProgressDlg::sl_out_upgrade()
{
    // Only after the closing block: otherwise the image is not whole.
    if (stage_ != Stage::Ending)
        return;
    resend_timer.stop();
    stage_ = Stage::Installing;
    ui->progressBar->setValue(kWrittenProgress);
    emit si_request(kInstallRequest);
    ui->label->setText(tr("文件已写入请等待升级完成......"));
    recovery_timer.start();
}

void UpgradeProgressDlg::sl_recovery_times()
{
    if (stage_ != Stage::Installing)
        return;
    ++recovery_ticks;
    // The bar starts at 25, and ticks 1 to 14 add 5 each, reaching 95. Tick 15 sets 100 and
    // reports success.
    if (recovery_ticks < kRecoveryTicks) {
        ui->progressBar->setValue(ui->progressBar->value() + kRecoveryStep);
        return;
    }
    recovery_timer.stop();
    stage_ = Stage::Done;
    ui->label->setText(tr("升级成功"));
    ui->progressBar->setValue(kDoneProgress);
    emit si_upgrade_Over(true, kReasonNone);
}

void UpgradeProgressDlg::sl_resend()
{
    if (stage_ == Stage::Idle || stage_ == Stage::Installing || stage_ == Stage::Done)
        return;
    // The request goes out before the count is checked. With kMaxResends 3, the first two timeouts
    // re-send and re-arm, while the third re-sends and then fails at once.
    resend_outstanding();
    ++resend_count;
    if (resend_count < kMaxResends)
        arm_resend();
    else
        fail(kReasonNoAnswer);
}

void UpgradeProgressDlg::arm_resend()
{
    resend_timer.start();
}

void UpgradeProgressDlg::resend_outstanding()
{
    switch (stage_) {
    case Stage::Entering: emit si_request(kStartRequest); break;
    case Stage::Counting: emit si_request(count_request(total_blocks)); break;
    case Stage::Transferring: emit si_binIndex(current_block); break;
    case Stage::Ending: emit si_request(kLeaveRequest); break;
    default: break;
    }
}

// Leaves upgrade mode before the result is reported: the result's handler
// closes the link.
void UpgradeProgressDlg::fail(int reason)
{
    resend_timer.stop();
    recovery_timer.stop();
    // If the leave request was the last one sent, fail does not send it again.
    const bool leave_sent_last = stage_ == Stage::Ending;
    stage_ = Stage::Done;
    if (!leave_sent_last) {
        // The pause comes only after silence, before the leave request.
        if (reason == kReasonNoAnswer)
            pause();
        emit si_request(kLeaveRequest);
    }
    emit si_upgrade_Over(false, reason);
}

void UpgradeProgressDlg::pause()
{
    if (timings_.pause_ms > 0)
        QThread::msleep(static_cast<unsigned long>(timings_.pause_ms));
}

void UpgradeProgressDlg::show_transfer_progress()
{
    // A zero total would divide by zero.
    if (total_blocks == 0)
        return;
    // For example, 24*150/300 gives 12, and the closing index, equal to the total, gives the full
    // 24.
    const double share = double(kTransferProgress) * current_block / total_blocks;
    ui->progressBar->setValue(static_cast<int>(std::floor(share)));
}
