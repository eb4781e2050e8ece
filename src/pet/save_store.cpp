#include "pet/save_store.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace pet {

namespace {
// No record this program writes comes near this; more is not a record.
constexpr std::size_t kMaxRead = 1 << 20;
} // namespace

SaveStore::SaveStore(std::filesystem::path folder) : m_folder(std::move(folder)) {}

std::filesystem::path SaveStore::path() const
{
    return m_folder.empty() ? std::filesystem::path(kSaveFileName) : m_folder / kSaveFileName;
}

std::optional<std::string> SaveStore::read() const
{
    const int fd = ::open(path().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string out;
    char buf[65536];
    bool ok = true;
    while (out.size() < kMaxRead) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        if (n == 0)
            break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!ok)
        return std::nullopt;
    return out;
}

bool SaveStore::readable() const
{
    const int fd = ::open(path().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool SaveStore::write(std::string_view bytes)
{
    const auto fails = [&](Step s) { return failAt && failAt(s); };
    const std::filesystem::path target = path();
    // A "dragon.dat" the user made read-only stays as it is.
    if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0)
        return false;
    std::filesystem::path temp = target;
    temp += ".tmp" + std::to_string(::getpid());

    int fd = fails(Step::Create) ? -1
                                 : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = !fails(Step::Write);
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<std::size_t>(n);
    }
    if (ok && (fails(Step::Flush) || ::fsync(fd) != 0))
        ok = false;
    if (::close(fd) != 0)
        ok = false;
    if (ok && (fails(Step::Rename) || ::rename(temp.c_str(), target.c_str()) != 0))
        ok = false;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

} // namespace pet
