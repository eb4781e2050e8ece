// The window icons, drawn on a transparent ground: the pet's eye closing
// and opening, the help icon and the sun.
#pragma once

#include <QPainter>

namespace assetgen {

// The eye in a 32 x 32 square; `lid` 0 open .. 1 shut.
void drawEyeIcon(QPainter& p, double lid);
// The pet's two eyes inside a grey ring, 32 x 32.
void drawHelpIcon(QPainter& p);
// A yellow sun filling a `size` x `size` square.
void drawSunIcon(QPainter& p, double size);

} // namespace assetgen
