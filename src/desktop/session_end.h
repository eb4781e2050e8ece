// The session around the program, as it comes from outside: a session
// manager that saves the session (a checkpoint) or ends it (logging out),
// a terminal's Ctrl+C or Ctrl+\, a `kill` or a closed terminal (SIGINT,
// SIGQUIT, SIGTERM, SIGHUP, and every other signal whose default would end
// the process without a save: SIGUSR1, SIGALRM and the like), and the
// display server going away.
//
// A checkpoint saves the pet and the program goes on; the session manager
// is told how to start it again: this very program, in the folder that
// keeps its pet. The ends are handed to the event loop and end the program
// the way closing the main window does. A signal handler only writes a
// byte into a pipe that a socket notifier watches; nothing else runs
// inside it. When the display connection breaks, Qt exits the process
// from inside its event processing ("The X11 connection broke"): the last
// save then runs from an exit handler, touching no Qt object.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QSessionManager;
class QSocketNotifier;

namespace desktop {

// A write to a pipe or socket whose reader has gone (standard error on a
// closed pipe) then fails with EPIPE, instead of killing the process.
void ignoreBrokenPipes();

class SessionEnd : public QObject {
    Q_OBJECT
public:
    // `ends` runs in the event loop, at most once; `saveNow` in the event
    // loop, whenever the session manager saves the session; `lastSave`
    // runs when the process exits without the program's own end (no Qt may
    // be used there). All three outlive this object's owner's event loop.
    SessionEnd(std::function<void()> ends, std::function<void()> saveNow,
               std::function<void()> lastSave);
    ~SessionEnd() override;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

    // The session manager saves the session (a checkpoint, or the first
    // step of logging out): the pet is saved once for each such request,
    // and the manager learns how to start the program again.
    void saveSession(QSessionManager& manager);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void end();
    void signalArrived();
    static void restoreSignals();

    std::function<void()> m_ends;
    std::function<void()> m_saveNow;
    std::function<void()> m_lastSave;
    QSocketNotifier* m_notifier = nullptr;
    // The key of the session manager's request last saved for: Qt asks
    // for the data and then for the state within one request.
    QString m_savedFor;
    bool m_ended = false;
};

} // namespace desktop
