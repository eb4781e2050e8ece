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
#include <sys/random.h>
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

bool sameFile(int fd, int folderFd, const QByteArray& name)
{
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 &&
           ::fstatat(folderFd, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Clears a name that no copy of this program made: a link (of any kind,
// never what it leads to), a FIFO, a socket, a device node or an empty
// folder. A folder with something in it is the user's and stays.
bool clearLeftover(int folderFd, const QByteArray& name)
{
    struct stat st {};
    if (::fstatat(folderFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (S_ISREG(st.st_mode))
        return false;
    return ::unlinkat(folderFd, name.constData(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0) == 0;
}

// The socket name a copy wrote on the lock file's fourth line (empty when
// none: an older copy, or no copy at all).
QString nameIn(const QByteArray& text)
{
    const QList<QByteArray> lines = text.split('\n');
    if (lines.size() < 4 || !lines[3].startsWith("scalewick-"))
        return {};
    return QString::fromLatin1(lines[3]);
}

// Whether the process that listens on `name` is this user's.
bool listenerIsMine(const QString& name)
{
    sockaddr_un address;
    const socklen_t length = addressOf(name, address);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    ucred peer{};
    socklen_t peerLength = sizeof peer;
    const bool mine = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                      ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &peerLength) == 0 &&
                      peer.uid == ::geteuid();
    ::close(fd);
    return mine;
}

// Unpredictable letters for a socket name nobody can take first.
QString randomSuffix()
{
    unsigned char raw[12];
    if (::getrandom(raw, sizeof raw, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof raw)) {
        const quint64 x = static_cast<quint64>(now()) ^ (static_cast<quint64>(::getpid()) << 32) ^
                          reinterpret_cast<quintptr>(&raw);
        for (std::size_t i = 0; i < sizeof raw; ++i)
            raw[i] = static_cast<unsigned char>(x >> ((i % 8) * 8));
    }
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(raw), sizeof raw).toHex());
}

} // namespace

SingleInstance::SingleInstance(const QString& folder, const QString& lockFileName)
    : m_folder(QFileInfo(folder).canonicalFilePath().isEmpty()
                   ? QDir(folder).absolutePath()
                   : QFileInfo(folder).canonicalFilePath()),
      m_lockFileName(lockFileName)
{
    m_folderFd =
        ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

QString SingleInstance::serverName(const QString& folder)
{
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
        return {};
    return QStringLiteral("scalewick-%1-%2-%3")
        .arg(::geteuid())
        .arg(static_cast<qulonglong>(st.st_dev), 0, 16)
        .arg(static_cast<qulonglong>(st.st_ino), 0, 16);
}

QString SingleInstance::lockPath() const
{
    return QDir(m_folder).filePath(m_lockFileName);
}

SingleInstance::Lock SingleInstance::takeLock()
{
    if (m_folderFd < 0)
        return Lock::Unusable;
    const QByteArray name = QFile::encodeName(m_lockFileName);
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd =
            ::openat(m_folderFd, name.constData(),
                     O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0600);
        struct stat st {};
        if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(fd);
            if (!clearLeftover(m_folderFd, name))
                return Lock::Unusable;
            continue;
        }
        if (fd < 0) {
            const int error = errno;
            // A link or a folder of that name: nobody's lock.
            if ((error == ELOOP || error == EISDIR || error == ENXIO) &&
                clearLeftover(m_folderFd, name))
                continue;
            // A file of that name this user may not open: someone else's.
            if ((error == EACCES || error == EPERM) &&
                ::fstatat(m_folderFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
                m_blocker = S_ISREG(st.st_mode) ? st.st_uid : -1;
                return Lock::Foreign;
            }
            return Lock::Unusable;
        }
        // Another user's file (a shared folder): whoever holds it, it is no
        // copy of this user's, and this user can't clear it.
        if (st.st_uid != ::geteuid()) {
            m_blocker = st.st_uid;
            ::close(fd);
            return Lock::Foreign;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            if (held) {
                char text[256] = {};
                if (::pread(fd, text, sizeof text - 1, 0) > 0) {
                    m_holder = std::strtoll(text, nullptr, 10);
                    m_ownerName = nameIn(QByteArray(text));
                }
            }
            ::close(fd);
            return held ? Lock::Held : Lock::Unusable;
        }
        // The copy that held it may have removed the name between our open
        // and our lock: a lock on a file that has no name guards nothing.
        if (!sameFile(fd, m_folderFd, name)) {
            ::close(fd);
            continue;
        }
        m_lockFd = fd;
        return Lock::Taken;
    }
    return Lock::Unusable;
}

// Who holds the folder, for a second start's message, and where it
// listens; what a dead copy wrote there goes.
void SingleInstance::writeLock()
{
    if (m_lockFd < 0)
        return;
    const QByteArray text = QByteArray::number(QCoreApplication::applicationPid()) +
                            "\nscalewick\n" + QSysInfo::machineHostName().toUtf8() + "\n" +
                            m_name.toLatin1() + "\n";
    if (::ftruncate(m_lockFd, 0) == 0) {
        [[maybe_unused]] const ssize_t n =
            ::pwrite(m_lockFd, text.constData(), static_cast<std::size_t>(text.size()), 0);
    }
}

void SingleInstance::releaseLock()
{
    if (m_lockFd < 0)
        return;
    const QByteArray name = QFile::encodeName(m_lockFileName);
    // The name goes while it is still locked, and only if it is still ours.
    if (sameFile(m_lockFd, m_folderFd, name))
        ::unlinkat(m_folderFd, name.constData(), 0);
    ::close(m_lockFd);
    m_lockFd = -1;
}

SingleInstance::Claim SingleInstance::claim()
{
    const Lock lock = takeLock();
    if (lock == Lock::Foreign)
        return Claim::Blocked;
    QString asked = m_ownerName.isEmpty() ? serverName(m_folder) : m_ownerName;
    if (lock != Lock::Held) {
        switch (listen()) {
        case Listen::Listening: writeLock(); return Claim::Owner;
        case Listen::Failed:
            qWarning("scalewick: a second start will not find this one: %s", std::strerror(errno));
            if (lock == Lock::Unusable)
                qWarning("scalewick: nothing keeps a second copy from starting in %s",
                         qPrintable(m_folder));
            writeLock();
            return Claim::Owner;
        case Listen::NameTaken:
            // A live copy of this user's listens for this folder although
            // the lock was free (its lock file was deleted under it): it
            // keeps the folder.
            releaseLock();
            asked = serverName(m_folder);
            break;
        }
    }
    return askOwner(asked) == Answer::Shown ? Claim::AnotherRuns : Claim::NoAnswer;
}

SingleInstance::~SingleInstance()
{
    for (const Peer& peer : m_peers)
        ::close(peer.fd);
    if (m_listener >= 0)
        ::close(m_listener);
    releaseLock();
    if (m_folderFd >= 0)
        ::close(m_folderFd);
}

SingleInstance::Answer SingleInstance::askOwner(const QString& name)
{
    if (name.isEmpty())
        return Answer::Silent;
    sockaddr_un address;
    const socklen_t length = addressOf(name, address);
    QDeadlineTimer deadline(kReachMs);
    while (!deadline.hasExpired()) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return Answer::Silent;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
            ::close(fd);
            // The owner may have taken the lock a moment ago and not be
            // listening yet.
            QThread::msleep(100);
            continue;
        }
        // Whoever listens there must be this user's: another user may
        // have taken the name first, to answer in the owner's place.
        ucred peer{};
        socklen_t peerLength = sizeof peer;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &peerLength) != 0 ||
            peer.uid != ::geteuid()) {
            ::close(fd);
            return Answer::Stranger;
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
            return Answer::Shown;
        // Let go unheard (the owner was serving as many callers as it
        // takes at once): ask again. Silence is an answer of its own.
        if (!letGo)
            return Answer::Silent;
        QThread::msleep(100);
    }
    return Answer::Silent;
}

