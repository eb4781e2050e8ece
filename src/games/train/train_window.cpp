// Form4's layout, its lifecycle (the Train command's set-up, the close
// handler and the way back to the main window) and its keyboard.
#include "games/train/train_window.h"

#include "toolkit/layout.h"

#include <string>
#include <string_view>

namespace games {

namespace {

using tk::Kind;

// The field, front to back: a press anywhere but on the toy reaches the
// click area in front of the pet.
// A line runs from (left, top) to (width, height).
// clang-format off
//   control  kind            left   top  width height caption accessible name, visible
constexpr tk::LayoutRow kLayout[] = {
    {"Toy",    Kind::Picture, 5760, 1080, 1140, 1455, "", "Toy dragon: click to guess"},
    {"Label1", Kind::Label,      0,    0, 6975, 4455, "",
     "Training field: left button or Up moves up, right button or Down moves down"},
    {"Fire1",  Kind::Picture, 2520,  120, 2010, 1125, "", "Flame in the upper lane", false},
    {"Fire2",  Kind::Picture, 2520, 1395, 2010, 1140, "", "Flame in the lower lane", false},
    {"Line1",  Kind::Line,    1200, 1320, 5760, 1320},
    {"Dragon", Kind::Picture,    0,    0, 1215, 1335, "", "Your dragon, in the upper lane"},
};
// clang-format on

// The lane divider: the system's window-text colour, 3 pixels wide.
constexpr tk::Colour kWindowText = tk::kBlack;
constexpr int kDividerWidthPx = 3;

const tk::WindowSpec kSpec{.name = "Form4",
                           .caption = "Training",
                           .clientWidth = 7005,
                           .clientHeight = 2580,
                           .background = tk::Colour{0, 255, 0},
                           .border = tk::Border::Fixed,
                           .minButton = false,
                           .maxButton = false,
                           .inTaskbar = true,
                           .oneSurface = true};

} // namespace

TrainWindow::TrainWindow(tk::Toolkit& toolkit, GameHost& host)
    : m_toolkit(toolkit), m_host(host), m_window(toolkit, kSpec)
{
    buildLayout();
    m_window.setLayoutIcon(m_window.store("Form4/Icon"));
    m_trainClock = &m_window.addTimer("Timer1", train::kPlayMs, false);
    m_trainClock->onTick = [this] { trainTick(); };

    m_dragon->onMouseDown = [this](tk::MouseButton b, int, int) { press(b); };
    m_field->onMouseDown = [this](tk::MouseButton b, int, int) { press(b); };
    m_toy->onClick = [this] { guess(); };
    m_window.onKey = [this](tk::Key key) { onKey(key); };

    // Closing stops the clock first, so a pending end of the game never
    // comes and the training is applied exactly once.
    m_window.onClose = [this] {
        m_trainClock->setEnabled(false);
        returnToMain();
    };
    m_window.onReset = [this] {
        m_action = Glide::None;
        m_fire.reset();
    };
}

void TrainWindow::buildLayout()
{
    tk::declareControls(m_window, kLayout, [](const tk::LayoutRow& row, tk::ControlProps& p) {
        if (row.kind == Kind::Line) {
            p.line = kWindowText;
            p.lineWidthPx = kDividerWidthPx;
        }
        if (row.kind == Kind::Label)
            p.transparent = true;
        if (row.kind == Kind::Picture)
            p.stretch = true;
        if (std::string_view(row.name) == "Dragon")
            p.accessibleDescription = "Move up and Move down, or the Up and Down keys, change "
                                      "its lane";
        if (std::string_view(row.name) == "Toy")
            p.accessibleDescription = "Space or Enter guesses too";
    });
    m_toy = &m_window.control("Toy");
    m_field = &m_window.control("Label1");
    m_fire1 = &m_window.control("Fire1");
    m_fire2 = &m_window.control("Fire2");
    m_dragon = &m_window.control("Dragon");
    // A screen reader's user changes lanes by the pet's own actions.
    m_dragon->accessibleActions = {{"Move up", [this] { press(tk::MouseButton::Left); }},
                                   {"Move down", [this] { press(tk::MouseButton::Right); }}};
}

void TrainWindow::moveDragon(int top)
{
    m_dragon->setTop(top);
    // Its name says where it stands, as the field shows it.
    const char* where = top == train::kLane1Top   ? "in the upper lane"
                        : top == train::kLane2Top ? "in the lower lane"
                                                  : "between the lanes";
    m_dragon->setAccessibleName(std::string("Your dragon, ") + where);
}

void TrainWindow::begin()
{
    m_window.create();
    m_trainClock->setEnabled(true);
}

void TrainWindow::arm(bool on)
{
    m_dragon->setEnabled(on);
    m_field->setEnabled(on);
    m_toy->setEnabled(on);
}

void TrainWindow::hideFlames()
{
    m_fire1->setVisible(false);
    m_fire2->setVisible(false);
}

void TrainWindow::returnToMain()
{
    m_host.gameEnded({[](pet::PetState pet) {
                          pet.health = train::trainedHealth(pet.health);
                          return pet;
                      },
                      {}});
    m_window.hide();
}

// Up and Down act as the left and right presses on the field, Space and
// Enter as the click on the toy; like the mouse, they do nothing while the
// field or the toy is disarmed.
void TrainWindow::onKey(tk::Key key)
{
    switch (key) {
    case tk::Key::Up:
        if (m_field->enabled())
            press(tk::MouseButton::Left);
        break;
    case tk::Key::Down:
        if (m_field->enabled())
            press(tk::MouseButton::Right);
        break;
    case tk::Key::Space:
    case tk::Key::Enter:
        if (m_toy->enabled() && m_toy->visible())
            guess();
        break;
    default: break;
    }
}

} // namespace games
