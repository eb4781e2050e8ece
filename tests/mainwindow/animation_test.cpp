// What the viewer sees: every animation's frames and how long each stays,
// the idle draw, the eye cycle, and the game windows trailing the eye.
#include "pet/save_record.h"
#include "support/headless_app.h"

#include <gtest/gtest.h>

using assets::Eye;
using assets::Frame;
using testing_support::HeadlessApp;

namespace {

struct Shown {
    Frame frame;
    std::int64_t ms; // how long it stayed
    friend bool operator==(const Shown&, const Shown&) = default;
};

std::ostream& operator<<(std::ostream& os, const Shown& s)
{
    return os << assets::frameName(s.frame) << " " << s.ms;
}

// Runs the clock and lists the frames the pet view shows, each with the
// time it stayed, until `count` frames have come and gone.
std::vector<Shown> watch(HeadlessApp& app, std::size_t count)
{
    std::vector<Shown> out;
    Frame current = app.main().currentFrameId();
    std::int64_t since = app.toolkit.now();
    while (out.size() < count && app.toolkit.step(100000)) {
        const Frame now = app.main().currentFrameId();
        if (now != current) {
            out.push_back({current, app.toolkit.now() - since});
            current = now;
            since = app.toolkit.now();
        }
    }
    return out;
}

// A hatched, awake pet whose sound clock stays quiet, so that only the
// animation draws random numbers.
void startHatched(HeadlessApp& app)
{
    app.startSaved(5);
    app.main().soundClock().setEnabled(false);
}

// r for which Int(40 r) == v.
double idle(int v)
{
    return (v + 0.5) / 40;
}
constexpr double kRestHalf = 0.5; // a rest of 3750 ms

} // namespace

TEST(Animation, IdleAnimationsFrameByFrame)
{
    using F = Frame;
    struct Case {
        const char* name;
        int v;
        std::vector<Shown> frames;
    };
    // clang-format off
    const Case cases[] = {
        {"blink", 1, {{F::Blink1, 25}, {F::Blink2, 25}, {F::Blink3, 25}, {F::Blink4, 25}, {F::Blink5, 500},
                      {F::Blink6, 25}, {F::Blink7, 25}, {F::Blink8, 25}, {F::Blink9, 25}, {F::Regular, 3750}}},
        {"lean", 4, {{F::Lean1, 50}, {F::Lean2, 250}, {F::Lean3, 50}, {F::Lean4, 50}, {F::Lean5, 250},
                     {F::Lean6, 50}, {F::Lean7, 50}, {F::Lean8, 250}, {F::Lean9, 50}, {F::Regular, 3750}}},
        {"up", 2, {{F::Up1, 25}, {F::Up2, 25}, {F::Up3, 25}, {F::Up4, 250}, {F::Up5, 25}, {F::Up6, 25},
                   {F::Up7, 25}, {F::Regular, 3750}}},
        {"nose", 3, {{F::Nose1, 25}, {F::Nose2, 25}, {F::Nose3, 25}, {F::Nose4, 250}, {F::Nose5, 25},
                     {F::Nose6, 25}, {F::Nose7, 25}, {F::Regular, 3750}}},
    };
    // clang-format on
    for (const auto& c : cases) {
        HeadlessApp app;
        startHatched(app);
        app.toolkit.scriptedRandom().script({idle(c.v), kRestHalf, idle(c.v == 1 ? 2 : 1)});
        auto frames = watch(app, c.frames.size() + 1);
        ASSERT_GE(frames.size(), c.frames.size() + 1) << c.name;
        // the first entry is Regular until the first tick at 25 ms
        EXPECT_EQ(frames[0], (Shown{F::Regular, 25})) << c.name;
        std::vector<Shown> seen(frames.begin() + 1, frames.end());
        EXPECT_EQ(seen, c.frames) << c.name;
        EXPECT_EQ(app.main().act(), c.name);
    }
}

TEST(Animation, IdleDrawClassesAndTheNoRepeatRule)
{
    // clang-format off
    // Every value of the draw lands in its class: the first frame it
    // shows, or Regular for a pause.
    const std::pair<const char*, std::vector<int>> classes[] = {
        {"Blink1", {0, 1, 6, 11, 16, 21, 26, 31, 36}},
        {"Up1", {2, 7, 12, 17, 22, 27, 32, 37}},
        {"Nose1", {3, 8, 13, 18, 23, 28, 33, 38}},
        {"Lean1", {4, 9, 14, 19, 24, 29, 34, 39}},
        {"Regular", {5, 10, 15, 20, 25, 30, 35}},
    };
    // clang-format on
    const char* expected[40] = {};
    for (const auto& [first, values] : classes)
        for (int v : values) {
            ASSERT_EQ(expected[v], nullptr) << v << " is in two classes";
            expected[v] = first;
        }
    for (int v = 0; v < 40; ++v) {
        ASSERT_NE(expected[v], nullptr) << v << " is in no class";
        HeadlessApp app;
        startHatched(app);
        app.toolkit.scriptedRandom().script(idle(v));
        app.advance(25);
        EXPECT_STREQ(assets::frameName(app.main().currentFrameId()), expected[v]) << v;
        if (expected[v] == std::string("Regular")) {
            EXPECT_EQ(app.main().animationClock().interval(), 3000) << v;
        }
    }

    // After a blink and a pause, a drawn blink is drawn again at once.
    HeadlessApp app;
    startHatched(app);
    auto& rnd = app.toolkit.scriptedRandom();
    rnd.script({idle(1), kRestHalf});
    watch(app, 10); // the blink, back on Regular for the rest
    ASSERT_EQ(app.main().act(), "blink");
    rnd.script({idle(5)});
    app.advance(3750); // the pause
    ASSERT_TRUE(app.main().isShowing(Frame::Regular));
    const int before = rnd.reseeds();
    rnd.script({idle(6), idle(16), idle(7)}); // blink, blink, up
    app.advance(3000);
    EXPECT_TRUE(app.main().isShowing(Frame::Up1));
    EXPECT_EQ(rnd.reseeds() - before, 3);
    // Act changes only once the second frame shows.
    EXPECT_EQ(app.main().act(), "blink");
    app.advance(25);
    EXPECT_EQ(app.main().act(), "up");
}

