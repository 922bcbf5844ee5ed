/*
 * Drives a four-step read-back: device information, channels, mixer and EQ, each request sent from
 * the slot that marks the step before it as done. The flags dev_msg_seen_, channels_done_ and
 * mix_done_ gate the progress slots, so replies arriving before their step move nothing. Progress
 * goes through map_ before it is shown, and the watchdog compares the shown value between ticks to
 * detect stalls. Once finished_ is set every slot returns at once.
 */
#include "ReadBackSequence.h"

#include "DeviceTables.h"

namespace {
QByteArray bytes(std::initializer_list<uint8_t> list)
{
    QByteArray out;
    for (uint8_t b : list)
        out.append(static_cast<char>(b));
    return out;
}

// Raw progress scale: 5 for device information, 6 plus channel id per channel, 22 channels done,
// 23 sources, 24 plus channel id per high row, 40 mix done, 41 plus 3 per EQ channel (channel 2
// gives 47), 100 for the last band.
constexpr int kDeviceInfoProgress = 5;
constexpr int kFirstChannelProgress = 6;
constexpr int kChannelsDoneProgress = 22;
constexpr int kSourcesProgress = 23;
constexpr int kFirstHighRowProgress = 24;
constexpr int kMixDoneProgress = 40;
constexpr int kFirstEqProgress = 41;
constexpr int kEqProgressPerChannel = 3;
constexpr int kCompleteProgress = 100;

// Stalled ticks at which the last request goes out again, and the one at
// which the read-back gives up.
constexpr int kResendEvery = 3;
// With the default 3000 ms interval, re-sends go out after 9, 18 and 27 seconds without progress
// and the read-back gives up at 30 seconds.
constexpr int kGiveUpAt = 10;
} // namespace

// Every request opens with the read-back message type 0xF0.
const QByteArray ReadBackSequence::kDeviceInfoRequest = bytes({0xF0, 0x00, 0xFF, 0xFF});
const QByteArray ReadBackSequence::kChannelsRequest = bytes({0xF0, 0x01, 0xF1, 0xFF});
const QByteArray ReadBackSequence::kMixerRequest = bytes({0xF0, 0x02, 0xFF, 0xFF});
const QByteArray ReadBackSequence::kEqRequest = bytes({0xF0, 0x03, 0xF1, 0xA0});

ReadBackSequence::ReadBackSequence(ProgressMap map, QObject* parent)
    : QObject(parent), map_(map ? std::move(map) : [](int p) { return p; })
{
    start_timer_.setSingleShot(true);
    start_timer_.setInterval(kDelayedStartMs);
    // The device is resetting: never ask before the delay is over (a coarse
    // timer may fire up to 5 % early).
    start_timer_.setTimerType(Qt::PreciseTimer);
    stall_watchdog_.setInterval(kWatchdogIntervalMs);
    // A delayed start only sends the device-information request; the watchdog is already running
    // by then.
    connect(&start_timer_, &QTimer::timeout, this, [this] { send_request(kDeviceInfoRequest); });
    connect(&stall_watchdog_, &QTimer::timeout, this, &ReadBackSequence::watchdog_tick);
}

void ReadBackSequence::start()
{
    send_request(kDeviceInfoRequest);
    start_watchdog();
}

void ReadBackSequence::start_delayed(int delay_ms)
{
    start_timer_.start(delay_ms);
    start_watchdog();
}

void ReadBackSequence::send_request(const QByteArray& request)
{
    // Remembered so the watchdog can send it again.
    last_request_ = request;
    emit si_request_devdata(request);
}

void ReadBackSequence::start_watchdog()
{
    stall_watchdog_.start();
}

void ReadBackSequence::set_watchdog_interval(int ms)
{
    stall_watchdog_.setInterval(ms);
}

void ReadBackSequence::set_progress(int value)
{
    // The watchdog compares the mapped value, so raw steps that map to the same shown value count
    // as no progress.
    shown_progress_ = map_(value);
    emit si_progress(shown_progress_);
}

// Emitting the end signal is the last thing done: its receiver may delete
// the owner of this sequence, and with it the sequence.
void ReadBackSequence::finish()
{
    finished_ = true;
    // Stopping the start timer keeps a pending delayed start from sending after the end.
    start_timer_.stop();
    stall_watchdog_.stop();
}

void ReadBackSequence::stop()
{
    finish();
}

void ReadBackSequence::sl_dev_msg()
{
    if (finished_)
        return;
    // Only finished_ gates this slot, so a repeated device-information reply sends the channels
    // request again.
    dev_msg_seen_ = true;
    set_progress(kDeviceInfoProgress);
    send_request(kChannelsRequest);
}

void ReadBackSequence::sl_out_channel_data(int channel_id)
{
    if (finished_ || !dev_msg_seen_)
        return;
    set_progress(channel_id + kFirstChannelProgress);
}

void ReadBackSequence::sl_channel_load_success()
{
    if (finished_ || !dev_msg_seen_)
        return;
    channels_done_ = true;
    set_progress(kChannelsDoneProgress);
    send_request(kMixerRequest);
}

void ReadBackSequence::sl_mix_source()
{
    if (finished_ || !channels_done_)
        return;
    set_progress(kSourcesProgress);
}

void ReadBackSequence::sl_mix_high_data(int channel_id)
{
    if (finished_ || !channels_done_)
        return;
    set_progress(channel_id + kFirstHighRowProgress);
}

void ReadBackSequence::sl_mix_blc_data(int channel_id)
{
    // Only the last output's row marks the mix as done; earlier rows move no progress.
    if (finished_ || !channels_done_ || channel_id != output_count() - 1)
        return;
    mix_done_ = true;
    set_progress(kMixDoneProgress);
}

void ReadBackSequence::sl_mix_blc_data_success()
{
    if (finished_)
        return;
    // Not gated by mix_done_: the EQ request goes out whenever this signal arrives before the end.
    send_request(kEqRequest);
}

void ReadBackSequence::sl_eq_data_load(int channel_id, int eq_id)
{
    if (finished_ || !mix_done_)
        return;
    // Only the last output's last band reaches 100.
    const bool last = channel_id == output_count() - 1 && eq_id == kLastBand;
    set_progress(last ? kCompleteProgress : channel_id * kEqProgressPerChannel + kFirstEqProgress);
}

void ReadBackSequence::sl_Eq_data_success()
{
    if (finished_)
        return;
    // Marked finished before emitting, because the receiver may delete this object.
    finish();
    emit si_data_readyed();
}

void ReadBackSequence::watchdog_tick()
{
    if (finished_)
        return;
    // Any change of the shown value counts as activity and restarts the stall count.
    if (shown_progress_ != last_progress_) {
        last_progress_ = shown_progress_;
        stall_count_ = 0;
        return;
    }
    ++stall_count_;
    if (stall_count_ == kGiveUpAt) {
        stall_count_ = 0;
        finish();
        emit si_load_error(kStalledError);
        return;
    }
    // Nothing to re-send while a delayed start still waits.
    if (stall_count_ % kResendEvery == 0 && !last_request_.isEmpty())
        emit si_request_devdata(last_request_);
}
