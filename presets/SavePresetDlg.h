#pragma once

#include "PresetTimings.h"

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QTimer>
#include <cstdint>

namespace Ui {
class SavePresetDlgClass;
}

// Drives the save of the device's current settings into a preset slot,
// optionally naming the slot first. Started by its first show; emits the
// request payloads for the worker and advances on its replies. Deleted when
// it closes: at 100 %, at the time-out, when the link is lost or when the
// user closes it; each of these ends gives si_exchange_ended.
class SavePresetDlg : public QDialog {
    Q_OBJECT
public:
    // Save requests after the first one before the dialog gives up.
    static constexpr int kSaveResendLimit = 5;

    SavePresetDlg(int index, const QString& name, bool renamed, QWidget* parent = nullptr);
    ~SavePresetDlg() override;

    void set_timings(const PresetTimings& timings);
    int progress_value() const;

    void done(int result) override;

signals:
    void si_rename(QByteArray data);
    void si_preset_save(QByteArray data);
    void si_rename_success(QString name);
    // The exchange is over: saved (true) or not (time-out, link lost, closed).
    void si_exchange_ended(bool saved);

public slots:
    void sl_save_process(int percent);
    void sl_rename_result(int id, QString name);
    void sl_reSend();
    void sl_reName();
    // The link is gone: nothing more is sent; the dialog says so and closes.
    void sl_link_lost();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void send_save();
    void stop_sending();
    void fail(const QString& text);

    Ui::SavePresetDlgClass* ui;
    uint8_t index = 255;
    bool renamed = false;
    QString name;
    bool started = false;
    bool rename_acked = false;
    bool progress_seen = false;
    int resend_count = 0;
    QTimer rename_timer;
    QTimer resend_timer;

    PresetTimings timings_;
    QByteArray rename_request_;
    bool stopped_ = false;      // nothing more goes to the device
    bool saved_ = false;
    bool end_reported_ = false;
};
