// Form5, the help menu. (The window; its topics come with the help.)
#pragma once

#include "toolkit/toolkit.h"

namespace mainwindow {
class MainWindow;
}

namespace help {

class HelpMenuWindow {
public:
    HelpMenuWindow(tk::Toolkit& toolkit, mainwindow::MainWindow& main);
    tk::Window& window() { return m_window; }

private:
    tk::Toolkit& m_toolkit;
    mainwindow::MainWindow& m_main;
    tk::Window m_window;
};

} // namespace help
