/*
 * Decides at start-up whether another copy runs: under the system semaphore, a leftover segment is
 * cleared and then this process tries to create the named one-byte segment.
 */
#include "SingleInstanceGuard.h"

#include <QDebug>

const char* const SingleInstanceGuard::kSemaphoreKey = "TAVRO";
const char* const SingleInstanceGuard::kSegmentKey = "TAVROObject";

namespace {
constexpr int kSegmentSize = 1;
}

SingleInstanceGuard::SingleInstanceGuard()
    : semaphore_(QString::fromLatin1(kSemaphoreKey), 1, QSystemSemaphore::Open),
      segment_(QString::fromLatin1(kSegmentKey))
{
}

void SingleInstanceGuard::remove_stale_segment()
{
    QSharedMemory probe(QString::fromLatin1(kSegmentKey));
    if (probe.attach())
        probe.detach();
}

bool SingleInstanceGuard::acquire()
{
    // Held across the probe and the create so two starting copies cannot both find no segment;
    // released on both outcomes.
    semaphore_.acquire();
    remove_stale_segment();
    // Fails while a live process still holds a segment under this key.
    const bool created = segment_.create(kSegmentSize, QSharedMemory::ReadWrite);
    qDebug().noquote() << QStringLiteral("bCreate=============ZE_P_V1.67 %1")
                              .arg(created ? QStringLiteral("true") : QStringLiteral("false"));
    if (!created) {
        qDebug().noquote() << QStringLiteral("An instance has already been running======");
        semaphore_.release();
        return false;
    }
    qDebug().noquote() << QStringLiteral("create shared memory success======");
    semaphore_.release();
    return true;
}
