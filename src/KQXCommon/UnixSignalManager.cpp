#include "KQXCommon/UnixSignalManager.h"

#include "JXNet/Core/LogFunctions.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
std::atomic<int> gWriteSocket{-1};

// Async-signal-safe: one write, errno kept.
void OnSignal(int)
{
    const int savedErrno = errno;
    const int socket = gWriteSocket.load();
    if (socket >= 0)
    {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(socket, &byte, 1);
    }
    errno = savedErrno;
}
} // namespace

cUnixSignalManager::cUnixSignalManager(QObject* parent)
    : QObject(parent)
{
    std::memset(&mPreviousInterrupt, 0, sizeof(mPreviousInterrupt));
    std::memset(&mPreviousTerminate, 0, sizeof(mPreviousTerminate));
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, mSockets) != 0)
    {
        LogError(JX_HERE, "Unix signal manager could not create its socket pair: %s", std::strerror(errno));
        return;
    }
    // A full socket must never block the handler; one pending byte is enough to quit.
    ::fcntl(mSockets[0], F_SETFL, ::fcntl(mSockets[0], F_GETFL) | O_NONBLOCK);
    ::fcntl(mSockets[1], F_SETFL, ::fcntl(mSockets[1], F_GETFL) | O_NONBLOCK);
    mPreviousWriteSocket = gWriteSocket.exchange(mSockets[0]);

    mNotifier = new QSocketNotifier(mSockets[1], QSocketNotifier::Read, this);
    connect(mNotifier, &QSocketNotifier::activated, this, &cUnixSignalManager::HandleSignal);

    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &mPreviousInterrupt);
    sigaction(SIGTERM, &action, &mPreviousTerminate);
    mInstalled = true;
}

cUnixSignalManager::~cUnixSignalManager()
{
    if (mInstalled)
    {
        sigaction(SIGINT, &mPreviousInterrupt, nullptr);
        sigaction(SIGTERM, &mPreviousTerminate, nullptr);
    }
    gWriteSocket.store(mPreviousWriteSocket);
    delete mNotifier;
    mNotifier = nullptr;
    for (int& socket : mSockets)
    {
        if (socket >= 0)
            ::close(socket);
        socket = -1;
    }
}

void cUnixSignalManager::HandleSignal()
{
    char buffer[64];
    while (::read(mSockets[1], buffer, sizeof(buffer)) > 0)
    {
    }
    QCoreApplication::quit();
}
