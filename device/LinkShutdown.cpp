/*
 * Stops the link in order: the worker's shutdown runs in the worker thread with the caller blocked
 * until it returns, or directly when that thread is not running or is the calling thread; then the
 * reader is stopped and joined, and last the worker thread is quit and joined.
 */
#include "LinkShutdown.h"

#include "HidReadThread.h"
#include "TsanHandover.h"
#include "WriteWorker.h"

#include <QMetaObject>
#include <QThread>

void LinkShutdown::stop(WriteWorker& worker, QThread& worker_thread, HidReadThread* reader)
{
    WriteWorker* target = &worker;
    // A blocking queued call from the worker thread into itself would deadlock, hence the direct
    // call in that case.
    if (worker_thread.isRunning() && QThread::currentThread() != &worker_thread) {
        TsanHandover::release();
        QMetaObject::invokeMethod(target, "shutdown", Qt::BlockingQueuedConnection);
        TsanHandover::acquire();
    } else {
        worker.shutdown();
    }
    if (reader) {
        reader->request_stop();
        // wait() returns only after run() has left its loop, so the reader no longer touches the
        // device after this.
        reader->wait();
    }
    // The thread's last acts are ordered before the join.
    QObject::connect(&worker_thread, &QThread::finished, &worker_thread, [] { TsanHandover::release(); }, Qt::DirectConnection);
    worker_thread.quit();
    worker_thread.wait();
    // Pairs with the release connected to finished, after the join has completed.
    TsanHandover::acquire();
}
