// The program's command line, read before anything opens the display:
// --help and --version answer on the terminal and end the program, an
// option it does not know ends it with the usage and exit code 2, and
// Qt's own options (-platform, -display, -style...) are let through to
// the application.
#pragma once

#include <string>
#include <vector>

namespace tk::qt {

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
};

// args[0] is the program's own name, as in argv.
CommandLine readCommandLine(const std::vector<std::string>& args);

// The usage that --help prints.
std::string usage();

} // namespace tk::qt
