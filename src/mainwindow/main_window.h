// Form1, the main window: it owns the pet's record, shows it (caption, age,
// four bars, the pet view and the blinking eye icon), runs its five clocks
// and offers every command. The help windows read it directly; the game
// windows see it only as their host (games/game_host.h).
#pragma once

#include "assets/frames.h"
#include "games/game_host.h"
#include "mainwindow/care_call.h"
#include "mainwindow/idle_animation.h"
#include "mainwindow/start_with_desktop.h"
#include "pet/pet_state.h"
#include "pet/save_store.h"
#include "toolkit/toolkit.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace mainwindow {

using assets::Eye;
using assets::Frame;

// The autostart entry's file name: the menu entry's, so a desktop that
// lists what starts with it shows the pet's name and icon.
std::string startWithDesktopEntryName();

enum class GameKind { Fly, Hunt, Train };

struct PlayedGame {
    GameKind kind;
    games::Game* game; // never null
};

// The windows the main window hands over to: its games (their captions,
// icons and closing follow this order) and the help.
struct Partners {
    std::vector<PlayedGame> games;
    tk::Window* help = nullptr; // the help menu, which F1 and Contents show
};

// The session's life, as one value. Every save is written until the
// session's last one (Ended); a failed save is told to the user only
// before the ending has begun; the session's end and checkpoints save
// only a pet that the start-up has made (Running or Ending).
enum class Session { Starting, Running, Ending, Ended };

// How the last save went: a failure is told once until a save succeeds.
enum class LastSave { None, Written, Failed, FailedTold };

class MainWindow : public games::GameHost {
public:
    MainWindow(tk::Toolkit& toolkit, pet::SaveStore& store);
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    void connect(Partners partners) { m_partners = partners; }

    // Creates the window (once): start-up from "dragon.dat" or the first
    // run, clocks started. It stays hidden until show().
    void create();
    bool exists() const { return m_window.exists(); }
    void show() { m_window.show(); }

    tk::Window& window() { return m_window; }
    tk::Toolkit& toolkit() { return m_toolkit; }
    pet::PetState& pet() { return m_pet; }
    const pet::PetState& pet() const { return m_pet; }

    // Clocks: needs, life, animation, icon, sound.
    tk::Timer& needsClock() { return *m_needsClock; }
    tk::Timer& lifeClock() { return *m_lifeClock; }
    tk::Timer& animationClock() { return *m_animationClock; }
    tk::Timer& iconClock() { return *m_iconClock; }
    tk::Timer& soundClock() { return *m_soundClock; }

    // Bars: each top becomes 2600 (the line they stand on) minus its height.
    void barRefresh();

    // Frames of the pet view.
    const tk::Picture* frame(Frame f) const { return m_frames[static_cast<std::size_t>(f)]; }
    const tk::Picture* eye(Eye e) const { return m_eyes[static_cast<std::size_t>(e)]; }
    void showFrame(Frame f);
    const tk::Picture* currentFrame() const { return m_dragon->picture(); }
    // The frame shown, or Frame::Count for a picture that is no frame store.
    Frame currentFrameId() const;
    bool isShowing(Frame f) const { return currentFrame() == frame(f); }

    // The main window's sound: declines when sounds are off or the pet is
    // dead. The game windows' sound declines only when sounds are off.
    void playSound(std::string_view file);
    void playGameSound(std::string_view file) override;
    // The way back from a game (see games::GameHost).
    void gameEnded(const games::GameEnd& end) override;

    void setName(std::string name);
    void setSoundInterval(int ms);
    void setAge(double age, bool plainText = false);

    // Stage operations.
    void showEgg();
    void disableCareButtons();
    void enableCareButtons();
    void showDead();

    // Clock handlers and the direct needs-clock run.
    void needsTick();
    void lifeTick();
    void animationStep();
    void iconStep();
    void soundTick();

