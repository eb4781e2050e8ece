// The composition root: the command line, the Qt backend, the program's
// windows, and the save file in the current folder.
#include "app/program.h"
#include "pet/save_store.h"
#include "toolkit/qt/command_line.h"
#include "toolkit/qt/qt_app.h"

#include <cstdio>

int main(int argc, char** argv)
{
    const tk::qt::CommandLine commandLine = tk::qt::readCommandLine({argv, argv + argc});
    if (commandLine.exitCode >= 0) {
        std::fputs(commandLine.out.c_str(), stdout);
        std::fputs(commandLine.err.c_str(), stderr);
        return commandLine.exitCode;
    }
    if (!tk::qt::QtApp::displayAvailable(commandLine.platform, commandLine.display)) {
        std::fprintf(stderr, "scalewick: no display to show the dragon on (DISPLAY is not set)\n");
        return 1;
    }
    tk::qt::QtApp qtApp(argc, argv);
    pet::SaveStore store;
    app::Program program(qtApp.toolkit(), store);
    program.start();
    return qtApp.exec();
}
