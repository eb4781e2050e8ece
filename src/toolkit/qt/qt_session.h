// The ends of a session that come from outside the program: logging out
// (the session manager asks for the program's data, or tells it to quit),
// a terminal's Ctrl+C, a `kill` or a closed terminal (SIGINT, SIGTERM,
// SIGHUP), and the display server going away.
//
// The first ones are handed to the event loop and end the program the way
// closing the main window does. A signal handler only writes a byte into a
// pipe that a socket notifier watches; nothing else runs inside it. When
// the display connection breaks, Qt exits the process from inside its
// event processing ("The X11 connection broke"): the last save then runs
// from an exit handler, touching no Qt object.
#pragma once

#include <QObject>

#include <functional>

class QSessionManager;
class QSocketNotifier;

namespace tk::qt {

class SessionEnd : public QObject {
    Q_OBJECT
public:
    // `ends` runs in the event loop, at most once; `lastSave` runs when the
    // process exits without the program's own end (no Qt may be used
    // there). Both outlive this object's owner's event loop.
    SessionEnd(std::function<void()> ends, std::function<void()> lastSave);
    ~SessionEnd() override;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

    // The session manager asks for the program's data before the session
    // ends.
    void commitData(QSessionManager* manager);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void end();
    void signalArrived();
    static void restoreSignals();

    std::function<void()> m_ends;
    std::function<void()> m_lastSave;
    QSocketNotifier* m_notifier = nullptr;
    bool m_ended = false;
};

} // namespace tk::qt
