// The main window's commands: menus, Sleep and Wake Up, New, Exit and the
// close box, Status, the sound settings and the sound draws.
#include "pet/save_record.h"
#include "support/headless_app.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using assets::Frame;
using testing_support::HeadlessApp;

namespace {

void startHatched(HeadlessApp& app, float happiness = 2000, float health = 2000)
{
    app.startSaved(5, {.health = health, .happiness = happiness});
}

} // namespace

TEST(Commands, MenusPopUpBelowTheirButtons)
{
    HeadlessApp app;
    startHatched(app);
    for (const char* b : {"Command1", "Command2", "Command3"})
        app.main().control(b).click();
    const auto& p = app.toolkit.popups();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ((std::tuple{p[0].menu, p[0].x, p[0].y}), (std::tuple{std::string("File"), 0, 295}));
    EXPECT_EQ((std::tuple{p[1].menu, p[1].x, p[1].y}),
              (std::tuple{std::string("Options"), 980, 295}));
    EXPECT_EQ((std::tuple{p[2].menu, p[2].x, p[2].y}),
              (std::tuple{std::string("Help"), 1910, 295}));
    auto& options = app.main().optionsMenu();
    EXPECT_EQ(options.find("ENAB")->caption, "&Enabled");
    EXPECT_TRUE(options.find("ENAB")->checked);
    EXPECT_EQ(app.main().helpMenu().find("Cont")->shortcut, "F1");
    // Choosing from a pop-up runs the command.
    app.toolkit.choosePopup("Status");
    app.main().control("Command2").click();
    EXPECT_FALSE(app.toolkit.messages().empty());
}

// Each menu as the user sees it: the button that pops it up, and each
// item's caption ("&" before its access key), the shortcut shown beside it
// and its check mark, submenus indented.
TEST(Commands, TheMenusItemsAsTheUserSeesThem)
{
    HeadlessApp app;
    startHatched(app);
    auto& main = app.main();
    const auto lines = [](const tk::Menu& menu) {
        std::vector<std::string> out;
        const auto add = [&out](const auto& self, const tk::MenuItem& item,
                                const std::string& indent) -> void {
            std::string line = indent + item.caption;
            if (!item.shortcut.empty())
                line += " [" + item.shortcut + "]";
            if (item.checked)
                line += " (checked)";
            if (!item.enabled)
                line += " (disabled)";
            out.push_back(line);
            for (const auto& child : item.children)
                self(self, child, indent + "  ");
        };
        for (const auto& item : menu.items)
            add(add, item, "");
        return out;
    };
    struct Expected {
        const char* button;
        const char* buttonCaption;
        tk::Menu& menu;
        std::vector<std::string> items;
    };
    // clang-format off
    const Expected menus[] = {
        {"Command1", "File", main.fileMenu(), {"&New", "&Exit"}},
        {"Command2", "Options", main.optionsMenu(),
         {"&Sounds", "  &Enabled (checked)", "  &Frequency", "&Status",
          "Start with the &Desktop"}},
        {"Command3", "Help", main.helpMenu(), {"&About", "&Contents [F1]"}},
    };
    // clang-format on
    for (const Expected& e : menus) {
        EXPECT_EQ(main.control(e.button).caption(), e.buttonCaption);
        EXPECT_EQ(e.menu.caption, e.buttonCaption);
        EXPECT_EQ(lines(e.menu), e.items) << e.buttonCaption;
    }
    // The check mark follows the setting, also for a pet saved with sounds off.
    main.enabledCommand();
    EXPECT_EQ(lines(main.optionsMenu())[1], "  &Enabled");
    HeadlessApp quiet;
    pet::SaveRecord muted;
    muted.name = "Mute";
    muted.age = 5;
    muted.flag = 0;
    quiet.writeRecord(pet::encode(muted));
    quiet.start();
    EXPECT_EQ(lines(quiet.main().optionsMenu())[1], "  &Enabled");
}

