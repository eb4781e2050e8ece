#include "toolkit/timer.h"

namespace tk {

// Holds a timer's state and passes each change to the backend peer's update(). A timer is built
// disabled. The interval and flag given here are its layout, which resetToLayout() applies when
// the window is created.
Timer::Timer(std::string name, int intervalMs, bool enabled)
    : m_name(std::move(name)), m_interval(intervalMs), m_enabled(false),
      m_layoutInterval(intervalMs), m_layoutEnabled(enabled)
{
}

void Timer::setInterval(int ms)
{
    m_interval = ms;
    if (m_peer)
        m_peer->update(true);
}

void Timer::setEnabled(bool on)
{
    // Enabling a running timer sends no update, so its period is not restarted.
    if (on == m_enabled)
        return;
    m_enabled = on;
    if (m_peer)
        m_peer->update(on);
}

void Timer::setPeer(std::unique_ptr<TimerPeer> peer)
{
    m_peer = std::move(peer);
}

void Timer::fire()
{
    // A tick that arrives after disabling, or with a non-positive interval, is dropped.
    if (running() && onTick)
        onTick();
}

void Timer::resetToLayout()
{
    m_enabled = m_layoutEnabled;
    m_interval = m_layoutInterval;
    if (m_peer)
        m_peer->update(true);
}

} // namespace tk
