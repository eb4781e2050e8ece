#include "start/qt_app.h"

#include "desktop/session_end.h"
#include "desktop/single_instance.h"
#include "qt/footprint.h"
#include "qt/qt_picture.h"
#include "qt/qt_text.h"
#include "qt/qt_toolkit.h"
#include "scalewick_config.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QWidget>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>

namespace start {

using tk::qt::QtToolkit;

namespace {
bool envSet(const char* name)
{
    const char* v = std::getenv(name);
    return v && *v;
}
} // namespace

bool QtApp::displayAvailable(const std::string& platformOption, const std::string& displayOption)
{
    const bool x11 = !displayOption.empty() || envSet("DISPLAY");
    const bool wayland = envSet("WAYLAND_DISPLAY");
    std::string platform = platformOption;
    if (platform.empty() && envSet("QT_QPA_PLATFORM"))
        platform = std::getenv("QT_QPA_PLATFORM");
    if (platform.empty())
        return x11 || wayland;
    // A platform that needs a display server needs its display; the others
    // (offscreen, vnc, eglfs...) draw on their own.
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
        // The menu entry's name: the desktop matches the program's windows
        // to it (their icon and name in a task bar, the Wayland app id).
        QGuiApplication::setDesktopFileName(QStringLiteral(SCALEWICK_APP_ID));
        tk::qt::widenX11SendBuffer();
    }
    QApplication app;
    QtToolkit toolkit;
    std::unique_ptr<desktop::SingleInstance> owner;
    std::unique_ptr<desktop::SessionEnd> sessionEnd;
};

namespace {
// Whether a session bus started by D-Bus's autolaunch already serves this
// X display: dbus-launch notes its address and process in
// ~/.dbus/session-bus/<machine id>-<display number>.
bool autolaunchedBusRuns()
{
    const char* home = std::getenv("HOME");
    const char* display = std::getenv("DISPLAY");
    if (!home || !*home || !display)
        return false;
    std::string number = display;
    const auto colon = number.rfind(':');
    if (colon == std::string::npos)
        return false;
    number = number.substr(colon + 1);
    number = number.substr(0, number.find('.'));
    std::string machine;
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(file);
        if (in >> machine)
            break;
    }
    if (machine.empty() || number.empty())
        return false;
    std::ifstream in(std::string(home) + "/.dbus/session-bus/" + machine + "-" + number);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "DBUS_SESSION_BUS_PID=";
        if (line.rfind(key, 0) != 0)
            continue;
        const long pid = std::strtol(line.c_str() + key.size(), nullptr, 10);
        return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
    }
    return false;
}

// Whether the program may find a session bus without starting one: one
// named in the environment (a desktop session, dbus-run-session), the
// user's bus at its usual place, or one autolaunched earlier on this
// display.
bool sessionBusToJoin()
{
    if (envSet("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    if (envSet("XDG_RUNTIME_DIR")) {
        struct stat st {};
        const std::string bus = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/bus";
        if (::stat(bus.c_str(), &st) == 0 && S_ISSOCK(st.st_mode))
            return true;
    }
    return autolaunchedBusRuns();
}

// Set before the application exists, where the user has not set it.
int tuneBeforeStart()
{
    // A line to a closed terminal or a pipe nobody reads any more (a
    // warning on standard error) must not end the pet.
    desktop::ignoreBrokenPipes();

    // With no session bus to find, D-Bus's fallback on X11 is to start one
    // (dbus-launch --autolaunch) that outlives the program, one for every
    // display it ever ran on. Qt asks for the bus as soon as a window shows
    // (the accessibility bridge), so where there is none the program says
    // so: Qt then goes without it, as it does where D-Bus is missing. A
    // screen reader needs a session bus, or AT_SPI_BUS_ADDRESS, which Qt
    // still follows.
    if (!sessionBusToJoin())
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");

    tk::qt::sendFramesOverTheConnection();
    return 0;
}
} // namespace

QtApp::QtApp(int& argc, char** argv) : m((tuneBeforeStart(), std::make_unique<Impl>(argc, argv)))
{
}

