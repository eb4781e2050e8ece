#include "desktop/session_end.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace desktop {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

// The self-pipe: the handler's write end and the notifier's read end.
int g_pipe[2] = {-1, -1};
// The save that runs from exit() while the program is alive.
SessionEnd* g_live = nullptr;
std::function<void()>* g_lastSave = nullptr;

extern "C" void onSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    // Non-blocking: a full pipe already tells the loop.
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

extern "C" void onExit()
{
    if (g_lastSave && *g_lastSave) {
        std::function<void()>* save = g_lastSave;
        g_lastSave = nullptr;
        (*save)();
    }
}

} // namespace

void ignoreBrokenPipes()
{
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGPIPE, &action, nullptr);
}

SessionEnd::SessionEnd(std::function<void()> ends, std::function<void()> saveNow,
                       std::function<void()> lastSave)
    : m_ends(std::move(ends)), m_saveNow(std::move(saveNow)), m_lastSave(std::move(lastSave))
{
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        g_pipe[0] = g_pipe[1] = -1;
    if (g_pipe[0] >= 0) {
        m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &SessionEnd::signalArrived);
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int s : kSignals)
            ::sigaction(s, &action, nullptr);
    }

    // The session manager saves the session: it asks for the data (a
    // "global" save), the state (a "local" one) or both, at a checkpoint
    // and when the user logs out. Only its Die, which Qt turns into a Quit
    // event to the application, ends the program (a Quit would otherwise
    // close every window, the games' too, with their effects); a logout
    // that is cancelled leaves the pet running.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager& manager) { saveSession(manager); });
        connect(app, &QGuiApplication::saveStateRequest, this,
                [this](QSessionManager& manager) { saveSession(manager); });
        app->installEventFilter(this);
    }

    static const bool registered = std::atexit(onExit) == 0;
    (void)registered;
    g_live = this;
    g_lastSave = &m_lastSave;
}

SessionEnd::~SessionEnd()
{
    if (g_live == this) {
        g_live = nullptr;
        g_lastSave = nullptr;
    }
    if (m_notifier)
        restoreSignals();
}

void SessionEnd::restoreSignals()
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int s : kSignals)
        ::sigaction(s, &action, nullptr);
}

void SessionEnd::saveSession(QSessionManager& manager)
{
    // The program keeps its pet in the folder it runs in: a restored
    // session starts this very program (not whatever argv[0] finds from the
    // manager's folder) in that folder, with Qt's -session to rejoin.
    QStringList restart = manager.restartCommand();
    if (restart.isEmpty())
        restart << QString() << QStringLiteral("-session")
                << manager.sessionId() + QLatin1Char('_') + manager.sessionKey();
    restart[0] = QCoreApplication::applicationFilePath();
    manager.setRestartCommand(restart);
    manager.setManagerProperty(QStringLiteral("CurrentDirectory"), QDir::currentPath());

    // Qt asks for the data and then for the state within one request: the
    // pet is saved once.
    if (m_ended || manager.sessionKey() == m_savedFor)
        return;
    m_savedFor = manager.sessionKey();
    if (m_saveNow)
        m_saveNow();
}

bool SessionEnd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
        end();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void SessionEnd::signalArrived()
{
    char buf[64];
    while (::read(g_pipe[0], buf, sizeof buf) > 0) {
    }
    end();
}

void SessionEnd::end()
{
    if (m_ended)
        return;
    m_ended = true;
    // The program ends on its own terms from here: nothing is left for an
    // exit handler to do.
    if (g_live == this)
        g_lastSave = nullptr;
    // A second Ctrl+C or kill while the end is under way ends at once.
    if (m_notifier)
        restoreSignals();
    if (m_ends)
        m_ends();
}

} // namespace desktop
