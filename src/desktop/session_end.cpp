#include "desktop/session_end.h"

#include "desktop/command_line.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace desktop {

namespace {

// The signals that end the session: the program always answers these.
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
// Every other signal whose default is to end the process, however it is
// sent (`kill -USR1`, a timer's SIGALRM, a CPU limit): each saves first and
// ends as SIGTERM does, unless the program was started with it ignored or
// a library has a handler of its own for it. SIGPIPE is ignored, and
// SIGKILL and SIGSTOP can't be caught. The real-time signals are among
// them (their number is only known at run time).
constexpr int kOtherSignals[] = {SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGIO,
                                 SIGPWR,  SIGXCPU, SIGXFSZ, SIGSTKFLT, SIGSYS,  SIGTRAP,
                                 SIGABRT, SIGILL,  SIGFPE,  SIGSEGV,   SIGBUS};
// A fault of the program's own (a bad access, an abort) is no request to
// end: its handler lets the default happen.
constexpr int kFaultSignals[] = {SIGSYS, SIGTRAP, SIGABRT, SIGILL, SIGFPE, SIGSEGV, SIGBUS};

// Every signal this program took over, to give back at its end.
sigset_t g_taken;

// The self-pipe: the handler's write end and the notifier's read end.
int g_pipe[2] = {-1, -1};
// The save that runs from exit() while the program is alive.
SessionEnd* g_live = nullptr;
std::function<void()>* g_lastSave = nullptr;

bool isFault(int s)
{
    for (int f : kFaultSignals)
        if (f == s)
            return true;
    return false;
}

extern "C" void onSignal(int s, siginfo_t* info, void*)
{
    const int saved = errno;
    // Raised by the kernel for what the program itself did, or by its own
    // abort(): nothing is sent to the loop, the default ends the process
    // (the faulting instruction runs again, abort() raises again).
    if (isFault(s) && info && (info->si_code > 0 || info->si_pid == ::getpid())) {
        ::signal(s, SIG_DFL);
        errno = saved;
        return;
    }
    const char byte = 1;
    // Non-blocking: a full pipe already tells the loop.
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

// Answers `s` with onSignal; `always`: even where it was ignored or handled.
void take(int s, bool always)
{
    struct sigaction current {};
    if (::sigaction(s, nullptr, &current) != 0)
        return;
    if (!always && (current.sa_flags & SA_SIGINFO ? current.sa_sigaction != nullptr
                                                  : current.sa_handler != SIG_DFL))
        return;
    struct sigaction action {};
    action.sa_sigaction = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_SIGINFO;
    if (::sigaction(s, &action, nullptr) == 0)
        sigaddset(&g_taken, s);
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
        sigemptyset(&g_taken);
        for (int s : kSignals)
            take(s, true);
        for (int s : kOtherSignals)
            take(s, false);
        for (int s = SIGRTMIN; s <= SIGRTMAX; ++s)
            take(s, false);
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
    for (int s = 1; s < NSIG; ++s)
        if (sigismember(&g_taken, s) == 1)
            ::sigaction(s, &action, nullptr);
}

void SessionEnd::saveSession(QSessionManager& manager)
{
    // The program keeps its pet in the folder it runs in: a restored
    // session starts this very program (not whatever argv[0] finds from the
    // manager's folder) in that folder, with Qt's -session to rejoin.
    // The command names the folder too: a session manager that can't
    // enter it (moved, deleted) starts the program in a folder of its own,
    // where the program must not make a new pet.
    QStringList restart = manager.restartCommand();
    if (restart.isEmpty())
        restart << QString() << QStringLiteral("-session")
                << manager.sessionId() + QLatin1Char('_') + manager.sessionKey();
    restart[0] = QCoreApplication::applicationFilePath();
    const QString restoreIn = QString::fromLatin1(kRestoreInOption);
    restart.erase(std::remove_if(restart.begin() + 1, restart.end(),
                                 [&](const QString& a) { return a.startsWith(restoreIn); }),
                  restart.end());
    restart << restoreIn + QDir::currentPath();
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
