// Whether a label's text shows whole: every line, every descender, inside
// the label and inside the window that holds it, laid out in the font the
// label really uses, as the label lays it out.
#pragma once

#include <string>

class QLabel;

namespace qt_test {

// Empty when the whole text shows; otherwise what is cut and by how much.
std::string cutText(const QLabel& label);

} // namespace qt_test
