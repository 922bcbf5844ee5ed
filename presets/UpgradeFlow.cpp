/*
 * Runs the upgrade from the main window's side. open_upgrade_dialog shows the file dialog, or
 * brings back a progress dialog that is still running. The file dialog's update signal reaches
 * start_upgrade, which closes that dialog, reads and size-checks the image, pauses the heartbeat
 * and hands the image to the worker. It then runs a new progress dialog wired to the worker.
 * on_upgrade_result cuts that dialog's connections, schedules its deletion, resumes the heartbeat,
 * closes the link and asks whether to reopen it. The QPointer members become null on their own
 * once their dialogs are deleted.
 */
#include "UpgradeFlow.h"

#include "DeviceGlobals.h"
#include "TsanHandover.h"
#include "UpgradeProgressDlg.h"
#include "WarnningDlg.h"
#include "WriteWorker.h"

#include <QFile>
#include <QPixmap>

namespace {
const char* const kWarningIcon = ":/TAVRO/resource/png/warnning.png";
}

int UpgradeFlow::block_count(qint64 bytes)
{
    // Rounds up to whole blocks: 300 bytes gives (300+127)/128 = 3, 256 gives 2 and 0 gives 0.
    return static_cast<int>((bytes + kBlockSize - 1) / kBlockSize);
}

QString UpgradeFlow::result_text(bool ok, int reason)
{
    if (ok)
        return tr("固件升级成功");
    QString text = tr("固件升级失败");
    if (reason == UpgradeProgressDlg::kReasonWrongBlock)
        text += tr(",设备回复的包序号错误");
    else if (reason == UpgradeProgressDlg::kReasonNoAnswer)
        text += tr(",重复下发3次未收到设备回复");
    return text;
}

UpgradeFlow::UpgradeFlow(WriteWorker* worker, QObject* parent) : QObject(parent), worker_(worker)
{
    // Wired to the worker once for the flow's life: the worker thread runs
    // these connections, so a dialog's end must not delete them under it.
    connect(this, &UpgradeFlow::si_bin_image, worker_, &WriteWorker::sl_binImage);
    connect(this, &UpgradeFlow::si_request, worker_, &WriteWorker::sl_request_data);
    connect(this, &UpgradeFlow::si_binIndex, worker_, &WriteWorker::sl_mcu_binData);
    TsanHandover::release();
}

UpgradeFlow::~UpgradeFlow()
{
    TsanHandover::acquire();
    // A progress dialog that was already deleted leaves the QPointer null, and deleting null does
    // nothing.
    delete progress_.data();
}

void UpgradeFlow::set_timings(const UpgradeTimings& timings)
{
    timings_ = timings;
}

void UpgradeFlow::set_file_chooser(UpgradeDlg::FileChooser chooser)
{
    chooser_ = std::move(chooser);
}

UpgradeProgressDlg* UpgradeFlow::progress_dialog() const
{
    return progress_.data();
}

void UpgradeFlow::open_upgrade_dialog()
{
    // While the previous upgrade has not reported its result, its dialog is run again and no new
    // file dialog opens.
    if (progress_ && !progress_->ended()) {
        progress_->exec();
        return;
    }
    auto* dialog = new UpgradeDlg(nullptr);
    upgrade_dlg_ = dialog;
    if (chooser_)
        dialog->set_file_chooser(chooser_);
    dialog->set_path(last_ota_path.get());
    connect(dialog, &UpgradeDlg::si_save_filename, this, [this](const QString& fileName) {
        // The global is set before the signal, so a receiver that saves from the globals writes
        // the new path.
        last_ota_path = fileName;
        emit si_save_filename(fileName);
    });
    connect(dialog, &UpgradeDlg::si_device_upgrade, this, &UpgradeFlow::start_upgrade);
    dialog->exec();
}

void UpgradeFlow::show_notice(const QString& text)
{
    auto* notice = new WarnningDlg(nullptr);
    notice->set_text(text);
    notice->set_icon(QPixmap(QString::fromLatin1(kWarningIcon)));
    notice->set_cancel_visible(false);
    notice->exec();
}

