// Moves the save record's bytes to and from "dragon.dat" in the data
// folder. A write never leaves a half-written file: it writes a temporary
// file beside the file it replaces, flushes it to disk and renames it over
// that file, so a crash or a kill keeps either the old record or the new
// one.
//
// What a user's desktop puts in the way is taken as it comes:
// - a "dragon.dat" that is a symbolic link (data kept in a synced folder)
//   is written through: the link's target is replaced in its own folder
//   and the link stays;
// - the new file takes the old one's permission bits (and, for root, its
//   owner), so a private record stays private;
// - the temporary file gets an unpredictable name that no user would
//   choose, and is created exclusively, never through a link; leftovers
//   of killed runs are removed when the program starts, and nothing else;
// - only a regular file is read, opened without blocking, so a FIFO or a
//   device of that name reads as no record instead of freezing the
//   program; and only a regular file (or a missing name) is ever
//   replaced, so a link to a device never turns it into a file;
// - a file that could not be read as a record is moved aside to
//   "dragon.dat.unreadable" (or ".unreadable.2" and on, never over an
//   earlier one) in its own folder before the first save replaces it: a
//   rename, which costs nothing however big the file; a file that can't
//   be opened at all is never replaced.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pet {

inline constexpr const char* kSaveFileName = "dragon.dat";
// Beside it, the lock that the one copy of the program keeping the folder's
// pet holds.
inline constexpr const char* kLockFileName = "dragon.dat.lock";
inline constexpr const char* kUnreadableSuffix = ".unreadable";

class SaveStore {
public:
    // The folder that holds "dragon.dat"; empty means the current folder.
    explicit SaveStore(std::filesystem::path folder = {});

    // The file's bytes, or nullopt when it does not exist, is no regular
    // file or can't be read.
    std::optional<std::string> read() const;
    // True when the record is safely on disk; on failure the previous file
    // is untouched.
    bool write(std::string_view bytes);
    bool readable() const;
    // Something of that name is there, whatever it is (a dangling link too).
    bool present() const;

    // The file there could not be read as a record: the next write first
    // keeps its bytes beside it, and fails rather than lose them.
    void keepBeforeReplacing() { m_keepPending = true; }
    // Where the last write kept an unreadable file (empty when none).
    const std::filesystem::path& kept() const { return m_kept; }

    // Removes the temporary files that killed runs left behind: only
    // regular files of this program's temporary names, owned by this user,
    // with no other name and no bigger than a record.
    // Call it only while no other copy can be saving here.
    int removeLeftovers() const;

    std::filesystem::path path() const;
    // The file a write replaces: "dragon.dat" itself, or the file its
    // symbolic links lead to.
    std::filesystem::path target() const;

    // Steps of a write, for tests that make one of them fail.
    enum class Step { Create, Write, Flush, Rename };
    std::function<bool(Step)> failAt;
    // The temporary file of the write under way (for failAt's checks).
    const std::filesystem::path& writing() const { return m_temp; }

private:
    bool keepUnreadable(const std::filesystem::path& file);

    std::filesystem::path m_folder;
    bool m_keepPending = false;
    std::filesystem::path m_kept;
    std::filesystem::path m_temp;
};

// A new temporary name for a write of the file `base`, and whether a name
// is one ('.', `base`, ".scalewick-save-" and twelve letters or digits).
std::string temporaryName(std::string_view base);
bool isTemporaryName(std::string_view name, std::string_view base);

} // namespace pet
