// A hatched pet named Rex, ready to fly, on the virtual clock. Flight ticks
// are counted from the press of Fly: tick j falls j x 25 ms after it, and
// the seconds clock's tick s at s x 1000 ms, just after flight tick 40 s.
#pragma once

#include "games/fly/fly_rules.h"
#include "games/fly/fly_window.h"
#include "pet/save_record.h"
#include "support/headless_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace fly_test {

using games::Glide;
using tk::MouseButton;

// Draws that put an obstacle in a column: Int(18 r / 3) is 0 or 1 for the
// left column, 2 or 3 for the middle, 4 or 5 for the right.
inline constexpr double kDrawLeft = 0.0;
inline constexpr double kDrawMiddle = 0.5;
inline constexpr double kDrawRight = 0.9;

class FlyGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.startSaved(5, {500, 500, 1500, 1200});
        // The icon clock's first tick has made the Fly window exist.
        app.advance(100);
    }

    games::FlyWindow& fly() { return app.program->form2; }
    tk::Window& window() { return fly().window(); }
    tk::Control& field(const char* name) { return window().control(name); }
    tk::Control& dragon() { return field("Dragon"); }
    int petLeft() { return dragon().left(); }
    bool flying() { return window().visible(); }
    tk::Timer& timer(const char* name)
    {
        for (auto& t : window().timers())
            if (t->name() == name)
                return *t;
        throw std::out_of_range(name);
    }

    // Presses Fly; from here on every draw comes from `draws`, or else
    // from the fixed fallback (which none of these flights reach).
    void pressFly(std::vector<double> draws = {})
    {
        app.form1().control("Command5").click();
        m_start = app.toolkit.now();
        auto& random = app.toolkit.scriptedRandom();
        random.clear();
        for (double r : draws)
            random.script(r);
    }
    // Every re-entry of the flight lands in the same column.
    void pressFlyAllDrawsIn(double r) { pressFly(std::vector<double>(200, r)); }

    // Runs the clock to flight tick j (inclusive).
    void toTick(int j) { toTime(25 * j); }
    // Runs the clock to `ms` after the press of Fly.
    void toTime(std::int64_t ms) { app.advance(m_start + ms - app.toolkit.now()); }
    std::int64_t sinceFly() { return app.toolkit.now() - m_start; }

    void pressLabel(MouseButton b) { field("Label1").mouseDown(b, 2400, 1200); }

    int sounds(const std::string& name)
    {
        const auto names = app.toolkit.recordedSound().names();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    // The pet dodges everything in the left and middle columns: it glides
    // to the right column before the rock comes, and all draws stay left.
    void flySafelyOnTheRight()
    {
        pressFlyAllDrawsIn(kDrawLeft);
        pressLabel(MouseButton::Right);
        toTick(8);
        ASSERT_EQ(petLeft(), 3360);
    }
    // The pet waits for the rock in the left column to pass, slips behind
    // it into that column past the tree in the middle, and stays there
    // while all draws go right.
    void flySafelyOnTheLeft()
    {
        pressFlyAllDrawsIn(kDrawRight);
        toTick(27);
        pressLabel(MouseButton::Left);
        toTick(40);
        ASSERT_TRUE(flying());
        ASSERT_EQ(petLeft(), 0);
    }

    testing_support::HeadlessApp app;

private:
    std::int64_t m_start = 0;
};

} // namespace fly_test
