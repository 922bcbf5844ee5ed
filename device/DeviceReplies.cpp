#include "DeviceReplies.h"

#include "FrameDispatcher.h"

DeviceReplies::DeviceReplies(WriteWorker& worker) : worker_(worker) {}

void DeviceReplies::install(FrameDispatcher& dispatcher)
{
    (void)dispatcher;
    (void)worker_;
}
