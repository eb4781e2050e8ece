// The games over a host of the test's own, with no main window at all: a
// game asks its host for the game sound and, once at its end, hands the pet
// back with its effect and the frame to show, while its window is still on
// show (the host comes back before the game hides).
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
    std::optional<mainwindow::Frame> frame;
    bool gameShownAtEnd = false;
};

struct Needs {
    float hunger, health, happiness;
};

// A game closed by its close box at once, before any tick.
template <class Window>
RecordingHost closedAtOnce(Needs before)
{
    tk::headless::HeadlessToolkit toolkit;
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

TEST(GameHost, FlyHandsBackACheeredPetWithTheStars)
{
    const RecordingHost host = closedAtOnce<games::FlyWindow>({700, 1500, 1200});
    EXPECT_EQ(host.ends, 1);
    EXPECT_TRUE(host.gameShownAtEnd);
    EXPECT_EQ(host.frame, mainwindow::Frame::Star1);
    EXPECT_EQ(host.pet.happiness, 1700);
    EXPECT_EQ(host.pet.health, 1500);
    EXPECT_EQ(host.pet.hunger, 700);
    EXPECT_EQ(host.sounds, std::vector<std::string>{"ow.wav"});
}

TEST(GameHost, HuntHandsBackAFedPetAndLeavesTheView)
{
    const RecordingHost host = closedAtOnce<games::HuntWindow>({1500, 1500, 1200});
    EXPECT_EQ(host.ends, 1);
    EXPECT_TRUE(host.gameShownAtEnd);
    EXPECT_EQ(host.frame, std::nullopt);
    EXPECT_EQ(host.pet.hunger, 1000);
    EXPECT_EQ(host.pet.health, 1500);
    EXPECT_EQ(host.pet.happiness, 1200);
    EXPECT_EQ(host.sounds, std::vector<std::string>{"burp.wav"});
}

TEST(GameHost, TrainHandsBackATrainedPetSilently)
{
    const RecordingHost host = closedAtOnce<games::TrainWindow>({700, 1000, 1200});
    EXPECT_EQ(host.ends, 1);
    EXPECT_TRUE(host.gameShownAtEnd);
    EXPECT_EQ(host.frame, std::nullopt);
    EXPECT_EQ(host.pet.health, 1500);
    EXPECT_EQ(host.pet.hunger, 700);
    EXPECT_EQ(host.pet.happiness, 1200);
    EXPECT_TRUE(host.sounds.empty());
}

} // namespace
