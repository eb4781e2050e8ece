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

inline QColor toQColor(Colour c) { return QColor(c.r, c.g, c.b); }

// Twips to pixels at 15 twips a pixel, rounded to the nearest pixel.
int toPixels(int twips);

} // namespace tk::qt
