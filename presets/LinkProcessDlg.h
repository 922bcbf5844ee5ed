#pragma once

#include "ReadBackSequence.h"

#include <QByteArray>
#include <QDialog>

namespace Ui {
class LinkProcessDlgClass;
}

// The progress dialog of the read-back after a connection or a factory
// reset. Starts the read-back at its first show; ends only by its launcher
// deleting it on si_data_readyed or si_load_error: the user cannot close it
// half-way.
class LinkProcessDlg : public QDialog {
    Q_OBJECT
public:
    explicit LinkProcessDlg(QWidget* parent = nullptr);
    ~LinkProcessDlg() override;

    // The first request waits ReadBackSequence::kDelayedStartMs after the
    // first show (the device is resetting). Call before showing.
    void set_delayed_start(int delay_ms = ReadBackSequence::kDelayedStartMs);

    ReadBackSequence& sequence() { return sequence_; }
    int progress_value() const;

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

    // Escape and close requests are refused while the read-back runs.
    void reject() override;

signals:
    void si_request_devdata(QByteArray data);
    void si_data_readyed();
    void si_load_error(int error_type);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Ui::LinkProcessDlgClass* ui;
    ReadBackSequence sequence_;
    bool started = false;
    bool delayed_start = false;
    int delay_ms_ = ReadBackSequence::kDelayedStartMs;
};
