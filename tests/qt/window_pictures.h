// A picture of a window checked against the one kept in the repository
// (tests/qt/references/NAME@SCALEx.png, SCALE from QT_SCALE_FACTOR). With
// SCALEWICK_UPDATE_REFERENCES set the picture is written there instead.
// On a difference the picture got, the reference and a picture of the
// difference are written into the build folder (picture-diffs/).
#pragma once

#include <string>

class QImage;
class QWidget;

namespace qt_test {

// The scale the tests run at, as written in the pictures' names.
std::string scaleName();

// Empty when `got` matches the reference `name`; otherwise why not.
std::string differsFromReference(const QImage& got, const std::string& name);

// Every label, button and menu item of `top` (a window or a pop-up menu)
// whose text does not show whole, one line each; empty when all do.
std::string cutTexts(const QWidget& top);

} // namespace qt_test
