#include "mainwindow/start_with_desktop.h"

#include <fstream>
#include <system_error>

namespace mainwindow {

namespace fs = std::filesystem;

std::string entryString(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

std::string execArgument(std::string_view path)
{
    // The characters the Exec key's rules reserve: an argument with any of
    // them (or a blank) is quoted.
    constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
    std::string arg;
    if (path.find_first_of(kReserved) == std::string_view::npos) {
        arg = path;
    } else {
        arg = "\"";
        for (char c : path) {
            if (c == '"' || c == '`' || c == '$' || c == '\\')
                arg += '\\';
            arg += c;
        }
        arg += "\"";
    }
    return entryString(arg);
}

std::string autostartEntry(const std::string& launcher)
{
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Scalewick\n"
           "Comment=Your dragon, started when you log in\n"
           "Exec=" +
           execArgument(launcher) +
           "\n"
           "TryExec=" +
           entryString(launcher) +
           "\n"
           "Icon=scalewick\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

StartWithDesktop::StartWithDesktop(const tk::Desktop& desktop, std::string fileName)
    : m_desktop(desktop), m_fileName(std::move(fileName))
{
}

bool StartWithDesktop::available() const
{
    return !m_desktop.launcher().empty() && !m_desktop.configHome().empty();
}

fs::path StartWithDesktop::entryPath() const
{
    return fs::path(m_desktop.configHome()) / "autostart" / m_fileName;
}

bool StartWithDesktop::on() const
{
    if (!available())
        return false;
    std::ifstream in(entryPath());
    if (!in)
        return false;
    // An entry that a desktop's settings switched off stays, hidden.
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("Hidden=true", 0) == 0)
            return false;
    return true;
}

bool StartWithDesktop::set(bool on) const
{
    if (!available())
        return false;
    const fs::path entry = entryPath();
    std::error_code ec;
    if (!on) {
        fs::remove(entry, ec);
        return !ec;
    }
    fs::create_directories(entry.parent_path(), ec);
    if (ec)
        return false;
    // Written beside and renamed over, so a desktop that reads the folder
    // meanwhile finds a whole entry or none.
    fs::path temporary = entry;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << autostartEntry(m_desktop.launcher());
        out.close();
        if (!out) {
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, entry, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace mainwindow
