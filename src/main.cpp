// The composition root: the Qt backend, the program's windows, and the
// save file in the current folder.
#include "app/program.h"
#include "pet/save_store.h"
#include "toolkit/qt/qt_app.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (!tk::qt::QtApp::displayAvailable()) {
        std::fprintf(stderr, "scalewick: no display to show the dragon on (DISPLAY is not set)\n");
        return 1;
    }
    tk::qt::QtApp qtApp(argc, argv);
    pet::SaveStore store;
    app::Program program(qtApp.toolkit(), store);
    program.start();
    return qtApp.exec();
}
