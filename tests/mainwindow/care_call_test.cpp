// The pet's calls on the virtual clock: a crossing into harm while the
// user is away gives one notification, with the pet's name, its need and
// its picture; the active program, a state the pet stays in and the
// start-up give none; hatching, the last minute before death and death
// are told.
#include "support/headless_app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using assets::Frame;
using testing_support::HeadlessApp;

namespace {

std::vector<std::string> bodies(HeadlessApp& app)
{
    std::vector<std::string> out;
    for (const auto& sent : app.toolkit.recordedDesktop().sent())
        out.push_back(sent.notification.body);
    return out;
}

// Age 30 gains 25 hunger a needs tick: saved at 455, the start-up's tick
// leaves 480, the first clock tick 505 (above a quarter of the bar) at
// 10 s.
void startJustBelowHunger(HeadlessApp& app, bool soundsOn = true)
{
    app.startSaved(30, {.hunger = 455, .fatigue = 100, .health = 2000, .happiness = 2000});
    app.pet().soundEnabled = soundsOn;
}

} // namespace

TEST(CareCall, AHungryPetOutOfSightCallsOnceWithItsNameNeedAndPicture)
{
    HeadlessApp app;
    startJustBelowHunger(app);
    auto& desktop = app.toolkit.recordedDesktop();
    app.advance(9'999);
    EXPECT_TRUE(desktop.sent().empty()) << "hunger 480 harms nothing yet";
    app.advance(1);
    ASSERT_EQ(desktop.sent().size(), 1u);
    const auto& n = desktop.sent()[0].notification;
    EXPECT_EQ(n.summary, "Rex");
    EXPECT_EQ(n.body, "Rex is hungry. Take it hunting.");
    EXPECT_EQ(n.image, app.main().frame(Frame::Regular));
    EXPECT_EQ(n.urgency, tk::Urgency::Normal);
    EXPECT_FALSE(n.silent);
    // Staying hungry (and the life tick's harm that follows) is no new
    // crossing.
    app.advance(50'000);
    EXPECT_EQ(desktop.sent().size(), 1u);

    // Fed below the mark, it calls again when it crosses again: 400, then
    // 25 a tick, above 500 on the fifth tick.
    app.pet().hunger = 400;
    app.advance(40'000);
    EXPECT_EQ(desktop.sent().size(), 1u);
    app.advance(10'000);
    EXPECT_EQ(bodies(app), (std::vector<std::string>{"Rex is hungry. Take it hunting.",
                                                     "Rex is hungry. Take it hunting."}));
}

TEST(CareCall, NoCallWhileTheProgramIsActiveAndTheCrossingIsNotKeptForLater)
{
    HeadlessApp app;
    startJustBelowHunger(app);
    auto& desktop = app.toolkit.recordedDesktop();
    desktop.active = true;
    app.advance(10'000);
    desktop.active = false;
    app.advance(30'000);
    EXPECT_TRUE(desktop.sent().empty());
}

TEST(CareCall, SoundsOffMakeTheCallSilentNotAbsent)
{
    HeadlessApp app;
    startJustBelowHunger(app, /*soundsOn*/ false);
    app.advance(10'000);
    ASSERT_EQ(app.toolkit.recordedDesktop().sent().size(), 1u);
    EXPECT_TRUE(app.toolkit.recordedDesktop().sent()[0].notification.silent);
}

TEST(CareCall, ASleepingPetIsCalledByItsNameAndSeveralHarmsShareOneCall)
{
    HeadlessApp app;
    app.startSaved(30, {.hunger = 575, .fatigue = 100, .health = 1700, .happiness = 1600});
    // Very tired and asleep: the fatigue is being seen to, no call for it,
    // and the pet sleeps through the minute.
    app.pet().fatigue = 5000;
    app.main().sleepCommand();
    ASSERT_EQ(app.pet().name, "Rex (Sleeping)");
    app.advance(59'999);
    EXPECT_TRUE(bodies(app).empty());
    // The life tick's cross-effects: hunger 600 takes happiness to 1300,
    // health to 1500, and fatigue then takes health to 1200.
    app.advance(1);
    const auto& sent = app.toolkit.recordedDesktop().sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].notification.summary, "Rex");
    EXPECT_EQ(sent[0].notification.body, "Rex is unwell. Train it, or take it on a long flight.\n"
                                         "Rex is unhappy. Take it flying.");
}

TEST(CareCall, ANewPetLeftAloneIsToldHatchingTheLastMinuteAndDeath)
{
    HeadlessApp app;
    app.start("Rexy");
    app.advance(6 * 60'000);
    ASSERT_TRUE(app.main().isShowing(Frame::Stage2));
    const auto& sent = app.toolkit.recordedDesktop().sent();
    std::vector<std::pair<std::int64_t, std::string>> calls;
    for (const auto& s : sent)
        calls.emplace_back(s.atMs, s.notification.body);
    // At age 1 it hatches with hunger and fatigue held high (no call for
    // those: its life starts there); at 2 hunger has taken its health and
    // happiness below three quarters (one call for both); after the fifth
    // minute's cross-effects the next life tick will find it neglected,
    // and does.
    const std::vector<std::pair<std::int64_t, std::string>> expected = {
        {60'000, "Rexy has hatched! Come and say hello."},
        {120'000, "Rexy is unwell. Train it, or take it on a long flight.\n"
                  "Rexy is unhappy. Take it flying."},
        {300'000, "Rexy is dying. Feed it, let it sleep and play with it now."},
        {360'000, "Rexy has died. File, New starts a new egg."},
    };
    EXPECT_EQ(calls, expected);
    ASSERT_EQ(sent.size(), expected.size());
    EXPECT_EQ(sent[2].notification.urgency, tk::Urgency::Critical);
    EXPECT_EQ(sent[3].notification.image, app.main().frame(Frame::Stage2));
    // Dead it stays: no more calls.
    app.advance(5 * 60'000);
    EXPECT_EQ(sent.size(), expected.size());
}

TEST(CareCall, DeathOfOldAgeSaysSoAndAStartUpInHarmSaysNothing)
{
    HeadlessApp app;
    // Already hungry when loaded: no call for that.
    app.startSaved(150, {.hunger = 1000, .fatigue = 100, .health = 2000, .happiness = 2000});
    app.advance(59'999);
    EXPECT_TRUE(bodies(app).empty());
    app.advance(1);
    EXPECT_EQ(bodies(app),
              (std::vector<std::string>{"Rex has died of old age. File, New starts a new egg."}));
}