// Every item chosen from its own button's pop-up runs its own command.
TEST(Commands, EveryMenuItemRunsItsCommand)
{
    struct Case {
        const char* button;
        const char* item;
        std::function<bool(HeadlessApp&)> ran;
    };
    const auto prompted = [](const char* prompt) {
        return [prompt](HeadlessApp& app) {
            return !app.toolkit.inputPrompts().empty() &&
                   app.toolkit.inputPrompts().back() == prompt;
        };
    };
    // clang-format off
    const Case cases[] = {
        {"Command1", "New", prompted("Please Enter A Name For Your Dragon:")},
        {"Command1", "Exit", [](HeadlessApp& app) { return app.toolkit.quitRequested(); }},
        {"Command2", "ENAB", [](HeadlessApp& app) { return !app.pet().soundEnabled; }},
        {"Command2", "FREQ", prompted("How many seconds would you like between sounds? (1-60)")},
        {"Command2", "Status",
         [](HeadlessApp& app) {
             return !app.toolkit.messages().empty() && app.toolkit.messages()[0].starts_with("Your score is");
         }},
        {"Command3", "About",
         [](HeadlessApp& app) {
             return !app.toolkit.messages().empty() &&
                    app.toolkit.messages()[0].starts_with("Scalewick Version");
         }},
        {"Command3", "Cont", [](HeadlessApp& app) { return app.program->helpMenu.window().visible(); }},
    };
    // clang-format on
    for (const Case& c : cases) {
        HeadlessApp app;
        startHatched(app);
        const std::size_t promptsBefore = app.toolkit.inputPrompts().size();
        app.toolkit.clearMessages();
        // Another button's menu does not hold the item: nothing happens.
        const char* other = std::string(c.button) == "Command1" ? "Command3" : "Command1";
        app.toolkit.choosePopup(c.item);
        app.main().control(other).click();
        EXPECT_FALSE(c.ran(app)) << c.item << " from " << other;
        EXPECT_EQ(app.toolkit.inputPrompts().size(), promptsBefore) << c.item << " from " << other;
        EXPECT_TRUE(app.toolkit.messages().empty()) << c.item << " from " << other;

        app.toolkit.choosePopup(c.item);
        app.main().control(c.button).click();
        EXPECT_TRUE(c.ran(app)) << c.item;
    }
}

// About: one box with the version, what the program is, and its licence;
// nothing else changes.
TEST(Commands, AboutShowsTheVersionAndTheLicence)
{
    HeadlessApp app;
    startHatched(app);
    const std::string record = pet::encode(pet::recordOf(app.pet()));
    app.toolkit.clearMessages();
    app.toolkit.choosePopup("About");
    app.main().control("Command3").click();
    EXPECT_EQ(app.toolkit.messages(),
              std::vector<std::string>{
                  "Scalewick Version 1.6\rA dragon that lives on your desktop.\r"
                  "Copyright (C) 2026 the Scalewick Hatchery. Free software, pictures and sounds "
                  "included, under the GNU GPL version 3 or later; it comes with no warranty."});
    EXPECT_EQ(pet::encode(pet::recordOf(app.pet())), record);
    EXPECT_TRUE(app.main().window().visible());
    EXPECT_FALSE(app.program->helpMenu.window().visible());
}

TEST(Commands, SleepAndWakeUp)
{
    HeadlessApp app;
    startHatched(app);
    auto& main = app.main();
    main.control("Command8").click();
    EXPECT_TRUE(main.pet().asleep);
    EXPECT_EQ(main.window().caption(), "Rex (Sleeping)");
    EXPECT_EQ(main.control("Command8").caption(), "Wake Up");
    EXPECT_TRUE(main.control("Command8").enabled());
    for (const char* b : {"Command5", "Command6", "Command7"})
        EXPECT_FALSE(main.control(b).enabled());
    EXPECT_FALSE(main.soundClock().enabled());
    EXPECT_EQ(main.animationClock().interval(), 75);
    EXPECT_TRUE(main.isShowing(Frame::Sleep1));
    // A game button does nothing while the pet sleeps.
    main.flyCommand();
    EXPECT_TRUE(main.window().visible());

    main.control("Command8").click();
    EXPECT_FALSE(main.pet().asleep);
    EXPECT_EQ(main.window().caption(), "Rex");
    EXPECT_EQ(main.control("Command8").caption(), "Sleep");
    EXPECT_TRUE(main.soundClock().enabled());
    EXPECT_TRUE(main.isShowing(Frame::Regular));
}

