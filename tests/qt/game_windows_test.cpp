// The three game windows as real windows, each drawn as one surface: a
// press delivered to the window as the display delivers it reaches the
// frontmost picture or label under the pointer, Fly's strip along the
// bottom takes none, a paused training swallows presses on the toy and the
// field, every game opens centred, what the window shows after pictures
// slide is what a full paint draws, and screen readers still find each
// named control. The games' clocks are stopped once a game is on show, so
// that nothing moves but what a test moves.
#include "app/program.h"
#include "qt/qt_surface.h"
#include "qt/qt_window.h"
#include "qt_test_support.h"
#include "support/headless_app.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using tk::qt::QtToolkit;
using tk::qt::Surface;
using tk::qt::TopLevelWidget;

class GameWindows : public ::testing::Test {
protected:
    GameWindows()
    {
        folder.write("dragon.dat", testing_support::savedPet("Rex", 5, {500, 500, 1500, 1200}));
        program.main.create();
        program.main.show();
    }
    ~GameWindows() override
    {
        for (tk::Window* w : {&program.main.window(), &program.fly.window(), &program.hunt.window(),
                              &program.train.window()})
            if (QWidget* top = QtToolkit::widgetOf(*w))
                top->hide();
    }

    // Starts a game by its button on the main window and waits for its
    // window; the game's clocks are then stopped.
    TopLevelWidget* start(const char* button, tk::Window& game)
    {
        program.main.window().control(button).click();
        auto* top = static_cast<TopLevelWidget*>(QtToolkit::widgetOf(game));
        EXPECT_TRUE(qt_test::waitUntil([&] { return top->isVisible(); }));
        for (const auto& timer : game.timers())
            timer->setEnabled(false);
        qt_test::pump(20);
        return top;
    }

    // A press (and release) at a point of the window, handed to the window
    // as the display hands it over: Qt finds the widget there.
    static void press(QWidget* top, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QWindow* window = top->windowHandle();
        const QPointF global = top->mapToGlobal(QPointF(at));
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(at), global, button, button,
                         Qt::NoModifier);
        QApplication::sendEvent(window, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(at), global, button, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(window, &up);
    }

    static QPoint centreOf(TopLevelWidget* top, const tk::Control& control)
    {
        return top->surface->rectOf(control).center();
    }

    testing_support::TempFolder folder;
    pet::SaveStore store{folder.path()};
    app::Program program{qt_test::toolkit(), store};
};

TEST_F(GameWindows, APressOverAPictureReachesTheFrontmostControlThere)
{
    // Fly: the pet, over the press catcher, steps left on a left press.
    TopLevelWidget* fly = start("Command5", program.fly.window());
    tk::Control& flyer = program.fly.window().control("Dragon");
    const int left = flyer.left();
    press(fly, centreOf(fly, flyer));
    EXPECT_EQ(flyer.left(), left - 210);
    program.fly.window().close();

    // Hunt: a right press on the sky steps the pet down; a left one on the
    // pet itself steps it up again.
    TopLevelWidget* hunt = start("Command7", program.hunt.window());
    tk::Control& hunter = program.hunt.window().control("Dragon");
    const int top = hunter.top();
    press(hunt, QPoint(400, 340), Qt::RightButton);
    EXPECT_EQ(hunter.top(), top + 210);
    press(hunt, centreOf(hunt, hunter), Qt::LeftButton);
    EXPECT_EQ(hunter.top(), top);
    program.hunt.window().close();

    // Train: the toy lies in front of the field, so a click on it is a
    // guess (the clock starts again for the pause), not a move of the pet.
    TopLevelWidget* train = start("Command6", program.train.window());
    tk::Control& trainee = program.train.window().control("Dragon");
    ASSERT_FALSE(program.train.fire().has_value());
    press(train, centreOf(train, program.train.window().control("Toy")), Qt::RightButton);
    EXPECT_EQ(trainee.top(), 0) << "a right press on the toy reached the field";
    press(train, centreOf(train, program.train.window().control("Toy")));
    EXPECT_TRUE(program.train.fire().has_value());
    EXPECT_TRUE(program.train.trainClock().enabled());
}

TEST_F(GameWindows, FlysStripAlongTheBottomTakesNoPress)
{
    TopLevelWidget* fly = start("Command5", program.fly.window());
    tk::Control& flyer = program.fly.window().control("Dragon");
    const int left = flyer.left();
    // The field's press catcher ends 3 pixels above the window's bottom
    // edge; no picture lies there at the left.
    ASSERT_EQ(fly->height(), 276);
    for (int y : {273, 275})
        press(fly, QPoint(20, y));
    EXPECT_EQ(flyer.left(), left);
    press(fly, QPoint(20, 271));
    EXPECT_EQ(flyer.left(), left - 210) << "just above the strip, the field takes the press";
}

