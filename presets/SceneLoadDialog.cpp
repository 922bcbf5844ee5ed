/*
 * Runs a scene write as the phases Starting, Writing, ReadingBack and Ended. During the write,
 * SceneWriteCursor picks the block to send and counts re-sends, while two single-shot timers send
 * it again when no acknowledgement comes. Once the last block is acknowledged, the read-back is
 * handed to ReadBackSequence, whose progress is mapped into the bar's second half. Worker replies
 * reach the sequence only in ReadingBack, and the phase checks make late timeouts and
 * acknowledgements after the end do nothing. Subclasses must call set_up before the dialog is
 * shown, because bar_ is used without a check.
 */
#include "SceneLoadDialog.h"

#include "DeviceGlobals.h"
#include "MessageType.h"

#include <QProgressBar>
#include <QShowEvent>
#include <QThread>

namespace {
constexpr int kReadBackShare = 2;      // the read-back fills the second half of the bar
constexpr int kReadBackOffset = 50;

int read_back_progress(int p)
{
    // Integer halving then offset: p = 0 gives 50, p = 37 gives 68 and p = 100 gives 100.
    return p / kReadBackShare + kReadBackOffset;
}
} // namespace

SceneLoadDialog::SceneLoadDialog(int scene_count, const QByteArray& start_command, const QByteArray& end_command,
                                 QWidget* parent)
    : QDialog(parent),
      cursor_(scene_count),
      start_command_(start_command),
      end_command_(end_command),
      sequence_(&read_back_progress)
{
    // Default timings apply until set_timings; both timers share the re-send interval.
    const SceneTimings timings;
    for (QTimer* timer : {&resend_timer, &restart_timer}) {
        timer->setSingleShot(true);
        timer->setInterval(timings.resend_ms);
    }
    sequence_.set_watchdog_interval(timings.watchdog_ms);
    connect(&resend_timer, &QTimer::timeout, this, &SceneLoadDialog::sl_reSend);
    connect(&restart_timer, &QTimer::timeout, this, &SceneLoadDialog::sl_reStart);

    connect(&sequence_, &ReadBackSequence::si_request_devdata, this, &SceneLoadDialog::si_request_devdata);
    // Connected before the forwarding, so handlers of si_data_readyed already see running() as
    // false.
    connect(&sequence_, &ReadBackSequence::si_data_readyed, this, [this] { phase_ = Phase::Ended; });
    connect(&sequence_, &ReadBackSequence::si_data_readyed, this, &SceneLoadDialog::si_data_readyed);
    connect(&sequence_, &ReadBackSequence::si_load_error, this, &SceneLoadDialog::si_load_error);
    // The launcher routes the worker's model error into si_load_error too;
    // connected first, this ends the exchange before the launcher reacts.
    connect(this, &SceneLoadDialog::si_load_error, this, [this] {
        phase_ = Phase::Ended;
        resend_timer.stop();
        restart_timer.stop();
        sequence_.stop();
    });
}

SceneLoadDialog::~SceneLoadDialog() = default;

QByteArray SceneLoadDialog::write_command(uint8_t code)
{
    QByteArray command;
    command.append(static_cast<char>(MessageType::kSceneWrite)).append(static_cast<char>(code));
    return command;
}

void SceneLoadDialog::set_up(QProgressBar* bar, const QString& title)
{
    bar_ = bar;
    setWindowTitle(title);
    resize(size() * ui_scale.load());
    connect(&sequence_, &ReadBackSequence::si_progress, bar_, &QProgressBar::setValue);
}

void SceneLoadDialog::set_timings(const SceneTimings& timings)
{
    resend_timer.setInterval(timings.resend_ms);
    restart_timer.setInterval(timings.resend_ms);
    sequence_.set_watchdog_interval(timings.watchdog_ms);
    end_pause_ms_ = timings.end_pause_ms;
}

int SceneLoadDialog::progress_value() const
{
    return bar_->value();
}

void SceneLoadDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The flow shows a hidden load's dialog again, which fires showEvent again; the flag keeps the
    // start command and first block from going out twice.
    if (started)
        return;
    started = true;
    // The start command is not the read-back's: the watchdog never re-sends it.
    emit si_request_devdata(start_command_);
    send_current_block();
    restart_timer.start();
}

void SceneLoadDialog::send_current_block()
{
    emit si_senddata_index(cursor_.scene(), cursor_.block());
}

void SceneLoadDialog::sl_reStart()
{
    if (phase_ != Phase::Starting)
        return;
    // Before any acknowledgement the device may have missed the start command, so it goes again
    // together with the current block.
    emit si_request_devdata(start_command_);
    send_current_block();
    // A true result means the re-send limit is reached, and the write ends with si_error instead
    // of another try.
    if (cursor_.count_resend())
        fail_write();
    else
        restart_timer.start();
}

void SceneLoadDialog::sl_reSend()
{
    if (phase_ != Phase::Writing)
        return;
    send_current_block();
    if (cursor_.count_resend())
        fail_write();
    else
        resend_timer.start();
}

void SceneLoadDialog::sl_load_msgIndex(int sceneId, int msg_index)
{
    if (phase_ != Phase::Starting && phase_ != Phase::Writing)
        return;
    // Any acknowledgement stops both timers and leaves Starting for good; afterwards only the
    // re-send timer runs.
    resend_timer.stop();
    restart_timer.stop();
    phase_ = Phase::Writing;
    switch (cursor_.take_ack(sceneId, msg_index)) {
    case SceneWriteCursor::Ack::Last:
        finish_write();
        return;
    case SceneWriteCursor::Ack::Next:
        bar_->setValue(cursor_.progress());
        send_current_block();
        break;
    // An acknowledgement for another block leaves the cursor where it is, so the same block goes
    // out again when the re-send timer fires.
    case SceneWriteCursor::Ack::Other:
        break;
    }
    resend_timer.start();
}

// The device gets the end command, a moment to store the scenes, and then
// the read-back's first request.
void SceneLoadDialog::finish_write()
{
    bar_->setValue(cursor_.progress());
    phase_ = Phase::ReadingBack;
    sequence_.send_request(end_command_);
    // The sleep blocks the calling thread, so no reply is handled until the pause ends.
    QThread::msleep(static_cast<unsigned long>(end_pause_ms_));
    sequence_.start();
}

void SceneLoadDialog::fail_write()
{
    // Ended makes later timeouts, acknowledgements and replies fall through their phase checks.
    phase_ = Phase::Ended;
    resend_timer.stop();
    restart_timer.stop();
    emit si_error();
}

// Replies of a read-back reach the dialog only once its own read-back runs:
// an end reply during the write must not end it.
void SceneLoadDialog::sl_dev_msg()
{
    if (reading_back())
        sequence_.sl_dev_msg();
}

void SceneLoadDialog::sl_channel_load_success()
{
    if (reading_back())
        sequence_.sl_channel_load_success();
}

void SceneLoadDialog::sl_out_channel_data(int channel_id)
{
    if (reading_back())
        sequence_.sl_out_channel_data(channel_id);
}

void SceneLoadDialog::sl_mix_high_data(int channel_id)
{
    if (reading_back())
        sequence_.sl_mix_high_data(channel_id);
}

void SceneLoadDialog::sl_mix_blc_data(int channel_id)
{
    if (reading_back())
        sequence_.sl_mix_blc_data(channel_id);
}

void SceneLoadDialog::sl_mix_source()
{
    if (reading_back())
        sequence_.sl_mix_source();
}

void SceneLoadDialog::sl_eq_data_load(int channel_id, int eq_id)
{
    if (reading_back())
        sequence_.sl_eq_data_load(channel_id, eq_id);
}

void SceneLoadDialog::sl_mix_blc_data_success()
{
    if (reading_back())
        sequence_.sl_mix_blc_data_success();
}

void SceneLoadDialog::sl_Eq_data_success()
{
    if (reading_back())
        sequence_.sl_Eq_data_success();
}
