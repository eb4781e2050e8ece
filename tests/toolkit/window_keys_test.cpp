// Keys reach a window's logic only while the window is there to be typed
// at: created and shown, with a key handler. A hidden game window (a game
// that has ended) or a closed one ignores them.
#include "toolkit/headless/headless_toolkit.h"
#include "toolkit/window.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace {

using tk::Key;

struct KeyCase {
    const char* state;
    std::function<void(tk::Window&)> bring;
    bool delivered;
};

class WindowKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(WindowKeys, ReachTheLogicOnlyWhileTheWindowShows)
{
    tk::headless::HeadlessToolkit toolkit;
    tk::WindowSpec spec;
    spec.name = "Form8";
    spec.clientWidth = 1500;
    spec.clientHeight = 1500;
    tk::Window window(toolkit, spec);
    std::vector<Key> keys;
    int depthInHandler = 0;
    window.onKey = [&](Key k) {
        keys.push_back(k);
        depthInHandler = toolkit.dispatchDepth();
    };
    GetParam().bring(window);
    for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down, Key::Space, Key::Enter, Key::F1,
                  Key::Escape, Key::Other})
        window.keyPress(k);
    if (GetParam().delivered) {
        EXPECT_EQ(keys, (std::vector<Key>{Key::Left, Key::Right, Key::Up, Key::Down, Key::Space,
                                          Key::Enter, Key::F1, Key::Escape, Key::Other}));
        EXPECT_EQ(depthInHandler, 1) << "a key runs as one handler";
    } else {
        EXPECT_TRUE(keys.empty());
    }
}

// clang-format off
const KeyCase kKeyCases[] = {
    {"never created", [](tk::Window&) {}, false},
    {"created, hidden", [](tk::Window& w) { w.create(); }, false},
    {"shown", [](tk::Window& w) { w.show(); }, true},
    {"shown, then hidden", [](tk::Window& w) { w.show(), w.hide(); }, false},
    {"shown, then closed", [](tk::Window& w) { w.show(), w.close(); }, false},
    {"closed, then shown again", [](tk::Window& w) { w.show(), w.close(), w.show(); }, true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(States, WindowKeys, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             std::string name = info.param.state;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// No handler is no call (an empty handler would throw).
TEST(WindowKeys, AWindowWithoutAKeyHandlerTakesKeysQuietly)
{
    tk::headless::HeadlessToolkit toolkit;
    tk::WindowSpec spec;
    spec.name = "Form8";
    tk::Window window(toolkit, spec);
    window.show();
    window.keyPress(Key::F1);
    EXPECT_EQ(toolkit.dispatchDepth(), 0);
}

} // namespace
