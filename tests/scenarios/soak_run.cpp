/*
 * Plays a random user against the whole program on a headless toolkit for a span of virtual time,
 * checking the program's rules after every event and every save. boot builds a fresh toolkit, save
 * store and program on the same folder. It hooks the store's Flush step to inspect each record
 * about to be renamed into place, wraps the life clock to check the needs, and answers every input
 * box from fixed pools. run alternates clock ticks with user actions. When the user quits, run
 * checks the file, then boots again, so the next start reads the pet back. Only the first failure
 * is kept, with context, while SoakFigures counts what happened.
 */
#include "scenarios/soak_run.h"

#include "assets/catalogue.h"
#include "pet/save_record.h"

#include <array>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace scenarios {

namespace {

using tk::MouseButton;

// What a user may type into the name box: ordinary names, the empty
// answer, and text that looks like a record, a number or a path.
// clang-format off
const std::vector<std::string> kNames = {
    "Rex", "", "Puff the Magic", "Smaug", "a", "Dr\xC3\xA4" "ch\xC3\xA9 \xE2\x82\xAC", "\xE9\xBE\x99",
    "\xF0\x9F\x90\x89 dragon", "\"", "\"\"", "Re\"x", "Rex\" 1 2 3 4 5 6 7 \"", "1,2,3", "Rex (Sleeping)",
    "   spaces   ", "\t tab", "&H10", "1e309", "NaN", "-0", "../../etc/passwd", "C:\\dragon.dat",
    std::string(40, 'x'), std::string(300, 'W'), std::string(5000, '"'),
};
// What a user may type into the sound-frequency box.
const std::vector<std::string> kFrequencies = {
    "5", "1", "60", "0", "61", "-3", "30.5", "0.9995", "1e309", "NaN", "", "abc", "&H10", " 7", "1,5",
    "99999999999999999999", "2 seconds", "\xE2\x82\xAC",
};
const std::array<tk::Key, 9> kKeys = {tk::Key::Left,  tk::Key::Right, tk::Key::Up,
                                      tk::Key::Down,  tk::Key::Space, tk::Key::Enter,
                                      tk::Key::F1,    tk::Key::Escape, tk::Key::Other};
const std::array<MouseButton, 3> kButtons = {MouseButton::Left, MouseButton::Right, MouseButton::Middle};
// clang-format on

std::string readFile(const std::filesystem::path& path)
{
    // Read in binary so the bytes compare exactly with those kept in m_lastSaved.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Depth first, each item before its children, so items in submenus can be chosen too.
void collectItems(const std::vector<tk::MenuItem>& items, std::vector<std::string>& out)
{
    for (const auto& item : items) {
        out.push_back(item.name);
        collectItems(item.children, out);
    }
}

// Compares every field the record stores. A record whose a is flagged with an unreadable age or an
// out-of-range interval never counts as the same.
bool sameRecord(const pet::SaveRecord& a, const pet::SaveRecord& b)
{
    return a.name == b.name && a.age == b.age && a.hunger == b.hunger && a.fatigue == b.fatigue &&
           a.health == b.health && a.happiness == b.happiness && a.flag == b.flag &&
           a.interval == b.interval && !a.ageUnreadable && !a.intervalOutOfRange;
}

} // namespace

SoakRun::SoakRun(std::uint32_t seed) : m_rng(seed)
{
    // The program is started before the constructor returns.
    boot();
}

SoakRun::~SoakRun()
{
    shutDown();
}

void SoakRun::shutDown()
{
    // The program goes first, and the toolkit last, because the program is built on references to
    // the store and the toolkit.
    m_program.reset();
    m_store.reset();
    m_toolkit.reset();
}

void SoakRun::boot()
{
    // Boot also serves as a restart. m_folder outlives it, so the save file of the previous
    // program stays for the new one.
    shutDown();
    m_toolkit = std::make_unique<tk::headless::HeadlessToolkit>(assets::isPictureKey);
    m_store = std::make_unique<pet::SaveStore>(m_folder.path());
    // The last step before the rename: the new record is in the temporary
    // file, complete.
    m_store->failAt = [this](pet::SaveStore::Step step) {
        if (step == pet::SaveStore::Step::Flush)
            checkSave();
        return false;
    };
    m_program = std::make_unique<app::Program>(*m_toolkit, *m_store);
    // Each input box is answered by replacing any queued answers with one drawn answer, remembered
    // for checkSave. Whether it was a name prompt is judged by "Name" in the latest prompt.
    m_toolkit->duringInput = [this] {
        ++m_figures.inputs;
        m_lastPromptWasName = m_toolkit->inputPrompts().back().find("Name") != std::string::npos;
        m_lastAnswer = answer();
        m_toolkit->clearAnswers();
        m_toolkit->answerInput(m_lastAnswer);
    };
    tk::Timer& life = m_program->main.lifeClock();
    // The program's own tick runs first, so the limits are checked on the needs it leaves.
    life.onTick = [this, tick = life.onTick] {
        tick();
        checkLifeTick();
    };
    // Read before start: a file left by the previous boot means the pet must come back without a
    // name prompt.
    m_expectSavedPet = m_folder.exists(pet::kSaveFileName);
    m_program->start();
}

std::string SoakRun::answer()
{
    // The first draw is taken even for a frequency prompt, so each answer uses one or two draws.
    // About a quarter of name answers become "Pet" followed by a number from 0 to 999.
    const auto& pool = m_lastPromptWasName ? kNames : kFrequencies;
    if (m_rng() % 4 == 0 && m_lastPromptWasName)
        return "Pet" + std::to_string(m_rng() % 1000);
    return pool[m_rng() % pool.size()];
}

void SoakRun::fail(const std::string& what)
{
    // Later failures are dropped, so the report points at the first broken rule.
    if (m_failure.empty())
        m_failure = what + " (event " + std::to_string(m_figures.events) + ", after " +
                    m_lastAction + ", at " + std::to_string(m_toolkit->now()) + " ms)\n" +
                    describe();
}

std::string SoakRun::describe() const
{
    const auto& p = m_program->main.pet();
    std::ostringstream s;
    // Names can run to 5000 characters, so only their first 60 go into the report.
    s << "pet \"" << p.name.substr(0, 60) << "\" age " << p.age << " needs " << p.hunger << " "
      << p.fatigue << " " << p.health << " " << p.happiness << (p.asleep ? " asleep" : "");
    return s.str();
}

void SoakRun::checkSave()
{
    ++m_figures.saves;
    // The temporary file being written, read before the rename puts it in place.
    const std::string bytes = readFile(m_store->writing());
    const auto decoded = pet::decode(bytes);
    if (!decoded) {
        fail("a saved record does not read back: " + bytes.substr(0, 200));
        return;
    }
    // The record must also encode back to the same bytes, not merely decode.
    if (pet::encode(*decoded) != bytes)
        fail("a saved record reads back as another record: " + bytes.substr(0, 200));
    // Either the pet as it is (life clock, Exit, closing) or a new pet of
    // the name just typed (first run, New).
    const auto& p = m_program->main.pet();
    const bool current = sameRecord(*decoded, pet::recordOf(p));
    // A new pet is built with the current sound settings and the last typed answer, which is the
    // record expected from the first run or New.
    const bool newPet =
        m_lastPromptWasName &&
        sameRecord(*decoded, pet::newPetRecord(m_lastAnswer, p.soundEnabled, p.soundInterval));
    if (!current && !newPet)
        fail("a saved record holds neither the pet nor a new pet: " + bytes.substr(0, 200));
    // Kept as the expected content of the save file when the program quits.
    m_lastSaved = bytes;
}

void SoakRun::checkLifeTick()
{
    ++m_figures.lifeTicks;
    const auto& p = m_program->main.pet();
    // The limits are health and happiness of at least 100, and hunger and fatigue of at most 2000.
    if (!(p.health >= 100 && p.happiness >= 100 && p.hunger <= 2000 && p.fatigue <= 2000))
        fail("a need out of its limits after a life tick");
}

void SoakRun::checkFileAtQuit()
{
    const std::string bytes = m_folder.read(pet::kSaveFileName);
    // The file at quit must hold exactly the bytes last seen at Flush.
    if (bytes != m_lastSaved)
        fail("\"dragon.dat\" is not the last record saved");
    if (!pet::decode(bytes))
        fail("\"dragon.dat\" does not read at the end");
}

void SoakRun::checkAfterEvent()
{
    auto& tk = *m_toolkit;
    auto& p = *m_program;
    if (tk.dispatchDepth() != 0)
        fail("a handler did not return");
    // No input box in this run lets events in, so nothing may nest.
    if (tk.nestedDispatches() != 0)
        fail("an event ran inside another handler");
    // Once quit is requested, the window rules are not checked, since the program is ending.
    if (tk.quitRequested())
        return;
    // One main window: it exists exactly from the title's hand-over on,
    // and the title is gone for good by then.
    if (p.main.exists() != p.title.handedOver())
        fail("the main window exists before the hand-over or is gone after it");
    if (!p.title.handedOver())
        return;
    // The pet comes back from its own file: no name is asked for.
    if (m_expectSavedPet) {
        m_expectSavedPet = false;
        if (!tk.inputPrompts().empty())
            fail("a saved pet was not read back at start-up");
    }
    if (p.title.window().visible())
        fail("the title shows after the hand-over");
    const int gamesShown =
        p.fly.window().visible() + p.hunt.window().visible() + p.train.window().visible();
    if (gamesShown > 1)
        fail("two game windows show at once");
    // The main window must show exactly when no game does.
    if (p.main.window().visible() != (gamesShown == 0))
        fail("the main window shows while a game does, or hides with no game");
}

void SoakRun::userAction()
{
    auto& p = *m_program;
    std::vector<tk::Window*> shown;
    for (tk::Window* w : {&p.main.window(), &p.fly.window(), &p.hunt.window(), &p.train.window(),
                          &p.helpMenu.window(), &p.topic.window(), &p.title.window()})
        if (w->visible())
            shown.push_back(w);
    if (shown.empty()) {
        fail("no window shows");
        return;
    }
    // Each visible window is equally likely, and roll is drawn from 0 to 99.
    tk::Window& w = *shown[m_rng() % shown.size()];
    const bool gameWasShown =
        p.fly.window().visible() || p.hunt.window().visible() || p.train.window().visible();
    const unsigned roll = m_rng() % 100;
    const bool mainWindow = &w == &p.main.window();
    // The main window is closed on one roll in 100 and then one draw in 4, so 1 in 400. Any other
    // window is closed on rolls 0 to 5, that is 6%. Of the remaining rolls, those up to 17 press a
    // key.
    if ((mainWindow && roll == 0 && m_rng() % 4 == 0) || (!mainWindow && roll < 6)) {
        m_lastAction = "closing " + w.name();
        w.requestClose();
    } else if (roll < 18) {
        const tk::Key key = kKeys[m_rng() % kKeys.size()];
        m_lastAction = "key " + std::to_string(static_cast<int>(key)) + " on " + w.name();
        w.keyPress(key);
    } else {
        // Buttons get half the presses, so that commands come often.
        const auto& controls = w.controls();
        std::vector<tk::Control*> buttons;
        for (const auto& c : controls)
            if (c->kind() == tk::Kind::Button)
                buttons.push_back(c.get());
        tk::Control& c = (!buttons.empty() && m_rng() % 2) ? *buttons[m_rng() % buttons.size()]
                                                           : *controls[m_rng() % controls.size()];
        // A value from 0 to 4 clicks (50%), 5 to 8 presses a mouse button (40%), and 9 moves the
        // pointer (10%).
        const unsigned how = m_rng() % 10;
        if (how < 5) {
            m_lastAction = "click on " + w.name() + "/" + c.name();
            if (&w == &p.main.window()) {
                // Command1 to Command3 on the main window open pop-up menus. The choice must be
                // queued before the click that opens the menu.
                tk::Menu* menu = c.name() == "Command1"   ? &p.main.fileMenu()
                                 : c.name() == "Command2" ? &p.main.optionsMenu()
                                 : c.name() == "Command3" ? &p.main.helpMenu()
                                                          : nullptr;
                if (menu && c.enabled() && c.visible()) {
                    // The leading empty name makes dismissing the menu one of the choices.
                    std::vector<std::string> items{""};
                    collectItems(menu->items, items);
                    std::string choice = items[m_rng() % items.size()];
                    // Exit ends the program; a user picks it now and then.
                    if (choice == "Exit" && m_rng() % 8 != 0)
                        choice = "";
                    m_toolkit->choosePopup(choice);
                    m_lastAction += " choosing \"" + choice + "\"";
                    if (choice == "New")
                        ++m_figures.newPets;
                }
            }
            c.click();
        } else if (how < 9) {
            const MouseButton b = kButtons[m_rng() % kButtons.size()];
            // A point inside the control, or 0 when its width or height is not positive.
            const int x =
                c.width() > 0 ? static_cast<int>(m_rng() % static_cast<unsigned>(c.width())) : 0;
            const int y =
                c.height() > 0 ? static_cast<int>(m_rng() % static_cast<unsigned>(c.height())) : 0;
            m_lastAction =
                "press " + std::to_string(static_cast<int>(b)) + " on " + w.name() + "/" + c.name();
            c.mouseDown(b, x, y);
        } else {
            m_lastAction = "pointer over " + w.name() + "/" + c.name();
            c.mouseMove();
        }
    }
    // A game is counted only when one appears where none showed before the action.
    const bool gameShown =
        p.fly.window().visible() || p.hunt.window().visible() || p.train.window().visible();
    if (gameShown && !gameWasShown)
        ++m_figures.gamesStarted;
}

SoakFigures SoakRun::run(std::int64_t virtualMs)
{
    std::int64_t elapsed = 0;
    while (elapsed < virtualMs && m_failure.empty()) {
        // The user's next action comes after a pause of up to 4 s; every
        // tick until then is an event of its own.
        const std::int64_t pause = 1 + static_cast<std::int64_t>(m_rng() % 4000);
        const std::int64_t until = m_toolkit->now() + pause;
        // Each event step reports counts as one tick, checked on its own, until the step reports
        // none left before until.
        while (m_failure.empty() && !m_toolkit->quitRequested() &&
               m_toolkit->step(until - m_toolkit->now())) {
            ++m_figures.ticks;
            ++m_figures.events;
            m_lastAction = "a tick";
            checkAfterEvent();
        }
        // Brings the clock to until, so the action comes at its planned time.
        if (!m_toolkit->quitRequested())
            m_toolkit->advance(until - m_toolkit->now());
        // Elapsed time counts planned pauses, not the toolkit's clock.
        elapsed += pause;
        if (m_failure.empty() && !m_toolkit->quitRequested()) {
            userAction();
            ++m_figures.actions;
            ++m_figures.events;
            checkAfterEvent();
        }
        // A quit checks the file and boots again in the same folder. checkAfterEvent then checks
        // the fresh program at once.
        if (m_toolkit->quitRequested() && m_failure.empty()) {
            checkFileAtQuit();
            ++m_figures.restarts;
            boot();
            checkAfterEvent();
        }
    }
    return m_figures;
}

} // namespace scenarios
