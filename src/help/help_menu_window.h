// Form5, the help menu: four topic buttons, a line that describes the topic
// under the pointer, and the pet as it looks at this moment. Its mirror
// clock copies the main window's icon to both help windows and the pet's
// current picture into the menu, and so keeps the topic window in
// existence for as long as the menu exists.
#pragma once

#include "toolkit/toolkit.h"

#include <cstddef>

namespace mainwindow {
class MainWindow;
}

namespace help {

class TopicWindow;

class HelpMenuWindow {
public:
    HelpMenuWindow(tk::Toolkit& toolkit, mainwindow::MainWindow& main, TopicWindow& topic);
    HelpMenuWindow(const HelpMenuWindow&) = delete;
    HelpMenuWindow& operator=(const HelpMenuWindow&) = delete;

    tk::Window& window() { return m_window; }
    tk::Control& control(const std::string& name) { return m_window.control(name); }
    tk::Timer& mirrorClock() { return *m_mirrorClock; }

    // A click on a topic button.
    void showTopic(std::size_t topic);
    // Each tick of the mirror clock.
    void mirrorStep();

private:
    void buildLayout();

    mainwindow::MainWindow& m_main;
    TopicWindow& m_topic;
    tk::Window m_window;
    tk::Control* m_description = nullptr;
    tk::Control* m_petPicture = nullptr;
    tk::Timer* m_mirrorClock = nullptr;
};

} // namespace help
