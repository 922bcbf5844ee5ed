// The About dialog and the statement window.
#include "TAVRO.h"

#include "AboutDlg.h"
#include "DeviceGlobals.h"
#include "StatementDlg.h"
#include "TsanHandover.h"
#include "WriteWorker.h"

#include <QMetaObject>

void TAVRO::sl_about()
{
    auto* dialog = new AboutDlg(this, ui_scale.load());
    connect(dialog, &AboutDlg::si_get_devmsg, worker, &WriteWorker::sl_request_data);
    connect(worker, &WriteWorker::si_dev_msg, dialog, &AboutDlg::sl_set_devmsg);
    connect(worker, &WriteWorker::si_dev_msg, dialog, [this] { resume_heartbeat(); });
    // The worker thread reads these connections when it answers.
    hand_over_connections_of(dialog);
    // The request paused the heartbeat and only a matching answer while the
    // dialog is open resumes it: the dialog's end resumes it too, whatever
    // came back.
    dialog->set_end_hook([this] { resume_heartbeat_after_worker(); });
    dialog->query_device(device_name, mcu_name);
    dialog->exec();
}

void TAVRO::resume_heartbeat_after_worker()
{
    // The worker announces the pause (si_Heartstop) when it sends the
    // request; a dialog closed at once could end before that announcement
    // arrives and be undone by it. A round trip through the worker's queue
    // puts the resume behind it.
    QMetaObject::invokeMethod(worker, "pass_queue", Qt::QueuedConnection);
}

void TAVRO::sl_ShowStatementDlg()
{
    (new StatementDlg(nullptr))->show();
}
