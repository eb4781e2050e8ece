// How the program's widgets look to a screen reader (AT-SPI on Linux,
// through Qt's accessibility bridge): every top-level window is a window
// named by its caption, pictures are images with their names (those that
// take a click can be pressed), the filled bars are value items whose value
// is the bar's height, labels are text that can be read out, and the lines
// and frames that only draw are left out. Children are listed in reading
// order, row by row from the top.
#pragma once

#include <QStringList>

namespace tk {
class Control;
}

namespace tk::qt {

class QtToolkit;

// Teaches Qt the interfaces above; safe to call more than once.
void installAccessibility();

// Shared with the controls a game's field draws (qt_surface.h): a
// picture's actions (Press where it takes a click, then the steps its
// logic offers), taking one, and the top of a bar's range.
QStringList pictureActions(const Control& control);
void doPictureAction(QtToolkit& toolkit, Control& control, const QString& name);
int barMaximum(const Control& control);

} // namespace tk::qt
