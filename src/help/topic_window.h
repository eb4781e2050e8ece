// Form6, the topic window: one help topic's name, picture and text, and
// an OK button that leads back to the help menu. It is created hidden by
// the help menu's mirror clock and filled by a click on a topic.
#pragma once

#include "toolkit/toolkit.h"

#include <cstddef>

namespace help {

class HelpMenuWindow;

class TopicWindow {
public:
    explicit TopicWindow(tk::Toolkit& toolkit);
    TopicWindow(const TopicWindow&) = delete;
    TopicWindow& operator=(const TopicWindow&) = delete;

    // The help menu that OK and the close box lead back to.
    void connect(HelpMenuWindow& menu) { m_menu = &menu; }

    tk::Window& window() { return m_window; }
    tk::Control& control(const std::string& name) { return m_window.control(name); }

    // Shows the topic's picture, name, text size and text, and takes its
    // name as the caption. The window itself is neither shown nor hidden.
    void fill(std::size_t topic);

private:
    void buildLayout();
    void backToMenu();

    tk::Window m_window;
    HelpMenuWindow* m_menu = nullptr;
};

} // namespace help
