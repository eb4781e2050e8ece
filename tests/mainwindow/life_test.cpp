// A pet's life on the virtual clock: the first run, hatching, the drift of
// the needs, death by neglect and by old age, and the start-up paths.
#include "pet/clocks.h"
#include "pet/save_record.h"
#include "support/headless_app.h"

#include <gtest/gtest.h>

using assets::Frame;
using testing_support::HeadlessApp;

namespace {

// The four needs in the order hunger, fatigue, health, happiness; expectVitals, hatched and the
// case tables all give them in this order, so a brace list like {900, 900, 1500, 1700} means
// hunger 900, fatigue 900, health 1500, happiness 1700.
struct Vitals {
    float hunger, fatigue, health, happiness;
};

// Compares each float exactly, with no tolerance, so the rules under test must land on whole
// values. Every failure carries `when`, which tells apart the checks made inside one test or loop.
void expectVitals(const pet::PetState& p, Vitals v, const char* when)
{
    EXPECT_EQ(p.hunger, v.hunger) << when;
    EXPECT_EQ(p.fatigue, v.fatigue) << when;
    EXPECT_EQ(p.health, v.health) << when;
    EXPECT_EQ(p.happiness, v.happiness) << when;
}

// Reads the enabled state of the four care buttons, Command5 to Command8. A mix of on and off
// fails the test here. Otherwise the result is true when all four are on and false when none are,
// so callers can compare it with a plain bool.
bool careButtonsEnabled(HeadlessApp& app)
{
    bool all = true, none = true;
    for (const char* b : {"Command5", "Command6", "Command7", "Command8"}) {
        const bool on = app.main().control(b).enabled();
        all = all && on;
        none = none && !on;
    }
    EXPECT_TRUE(all || none);
    return all;
}

// Builds a full eight-field record through SaveRecord and pet::encode, so a start-up reads exactly
// what encode writes. By default flag is 1 and interval 5000; RecordFieldsAtStartUp and
// OddRecordsNeverStopAClockOrLoseThePet pass other values to test how those two fields are read.
std::string hatched(const std::string& name, double age, Vitals v, double flag = 1,
                    int interval = 5000)
{
    pet::SaveRecord r;
    r.name = name;
    r.age = age;
    r.hunger = v.hunger;
    r.fatigue = v.fatigue;
    r.health = v.health;
    r.happiness = v.happiness;
    r.flag = flag;
    r.interval = interval;
    return pet::encode(r);
}

} // namespace

// The first run prompts once and saves newPetRecord at once, before any minute passes. The life
// clock then moves age by one per 60000 ms. The egg's {1000, 1000, 2000, 2000} becomes {900, 900,
// 1500, 1700} when it hatches. Health reaches 100 by age 3, and by age 5 the needs stand at {1600,
// 2000, 100, 100}.
TEST(Life, ANewPetLeftAloneHatchesThenDiesOfNeglect)
{
    HeadlessApp app;
    app.start("Rexy");
    auto& main = app.main();
    ASSERT_EQ(app.toolkit.inputPrompts().size(), 1u);
    EXPECT_EQ(app.toolkit.inputPrompts()[0], "Please Enter A Name For Your Dragon:");
    EXPECT_EQ(app.saved(), pet::encode(pet::newPetRecord("Rexy", true, 5000)));
    EXPECT_EQ(main.window().caption(), "Rexy");
    EXPECT_EQ(main.control("Life").caption(), "0");
    EXPECT_TRUE(main.isShowing(Frame::Egg1));
    EXPECT_FALSE(careButtonsEnabled(app));
    expectVitals(main.pet(), {1000, 1000, 2000, 2000}, "egg");
    EXPECT_EQ(main.control("Hunger").top(), 1600);

    // One life tick hatches the egg: age goes from 0 to 1, the frame turns Regular and the care
    // buttons come on together.
    app.advance(60000);
    EXPECT_EQ(main.pet().age, 1);
    // The age caption for 1 has a leading blank, while the egg's "0" has none, so the exact string
    // is compared.
    EXPECT_EQ(main.control("Life").caption(), " 1");
    EXPECT_TRUE(main.isShowing(Frame::Regular));
    EXPECT_TRUE(careButtonsEnabled(app));
    expectVitals(main.pet(), {900, 900, 1500, 1700}, "age 1");

    app.advance(120000);
    EXPECT_EQ(main.pet().age, 3);
    EXPECT_EQ(main.pet().health, 100);

    app.advance(120000);
    EXPECT_EQ(main.pet().age, 5);
    expectVitals(main.pet(), {1600, 2000, 100, 100}, "age 5");
    // At age 5 Stage2 is not shown yet. The loop below sees it on every tick from 6 to 9, with the
    // care buttons off each time.
    EXPECT_NE(main.currentFrameId(), Frame::Stage2);

    for (int age = 6; age <= 9; ++age) {
        app.advance(60000);
        EXPECT_EQ(main.pet().age, age);
        EXPECT_TRUE(main.isShowing(Frame::Stage2)) << age;
        EXPECT_FALSE(careButtonsEnabled(app)) << age;
    }
    // Every minute's save holds the age just reached.
    EXPECT_EQ(pet::decode(app.saved())->age, 9);
}

