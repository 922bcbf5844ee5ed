#pragma once

class FrameDispatcher;
class WriteWorker;

// Applies every reply of the device to the records and announces it through
// the worker's signals. Installed into the worker's dispatch table.
class DeviceReplies {
public:
    explicit DeviceReplies(WriteWorker& worker);
    void install(FrameDispatcher& dispatcher);

private:
    WriteWorker& worker_;
};
