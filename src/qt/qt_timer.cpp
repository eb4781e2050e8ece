#include "qt/qt_timer.h"

#include "qt/qt_toolkit.h"

namespace tk::qt {

QtTimerPeer::QtTimerPeer(QtToolkit& toolkit, Timer& timer) : m_toolkit(toolkit), m_timer(timer)
{
    // Coarse timers fire up to 5 % early, which the frame timings notice.
    m_qtTimer.setTimerType(Qt::PreciseTimer);
    m_qtTimer.setObjectName(QString::fromStdString(timer.name()));
    QObject::connect(&m_qtTimer, &QTimer::timeout, [this] { timeout(); });
    m_toolkit.addTimerPeer(this);
}

QtTimerPeer::~QtTimerPeer()
{
    m_toolkit.removeTimerPeer(this);
}

void QtTimerPeer::update(bool restart)
{
    if (!m_timer.running()) {
        m_qtTimer.stop();
        m_held = false;
        return;
    }
    if (restart || !m_qtTimer.isActive()) {
        // The next tick comes one interval after this setting; a tick held
        // back from the old period is no longer due.
        m_held = false;
        m_qtTimer.start(m_timer.interval());
    }
}

void QtTimerPeer::timeout()
{
    if (m_toolkit.quitting())
        return;
    if (!m_toolkit.acceptsEvents()) {
        m_held = true;
        m_toolkit.ticksHeld();
        return;
    }
    m_toolkit.dispatch([this] { m_timer.fire(); });
}

void QtTimerPeer::deliverHeld()
{
    if (!m_held)
        return;
    m_held = false;
    if (m_timer.running())
        m_toolkit.dispatch([this] { m_timer.fire(); });
}

} // namespace tk::qt
