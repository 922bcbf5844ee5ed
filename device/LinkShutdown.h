#pragma once

class HidReadThread;
class QThread;
class WriteWorker;

// The orderly end of the link at exit: the worker closes whatever link is
// open in its own thread, the reader is stopped and joined, then the worker
// thread is quit and joined. The reader may be null (never started).
class LinkShutdown {
public:
    static void stop(WriteWorker& worker, QThread& worker_thread, HidReadThread* reader);
};
