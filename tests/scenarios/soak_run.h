// A random user on the whole headless program for hours of virtual time:
// presses with every button on every control of whatever window shows,
// keys, menu choices, junk typed into input boxes, closes of any window
// (closing the main window ends the program, which is started again on
// its own file), sleep and wake, new pets and games. After every event
// (each clock tick and each user action) the run checks what must always
// hold, and every record the program saves is checked as it is written.
#pragma once

#include "app/program.h"
#include "pet/save_store.h"
#include "support/headless_app.h"
#include "toolkit/headless/headless_toolkit.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>

namespace scenarios {

struct SoakFigures {
    long events = 0;
    long ticks = 0;
    long actions = 0;
    long saves = 0;
    long lifeTicks = 0;
    long restarts = 0;
    long inputs = 0;
    long gamesStarted = 0;
    long newPets = 0;
};

class SoakRun {
public:
    explicit SoakRun(std::uint32_t seed);
    ~SoakRun();
    SoakRun(const SoakRun&) = delete;
    SoakRun& operator=(const SoakRun&) = delete;

    // Runs `virtualMs` of virtual time; stops at the first broken rule.
    SoakFigures run(std::int64_t virtualMs);
    // The first broken rule, with the event that broke it; empty if none.
    const std::string& failure() const { return m_failure; }

private:
    void boot();
    void shutDown();
    void userAction();
    void checkAfterEvent();
    void checkLifeTick();
    void checkSave();
    void checkFileAtQuit();
    void fail(const std::string& what);
    std::string answer();
    std::string describe() const;

    testing_support::TempFolder m_folder;
    std::unique_ptr<tk::headless::HeadlessToolkit> m_toolkit;
    std::unique_ptr<pet::SaveStore> m_store;
    std::unique_ptr<app::Program> m_program;
    std::mt19937 m_rng;
    SoakFigures m_figures;
    std::string m_failure;
    std::string m_lastAction;
    std::string m_lastAnswer;
    std::string m_lastSaved;
    bool m_lastPromptWasName = false;
    bool m_expectSavedPet = false;
};

} // namespace scenarios
