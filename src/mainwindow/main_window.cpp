// Form1's layout, start-up and the two clocks that make the pet live.
#include "mainwindow/main_window.h"

#include "pet/clocks.h"
#include "pet/frequency_answer.h"
#include "pet/save_record.h"
#include "toolkit/layout.h"

#include <algorithm>
#include <cmath>

namespace mainwindow {

namespace {

using tk::Kind;

constexpr tk::Colour kInnerFrame = tk::Colour::fromBgr(0x0080FFFF);

// The bars stand on this line: a bar's top is kBarFoot minus its height.
constexpr int kBarFoot = 2600;

// clang-format off
// Visible controls, front to back (buttons lie in front). A line runs
// from (left, top) to (width, height).
//   control      kind           left   top  width height caption
constexpr tk::LayoutRow kLayout[] = {
    {"Command1", Kind::Button,      0,    0, 1095,  495, "File"},
    {"Command2", Kind::Button,   1080,    0, 1095,  495, "Options"},
    {"Command3", Kind::Button,   2160,    0, 1095,  495, "Help"},
    {"Command5", Kind::Button,      0, 3120, 1215,  495, "Fly"},
    {"Command6", Kind::Button,   1200, 3120, 1215,  495, "Train"},
    {"Command7", Kind::Button,   2400, 3120, 1215,  495, "Hunt"},
    {"Command8", Kind::Button,   3600, 3120, 1215,  495, "Sleep"},
    {"Life",     Kind::Label,    3600,    0, 1095,  495, "0"},
    {"Image1",   Kind::Picture,  3555, 2640,  375,  375, ""},
    {"Image2",   Kind::Picture,  3915, 2640,  375,  375, ""},
    {"Image3",   Kind::Picture,  4275, 2640,  375,  375, ""},
    {"Image4",   Kind::Picture,  4635, 2640,  375,  375, ""},
    {"Hunger",   Kind::Bar,      3600, kBarFoot, 255, 0, ""},
    {"Fatigue",  Kind::Bar,      3960, kBarFoot, 255, 0, ""},
    {"Health",   Kind::Bar,      4320, kBarFoot, 255, 0, ""},
    {"Happy",    Kind::Bar,      4680, kBarFoot, 255, 0, ""},
    {"Dragon",   Kind::Picture,   120,  720, 3300, 2220, ""},
    {"Line1",    Kind::Line,      120,  660, 3360,  660, ""},
    {"Line2",    Kind::Line,       75,  660,   75, 2950, ""},
    {"Line3",    Kind::Line,      120, 2950, 3360, 2950, ""},
    {"Line4",    Kind::Line,     3435,  660, 3435, 2950, ""},
    {"Shape1",   Kind::Frame,      15,  600, 3495, 2430, ""},
};
// clang-format on

const tk::Colour kBarFill[4] = {
    tk::Colour::fromBgr(0x00008000), // Hunger: green
    tk::Colour::fromBgr(0x00000080), // Fatigue
    tk::Colour::fromBgr(0x00800000), // Health
    tk::Colour::fromBgr(0x00800080), // Happy
};
const char* const kBarNames[4] = {"Hunger", "Fatigue", "Health", "Happy"};
// The symbols beside the bars, for a screen reader (Image1 to Image4).
const char* const kSymbolNames[4] = {"Hunger: a duck", "Fatigue: a Z", "Health: a cross",
                                     "Happiness: a smile"};
// A full bar: a new pet's health and happiness, the most hunger and
// fatigue that the life clock lets grow. A screen reader hears a bar's
// value against it.
constexpr int kBarFull = 2000;

// Twips a bar can sensibly reach; values beyond are drawn at the limit.
constexpr double kBarLimit = 1'000'000;

int barTwips(double v)
{
    return static_cast<int>(std::clamp(std::round(v), -kBarLimit, kBarLimit));
}

// Looks that the table does not carry.
void style(const tk::LayoutRow& row, tk::ControlProps& p)
{
    const std::string_view name = row.name;
    if (row.kind == Kind::Line) {
        p.line = kInnerFrame;
        p.lineWidthPx = 5;
    }
    if (name == "Life") {
        p.fill = tk::kWhite;
        p.border = true;
        p.align = tk::Align::Centre;
        p.font = tk::Font{.face = "MS Sans Serif", .points = 18};
        p.accessibleName = "Age";
    } else if (name == "Shape1") {
        p.line = tk::kBlack;
        p.lineWidthPx = 3;
    } else if (name == "Dragon") {
        p.border = true;
        p.accessibleName = "Your dragon";
    } else if (name.starts_with("Image")) {
        p.stretch = true;
        p.accessibleName = kSymbolNames[name.back() - '1'];
    }
    for (int i = 0; i < 4; ++i)
        if (name == kBarNames[i]) {
            p.fill = kBarFill[i];
            p.barFull = kBarFull;
        }
}

} // namespace

MainWindow::MainWindow(tk::Toolkit& toolkit, pet::SaveStore& store)
    : m_toolkit(toolkit), m_store(store),
      m_window(toolkit, tk::WindowSpec{.name = "Form1",
                                       .caption = "",
                                       .clientWidth = 5025,
                                       .clientHeight = 3675,
                                       .background = tk::kWhite,
                                       .border = tk::Border::Fixed,
                                       .minButton = true,
                                       .maxButton = false,
                                       .inTaskbar = true}),
      m_startWithDesktop(toolkit.desktop(), startWithDesktopEntryName())
{
    buildLayout();
    buildMenus();
}

void MainWindow::buildLayout()
{
    tk::declareControls(m_window, kLayout, style);

    m_dragon = &m_window.control("Dragon");
    m_life = &m_window.control("Life");
    for (int i = 0; i < 4; ++i)
        m_bars[i] = &m_window.control(kBarNames[i]);
    m_flyButton = &m_window.control("Command5");
    m_trainButton = &m_window.control("Command6");
    m_huntButton = &m_window.control("Command7");
    m_sleepButton = &m_window.control("Command8");

    // Frame stores and eye frames, decoded once.
    for (std::size_t i = 0; i < assets::kFrameCount; ++i)
        m_frames[i] = m_window.store(std::string("Form1/") + frameName(static_cast<Frame>(i)));
    for (std::size_t i = 0; i < assets::kEyeCount; ++i)
        m_eyes[i] = m_window.store(std::string("Form1/") + eyeName(static_cast<Eye>(i)));
    m_window.setLayoutIcon(m_window.store("Form1/Icon"));

    // Clocks, in creation order: the window's name for each, its interval,
    // whether it runs from creation, the member that holds it, its tick.
    struct Clock {
        const char* name;
        int intervalMs;
        bool runsFromCreation;
        tk::Timer* MainWindow::*member;
        void (MainWindow::*tick)();
    };
    // clang-format off
    static constexpr Clock kClocks[] = {
        {"Timer1", 10000, true, &MainWindow::m_needsClock,     &MainWindow::needsTick},
        {"Timer2", 60000, true, &MainWindow::m_lifeClock,      &MainWindow::lifeTick},
        {"Timer3",    25, true, &MainWindow::m_animationClock, &MainWindow::animationStep},
        {"Timer4",    50, true, &MainWindow::m_iconClock,      &MainWindow::iconStep},
        {"Timer5",  5000, true, &MainWindow::m_soundClock,     &MainWindow::soundTick},
    };
    // clang-format on
    for (const Clock& c : kClocks) {
        tk::Timer& timer = m_window.addTimer(c.name, c.intervalMs, c.runsFromCreation);
        timer.onTick = [this, tick = c.tick] { (this->*tick)(); };
        this->*c.member = &timer;
    }

    m_window.onClose = [this] { closing(); };
    m_window.onKey = [this](tk::Key key) {
        if (key == tk::Key::F1)
            contentsCommand();
    };

    m_flyButton->onClick = [this] { flyCommand(); };
    m_trainButton->onClick = [this] { trainCommand(); };
    m_huntButton->onClick = [this] { huntCommand(); };
    m_sleepButton->onClick = [this] { sleepCommand(); };
}

void MainWindow::create()
{
    if (m_window.exists())
        return;
    m_window.create();
    startUp();
}

void MainWindow::barRefresh()
{
    const float values[4] = {m_pet.hunger, m_pet.fatigue, m_pet.health, m_pet.happiness};
    // In the order hunger, health, happiness, fatigue.
    for (int i : {0, 2, 3, 1}) {
        const int h = barTwips(values[i]);
        m_bars[i]->setHeight(h);
        m_bars[i]->setTop(kBarFoot - h);
        m_bars[i]->setAccessibleName(std::string(kBarNames[i]) + " " + pet::plainNumber(values[i]));
    }
    // Every change of the pet's values ends here: the moment to see
    // whether it has just come to harm. The start-up's own looks only
    // learn where the pet stands.
    if (m_session != Session::Starting)
        lookAtThePet(true);
}

LifeStage MainWindow::lifeStage() const
{
    const Frame f = currentFrameId();
    if (f == Frame::Stage2)
        return LifeStage::Dead;
    if (f >= Frame::Egg1 && f <= Frame::Egg5)
        return LifeStage::Egg;
    return LifeStage::Hatched;
}

// The pet calls only a keeper who is not at the program: while one of its
// windows is the active one the user sees (or is about to see) the pet,
// and a crossing then passes without a call. Sounds switched off keep the
// call but ask the desktop not to play a sound with it.
void MainWindow::lookAtThePet(bool mayCall)
{
    const CareState now = careStateOf(m_pet, lifeStage());
    const CareState before = m_care;
    m_care = now;
    if (!mayCall || now == before)
        return;
    tk::Desktop& desktop = m_toolkit.desktop();
    if (desktop.programActive())
        return;
    const auto call = careCall(before, now, m_pet);
    if (!call)
        return;
    desktop.notify({.summary = call->summary,
                    .body = call->body,
                    .image = frame(call->dead ? Frame::Stage2 : Frame::Regular),
                    .urgency = call->urgency,
                    .silent = !m_pet.soundEnabled});
}

void MainWindow::showFrame(Frame f)
{
    m_dragon->setPicture(frame(f));
}

void MainWindow::animationStep()
{
    m_idle.frame = currentFrameId();
    const IdleStep step = nextIdleStep(m_idle, m_toolkit.random());
    m_idle = step.next;
    if (step.show)
        showFrame(*step.show);
    if (step.intervalMs)
        m_animationClock->setInterval(*step.intervalMs);
    if (step.snore)
        playSound("snore.wav");
}

Frame MainWindow::currentFrameId() const
{
    const tk::Picture* shown = currentFrame();
    for (std::size_t i = 0; i < assets::kFrameCount; ++i)
        if (m_frames[i] == shown)
            return static_cast<Frame>(i);
    return Frame::Count;
}

void MainWindow::setName(std::string name)
{
    m_pet.name = std::move(name);
    m_window.setCaption(m_pet.name);
}

void MainWindow::setSoundInterval(int ms)
{
    m_pet.soundInterval = ms;
    m_soundClock->setInterval(ms);
}

void MainWindow::setAge(double age, bool plainText)
{
    m_pet.age = age;
    m_life->setCaption(plainText ? pet::plainNumber(age) : pet::signedText(age));
}

void MainWindow::showEgg()
{
    showFrame(Frame::Egg1);
    m_animationClock->setInterval(kEggStartMs);
}

void MainWindow::disableCareButtons()
{
    for (auto* b : {m_flyButton, m_trainButton, m_huntButton, m_sleepButton})
        b->setEnabled(false);
}

void MainWindow::enableCareButtons()
{
    for (auto* b : {m_flyButton, m_trainButton, m_huntButton, m_sleepButton})
        b->setEnabled(true);
}

void MainWindow::showDead()
{
    showFrame(Frame::Stage2);
    disableCareButtons();
}

void MainWindow::setGameButtons(bool enabled)
{
    // Hunt, Train and Fly, in that order.
    for (auto* b : {m_huntButton, m_trainButton, m_flyButton})
        b->setEnabled(enabled);
}

// --- start-up -------------------------------------------------------------

void MainWindow::startUp()
{
    m_window.setIcon(eye(Eye::Eye1));
    if (!loadRecord()) {
        // Whatever is there could not be read: its bytes are kept beside
        // it before the new egg's record replaces it.
        if (m_store.present())
            m_store.keepBeforeReplacing();
        firstRun();
    }
    m_pet.asleep = false;
    if (m_session == Session::Starting && !m_toolkit.quitting())
        m_session = Session::Running;
    lookAtThePet(false);
}

bool MainWindow::loadRecord()
{
    const auto bytes = m_store.read();
    if (!bytes)
        return false;
    const auto record = pet::decode(*bytes);
    if (!record)
        return false;
    setName(record->name);
    m_pet.hunger = record->hunger;
    m_pet.fatigue = record->fatigue;
    m_pet.health = record->health;
    m_pet.happiness = record->happiness;
    if (record->flag == 0)
        m_pet.soundEnabled = false;
    else if (record->flag == 1)
        m_pet.soundEnabled = true;
    m_optionsMenu.find("ENAB")->checked = m_pet.soundEnabled;
    // An interval the program never writes (which could stop the sound
    // clock or make it race) falls back to the default.
    const bool intervalSane = !record->intervalOutOfRange &&
                              record->interval >= pet::kShortestSoundIntervalMs &&
                              record->interval <= pet::kLongestSoundIntervalMs;
    setSoundInterval(intervalSane ? record->interval : pet::kDefaultSoundIntervalMs);
    // An age that is not a number starts the pet over as an egg, keeping
    // its name and needs.
    setAge(record->ageUnreadable ? 0 : record->age);
    if (m_pet.age <= 0) {
        showEgg();
        disableCareButtons();
    }
    showFrame(Frame::Regular);
    barRefresh();
    needsTick();
    if (m_pet.age < 1) {
        showEgg();
        return true;
    }
    if (pet::neglectedAtStartUp(m_pet))
        showFrame(Frame::Stage2);
    setGameCaptions();
    return true;
}

void MainWindow::firstRun()
{
    std::string name = m_toolkit.inputBox("Please Enter A Name For Your Dragon:");
    // The session ended while the prompt was open: there is no pet to save.
    if (m_toolkit.quitting())
        return;
    saveRecord(pet::encode(pet::newPetRecord(name, true, pet::kDefaultSoundIntervalMs)));
    // The pet's life starts with its record: ticks held back while the
    // prompt was open are dropped, and the needs and life clocks count
    // their periods from now, so a new pet is an egg for a whole minute
    // however long the naming took.
    m_needsClock->setInterval(m_needsClock->interval());
    m_lifeClock->setInterval(m_lifeClock->interval());
    setName(std::move(name));
    pet::makeNewPet(m_pet, m_pet.name);
    setAge(0, true);
    needsTick();
    showEgg();
    disableCareButtons();
}

// --- saving ---------------------------------------------------------------

void MainWindow::save(bool tellFailure)
{
    saveRecord(pet::encode(pet::recordOf(m_pet)), tellFailure);
}

void MainWindow::saveRecord(const std::string& bytes, bool tellFailure)
{
    // Once the last save of the session is made, nothing writes again.
    if (m_session == Session::Ended)
        return;
    const bool firstSave = m_lastSave == LastSave::None;
    if (m_store.write(bytes)) {
        m_lastSave = LastSave::Written;
        return;
    }
    if (m_lastSave == LastSave::FailedTold)
        return;
    // The pet lives on and the old file stays; the user hears of it once
    // until a save succeeds again, never while the program is ending. The
    // first save of a session that fails is told at once, even before the
    // window shows (a first run into a folder that takes no file).
    const bool ending = m_session == Session::Ending;
    const bool tell = tellFailure && !ending && (m_window.visible() || firstSave);
    m_lastSave = tell ? LastSave::FailedTold : LastSave::Failed;
    if (tell) {
        m_toolkit.messageBox("Your dragon could not be saved to \"" +
                             std::string(pet::kSaveFileName) +
                             "\".\rScalewick will keep trying every minute.");
    }
}

// --- the two clocks -------------------------------------------------------

namespace {

// Past this age the pet dies of old age.
constexpr double kOldestAge = 150;
// A need (hunger, fatigue) at or above the first, or a vital value
// (health, happiness) at or below the second, calls its response hook.
constexpr float kNeedResponseFrom = 1800;
constexpr float kVitalResponseFrom = 400;

} // namespace

void MainWindow::needsTick()
{
    if (pet::needsTick(m_pet)) {
        m_sleepButton->setCaption("Sleep");
        m_window.setCaption(m_pet.name);
        setGameButtons(true);
        m_soundClock->setEnabled(true);
        showFrame(Frame::Regular);
    }
    barRefresh();
}

void MainWindow::lifeTick()
{
    setAge(m_pet.age + 1);
    save();
    if (m_pet.age <= 0)
        showEgg();
    if (m_pet.age == 1) {
        enableCareButtons();
        showFrame(Frame::Regular);
    }
    if (m_pet.age > kOldestAge)
        showDead();
    if (!m_pet.asleep) {
        if (m_pet.hunger >= kNeedResponseFrom)
            Hunger_Response();
        if (m_pet.fatigue >= kNeedResponseFrom)
            Fatigue_Response();
        if (m_pet.health <= kVitalResponseFrom)
            Health_Response();
        if (m_pet.happiness <= kVitalResponseFrom)
            Happy_Response();
    }
    if (pet::neglected(m_pet))
        showDead();
    pet::applyCrossEffects(m_pet);
    barRefresh();
}

} // namespace mainwindow
