// Moves the save record's bytes to and from "dragon.dat" in the current
// folder. A write never leaves a half-written file: it writes a temporary
// file in the same folder, flushes it to disk and renames it over
// "dragon.dat", so a crash or a kill keeps either the old record or the
// new one.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pet {

inline constexpr const char* kSaveFileName = "dragon.dat";

class SaveStore {
public:
    // The folder that holds "dragon.dat"; empty means the current folder.
    explicit SaveStore(std::filesystem::path folder = {});

    // The file's bytes, or nullopt when it does not exist or can't be read.
    std::optional<std::string> read() const;
    // True when the record is safely on disk; on failure the previous file
    // is untouched.
    bool write(std::string_view bytes);
    bool readable() const;

    std::filesystem::path path() const;

    // Steps of a write, for tests that make one of them fail.
    enum class Step { Create, Write, Flush, Rename };
    std::function<bool(Step)> failAt;

private:
    std::filesystem::path m_folder;
};

} // namespace pet
