// A hatched pet named Rex on the headless program, with the game windows
// in existence (the icon clock has ticked), ready to hunt.
#pragma once

#include "pet/save_record.h"
#include "support/headless_app.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

namespace hunt_test {

inline constexpr int kTickMs = 25;

class HuntApp {
public:
    testing_support::HeadlessApp app;

    HuntApp()
    {
        app.startSaved(5, {100, 100, 2000, 2000});
        app.advance(100);
    }

    games::HuntWindow& hunt() { return app.program->form3; }
    tk::Window& window() { return hunt().window(); }
    tk::Control& control(const std::string& name) { return window().control(name); }
    int left(const std::string& name) { return control(name).left(); }
    int top(const std::string& name) { return control(name).top(); }
    int petTop() { return top("Dragon"); }
    tk::headless::ScriptedRandom& random() { return app.toolkit.scriptedRandom(); }
    tk::headless::RecordingSound& sound() { return app.toolkit.recordedSound(); }

    // The Hunt button, as the user clicks it; from here on only the hunt
    // draws, so the script and the sounds start clean.
    void startHunt(std::initializer_list<double> rows = {})
    {
        app.form1().control("Command7").click();
        random().clear();
        random().script(rows);
        sound().clear();
    }
    void ticks(int n) { app.advance(static_cast<std::int64_t>(n) * kTickMs); }
    void pressSky(tk::MouseButton b) { control("Label1").mouseDown(b); }
    // Puts the pet at a top it need not rest at, without a glide.
    void holdPetAt(int top) { control("Dragon").setTop(top); }
};

inline const std::array<const char*, 4> kMovers = {"Bird1", "Bird2", "Cloud1", "Cloud2"};

} // namespace hunt_test
