// A control of a window: button, label, picture, filled bar, outline frame
// or line. Its properties live here, in twips; setting one that really
// changes tells the window's backend peer, which touches only that property
// of the real widget. Every control remembers its layout (the values it had
// when the window was built) so that a closed window can return to it.
#pragma once

#include "toolkit/picture.h"
#include "toolkit/types.h"

#include <functional>
#include <string>
#include <vector>

namespace tk {

class Window;

enum class Kind { Button, Label, Picture, Bar, Frame, Line };

// What changed, so a backend can update just that.
enum class Prop { Geometry, Caption, Visible, Enabled, Picture, Style };

struct ControlProps {
    int left = 0, top = 0, width = 0, height = 0;
    int x2 = 0, y2 = 0; // a line's end; a line starts at (left, top)
    std::string caption;
    bool visible = true;
    bool enabled = true;
    const Picture* picture = nullptr;
    bool stretch = false;     // pictures: stretched to the box, else natural size
    bool border = false;      // single border (pictures, labels)
    Colour fill = kBlack;     // bars: fill; labels: background
    Colour line = kBlack;     // frames and lines: colour; labels: text colour
    int lineWidthPx = 1;      // frames and lines
    bool transparent = false; // labels without a background
    Font font;
    Align align = Align::Left;
    bool wrap = false;
    // Labels: room in pixels between the box and the text, left, right
    // and above (the box itself stays where the layout puts it).
    int textInsetPx = 0;
    // Labels that wrap: a text too long for the box comes down in size
    // until every line shows, clear of the controls in front of it.
    bool fitWrapped = false;
    std::string accessibleName;
    // What a screen reader says on request after the name: how to use
    // the control (the keys of a game's field).
    std::string accessibleDescription;
    // Bars: the value a full bar stands for, the top of the range a screen
    // reader hears the height against (0: the height the window can show).
    int barFull = 0;
};

// A step a screen reader can take on a control besides pressing it
// ("Move up"), standing in for a press or a key that only the mouse or
// the keyboard could give.
struct AccessibleAction {
    std::string name;
    std::function<void()> run;
};

class Control {
public:
    Control(Window& window, std::string name, Kind kind, ControlProps props);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return m_name; }
    Kind kind() const { return m_kind; }
    Window& window() const { return m_window; }
    const ControlProps& props() const { return m_p; }

    int left() const { return m_p.left; }
    int top() const { return m_p.top; }
    int width() const { return m_p.width; }
    int height() const { return m_p.height; }
    const std::string& caption() const { return m_p.caption; }
    bool visible() const { return m_p.visible; }
    bool enabled() const { return m_p.enabled; }
    const Picture* picture() const { return m_p.picture; }

    void setLeft(int v);
    void setTop(int v);
    void setWidth(int v);
    void setHeight(int v);
    void move(int left, int top);
    void setCaption(std::string v);
    void setVisible(bool v);
    void setEnabled(bool v);
    // Makes this control refer to that very picture (no copy).
    void setPicture(const Picture* p);
    void setAccessibleName(std::string v);
    // A label's or button's face and size (reported as a Style change).
    void setFont(Font v);

    // Events, set by the window's logic; the backends deliver them.
    std::function<void()> onClick;
    std::function<void(MouseButton, int xTwips, int yTwips)> onMouseDown;
    std::function<void()> onMouseMove;
    std::vector<AccessibleAction> accessibleActions;

    // Back to the values the window was built with.
    void resetToLayout();

    // Backends deliver user input through these, so that the logic runs
    // one handler at a time and disabled or hidden controls stay quiet.
    void click();
    void mouseDown(MouseButton button, int xTwips = 0, int yTwips = 0);
    void mouseMove();
    // The accessible action of that name, quiet like a click.
    void act(const std::string& actionName);

private:
    void changed(Prop what);

    Window& m_window;
    std::string m_name;
    Kind m_kind;
    ControlProps m_p;
    ControlProps m_layout;
};

// What every renderer makes of a control, decided here once for the
// widget windows and the one-surface game field alike.

// Whether the control is drawn now: a shown control, except a bar of
// negative height, which draws nothing at all.
bool drawnNow(const Control& control);

// How a screen reader meets a control: a picture as an image with its name
// (one that takes a click can be pressed), a label as text, a bar as a
// value; lines and frames only draw and are left out. A button is the
// platform's own push button.
enum class Reading { Image, Text, Value, Button, Nothing };
Reading readingOf(const Control& control);

// The top of a bar's value range: what a full bar stands for, or, with
// none given, the tallest bar the window can show (never below the value).
int barMaximum(const Control& control);

} // namespace tk
