// A window's icon put straight on an X11 display: the icon's ARGB data,
// made once per drawing, goes to the window's _NET_WM_ICON property in one
// write to the X connection, flushed at once, so the window manager sees
// each frame of the blinking eye at its tick. Qt's own setWindowIcon would
// convert the icon anew at every change and leave the request in the
// connection's buffer for as long as the event loop sleeps. The change is
// made with the window's property events muted, so the X server does not
// echo it back to the program (an echo wakes two of its threads).
#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

class QIcon;
class QWidget;

namespace desktop {

// The _NET_WM_ICON data of every size an icon holds (width, height, then
// the ARGB pixels, row by row, for each).
std::vector<std::uint32_t> netWmIconData(const std::vector<QImage>& sizes);

// Whether windows live on an X11 display (the xcb platform).
bool onX11();

// Sets the icon property of `window`'s native window (created if need be)
// to `data`, or removes it for empty data. False where there is no X11
// display, and the caller sets the icon through Qt.
bool setX11Icon(QWidget& window, const std::vector<std::uint32_t>& data);

// Forgets what was learnt about `window`'s native window, which is about
// to be destroyed (the X server may give its id to another).
void forgetX11Window(QWidget& window);

} // namespace desktop
