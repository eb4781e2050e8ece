/*
 * Plays a scripted user against app::Program over the headless toolkit, advancing virtual time in
 * 250 ms slices. play() waits for the main window, opens help once, then on each slice either
 * presses in the visible game, puts a tired pet to sleep, or starts the next of Fly, Hunt and
 * Train every 150 s. startGame and pressInGame add to m_figures, which play() resets and returns.
 * Each player saves into its own fresh folder, which is removed when the player is destroyed.
 */
#include "life_player.h"

#include <atomic>
#include <string>
#include <unistd.h>

namespace bench {

namespace {

constexpr std::int64_t kSliceMs = 250;      // the user looks this often
constexpr std::int64_t kPressEveryMs = 500; // a press in a game
constexpr std::int64_t kGameEveryMs = 150'000;
constexpr std::int64_t kLongestGameMs = 40'000;

std::filesystem::path freshFolder(const std::filesystem::path& base)
{
    // The process id plus a shared counter keep folders apart, both between players in one process
    // and between processes running at once.
    static std::atomic<int> counter{0};
    auto path =
        base / ("scalewick-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Emptied first, so a folder left behind under the same name starts clean.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

} // namespace

LifePlayer::LifePlayer(const std::filesystem::path& base)
    : m_folder(freshFolder(base)), m_store(m_folder), m_program(m_toolkit, m_store)
{
}

LifePlayer::~LifePlayer()
{
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
}

tk::Window* LifePlayer::gameShown()
{
    for (tk::Window* w :
         {&m_program.fly.window(), &m_program.hunt.window(), &m_program.train.window()})
        if (w->visible())
            return w;
    return nullptr;
}

void LifePlayer::startGame()
{
    auto& main = m_program.main;
    const char* buttons[] = {"Command5", "Command7", "Command6"}; // Fly, Hunt, Train
    tk::Control& button = main.control(buttons[m_nextGame % 3]);
    // A disabled button counts nothing and leaves m_nextGame as it is, so the same game is tried
    // again 150 s later.
    if (!button.enabled())
        return;
    ++m_nextGame;
    ++m_figures.games;
    ++m_figures.userEvents;
    m_gameStartedAt = m_toolkit.now();
    button.click();
}

void LifePlayer::pressInGame(tk::Window& game)
{
    ++m_figures.userEvents;
    if (m_toolkit.now() - m_gameStartedAt > kLongestGameMs) {
        game.requestClose();
        return;
    }
    // Presses alternate Left and Right. In Train, presses 3, 6 and so on click the toy instead,
    // because m_presses has already been incremented.
    const auto button = (m_presses++ % 2) ? tk::MouseButton::Right : tk::MouseButton::Left;
    if (&game == &m_program.train.window() && m_presses % 3 == 0)
        game.control("Toy").click();
    else
        game.control("Label1").mouseDown(button, 2400, 1200);
}

LifeFigures LifePlayer::play(int minutes)
{
    m_figures = {};
    const long ticksBefore = m_toolkit.ticksFired();
    m_toolkit.answerInput("Rex");
    m_program.start();
    auto& main = m_program.main;
    // The life is counted from the main window's creation (after the title).
    std::int64_t end = std::int64_t{minutes} * 60'000 + 20'000;
    std::int64_t nextGameAt = 0;
    std::int64_t nextPressAt = 0;
    bool helpOpened = false;
    while (m_toolkit.now() < end && !m_toolkit.quitRequested()) {
        m_toolkit.advance(kSliceMs);
        if (!main.exists())
            continue; // the title is still on
        if (!helpOpened) {
            end = m_toolkit.now() + std::int64_t{minutes} * 60'000;
            main.contentsCommand();
            helpOpened = true;
            nextGameAt = m_toolkit.now() + kGameEveryMs;
        }
        if (tk::Window* game = gameShown()) {
            if (m_toolkit.now() >= nextPressAt) {
                pressInGame(*game);
                nextPressAt = m_toolkit.now() + kPressEveryMs;
            }
            continue;
        }
        auto& sleep = main.control("Command8");
        // Sleep wins over starting a game whenever fatigue exceeds 1500.
        if (sleep.enabled() && sleep.caption() == "Sleep" && main.pet().fatigue > 1500) {
            ++m_figures.userEvents;
            sleep.click();
        } else if (m_toolkit.now() >= nextGameAt) {
            startGame();
            nextGameAt = m_toolkit.now() + kGameEveryMs;
        }
    }
    m_figures.ticks = m_toolkit.ticksFired() - ticksBefore;
    m_figures.finalAge = main.pet().age;
    m_figures.saves = static_cast<long>(main.pet().age);
    return m_figures;
}

} // namespace bench