// The image is read here once and handed to the worker as read, so the
// count sent and the blocks sent come from the same bytes.
bool UpgradeFlow::read_image(const QString& fileName, QByteArray& image)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        show_notice(tr("文件打开失败"));
        return false;
    }
    // Checked before reading, so that a huge file is never loaded.
    if (file.size() > kMaxImageBytes) {
        show_notice(tr("固件文件过大"));
        return false;
    }
    // Reads at most one byte past the limit, so a file that grew after the size check is still
    // caught by the second check below.
    image = file.read(kMaxImageBytes + 1);
    file.close();
    if (image.isEmpty()) {
        show_notice(tr("固件文件为空"));
        return false;
    }
    if (image.size() > kMaxImageBytes) {
        show_notice(tr("固件文件过大"));
        return false;
    }
    return true;
}

void UpgradeFlow::start_upgrade(QString fileName)
{
    // The sender's click handler is still running: it goes once that returns.
    if (upgrade_dlg_)
        upgrade_dlg_->close();
    // A second start while an upgrade is running is ignored.
    if (progress_ && !progress_->ended())
        return;

    QByteArray image;
    if (!read_image(fileName, image))
        return;

    // Both signals go out before the progress dialog exists, so the worker gets the image ahead of
    // the start request the dialog sends when it is shown.
    emit si_heart_pause();
    emit si_bin_image(image);

    auto* dialog = new UpgradeProgressDlg(nullptr);
    progress_ = dialog;
    dialog->set_timings(timings_);
    // The size limit caps the count at 0xFFFF (8388480 bytes / 128), so it fits in 16 bits.
    dialog->set_total_blocks(static_cast<ushort>(block_count(image.size())));
    wire(dialog);
    dialog->exec();
}

void UpgradeFlow::wire(UpgradeProgressDlg* dialog)
{
    connect(worker_, &WriteWorker::si_mcu_intoUpgrade, dialog, &UpgradeProgressDlg::sl_into_upgrade);
    connect(worker_, &WriteWorker::si_mcu_outUpgrade, dialog, &UpgradeProgressDlg::sl_out_upgrade);
    connect(worker_, &WriteWorker::si_mcu_totalBlocks, dialog, &UpgradeProgressDlg::sl_get_totalData);
    connect(worker_, &WriteWorker::si_mcu_curBlocks, dialog, &UpgradeProgressDlg::sl_get_indexData);
    connect(dialog, &UpgradeProgressDlg::si_request, this, &UpgradeFlow::si_request);
    connect(dialog, &UpgradeProgressDlg::si_binIndex, this, &UpgradeFlow::si_binIndex);
    // A nonzero state marks the link busy.
    connect(dialog, &UpgradeProgressDlg::si_upgradeState, this, [this](int type) { emit si_link_busy(type != 0); });
    // Closing the progress dialog frees the link, even while the upgrade goes on hidden.
    connect(dialog, &UpgradeProgressDlg::si_reconnect, this, [this] { emit si_link_busy(false); });
    connect(dialog, &UpgradeProgressDlg::si_upgrade_Over, this, &UpgradeFlow::on_upgrade_result);
}

void UpgradeFlow::unwire(UpgradeProgressDlg* dialog)
{
    // Removes every worker-to-dialog and dialog-to-flow connection but keeps the constructor's
    // flow-to-worker ones.
    disconnect(worker_, nullptr, dialog, nullptr);
    disconnect(dialog, nullptr, this, nullptr);
}

void UpgradeFlow::on_upgrade_result(bool ok, int reason)
{
    if (UpgradeProgressDlg* dialog = progress_.data()) {
        // Nothing from the device reaches it any more, nor it the device.
        unwire(dialog);
        // Deferred, because this slot runs inside the dialog's own signal emission.
        dialog->deleteLater();
    }
    emit si_heart_resume();
    const QString text = result_text(ok, reason);
    emit si_dev_close();

    auto* question = new WarnningDlg(nullptr);
    question->set_text(text);
    question->set_icon(QPixmap(QString::fromLatin1(kWarningIcon)));
    question->set_cancel_visible(true);
    // Confirming the question asks the main window to reopen the link.
    connect(question, &WarnningDlg::si_sure, this, &UpgradeFlow::si_dev_opens);
    question->exec();

    // Sent after the modal question returns, whatever the answer.
    emit si_link_busy(false);
}
