// The headless toolkit's virtual clock, on its own: every scenario test
// stands on it, so its contract is pinned here rather than only through
// whole pet lives. Ticks run in time order, ties in the order the timers
// were made; a handler may re-time or stop any timer, its own included;
// while an input box is open no tick runs, and what came due behind the
// box runs once, per timer, after the box's handler has ended.
#include "toolkit/headless/headless_toolkit.h"
#include "toolkit/timer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A set of timers on one headless toolkit, each logging "<name>@<time>"
// when it ticks and then running its scripted action, if any.
class Clocks {
public:
    tk::Timer& add(const std::string& name, int intervalMs)
    {
        auto timer = std::make_unique<tk::Timer>(name, intervalMs, false);
        tk::Timer& t = *timer;
        t.setPeer(toolkit.createTimerPeer(t));
        t.onTick = [this, &t] {
            log.push_back(t.name() + "@" + std::to_string(toolkit.now()));
            depths.push_back(toolkit.dispatchDepth());
            if (auto it = actions.find(t.name()); it != actions.end())
                it->second(*this);
        };
        t.setEnabled(true);
        m_timers.push_back(std::move(timer));
        return t;
    }
    tk::Timer& operator[](const std::string& name)
    {
        for (auto& t : m_timers)
            if (t->name() == name)
                return *t;
        throw std::out_of_range(name);
    }
    // How many times the timer has ticked so far.
    int ticks(const std::string& name) const
    {
        int n = 0;
        for (const auto& entry : log)
            n += entry.rfind(name + "@", 0) == 0;
        return n;
    }

    tk::headless::HeadlessToolkit toolkit;
    std::vector<std::string> log;
    std::vector<int> depths;
    std::map<std::string, std::function<void(Clocks&)>> actions;

private:
    std::vector<std::unique_ptr<tk::Timer>> m_timers;
};

using Log = std::vector<std::string>;

struct ClockCase {
    const char* what;
    std::vector<std::pair<const char*, int>> timers; // in creation order
    std::function<void(Clocks&)> script;             // handlers, before the run
    std::int64_t runMs;
    Log expected;
};

class VirtualClock : public ::testing::TestWithParam<ClockCase> {};

// The same ticks whether the time passes in one go or a millisecond at a
// time: a tick due on the last millisecond of a run belongs to that run.
TEST_P(VirtualClock, TicksInTimeOrderTiesInCreationOrder)
{
    const ClockCase& c = GetParam();
    for (const bool inOneGo : {true, false}) {
        SCOPED_TRACE(inOneGo ? "in one go" : "a millisecond at a time");
        Clocks clocks;
        for (const auto& [name, interval] : c.timers)
            clocks.add(name, interval);
        if (c.script)
            c.script(clocks);
        if (inOneGo) {
            clocks.toolkit.advance(c.runMs);
        } else {
            for (std::int64_t ms = 0; ms < c.runMs; ++ms)
                clocks.toolkit.advance(1);
        }
        EXPECT_EQ(clocks.log, c.expected);
        EXPECT_EQ(clocks.toolkit.now(), c.runMs);
        EXPECT_EQ(clocks.toolkit.ticksFired(), static_cast<long>(c.expected.size()));
        for (int depth : clocks.depths)
            EXPECT_EQ(depth, 1) << "a tick runs as one handler, never inside another";
    }
}

