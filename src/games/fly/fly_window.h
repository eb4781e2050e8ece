// Form2, the Fly game. (Hand-over and closing steps; the flight itself
// comes with the game.)
#pragma once

#include "toolkit/toolkit.h"

namespace mainwindow {
class MainWindow;
}

namespace games {

class FlyWindow {
public:
    FlyWindow(tk::Toolkit& toolkit, mainwindow::MainWindow& main);
    tk::Window& window() { return m_window; }
    // The Fly command's set-up: obstacle tops reset, both clocks started.
    void begin();
    // End of flight: the effect on the pet and the way back.
    void endOfFlight();

private:
    tk::Toolkit& m_toolkit;
    mainwindow::MainWindow& m_main;
    tk::Window m_window;
    tk::Timer* m_timer1 = nullptr;
    tk::Timer* m_timer3 = nullptr;
    int m_interv = 0;
};

} // namespace games
