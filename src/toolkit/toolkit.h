// The backend interface: what a window needs from the platform. Two
// implementations exist, headless (virtual clock, scripted dialogs,
// recorded sounds) and Qt (real widgets).
#pragma once

#include "toolkit/desktop.h"
#include "toolkit/menu.h"
#include "toolkit/picture.h"
#include "toolkit/services.h"
#include "toolkit/timer.h"
#include "toolkit/window.h"

#include <memory>
#include <string>
#include <string_view>

namespace tk {

// Input boxes and message boxes carry the program's title.
inline constexpr const char* kProgramTitle = "Scalewick";

class Toolkit {
public:
    virtual ~Toolkit() = default;

    virtual PicturePtr loadPicture(std::string_view key) = 0;
    // Makes the real window for a window whose controls are all declared.
    virtual std::unique_ptr<WindowPeer> realize(Window& window) = 0;
    virtual std::unique_ptr<TimerPeer> createTimerPeer(Timer& timer) = 0;

    // Modal: OK returns the text typed, Cancel the empty text.
    virtual std::string inputBox(std::string_view prompt) = 0;
    // Modal, one OK button, no icon; a carriage return breaks the line.
    virtual void messageBox(std::string_view prompt) = 0;
    // Modal pop-up; returns the item chosen, or nullptr.
    virtual MenuItem* popupMenu(Window& window, Menu& menu, int xTwips, int yTwips) = 0;

    virtual SoundPlayer& sound() = 0;
    virtual Random& random() = 0;
    // The desktop around the windows (notifications, the start with the
    // desktop); by default a quiet one.
    virtual Desktop& desktop();

    // Ends the program at once: no window's close handler runs.
    virtual void quit() = 0;

    // Handlers run one at a time: every event delivery (tick, click,
    // press, close, key) goes through dispatch().
    template <typename F> void dispatch(F&& handler)
    {
        if (m_quitting)
            return;
        ++m_depth;
        if (m_depth > 1)
            ++m_nestedDispatches;
        handler();
        --m_depth;
    }
    int dispatchDepth() const { return m_depth; }
    // Events that were delivered while another handler ran (should stay 0;
    // modal boxes run their own handlers inside, which is allowed).
    long nestedDispatches() const { return m_nestedDispatches; }
    bool quitting() const { return m_quitting; }

protected:
    void markQuitting() { m_quitting = true; }
    int m_depth = 0;
    long m_nestedDispatches = 0;
    bool m_quitting = false;
};

} // namespace tk
