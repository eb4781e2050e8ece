// One copy of the program per data folder: a second claim of a folder asks
// the owner to show its pet, over a socket that leaves no file behind.
#include "qt_test_support.h"

#include "toolkit/qt/qt_single_instance.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using tk::qt::SingleInstance;

// Writes `what` to the owner's socket as any local process could.
void sendRaw(const QString& folder, const char* what)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = SingleInstance::serverName(QDir(folder).canonicalPath()).toUtf8();
    std::memcpy(address.sun_path + 1, name.constData(), static_cast<std::size_t>(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address),
                        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size())),
              0);
    ASSERT_EQ(::send(fd, what, std::strlen(what), MSG_NOSIGNAL),
              static_cast<ssize_t>(std::strlen(what)));
    ::close(fd);
}

TEST(SingleInstance, ASecondClaimAsksTheOwnerOfItsFolderOnly)
{
    QTemporaryDir folder, otherFolder;
    ASSERT_TRUE(folder.isValid() && otherFolder.isValid());
    SingleInstance owner(folder.path());
    int asked = 0;
    owner.onAsked = [&] { ++asked; };
    ASSERT_EQ(owner.claim(), SingleInstance::Claim::Owner);

    SingleInstance second(folder.path());
    EXPECT_EQ(second.claim(), SingleInstance::Claim::AnotherRuns);
    EXPECT_TRUE(qt_test::waitUntil([&] { return asked == 1; }));

    // Anything else said on the socket is no request; a request still is.
    sendRaw(folder.path(), "hello\n");
    sendRaw(folder.path(), "");
    qt_test::pump(300);
    EXPECT_EQ(asked, 1);
    sendRaw(folder.path(), "show\n");
    EXPECT_TRUE(qt_test::waitUntil([&] { return asked == 2; }));

    // Another folder is another pet's.
    SingleInstance elsewhere(otherFolder.path());
    EXPECT_EQ(elsewhere.claim(), SingleInstance::Claim::Owner);
    qt_test::pump(50);
    EXPECT_EQ(asked, 2);
    // The socket has no file: the folder holds the lock alone.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QString::fromLatin1(tk::qt::kLockFileName)});
}

TEST(SingleInstance, AnotherUserCannotAsk)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can speak as another user";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SingleInstance owner(folder.path());
    int asked = 0;
    owner.onAsked = [&] { ++asked; };
    ASSERT_EQ(owner.claim(), SingleInstance::Claim::Owner);

    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name =
        SingleInstance::serverName(QDir(folder.path()).canonicalPath()).toUtf8();
    std::memcpy(address.sun_path + 1, name.constData(), static_cast<std::size_t>(name.size()));
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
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
    EXPECT_EQ(asked, 0);
    // This user still can.
    sendRaw(folder.path(), "show\n");
    EXPECT_TRUE(qt_test::waitUntil([&] { return asked == 1; }));
}

} // namespace
