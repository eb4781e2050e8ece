// The main window's keys: F1 opens the help menu, as the Help menu's
// "Contents" says, whatever the pet is doing; no other key does anything
// there. While a game runs the main window is hidden, and neither it nor
// the game window opens the help.
#include "pet/save_record.h"
#include "support/headless_app.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using testing_support::HeadlessApp;
using tk::Key;

namespace {

void startWith(HeadlessApp& app, double age)
{
    app.startSaved(age);
}

struct Stage {
    const char* name;
    std::function<void(HeadlessApp&)> reach;
};

class MainWindowKeys : public ::testing::TestWithParam<Stage> {};

TEST_P(MainWindowKeys, F1OpensTheHelpMenuAndNoOtherKeyDoesAnything)
{
    HeadlessApp app;
    GetParam().reach(app);
    tk::Window& main = app.main().window();
    tk::Window& help = app.program->helpMenu.window();
    ASSERT_TRUE(main.visible());
    ASSERT_FALSE(help.visible());
    const std::string before = pet::encode(pet::recordOf(app.pet()));
    const bool asleep = app.pet().asleep;

    for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down, Key::Space, Key::Enter, Key::Escape,
                  Key::Other})
        main.keyPress(k);
    EXPECT_FALSE(help.visible());
    EXPECT_TRUE(app.toolkit.popups().empty());
    EXPECT_TRUE(app.toolkit.messages().empty());
    EXPECT_EQ(pet::encode(pet::recordOf(app.pet())), before);
    EXPECT_EQ(app.pet().asleep, asleep);
    for (tk::Window* game :
         {&app.program->fly.window(), &app.program->hunt.window(), &app.program->train.window()})
        EXPECT_FALSE(game->visible()) << game->name() << ": no key starts a game";

    main.keyPress(Key::F1);
    EXPECT_TRUE(help.visible());
    EXPECT_TRUE(main.visible());
    EXPECT_EQ(pet::encode(pet::recordOf(app.pet())), before);
    // Again: the menu stays, and comes to the front of whatever covers it.
    app.toolkit.clearWindowRequests();
    main.keyPress(Key::F1);
    EXPECT_TRUE(help.visible());
    EXPECT_EQ(app.toolkit.windowRequests(), std::vector<std::string>{"Form5 to front"});
}

// clang-format off
const Stage kStages[] = {
    {"Egg", [](HeadlessApp& app) { startWith(app, 0); }},
    {"Hatched", [](HeadlessApp& app) { startWith(app, 12); }},
    {"Asleep",
     [](HeadlessApp& app) {
         startWith(app, 12);
         app.main().control("Command8").click();
         ASSERT_TRUE(app.pet().asleep);
     }},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Stages, MainWindowKeys, ::testing::ValuesIn(kStages),
                         [](const ::testing::TestParamInfo<Stage>& info) {
                             return std::string(info.param.name);
                         });

TEST(MainWindowKeys, DuringAGameF1OpensNoHelp)
{
    HeadlessApp app;
    startWith(app, 12);
    app.main().control("Command5").click(); // Fly
    tk::Window& fly = app.program->fly.window();
    ASSERT_TRUE(fly.visible());
    ASSERT_FALSE(app.main().window().visible());
    fly.keyPress(Key::F1);
    app.main().window().keyPress(Key::F1);
    EXPECT_FALSE(app.program->helpMenu.window().visible());
    EXPECT_TRUE(fly.visible()) << "the flight goes on";
}

} // namespace
