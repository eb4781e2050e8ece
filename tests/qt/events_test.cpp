// User input on the real widgets reaches the window's logic: clicks,
// presses with their button and place, pointer movement, keys and the
// close box.
#include "qt_test_support.h"

#include "toolkit/window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tk;
using qt_test::toolkit;

namespace {

// One recorded press: the control that took it, its button, and its place in twips within that
// control.
struct Pressed {
    std::string control;
    MouseButton button;
    int x, y;
};

// Builds a sizable 4500 × 3000 twip window holding a button, a label and a picture, and records
// what reaches the logic: clicks, moves, presses and the close in `log` (in arrival order),
// presses with their details in `presses`, and keys in `keys`.
class EventWindow : public ::testing::Test {
protected:
    EventWindow()
    {
        WindowSpec s;
        s.name = "Form8";
        s.caption = "Events";
        s.clientWidth = 4500;
        s.clientHeight = 3000;
        s.border = Border::Sizable;
        window = std::make_unique<Window>(toolkit(), s);
        //        control      kind            left   top  width height
        add("Command1", Kind::Button, 0, 2400, 1500, 450);
        // Judging by the cases below, 15 twips make a pixel, so Label1 covers pixels 200–300
        // across and 0–100 down, and Image1 covers 100–300 across and 0–150 down; the two overlap
        // in the label's whole area.
        add("Label1", Kind::Label, 3000, 0, 1500, 1500).onMouseDown = pressed("Label1");
        add("Image1", Kind::Picture, 1500, 0, 3000, 2250).onMouseDown = pressed("Image1");
        window->control("Command1").onClick = [this] { log.push_back("click Command1"); };
        window->control("Command1").onMouseMove = [this] { log.push_back("move Command1"); };
        window->control("Image1").onClick = [this] { log.push_back("click Image1"); };
        window->onClose = [this] { log.push_back("close"); };
        window->onKey = [this](Key k) { keys.push_back(k); };
        window->show();
        top = qt::QtToolkit::widgetOf(*window);
        qt_test::waitUntil([&] { return top->isVisible(); });
    }

    // All sizes are in twips; the control's name doubles as its caption. The Control is returned
    // so that callers can hang a press handler on it.
    Control& add(const char* name, Kind kind, int left, int topTw, int width, int height)
    {
        ControlProps p;
        p.left = left;
        p.top = topTw;
        p.width = width;
        p.height = height;
        p.caption = name;
        p.transparent = true;
        return window->add(name, kind, p);
    }

    // `name` is captured by value, because the string passed in does not outlive the call. Logging
    // "down" alongside the press lets the tests check that a press comes before its click.
    std::function<void(MouseButton, int, int)> pressed(std::string name)
    {
        return [this, name](MouseButton b, int x, int y) {
            presses.push_back({name, b, x, y});
            log.push_back("down " + name);
        };
    }

    std::unique_ptr<Window> window;
    QWidget* top = nullptr;
    std::vector<std::string> log;
    std::vector<Pressed> presses;
    std::vector<Key> keys;
};

TEST_F(EventWindow, AClickOnTheButtonRunsItsHandler)
{
    // Pixel (20, 170) is twips (300, 2550), inside Command1's span of 0–1500 across and 2400–2850
    // down.
    qt_test::clickAt(top, QPoint(20, 170));
    EXPECT_EQ(log, (std::vector<std::string>{"click Command1"}));

    log.clear();
    // A disabled button must swallow the same click, leaving the log empty.
    window->control("Command1").setEnabled(false);
    qt_test::clickAt(top, QPoint(20, 170));
    EXPECT_TRUE(log.empty());
}

TEST_F(EventWindow, PointerMovementOverTheButtonIsReported)
{
    QWidget* button = qt::QtToolkit::widgetOf(window->control("Command1"));
    // The move is sent straight to the button's widget with no button held, so only onMouseMove
    // can answer it.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &move);
    EXPECT_EQ(log, (std::vector<std::string>{"move Command1"}));
}

TEST_F(EventWindow, PressesReportButtonAndPlaceInTwipsThenClickPictures)
{
    struct Case {
        QPoint at;
        Qt::MouseButton qtButton;
        std::string control;
        MouseButton button;
        int x, y; // twips within the control
    };
    // clang-format off
    const Case cases[] = {
        {QPoint(110, 10), Qt::LeftButton, "Image1", MouseButton::Left, 150, 150},
        {QPoint(150, 100), Qt::RightButton, "Image1", MouseButton::Right, 750, 1500},
        // Label1 is declared before Image1, so it takes presses where both lie.
        {QPoint(210, 20), Qt::MiddleButton, "Label1", MouseButton::Middle, 150, 300},
    };
    // clang-format on
    for (const Case& c : cases) {
        presses.clear();
        // Each case must give exactly one press, on the expected control. For example, (150, 100)
        // lies 50 by 100 pixels into Image1, which is 750 by 1500 twips.
        qt_test::clickAt(top, c.at, c.qtButton);
        ASSERT_EQ(presses.size(), 1u) << c.control;
        EXPECT_EQ(presses[0].control, c.control);
        EXPECT_EQ(presses[0].button, c.button) << c.control;
        EXPECT_EQ(presses[0].x, c.x) << c.control;
        EXPECT_EQ(presses[0].y, c.y) << c.control;
    }
    log.clear();
    qt_test::clickAt(top, QPoint(110, 10));
    EXPECT_EQ(log, (std::vector<std::string>{"down Image1", "click Image1"}));
    // Only the left button clicks.
    log.clear();
    qt_test::clickAt(top, QPoint(110, 10), Qt::RightButton);
    EXPECT_EQ(log, (std::vector<std::string>{"down Image1"}));
}

TEST_F(EventWindow, TheCloseBoxAsksTheLogicAndLeavesTheHidingToIt)
{
    // Closing is refused on Qt's side; onClose runs instead, and the window then reports that it
    // no longer exists and its widget is hidden.
    EXPECT_FALSE(top->close()) << "Qt's own close is refused";
    EXPECT_EQ(log, (std::vector<std::string>{"close"}));
    EXPECT_FALSE(window->exists());
    EXPECT_TRUE(top->isHidden()) << "the logic hid it";
}

TEST_F(EventWindow, KeysReachTheWindow)
{
    // Any key without a mapping of its own, such as A, arrives as Key::Other.
    const std::pair<Qt::Key, Key> cases[] = {{Qt::Key_Left, Key::Left},
                                             {Qt::Key_F1, Key::F1},
                                             {Qt::Key_Return, Key::Enter},
                                             {Qt::Key_A, Key::Other}};
    for (const auto& [qtKey, key] : cases) {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QApplication::sendEvent(top, &press);
    }
    EXPECT_EQ(keys, (std::vector<Key>{Key::Left, Key::F1, Key::Enter, Key::Other}));

    // With a button focused, keys it does not use still reach the window.
    keys.clear();
    // The same presses now go to the button's widget instead of the top-level one; the arrows and
    // F1 must still be passed on to the window's onKey.
    QWidget* button = qt::QtToolkit::widgetOf(window->control("Command1"));
    for (Qt::Key qtKey : {Qt::Key_Left, Qt::Key_Down, Qt::Key_F1}) {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QApplication::sendEvent(button, &press);
    }
    EXPECT_EQ(keys, (std::vector<Key>{Key::Left, Key::Down, Key::F1}));
}

} // namespace
