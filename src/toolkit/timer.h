// A repeating timer of a window: an interval in milliseconds and an enabled
// flag, both changeable at any time. Setting the interval times the next
// tick from the moment of setting; enabling a timer that already runs
// leaves its period alone. An interval of 0 or less never ticks (the flag
// stays as it is). The backend's peer does the waiting.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tk {

class Timer;

class TimerPeer {
public:
    virtual ~TimerPeer() = default;
    // The interval was set (restart == true) or the enabled flag changed.
    virtual void update(bool restart) = 0;
};

class Timer {
public:
    Timer(std::string name, int intervalMs, bool enabled);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::string& name() const { return m_name; }
    int interval() const { return m_interval; }
    bool enabled() const { return m_enabled; }
    // Would tick: enabled with a positive interval.
    bool running() const { return m_enabled && m_interval > 0; }

    void setInterval(int ms);
    void setEnabled(bool on);

    std::function<void()> onTick;

    void setPeer(std::unique_ptr<TimerPeer> peer);
    // Runs the handler; backends call this when the tick is due.
    void fire();

    void resetToLayout();

private:
    std::string m_name;
    int m_interval;
    bool m_enabled;
    int m_layoutInterval;
    bool m_layoutEnabled;
    std::unique_ptr<TimerPeer> m_peer;
};

} // namespace tk
