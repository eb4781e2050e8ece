// Form3's layout, its handlers and the hunt clock's tick.
#include "games/hunt/hunt_window.h"

#include "toolkit/layout.h"

#include <string>

namespace games {

namespace {

using tk::Kind;

constexpr tk::Colour kSky{128, 255, 255};

// Front to back: the press catcher over everything, then the pet over the
// counter, and the counter over birds and clouds. Pictures show at their
// natural size, 15 twips to the pixel.
// clang-format off
//   control    kind             left   top  width height caption accessible name
constexpr tk::LayoutRow kLayout[] = {
    {"Label1", Kind::Label,        0,    0, 7935, 5415, "",  "Sky: left press or Up flies up, right press or Down flies down"},
    {"Dragon", Kind::Picture,      0, 1680, 2220, 2055, "",  "Your dragon"},
    {"Birds",  Kind::Label,     7320,  120,  495, 1095, "0", "Birds eaten"},
    {"Cloud1", Kind::Picture,   5600, 3840, 1470, 1035, "",  "Cloud"},
    {"Bird2",  Kind::Picture,   8000, 2160, 1380, 1050, "",  "White bird"},
    {"Bird1",  Kind::Picture,   7600,  480, 1380, 1050, "",  "Green bird"},
    {"Cloud2", Kind::Picture,   8160, 4440, 1470, 1035, "",  "Cloud"},
};
// clang-format on

const tk::Font kCounterFont{"Staccato222 BT", 48, false};

const tk::WindowSpec kSpec{.name = "Form3",
                           .caption = "Hunt",
                           .clientWidth = 7920,
                           .clientHeight = 5400,
                           .background = kSky,
                           .border = tk::Border::Fixed,
                           .minButton = false,
                           .maxButton = false,
                           .inTaskbar = true,
                           .oneSurface = true};

} // namespace

HuntWindow::HuntWindow(tk::Toolkit& toolkit, GameHost& host)
    : m_toolkit(toolkit), m_host(host), m_window(toolkit, kSpec)
{
    buildLayout();
    m_window.setLayoutIcon(m_window.store("Form3/Icon"));
    m_huntClock = &m_window.addTimer("Timer1", hunt::kTickMs, false);
    m_huntClock->onTick = [this] { huntTick(); };
    m_window.onClose = [this] { endOfHunt(); };
    m_window.onReset = [this] {
        m_birds = 0;
        m_moove = Glide::None;
    };
    m_window.onKey = [this](tk::Key key) { onKey(key); };
}

void HuntWindow::buildLayout()
{
    tk::declareControls(m_window, kLayout, [](const tk::LayoutRow& row, tk::ControlProps& p) {
        if (row.kind != Kind::Picture)
            p.transparent = true;
        if (row.name == std::string_view("Birds")) {
            p.border = true;
            p.font = kCounterFont;
        }
    });
    for (const char* name : {"Label1", "Dragon"})
        m_window.control(name).onMouseDown = [this](tk::MouseButton button, int, int) {
            press(button);
        };
    m_dragon = &m_window.control("Dragon");
    m_dragon->accessibleActions = {{"Fly up", [this] { press(tk::MouseButton::Left); }},
                                   {"Fly down", [this] { press(tk::MouseButton::Right); }}};
    m_bird1 = &m_window.control("Bird1");
    m_bird2 = &m_window.control("Bird2");
    m_cloud1 = &m_window.control("Cloud1");
    m_cloud2 = &m_window.control("Cloud2");
    m_counter = &m_window.control("Birds");
}

void HuntWindow::begin()
{
    m_window.create();
    m_huntClock->setEnabled(true);
}

void HuntWindow::setBirds(int birds)
{
    m_birds = birds;
    m_counter->setCaption(std::to_string(birds));
}

// No sound: the pet just steps.
void HuntWindow::press(tk::MouseButton button)
{
    const hunt::PetPosition pet = hunt::press({m_dragon->top(), m_moove}, pressOf(button));
    m_dragon->setTop(pet.top);
    m_moove = pet.glide;
}

// Up and Down keys stand in for the left and right presses.
void HuntWindow::onKey(tk::Key key)
{
    if (key == tk::Key::Up)
        press(tk::MouseButton::Left);
    else if (key == tk::Key::Down)
        press(tk::MouseButton::Right);
}

void HuntWindow::huntTick()
{
    // End check. The rest of the tick still runs on the hidden window;
    // the stopped clock brings no further tick.
    if (m_birds > 4) {
        setBirds(0);
        endOfHunt();
    }

    tk::Control* const movers[] = {m_bird1, m_bird2, m_cloud1, m_cloud2};
    for (tk::Control* c : movers)
        c->setLeft(hunt::driftedLeft(c->left()));

    // An object at the hand-over place sends its partner in from the right.
    if (m_bird1->left() == hunt::kHandOverLeft)
        relaunch(*m_bird2, *m_bird1, hunt::RowDraw::First);
    if (m_bird2->left() == hunt::kHandOverLeft)
        relaunch(*m_bird1, *m_bird2, hunt::RowDraw::Second);
    if (m_cloud1->left() == hunt::kHandOverLeft)
        relaunch(*m_cloud2, *m_cloud1, hunt::RowDraw::Second);
    if (m_cloud2->left() == hunt::kHandOverLeft)
        relaunch(*m_cloud1, *m_cloud2, hunt::RowDraw::Second);

    catchTest(*m_bird1, true);
    catchTest(*m_bird2, true);
    catchTest(*m_cloud1, false);
    catchTest(*m_cloud2, false);

    const hunt::PetPosition pet = hunt::glide({m_dragon->top(), m_moove});
    m_dragon->setTop(pet.top);
    m_moove = pet.glide;
}

void HuntWindow::relaunch(tk::Control& object, const tk::Control& partner, hunt::RowDraw draw)
{
    object.setLeft(hunt::kRelaunchLeft);
    tk::Random& random = m_toolkit.random();
    random.reseed();
    const int row = hunt::drawnRow(draw, random.uniform());
    object.setTop(hunt::separatedRow(row, partner.top()));
}

void HuntWindow::catchTest(tk::Control& object, bool isBird)
{
    if (object.left() != hunt::kCatchLeft || !hunt::meets(object.top(), m_dragon->top()))
        return;
    // Eaten birds and met clouds wait beyond the edge for their partner.
    object.setLeft(hunt::kParkLeft);
    if (!isBird)
        return;
    setBirds(m_birds + 1);
    m_host.playGameSound("gulp.wav");
}

void HuntWindow::endOfHunt()
{
    m_host.playGameSound("burp.wav");
    m_huntClock->setEnabled(false);
    m_host.gameEnded({[](pet::PetState pet) {
                          pet.hunger = hunt::fedHunger(pet.hunger);
                          return pet;
                      },
                      {}});
    m_window.hide();
}

} // namespace games