bool SingleInstance::bindTo(const QString& name)
{
    sockaddr_un address;
    const socklen_t length = addressOf(name, address);
    m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_listener < 0)
        return false;
    if (::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
        ::listen(m_listener, 8) != 0) {
        const int error = errno;
        ::close(m_listener);
        m_listener = -1;
        errno = error;
        return false;
    }
    m_name = name;
    return true;
}

SingleInstance::Listen SingleInstance::listen()
{
    // A name with no file behind it: nothing is left over when the program
    // is killed. The usual name also guards a folder where no lock can be
    // made; where someone else holds it, a random one serves, found through
    // the lock file.
    const QString usual = serverName(m_folder);
    if (!usual.isEmpty() && !bindTo(usual)) {
        if (errno != EADDRINUSE)
            return Listen::Failed;
        // This user's own copy listens there: it keeps the folder.
        if (listenerIsMine(usual))
            return Listen::NameTaken;
    }
    if (m_listener < 0) {
        if (m_lockFd < 0)
            return Listen::Failed; // nothing to find a random name through
        bool bound = false;
        for (int attempt = 0; attempt < 5 && !bound; ++attempt)
            bound =
                bindTo(usual.isEmpty()
                           ? QStringLiteral("scalewick-%1-%2").arg(::geteuid()).arg(randomSuffix())
                           : usual + QLatin1Char('-') + randomSuffix());
        if (!bound)
            return Listen::Failed;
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
