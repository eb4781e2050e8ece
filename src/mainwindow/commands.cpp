// Form1's commands: the pop-up menus, the care buttons, New, Exit, the
// main window's closing, Status, About and Contents.
#include "mainwindow/main_window.h"

#include "pet/clocks.h"
#include "pet/save_record.h"
#include "pet/score.h"
#include "scalewick_config.h"

namespace mainwindow {

std::string startWithDesktopEntryName()
{
    return std::string(SCALEWICK_APP_ID) + ".desktop";
}

void MainWindow::buildMenus()
{
    // The menus as they read, item by item.
    // clang-format off
    m_fileMenu = tk::Menu{
        .name = "File",
        .caption = "File",
        .items = {
            {.name = "New", .caption = "&New", .onClick = [this] { newCommand(); }},
            {.name = "Exit", .caption = "&Exit", .onClick = [this] { exitCommand(); }},
        },
    };

    m_optionsMenu = tk::Menu{
        .name = "Options",
        .caption = "Options",
        .items = {
            {.name = "Sounds",
             .caption = "&Sounds",
             .children = {
                 {.name = "ENAB", .caption = "&Enabled", .checked = true,
                  .onClick = [this] { enabledCommand(); }},
                 {.name = "FREQ", .caption = "&Frequency",
                  .onClick = [this] { frequencyCommand(); }},
             }},
            {.name = "Status", .caption = "&Status", .onClick = [this] { statusCommand(); }},
            {.name = "AUTO", .caption = "Start with the &Desktop",
             .onClick = [this] { startWithDesktopCommand(); }},
        },
    };

    m_helpMenu = tk::Menu{
        .name = "Help",
        .caption = "Help",
        .items = {
            {.name = "About", .caption = "&About", .onClick = [this] { aboutCommand(); }},
            {.name = "Cont", .caption = "&Contents", .shortcut = "F1",
             .onClick = [this] { contentsCommand(); }},
        },
    };
    // clang-format on

    // The buttons at the top pop their menus up just below themselves, the
    // Options and Help menus a little to the left of their buttons.
    struct MenuButton {
        const char* button;
        tk::Menu MainWindow::*menu;
        int leftOfButton; // twips
    };
    static constexpr int kBelowButtonTop = 295;
    // clang-format off
    static constexpr MenuButton kMenuButtons[] = {
        {"Command1", &MainWindow::m_fileMenu, 0},
        {"Command2", &MainWindow::m_optionsMenu, 100},
        {"Command3", &MainWindow::m_helpMenu, 250},
    };
    // clang-format on
    for (const MenuButton& b : kMenuButtons) {
        tk::Control& button = m_window.control(b.button);
        button.onClick = [this, &button, b] {
            if (b.menu == &MainWindow::m_optionsMenu)
                readStartWithDesktop();
            m_window.popupMenu(this->*b.menu, button.left() - b.leftOfButton,
                               button.top() + kBelowButtonTop);
        };
    }
}

// The entry is the item's only state: read each time the menu shows. A
// program that is not installed has no launcher to start, and the item is
// greyed.
void MainWindow::readStartWithDesktop()
{
    tk::MenuItem* item = m_optionsMenu.find("AUTO");
    item->enabled = m_startWithDesktop.available();
    item->checked = m_startWithDesktop.on();
}

void MainWindow::startWithDesktopCommand()
{
    if (!m_startWithDesktop.available())
        return;
    const bool on = !m_startWithDesktop.on();
    if (!m_startWithDesktop.set(on))
        m_toolkit.messageBox(
            std::string(on ? "Scalewick could not write \"" : "Scalewick could not remove \"") +
            m_startWithDesktop.entryPath().string() + "\".");
}

namespace {

const char* captionSuffix(GameKind kind)
{
    switch (kind) {
    case GameKind::Fly: return " (Flying)";
    case GameKind::Hunt: return " (Hunting)";
    case GameKind::Train: return " (Training)";
    }
    return "";
}

} // namespace

void MainWindow::setGameCaptions()
{
    for (const PlayedGame& g : m_partners.games)
        g.game->window().setCaption(m_pet.name + captionSuffix(g.kind));
}

// The needs, animation and sound clocks rest while a game is shown; the
// life clock and the icon clock run on, so the pet ages and is saved.
void MainWindow::stopClocksForGame(bool starPace)
{
    m_needsClock->setEnabled(false);
    if (starPace)
        m_animationClock->setInterval(kStarPaceMs);
    m_animationClock->setEnabled(false);
    m_soundClock->setEnabled(false);
}

void MainWindow::startGame(GameKind kind, bool starPace)
{
    games::Game* game = nullptr;
    for (const PlayedGame& g : m_partners.games)
        if (g.kind == kind)
            game = g.game;
    if (m_pet.asleep || !game)
        return;
    stopClocksForGame(starPace);
    game->begin();
    m_window.hide();
    // The game shows as the pet is now, pinned or not, and never minimised,
    // however its window was left at the end of the last game.
    game->window().showPinnedAs(m_window);
}

void MainWindow::gameEnded(const games::GameEnd& end)
{
    m_needsClock->setEnabled(true);
    m_lifeClock->setEnabled(true);
    if (end.frame)
        m_animationClock->setInterval(kStarPaceMs);
    m_animationClock->setEnabled(true);
    m_soundClock->setEnabled(true);
    if (end.frame)
        showFrame(*end.frame);
    if (end.effect)
        m_pet = end.effect(m_pet);
    barRefresh();
    show();
}

void MainWindow::flyCommand()
{
    startGame(GameKind::Fly, /*starPace*/ true);
}
void MainWindow::trainCommand()
{
    startGame(GameKind::Train);
}
void MainWindow::huntCommand()
{
    startGame(GameKind::Hunt);
}

void MainWindow::sleepCommand()
{
    if (m_sleepButton->caption() == "Sleep") {
        m_pet.asleep = true;
        setName(m_pet.name + pet::kSleepingSuffix);
        m_sleepButton->setCaption("Wake Up");
        for (auto* b : {m_flyButton, m_trainButton, m_huntButton})
            b->setEnabled(false);
        m_animationClock->setInterval(kSleepStartMs);
        m_animationClock->setEnabled(true);
        m_soundClock->setEnabled(false);
        showFrame(Frame::Sleep1);
    } else {
        m_pet.asleep = false;
        setName(pet::withoutSleepingSuffix(m_pet.name));
        m_sleepButton->setCaption("Sleep");
        for (auto* b : {m_flyButton, m_trainButton, m_huntButton})
            b->setEnabled(true);
        m_soundClock->setEnabled(true);
        showFrame(Frame::Regular);
    }
}

void MainWindow::newCommand()
{
    std::string name = m_toolkit.inputBox("Please Enter A Name For Your Dragon:");
    if (name.empty())
        return;
    saveRecord(pet::encode(pet::newPetRecord(name, m_pet.soundEnabled, m_pet.soundInterval)));
    showEgg();
    setName(std::move(name));
    pet::makeNewPet(m_pet, m_pet.name);
    setAge(0, true);
    needsTick();
    showEgg();
    disableCareButtons();
    barRefresh();
    if (!m_store.readable())
        m_toolkit.messageBox(
            "If this is your first dragon, you may want to read the help file now.");
}

// Exit, the close box and the session's end begin the ending, unless the
// session's last save is already made.
void MainWindow::beginEnding()
{
    if (m_session != Session::Ended)
        m_session = Session::Ending;
}

void MainWindow::exitCommand()
{
    beginEnding();
    save();
    for (const PlayedGame& g : m_partners.games)
        g.game->window().close();
    m_window.close();
}

void MainWindow::closing()
{
    beginEnding();
    save();
    m_session = Session::Ended;
    m_toolkit.quit();
}

void MainWindow::lastSave()
{
    if (m_session != Session::Running && m_session != Session::Ending)
        return;
    beginEnding();
    save();
    m_session = Session::Ended;
}

void MainWindow::sessionEnds()
{
    lastSave();
    m_toolkit.quit();
}

void MainWindow::saveNow()
{
    if (m_session != Session::Running && m_session != Session::Ending)
        return;
    save(false);
}

tk::Window& MainWindow::frontWindow()
{
    // Before the pet is made (the name prompt is open), nothing is shown.
    if (m_session == Session::Starting || m_window.visible())
        return m_window;
    for (const PlayedGame& g : m_partners.games)
        if (g.game->window().visible())
            return g.game->window();
    m_window.show();
    return m_window;
}

void MainWindow::statusCommand()
{
    for (const auto& text : pet::statusMessages(m_pet))
        m_toolkit.messageBox(text);
}

void MainWindow::aboutCommand()
{
    m_toolkit.messageBox("Scalewick Version " SCALEWICK_VERSION
                         "\rA dragon that lives on your desktop.\r"
                         "Copyright (C) 2026 the Scalewick Hatchery. Free software, pictures "
                         "and sounds included, under the GNU GPL version 3 or later; "
                         "it comes with no warranty.");
}

void MainWindow::contentsCommand()
{
    // An open help that lies behind other windows comes to the front.
    if (m_partners.help)
        m_partners.help->bringToFront();
}

} // namespace mainwindow
