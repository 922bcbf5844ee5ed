#pragma once

#include "PresetTimings.h"
#include "ReadBackSequence.h"

#include <QByteArray>
#include <QDialog>

namespace Ui {
class LoadPresetDlgClass;
}

// Loads a preset slot into the device's current settings and reads the whole
// device state back. Started by its first show; ends only by its launcher
// deleting it on si_data_readyed or si_load_error, so the user cannot close
// it half-way.
class LoadPresetDlg : public QDialog {
    Q_OBJECT
public:
    // si_load_error's code when the link went away during the load.
    static constexpr int kLinkLostError = -11;

    explicit LoadPresetDlg(int index, QWidget* parent = nullptr);
    ~LoadPresetDlg() override;

    void set_timings(const PresetTimings& timings);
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
    // The link is gone: the read-back stops and fails with kLinkLostError.
    void sl_link_lost();

    // Escape and close requests are refused while the load runs.
    void reject() override;

signals:
    void si_request_devdata(QByteArray data);
    void si_data_readyed();
    void si_load_error(int error_type);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Ui::LoadPresetDlgClass* ui;
    int index = 0;
    bool started = false;
    ReadBackSequence sequence_;
    PresetTimings timings_;
};
