#include "LinkShutdown.h"

#include "HidReadThread.h"
#include "WriteWorker.h"

#include <QMetaObject>
#include <QThread>

void LinkShutdown::stop(WriteWorker& worker, QThread& worker_thread, HidReadThread* reader)
{
    WriteWorker* target = &worker;
    if (worker_thread.isRunning() && QThread::currentThread() != &worker_thread)
        QMetaObject::invokeMethod(target, [target] { target->shutdown(); }, Qt::BlockingQueuedConnection);
    else
        worker.shutdown();
    if (reader) {
        reader->request_stop();
        reader->wait();
    }
    worker_thread.quit();
    worker_thread.wait();
}
