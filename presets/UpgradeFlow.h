#pragma once

#include "UpgradeDlg.h"
#include "UpgradeTimings.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class UpgradeProgressDlg;
class WriteWorker;

// The firmware upgrade as the main window runs it: the upgrade dialog, the
// image read once and checked, the progress dialog wired to the worker, and
// the result with its reconnect question. What belongs to the main window
// (the heartbeat, link_busy, the settings file, opening and closing the
// link) goes out through signals.
class UpgradeFlow : public QObject {
    Q_OBJECT
public:
    static constexpr int kBlockSize = 128;
    // The count and the block indices are 16 bits on the wire.
    static constexpr qint64 kMaxBlocks = 0xFFFF;
    static constexpr qint64 kMaxImageBytes = kMaxBlocks * kBlockSize;

    static int block_count(qint64 bytes);
    // The text of the result message.
    static QString result_text(bool ok, int reason);

    explicit UpgradeFlow(WriteWorker* worker, QObject* parent = nullptr);
    ~UpgradeFlow() override;

    void set_timings(const UpgradeTimings& timings);
    void set_file_chooser(UpgradeDlg::FileChooser chooser);

    // The menu action: the upgrade dialog with last_ota_path, run modally.
    // While an upgrade whose dialog the user closed still runs, that dialog
    // is shown again instead.
    void open_upgrade_dialog();

    // The running progress dialog, if any.
    UpgradeProgressDlg* progress_dialog() const;

public slots:
    void start_upgrade(QString fileName);
    void on_upgrade_result(bool ok, int reason);

signals:
    // last_ota_path holds the new path already: the settings file is due.
    void si_save_filename(QString fileName);
    // Stop heart_timer and heart_out_timer, start long_op_timer.
    void si_heart_pause();
    // resume_heartbeat.
    void si_heart_resume();
    void si_link_busy(bool busy);
    void si_dev_close();
    void si_dev_opens();
    // The image as read, for WriteWorker::sl_binImage.
    void si_bin_image(QByteArray fileBytes);
    // The running progress dialog's requests, for the worker.
    void si_request(QByteArray data);
    void si_binIndex(int index);

private:
    void show_notice(const QString& text);
    bool read_image(const QString& fileName, QByteArray& image);
    void wire(UpgradeProgressDlg* dialog);
    void unwire(UpgradeProgressDlg* dialog);

    WriteWorker* worker_;
    UpgradeTimings timings_;
    UpgradeDlg::FileChooser chooser_;
    QPointer<UpgradeDlg> upgrade_dlg_;
    QPointer<UpgradeProgressDlg> progress_;
};
