// The title window's 26 frames (260 x 250): the invented studio's logo
// (sun emblem and outline lettering, the blue script name and then a second
// line fading in, the whole fading out), a blank pause, and the title
// picture fading in. Frames 22 to 26 repeat earlier pictures.
#pragma once

#include <QImage>

namespace assetgen {

// Frames 1 .. 21 (and 22 .. 26 by their twins), `scale` times the size.
QImage titleFrame(int frame, double scale = 1);

} // namespace assetgen
