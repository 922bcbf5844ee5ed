#pragma once

#include "PresetTimings.h"

#include <QDialog>
#include <QTimer>

namespace Ui {
class DeletePresetDlgClass;
}

// Drives the deletion of a preset slot: the request goes out at the first
// show and again until the device reports progress. Deleted when it closes:
// at 100 %, when the link is lost or when the user closes it; each of these
// ends gives si_exchange_ended.
class DeletePresetDlg : public QDialog {
    Q_OBJECT
public:
    explicit DeletePresetDlg(int index, QWidget* parent = nullptr);
    ~DeletePresetDlg() override;

    void set_timings(const PresetTimings& timings);
    int progress_value() const;

    void done(int result) override;

signals:
    void si_delete(int index);
    void si_delete_success(int index);
    // The exchange is over: deleted (true) or not (link lost, closed).
    void si_exchange_ended(bool deleted);

public slots:
    void sl_delete_process(int value);
    void sl_resend();
    // The link is gone: nothing more is sent; the dialog says so and closes.
    void sl_link_lost();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void send_delete();
    void stop_sending();

    Ui::DeletePresetDlgClass* ui;
    int index = -1;
    bool started = false;
    bool progress_seen = false;
    QTimer resend_timer;

    PresetTimings timings_;
    bool stopped_ = false;      // nothing more goes to the device
    bool deleted_ = false;
    bool end_reported_ = false;
};
