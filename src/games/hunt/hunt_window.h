// Form3, the Hunt game. (Hand-over and closing steps; the hunt itself
// comes with the game.)
#pragma once

#include "toolkit/toolkit.h"

namespace mainwindow {
class MainWindow;
}

namespace games {

class HuntWindow {
public:
    HuntWindow(tk::Toolkit& toolkit, mainwindow::MainWindow& main);
    tk::Window& window() { return m_window; }
    // The Hunt command's set-up: the hunt clock started.
    void begin();
    // End of hunt: the effect on the pet and the way back.
    void endOfHunt();

private:
    tk::Toolkit& m_toolkit;
    mainwindow::MainWindow& m_main;
    tk::Window m_window;
    tk::Timer* m_timer1 = nullptr;
};

} // namespace games
