// A window's controls as a table: each row declares one control, front to
// back. A picture control refers to the window's own stored picture
// "<window>/<control>"; a line runs from (left, top) to the end point
// given in the width and height columns. What a row does not carry
// (fonts, colours, borders) the window adds in its style function.
#pragma once

#include "toolkit/control.h"

#include <functional>
#include <span>

namespace tk {

class Window;

struct LayoutRow {
    const char* name;
    Kind kind;
    int left, top, width, height;
    const char* caption = "";
    const char* accessibleName = "";
    bool visible = true;
};

using StyleFunction = std::function<void(const LayoutRow& row, ControlProps& props)>;

void declareControls(Window& window, std::span<const LayoutRow> rows,
                     const StyleFunction& style = {});

} // namespace tk