TEST(Animation, AZeroRestStillLeadsToTheNextDraw)
{
    HeadlessApp app;
    startHatched(app);
    app.toolkit.scriptedRandom().script({idle(1), 0.0, idle(2)});
    watch(app, 10);
    EXPECT_TRUE(app.main().isShowing(Frame::Regular));
    EXPECT_TRUE(app.main().animationClock().running());
    app.advance(25);
    EXPECT_TRUE(app.main().isShowing(Frame::Up1));
}

TEST(Animation, EggSleepAndStarCycles)
{
    using F = Frame;
    {
        HeadlessApp app;
        app.start("Eggy");
        app.main().soundClock().setEnabled(false);
        auto frames = watch(app, 7);
        const std::vector<Shown> egg = {{F::Egg1, 50}, {F::Egg2, 75}, {F::Egg3, 500},
                                        {F::Egg4, 75}, {F::Egg5, 75}, {F::Egg1, 1500},
                                        {F::Egg2, 75}};
        EXPECT_EQ(frames, egg);
    }
    {
        HeadlessApp app;
        startHatched(app);
        app.main().control("Command8").click();
        auto frames = watch(app, 7);
        const std::vector<Shown> sleep = {{F::Sleep1, 75}, {F::Sleep2, 75}, {F::Sleep3, 1000},
                                          {F::Sleep4, 75}, {F::Sleep5, 75}, {F::Sleep1, 1000},
                                          {F::Sleep2, 75}};
        EXPECT_EQ(frames, sleep);
        // snore each time Sleep2 comes on show
        int snores = 0;
        for (const auto& s : app.toolkit.recordedSound().names())
            snores += s == "snore.wav";
        EXPECT_EQ(snores, 2);
    }
    {
        HeadlessApp app;
        startHatched(app);
        app.main().control("Command5").click();
        app.program->fly.window().requestClose(); // ends the flight at once
        ASSERT_TRUE(app.main().isShowing(F::Star1));
        auto frames = watch(app, 37);
        ASSERT_EQ(frames.size(), 37u);
        for (int i = 0; i < 36; ++i)
            EXPECT_EQ(frames[i], (Shown{F::Star1 + (i % 9), 100})) << i;
        app.toolkit.scriptedRandom().script(idle(5));
        EXPECT_EQ(frames[36].frame, F::Regular);
        EXPECT_EQ(app.main().star(), 0);
    }
}

TEST(Animation, DeadPetStaysStill)
{
    HeadlessApp app;
    startHatched(app);
    app.main().showFrame(Frame::Stage2);
    app.advance(10000);
    EXPECT_TRUE(app.main().isShowing(Frame::Stage2));
    EXPECT_TRUE(app.main().animationClock().running());
}

TEST(IconBlink, EyeCycleAndGameWindowsOneFrameBehind)
{
    HeadlessApp app;
    startHatched(app);
    auto& main = app.main();
    EXPECT_EQ(main.window().icon(), main.eye(Eye::Eye1));
    std::vector<std::pair<std::int64_t, const tk::Picture*>> changes;
    const tk::Picture* last = main.window().icon();
    while (app.toolkit.now() < 4500 && app.toolkit.step(5000)) {
        if (main.window().icon() != last) {
            changes.push_back({app.toolkit.now(), main.window().icon()});
            // the game windows show the frame from before the tick
            EXPECT_EQ(app.program->fly.window().icon(), last);
            EXPECT_EQ(app.program->hunt.window().icon(), last);
            EXPECT_EQ(app.program->train.window().icon(), last);
            last = main.window().icon();
        }
    }
    ASSERT_GE(changes.size(), 18u);
    // Eye2 at 50 ms, then every 50 ms to Eye9 and Eye1, which stays 2000 ms.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(changes[i].first, 50 * (i + 1)) << i;
        EXPECT_EQ(changes[i].second, main.eye(static_cast<Eye>((i + 1) % 9))) << i;
    }
    EXPECT_EQ(changes[9].first, 450 + 2000);
    EXPECT_TRUE(app.program->fly.window().exists());
    // A closed game window comes back at the next tick.
    app.program->hunt.window().close();
    EXPECT_FALSE(app.program->hunt.window().exists());
    app.advance(2000);
    EXPECT_TRUE(app.program->hunt.window().exists());
}
