// A window's life: create() brings it up in its layout, with the timers
// that run from creation started; close() runs the close handler on the
// window as the logic left it, then puts controls, caption, icon and
// timers back to the layout (telling the backend of each change), runs the
// reset handler and leaves the window hidden and not existing. Creating it
// again is the same as creating it anew.
#include "toolkit/headless/headless_toolkit.h"
#include "toolkit/window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The headless toolkit, with a peer that writes down what it is told.
class RecordingToolkit : public tk::headless::HeadlessToolkit {
public:
    std::unique_ptr<tk::WindowPeer> realize(tk::Window&) override
    {
        ++realized;
        return std::make_unique<Peer>(told);
    }

    std::vector<std::string> told;
    int realized = 0;

private:
    class Peer : public tk::WindowPeer {
    public:
        explicit Peer(std::vector<std::string>& told) : m_told(told) {}
        void windowChanged(tk::WindowProp what) override
        {
            static const char* const kNames[] = {"caption", "icon", "visible"};
            m_told.push_back(std::string("window ") + kNames[static_cast<int>(what)]);
        }
        void controlChanged(tk::Control& control, tk::Prop what) override
        {
            static const char* const kNames[] = {"geometry", "caption", "visible",
                                                 "enabled",  "picture", "style"};
            m_told.push_back(control.name() + " " + kNames[static_cast<int>(what)]);
        }
        void pinAs(const tk::Window& like) override { m_told.push_back("pin as " + like.name()); }
        void toFront() override { m_told.push_back("to front"); }

    private:
        std::vector<std::string>& m_told;
    };
};

struct Form {
    Form()
    {
        tk::WindowSpec spec;
        spec.name = "Form9";
        spec.caption = "Layout";
        spec.clientWidth = 3000;
        spec.clientHeight = 2000;
        window = std::make_unique<tk::Window>(toolkit, spec);
        regular = window->store("Form1/Regular");
        blink = window->store("Form1/Blink1");
        layoutIcon = window->store("Form1/Icon");
        otherIcon = window->store("Form1/Eye1");
        window->setLayoutIcon(layoutIcon);
        tk::ControlProps go;
        go.left = 100, go.top = 100, go.width = 900, go.height = 400;
        go.caption = "Go";
        window->add("Go", tk::Kind::Button, go);
        tk::ControlProps face;
        face.left = 1200, face.top = 100, face.width = 480, face.height = 480;
        face.picture = regular;
        window->add("Face", tk::Kind::Picture, face);
        tk::ControlProps note;
        note.left = 100, note.top = 900, note.width = 2000, note.height = 300;
        note.caption = "Hello";
        note.visible = false;
        window->add("Note", tk::Kind::Label, note);
        runs = &window->addTimer("Runs", 100, true);
        waits = &window->addTimer("Waits", 200, false);
    }
    tk::Control& go() { return window->control("Go"); }
    tk::Control& face() { return window->control("Face"); }
    tk::Control& note() { return window->control("Note"); }

    RecordingToolkit toolkit;
    std::unique_ptr<tk::Window> window;
    const tk::Picture* regular = nullptr;
    const tk::Picture* blink = nullptr;
    const tk::Picture* layoutIcon = nullptr;
    const tk::Picture* otherIcon = nullptr;
    tk::Timer* runs = nullptr;
    tk::Timer* waits = nullptr;
};

// The window just as the layout has it, created or not.
void expectLayout(Form& f)
{
    EXPECT_EQ(f.window->caption(), "Layout");
    EXPECT_EQ(f.window->icon(), f.layoutIcon);
    EXPECT_EQ(f.go().left(), 100);
    EXPECT_EQ(f.go().top(), 100);
    EXPECT_EQ(f.go().caption(), "Go");
    EXPECT_TRUE(f.go().enabled());
    EXPECT_EQ(f.go().props().font, tk::Font{});
    EXPECT_EQ(f.face().picture(), f.regular);
    EXPECT_EQ(f.face().width(), 480);
    EXPECT_FALSE(f.note().visible());
    EXPECT_EQ(f.note().caption(), "Hello");
}

TEST(WindowLifecycle, CreatingBringsUpTheLayoutHiddenWithTheCreationTimersRunning)
{
    Form f;
    EXPECT_FALSE(f.window->exists());
    EXPECT_FALSE(f.runs->running()) << "nothing ticks before the window exists";
    f.toolkit.advance(1000);
    f.window->create();
    EXPECT_TRUE(f.window->exists());
    EXPECT_FALSE(f.window->visible());
    EXPECT_EQ(f.toolkit.realized, 1);
    expectLayout(f);
    EXPECT_EQ(f.toolkit.dueAt(*f.runs), 1100) << "timed from creation";
    EXPECT_EQ(f.toolkit.dueAt(*f.waits), std::nullopt);
}

// What the logic may change on a window; each is undone by closing it.
struct Change {
    const char* what;
    std::function<void(Form&)> make;
    std::vector<std::string> toldOnClose; // what the backend hears on close
};

class WindowCloses : public ::testing::TestWithParam<Change> {};

