// The real main window over Qt: every widget of its layout table sits at
// its place and size (15 twips to a pixel), and the bars stand on y = 2600.
#include "app/program.h"
#include "pet/save_record.h"
#include "qt_test_support.h"
#include "support/headless_app.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct Place {
    const char* control;
    int x, y, w, h; // pixels
};

} // namespace

TEST(RealMainWindow, WidgetsSitWhereTheLayoutTableSays)
{
    testing_support::TempFolder folder;
    folder.write("dragon.dat", testing_support::savedPet("Rex", 5, {1100, 500, 2000, 1400}));
    pet::SaveStore store(folder.path());
    {
        app::Program program(qt_test::toolkit(), store);
        auto& main = program.main;
        main.create();
        main.show();
        QWidget* top = tk::qt::QtToolkit::widgetOf(main.window());
        ASSERT_TRUE(qt_test::waitUntil([&] { return top->isVisible(); }));
        EXPECT_EQ(top->size(), QSize(335, 245));
        EXPECT_EQ(top->windowTitle(), "Rex");

        // clang-format off
        const Place places[] = {
            {"Command1", 0, 0, 73, 33},     {"Command2", 72, 0, 73, 33},
            {"Command3", 144, 0, 73, 33},   {"Life", 240, 0, 73, 33},
            {"Dragon", 8, 48, 220, 148},    {"Image1", 237, 176, 25, 25},
            {"Image4", 309, 176, 25, 25},   {"Command5", 0, 208, 81, 33},
            {"Command6", 80, 208, 81, 33},  {"Command7", 160, 208, 81, 33},
            {"Command8", 240, 208, 81, 33},
        };
        // clang-format on
        for (const Place& p : places) {
            QWidget* w = tk::qt::QtToolkit::widgetOf(main.control(p.control));
            ASSERT_NE(w, nullptr) << p.control;
            EXPECT_EQ(w->geometry(), QRect(p.x, p.y, p.w, p.h)) << p.control;
        }
        // clang-format off
        // Bars: left and width from the table, top 2600 minus the value.
        const std::pair<const char*, std::array<int, 4>> bars[] = {
            {"Hunger", {240, 100, 17, 73}},
            {"Fatigue", {264, 140, 17, 33}},
            {"Health", {288, 40, 17, 133}},
            {"Happy", {312, 80, 17, 93}},
        };
        // clang-format on
        for (const auto& [name, g] : bars) {
            QWidget* w = tk::qt::QtToolkit::widgetOf(main.control(name));
            ASSERT_NE(w, nullptr) << name;
            EXPECT_EQ(w->x(), g[0]) << name;
            EXPECT_EQ(w->y(), g[1]) << name;
            EXPECT_EQ(w->width(), g[2]) << name;
            EXPECT_NEAR(w->height(), g[3], 1) << name;
            EXPECT_NEAR(w->y() + w->height(), 2600 / 15, 1) << name;
        }
        main.window().hide();
    }
}
