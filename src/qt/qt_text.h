// Text and fonts for the real widgets: captions break lines at a carriage
// return, and the faces the windows name are mapped onto installed ones.
#pragma once

#include "toolkit/types.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <string_view>

namespace tk::qt {

// UTF-8 to QString, a carriage return (alone or before a line feed)
// becoming a line break.
QString toDisplayText(std::string_view text);
QString toQString(std::string_view text);

// The face itself if installed, else a fitting substitute; sized in pixels
// at 96 dpi so that text keeps its size against the twips layout.
QFont toQFont(const Font& font);

// `font`, or the nearest size of it, at which `text` on one line shows every
// glyph whole in a top-aligned box `width` x `height` pixels whose top
// `hiddenTop` pixels the window cuts off: a stand-in face with taller
// ascenders or longer descenders than the face a heading was set in
// would otherwise lose the top of its capitals or the tail of a "p".
// Text that takes more than one line is left at its size.
QFont fitToBox(const QFont& font, const QString& text, int width, int height, int hiddenTop);
// The font, or the largest smaller size of it, in which `text` wrapped at
// the width of `room` with `flags` is no taller than `room`.
QFont fitWrapped(const QFont& font, const QString& text, QSize room, int flags);

inline QColor toQColor(Colour c)
{
    return QColor(c.r, c.g, c.b);
}

// Twips to pixels at 15 twips a pixel, rounded to the nearest pixel.
int toPixels(int twips);

} // namespace tk::qt
