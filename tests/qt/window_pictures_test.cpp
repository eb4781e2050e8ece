// A picture of every window in the states a user meets, drawn by the real
// widgets and compared with the one kept in the repository, and every
// label, button and menu item in them checked to show its whole text
// (ctest runs these at 1, 1.5 and 2). Every clock of a window is stopped
// once it is on show, and the tests step the windows themselves, so each
// picture is the same on every run.
#include "app/program.h"
#include "help/help_topics.h"
#include "qt_test_support.h"
#include "support/headless_app.h"
#include "window_pictures.h"

#include <QMenu>
#include <QWidget>

#include "toolkit/headless/headless_toolkit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tk::qt::QtToolkit;

void stopClocks(tk::Window& window)
{
    for (const auto& timer : window.timers())
        timer->setEnabled(false);
}

// One tick of a stopped clock, stepped by hand (the clock is back at rest
// before the event loop could tick it).
void step(tk::Timer& clock)
{
    clock.setEnabled(true);
    clock.fire();
    clock.setEnabled(false);
}

// The window's text whole and its picture as kept.
void checkWindow(QWidget* top, const std::string& name)
{
    ASSERT_TRUE(qt_test::waitUntil([top] { return top->isVisible(); })) << name;
    qt_test::pump(20);
    EXPECT_EQ(qt_test::cutTexts(*top), "") << name << " at scale " << qt_test::scaleName();
    const std::string differs = qt_test::differsFromReference(top->grab().toImage(), name);
    EXPECT_EQ(differs, "");
}

void checkWindow(tk::Window& window, const std::string& name)
{
    stopClocks(window);
    checkWindow(QtToolkit::widgetOf(window), name);
}

class WindowPictures : public ::testing::Test {
protected:
    // The games draw from a fixed sequence, the same on every run.
    WindowPictures() { qt_test::toolkit().drawFrom(&m_draws); }
    // The program on a pet saved at `age` with those needs.
    app::Program& program(double age, testing_support::Needs needs = {})
    {
        folder.write("dragon.dat", testing_support::savedPet("Ember", age, needs));
        m_program = std::make_unique<app::Program>(qt_test::toolkit(), store);
        return *m_program;
    }
    app::Program& mainWindow(double age, testing_support::Needs needs = {})
    {
        app::Program& p = program(age, needs);
        p.main.create();
        p.main.show();
        stopClocks(p.main.window());
        return p;
    }
    ~WindowPictures() override
    {
        qt_test::toolkit().drawFrom(nullptr);
        if (!m_program)
            return;
        for (tk::Window* w :
             {&m_program->main.window(), &m_program->fly.window(), &m_program->hunt.window(),
              &m_program->train.window(), &m_program->helpMenu.window(), &m_program->topic.window(),
              &m_program->title.window()})
            if (QWidget* top = QtToolkit::widgetOf(*w))
                top->hide();
    }

    testing_support::TempFolder folder;
    pet::SaveStore store{folder.path()};

private:
    tk::headless::ScriptedRandom m_draws;
    std::unique_ptr<app::Program> m_program;
};

TEST_F(WindowPictures, TheTitleAcrossItsRun)
{
    app::Program& p = program(12);
    p.title.start();
    stopClocks(p.title.window());
    for (int frame = 1; frame <= 20; ++frame) {
        if (frame == 1 || frame == 10 || frame == 20)
            checkWindow(p.title.window(), "title-frame" + std::to_string(frame));
        p.title.step();
    }
}

TEST_F(WindowPictures, TheMainWindowInEachState)
{
    // clang-format off
    const std::pair<const char*, testing_support::Needs> bands[] = {
        {"main-well", {100, 100, 2900, 2900}},
        {"main-wanting", {1000, 1000, 1800, 1800}},
        {"main-poorly", {2300, 2300, 500, 500}},
    };
    // clang-format on
    {
        app::Program& p = mainWindow(0.5);
        checkWindow(p.main.window(), "main-egg");
    }
    for (const auto& [name, needs] : bands) {
        app::Program& p = mainWindow(40, needs);
        checkWindow(p.main.window(), name);
    }
    {
        app::Program& p = mainWindow(40);
        p.main.sleepCommand();
        checkWindow(p.main.window(), "main-asleep");
    }
    {
        app::Program& p = mainWindow(150);
        p.main.showDead();
        checkWindow(p.main.window(), "main-dead");
    }
}

