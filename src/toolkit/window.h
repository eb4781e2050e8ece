// A top-level window: caption, icon, client size in twips, background,
// border, its controls (declared once, front to back) and its timers.
//
// A window starts out not existing. create() brings it into being in its
// layout, hidden, with the timers that run from creation started. close()
// runs the close handler, then puts every control, timer and the caption
// back to the layout, hidden and not existing; touching it again with
// create() is the same as creating it anew. Nothing is ever deallocated
// behind the logic's back.
#pragma once

#include "toolkit/control.h"
#include "toolkit/menu.h"
#include "toolkit/picture.h"
#include "toolkit/timer.h"
#include "toolkit/types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tk {

class Toolkit;

enum class Border { Fixed, Sizable };

// A window as designed; written with designated initialisers, each
// member defaulted so that none has to be named.
struct WindowSpec {
    std::string name{};
    std::string caption{};
    int clientWidth = 0;
    int clientHeight = 0;
    Colour background = kWhite;
    Border border = Border::Fixed;
    bool minButton = false;
    bool maxButton = false;
    bool inTaskbar = true;
    // A game's field: the backend draws every control itself on one
    // surface, a tick at a time, instead of keeping a widget for each.
    bool oneSurface = false;
};

enum class WindowProp { Caption, Icon, Visible };

class WindowPeer {
public:
    virtual ~WindowPeer() = default;
    virtual void windowChanged(WindowProp what) = 0;
    virtual void controlChanged(Control& control, Prop what) = 0;
    // The window is about to show (or shows again) as a normal window, not
    // minimised, pinned as `like` is at this moment: kept above the others
    // and on every desktop, or neither.
    virtual void pinAs(const Window& like) = 0;
    // The shown window comes to the front as the active window.
    virtual void toFront() = 0;
};

class Window {
public:
    Window(Toolkit& toolkit, WindowSpec spec);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Toolkit& toolkit() const { return m_toolkit; }
    const WindowSpec& spec() const { return m_spec; }
    const std::string& name() const { return m_spec.name; }

    // Building: controls are declared front to back, before first use.
    Control& add(std::string name, Kind kind, ControlProps props);
    Timer& addTimer(std::string name, int intervalMs, bool runsFromCreation);
    // A picture this window stores (a frame store, a legend, an icon).
    const Picture* store(std::string_view key);

    Control& control(const std::string& name);
    const std::vector<std::unique_ptr<Control>>& controls() const { return m_controls; }
    const std::vector<std::unique_ptr<Timer>>& timers() const { return m_timers; }

    const std::string& caption() const { return m_caption; }
    void setCaption(std::string caption);
    const Picture* icon() const { return m_icon; }
    void setIcon(const Picture* icon);
    void setLayoutIcon(const Picture* icon);

    bool exists() const { return m_exists; }
    bool visible() const { return m_visible; }
    // Creates the window in its layout if it does not exist.
    void create();
    void show();
    // Shows the window as a normal window (never minimised), pinned above
    // the others or on every desktop exactly as `like` is now; a window
    // shown again after a while follows `like` as it is then, not as the
    // window itself was left.
    void showPinnedAs(const Window& like);
    // Shows the window if need be and brings it to the front, as the
    // active window, also where it was shown already (behind another).
    void bringToFront();
    void hide();
    // Close handler, then back to the layout, hidden and not existing.
    // Does nothing for a window that does not exist.
    void close();

    // Pops up a menu at a point of the client area and runs the chosen
    // item's handler once the menu has gone.
    void popupMenu(Menu& menu, int xTwips, int yTwips);

    // The close handler; runs on every close, whoever closes the window.
    std::function<void()> onClose;
    // Puts the logic's hidden values back to the layout.
    std::function<void()> onReset;
    std::function<void(Key)> onKey;

    // Backends deliver the close box and keys through these.
    void requestClose();
    void keyPress(Key key);

    // Backend use.
    void controlChanged(Control& control, Prop what);
    WindowPeer* peer() const { return m_peer.get(); }

private:
    void changed(WindowProp what);

    Toolkit& m_toolkit;
    WindowSpec m_spec;
    std::vector<std::unique_ptr<Control>> m_controls;
    std::vector<std::unique_ptr<Timer>> m_timers;
    std::vector<PicturePtr> m_pictures;
    std::string m_caption;
    const Picture* m_icon = nullptr;
    const Picture* m_layoutIcon = nullptr;
    bool m_exists = false;
    bool m_visible = false;
    bool m_closing = false;
    std::unique_ptr<WindowPeer> m_peer;
};

} // namespace tk
