// How the program's widgets look to a screen reader (AT-SPI on Linux,
// through Qt's accessibility bridge): every top-level window is a window
// named by its caption, pictures are images with their names (those that
// take a click can be pressed), the filled bars are value items whose value
// is the bar's height, labels are text that can be read out, and the lines
// and frames that only draw are left out. Children are listed in reading
// order, row by row from the top.
#pragma once

class QAccessibleInterface;
class QWidget;

namespace tk {
class Control;
}

namespace tk::qt {

class QtToolkit;
class Surface;

// Teaches Qt the interfaces above; safe to call more than once.
void installAccessibility();

// The interface of a control that a window drawn as one surface paints on
// `host` (qt_surface.h); controls with widgets of their own get theirs
// from Qt through the factory above.
QAccessibleInterface* makeSurfaceAccessible(QtToolkit& toolkit, Control& control,
                                            const Surface& surface, QWidget& host);

} // namespace tk::qt
