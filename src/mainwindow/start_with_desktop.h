// Starting the pet with the desktop: an XDG autostart entry in the user's
// configuration folder ($XDG_CONFIG_HOME/autostart) that runs the
// installed launcher, which starts the program in the data folder. The
// entry is the only state: the Options menu reads it each time it shows,
// so an entry removed by hand (or by a desktop's settings) reads as off.
#pragma once

#include "toolkit/desktop.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace mainwindow {

// A path as one argument of a desktop entry's Exec line: bare when it
// holds nothing to quote, else in double quotes with ", `, $ and the
// backslash escaped; every % doubled (else it starts a field code); then
// escaped as the entry's string values are (entryString).
std::string execArgument(std::string_view path);
// A path as a plain string value of an entry (TryExec): \ doubled, and a
// newline, tab or carriage return written as \n, \t, \r.
std::string entryString(std::string_view text);

// The entry's text for that launcher: its Exec line runs the launcher
// (through env when its path holds a %).
std::string autostartEntry(const std::string& launcher);

class StartWithDesktop {
public:
    // `fileName` is the entry's name in the autostart folder.
    StartWithDesktop(const tk::Desktop& desktop, std::string fileName);

    // The program is installed (a launcher to start) and there is a
    // configuration folder to write in.
    bool available() const;
    // The entry is there and not hidden.
    bool on() const;
    // Writes or removes the entry; false when that failed.
    bool set(bool on) const;
    std::filesystem::path entryPath() const;

private:
    const tk::Desktop& m_desktop;
    std::string m_fileName;
};

} // namespace mainwindow