// Each game shows as a normal window pinned as the main window is at that
// moment, every time it shows: after a game closed by its close box as
// after a flight that ended by itself (its window only hidden).
TEST(Commands, EveryGameShowsPinnedAsTheMainWindowEachTime)
{
    HeadlessApp app;
    startHatched(app);
    const std::pair<const char*, tk::Window*> games[] = {{"Command5", &app.program->fly.window()},
                                                         {"Command6", &app.program->train.window()},
                                                         {"Command7", &app.program->hunt.window()}};
    for (const auto& [button, game] : games) {
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(game->name() + " round " + std::to_string(round));
            app.toolkit.clearWindowRequests();
            app.main().control(button).click();
            ASSERT_TRUE(game->visible());
            EXPECT_EQ(app.toolkit.windowRequests(),
                      std::vector<std::string>{game->name() + " pinned as Form1"});
            if (game == &app.program->fly.window() && round == 0)
                app.advance(3000); // the first tree comes down on the pet
            else
                game->requestClose();
            ASSERT_FALSE(game->visible());
            ASSERT_TRUE(app.main().window().visible());
        }
    }
}

TEST(Commands, NewPet)
{
    HeadlessApp app;
    startHatched(app);
    auto& main = app.main();
    main.control("Command8").click(); // asleep
    main.enabledCommand();            // sounds off
    main.setSoundInterval(7000);
    const std::string before = app.saved();

    main.newCommand(); // Cancel: nothing happens
    EXPECT_EQ(main.pet().name, "Rex (Sleeping)");
    EXPECT_EQ(app.saved(), before);

    app.toolkit.answerInput("Ember");
    main.newCommand();
    EXPECT_EQ(app.saved(), pet::encode(pet::newPetRecord("Ember", false, 7000)));
    EXPECT_EQ(main.window().caption(), "Ember");
    EXPECT_EQ(main.control("Life").caption(), "0");
    EXPECT_TRUE(main.pet().asleep);
    EXPECT_EQ(main.control("Command8").caption(), "Wake Up");
    EXPECT_FALSE(main.control("Command8").enabled());
    EXPECT_TRUE(main.isShowing(Frame::Egg1));
    EXPECT_EQ(main.pet().hunger, 1000);
    EXPECT_EQ(main.pet().fatigue, 700);          // lifted to 1000, then rested once
    EXPECT_TRUE(app.toolkit.messages().empty()); // the file reads back
    EXPECT_EQ(app.program->fly.window().caption(), "Rex (Flying)");

    // A failed write brings the first-dragon hint.
    app.store.failAt = [](pet::SaveStore::Step) { return true; };
    std::filesystem::remove(app.folder.path() / "dragon.dat");
    app.toolkit.answerInput("Spark");
    main.newCommand();
    ASSERT_FALSE(app.toolkit.messages().empty());
    EXPECT_EQ(app.toolkit.messages().back(),
              "If this is your first dragon, you may want to read the help file now.");
}

TEST(Commands, ExitSavesTheGamesEffectsButTheCloseBoxDoesNot)
{
    {
        HeadlessApp app;
        startHatched(app, /*happiness*/ 900, /*health*/ 1200);
        app.advance(100); // the icon clock has made the game windows
        app.main().exitCommand();
        EXPECT_TRUE(app.toolkit.quitRequested());
        const auto r = pet::decode(app.saved());
        ASSERT_TRUE(r);
        EXPECT_EQ(r->happiness, 1400); // flight of 0 s: +500
        EXPECT_EQ(r->hunger, 400);     // hunt: 900 - 500
        EXPECT_EQ(r->health, 1700);    // training: +500
    }
    {
        HeadlessApp app;
        startHatched(app, 900, 1200);
        app.advance(100);
        app.main().window().requestClose();
        EXPECT_TRUE(app.toolkit.quitRequested());
        const auto r = pet::decode(app.saved());
        EXPECT_EQ(r->happiness, 900);
        EXPECT_EQ(r->hunger, 900);
        EXPECT_EQ(r->health, 1200);
    }
}

