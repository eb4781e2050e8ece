#include "desktop/single_instance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace desktop {

namespace {

constexpr QByteArrayView kRequest = "show\n";
constexpr QByteArrayView kAnswer = "ok\n";
// How long a second copy tries to reach the first one, which may be
// starting up itself.
constexpr int kReachMs = 3000;
// How long it waits for the answer once its request is sent: the owner
// answers from its event loop, which a busy moment may hold up a little.
constexpr int kAnswerMs = 2000;
// A caller that has not said its request in this time is let go.
constexpr int kPeerMs = 1000;
// Callers served at once; more wait in the socket's queue, and beyond
// that are refused by the system, never by the window's thread.
constexpr std::size_t kMaxPeers = 8;
// Connections taken from the queue each time the loop hands over: a
// flood of them is taken in small helpings between the window's events.
constexpr int kAcceptsPerTurn = 16;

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

qint64 now()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock.elapsed();
}

bool sameFile(int fd, const QByteArray& path)
{
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::lstat(path.constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Clears a name that no copy of this program made: a link (of any kind,
// never what it leads to), a FIFO, a socket, a device node or an empty
// folder. A folder with something in it is the user's and stays.
bool clearLeftover(const QByteArray& path)
{
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return errno == ENOENT;
    if (S_ISREG(st.st_mode))
        return false;
    if (S_ISDIR(st.st_mode))
        return ::rmdir(path.constData()) == 0;
    return ::unlink(path.constData()) == 0;
}

} // namespace

SingleInstance::SingleInstance(const QString& folder, const QString& lockFileName)
    : m_folder(QFileInfo(folder).canonicalFilePath().isEmpty()
                   ? QDir(folder).absolutePath()
                   : QFileInfo(folder).canonicalFilePath()),
      m_lockFileName(lockFileName)
{
}

QString SingleInstance::serverName(const QString& folder)
{
    const QByteArray hash =
        QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QStringLiteral("scalewick-%1-%2").arg(::geteuid()).arg(QString::fromLatin1(hash));
}

SingleInstance::Lock SingleInstance::takeLock()
{
    const QByteArray path = QFile::encodeName(QDir(m_folder).filePath(m_lockFileName));
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd =
            ::open(path.constData(),
                   O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0600);
        struct stat st {};
        if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(fd);
            if (!clearLeftover(path))
                return Lock::Unusable;
            continue;
        }
        if (fd < 0) {
            // A link or a folder of that name: nobody's lock.
            if ((errno == ELOOP || errno == EISDIR || errno == ENXIO) && clearLeftover(path))
                continue;
            return Lock::Unusable;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            if (held) {
                char text[32] = {};
                if (::pread(fd, text, sizeof text - 1, 0) > 0)
                    m_holder = std::strtoll(text, nullptr, 10);
            }
            ::close(fd);
            return held ? Lock::Held : Lock::Unusable;
        }
        // The copy that held it may have removed the name between our open
        // and our lock: a lock on a file that has no name guards nothing.
        if (!sameFile(fd, path)) {
            ::close(fd);
            continue;
        }
        // Who holds it, for a second start's message; what a dead copy
        // wrote there goes.
        const QByteArray text = QByteArray::number(QCoreApplication::applicationPid()) +
                                "\nscalewick\n" + QSysInfo::machineHostName().toUtf8() + "\n";
        if (::ftruncate(fd, 0) == 0) {
            [[maybe_unused]] const ssize_t n =
                ::pwrite(fd, text.constData(), static_cast<std::size_t>(text.size()), 0);
        }
        m_lockFd = fd;
        return Lock::Taken;
    }
    return Lock::Unusable;
}

void SingleInstance::releaseLock()
{
    if (m_lockFd < 0)
        return;
    const QByteArray path = QFile::encodeName(QDir(m_folder).filePath(m_lockFileName));
    // The name goes while it is still locked, and only if it is still ours.
    if (sameFile(m_lockFd, path))
        ::unlink(path.constData());
    ::close(m_lockFd);
    m_lockFd = -1;
}

SingleInstance::Claim SingleInstance::claim()
{
    Lock lock = takeLock();
    if (lock != Lock::Held) {
        switch (listen()) {
        case Listen::Listening: return Claim::Owner;
        case Listen::Failed:
            qWarning("scalewick: a second start will not find this one: %s", std::strerror(errno));
            if (lock == Lock::Unusable)
                qWarning("scalewick: nothing keeps a second copy from starting in %s",
                         qPrintable(m_folder));
            return Claim::Owner;
        case Listen::NameTaken:
            // A live copy listens for this folder although the lock was
            // free (its lock file was deleted under it): it keeps the
            // folder.
            releaseLock();
            break;
        }
    }
    return askOwner() ? Claim::AnotherRuns : Claim::NoAnswer;
}

