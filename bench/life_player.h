// A whole pet life on the virtual clock, played by a scripted user: the
// title runs to its end, the help menu stays open beside the main window,
// and the user plays a game every few minutes (Fly, Hunt and Train in
// turn, pressing now and then, closing a game that drags on) and puts the
// pet to sleep when it is tired. Every clock of every window runs.
#pragma once

#include "app/program.h"
#include "pet/save_store.h"
#include "toolkit/headless/headless_toolkit.h"

#include <cstdint>
#include <filesystem>

namespace bench {

struct LifeFigures {
    long ticks = 0;      // clock ticks fired
    long userEvents = 0; // clicks, presses and closes
    long games = 0;
    long saves = 0; // life-clock minutes (each one writes the file)
    double finalAge = 0;
};

class LifePlayer {
public:
    // The save file lives in a fresh folder under `base`.
    explicit LifePlayer(const std::filesystem::path& base = std::filesystem::temp_directory_path());
    ~LifePlayer();
    LifePlayer(const LifePlayer&) = delete;
    LifePlayer& operator=(const LifePlayer&) = delete;

    // Plays `minutes` virtual minutes from the program's start.
    LifeFigures play(int minutes);

private:
    tk::Window* gameShown();
    void startGame();
    void pressInGame(tk::Window& game);

    std::filesystem::path m_folder;
    tk::headless::HeadlessToolkit m_toolkit;
    pet::SaveStore m_store;
    app::Program m_program;
    LifeFigures m_figures;
    std::int64_t m_gameStartedAt = 0;
    int m_nextGame = 0;
    int m_presses = 0;
};

} // namespace bench
