// A hatched pet (age 5) loaded from its save file, the program running on
// the virtual clock, and short hands for playing the Train game as a user
// does: the Train button, presses on the field, clicks on the toy.
#pragma once

#include "games/train/train_window.h"
#include "pet/save_record.h"
#include "support/headless_app.h"

#include <gtest/gtest.h>

namespace train_test {

using tk::MouseButton;

class TrainGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.startSaved(5, {500, 500, 1000, 1500});
        // The icon clock's first tick has brought the game windows into being.
        app.advance(100);
    }

    games::TrainWindow& train() { return app.program->form4; }
    tk::Window& window() { return train().window(); }
    tk::Control& field(const char* name) { return window().control(name); }
    tk::Timer& clock() { return train().trainClock(); }
    int top() { return field("Dragon").top(); }
    float health() { return app.pet().health; }

    void openGame() { app.form1().control("Command6").click(); }
    void press(MouseButton button) { field("Label1").mouseDown(button); }
    // Sends the pet to a lane and waits until it stands there.
    void goToLane(int lane)
    {
        press(lane == 1 ? MouseButton::Left : MouseButton::Right);
        app.advance(150);
    }
    // A click on the toy with the token draw scripted to `draw` (0 to 14).
    void guess(int draw)
    {
        app.toolkit.scriptedRandom().script((draw + 0.5) / 15.0);
        field("Toy").click();
    }
    bool armed() { return field("Dragon").enabled() && field("Label1").enabled() && field("Toy").enabled(); }
    bool disarmed()
    {
        return !field("Dragon").enabled() && !field("Label1").enabled() && !field("Toy").enabled();
    }
    std::vector<std::string> sounds() { return app.toolkit.recordedSound().names(); }
    void clearSounds() { app.toolkit.recordedSound().clear(); }
    int reseeds() { return app.toolkit.scriptedRandom().reseeds(); }

    testing_support::HeadlessApp app;
};

} // namespace train_test
