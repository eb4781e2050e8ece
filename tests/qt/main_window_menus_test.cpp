// The main window's menus and About box as the real widgets show them: a
// real press on each menu button pops up its menu with the items' texts
// ("&" before the access key), the shortcut beside Contents and the check
// mark of Enabled; About, chosen by keys, opens the program's box.
#include "app/program.h"
#include "qt_test_support.h"
#include "support/headless_app.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using qt_test::whenUp;

// The menu's texts as shown, a submenu's indented, a check mark as "[x]".
std::vector<std::string> texts(QMenu* menu, const std::string& indent = {})
{
    std::vector<std::string> out;
    for (QAction* a : menu->actions()) {
        out.push_back(indent + a->text().toStdString() + (a->isChecked() ? " [x]" : ""));
        if (a->menu())
            for (std::string& line : texts(a->menu(), indent + "  "))
                out.push_back(std::move(line));
    }
    return out;
}

void press(QMenu* menu, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(menu, &event);
}

} // namespace

TEST(RealMainWindowMenus, EachButtonPopsUpItsItemsAndAboutOpensTheBox)
{
    testing_support::TempFolder folder;
    folder.write("dragon.dat", testing_support::savedPet("Rex", 5));
    pet::SaveStore store(folder.path());
    app::Program program(qt_test::toolkit(), store);
    auto& main = program.main;
    main.create();
    main.show();
    QWidget* top = tk::qt::QtToolkit::widgetOf(main.window());
    ASSERT_TRUE(qt_test::waitUntil([&] { return top->isVisible(); }));

    // clang-format off
    // Each button's middle, in pixels, and the menu it pops up.
    const std::pair<QPoint, std::vector<std::string>> menus[] = {
        {{36, 16}, {"&New", "&Exit"}},
        {{108, 16}, {"&Sounds", "  &Enabled [x]", "  &Frequency", "&Status",
                     "Start with the &Desktop"}},
        {{180, 16}, {"&About", "&Contents\tF1"}},
    };
    // clang-format on
    for (const auto& [at, expected] : menus) {
        std::vector<std::string> shown;
        whenUp<QMenu>([&shown](QMenu* m) {
            shown = texts(m);
            m->close();
        });
        qt_test::clickAt(top, at);
        EXPECT_EQ(shown, expected);
    }

    // Help, About: the first item of the Help menu, chosen by its keys.
    std::string title, text;
    whenUp<QMenu>([](QMenu* m) {
        press(m, Qt::Key_Down);
        press(m, Qt::Key_Return);
    });
    whenUp<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle().toStdString();
        text = box->text().toStdString();
        box->button(QMessageBox::Ok)->click();
    });
    qt_test::clickAt(top, {180, 16});
    EXPECT_EQ(title, "Scalewick");
    EXPECT_EQ(text, "Scalewick Version 1.6\nA dragon that lives on your desktop.\n"
                    "Copyright (C) 2026 the Scalewick Hatchery. Free software, pictures and sounds "
                    "included, under the GNU GPL version 3 or later; it comes with no warranty.");
    main.window().hide();
}
