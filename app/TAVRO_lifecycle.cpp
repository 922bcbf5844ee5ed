// The end of the window: timers stopped, the link closed in the worker's
// thread, the HID reader and the worker thread joined, the HID library
// released, and what the window made without a parent deleted, the device
// records last.
#include "TAVRO.h"

#include "DeviceData.h"
#include "HidReadThread.h"
#include "SystemHidApi.h"
#include "TsanHandover.h"
#include "WriteWorker.h"

#include <QDebug>
#include <QMenu>
#include <QThread>
#include <QTimer>

void TAVRO::shutdown()
{
    if (shut_down_)
        return;
    shut_down_ = true;
    for (QTimer* timer : {heart_timer, heart_out_timer, long_op_timer, main_gain_timer, hpass_timer, lpass_timer})
        if (timer)
            timer->stop();

    // The worker closes its link after whatever it is doing, then ends its
    // own event loop, so no request queued before is dropped.
    // Both calls go by name and carry no data of ours.
    QThread* thread = worker_thread;
    WriteWorker* link = worker;
    TsanHandover::release();
    QMetaObject::invokeMethod(link, "shutdown", Qt::QueuedConnection);
    QMetaObject::invokeMethod(link, "quit_thread", Qt::QueuedConnection);
    if (hid_reader) {
        hid_reader->request_stop();
        hid_reader->wait();
    }
    const bool joined = thread->wait(setup_.window.worker_join_ms);
    TsanHandover::acquire();
    if (!joined) {
        // A worker still inside a serial probe: the process ends with it.
        qDebug() << "worker thread did not end in time";
        return;
    }
    SystemHidApi::exit_library();
    delete hid_reader;
    hid_reader = nullptr;
    delete worker;
    worker = nullptr;
    delete worker_thread;
    worker_thread = nullptr;
    const QList<QMenu*> owned = menus();
    qDeleteAll(owned);
    file_menu = option_menu = language_menu = link_type_menu = input_source_menu = nullptr;
    mix_source_menu = delay_unit_menu = hpass_slope_menu = lpass_slope_menu = nullptr;
    // Only now that no worker reads them; the accessors find none afterwards.
    release_device_records();
}
