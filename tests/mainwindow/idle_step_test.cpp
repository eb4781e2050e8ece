// The animation clock's step as a value: the frame it shows next, the
// interval it sets and the hidden values it keeps, from the frame on show
// and a scripted draw, with no window at all.
#include "mainwindow/idle_animation.h"
#include "toolkit/headless/headless_toolkit.h"

#include <gtest/gtest.h>

#include <optional>

using assets::Frame;
using mainwindow::nextIdleStep;

namespace {

// Each case feeds a state and scripted draws to nextIdleStep and checks the whole step. A rest of
// Int(7500 r) ms gives 3750 for r = 0.5, and r = 0 gives 0, shown as a 25 ms tick. A draw of 4/40
// after act "lean" is thrown away and drawn again, so the second draw, 0.0, picks Blink1.
TEST(IdleStep, FromEachKindOfFrame)
{
    // The frame, the act and the star passes, before or after the step.
    struct State {
        Frame frame;
        // The last animation's name, which a draw from Regular must not repeat. It is empty during
        // the stars.
        const char* act;
        // Star passes so far. Past the fourth, Regular shows for 1000 ms and this resets to 0.
        int star;
    };
    struct Case {
        const char* what;
        State now;
        // Values handed to the scripted random in order; every one must be consumed.
        std::vector<double> draws;
        // nullopt means the frame on show stays, as for the dead pet, a pause or Frame::Count.
        std::optional<Frame> show;
        // nullopt means the clock's interval is left unchanged.
        std::optional<int> intervalMs;
        State next;
        // Set only in the sleeping case.
        bool snore = false;
    };
    // clang-format off
    const Case cases[] = {
        {"a row that keeps the interval and names the act", {Frame::Blink1, "up", 0}, {},
         Frame::Blink2, std::nullopt, {Frame::Blink2, "blink", 0}},
        {"a row that sets the interval", {Frame::Blink4, "blink", 0}, {},
         Frame::Blink5, 500, {Frame::Blink5, "blink", 0}},
        {"the last frame rests for Int(7500 r) ms", {Frame::Lean9, "lean", 0}, {0.5},
         Frame::Regular, 3750, {Frame::Regular, "lean", 0}},
        {"a rest of 0 ms is one tick", {Frame::Up7, "up", 0}, {0.0},
         Frame::Regular, 25, {Frame::Regular, "up", 0}},
        {"a star pass counts", {Frame::Star1, "", 2}, {},
         Frame::Star2, std::nullopt, {Frame::Star2, "", 3}},
        {"the stars go round until the fourth pass", {Frame::Star9, "", 3}, {},
         Frame::Star1, std::nullopt, {Frame::Star1, "", 3}},
        {"after the fourth pass Regular stays a second", {Frame::Star9, "", 4}, {},
         Frame::Regular, 1000, {Frame::Regular, "", 0}},
        {"the sleeping pet snores", {Frame::Sleep1, "nose", 0}, {},
         Frame::Sleep2, 75, {Frame::Sleep2, "nose", 0}, true},
        {"Regular draws v = Int(40 r): 2 is up", {Frame::Regular, "blink", 0}, {2.0 / 40},
         Frame::Up1, 25, {Frame::Up1, "blink", 0}},
        {"never the same animation twice: draws again", {Frame::Regular, "lean", 0},
         {4.0 / 40, 0.0}, Frame::Blink1, 25, {Frame::Blink1, "lean", 0}},
        {"a pause keeps Regular for 3 s", {Frame::Regular, "up", 0}, {5.0 / 40},
         std::nullopt, 3000, {Frame::Regular, "up", 0}},
        {"the dead pet stays", {Frame::Stage2, "nose", 1}, {},
         std::nullopt, std::nullopt, {Frame::Stage2, "nose", 1}},
        {"a picture that is no frame stays", {Frame::Count, "", 0}, {},
         std::nullopt, std::nullopt, {Frame::Count, "", 0}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tk::headless::ScriptedRandom random;
        for (double r : c.draws)
            random.script(r);
        // Only the state and the random source go in; no window or toolkit is built.
        const auto step = nextIdleStep({c.now.frame, c.now.act, c.now.star}, random);
        EXPECT_EQ(step.show, c.show);
        EXPECT_EQ(step.intervalMs, c.intervalMs);
        EXPECT_EQ(step.next.frame, c.next.frame);
        EXPECT_EQ(step.next.act, c.next.act);
        EXPECT_EQ(step.next.star, c.next.star);
        EXPECT_EQ(step.snore, c.snore);
        // An unused draw means the step drew fewer values than the case expects.
        EXPECT_EQ(random.pending(), 0u) << "every scripted draw is used";
        // One reseed is counted per draw, so two draws must give two reseeds.
        EXPECT_EQ(random.reseeds(), static_cast<int>(c.draws.size()))
            << "a reseed before each draw";
    }
}

} // namespace
