// The main window and the two help windows as designed: the caption they
// are created with, their client size, background, border and boxes, and
// whether the taskbar lists them. The real windows take their flags from
// these (the title window has its own test).
#include "support/headless_app.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowDesigns, TheMainAndHelpWindowsAreBuiltAsDesigned)
{
    testing_support::HeadlessApp app;
    struct Design {
        tk::Window& window;
        const char* name;
        const char* caption;
        int width, height; // client area, twips
        bool minButton, maxButton, inTaskbar;
    };
    // clang-format off
    const Design designs[] = {
        {app.program->main.window(), "Form1", "", 5025, 3675, true, false, true},
        {app.program->helpMenu.window(), "Form5", "Help", 5400, 3465, true, false, true},
        {app.program->topic.window(), "Form6", "Help", 5400, 6330, false, false, true},
    };
    // clang-format on
    for (const Design& d : designs) {
        const tk::WindowSpec& spec = d.window.spec();
        SCOPED_TRACE(d.name);
        EXPECT_EQ(spec.name, d.name);
        EXPECT_EQ(spec.caption, d.caption);
        EXPECT_EQ(spec.clientWidth, d.width);
        EXPECT_EQ(spec.clientHeight, d.height);
        EXPECT_EQ(spec.background, tk::kWhite);
        EXPECT_EQ(spec.border, tk::Border::Fixed);
        EXPECT_EQ(spec.minButton, d.minButton);
        EXPECT_EQ(spec.maxButton, d.maxButton);
        EXPECT_EQ(spec.inTaskbar, d.inTaskbar);
    }
}

} // namespace
