// One copy of the program per data folder: a second claim of a folder asks
// the owner to show its pet, over a socket that leaves no file behind; a
// lock that no live copy holds never keeps the user out, and a live copy
// keeps its folder.
#include "qt_test_support.h"

#include "desktop/single_instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using desktop::SingleInstance;

const QString kLock = QStringLiteral("dragon.dat.lock");

sockaddr_un addressOf(const QString& folder, socklen_t& length)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = SingleInstance::serverName(QDir(folder).canonicalPath()).toUtf8();
    std::memcpy(address.sun_path + 1, name.constData(), static_cast<std::size_t>(name.size()));
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return address;
}

// A connection to the owner's socket, as any local process could make.
int connectTo(const QString& folder)
{
    socklen_t length = 0;
    const sockaddr_un address = addressOf(folder, length);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Writes `what` to the owner's socket and hangs up.
void sendRaw(const QString& folder, const char* what)
{
    const int fd = connectTo(folder);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::send(fd, what, std::strlen(what), MSG_NOSIGNAL),
              static_cast<ssize_t>(std::strlen(what)));
    ::close(fd);
}

// A second copy's claim, made from another thread while this one runs the
// owner's event loop, as two processes would.
SingleInstance::Claim claimBeside(SingleInstance& second)
{
    auto claim = std::async(std::launch::async, [&] { return second.claim(); });
    // The owner's own event loop runs meanwhile, its timers too.
    for (int i = 0; i < 500 && claim.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
         ++i)
        qt_test::pump(20);
    return claim.get();
}

QString lockPath(const QTemporaryDir& folder)
{
    return QDir(folder.path()).filePath(kLock);
}

TEST(SingleInstance, ASecondClaimAsksTheOwnerOfItsFolderOnly)
{
    QTemporaryDir folder, otherFolder;
    ASSERT_TRUE(folder.isValid() && otherFolder.isValid());
    SingleInstance owner(folder.path(), kLock);
    int asked = 0;
    owner.onAsked = [&] { ++asked; };
    ASSERT_EQ(owner.claim(), SingleInstance::Claim::Owner);

    SingleInstance second(folder.path(), kLock);
    EXPECT_EQ(claimBeside(second), SingleInstance::Claim::AnotherRuns);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(second.holder(), QCoreApplication::applicationPid());

    // Anything else said on the socket is no request; a request still is.
    sendRaw(folder.path(), "hello\n");
    sendRaw(folder.path(), "");
    sendRaw(folder.path(), "sh");
    qt_test::pump(300);
    EXPECT_EQ(asked, 1);
    sendRaw(folder.path(), "show\n");
    EXPECT_TRUE(qt_test::waitUntil([&] { return asked == 2; }));

    // Another folder is another pet's.
    SingleInstance elsewhere(otherFolder.path(), kLock);
    EXPECT_EQ(elsewhere.claim(), SingleInstance::Claim::Owner);
    qt_test::pump(50);
    EXPECT_EQ(asked, 2);
    // The socket has no file: the folder holds the lock alone.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{kLock});
}

