#include "toolkit/qt/qt_app.h"

#include "toolkit/qt/qt_toolkit.h"

#include <QApplication>

#include <cstdlib>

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
    return envSet("QT_QPA_PLATFORM") || envSet("DISPLAY") || envSet("WAYLAND_DISPLAY");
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

QtApp::QtApp(int& argc, char** argv)
    : m(std::make_unique<Impl>(argc, argv))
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