SingleInstance::~SingleInstance()
{
    for (const Peer& peer : m_peers)
        ::close(peer.fd);
    if (m_listener >= 0)
        ::close(m_listener);
    releaseLock();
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
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
            ::close(fd);
            // The owner may have taken the lock a moment ago and not be
            // listening yet.
            QThread::msleep(100);
            continue;
        }
        // Heard only when the owner says so: a copy that took the request
        // and died, or never read it, has shown nothing.
        char answer[8] = {};
        ssize_t got = -1;
        bool letGo = false;
        const int wait = static_cast<int>(std::min<qint64>(kAnswerMs, deadline.remainingTime()));
        if (await(fd, POLLOUT, 1000)) {
            const ssize_t sent = ::send(fd, kRequest.data(),
                                        static_cast<std::size_t>(kRequest.size()), MSG_NOSIGNAL);
            letGo = sent < 0 && (errno == EPIPE || errno == ECONNRESET);
            if (sent == kRequest.size() && await(fd, POLLIN, std::max(wait, 1))) {
                do
                    got = ::recv(fd, answer, sizeof answer, 0);
                while (got < 0 && errno == EINTR);
                letGo = got == 0 || (got < 0 && errno == ECONNRESET);
            }
        }
        ::close(fd);
        if (got >= kAnswer.size() &&
            std::memcmp(answer, kAnswer.data(), static_cast<std::size_t>(kAnswer.size())) == 0)
            return true;
        // Let go unheard (the owner was serving as many callers as it
        // takes at once): ask again. Silence is an answer of its own.
        if (!letGo)
            return false;
        QThread::msleep(100);
    }
    return false;
}

SingleInstance::Listen SingleInstance::listen()
{
    sockaddr_un address;
    const socklen_t length = addressOf(serverName(m_folder), address);
    // A name with no file behind it: nothing is left over when the program
    // is killed, and no other user's file can stand in the way. Only one
    // process can hold it, so it guards the folder too.
    m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_listener < 0)
        return Listen::Failed;
    if (::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
        ::listen(m_listener, 8) != 0) {
        const int error = errno;
        ::close(m_listener);
        m_listener = -1;
        errno = error;
        return error == EADDRINUSE ? Listen::NameTaken : Listen::Failed;
    }
    m_listening = new QSocketNotifier(m_listener, QSocketNotifier::Read, this);
    connect(m_listening, &QSocketNotifier::activated, this, [this] { acceptPeers(); });
    m_sweep = new QTimer(this);
    m_sweep->setInterval(kPeerMs / 4);
    connect(m_sweep, &QTimer::timeout, this, [this] { dropSilentPeers(); });
    return Listen::Listening;
}

void SingleInstance::acceptPeers()
{
    for (int turn = 0; turn < kAcceptsPerTurn; ++turn) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        // An abstract socket has no file permissions: any local user can
        // connect. Only a copy run by this user may ask, and only a few
        // at a time are heard.
        ucred peer{};
        socklen_t peerLength = sizeof peer;
        if (m_peers.size() >= kMaxPeers ||
            ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &peerLength) != 0 ||
            peer.uid != ::geteuid()) {
            ::close(fd);
            continue;
        }
        auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, fd] { readPeer(fd); });
        m_peers.push_back(Peer{fd, notifier, now(), 0, {}});
        if (!m_sweep->isActive())
            m_sweep->start();
    }
    // More may be waiting: the loop comes back for them after the window's
    // own events.
}

void SingleInstance::readPeer(int fd)
{
    const auto it =
        std::find_if(m_peers.begin(), m_peers.end(), [fd](const Peer& p) { return p.fd == fd; });
    if (it == m_peers.end())
        return;
    const ssize_t got = ::recv(fd, it->request + it->got,
                               sizeof it->request - static_cast<std::size_t>(it->got), 0);
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (got > 0)
        it->got += static_cast<int>(got);
    const bool complete =
        it->got >= kRequest.size() &&
        std::memcmp(it->request, kRequest.data(), static_cast<std::size_t>(kRequest.size())) == 0;
    // Still coming: wait for the rest, within the caller's time.
    if (!complete && got > 0 && it->got < kRequest.size() &&
        std::memcmp(it->request, kRequest.data(), static_cast<std::size_t>(it->got)) == 0)
        return;
    if (complete) {
        [[maybe_unused]] const ssize_t sent =
            ::send(fd, kAnswer.data(), static_cast<std::size_t>(kAnswer.size()),
                   MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    dropPeer(fd);
    if (complete && onAsked)
        onAsked();
}

void SingleInstance::dropPeer(int fd)
{
    const auto it =
        std::find_if(m_peers.begin(), m_peers.end(), [fd](const Peer& p) { return p.fd == fd; });
    if (it == m_peers.end())
        return;
    it->notifier->setEnabled(false);
    it->notifier->deleteLater();
    ::close(fd);
    m_peers.erase(it);
    if (m_peers.empty() && m_sweep)
        m_sweep->stop();
}

void SingleInstance::dropSilentPeers()
{
    const qint64 t = now();
    std::vector<int> silent;
    for (const Peer& peer : m_peers)
        if (t - peer.since >= kPeerMs)
            silent.push_back(peer.fd);
    for (int fd : silent)
        dropPeer(fd);
}

} // namespace desktop
