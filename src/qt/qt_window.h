// The real top-level window of a tk::Window: one QWidget with the client
// size, background, caption, icon and border of the window's spec, and one
// child widget per control, stacked as declared (first = frontmost), or,
// for a game's field, its controls drawn on the window itself as one
// surface (qt_surface.h). The
// close box and keys go to the window's logic; Qt's own close is refused,
// as the logic hides the window itself. A window opens centred on the
// screen of the window the user works in, and one that the user pinned
// above the others or to every desktop stays pinned when it is hidden and
// shown again (a game hides the main window); a window that opens anew is
// pinned as the window the user works in is, and one shown pinned as
// another (a game, as the pet is) takes that window's pins, and shows
// normal even where the user minimised it before it was hidden. The title
// keeps out of the task bar.
#pragma once

#include "desktop/pinned.h"
#include "toolkit/window.h"

#include <QWidget>

#include <memory>
#include <unordered_map>
#include <vector>

namespace tk::qt {

class QtToolkit;
class ControlView;
class Surface;
class QtWindowPeer;

class TopLevelWidget : public QWidget {
    Q_OBJECT
public:
    TopLevelWidget(QtToolkit& toolkit, Window& window, QtWindowPeer& peer);

    QtWindowPeer& peer;
    // The next showing opens centred: the first one, and the first after
    // the window was closed.
    bool recentre = true;
    // The controls drawn on the window itself, for a window drawn as one
    // surface; else null.
    Surface* surface = nullptr;

    // Lets go of the native window and the backing store of a hidden
    // window; showing it again makes them anew.
    void releaseNative() { destroy(); }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QtToolkit& m_toolkit;
    Window& m_window;
};

class QtWindowPeer : public WindowPeer {
public:
    QtWindowPeer(QtToolkit& toolkit, Window& window);
    ~QtWindowPeer() override;

    void windowChanged(WindowProp what) override;
    void controlChanged(Control& control, Prop what) override;
    void pinAs(const Window& like) override;
    void toFront() override;

    QWidget* widget() const { return m_widget.get(); }
    QWidget* widgetOf(const Control& control) const;
    // What the window is pinned to now: read from the window manager while
    // it is shown, else as it was when it was hidden.
    desktop::PinnedState pinnedNow() const;

private:
    void applyIcon();
    void showWindow();
    void hideWindow();
    void releaseNative();
    void centre();

    QtToolkit& m_toolkit;
    Window& m_window;
    std::unique_ptr<TopLevelWidget> m_widget;
    std::unique_ptr<Surface> m_surface;
    std::vector<std::unique_ptr<ControlView>> m_views;
    std::unordered_map<const Control*, ControlView*> m_byControl;
    const Picture* m_icon = nullptr;
    const void* m_iconDrawing = nullptr; // the drawing the display shows
    bool m_iconSet = false;
    QWidget* m_firstTabStop = nullptr; // owned by the window widget
    // What the user pinned the window to (kept above others, on every
    // desktop), read as it is hidden and given back as it is shown again.
    desktop::PinnedState m_pinned;
    // The next showing takes m_pinned as given (pinAs), not from the
    // window the user works in.
    bool m_pinGiven = false;
};

} // namespace tk::qt
