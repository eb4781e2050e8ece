// The one fixture of the game tests: the headless program on the virtual
// clock with a hatched pet named Rex (age 5) loaded from its save file, and
// the icon clock's first tick run, so the three game windows exist. Short
// hands play a game as a user does: its button on the main window, presses
// on the field, ticks of the game's clock (`Timer1`, 25 ms). Tick j falls
// j x 25 ms after the button.
//
// GamePlay<G> is the program with game G ready, for a table of cases that
// wants a fresh program per case; GameTest<G> is the same as a gtest
// fixture. A game's own short hands (Fly's safe flights, Train's guess)
// are members too: a template only builds the ones a test uses.
#pragma once

#include "pet/save_record.h"
#include "support/headless_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace games_test {

using games::Glide;
using tk::MouseButton;

inline constexpr int kTickMs = 25;

// The three games: the window, the button that starts it and the needs of
// the pet the tests start with (hunger, fatigue, health, happiness).
struct Fly {
    static games::FlyWindow& of(app::Program& p) { return p.fly; }
    static constexpr const char* kButton = "Command5";
    static constexpr testing_support::Needs kNeeds{500, 500, 1500, 1200};
};
struct Hunt {
    static games::HuntWindow& of(app::Program& p) { return p.hunt; }
    static constexpr const char* kButton = "Command7";
    static constexpr testing_support::Needs kNeeds{100, 100, 2000, 2000};
};
struct Train {
    static games::TrainWindow& of(app::Program& p) { return p.train; }
    static constexpr const char* kButton = "Command6";
    static constexpr testing_support::Needs kNeeds{500, 500, 1000, 1500};
};

// Fly's column draws: Int(18 r / 3) is 0 or 1 for the left column, 2 or 3
// for the middle, 4 or 5 for the right.
inline constexpr double kDrawLeft = 0.0;
inline constexpr double kDrawMiddle = 0.5;
inline constexpr double kDrawRight = 0.9;

// Hunt's birds and clouds.
inline const std::array<const char*, 4> kMovers = {"Bird1", "Bird2", "Cloud1", "Cloud2"};

template <class G> class GamePlay {
public:
    GamePlay()
    {
        app.startSaved(5, G::kNeeds);
        app.advance(100);
    }

    testing_support::HeadlessApp app;

    auto& game() { return G::of(*app.program); }
    tk::Window& window() { return game().window(); }
    bool shown() { return window().visible(); }
    tk::Control& field(const std::string& name) { return window().control(name); }
    int left(const std::string& name) { return field(name).left(); }
    int top(const std::string& name) { return field(name).top(); }
    int petLeft() { return left("Dragon"); }
    int petTop() { return top("Dragon"); }
    tk::Timer& timer(const char* name)
    {
        for (auto& t : window().timers())
            if (t->name() == name)
                return *t;
        throw std::out_of_range(name);
    }
    tk::Timer& clock() { return timer("Timer1"); }

    tk::headless::ScriptedRandom& random() { return app.toolkit.scriptedRandom(); }
    int reseeds() { return random().reseeds(); }
    std::vector<std::string> sounds() { return app.toolkit.recordedSound().names(); }
    int soundCount(const std::string& name)
    {
        const auto names = sounds();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    void clearSounds() { app.toolkit.recordedSound().clear(); }

    // The game's button, as the user clicks it. From here on every draw
    // comes from `draws` (or else from the source's fixed fallback), and
    // only the game's sounds are heard.
    void start(std::vector<double> draws = {})
    {
        app.main().control(G::kButton).click();
        m_start = app.toolkit.now();
        random().clear();
        for (double r : draws)
            random().script(r);
        clearSounds();
    }
    // A press on the field (`Label1`), which the pet's own press matches.
    void press(MouseButton button) { field("Label1").mouseDown(button); }
    void ticks(int n) { app.advance(static_cast<std::int64_t>(n) * kTickMs); }
    // Runs the clock to tick j after the button (inclusive), or to `ms`.
    void toTick(int j) { toTime(static_cast<std::int64_t>(kTickMs) * j); }
    void toTime(std::int64_t ms) { app.advance(m_start + ms - app.toolkit.now()); }
    std::int64_t sinceStart() { return app.toolkit.now() - m_start; }

    // Fly. Every re-entry of the flight lands in the same column.
    void startWithEveryDrawIn(double r) { start(std::vector<double>(200, r)); }
    // The pet dodges everything in the left and middle columns: it glides
    // to the right column before the rock comes, and all draws stay left.
    void flySafelyOnTheRight()
    {
        startWithEveryDrawIn(kDrawLeft);
        press(MouseButton::Right);
        toTick(8);
        ASSERT_EQ(petLeft(), 3360);
    }
    // The pet waits for the rock in the left column to pass, slips behind
    // it into that column past the tree in the middle, and stays there
    // while all draws go right.
    void flySafelyOnTheLeft()
    {
        startWithEveryDrawIn(kDrawRight);
        toTick(27);
        press(MouseButton::Left);
        toTick(40);
        ASSERT_TRUE(shown());
        ASSERT_EQ(petLeft(), 0);
    }

    // Hunt. Puts the pet at a top it need not rest at, without a glide.
    void holdPetAt(int top) { field("Dragon").setTop(top); }

    // Train. Sends the pet to a lane and waits until it stands there.
    void goToLane(int lane)
    {
        press(lane == 1 ? MouseButton::Left : MouseButton::Right);
        app.advance(150);
    }
    // A click on the toy with the token draw scripted to `draw` (0 to 14).
    void guess(int draw)
    {
        random().script((draw + 0.5) / 15.0);
        field("Toy").click();
    }
    bool armed()
    {
        return field("Dragon").enabled() && field("Label1").enabled() && field("Toy").enabled();
    }
    bool disarmed()
    {
        return !field("Dragon").enabled() && !field("Label1").enabled() && !field("Toy").enabled();
    }
    float health() { return app.pet().health; }

private:
    std::int64_t m_start = 0;
};

template <class G> class GameTest : public ::testing::Test, public GamePlay<G> {
};

using FlyPlay = GamePlay<Fly>;
using HuntPlay = GamePlay<Hunt>;
using TrainPlay = GamePlay<Train>;
using FlyGame = GameTest<Fly>;
using HuntGame = GameTest<Hunt>;
using TrainGame = GameTest<Train>;

} // namespace games_test
