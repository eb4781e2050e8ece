// The games over a host of the test's own, with no main window at all: a
// game asks its host for the game sound and, once at its end, hands the pet
// back with its effect and the frame to show, while its window is still on
// show (the host comes back before the game hides).
#include "assets/catalogue.h"
#include "games/fly/fly_window.h"
#include "games/game_host.h"
#include "games/hunt/hunt_window.h"
#include "games/train/train_window.h"
#include "toolkit/headless/headless_toolkit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

class RecordingHost : public games::GameHost {
public:
    void playGameSound(std::string_view file) override { sounds.emplace_back(file); }
    void gameEnded(const games::GameEnd& end) override
    {
        ++ends;
        frame = end.frame;
        pet = end.effect(pet);
        gameShownAtEnd = game && game->window().visible();
    }

    games::Game* game = nullptr;
    pet::PetState pet;
    std::vector<std::string> sounds;
    int ends = 0;
    std::optional<assets::Frame> frame;
    bool gameShownAtEnd = false;
};

struct Needs {
    float hunger, health, happiness;
};

// A game closed by its close box at once, before any tick.
template <class Window> RecordingHost closedAtOnce(Needs before)
{
    tk::headless::HeadlessToolkit toolkit{assets::isPictureKey};
    RecordingHost host;
    host.pet.hunger = before.hunger;
    host.pet.health = before.health;
    host.pet.happiness = before.happiness;
    Window game(toolkit, host);
    host.game = &game;
    game.begin();
    game.window().show();
    game.window().requestClose();
    EXPECT_FALSE(game.window().visible());
    return host;
}

TEST(GameHost, EachGameHandsBackItsPetOnceWhileItsWindowIsShown)
{
    using assets::Frame;
    struct Case {
        const char* game;
        RecordingHost (*closedAtOnce)(Needs);
        Needs before, after;
        std::optional<Frame> frame;
        std::vector<std::string> sounds;
    };
    // clang-format off
    //   hunger, health, happiness before and after
    const Case cases[] = {
        {"Fly: cheered up, with the stars", closedAtOnce<games::FlyWindow>, {700, 1500, 1200},
         {700, 1500, 1700}, Frame::Star1, {"ow.wav"}},
        {"Hunt: fed, the view left as it is", closedAtOnce<games::HuntWindow>, {1500, 1500, 1200},
         {1000, 1500, 1200}, std::nullopt, {"burp.wav"}},
        {"Train: trained, silently", closedAtOnce<games::TrainWindow>, {700, 1000, 1200},
         {700, 1500, 1200}, std::nullopt, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        const RecordingHost host = c.closedAtOnce(c.before);
        EXPECT_EQ(host.ends, 1);
        EXPECT_TRUE(host.gameShownAtEnd) << "the host comes back before the game hides";
        EXPECT_EQ(host.frame, c.frame);
        EXPECT_EQ(host.pet.hunger, c.after.hunger);
        EXPECT_EQ(host.pet.health, c.after.health);
        EXPECT_EQ(host.pet.happiness, c.after.happiness);
        EXPECT_EQ(host.sounds, c.sounds);
    }
}

} // namespace