// Each case starts a fresh app with "Fresh" ready for the name prompt. A first run shows one
// prompt and saves the new-pet record at once. The game windows are titled "Nib (Flying)" and so
// on only where the pet has hatched. Age 0.5 shows the egg frame with the care buttons on and the
// plain game captions.
TEST(Life, StartUpPaths)
{
    struct Case {
        const char* what;
        std::string record; // empty: no file
        bool firstRun;
        Frame frame;
        bool careEnabled;
        bool gameCaptions;
    };
    // clang-format off
    const Case cases[] = {
        {"no file", "", true, Frame::Egg1, false, false},
        {"six fields", "\"Old\"  3  100  100  2000  2000\r\n", true, Frame::Egg1, false, false},
        {"age 0", hatched("Nib", 0, {100, 100, 2000, 2000}), false, Frame::Egg1, false, false},
        {"age 1", hatched("Nib", 1, {900, 900, 1500, 1700}), false, Frame::Regular, true, true},
        {"age 200", hatched("Nib", 200, {500, 500, 1800, 1800}), false, Frame::Regular, true, true},
        {"neglected", hatched("Nib", 10, {2000, 2000, 200, 200}), false, Frame::Stage2, true, true},
        {"age 0.5", hatched("Nib", 0.5, {900, 900, 1500, 1700}), false, Frame::Egg1, true, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        HeadlessApp app;
        // An empty record means no file is written at all, so the "no file" case tests a missing
        // file, not an empty one.
        if (!c.record.empty())
            app.writeRecord(c.record);
        app.start("Fresh");
        auto& main = app.main();
        EXPECT_EQ(app.toolkit.inputPrompts().size(), c.firstRun ? 1u : 0u) << c.what;
        if (c.firstRun) {
            EXPECT_EQ(app.saved(), pet::encode(pet::newPetRecord("Fresh", true, 5000))) << c.what;
        }
        EXPECT_EQ(main.currentFrameId(), c.frame) << c.what;
        EXPECT_EQ(careButtonsEnabled(app), c.careEnabled) << c.what;
        EXPECT_EQ(app.program->fly.window().caption(), c.gameCaptions ? "Nib (Flying)" : "Fly")
            << c.what;
        EXPECT_EQ(app.program->hunt.window().caption(), c.gameCaptions ? "Nib (Hunting)" : "Hunt")
            << c.what;
        EXPECT_EQ(app.program->train.window().caption(),
                  c.gameCaptions ? "Nib (Training)" : "Training")
            << c.what;
        EXPECT_FALSE(main.pet().asleep) << c.what;
    }
}

// Age 149 ticks to 150 and is still not shown as Stage2; only the tick after that brings Stage2
// and turns the care buttons off. Likewise a record that is already starved starts with its
// buttons on, and they go off only at the first life tick.
TEST(Life, OldAgeAndStartUpNeglectAreJudgedByTheNextLifeTick)
{
    HeadlessApp app;
    app.writeRecord(hatched("Elder", 149, {500, 500, 1800, 1800}));
    app.start();
    app.advance(60000);
    EXPECT_EQ(app.pet().age, 150);
    EXPECT_FALSE(app.main().isShowing(Frame::Stage2));
    app.advance(60000);
    EXPECT_TRUE(app.main().isShowing(Frame::Stage2));
    EXPECT_FALSE(careButtonsEnabled(app));

    HeadlessApp starved;
    starved.writeRecord(hatched("Thin", 10, {2000, 2000, 200, 200}));
    starved.start();
    EXPECT_TRUE(careButtonsEnabled(starved));
    starved.advance(60000);
    EXPECT_FALSE(careButtonsEnabled(starved));
}

TEST(Life, RecordFieldsAtStartUp)
{
    // Flag 2 leaves sounds on; the sleeping suffix stays in the name; a
    // name with a comma reads whole; 0 switches sounds off.
    HeadlessApp a;
    // Flag 2 and interval 4005 are read as they stand: sound stays on and the sound clock runs at
    // 4005 ms. The name keeps both its comma and its " (Sleeping)" suffix, yet the pet starts
    // awake with the button captioned "Sleep".
    a.writeRecord(hatched("Ash, Jr (Sleeping)", 4, {900, 900, 1500, 1700}, 2, 4005));
    a.start();
    EXPECT_TRUE(a.pet().soundEnabled);
    EXPECT_EQ(a.pet().name, "Ash, Jr (Sleeping)");
    EXPECT_EQ(a.main().window().caption(), "Ash, Jr (Sleeping)");
    EXPECT_FALSE(a.pet().asleep);
    EXPECT_EQ(a.main().control("Command8").caption(), "Sleep");
    EXPECT_EQ(a.main().soundClock().interval(), 4005);

    HeadlessApp b;
    // Flag 0 turns sound off in the pet and clears the ENAB menu check. An interval of 60000 is
    // kept, which puts 60000 inside the accepted range.
    b.writeRecord(hatched("Mute", 4, {900, 900, 1500, 1700}, 0, 60000));
    b.start();
    EXPECT_FALSE(b.pet().soundEnabled);
    EXPECT_FALSE(b.main().optionsMenu().find("ENAB")->checked);
    EXPECT_EQ(b.pet().soundInterval, 60000);
}

TEST(Life, OddRecordsNeverStopAClockOrLoseThePet)
{
    // An interval the program never writes falls back to 5000; an age that
    // is not a number keeps the pet, as an egg.
    for (int interval : {0, -5, 999, 60001}) {
        HeadlessApp app;
        app.writeRecord(hatched("Odd", 7, {900, 900, 1500, 1700}, 1, interval));
        app.start();
        EXPECT_EQ(app.main().soundClock().interval(), 5000) << interval;
        EXPECT_TRUE(app.main().soundClock().running()) << interval;
    }
    HeadlessApp app;
    app.writeRecord("\"Keeper\"  ???  900  900  1500  1700  1  5000 \r\n");
    app.start();
    EXPECT_TRUE(app.toolkit.inputPrompts().empty());
    EXPECT_EQ(app.pet().name, "Keeper");
    EXPECT_EQ(app.pet().age, 0);
    EXPECT_TRUE(app.main().isShowing(Frame::Egg1));
    app.advance(60000);
    EXPECT_EQ(app.pet().age, 1);
    EXPECT_TRUE(app.main().isShowing(Frame::Regular));
}

TEST(NeedsClock, SleepingPetWakesWhenRested)
{
    HeadlessApp app;
    app.writeRecord(hatched("Doze", 10, {600, 700, 2000, 2000}));
    app.start();
    auto& main = app.main();
    // Fatigue is fixed at 700 right before the sleep click, so the ticks below start from a known
    // value.
    main.pet().fatigue = 700;
    main.control("Command8").click();
    ASSERT_TRUE(main.pet().asleep);
    EXPECT_EQ(main.window().caption(), "Doze (Sleeping)");
    // The first tick takes fatigue from 700 to 400 and the pet sleeps on. The second lands on 120
    // and wakes it: the caption loses its suffix, the button reads "Sleep" again, the other care
    // buttons and the sound clock come back, and the Regular frame is shown.
    main.needsTick();
    EXPECT_EQ(main.pet().fatigue, 400);
    EXPECT_TRUE(main.pet().asleep);
    main.needsTick();
    EXPECT_FALSE(main.pet().asleep);
    EXPECT_EQ(main.pet().fatigue, 120);
    EXPECT_EQ(main.window().caption(), "Doze");
    EXPECT_EQ(main.control("Command8").caption(), "Sleep");
    for (const char* b : {"Command5", "Command6", "Command7"})
        EXPECT_TRUE(main.control(b).enabled()) << b;
    EXPECT_TRUE(main.isShowing(Frame::Regular));
    EXPECT_TRUE(main.soundClock().enabled());
}

TEST(NeedsClock, Rules)
{
    // A sleeping pet of age 2 stays asleep: the needs are held at 1000.
    pet::PetState young;
    young.age = 2;
    young.asleep = true;
    young.fatigue = 100;
    for (int i = 0; i < 5; ++i) {
        // needsTick returns false while the pet stays asleep; the renamed case below shows it
        // returning true on a wake. Here fatigue is 700 after each of five ticks.
        EXPECT_FALSE(pet::needsTick(young));
        EXPECT_EQ(young.fatigue, 700);
    }
    // Growth by age band: 50, 25 and 10 hunger, 20 fatigue.
    for (auto [age, growth] : {std::pair{6.0, 50}, {25.0, 25}, {99.0, 25}, {100.0, 10}}) {
        pet::PetState p;
        p.age = age;
        p.hunger = 500;
        p.fatigue = 500;
        pet::needsTick(p);
        EXPECT_EQ(p.hunger, 500 + growth) << age;
        EXPECT_EQ(p.fatigue, 520) << age;
    }
    // A wake leaves a name that lacks the suffix whole.
    pet::PetState renamed;
    renamed.age = 10;
    renamed.asleep = true;
    renamed.fatigue = 300;
    renamed.name = "Tiny";
    // A wake returns true, and a name without " (Sleeping)" is left as it is.
    EXPECT_TRUE(pet::needsTick(renamed));
    EXPECT_EQ(renamed.name, "Tiny");
}

TEST(LifeClock, CrossEffects)
{
    struct Case {
        Vitals before;
        bool asleep;
        Vitals after;
    };
    // clang-format off
    const Case cases[] = {
        // only the hunger rule applies
        {{600, 400, 2000, 1600}, false, {600, 300, 1800, 1300}},
        // health 500 with unhappiness: to 100 at once, then limits
        {{400, 400, 500, 1000}, false, {600, 800, 100, 100}},
        // the needs clock may leave hunger above 2000; the limit takes it
        {{2050, 2100, 1800, 1800}, false, {1950, 2000, 1300, 1500}},
        // asleep: fatigue falls too
        {{100, 300, 2000, 2000}, true, {100, 100, 2000, 2000}},
    };
    // clang-format on
    for (const auto& c : cases) {
        pet::PetState p;
        p.hunger = c.before.hunger;
        p.fatigue = c.before.fatigue;
        p.health = c.before.health;
        p.happiness = c.before.happiness;
        p.asleep = c.asleep;
        // The first case traces as fatigue 400 to 300, health 2000 to 1800 and happiness 1600 to
        // 1300, with hunger unchanged. The third shows hunger 2050 ending at 1950 and fatigue 2100
        // ending at 2000.
        pet::applyCrossEffects(p);
        expectVitals(p, c.after, "cross effects");
    }
    float v = 301;
    // The decrease stops at a floor of 100: 301 less 300 gives 100, not 1, while 601 less 300
    // gives 301.
    pet::flooredDecrease(v, 300);
    EXPECT_EQ(v, 100);
    v = 601;
    pet::flooredDecrease(v, 300);
    EXPECT_EQ(v, 301);
}

// A user who takes 70 s to name the first pet still gets an egg for a
// whole minute: the ticks that came due behind the prompt are dropped and
// the needs and life clocks count from the new record.
TEST(Life, ASlowFirstNamingStillStartsWithAWholeMinuteAsAnEgg)
{
    HeadlessApp app;
    std::int64_t writtenAt = -1;
    // Notes the virtual time of the first Create step of a save and returns false for every step,
    // so the hook only watches.
    app.store.failAt = [&](pet::SaveStore::Step s) {
        if (s == pet::SaveStore::Step::Create && writtenAt < 0)
            writtenAt = app.toolkit.now();
        return false;
    };
    // The 70 s pass while the name prompt is open, so the record is created at 70000.
    app.toolkit.duringInput = [&] { app.advance(70000); };
    app.start("Slow");
    // Cleared so that no later prompt moves the clock again.
    app.toolkit.duringInput = nullptr;
    ASSERT_EQ(writtenAt, 70000);
    EXPECT_EQ(app.saved(), pet::encode(pet::newPetRecord("Slow", true, 5000)));
    EXPECT_EQ(app.pet().age, 0);
    // Both clocks count from the record's time: the life tick is due at 130000 and the needs tick
    // at 80000, 10000 ms later.
    EXPECT_EQ(*app.toolkit.dueAt(app.main().lifeClock()), 70000 + 60000);
    EXPECT_EQ(*app.toolkit.dueAt(app.main().needsClock()), 70000 + 10000);

    // At 129999 ms the pet is still an egg, both in memory and in the file.
    app.advance(59999);
    EXPECT_EQ(app.pet().age, 0);
    EXPECT_FALSE(careButtonsEnabled(app));
    EXPECT_EQ(pet::decode(app.saved())->age, 0);
    // One minute after the record: it hatches, and the file says so.
    app.advance(1);
    EXPECT_EQ(app.pet().age, 1);
    EXPECT_TRUE(careButtonsEnabled(app));
    EXPECT_EQ(pet::decode(app.saved())->age, 1);
}
