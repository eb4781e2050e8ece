// The keyboard on the real windows: a window opens with the focus on its
// first button, Tab reaches every button in reading order (row by row,
// left to right) and comes round again, and keys typed
// while a button has the focus still reach the window's logic (F1 on the
// main window opens the help menu). Screen readers find the bars by name
// and value ("Hunger 1000"), the age and the pet view.
#include "qt_test_support.h"

#include "app/program.h"
#include "support/headless_app.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tk::qt::QtToolkit;

std::string captionOf(const QWidget* w)
{
    const auto* b = qobject_cast<const QPushButton*>(w);
    return b ? b->text().toStdString() : w->objectName().toStdString();
}

// The widgets Tab stops at, in the order it visits them from the one that
// has the focus when the window opens, until it comes round again.
std::vector<std::string> tabStops(QWidget* top)
{
    std::vector<std::string> stops;
    QWidget* first = top->focusWidget();
    if (!first)
        return stops;
    QWidget* w = first;
    do {
        if (top->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(top))
            stops.push_back(captionOf(w));
        w = w->nextInFocusChain();
    } while (w != first);
    return stops;
}

void sendKey(QWidget* to, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(to, &release);
}

class RealWindows : public ::testing::Test {
protected:
    testing_support::TempFolder folder;
    pet::SaveStore store{folder.path()};
    app::Program program{qt_test::toolkit(), store};
};

TEST_F(RealWindows, TabVisitsEveryButtonRowByRowFromTheTop)
{
    struct Expected {
        tk::Window* window;
        std::vector<std::string> stops;
    };
    // clang-format off
    const Expected windows[] = {
        {&program.main.window(), {"File", "Options", "Help", "Fly", "Train", "Hunt", "Sleep"}},
        {&program.helpMenu.window(), {"Introduction", "Starting Out", "Controls", "Legal"}},
        {&program.topic.window(), {"OK"}},
        // The games are played with the mouse or the keys on the window itself.
        {&program.fly.window(), {}},
        {&program.hunt.window(), {}},
        {&program.train.window(), {}},
    };
    // clang-format on
    for (const Expected& e : windows) {
        e.window->show();
        EXPECT_EQ(tabStops(QtToolkit::widgetOf(*e.window)), e.stops) << e.window->name();
        e.window->hide();
    }
}

TEST_F(RealWindows, TabAndShiftTabMoveTheFocusAndComeRound)
{
    tk::Window& menu = program.helpMenu.window();
    menu.show();
    QWidget* top = QtToolkit::widgetOf(menu);
    top->activateWindow();
    ASSERT_TRUE(qt_test::waitUntil([&] { return QApplication::activeWindow() == top; }));
    QtToolkit::widgetOf(menu.control("Command1"))->setFocus(Qt::TabFocusReason);
    std::vector<std::string> visited = {captionOf(QApplication::focusWidget())};
    for (int i = 0; i < 4; ++i) {
        sendKey(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(captionOf(QApplication::focusWidget()));
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"Introduction", "Starting Out", "Controls",
                                                 "Legal", "Introduction"}));
    sendKey(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(captionOf(QApplication::focusWidget()), "Legal");
    menu.hide();
}

TEST_F(RealWindows, F1OnAFocusedButtonOfTheMainWindowOpensTheHelpMenu)
{
    tk::Window& main = program.main.window();
    main.show();
    QWidget* file = QtToolkit::widgetOf(main.control("Command1"));
    file->setFocus(Qt::TabFocusReason);
    ASSERT_FALSE(program.helpMenu.window().visible());
    sendKey(file, Qt::Key_F1);
    EXPECT_TRUE(program.helpMenu.window().visible());
    program.helpMenu.window().hide();
    main.hide();
}

TEST_F(RealWindows, ScreenReadersReadTheBarsAndTheirValues)
{
    tk::Window& main = program.main.window();
    main.create();
    auto nameOf = [&](const char* control) {
        QAccessibleInterface* a =
            QAccessible::queryAccessibleInterface(QtToolkit::widgetOf(main.control(control)));
        return a ? a->text(QAccessible::Name).toStdString() : std::string("(none)");
    };
    pet::PetState& pet = program.main.pet();
    pet.hunger = 1000, pet.fatigue = 250, pet.health = 2000, pet.happiness = 1730;
    program.main.barRefresh();
    EXPECT_EQ(nameOf("Hunger"), "Hunger 1000");
    EXPECT_EQ(nameOf("Fatigue"), "Fatigue 250");
    EXPECT_EQ(nameOf("Health"), "Health 2000");
    EXPECT_EQ(nameOf("Happy"), "Happy 1730");
    // The name follows the value.
    pet.hunger = 1100;
    program.main.barRefresh();
    EXPECT_EQ(nameOf("Hunger"), "Hunger 1100");
    EXPECT_EQ(nameOf("Life"), "Age");
    EXPECT_EQ(nameOf("Dragon"), "Your dragon");
    EXPECT_EQ(nameOf("Command5"), "Fly");
}

} // namespace