// What a copy that died without its own end (killed, its display gone)
// or something else left under the lock's name.
struct Leftover {
    const char* label;
    std::function<void(const QString& lock, const QString& elsewhere)> make;
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

const Leftover kLeftovers[] = {
    {"an empty file", [](const QString& lock, const QString&) { writeFile(lock, ""); }},
    {"junk", [](const QString& lock, const QString&) { writeFile(lock, "\x01\xff junk\n\n"); }},
    {"a dead copy's lock written on another machine",
     [](const QString& lock, const QString&) {
         writeFile(lock, "999999\nscalewick\notherhost\nxyz\n");
     }},
    {"a folder", [](const QString& lock, const QString&) { ASSERT_TRUE(QDir().mkdir(lock)); }},
    {"a dangling link",
     [](const QString& lock, const QString& elsewhere) {
         ASSERT_TRUE(QFile::link(elsewhere + "/nothing", lock));
     }},
    {"a link to another file",
     [](const QString& lock, const QString& elsewhere) {
         writeFile(elsewhere + "/victim", "the user's file\n");
         ASSERT_TRUE(QFile::link(elsewhere + "/victim", lock));
     }},
    {"a FIFO",
     [](const QString& lock, const QString&) {
         ASSERT_EQ(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
     }},
};

TEST(SingleInstance, NothingADeadCopyLeftKeepsTheUserOut)
{
    for (const Leftover& leftover : kLeftovers) {
        SCOPED_TRACE(leftover.label);
        QTemporaryDir folder, elsewhere;
        ASSERT_TRUE(folder.isValid() && elsewhere.isValid());
        leftover.make(lockPath(folder), elsewhere.path());
        {
            SingleInstance owner(folder.path(), kLock);
            EXPECT_EQ(owner.claim(), SingleInstance::Claim::Owner);
            struct stat st {};
            ASSERT_EQ(::lstat(QFile::encodeName(lockPath(folder)).constData(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            // It holds the folder now: a second copy is turned away.
            SingleInstance second(folder.path(), kLock);
            EXPECT_EQ(claimBeside(second), SingleInstance::Claim::AnotherRuns);
        }
        // Its own end takes its lock away; what a link led to stays.
        EXPECT_FALSE(QFileInfo::exists(lockPath(folder)));
        if (QFileInfo::exists(elsewhere.path() + "/victim")) {
            QFile victim(elsewhere.path() + "/victim");
            ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
            EXPECT_EQ(victim.readAll(), "the user's file\n");
        }
    }
}

// A copy that holds the lock but never answers (frozen, or on another
// machine sharing the folder) keeps the folder; once it is gone the next
// claim owns it.
TEST(SingleInstance, ALiveCopyThatDoesNotAnswerKeepsItsFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray path = QFile::encodeName(lockPath(folder));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT, 0600);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
            ::_exit(1);
        const std::string pid = std::to_string(::getpid()) + "\nscalewick\nhere\n";
        if (::write(fd, pid.data(), pid.size()) < 0 || ::write(ready[1], "x", 1) != 1)
            ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    SingleInstance second(folder.path(), kLock);
    EXPECT_EQ(second.claim(), SingleInstance::Claim::NoAnswer);
    EXPECT_EQ(second.holder(), holder);

    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    SingleInstance third(folder.path(), kLock);
    EXPECT_EQ(third.claim(), SingleInstance::Claim::Owner);
}

// "The folder" is the folder on disk: reached by another path it is the
// same one, and a new folder at a renamed one's old path is another.
TEST(SingleInstance, TheSameFolderIsTheSameWhateverPathReachesIt)
{
    struct Case {
        const char* label;
        // Makes the path of the second start from the owner's folder;
        // empty when this system can't make it.
        std::function<QString(const QString& folder, const QString& elsewhere)> path;
        SingleInstance::Claim second;
    };
    const Case cases[] = {
        {"a link to the folder",
         [](const QString& folder, const QString& elsewhere) {
             const QString link = elsewhere + "/link";
             return QFile::link(folder, link) ? link : QString();
         },
         SingleInstance::Claim::AnotherRuns},
        {"a bind mount of the folder",
         [](const QString& folder, const QString& elsewhere) {
             const QString mounted = elsewhere + "/mounted";
             if (!QDir().mkdir(mounted) ||
                 ::mount(QFile::encodeName(folder).constData(),
                         QFile::encodeName(mounted).constData(), nullptr, MS_BIND, nullptr) != 0)
                 return QString();
             return mounted;
         },
         SingleInstance::Claim::AnotherRuns},
        {"the folder renamed, and a new one at its old path",
         [](const QString& folder, const QString& elsewhere) {
             if (::rename(QFile::encodeName(folder).constData(),
                          QFile::encodeName(elsewhere + "/moved").constData()) != 0 ||
                 !QDir().mkdir(folder))
                 return QString();
             return folder;
         },
         SingleInstance::Claim::Owner},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir folder, elsewhere;
        ASSERT_TRUE(folder.isValid() && elsewhere.isValid());
        int asked = 0;
        {
            SingleInstance owner(folder.path(), kLock);
            owner.onAsked = [&] { ++asked; };
            ASSERT_EQ(owner.claim(), SingleInstance::Claim::Owner);
            const QString path = c.path(folder.path(), elsewhere.path());
            if (path.isEmpty()) {
                std::printf("  (%s: not made on this system)\n", c.label);
                continue;
            }
            SingleInstance second(path, kLock);
            // A claim that becomes the owner listens, with its notifier and
            // timer in this thread's event loop: it is made here (nobody
            // needs to answer it), not from another thread.
            const bool answered = c.second == SingleInstance::Claim::AnotherRuns;
            EXPECT_EQ(answered ? claimBeside(second) : second.claim(), c.second);
            EXPECT_EQ(asked, answered ? 1 : 0);
        }
        ::umount2(QFile::encodeName(elsewhere.path() + "/mounted").constData(), MNT_DETACH);
        // The owner's lock went with it, wherever its folder is now.
        EXPECT_FALSE(QFileInfo::exists(elsewhere.path() + "/moved/" + kLock));
        EXPECT_FALSE(QFileInfo::exists(lockPath(folder)));
    }
}

// Another user can neither stand in for this user's copy on the socket's
// usual name nor pass off a lock file of theirs as one.
TEST(SingleInstance, AnotherUsersNameOrLockIsNoCopyOfThisUsers)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can act as another user";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    socklen_t length = 0;
    const sockaddr_un address = addressOf(folder.path(), length);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // "nobody" takes the name first and answers "ok" to anyone.
    const pid_t squatter = ::fork();
    ASSERT_GE(squatter, 0);
    if (squatter == 0) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::setgid(65534) != 0 || ::setuid(65534) != 0 || fd < 0 ||
            ::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
            ::listen(fd, 8) != 0 || ::write(ready[1], "x", 1) != 1)
            ::_exit(1);
        for (;;) {
            const int peer = ::accept(fd, nullptr, nullptr);
            if (peer >= 0 && ::send(peer, "ok\n", 3, MSG_NOSIGNAL) >= 0)
                ::close(peer);
        }
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    {
        SingleInstance owner(folder.path(), kLock);
        int asked = 0;
        owner.onAsked = [&] { ++asked; };
        EXPECT_EQ(owner.claim(), SingleInstance::Claim::Owner);
        SingleInstance second(folder.path(), kLock);
        EXPECT_EQ(claimBeside(second), SingleInstance::Claim::AnotherRuns);
        EXPECT_EQ(asked, 1);
    }
    ::kill(squatter, SIGKILL);
    ::waitpid(squatter, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);

    // A lock file of another user's, open to all or private.
    for (const mode_t mode : {0666, 0600}) {
        SCOPED_TRACE(mode);
        writeFile(lockPath(folder), "");
        const QByteArray path = QFile::encodeName(lockPath(folder));
        ASSERT_EQ(::chown(path.constData(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(path.constData(), mode), 0);
        SingleInstance owner(folder.path(), kLock);
        EXPECT_EQ(owner.claim(), SingleInstance::Claim::Blocked);
        EXPECT_EQ(owner.blocker(), 65534);
        ASSERT_TRUE(QFile::remove(lockPath(folder)));
    }
}

// Callers that connect and say nothing are let go in time, and a real
// second start behind them is still heard; another user's callers are
// never heard at all.
TEST(SingleInstance, SilentAndForeignCallersDoNotKeepASecondStartUnheard)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SingleInstance owner(folder.path(), kLock);
    int asked = 0;
    owner.onAsked = [&] { ++asked; };
    ASSERT_EQ(owner.claim(), SingleInstance::Claim::Owner);

    std::vector<int> silent;
    for (int i = 0; i < 20; ++i) {
        const int fd = connectTo(folder.path());
        if (fd >= 0)
            silent.push_back(fd);
        qt_test::pump(1);
    }
    EXPECT_GE(silent.size(), 8u);

    SingleInstance second(folder.path(), kLock);
    EXPECT_EQ(claimBeside(second), SingleInstance::Claim::AnotherRuns);
    EXPECT_EQ(asked, 1);
    for (int fd : silent)
        ::close(fd);

    if (::geteuid() != 0)
        return; // only root can speak as another user
    socklen_t length = 0;
    const sockaddr_un address = addressOf(folder.path(), length);
    // The user "nobody" connects and asks as a second copy would.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0)
            ::_exit(3);
        ::_exit(::send(fd, "show\n", 5, MSG_NOSIGNAL) == 5 ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the other user could not even connect";
    qt_test::pump(300);
    EXPECT_EQ(asked, 1);
    // This user still can.
    sendRaw(folder.path(), "show\n");
    EXPECT_TRUE(qt_test::waitUntil([&] { return asked == 2; }));
}

} // namespace