    // Commands.
    void flyCommand();
    void trainCommand();
    void huntCommand();
    void sleepCommand();
    void newCommand();
    void exitCommand();
    void statusCommand();
    void aboutCommand();
    void contentsCommand();
    void enabledCommand();
    void frequencyCommand();
    // Options, Start with the Desktop: writes or removes the autostart
    // entry, whose presence is the item's check mark.
    void startWithDesktopCommand();

    // Response hooks of the life clock; they do nothing.
    void Hunger_Response() {}
    void Fatigue_Response() {}
    void Health_Response() {}
    void Happy_Response() {}

    // Hidden values of the animation and the sounds.
    const std::string& act() const { return m_idle.act; }
    int star() const { return m_idle.star; }
    const std::string& wave() const { return m_wave; }

    tk::Control& control(const std::string& name) { return m_window.control(name); }
    tk::Menu& fileMenu() { return m_fileMenu; }
    tk::Menu& optionsMenu() { return m_optionsMenu; }
    tk::Menu& helpMenu() { return m_helpMenu; }

    // The session ends (logging out, a signal, the session manager): the
    // record the close box writes, with no game's effect, then the program
    // ends at once. Nothing is written before the start-up made a pet.
    void sessionEnds();
    // The session is saved and goes on (a session manager's checkpoint):
    // the same record, and the pet lives on. A failure is told by the next
    // save of the life clock, not by a box the session manager would wait
    // for.
    void saveNow();
    // The program is being torn down outside the event loop (the display
    // connection broke): the same record, and nothing more.
    void lastSave();
    // The window to bring to the front when the pet is asked for again: the
    // main window, or the game it is playing.
    tk::Window& frontWindow();

    // The life stage the pet view shows: an egg frame, the dead frame, or
    // any other (a hatched pet).
    LifeStage lifeStage() const;
    // What the pet suffers from, as the last look at it found.
    const CareState& careState() const { return m_care; }

    // Tells whether the last save reached the disk.
    bool lastSaveFailed() const
    {
        return m_lastSave == LastSave::Failed || m_lastSave == LastSave::FailedTold;
    }
    Session session() const { return m_session; }

private:
    void buildLayout();
    void buildMenus();
    void startUp();
    bool loadRecord();
    void firstRun();
    void save(bool tellFailure = true);
    void saveRecord(const std::string& bytes, bool tellFailure = true);
    void closing();
    void setGameButtons(bool enabled);
    void setGameCaptions();
    void startGame(GameKind kind, bool starPace = false);
    void beginEnding();
    void stopClocksForGame(bool starPace);
    void lookAtThePet(bool mayCall);
    void readStartWithDesktop();

    tk::Toolkit& m_toolkit;
    pet::SaveStore& m_store;
    tk::Window m_window;
    Partners m_partners;
    pet::PetState m_pet;

    tk::Control* m_dragon = nullptr;
    tk::Control* m_life = nullptr;
    tk::Control* m_bars[4] = {};
    tk::Control* m_flyButton = nullptr;
    tk::Control* m_trainButton = nullptr;
    tk::Control* m_huntButton = nullptr;
    tk::Control* m_sleepButton = nullptr;
    tk::Timer* m_needsClock = nullptr;
    tk::Timer* m_lifeClock = nullptr;
    tk::Timer* m_animationClock = nullptr;
    tk::Timer* m_iconClock = nullptr;
    tk::Timer* m_soundClock = nullptr;

    std::array<const tk::Picture*, assets::kFrameCount> m_frames{};
    std::array<const tk::Picture*, assets::kEyeCount> m_eyes{};

    tk::Menu m_fileMenu;
    tk::Menu m_optionsMenu;
    tk::Menu m_helpMenu;

    StartWithDesktop m_startWithDesktop;
    CareState m_care;

    IdleState m_idle; // the act and the star passes; the frame is the view's
    std::string m_wave;
    Session m_session = Session::Starting;
    LastSave m_lastSave = LastSave::None;
};

} // namespace mainwindow