TEST(Commands, Status)
{
    struct Case {
        float hunger, fatigue, health, happiness;
        std::vector<std::string> messages;
    };
    // clang-format off
    const Case cases[] = {
        {1000, 1000, 2000, 2000, {"Your score is  3000/5000", "Pretty Impressive!"}},
        {2000, 2000, 100, 100, {"Your score is -2800/5000", "Work harder, or your dragon will die..."}},
        {1000, 1050, 1000, 1000, {"Your score is  950/5000", "Work harder, or your dragon will die...",
                                  "I'd be careful if I were you..."}},
        {1000, 1000, 1000, 1000, {"Your score is  1000/5000", "I'd be careful if I were you..."}},
        {1000, 1100, 1000, 1000, {"Your score is  900/5000", "Work harder, or your dragon will die..."}},
        {100, 100, 2000, 2000, {"Your score is  4800/5000", "Excellent! You're doing wonderfully!"}},
        {500, 500, 1500, 1450, {"Your score is  2950/5000", "You're doing about average!", "Pretty Impressive!"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        HeadlessApp app;
        startHatched(app);
        auto& p = app.pet();
        p.hunger = c.hunger;
        p.fatigue = c.fatigue;
        p.health = c.health;
        p.happiness = c.happiness;
        app.toolkit.clearMessages();
        app.main().statusCommand();
        EXPECT_EQ(app.toolkit.messages(), c.messages);
    }
}

// A locale whose decimal point is a comma. Where the system has none
// built, one is built from the system's definitions into a scratch folder.
class GermanNumbers {
public:
    GermanNumbers()
    {
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
            const std::string made = m_folder.path() / "de_DE.UTF-8";
            const std::string command =
                "localedef -i de_DE -f UTF-8 '" + made + "' >/dev/null 2>&1";
            if (std::system(command.c_str()) == 0) {
                ::setenv("LOCPATH", m_folder.path().c_str(), 1);
                std::setlocale(LC_ALL, "de_DE.UTF-8");
            }
        }
    }
    ~GermanNumbers()
    {
        std::setlocale(LC_ALL, "C");
        ::unsetenv("LOCPATH");
    }
    bool active() const { return std::string(std::localeconv()->decimal_point) == ","; }

private:
    testing_support::TempFolder m_folder;
};

void expectFrequencyAnswers()
{
    struct Case {
        const char* answer;
        int interval; // 0: "Invalid Number"
    };
    const Case cases[] = {{"1", 1000},           {"60", 60000},    {"2.5", 2500},   {"0.5", 0},
                          {"60.5", 0},           {"0", 0},         {"abc", 0},      {"", 0},
                          {"12 seconds", 12000}, {"2.0005", 2000}, {"1.0015", 1002}};
    for (const auto& c : cases) {
        HeadlessApp app;
        startHatched(app);
        app.toolkit.clearMessages();
        app.toolkit.answerInput(c.answer);
        app.main().frequencyCommand();
        EXPECT_EQ(app.toolkit.inputPrompts().back(),
                  "How many seconds would you like between sounds? (1-60)");
        if (c.interval == 0) {
            EXPECT_EQ(app.toolkit.messages(), std::vector<std::string>{"Invalid Number"})
                << c.answer;
            EXPECT_EQ(app.main().soundClock().interval(), 5000) << c.answer;
        } else {
            EXPECT_TRUE(app.toolkit.messages().empty()) << c.answer;
            EXPECT_EQ(app.pet().soundInterval, c.interval) << c.answer;
            EXPECT_EQ(app.main().soundClock().interval(), c.interval) << c.answer;
        }
    }
}

TEST(Sounds, FrequencyAnswers)
{
    expectFrequencyAnswers();
}

// The answer reads the same where the locale writes "60,5": the point is
// the decimal point, and "60.5" is still too many seconds.
TEST(Sounds, FrequencyAnswersUnderAGermanLocale)
{
    GermanNumbers german;
    ASSERT_TRUE(german.active())
        << "no German locale could be made (the locales package is needed)";
    expectFrequencyAnswers();
}

TEST(Sounds, PetSoundDraws)
{
    // clang-format off
    // Each sound and the values of v = Int(27 r) that play it; 0 plays
    // nothing.
    const std::pair<const char*, std::vector<int>> sounds[] = {
        {"hum.wav", {1, 10, 19}},       {"sniff.wav", {2, 5, 11, 20, 23}}, {"laugh.wav", {3, 12, 21}},
        {"whistle.wav", {4, 13, 22}},   {"joke.wav", {14}},                {"fart.wav", {15}},
        {"sneeze.wav", {7, 16, 25}},    {"hm.wav", {8, 17, 26}},           {"yawn.wav", {6, 9, 18, 24}},
    };
    // clang-format on
    const char* expected[27] = {};
    int drawn = 0;
    for (const auto& [file, values] : sounds)
        for (int v : values) {
            ASSERT_EQ(expected[v], nullptr) << v << " plays two sounds";
            expected[v] = file;
            ++drawn;
        }
    ASSERT_EQ(drawn, 26) << "every v but 0 plays a sound";
    HeadlessApp app;
    startHatched(app);
    app.main().animationClock().setEnabled(false); // only the sound clock draws
    auto& sound = app.toolkit.recordedSound();
    for (int v = 0; v < 27; ++v) {
        sound.clear();
        app.toolkit.scriptedRandom().script((v + 0.5) / 27);
        app.main().soundTick();
        if (expected[v])
            EXPECT_EQ(sound.names(), std::vector<std::string>{expected[v]}) << v;
        else
            EXPECT_TRUE(sound.names().empty()) << v;
    }
    EXPECT_EQ(app.main().soundClock().interval(), 5000);
    // Sounds off, or a dead pet: nothing plays.
    sound.clear();
    app.main().enabledCommand();
    app.toolkit.scriptedRandom().script(1.5 / 27);
    app.main().soundTick();
    app.main().enabledCommand();
    app.main().showFrame(Frame::Stage2);
    app.toolkit.scriptedRandom().script(1.5 / 27);
    app.main().soundTick();
    EXPECT_TRUE(sound.names().empty());
}

TEST(Sounds, EggSoundsNeverRepeatAndSetTheInterval)
{
    HeadlessApp app;
    app.start("Eggy");
    auto& main = app.main();
    main.animationClock().setEnabled(false);
    auto& sound = app.toolkit.recordedSound();
    auto& rnd = app.toolkit.scriptedRandom();
    // classes: crack 0-4, snap 5-7, scratch 8-12, click 13-16, knock 17-20
    const std::pair<int, const char*> draws[] = {{0, "crack.wav"},  {4, nullptr},
                                                 {5, "snap.wav"},   {12, "scratch.wav"},
                                                 {13, "click.wav"}, {20, "knock.wav"}};
    for (auto [v, file] : draws) {
        sound.clear();
        rnd.script((v + 0.5) / 21);
        main.soundTick();
        EXPECT_EQ(sound.names().size(), file ? 1u : 0u) << v;
        if (file) {
            EXPECT_EQ(sound.names()[0], file);
        }
        EXPECT_EQ(main.soundClock().interval(), 4005);
        EXPECT_EQ(main.pet().soundInterval, 4005);
    }
    // With sounds off the draw still sets Wave, so it cannot replay at once.
    main.enabledCommand();
    rnd.script(0.5 / 21);
    main.soundTick();
    main.enabledCommand();
    sound.clear();
    rnd.script(0.5 / 21);
    main.soundTick();
    EXPECT_TRUE(sound.names().empty());
    EXPECT_EQ(main.wave(), "crack");
}

// The session ends around the program (a signal, logging out): the record
// the close box writes, with no game's effect, and the end; before the
// first pet is named there is nothing to write.
TEST(Commands, TheSessionsEndSavesAsTheCloseBoxDoes)
{
    HeadlessApp app;
    startHatched(app);
    app.advance(1000);
    app.main().control("Command5").click(); // a flight under way
    const pet::SaveRecord before = pet::recordOf(app.pet());
    app.program->sessionEnds();
    EXPECT_TRUE(app.toolkit.quitRequested());
    EXPECT_EQ(app.saved(), pet::encode(before));
    // Nothing writes after the last save, not even a late exit handler.
    app.pet().hunger = 1999;
    app.program->lastSave();
    EXPECT_EQ(app.saved(), pet::encode(before));

    HeadlessApp naming;
    naming.toolkit.duringInput = [&] { naming.program->sessionEnds(); };
    naming.start("Rex");
    EXPECT_TRUE(naming.toolkit.quitRequested());
    EXPECT_FALSE(naming.folder.exists("dragon.dat"));
}

// The session's life is one value: the start-up makes it run, every way
// out ends it once, and a checkpoint leaves it running.
TEST(Commands, EveryWayOutEndsTheSessionOnce)
{
    using mainwindow::Session;
    struct Case {
        const char* way;
        void (*out)(HeadlessApp&);
        Session after;
    };
    const Case cases[] = {
        {"Exit", [](HeadlessApp& a) { a.main().exitCommand(); }, Session::Ended},
        {"the close box", [](HeadlessApp& a) { a.main().window().requestClose(); }, Session::Ended},
        {"the session's end", [](HeadlessApp& a) { a.program->sessionEnds(); }, Session::Ended},
        {"a torn-down process", [](HeadlessApp& a) { a.program->lastSave(); }, Session::Ended},
        {"a checkpoint", [](HeadlessApp& a) { a.program->saveNow(); }, Session::Running},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        HeadlessApp app;
        EXPECT_EQ(app.main().session(), Session::Starting);
        startHatched(app);
        EXPECT_EQ(app.main().session(), Session::Running);
        c.out(app);
        EXPECT_EQ(app.main().session(), c.after);
        const std::string saved = app.saved();
        app.pet().hunger = 1999;
        app.program->lastSave();
        EXPECT_EQ(app.saved() == saved, c.after == Session::Ended) << "a later save writes";
    }

    // The session ends while the first name is asked for: no pet, no save.
    HeadlessApp naming;
    naming.toolkit.duringInput = [&] { naming.program->sessionEnds(); };
    naming.start("Rex");
    EXPECT_EQ(naming.main().session(), Session::Starting);
}

// A checkpoint (the session is saved and goes on) writes the same record
// and the pet lives on: its clocks run, and the end of the session saves
// again.
TEST(Commands, ACheckpointSavesAndThePetLivesOn)
{
    HeadlessApp app;
    startHatched(app);
    app.advance(1000);
    app.main().control("Command5").click(); // a flight under way
    app.program->saveNow();
    EXPECT_EQ(app.saved(), pet::encode(pet::recordOf(app.pet())));
    EXPECT_FALSE(app.toolkit.quitRequested());
    EXPECT_TRUE(app.program->fly.window().visible());

    const double age = app.pet().age;
    app.advance(60000);
    EXPECT_EQ(app.pet().age, age + 1);
    app.pet().hunger = 1234;
    app.program->sessionEnds();
    EXPECT_TRUE(app.toolkit.quitRequested());
    EXPECT_EQ(pet::decode(app.saved())->hunger, 1234);

    // Before the first pet is named there is nothing to write.
    HeadlessApp naming;
    bool written = true;
    naming.toolkit.duringInput = [&] {
        naming.program->saveNow();
        written = naming.folder.exists("dragon.dat");
    };
    naming.start("Rex");
    EXPECT_FALSE(written);
    EXPECT_FALSE(naming.toolkit.quitRequested());
    EXPECT_EQ(pet::decode(naming.saved())->name, "Rex");
}