TEST_F(GameWindows, APausedTrainingSwallowsPressesOnTheToyAndTheField)
{
    TopLevelWidget* train = start("Command6", program.train.window());
    tk::Window& window = program.train.window();
    const QPoint toy = centreOf(train, window.control("Toy"));
    press(train, toy); // a guess: the pause begins
    ASSERT_TRUE(program.train.fire().has_value());
    tk::Timer& clock = program.train.trainClock();
    ASSERT_NE(clock.interval(), 25);
    clock.setEnabled(false); // the pause, held
    const int fire = *program.train.fire();
    const int top = window.control("Dragon").top();

    press(train, toy);
    press(train, QPoint(200, 100), Qt::RightButton);
    press(train, centreOf(train, window.control("Dragon")), Qt::RightButton);
    EXPECT_FALSE(clock.enabled()) << "the toy took a second guess";
    EXPECT_EQ(*program.train.fire(), fire);
    EXPECT_EQ(window.control("Dragon").top(), top) << "the field took a press";
}

TEST_F(GameWindows, EachGameOpensCentredOnTheScreen)
{
    const struct {
        const char* button;
        tk::Window* window;
    } games[] = {
        {"Command5", &program.fly.window()},
        {"Command7", &program.hunt.window()},
        {"Command6", &program.train.window()},
    };
    for (const auto& g : games) {
        TopLevelWidget* top = start(g.button, *g.window);
        // As much room on either side, to the rounding of halves.
        const QRect area = top->screen()->availableGeometry();
        const QRect mine = top->frameGeometry();
        EXPECT_LE(std::abs((mine.left() - area.left()) - (area.right() - mine.right())), 3)
            << g.window->name();
        EXPECT_LE(std::abs((mine.top() - area.top()) - (area.bottom() - mine.bottom())), 3)
            << g.window->name();
        g.window->close();
        ASSERT_TRUE(qt_test::waitUntil([&] { return !top->isVisible(); }));
    }
}

TEST_F(GameWindows, WhatTheWindowShowsAfterPicturesSlideIsAFullPaint)
{
    TopLevelWidget* hunt = start("Command7", program.hunt.window());
    tk::Window& window = program.hunt.window();
    // The birds and clouds drift as the hunt's ticks move them, across
    // the sky, past the counter, the pet and each other, while the pet
    // bobs up and down; now and then two steps come before a paint.
    const long copiedBefore = hunt->surface->copiedMoves();
    tk::Control& pet = window.control("Dragon");
    for (int step = 0; step < 60; ++step) {
        for (const char* name : {"Bird1", "Bird2", "Cloud1", "Cloud2"}) {
            tk::Control& c = window.control(name);
            c.setLeft(c.left() > 0 ? c.left() - 200 : 7600);
        }
        pet.setTop(pet.top() + (step % 8 < 4 ? 210 : -210));
        if (step % 3 != 0)
            qt_test::pump(5);
    }
    qt_test::pump(20);
    EXPECT_GT(hunt->surface->copiedMoves(), copiedBefore) << "no picture was moved by copying";

    // The offscreen screen's grab reads the window's backing store, as the
    // display shows it; the widget's own grab paints it all afresh.
    const QImage shown =
        hunt->screen()->grabWindow(hunt->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage painted = hunt->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), painted.size());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            differing += shown.pixel(x, y) != painted.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST_F(GameWindows, ReadersFindTheNamedControlsOfAField)
{
    TopLevelWidget* train = start("Command6", program.train.window());
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(train);
    ASSERT_NE(window, nullptr);
    std::vector<std::string> names;
    QAccessibleInterface* toy = nullptr;
    QAccessibleInterface* pet = nullptr;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* c = window->child(i);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(window->indexOfChild(c), i);
        EXPECT_EQ(c->parent()->object(), train);
        names.push_back(c->text(QAccessible::Name).toStdString());
        if (c->text(QAccessible::Name).startsWith("Toy"))
            toy = c;
        if (c->text(QAccessible::Name).startsWith("Your dragon"))
            pet = c;
    }
    // Row by row, left to right (the field spans every row); the lane
    // divider only draws.
    const std::vector<std::string> expected = {
        "Your dragon, in the upper lane",
        "Training field: left button or Up moves up, right button or Down moves down",
        "Flame in the upper lane", "Flame in the lower lane", "Toy dragon: click to guess"};
    EXPECT_EQ(names, expected);
    ASSERT_NE(pet, nullptr);
    EXPECT_TRUE(pet->text(QAccessible::Description).contains("Up and Down"));
    ASSERT_NE(toy, nullptr);
    EXPECT_TRUE(toy->text(QAccessible::Description).contains("Space or Enter"));
    EXPECT_EQ(toy->role(), QAccessible::Graphic);
    ASSERT_EQ(toy->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::pressAction()});
    toy->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(program.train.fire().has_value()) << "pressing the toy is a guess";

    // Once the guess is shown, the pet's actions change lanes, and its name
    // follows it.
    ASSERT_EQ(pet->actionInterface()->actionNames(), (QStringList{"Move up", "Move down"}));
    tk::Control& dragon = program.train.window().control("Dragon");
    ASSERT_TRUE(qt_test::waitUntil([&] { return dragon.enabled(); }));
    pet->actionInterface()->doAction("Move down");
    EXPECT_EQ(dragon.top(), 200);
    EXPECT_EQ(pet->text(QAccessible::Name), "Your dragon, between the lanes");
}

} // namespace
