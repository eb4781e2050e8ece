#include "toolkit/qt/qt_app.h"

#include "toolkit/qt/qt_toolkit.h"

#include <QApplication>

#include <cstdlib>
#include <string>

namespace tk::qt {

namespace {
bool envSet(const char* name)
{
    const char* v = std::getenv(name);
    return v && *v;
}
} // namespace

bool QtApp::displayAvailable()
{
    const bool x11 = envSet("DISPLAY");
    const bool wayland = envSet("WAYLAND_DISPLAY");
    if (!envSet("QT_QPA_PLATFORM"))
        return x11 || wayland;
    // A platform that needs a display server needs its display; the others
    // (offscreen, vnc, eglfs...) draw on their own.
    const std::string platform = std::getenv("QT_QPA_PLATFORM");
    if (platform.rfind("xcb", 0) == 0)
        return x11;
    if (platform.rfind("wayland", 0) == 0)
        return wayland;
    return true;
}

struct QtApp::Impl {
    // Windows hide themselves when closed; the program ends only through
    // the toolkit's quit().
    Impl(int& argc, char** argv) : app(argc, argv)
    {
        QApplication::setQuitOnLastWindowClosed(false);
    }
    QApplication app;
    QtToolkit toolkit;
};

namespace {
// Set before the application exists, where the user has not set it.
int tuneBeforeStart()
{
    // The pet's window is small and repaints a frame at a time: sending
    // the pixels over the X connection is cheaper than a shared memory
    // segment, whose every paint waits for the server to finish with the
    // last one (a round trip, and one more wake-up of the program).
    if (!envSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    return 0;
}
} // namespace

QtApp::QtApp(int& argc, char** argv)
    : m((tuneBeforeStart(), std::make_unique<Impl>(argc, argv)))
{
}

QtApp::~QtApp() = default;

Toolkit& QtApp::toolkit() { return m->toolkit; }

int QtApp::exec()
{
    // A quit() before the loop started has nothing left to end.
    if (m->toolkit.quitting())
        return 0;
    return QApplication::exec();
}

} // namespace tk::qt
