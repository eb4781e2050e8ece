// Form4, the Train game. (Hand-over and closing steps; the guessing game
// itself comes with the game.)
#pragma once

#include "toolkit/toolkit.h"

namespace mainwindow {
class MainWindow;
}

namespace games {

class TrainWindow {
public:
    TrainWindow(tk::Toolkit& toolkit, mainwindow::MainWindow& main);
    tk::Window& window() { return m_window; }
    // The Train command's set-up: the train clock switched on.
    void begin();
    // The way back after a won game or a close: health rise, main window.
    void returnToMain();

private:
    tk::Toolkit& m_toolkit;
    mainwindow::MainWindow& m_main;
    tk::Window m_window;
    tk::Timer* m_timer1 = nullptr;
};

} // namespace games