TEST_P(WindowCloses, PutsTheChangeBackToTheLayoutAndTellsTheBackend)
{
    Form f;
    f.window->show();
    GetParam().make(f);
    std::vector<std::string> calls;
    f.window->onClose = [&] {
        calls.push_back("close");
        EXPECT_TRUE(f.window->visible()) << "the close handler sees the window as it was";
    };
    f.window->onReset = [&] {
        calls.push_back("reset");
        expectLayout(f);
    };
    f.toolkit.told.clear();
    f.window->close();

    EXPECT_EQ(calls, (std::vector<std::string>{"close", "reset"}));
    EXPECT_FALSE(f.window->exists());
    EXPECT_FALSE(f.window->visible());
    EXPECT_FALSE(f.runs->running());
    EXPECT_FALSE(f.waits->running());
    EXPECT_EQ(f.toolkit.dueAt(*f.runs), std::nullopt);
    EXPECT_EQ(f.toolkit.dueAt(*f.waits), std::nullopt);
    expectLayout(f);
    std::vector<std::string> expected{"window visible"};
    expected.insert(expected.end(), GetParam().toldOnClose.begin(), GetParam().toldOnClose.end());
    EXPECT_EQ(f.toolkit.told, expected);

    // Anew: the same peer, the layout, the creation timers from now on.
    f.toolkit.advance(250);
    f.window->create();
    EXPECT_EQ(f.toolkit.realized, 1);
    expectLayout(f);
    EXPECT_EQ(f.runs->interval(), 100);
    EXPECT_EQ(f.toolkit.dueAt(*f.runs), f.toolkit.now() + 100);
    EXPECT_EQ(f.toolkit.dueAt(*f.waits), std::nullopt);
}

// clang-format off
const Change kChanges[] = {
    {"nothing", [](Form&) {}, {}},
    {"a control moved", [](Form& f) { f.go().move(500, 600); }, {"Go geometry"}},
    {"a caption", [](Form& f) { f.go().setCaption("Stop"); }, {"Go caption"}},
    {"a control disabled", [](Form& f) { f.go().setEnabled(false); }, {"Go enabled"}},
    {"a font", [](Form& f) { tk::Font bold; bold.bold = true; f.go().setFont(bold); }, {"Go style"}},
    {"a control shown", [](Form& f) { f.note().setVisible(true); }, {"Note visible"}},
    {"a picture swapped", [](Form& f) { f.face().setPicture(f.blink); }, {"Face picture"}},
    {"a picture resized", [](Form& f) { f.face().setWidth(960); }, {"Face geometry"}},
    {"the window's caption", [](Form& f) { f.window->setCaption("Named"); }, {"window caption"}},
    {"the window's icon", [](Form& f) { f.window->setIcon(f.otherIcon); }, {"window icon"}},
    {"a timer re-timed", [](Form& f) { f.runs->setInterval(40); }, {}},
    {"a timer stopped", [](Form& f) { f.runs->setEnabled(false); }, {}},
    {"a waiting timer started", [](Form& f) { f.waits->setEnabled(true); }, {}},
    {"several at once",
     [](Form& f) {
         f.window->setCaption("Named");
         f.note().setVisible(true);
         f.go().setCaption("Stop");
     },
     {"Go caption", "Note visible", "window caption"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Changes, WindowCloses, ::testing::ValuesIn(kChanges));

TEST(WindowLifecycle, ClosingTwiceOrFromTheCloseHandlerRunsTheHandlerOnce)
{
    Form f;
    int closes = 0;
    f.window->onClose = [&] {
        ++closes;
        f.window->close();
        f.window->requestClose();
    };
    f.window->close();
    EXPECT_EQ(closes, 0) << "a window that does not exist has nothing to close";
    f.window->show();
    f.window->requestClose();
    EXPECT_EQ(closes, 1);
    f.window->close();
    f.window->requestClose();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(f.window->exists());
}

TEST(WindowLifecycle, TouchingAClosedWindowCreatesItAnew)
{
    Form f;
    f.window->show();
    f.runs->setInterval(40);
    f.window->close();
    f.toolkit.advance(500);
    f.window->setCaption("Back");
    EXPECT_TRUE(f.window->exists());
    EXPECT_FALSE(f.window->visible());
    EXPECT_EQ(f.window->caption(), "Back");
    EXPECT_EQ(f.toolkit.dueAt(*f.runs), 600);
}

// Brought to the front: a hidden window simply shows (which brings it
// forward), a shown one asks the backend to raise it. Shown pinned as
// another: the backend hears of the pin before the window shows, every
// time, hidden or not.
TEST(WindowLifecycle, FrontAndPinRequestsReachTheBackendInOrder)
{
    Form f;
    tk::WindowSpec mainSpec;
    mainSpec.name = "Form1";
    tk::Window main(f.toolkit, mainSpec);

    f.window->bringToFront();
    f.window->bringToFront();
    f.window->hide();
    f.window->showPinnedAs(main);
    f.window->showPinnedAs(main);
    EXPECT_TRUE(f.window->visible());
    EXPECT_EQ(f.toolkit.told,
              (std::vector<std::string>{"window visible", "to front", "window visible",
                                        "pin as Form1", "window visible", "pin as Form1"}));
}

// A window that stores a key its toolkit's check does not know fails at
// at once, naming the key, where the real program would show it blank.
TEST(WindowLifecycle, StoringAnUnknownPictureKeyFailsLoudly)
{
    tk::headless::HeadlessToolkit toolkit(
        [](std::string_view key) { return key == "Form9/Known"; });
    tk::WindowSpec spec;
    spec.name = "Form9";
    tk::Window window(toolkit, spec);
    const tk::Picture* known = window.store("Form9/Known");
    ASSERT_NE(known, nullptr);
    try {
        window.store("Form9/Knwon");
        ADD_FAILURE() << "a misspelt key loaded";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"Form9/Knwon\""), std::string::npos) << e.what();
    }
    EXPECT_EQ(known->key(), "Form9/Known");
}

} // namespace
