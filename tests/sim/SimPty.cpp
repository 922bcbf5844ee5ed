/*
 * Runs a SimDevice behind a pseudo-terminal pair so a host can talk to it as a serial port. The
 * constructor opens the pair, puts the slave side in raw mode and starts a thread in run(). That
 * thread polls the master side, hands whatever it reads to the device, waits out the device's
 * delay fault, then writes the answer back in the pieces the device chooses. send_to_host writes
 * unrequested bytes from any thread, and write_mutex_ keeps those bytes and the thread's answers
 * from mixing inside one write.
 */
#include "SimPty.h"

#include "SimDevice.h"

#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {
constexpr int kPollMs = 10;
constexpr int kReadSize = 512;
} // namespace

SimPty::SimPty(SimDevice& device) : device_(device)
{
    char name[128] = {};
    // On failure both descriptors stay -1, so is_open() is false, no thread starts and the
    // destructor has nothing to close.
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
        master_ = slave_ = -1;
        return;
    }
    termios raw{};
    tcgetattr(slave_, &raw);
    // Raw mode passes bytes unchanged, with no echo, line buffering or translation of control
    // bytes.
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
    port_name_ = QString::fromLocal8Bit(name);
    thread_ = std::thread([this] { run(); });
}

SimPty::~SimPty()
{
    // The thread sees this flag within one poll timeout, so the join returns within about kPollMs
    // plus any answer still being written.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    // The descriptors are closed only after the join, so the thread never reads or writes a closed
    // descriptor.
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
}

void SimPty::write_all(const QByteArray& bytes)
{
    std::lock_guard<std::mutex> hold(write_mutex_);
    int done = 0;
    while (done < bytes.size()) {
        // Partial writes continue from the offset already written: if 200 of 300 bytes go out, the
        // next call writes the remaining 100 starting at byte 200.
        const ssize_t n = ::write(master_, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += static_cast<int>(n);
    }
}

void SimPty::send_to_host(const QByteArray& bytes)
{
    if (is_open())
        write_all(bytes);
}

void SimPty::run()
{
    char buffer[kReadSize];
    while (!stop_) {
        pollfd pfd{master_, POLLIN, 0};
        // A timeout or an event other than POLLIN loops back so stop_ is checked again.
        if (::poll(&pfd, 1, kPollMs) <= 0 || !(pfd.revents & POLLIN))
            continue;
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0)
            continue;
        const QByteArray answer = device_.receive(QByteArray(buffer, static_cast<int>(n)));
        if (answer.isEmpty())
            continue;
        // The faults are read after each answer, so a test's change takes effect on the next
        // answer.
        const SimFaults faults = device_.faults();
        if (faults.delay_ms > 0)
            QThread::msleep(static_cast<unsigned long>(faults.delay_ms));
        const QList<QByteArray> pieces = device_.pieces(answer);
        for (int i = 0; i < pieces.size(); ++i) {
            // The split pause falls only between pieces, never before the first one.
            if (i > 0)
                QThread::msleep(static_cast<unsigned long>(faults.split_pause_ms));
            write_all(pieces[i]);
        }
    }
}