// clang-format off
const ClockCase kClockCases[] = {
    {"earliest tick first, whatever the creation order",
     {{"A", 300}, {"B", 110}, {"C", 200}}, nullptr, 330,
     {"B@110", "C@200", "B@220", "A@300", "B@330"}},
    {"ties run in creation order",
     {{"A", 100}, {"B", 50}, {"C", 100}}, nullptr, 100,
     {"B@50", "A@100", "B@100", "C@100"}},
    {"ties run in creation order, not shortest interval first",
     {{"A", 200}, {"B", 100}}, nullptr, 400,
     {"B@100", "A@200", "B@200", "B@300", "A@400", "B@400"}},
    {"an interval of 0 or a disabled timer never ticks",
     {{"Zero", 0}, {"Off", 10}, {"A", 100}},
     [](Clocks& c) { c["Off"].setEnabled(false); }, 200,
     {"A@100", "A@200"}},
    {"a handler re-times its own timer from that tick",
     {{"A", 100}},
     [](Clocks& c) { c.actions["A"] = [](Clocks& c) { if (c.ticks("A") == 1) c["A"].setInterval(250); }; },
     600, {"A@100", "A@350", "A@600"}},
    {"a handler shortens its own period",
     {{"A", 100}},
     [](Clocks& c) { c.actions["A"] = [](Clocks& c) { c["A"].setInterval(40); }; },
     180, {"A@100", "A@140", "A@180"}},
    {"a handler stops its own timer",
     {{"A", 100}, {"B", 150}},
     [](Clocks& c) { c.actions["A"] = [](Clocks& c) { c["A"].setEnabled(false); }; },
     450, {"A@100", "B@150", "B@300", "B@450"}},
    {"a handler stops a timer due at the same moment: it does not tick",
     {{"A", 100}, {"B", 100}},
     [](Clocks& c) { c.actions["A"] = [](Clocks& c) { c["B"].setEnabled(false); }; },
     300, {"A@100", "A@200", "A@300"}},
    {"a handler re-times a timer due at the same moment: it moves on",
     {{"A", 100}, {"B", 100}},
     [](Clocks& c) { c.actions["A"] = [](Clocks& c) { if (c.ticks("A") == 1) c["B"].setInterval(100); }; },
     300, {"A@100", "A@200", "B@200", "A@300", "B@300"}},
    {"enabling a running timer leaves its period alone",
     {{"A", 100}, {"B", 30}},
     [](Clocks& c) { c.actions["B"] = [](Clocks& c) { c["A"].setEnabled(true); }; },
     100, {"B@30", "B@60", "B@90", "A@100"}},
    {"a handler starts a stopped timer, timed from that tick",
     {{"A", 100}, {"B", 70}},
     [](Clocks& c) {
         c["B"].setEnabled(false);
         c.actions["A"] = [](Clocks& c) { if (c.ticks("A") == 1) c["B"].setEnabled(true); };
     },
     250, {"A@100", "B@170", "A@200", "B@240"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, VirtualClock, ::testing::ValuesIn(kClockCases));

TEST(VirtualClockStep, FiresOnlyWithinTheLimitAndLeavesTheClockOtherwise)
{
    Clocks clocks;
    clocks.add("A", 100);
    EXPECT_FALSE(clocks.toolkit.step(99));
    EXPECT_EQ(clocks.toolkit.now(), 0);
    EXPECT_TRUE(clocks.toolkit.step(100));
    EXPECT_EQ(clocks.toolkit.now(), 100);
    EXPECT_EQ(clocks.toolkit.dueAt(clocks["A"]), 200);
    clocks["A"].setEnabled(false);
    EXPECT_EQ(clocks.toolkit.dueAt(clocks["A"]), std::nullopt);
    EXPECT_FALSE(clocks.toolkit.step());
    EXPECT_EQ(clocks.log, (Log{"A@100"}));
}

// Time passing inside an open input box: nothing ticks there; each timer
// that came due runs once after the box's handler has ended (however many
// periods went by), in creation order, then keeps its own period.
TEST(VirtualClockInputBox, HoldsTicksUntilTheBoxAndItsHandlerEnd)
{
    Clocks clocks;
    clocks.add("A", 100);
    clocks.add("B", 60);
    Log duringBox;
    clocks.toolkit.duringInput = [&] {
        EXPECT_EQ(clocks.toolkit.modalDepth(), 1);
        clocks.toolkit.advance(350);
        duringBox = clocks.log;
    };
    clocks.toolkit.answerInput("Ada");
    std::string answer;
    clocks.toolkit.dispatch([&] {
        answer = clocks.toolkit.inputBox("Name?");
        EXPECT_EQ(clocks.log, Log{}) << "held ticks wait for the handler to end";
    });
    EXPECT_EQ(answer, "Ada");
    EXPECT_EQ(duringBox, Log{});
    EXPECT_EQ(clocks.toolkit.now(), 350);
    EXPECT_EQ(clocks.log, Log{}) << "held ticks run on the clock's next step";

    clocks.toolkit.advance(0);
    EXPECT_EQ(clocks.log, (Log{"A@350", "B@350"}));
    // A was last due at 300, B at 300: their periods run on from there.
    clocks.toolkit.advance(50);
    EXPECT_EQ(clocks.log, (Log{"A@350", "B@350", "B@360", "A@400"}));
}

TEST(VirtualClockInputBox, ATickHeldFromAnOldPeriodIsDroppedWhenTheTimerIsRetimed)
{
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopped and started again" : "re-timed");
        Clocks clocks;
        clocks.add("A", 100);
        clocks.toolkit.duringInput = [&] { clocks.toolkit.advance(150); };
        clocks.toolkit.dispatch([&] {
            clocks.toolkit.inputBox("Name?");
            if (stop) {
                clocks["A"].setEnabled(false);
                clocks["A"].setEnabled(true);
            } else {
                clocks["A"].setInterval(100);
            }
        });
        clocks.toolkit.advance(99);
        EXPECT_EQ(clocks.log, Log{});
        clocks.toolkit.advance(1);
        EXPECT_EQ(clocks.log, (Log{"A@250"}));
    }
}

// A tick handler that opens a box in which time passes: the held ticks run
// after that handler, and the clock never runs backwards.
TEST(VirtualClockInputBox, ABoxOpenedByATickHoldsTheOtherTicks)
{
    Clocks clocks;
    clocks.add("A", 100);
    clocks.add("Prompt", 50);
    clocks.actions["Prompt"] = [](Clocks& c) {
        if (c.ticks("Prompt") == 1)
            c.toolkit.inputBox("Name?");
    };
    clocks.toolkit.duringInput = [&] { clocks.toolkit.advance(300); };
    clocks.toolkit.advance(50);
    EXPECT_EQ(clocks.log, (Log{"Prompt@50", "A@350", "Prompt@350"}));
    EXPECT_EQ(clocks.toolkit.now(), 350);
    clocks.toolkit.advance(50);
    EXPECT_EQ(clocks.log, (Log{"Prompt@50", "A@350", "Prompt@350", "A@400", "Prompt@400"}));
}

} // namespace
