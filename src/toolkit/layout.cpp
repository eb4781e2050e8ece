/*
 * Turns each layout row into control properties and adds that control to the window, one row at a
 * time in table order.
 */
#include "toolkit/layout.h"

#include "toolkit/window.h"

#include <string>

namespace tk {

void declareControls(Window& window, std::span<const LayoutRow> rows, const StyleFunction& style)
{
    for (const LayoutRow& row : rows) {
        ControlProps p;
        p.left = row.left;
        p.top = row.top;
        if (row.kind == Kind::Line) {
            p.x2 = row.width;
            p.y2 = row.height;
        } else {
            p.width = row.width;
            p.height = row.height;
        }
        p.caption = row.caption;
        p.accessibleName = row.accessibleName;
        p.visible = row.visible;
        if (row.kind == Kind::Picture)
            p.picture = window.store(window.name() + "/" + row.name);
        // The style function runs after every column has been copied, so it can override any of
        // them, the picture included.
        if (style)
            style(row, p);
        window.add(row.name, row.kind, p);
    }
}

} // namespace tk