QtApp::~QtApp() = default;

tk::Toolkit& QtApp::toolkit()
{
    return m->toolkit;
}

void QtApp::decodePicturesWithTheirWindows()
{
    m->toolkit.pictures().setDeferred(true);
}

int QtApp::exec()
{
    // A quit() before the loop started has nothing left to end.
    if (m->toolkit.quitting())
        return 0;
    return QApplication::exec();
}

// --- the pet's folder and the session around it --------------------------

namespace {
// Shows a window un-minimised on top, and asks the window manager for the
// focus.
void bringToFront(QWidget* widget)
{
    if (!widget)
        return;
    widget->setWindowState((widget->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    widget->show();
    widget->raise();
    widget->activateWindow();
}
} // namespace

bool QtApp::enterSavedFolder(const std::string& folder)
{
    const QString path =
        QString::fromLocal8Bit(folder.data(), static_cast<qsizetype>(folder.size()));
    if (QDir::setCurrent(path))
        return true;
    std::fprintf(
        stderr,
        "scalewick: the folder of this session's dragon, %s, is gone; nothing was started\n",
        folder.c_str());
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Scalewick"),
                    QStringLiteral("The folder that kept this session's dragon is gone:\n%1\n\n"
                                   "It was moved or deleted since the session was saved, so the "
                                   "dragon is not started, and nothing was written anywhere else. "
                                   "Start Scalewick in the dragon's folder to see it again.")
                        .arg(path),
                    QMessageBox::Ok);
    box.exec();
    return false;
}

QtApp::FolderOwner QtApp::claimDataFolder(std::string_view lockFileName)
{
    m->owner = std::make_unique<desktop::SingleInstance>(QDir::currentPath(),
                                                         tk::qt::toQString(lockFileName));
    switch (m->owner->claim()) {
    case desktop::SingleInstance::Claim::Owner: return FolderOwner::ThisCopy;
    case desktop::SingleInstance::Claim::AnotherRuns: return FolderOwner::AnotherAnswered;
    case desktop::SingleInstance::Claim::Blocked: return FolderOwner::Blocked;
    case desktop::SingleInstance::Claim::NoAnswer: break;
    }
    return FolderOwner::AnotherSilent;
}

std::string QtApp::folderBlocker() const
{
    const qint64 uid = m->owner ? m->owner->blocker() : -1;
    if (uid < 0)
        return {};
    if (const passwd* user = ::getpwuid(static_cast<uid_t>(uid)))
        return std::string("another user, ") + user->pw_name;
    return "another user (" + std::to_string(uid) + ")";
}

std::string QtApp::lockPath() const
{
    return m->owner ? m->owner->lockPath().toStdString() : std::string();
}

long long QtApp::folderHolder() const
{
    return m->owner ? m->owner->holder() : 0;
}

std::string QtApp::dataFolder() const
{
    return (m->owner ? m->owner->folder() : QDir::currentPath()).toStdString();
}

void QtApp::whenAskedForThePet(std::function<tk::Window&()> front)
{
    // Another start of the program, or the user invoking one of the pet's
    // notifications: either way the pet is asked for.
    auto asked = [this, front = std::move(front)] {
        QtToolkit& toolkit = m->toolkit;
        // A box or a menu is open: it is what the user has to answer first.
        if (!toolkit.acceptsEvents()) {
            bringToFront(QApplication::activeModalWidget());
            return;
        }
        tk::Window* window = nullptr;
        toolkit.dispatch([&] { window = &front(); });
        if (window)
            bringToFront(QtToolkit::widgetOf(*window));
    };
    m->toolkit.desktop().onActivated = asked;
    if (m->owner)
        m->owner->onAsked = asked;
}

void QtApp::whenSessionEnds(SessionHooks hooks)
{
    m->sessionEnd = std::make_unique<desktop::SessionEnd>(
        std::move(hooks.ends), std::move(hooks.saveNow), std::move(hooks.lastSave));
}

} // namespace start
