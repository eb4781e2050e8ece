/*
 * Writes a window's _NET_WM_ICON property straight through Qt's xcb connection. netWmIconData
 * flattens the icon's images into width, height and pixel words. setX11Icon finds the connection,
 * the interned atom (kept in a static once interning succeeds) and the window's event mask (kept
 * per window id until forgetX11Window drops it). Where that mask holds property-change events, it
 * grabs the server, clears that bit, writes or deletes the property, puts the mask back and
 * ungrabs. Then it flushes.
 */
#include "desktop/x11_icon.h"

#include <QGuiApplication>
#include <QHash>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace desktop {

namespace {

xcb_connection_t* connection()
{
    // Null without an application object or off the xcb platform, which is how onX11 and
    // setX11Icon detect X11.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t iconAtom(xcb_connection_t* c)
{
    static xcb_atom_t atom = XCB_ATOM_NONE;
    // A failed intern leaves NONE cached, so the next call asks the server again.
    if (atom == XCB_ATOM_NONE) {
        static const char kName[] = "_NET_WM_ICON";
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr);
        if (r)
            atom = r->atom;
        // free of a null reply does nothing, so both paths release it.
        std::free(r);
    }
    return atom;
}

QHash<xcb_window_t, std::uint32_t>& knownMasks()
{
    static QHash<xcb_window_t, std::uint32_t> masks;
    return masks;
}

// The events the program asked for on a window (Qt's choice), asked once
// per window: one round trip, when its first icon is set.
std::uint32_t eventMaskOf(xcb_connection_t* c, xcb_window_t window)
{
    auto& masks = knownMasks();
    if (const auto it = masks.constFind(window); it != masks.cend())
        return *it;
    std::uint32_t mask = 0;
    if (xcb_get_window_attributes_reply_t* r =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr)) {
        mask = r->your_event_mask;
        std::free(r);
    }
    // A failed attributes request caches 0, and with no property-change bit setX11Icon never mutes
    // that window.
    masks.insert(window, mask);
    return mask;
}

} // namespace

std::vector<std::uint32_t> netWmIconData(const std::vector<QImage>& sizes)
{
    std::vector<std::uint32_t> data;
    for (const QImage& size : sizes) {
        // One 32-bit word per pixel: a 16x16 image adds 2 + 256 = 258 words.
        const QImage argb = size.convertToFormat(QImage::Format_ARGB32);
        data.push_back(static_cast<std::uint32_t>(argb.width()));
        data.push_back(static_cast<std::uint32_t>(argb.height()));
        for (int y = 0; y < argb.height(); ++y) {
            // Rows are copied one at a time, taking only width words of each scan line.
            const auto* row = reinterpret_cast<const std::uint32_t*>(argb.constScanLine(y));
            data.insert(data.end(), row, row + argb.width());
        }
    }
    return data;
}

bool onX11()
{
    return connection() != nullptr;
}

void forgetX11Window(QWidget& window)
{
    // Only a created widget has a native id; an uncreated one has no cache entry to remove.
    if (window.testAttribute(Qt::WA_WState_Created))
        knownMasks().remove(static_cast<xcb_window_t>(window.effectiveWinId()));
}

bool setX11Icon(QWidget& window, const std::vector<std::uint32_t>& data)
{
    xcb_connection_t* c = connection();
    if (!c)
        return false;
    // winId() creates the native window if it does not exist yet.
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t atom = iconAtom(c);
    if (!id || atom == XCB_ATOM_NONE)
        return false;
    const std::uint32_t mask = eventMaskOf(c, id);
    const std::uint32_t muted = mask & ~std::uint32_t(XCB_EVENT_MASK_PROPERTY_CHANGE);
    // The server serves no other client between these requests, so no
    // property event of another (the window manager's state) is missed
    // while ours are muted.
    const bool mute = muted != mask;
    if (mute) {
        // The grab comes before the mask change and the ungrab after the mask is restored.
        xcb_grab_server(c);
        xcb_change_window_attributes(c, id, XCB_CW_EVENT_MASK, &muted);
    }
    if (data.empty())
        xcb_delete_property(c, id, atom);
    else
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom, XCB_ATOM_CARDINAL, 32,
                            static_cast<std::uint32_t>(data.size()), data.data());
    if (mute) {
        xcb_change_window_attributes(c, id, XCB_CW_EVENT_MASK, &mask);
        xcb_ungrab_server(c);
    }
    // Out now, not whenever the event loop next flushes.
    xcb_flush(c);
    return true;
}

} // namespace desktop
