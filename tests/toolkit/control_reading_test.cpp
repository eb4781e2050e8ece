// What both renderers make of a control, decided once: whether it is drawn
// now, how a screen reader meets it, and the top of a bar's range.
#include "toolkit/control.h"
#include "toolkit/headless/headless_toolkit.h"
#include "toolkit/window.h"

#include <gtest/gtest.h>

namespace {

using tk::Kind;
using tk::Reading;

TEST(ControlReading, DrawnReadAndRanged)
{
    struct Case {
        const char* what;
        Kind kind;
        // These are twips, and a barFull of 0 means the bar has no full mark.
        int top, height, barFull; // twips
        bool visible;
        bool drawn;
        Reading reading;
        // Cases for kinds other than Bar carry 0 here, and it is never checked for them.
        int barMaximum; // bars only
    };
    // clang-format off
    const Case cases[] = {
        {"a picture is an image", Kind::Picture, 0, 0, 0, true, true, Reading::Image, 0},
        {"a hidden picture is not drawn", Kind::Picture, 0, 0, 0, false, false, Reading::Image, 0},
        {"a label is text", Kind::Label, 0, 0, 0, true, true, Reading::Text, 0},
        {"a button is the platform's", Kind::Button, 0, 0, 0, true, true, Reading::Button, 0},
        {"a line only draws", Kind::Line, 0, 0, 0, true, true, Reading::Nothing, 0},
        {"a frame only draws", Kind::Frame, 0, 0, 0, true, true, Reading::Nothing, 0},
        {"a bar is a value up to its full mark", Kind::Bar,
         1000, 850, 2000, true, true, Reading::Value, 2000},
        {"with no full mark, the bar's foot", Kind::Bar, 1750, 850, 0, true,
         true, Reading::Value, 2600},
        {"never below the value", Kind::Bar, 0, 2300, 2000, true,
         true, Reading::Value, 2300},
        {"a bar of height 0 is drawn", Kind::Bar, 2600, 0, 0, true, true,
         Reading::Value, 2600},
        {"a bar of negative height draws nothing", Kind::Bar, 2700, -100, 0, true,
         false, Reading::Value, 2600},
    };
    // clang-format on
    tk::headless::HeadlessToolkit toolkit;
    // Only the name is set; every other field of the window spec keeps its default.
    tk::WindowSpec spec;
    spec.name = "Form8";
    tk::Window window(toolkit, spec);
    // Every case adds to the same window, so this counter gives each control a name of its own:
    // Control1, Control2, and so on.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tk::ControlProps props;
        props.top = c.top;
        props.height = c.height;
        props.barFull = c.barFull;
        props.visible = c.visible;
        const tk::Control& control = window.add("Control" + std::to_string(++n), c.kind, props);
        // A hidden control is not drawn, and neither is a bar of negative height, while a bar of
        // height 0 still is.
        EXPECT_EQ(tk::drawnNow(control), c.drawn);
        EXPECT_EQ(tk::readingOf(control), c.reading);
        // The expected maximum is the full mark when one is set, with a height above it raising
        // the result: height 2300 against barFull 2000 gives 2300. With no full mark it is the
        // foot, top plus height: 1750 + 850 = 2600, and 2700 - 100 = 2600.
        if (c.kind == Kind::Bar) {
            EXPECT_EQ(tk::barMaximum(control), c.barMaximum);
        }
    }
}

} // namespace
