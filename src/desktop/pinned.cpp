#include "desktop/pinned.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#if defined(SCALEWICK_HAVE_XCB)
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#endif

namespace desktop {

#if defined(SCALEWICK_HAVE_XCB)

namespace {

// The window manager's hints, as the desktop conventions name them: the
// state list (kept above, shown on every desktop) and the desktop number,
// all bits set for every desktop.
constexpr std::uint32_t kAllDesktops = 0xFFFFFFFF;

struct Atoms {
    xcb_atom_t state = XCB_ATOM_NONE;
    xcb_atom_t above = XCB_ATOM_NONE;
    xcb_atom_t sticky = XCB_ATOM_NONE;
    xcb_atom_t desktop = XCB_ATOM_NONE;
    xcb_atom_t skipTaskbar = XCB_ATOM_NONE;
    xcb_atom_t skipPager = XCB_ATOM_NONE;
};

xcb_connection_t* connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

const Atoms& atoms(xcb_connection_t* c)
{
    static const Atoms a = [c] {
        const char* names[] = {
            "_NET_WM_STATE",   "_NET_WM_STATE_ABOVE",        "_NET_WM_STATE_STICKY",
            "_NET_WM_DESKTOP", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"};
        constexpr int kCount = 6;
        xcb_intern_atom_cookie_t cookies[kCount];
        for (int i = 0; i < kCount; ++i)
            cookies[i] =
                xcb_intern_atom(c, 0, static_cast<std::uint16_t>(strlen(names[i])), names[i]);
        xcb_atom_t got[kCount];
        for (int i = 0; i < kCount; ++i) {
            Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c, cookies[i], nullptr),
                                             &std::free);
            got[i] = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
        }
        return Atoms{got[0], got[1], got[2], got[3], got[4], got[5]};
    }();
    return a;
}

std::vector<xcb_atom_t> stateOf(xcb_connection_t* c, xcb_window_t w, const Atoms& a)
{
    Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, a.state, XCB_ATOM_ATOM, 0, 64),
                               nullptr),
        &std::free);
    if (!r || r->format != 32 || r->type != XCB_ATOM_ATOM)
        return {};
    const auto* v = static_cast<const xcb_atom_t*>(xcb_get_property_value(r.get()));
    return std::vector<xcb_atom_t>(v, v + xcb_get_property_value_length(r.get()) / 4);
}

// Whether the window's desktop number says "every desktop".
bool onEveryDesktop(xcb_connection_t* c, xcb_window_t w, const Atoms& a)
{
    Reply<xcb_get_property_reply_t> desk(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, a.desktop, XCB_ATOM_CARDINAL, 0, 1),
                               nullptr),
        &std::free);
    return desk && desk->format == 32 && xcb_get_property_value_length(desk.get()) == 4 &&
           *static_cast<const std::uint32_t*>(xcb_get_property_value(desk.get())) == kAllDesktops;
}

// The X window of a top-level widget that Qt has made, else 0 (no X11, or
// never shown).
xcb_window_t xWindowOf(QWidget* window)
{
    if (!window || !window->windowHandle() || !window->testAttribute(Qt::WA_WState_Created))
        return 0;
    return static_cast<xcb_window_t>(window->winId());
}

} // namespace

PinnedState readPinnedState(QWidget* window)
{
    xcb_connection_t* c = connection();
    const xcb_window_t w = xWindowOf(window);
    if (!c || !w)
        return {};
    const Atoms& a = atoms(c);
    PinnedState pinned;
    const std::vector<xcb_atom_t> state = stateOf(c, w, a);
    pinned.above = std::find(state.begin(), state.end(), a.above) != state.end();
    pinned.onAllDesktops = std::find(state.begin(), state.end(), a.sticky) != state.end();
    pinned.onAllDesktops = pinned.onAllDesktops || onEveryDesktop(c, w, a);
    return pinned;
}

void applyPinnedState(QWidget* window, PinnedState state, bool listed)
{
    xcb_connection_t* c = connection();
    if (!c || !window)
        return;
    // A window never shown has no pins of its own to take back.
    if (state == PinnedState() && listed && !xWindowOf(window))
        return;
    // Before its first showing (or after a close let go of it) the window
    // has no native window yet to carry the hints.
    window->winId();
    const xcb_window_t w = xWindowOf(window);
    if (!w)
        return;
    // A window that is not shown sets its own hints, which the window
    // manager reads as it shows the window; Qt adds its own to the list
    // and leaves these in place. A pin that the window carried when it was
    // last shown is taken back where it is not asked for now (a window
    // manager need not clear the list of a window it let go of).
    const Atoms& a = atoms(c);
    const std::vector<xcb_atom_t> before = stateOf(c, w, a);
    std::vector<xcb_atom_t> list = before;
    const auto want = [&list](xcb_atom_t atom, bool on) {
        if (atom == XCB_ATOM_NONE)
            return;
        const auto it = std::find(list.begin(), list.end(), atom);
        if (on && it == list.end())
            list.push_back(atom);
        else if (!on && it != list.end())
            list.erase(it);
    };
    want(a.above, state.above);
    want(a.sticky, state.onAllDesktops);
    if (!listed) {
        want(a.skipTaskbar, true);
        want(a.skipPager, true);
    }
    if (list != before)
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, a.state, XCB_ATOM_ATOM, 32,
                            static_cast<std::uint32_t>(list.size()), list.data());
    if (state.onAllDesktops)
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, a.desktop, XCB_ATOM_CARDINAL, 32, 1,
                            &kAllDesktops);
    else if (onEveryDesktop(c, w, a))
        xcb_delete_property(c, w, a.desktop);
}

#else

PinnedState readPinnedState(QWidget*)
{
    return {};
}
void applyPinnedState(QWidget*, PinnedState, bool)
{
}

#endif

} // namespace desktop
