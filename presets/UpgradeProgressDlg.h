#pragma once

#include "UpgradeTimings.h"

#include <QByteArray>
#include <QDialog>
#include <QTimer>

namespace Ui {
class UpgradeProgressDlgClass;
}

// Leads the device through a firmware upgrade: enter upgrade mode, agree on
// the block count, send every block the device asks for, leave upgrade mode,
// start the install and wait for it. Every command that expects an answer is
// re-sent while the device stays silent; the dialog reports its end exactly
// once through si_upgrade_Over and ignores the device from then on.
// Closing it only hides it: the upgrade goes on until its launcher deletes it.
class UpgradeProgressDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxResends = 3;
    static constexpr int kRecoveryTicks = 15;
    static constexpr int kTransferProgress = 24;   // reached at the closing block
    static constexpr int kWrittenProgress = 25;
    static constexpr int kRecoveryStep = 5;
    static constexpr int kDoneProgress = 100;

    // Reasons of si_upgrade_Over.
    static constexpr int kReasonNone = 0;
    static constexpr int kReasonWrongBlock = 1;   // wrong count echoed, or a block past the count asked for
    static constexpr int kReasonNoAnswer = 2;     // silent after the re-sends

    static const QByteArray kStartRequest;    // 23 01 00 01
    static const QByteArray kLeaveRequest;    // 23 01 01 BB
    static const QByteArray kInstallRequest;  // 23 01 02 AA
    static QByteArray count_request(ushort total);

    explicit UpgradeProgressDlg(QWidget* parent = nullptr);
    ~UpgradeProgressDlg() override;

    void set_total_blocks(ushort total);
    void set_timings(const UpgradeTimings& timings);

    // The result has been reported.
    bool ended() const;
    int progress_value() const;
    QString label_text() const;

signals:
    void si_request(QByteArray data);
    void si_binIndex(int index);
    void si_reconnect();
    void si_upgradeState(int type);
    void si_upgrade_Over(bool Success_defeat, int ierror);

public slots:
    void sl_into_upgrade();
    void sl_get_totalData(ushort index);
    void sl_get_indexData(ushort index);
    void sl_out_upgrade();
    void sl_recovery_times();
    void sl_resend();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // What the dialog waits for.
    enum class Stage {
        Idle,          // not shown yet
        Entering,      // the device to enter upgrade mode
        Counting,      // the first block request after the count
        Transferring,  // the request after a block
        Ending,        // the device to leave upgrade mode
        Installing,    // the recovery ticks
        Done
    };

    void arm_resend();
    void resend_outstanding();
    void fail(int reason);
    void pause();
    void show_transfer_progress();

    Ui::UpgradeProgressDlgClass* ui;
    bool started = false;
    ushort total_blocks = 0;
    ushort current_block = 0;
    int resend_count = 0;
    int recovery_ticks = 0;
    QTimer resend_timer;
    QTimer recovery_timer;
    Stage stage_ = Stage::Idle;
    UpgradeTimings timings_;
};
