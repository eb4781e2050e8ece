// One QTimer per window timer. A timeout that arrives while a modal box is
// open (or while another handler runs) is held back; when the outermost
// box closes, every timer that was held delivers one tick, in creation
// order, after the handler that opened the box has ended.
#pragma once

#include "toolkit/timer.h"

#include <QTimer>

namespace tk::qt {

class QtToolkit;

class QtTimerPeer : public TimerPeer {
public:
    QtTimerPeer(QtToolkit& toolkit, Timer& timer);
    ~QtTimerPeer() override;

    void update(bool restart) override;

    Timer& timer() const { return m_timer; }
    QTimer& qtTimer() { return m_qtTimer; }
    bool held() const { return m_held; }
    // Delivers the tick held back, if any and the timer still runs.
    void deliverHeld();

private:
    void timeout();

    QtToolkit& m_toolkit;
    Timer& m_timer;
    QTimer m_qtTimer;
    bool m_held = false;
};

} // namespace tk::qt
