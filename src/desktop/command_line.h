// The program's command line, in two steps around Qt. Before anything
// opens the display, --help and --version answer on the terminal and end
// the program, and anything that is neither the program's option nor one
// Qt 6 takes (-platform, -display, -style, -nograb, -sync...) is a mistake
// that ends it with the usage and exit code 2, display or none. Qt then
// takes its options out of the command line, and anything it leaves (an
// X11 option on another platform) is a mistake too.
#pragma once

#include <string>
#include <vector>

namespace desktop {

struct CommandLine {
    // Set when the program is to end at once with this exit code (after
    // --help, --version or a mistake); -1 when it is to start.
    int exitCode = -1;
    std::string out; // what goes to standard output
    std::string err; // what goes to standard error
    // Qt's -platform and -display, when given: they decide whether there
    // is a display to start on.
    std::string platform;
    std::string display;
    // --restore-in=FOLDER, which only a restored session's command gives:
    // the folder the session was saved from, the only one its pet may run
    // in (read from what Qt leaves).
    std::string restoreIn;
};

// The option that names a restored session's folder, as the restart
// command gives it ("--restore-in=" and the folder).
inline constexpr const char* kRestoreInOption = "--restore-in=";

// The whole command line, before Qt has seen it: answers --help and
// --version, and refuses a wrong value for them and anything that is not
// an option of Qt's. args[0] is the program's own name, as in argv.
CommandLine readCommandLine(const std::vector<std::string>& args);

// What is left of the command line after the application took out Qt's
// own options: nothing but the program's name, or a mistake.
CommandLine readLeftOver(const std::vector<std::string>& args);

// The usage that --help prints.
std::string usage();

} // namespace desktop
