#include "toolkit/qt/qt_single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tk::qt {

namespace {

constexpr QByteArrayView kRequest = "show\n";
// How long a second copy tries to reach the first one, which may be
// starting up itself.
constexpr int kReachMs = 3000;

// The abstract socket address of a name: a zero byte, then the name.
socklen_t addressOf(const QString& name, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    const QByteArray bytes = name.toUtf8().left(static_cast<int>(sizeof address.sun_path) - 1);
    std::memcpy(address.sun_path + 1, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 +
                                  static_cast<std::size_t>(bytes.size()));
}

// Waits up to `ms` for `events` on a socket.
bool await(int fd, short events, int ms)
{
    pollfd p{fd, events, 0};
    int r;
    do
        r = ::poll(&p, 1, ms);
    while (r < 0 && errno == EINTR);
    return r > 0 && (p.revents & events);
}

} // namespace

SingleInstance::SingleInstance(const QString& folder)
    : m_folder(QFileInfo(folder).canonicalFilePath().isEmpty()
                   ? QDir(folder).absolutePath()
                   : QFileInfo(folder).canonicalFilePath())
{
}

QString SingleInstance::serverName(const QString& folder)
{
    const QByteArray hash =
        QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QStringLiteral("scalewick-%1-%2").arg(::geteuid()).arg(QString::fromLatin1(hash));
}

SingleInstance::Claim SingleInstance::claim()
{
    m_lock =
        std::make_unique<QLockFile>(QDir(m_folder).filePath(QString::fromLatin1(kLockFileName)));
    // A lock is stale only when its process is gone: a copy that has run
    // for hours still holds the folder.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        listen();
        return Claim::Owner;
    }
    if (m_lock->error() != QLockFile::LockFailedError) {
        // No lock file can be made here: nothing to guard.
        m_lock.reset();
        return Claim::Owner;
    }
    if (!askOwner()) {
        qWarning(
            "scalewick: a copy of Scalewick already keeps the dragon in %s, but does not answer",
            qPrintable(m_folder));
    }
    return Claim::AnotherRuns;
}

SingleInstance::~SingleInstance()
{
    if (m_listener >= 0)
        ::close(m_listener);
}

bool SingleInstance::askOwner()
{
    sockaddr_un address;
    const socklen_t length = addressOf(serverName(m_folder), address);
    QDeadlineTimer deadline(kReachMs);
    while (!deadline.hasExpired()) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
            const bool sent = await(fd, POLLOUT, 1000) &&
                              ::send(fd, kRequest.data(), static_cast<std::size_t>(kRequest.size()),
                                     MSG_NOSIGNAL) == kRequest.size();
            ::close(fd);
            return sent;
        }
        ::close(fd);
        // The owner may have taken the lock a moment ago and not be
        // listening yet.
        QThread::msleep(100);
    }
    return false;
}

void SingleInstance::listen()
{
    sockaddr_un address;
    const socklen_t length = addressOf(serverName(m_folder), address);
    // A name with no file behind it: nothing is left over when the program
    // is killed, and no other user's file can stand in the way.
    m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_listener < 0 ||
        ::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
        ::listen(m_listener, 8) != 0) {
        qWarning("scalewick: a second start will not find this one: %s", std::strerror(errno));
        if (m_listener >= 0)
            ::close(m_listener);
        m_listener = -1;
        return;
    }
    m_listening = new QSocketNotifier(m_listener, QSocketNotifier::Read, this);
    connect(m_listening, &QSocketNotifier::activated, this, [this] { answer(); });
}

void SingleInstance::answer()
{
    for (;;) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return;
        // An abstract socket has no file permissions: any local user can
        // connect. Only a copy run by this user may ask.
        ucred peer{};
        socklen_t peerLength = sizeof peer;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &peerLength) != 0 ||
            peer.uid != ::geteuid()) {
            ::close(fd);
            continue;
        }
        // The caller writes its request as soon as it is connected; one
        // that says nothing within a moment is not waited for.
        char request[16] = {};
        ssize_t got = 0;
        if (await(fd, POLLIN, 200)) {
            do
                got = ::recv(fd, request, sizeof request, 0);
            while (got < 0 && errno == EINTR);
        }
        ::close(fd);
        if (got >= kRequest.size() &&
            std::memcmp(request, kRequest.data(), static_cast<std::size_t>(kRequest.size())) == 0 &&
            onAsked)
            onAsked();
    }
}

} // namespace tk::qt
