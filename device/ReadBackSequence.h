#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <functional>

// The read-back of the whole device state: four requests one after the
// other, each opened by the end of the step before, a progress value per
// reply and a stall watchdog that re-sends the last request and finally
// gives up. Drives no widget and never touches the link: it emits request
// payloads for the worker and advances on the worker's signals. The dialogs
// that show a read-back own one and map its progress values onto their bar.
class ReadBackSequence : public QObject {
    Q_OBJECT
public:
    // Maps a read-back progress value (0-100) onto the value a dialog shows.
    using ProgressMap = std::function<int(int)>;

    static constexpr int kWatchdogIntervalMs = 3000;
    static constexpr int kDelayedStartMs = 3000;   // after a factory reset
    static constexpr int kStalledError = -10;

    static const QByteArray kDeviceInfoRequest;
    static const QByteArray kChannelsRequest;
    static const QByteArray kMixerRequest;
    static const QByteArray kEqRequest;

    explicit ReadBackSequence(ProgressMap map = nullptr, QObject* parent = nullptr);

    // Sends the device-information request and starts the watchdog.
    void start();
    // Starts the watchdog now and sends the first request after delay_ms.
    void start_delayed(int delay_ms = kDelayedStartMs);
    // For dialogs that send requests of their own before the read-back.
    void send_request(const QByteArray& request);
    void start_watchdog();

    void set_watchdog_interval(int ms);

    int progress() const { return shown_progress_; }
    QByteArray last_request() const { return last_request_; }
    bool finished() const { return finished_; }

public slots:
    void sl_dev_msg();
    void sl_out_channel_data(int channel_id);
    void sl_channel_load_success();
    void sl_mix_source();
    void sl_mix_high_data(int channel_id);
    void sl_mix_blc_data(int channel_id);
    void sl_mix_blc_data_success();
    void sl_eq_data_load(int channel_id, int eq_id);
    void sl_Eq_data_success();
    // One watchdog tick; the watchdog timer calls it.
    void watchdog_tick();
    // Ends the sequence without a signal (the read-back failed elsewhere).
    void stop();

signals:
    void si_request_devdata(QByteArray data);
    void si_data_readyed();
    void si_load_error(int error_type);
    void si_progress(int value);

private:
    void set_progress(int value);
    void finish();

    ProgressMap map_;
    bool dev_msg_seen_ = false;
    bool channels_done_ = false;
    bool mix_done_ = false;
    bool finished_ = false;
    int shown_progress_ = 0;
    int last_progress_ = 0;
    int stall_count_ = 0;
    QByteArray last_request_;
    QTimer start_timer_;
    QTimer stall_watchdog_;
};
