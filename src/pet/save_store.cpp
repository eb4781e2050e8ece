#include "pet/save_store.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pet {

namespace fs = std::filesystem;

namespace {

// No record this program writes comes near this; more is not a record.
constexpr std::size_t kMaxRead = 1 << 20;
// Links followed before a chain counts as a loop.
constexpr int kMaxLinks = 40;
// A temporary file is named ".<file>.scalewick-save-" and twelve random
// letters: hidden, and a name no user would choose, so that the start-up's
// clean-up can tell this program's leftovers from the user's own files
// beside a linked record ("report.tmp2024" is the user's).
constexpr std::string_view kTempMarker = ".scalewick-save-";
constexpr std::size_t kTempLetters = 12;
// No temporary file this program writes holds more than one record.
constexpr off_t kMaxTemporary = 1 << 16;

class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(Fd&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd& operator=(Fd&&) = delete;
    int get() const { return m_fd; }
    bool ok() const { return m_fd >= 0; }
    // Closes now; false when close reports a lost write.
    bool reset()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

// Opens a regular file for reading without ever blocking: a FIFO, a
// device or a folder of that name is no file to read.
Fd openRegular(const fs::path& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return Fd();
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // It may have been swapped between the look and the open.
    if (!fd.ok() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return Fd();
    return fd;
}

bool writeAll(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Unpredictable letters for a temporary name.
std::string randomLetters()
{
    static constexpr char kAlphabet[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char raw[kTempLetters];
    if (::getrandom(raw, sizeof raw, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof raw)) {
        // No entropy yet (very early boot): the clock and the address of
        // a stack variable; O_EXCL still keeps the create safe.
        unsigned long x = static_cast<unsigned long>(::getpid()) * 2654435761u ^
                          reinterpret_cast<unsigned long>(&raw) ^
                          static_cast<unsigned long>(::time(nullptr));
        for (auto& b : raw) {
            x = x * 6364136223846793005u + 1442695040888963407u;
            b = static_cast<unsigned char>(x >> 33);
        }
    }
    std::string out;
    for (unsigned char b : raw)
        out += kAlphabet[b % (sizeof kAlphabet - 1)];
    return out;
}

// Creates a new temporary file beside `target`, exclusively and never
// through a link. `mode` is the permission the file is created with.
Fd createTemporary(const fs::path& target, mode_t mode, fs::path& made)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path name = target.parent_path() / temporaryName(target.filename().string());
        Fd fd(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (fd.ok()) {
            made = std::move(name);
            return fd;
        }
        if (errno != EEXIST)
            break;
    }
    return Fd();
}

// The folder's entry of the rename reaches the disk too.
void syncFolder(const fs::path& file)
{
    fs::path folder = file.parent_path();
    if (folder.empty())
        folder = ".";
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.ok())
        ::fsync(fd.get());
}

// Moves a file to a new name in its own folder, never over a file that is
// there: the bytes stay where they were on the disk, so keeping a file
// aside costs neither space nor time, whatever its size.
bool moveAside(const fs::path& from, const fs::path& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that can't refuse to replace (some network and FUSE
    // ones): the folder is this copy's alone, so a look first will do.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return errno == ENOENT && ::rename(from.c_str(), to.c_str()) == 0;
}

void removeLeftoversIn(const fs::path& folder, const std::string& base, int& removed)
{
    const fs::path dirPath = folder.empty() ? fs::path(".") : folder;
    DIR* dir = ::opendir(dirPath.c_str());
    if (!dir)
        return;
    while (const dirent* e = ::readdir(dir)) {
        if (!isTemporaryName(e->d_name, base))
            continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // A link, anything not this user's, a file with other names too or
        // more than a record: not ours to remove.
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1 ||
            st.st_size > kMaxTemporary)
            continue;
        if (::unlinkat(::dirfd(dir), e->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(dir);
}

} // namespace

std::string temporaryName(std::string_view base)
{
    std::string name(1, '.');
    name += base;
    name += kTempMarker;
    name += randomLetters();
    return name;
}

bool isTemporaryName(std::string_view name, std::string_view base)
{
    const std::size_t head = 1 + base.size() + kTempMarker.size();
    if (name.size() != head + kTempLetters || name[0] != '.' ||
        name.substr(1, base.size()) != base ||
        name.substr(1 + base.size(), kTempMarker.size()) != kTempMarker)
        return false;
    for (char c : name.substr(head))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    return true;
}

SaveStore::SaveStore(fs::path folder) : m_folder(std::move(folder))
{
}

fs::path SaveStore::path() const
{
    return m_folder.empty() ? fs::path(kSaveFileName) : m_folder / kSaveFileName;
}

fs::path SaveStore::target() const
{
    fs::path p = path();
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return p; // the file itself, or the name a dangling link leads to
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(p.c_str(), buf, sizeof buf - 1);
        if (n <= 0)
            return p;
        const fs::path link(std::string(buf, static_cast<std::size_t>(n)));
        p = link.is_absolute() ? link : p.parent_path() / link;
    }
    return {}; // a loop of links
}

std::optional<std::string> SaveStore::read() const
{
    Fd fd = openRegular(path());
    if (!fd.ok())
        return std::nullopt;
    std::string out;
    char buf[65536];
    while (out.size() < kMaxRead) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
}

bool SaveStore::readable() const
{
    return openRegular(path()).ok();
}

bool SaveStore::present() const
{
    struct stat st {};
    return ::lstat(path().c_str(), &st) == 0;
}

bool SaveStore::keepUnreadable(const fs::path& file)
{
    struct stat st {};
    // Nothing there, or nothing in it: nothing to keep.
    if (::stat(file.c_str(), &st) != 0 || st.st_size == 0)
        return true;
    fs::path base = file;
    base += kUnreadableSuffix;
    for (int n = 1; n < 1000; ++n) {
        std::string name = base.string();
        if (n > 1) {
            name += '.';
            name += std::to_string(n);
        }
        if (moveAside(file, name)) {
            m_kept = name;
            syncFolder(name);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool SaveStore::write(std::string_view bytes)
{
    const auto fails = [&](Step s) { return failAt && failAt(s); };
    const fs::path file = target();
    if (file.empty())
        return false;
    struct stat old {};
    const bool hasOld = ::stat(file.c_str(), &old) == 0;
    // Only a file is replaced: a folder, a device, a FIFO or a socket of
    // that name (or at the end of its links) is left as it is.
    if (hasOld && !S_ISREG(old.st_mode))
        return false;
    // A "dragon.dat" the user made read-only stays as it is.
    if (hasOld && ::access(file.c_str(), W_OK) != 0)
        return false;
    if (m_keepPending) {
        // A file that could not be read at all (no read permission) may
        // hold a pet: it is not replaced, and the user hears of it.
        if (hasOld && !openRegular(file).ok())
            return false;
        if (!keepUnreadable(file))
            return false;
        m_keepPending = false;
    }

    // A file that takes the old one's bits is made private first, so that
    // no other user can open it before they are set.
    const bool copyMode = hasOld && S_ISREG(old.st_mode);
    fs::path temp;
    Fd fd = fails(Step::Create) ? Fd() : createTemporary(file, copyMode ? 0600 : 0666, temp);
    if (!fd.ok())
        return false;
    struct Writing {
        fs::path& now;
        ~Writing() { now.clear(); }
    } writing{m_temp = temp};
    bool ok = !fails(Step::Write);
    if (ok && copyMode) {
        if (::geteuid() == 0 || old.st_gid != ::getegid()) {
            // Root gives the file back to its owner; a user keeps its group
            // where the system lets them.
            const uid_t uid = ::geteuid() == 0 ? old.st_uid : static_cast<uid_t>(-1);
            if (::fchown(fd.get(), uid, old.st_gid) != 0 && ::geteuid() == 0)
                ok = false;
        }
        if (::fchmod(fd.get(), old.st_mode & 07777) != 0)
            ok = false;
    }
    ok = ok && writeAll(fd.get(), bytes);
    if (ok && (fails(Step::Flush) || ::fsync(fd.get()) != 0))
        ok = false;
    if (!fd.reset())
        ok = false;
    if (ok && (fails(Step::Rename) || ::rename(temp.c_str(), file.c_str()) != 0))
        ok = false;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(file);
    return true;
}

int SaveStore::removeLeftovers() const
{
    int removed = 0;
    removeLeftoversIn(m_folder, kSaveFileName, removed);
    const fs::path file = target();
    if (!file.empty() && file != path())
        removeLeftoversIn(file.parent_path(), file.filename().string(), removed);
    return removed;
}

} // namespace pet
