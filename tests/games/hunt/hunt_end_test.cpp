// The end of a hunt: by five birds (the window only hides and keeps its
// state), by the close box and by File, Exit (the window goes back to its
// layout). Each feeds the pet by the same rule and plays "burp.wav".
#include "games/game_fixture.h"

#include <map>

using games::Glide;
using games_test::HuntPlay;
using games_test::kMovers;

namespace {

// Hunger before the end and after it.
struct Meal {
    float before, after;
};
// Each end lowers hunger by 500 but never below 100, and lifts anything under 100 up to it: 1500
// gives 1000, 599 gives 100, 50 gives 100.
const Meal kMeals[] = {{1500, 1000}, {600, 100}, {599, 100}, {100, 100}, {50, 100}, {1100, 600}};

// A pet held at 840 with every draw 0 meets each bird: they come in on
// rows 480 and 2160 in turn, at the catch line on ticks 28, 46, 64, 82
// and 100.
void huntFiveBirds(HuntPlay& h)
{
    // All draws are 0, so each bird's row is the one the comment above gives, not the fallback
    // source's.
    h.start({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // No press follows, so the pet stays at 840 and never glides.
    h.holdPetAt(840);
    // Tick 100 is the fifth catch. The hunt ends only on the tick after it.
    h.ticks(100);
}

// Keyed by name, so two snapshots compare as whole maps.
std::map<std::string, int> lefts(HuntPlay& h)
{
    std::map<std::string, int> out;
    for (const char* m : kMovers)
        out[m] = h.left(m);
    return out;
}

// The hunger bar's top is 2600 minus hunger: hunger 1000 puts it at 1600. The main window's four
// clocks must be running again and the hunt's clock stopped.
void expectMainWindowBack(HuntPlay& h, float hunger)
{
    auto& main = h.app.main();
    EXPECT_EQ(h.app.pet().hunger, hunger);
    EXPECT_EQ(main.control("Hunger").top(), 2600 - static_cast<int>(hunger)) << "bars refreshed";
    EXPECT_TRUE(main.window().visible());
    EXPECT_FALSE(h.window().visible());
    EXPECT_FALSE(h.game().huntClock().enabled());
    EXPECT_TRUE(main.needsClock().enabled());
    EXPECT_TRUE(main.lifeClock().enabled());
    EXPECT_TRUE(main.animationClock().enabled());
    EXPECT_TRUE(main.soundClock().enabled());
    // Asserted first so that back() is never called on an empty list.
    ASSERT_FALSE(h.sounds().empty());
    EXPECT_EQ(h.sounds().back(), "burp.wav");
}

} // namespace

TEST(HuntEnd, CounterShowsFiveForOneTickThenTheHuntEnds)
{
    HuntPlay h;
    // Read before the hunt, so the check below shows the end leaves this interval alone.
    const int animationInterval = h.app.main().animationClock().interval();
    huntFiveBirds(h);
    EXPECT_EQ(h.game().birds(), 5);
    EXPECT_EQ(h.field("Birds").caption(), "5");
    EXPECT_TRUE(h.window().visible());
    EXPECT_EQ(h.sounds(), std::vector<std::string>(5, "gulp.wav"));
    // Set after the five catches, so only the end's rule decides the result: 1500 becomes 1000.
    h.app.pet().hunger = 1500;

    // The counter shows 5 for one tick. This tick resets it to 0 and hands the pet back.
    h.ticks(1);
    EXPECT_EQ(h.game().birds(), 0);
    EXPECT_EQ(h.field("Birds").caption(), "0");
    expectMainWindowBack(h, 1000);
    EXPECT_EQ(h.app.main().animationClock().interval(), animationInterval)
        << "the main window's animation carries on at its own pace";
}

TEST(HuntEnd, HungerRuleOfAFullHunt)
{
    for (const Meal& m : kMeals) {
        SCOPED_TRACE(testing::Message() << "hunger " << m.before);
        // A fresh program for each case, since an end changes both the pet and the window.
        HuntPlay h;
        huntFiveBirds(h);
        h.app.pet().hunger = m.before;
        h.ticks(1);
        expectMainWindowBack(h, m.after);
    }
}

TEST(HuntEnd, CloseBoxBeforeAnyBirdFeedsTheSameAndResetsTheWindow)
{
    for (const Meal& m : kMeals) {
        SCOPED_TRACE(testing::Message() << "hunger " << m.before);
        HuntPlay h;
        ASSERT_EQ(h.window().caption(), "Rex (Hunting)");
        h.start();
        h.press(tk::MouseButton::Left);
        // Twenty ticks is before the first bird reaches the catch line on tick 28, so nothing is
        // eaten.
        h.ticks(20);
        h.app.pet().hunger = m.before;
        h.window().requestClose();
        expectMainWindowBack(h, m.after);
        // Back in its layout.
        EXPECT_FALSE(h.window().exists());
        EXPECT_EQ(h.window().caption(), "Hunt");
        // The layout's positions, which a discard puts back whatever the movers had drifted to.
        EXPECT_EQ(lefts(h),
                  (std::map<std::string, int>{
                      {"Bird1", 7600}, {"Bird2", 8000}, {"Cloud1", 5600}, {"Cloud2", 8160}}));
        EXPECT_EQ(h.top("Cloud2"), 4440);
        EXPECT_EQ(h.top("Bird2"), 2160);
        EXPECT_EQ(h.petTop(), 1680);
        EXPECT_EQ(h.game().moove(), Glide::None);
    }
}

TEST(HuntEnd, DiscardAfterBirdsEatenResetsTheCounterAndTheNextHuntStartsFromTheLayout)
{
    HuntPlay h;
    h.start({0, 0, 0});
    h.holdPetAt(840);
    // Tick 46 is the second catch, so the counter stands at 2 when the close box is used.
    h.ticks(46);
    ASSERT_EQ(h.game().birds(), 2);
    h.window().requestClose();
    EXPECT_EQ(h.game().birds(), 0);
    EXPECT_EQ(h.field("Birds").caption(), "0");

    h.app.advance(2100); // the icon clock brings the window back
    EXPECT_TRUE(h.window().exists());
    h.start();
    h.ticks(1);
    // One tick moves each mover 200 to the left: Bird1 goes from its layout 7600 to 7400, Cloud1
    // from 5600 to 5400.
    EXPECT_EQ(h.left("Bird1"), 7400);
    EXPECT_EQ(h.left("Cloud1"), 5400);
    EXPECT_EQ(h.petTop(), 1680);
}

TEST(HuntEnd, FiveBirdsKeepTheSkyAsItIsForTheNextHunt)
{
    HuntPlay h;
    huntFiveBirds(h);
    // The press comes before the last tick, so a glide is under way when the hunt ends.
    h.press(tk::MouseButton::Left); // 840 -> 630, gliding up
    const auto atTick100 = lefts(h);
    h.ticks(1); // the end check, then the rest of the tick on the hidden window
    ASSERT_FALSE(h.window().visible());
    const auto atEnd = lefts(h);
    for (const char* m : kMovers) {
        // Only movers left of 8000 are held to the 200 step.
        if (atTick100.at(m) < 8000) {
            EXPECT_EQ(atEnd.at(m), atTick100.at(m) - 200) << m << " drifted on the last tick";
        }
    }
    EXPECT_EQ(h.petTop(), 420) << "and the pet glided";

    // A hidden window that ended by five birds gets no more ticks, so nothing moves.
    h.ticks(40);
    EXPECT_EQ(lefts(h), atEnd) << "no tick after the end";
    EXPECT_EQ(h.window().caption(), "Rex (Hunting)");

    h.start();
    // The pet keeps the top and the upward glide it had at the end, and the next tick carries it
    // from 420 to 210.
    EXPECT_EQ(h.petTop(), 420);
    EXPECT_EQ(h.game().moove(), Glide::Up);
    EXPECT_EQ(h.field("Birds").caption(), "0");
    h.ticks(1);
    for (const char* m : kMovers) {
        if (atEnd.at(m) < 8000) {
            EXPECT_EQ(h.left(m), atEnd.at(m) - 200) << m << " carries on";
        }
    }
    EXPECT_EQ(h.petTop(), 210);
}

TEST(HuntEnd, ExitFeedsThePetEvenIfTheHuntWasNeverShown)
{
    HuntPlay h;
    ASSERT_TRUE(h.window().exists()) << "the icon clock made it";
    ASSERT_FALSE(h.window().visible());
    h.app.pet().hunger = 1200;
    h.clearSounds();
    h.app.toolkit.choosePopup("Exit");
    h.app.main().control("Command1").click();
    ASSERT_TRUE(h.app.toolkit.quitRequested());
    const auto saved = pet::decode(h.app.saved());
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->hunger, 700);
    const auto names = h.sounds();
    EXPECT_NE(std::find(names.begin(), names.end(), "burp.wav"), names.end());
}

TEST(HuntEnd, NoSoundWhileSoundsAreOff)
{
    HuntPlay h;
    h.app.pet().soundEnabled = false;
    huntFiveBirds(h);
    h.ticks(1);
    EXPECT_FALSE(h.window().visible());
    EXPECT_TRUE(h.sounds().empty());
}

TEST(HuntEnd, StillPetEatsFiveMiddleRowBirdsAndEndsTheHuntByItself)
{
    // Rows drawn freely (the fallback source); the pet never moves.
    HuntPlay h;
    h.start();
    h.app.pet().hunger = 1500;
    int tick = 0;
    std::vector<int> rowsEaten;
    // The tick cap makes a hunt that never ends fail the test instead of hanging it.
    while (h.window().visible() && tick < 5000) {
        std::map<std::string, int> topsBefore;
        const auto before = lefts(h);
        for (const char* m : {"Bird1", "Bird2"})
            topsBefore[m] = h.top(m);
        h.ticks(1);
        ++tick;
        for (const char* m : {"Bird1", "Bird2"})
            if (before.at(m) == 2200 && h.left(m) == 8000)
                rowsEaten.push_back(topsBefore.at(m));
    }
    ASSERT_FALSE(h.window().visible()) << "the hunt ended within " << tick << " ticks";
    // A still pet at 1680 only ever meets birds on the 2160 row.
    EXPECT_EQ(rowsEaten, std::vector<int>(5, 2160));
    EXPECT_EQ(h.petTop(), 1680);
    auto names = h.sounds();
    EXPECT_EQ(names, (std::vector<std::string>{"gulp.wav", "gulp.wav", "gulp.wav", "gulp.wav",
                                               "gulp.wav", "burp.wav"}));
    expectMainWindowBack(h, 1000);
}