TEST_F(WindowPictures, EachPopUpMenuOpen)
{
    app::Program& p = mainWindow(40);
    QWidget* top = QtToolkit::widgetOf(p.main.window());
    ASSERT_TRUE(qt_test::waitUntil([top] { return top->isVisible(); }));
    const std::pair<QPoint, const char*> menus[] = {
        {{36, 16}, "menu-file"}, {{108, 16}, "menu-options"}, {{180, 16}, "menu-help"}};
    for (const auto& [at, name] : menus) {
        std::string cut, differs;
        qt_test::whenUp<QMenu>([&cut, &differs, name = name](QMenu* menu) {
            cut = qt_test::cutTexts(*menu);
            differs = qt_test::differsFromReference(menu->grab().toImage(), name);
            menu->close();
        });
        qt_test::clickAt(top, at);
        EXPECT_EQ(cut, "") << name << " at scale " << qt_test::scaleName();
        EXPECT_EQ(differs, "");
    }
}

TEST_F(WindowPictures, TheHelpMenuAndEachTopic)
{
    app::Program& p = mainWindow(40);
    p.main.contentsCommand();
    checkWindow(p.helpMenu.window(), "help-menu");
    for (std::size_t i = 0; i < help::topics().size(); ++i) {
        p.topic.fill(i);
        p.topic.window().show();
        checkWindow(p.topic.window(), "help-topic" + std::to_string(i + 1));
    }
}

TEST_F(WindowPictures, EachGameAtItsStart)
{
    const std::pair<const char*, const char*> games[] = {
        {"Command5", "fly"}, {"Command6", "train"}, {"Command7", "hunt"}};
    for (const auto& [button, name] : games) {
        app::Program& p = mainWindow(40);
        tk::Window& game = std::string(name) == "fly"    ? p.fly.window()
                           : std::string(name) == "hunt" ? p.hunt.window()
                                                         : p.train.window();
        p.main.window().control(button).click();
        checkWindow(game, std::string(name) + "-start");
        game.close();
    }
}

TEST_F(WindowPictures, EachGameInMidPlay)
{
    // Each game's clock stepped by hand, its draws fixed: the obstacles,
    // birds and flames stand where they stood on the first run.
    {
        app::Program& p = mainWindow(40);
        p.main.window().control("Command5").click();
        stopClocks(p.fly.window());
        for (int tick = 0; tick < 12; ++tick)
            step(p.fly.flightClock());
        checkWindow(p.fly.window(), "fly-midplay");
    }
    {
        app::Program& p = mainWindow(40);
        p.main.window().control("Command7").click();
        stopClocks(p.hunt.window());
        for (int tick = 0; tick < 25; ++tick)
            step(p.hunt.huntClock());
        checkWindow(p.hunt.window(), "hunt-midplay");
    }
}

TEST_F(WindowPictures, TheMainWindowAfterAFlight)
{
    // A flight left to itself ends on the first tree, back on the main
    // window with the pet seeing stars.
    app::Program& p = mainWindow(40);
    p.main.window().control("Command5").click();
    stopClocks(p.fly.window());
    for (int tick = 0; tick < 400 && p.fly.window().visible(); ++tick) {
        step(p.fly.flightClock());
        if (tick % 10 == 9)
            step(p.fly.secondsClock());
    }
    ASSERT_FALSE(p.fly.window().visible());
    checkWindow(p.main.window(), "main-after-flight");
}

TEST_F(WindowPictures, ATrainingToItsEnd)
{
    // A guess shows where the flame lay; wrong guesses play on once the
    // pause is over, and the right one ends on the main window.
    app::Program& p = mainWindow(40);
    p.main.window().control("Command6").click();
    stopClocks(p.train.window());
    p.train.window().control("Toy").click();
    checkWindow(p.train.window(), "train-guessed");
    step(p.train.trainClock());
    for (int guesses = 1; guesses < 20 && p.train.window().visible(); ++guesses) {
        p.train.window().control("Toy").click();
        stopClocks(p.train.window());
        step(p.train.trainClock());
    }
    ASSERT_FALSE(p.train.window().visible());
    checkWindow(p.main.window(), "main-after-training");
}

} // namespace
