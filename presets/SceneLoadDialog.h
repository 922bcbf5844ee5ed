#pragma once

#include "ReadBackSequence.h"
#include "SceneTimings.h"
#include "SceneWriteCursor.h"

#include <QByteArray>
#include <QDialog>
#include <QTimer>
#include <cstdint>

class QProgressBar;

// The progress dialog of a scene write: sends the start command and the
// blocks of the loaded file one by one, each once acknowledged by the device
// the next, re-sends what stays unacknowledged (ten times at most, then
// si_error()), sends the end command and then reads the whole device back
// (progress p / 2 + 50). It never closes itself: the handlers of its end
// signals delete it. LoadLocalSceneDlg and LoadWholeSceneDlg are its forms.
class SceneLoadDialog : public QDialog {
    Q_OBJECT
public:
    ~SceneLoadDialog() override;

    // Call before showing.
    void set_timings(const SceneTimings& timings);

    int progress_value() const;
    const SceneWriteCursor& cursor() const { return cursor_; }
    ReadBackSequence& sequence() { return sequence_; }
    // Neither written nor failed yet.
    bool running() const { return phase_ != Phase::Ended; }

signals:
    void si_request_devdata(QByteArray data);
    void si_data_readyed();
    void si_load_error(int error_type);
    void si_senddata_index(int sceneId, int msgIndex);
    void si_error();

public slots:
    void sl_load_msgIndex(int sceneId, int msg_index);
    void sl_reSend();
    void sl_reStart();

    void sl_dev_msg();
    void sl_channel_load_success();
    void sl_out_channel_data(int channel_id);
    void sl_mix_high_data(int channel_id);
    void sl_mix_blc_data(int channel_id);
    void sl_mix_source();
    void sl_eq_data_load(int channel_id, int eq_id);
    void sl_mix_blc_data_success();
    void sl_Eq_data_success();

protected:
    SceneLoadDialog(int scene_count, const QByteArray& start_command, const QByteArray& end_command,
                    QWidget* parent);
    // 90 code: the start or end command of a scene write.
    static QByteArray write_command(uint8_t code);
    // The form's bar and the subclass's translated title.
    void set_up(QProgressBar* bar, const QString& title);
    void showEvent(QShowEvent* event) override;

private:
    enum class Phase { Starting, Writing, ReadingBack, Ended };

    void send_current_block();
    void finish_write();
    void fail_write();
    bool reading_back() const { return phase_ == Phase::ReadingBack; }

    SceneWriteCursor cursor_;
    QByteArray start_command_;
    QByteArray end_command_;
    ReadBackSequence sequence_;
    QTimer resend_timer;
    QTimer restart_timer;
    QProgressBar* bar_ = nullptr;
    int end_pause_ms_ = SceneTimings().end_pause_ms;
    Phase phase_ = Phase::Starting;
    bool started = false;
};
