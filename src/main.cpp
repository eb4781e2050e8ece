// The composition root: the command line, the Qt backend, the program's
// windows, and the save file in the current folder, which one copy of the
// program owns.
#include "app/program.h"
#include "desktop/command_line.h"
#include "pet/save_store.h"
#include "start/qt_app.h"

#include <cstdio>
#include <string>

namespace {

// One copy of the program keeps the pet of a folder: a second start shows
// the first copy's pet and ends without reading or writing "dragon.dat".
// A copy that holds the folder but does not answer (frozen, or running on
// another machine that shares the folder) keeps it: this one ends with an
// error that says which. So does a lock file that is not this user's.
int claimDataFolder(start::QtApp& qtApp)
{
    using Owner = start::QtApp::FolderOwner;
    switch (qtApp.claimDataFolder(pet::kLockFileName)) {
    case Owner::ThisCopy: return -1;
    case Owner::AnotherAnswered:
        std::fprintf(stderr,
                     "scalewick: your dragon is already running; it was brought to the front\n");
        return 0;
    case Owner::Blocked: {
        // Another user's file (a shared folder) is no copy of this user's,
        // and this user can't take it away.
        const std::string who = qtApp.folderBlocker();
        const std::string what =
            who.empty() ? "is not yours (you can't open it)" : "belongs to " + who + ", not to you";
        std::fprintf(stderr,
                     "scalewick: the lock file %s %s: without it nothing keeps a "
                     "second copy from your dragon there; start it in a folder of your own, or "
                     "have that file removed\n",
                     qtApp.lockPath().c_str(), what.c_str());
        return 1;
    }
    case Owner::AnotherSilent: break;
    }
    const long long holder = qtApp.folderHolder();
    const std::string process = holder > 0 ? " (process " + std::to_string(holder) + ")" : "";
    std::fprintf(stderr,
                 "scalewick: a copy of Scalewick%s already keeps the dragon in %s, but does not "
                 "answer; end that copy to start the dragon here\n",
                 process.c_str(), qtApp.dataFolder().c_str());
    return 1;
}

// Another start asks for the pet; the session ends around the program.
void watchTheSession(start::QtApp& qtApp, app::Program& program)
{
    qtApp.whenAskedForThePet([&program]() -> tk::Window& { return program.frontWindow(); });
    qtApp.whenSessionEnds({.ends = [&program] { program.sessionEnds(); },
                           .saveNow = [&program] { program.saveNow(); },
                           .lastSave = [&program] { program.lastSave(); }});
}

} // namespace

int main(int argc, char** argv)
{
    const desktop::CommandLine commandLine = desktop::readCommandLine({argv, argv + argc});
    if (commandLine.exitCode >= 0) {
        std::fputs(commandLine.out.c_str(), stdout);
        std::fputs(commandLine.err.c_str(), stderr);
        return commandLine.exitCode;
    }
    if (!start::QtApp::displayAvailable(commandLine.platform, commandLine.display)) {
        std::fprintf(stderr, "scalewick: no display to show the dragon on (DISPLAY is not set)\n");
        return 1;
    }
    start::QtApp qtApp(argc, argv);
    // Qt took its own options out of argv: what it left is a mistake.
    const desktop::CommandLine leftOver = desktop::readLeftOver({argv, argv + argc});
    if (leftOver.exitCode >= 0) {
        std::fputs(leftOver.err.c_str(), stderr);
        return leftOver.exitCode;
    }
    if (!leftOver.restoreIn.empty() && !qtApp.enterSavedFolder(leftOver.restoreIn))
        return 1;
    if (const int refused = claimDataFolder(qtApp); refused >= 0)
        return refused;
    pet::SaveStore store;
    // The help windows' pictures are never decoded in a session without
    // help, and the main window's only once the title has let go of its own.
    qtApp.decodePicturesWithTheirWindows();
    app::Program program(qtApp.toolkit(), store);
    watchTheSession(qtApp, program);
    program.start();
    return qtApp.exec();
}
