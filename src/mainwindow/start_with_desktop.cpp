#include "mainwindow/start_with_desktop.h"

#include <fstream>
#include <system_error>

namespace mainwindow {

namespace fs = std::filesystem;

std::string entryString(std::string_view text)
{
    // The escapes of a string value: the backslash, and the characters
    // that would end or blur the line.
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

std::string execArgument(std::string_view path)
{
    // The characters the Exec key's rules reserve: an argument with any of
    // them (or a blank) is quoted, and inside the quotes ", `, $ and the
    // backslash are escaped with a backslash.
    constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
    const bool quoted = path.find_first_of(kReserved) != std::string_view::npos;
    std::string arg = quoted ? "\"" : "";
    for (char c : path) {
        if (quoted && (c == '"' || c == '`' || c == '$' || c == '\\'))
            arg += '\\';
        // A percent sign would start a field code: a literal one is doubled,
        // quoted or not.
        if (c == '%')
            arg += '%';
        arg += c;
    }
    if (quoted)
        arg += '"';
    // The Exec line is a string value too, whose escapes are undone first.
    return entryString(arg);
}

std::string autostartEntry(const std::string& launcher)
{
    // Runners look for the program an Exec line names before they undo its
    // %%, so a launcher whose path has a % is not named first: env runs it,
    // and the %% of env's argument is undone as the rules say.
    const std::string exec = launcher.find('%') == std::string::npos
                                 ? execArgument(launcher)
                                 : "env " + execArgument(launcher);
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Scalewick\n"
           "Comment=Your dragon, started when you log in\n"
           "Exec=" +
           exec +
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
