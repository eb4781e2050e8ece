// The pet view's animation clock: a state machine whose state is the frame
// on show. On Regular it draws the next idle animation; on any other frame
// it follows that frame's row of the transition table; a frame without a
// row (the dead pet) stays as it is.
#include "mainwindow/idle_animation.h"

namespace mainwindow {

using assets::Frame;

namespace {

constexpr int kUnchanged = -1; // leave the clock's interval
constexpr int kRest = -2;      // Regular again, after a drawn rest

// The rest after an idle animation lasts Int(7500 r) ms, but never less
// than one tick: a rest of 0 would stop the clock, and the idle animation
// with it, for good.
constexpr int kRestDraw = 7500;
constexpr int kShortestRestMs = 25;
// Regular stays this long after the last pass of the stars.
constexpr int kAfterStarsMs = 1000;
// Passes of Star1 .. Star9 before Regular comes back.
constexpr int kStarPasses = 4;

enum class Also { Nothing, ActBlink, ActLean, ActUp, ActNose, StarPass, StarEnd, Snore };

struct Transition {
    Frame from;
    Frame to;
    int intervalMs;
    Also also;
};

using F = Frame;
// clang-format off
constexpr Transition kTransitions[] = {
    {F::Egg1, F::Egg2, 75, Also::Nothing},
    {F::Egg2, F::Egg3, 500, Also::Nothing},
    {F::Egg3, F::Egg4, 75, Also::Nothing},
    {F::Egg4, F::Egg5, kUnchanged, Also::Nothing},
    {F::Egg5, F::Egg1, 1500, Also::Nothing},
    {F::Star1, F::Star2, kUnchanged, Also::StarPass},
    {F::Star2, F::Star3, kUnchanged, Also::Nothing},
    {F::Star3, F::Star4, kUnchanged, Also::Nothing},
    {F::Star4, F::Star5, kUnchanged, Also::Nothing},
    {F::Star5, F::Star6, kUnchanged, Also::Nothing},
    {F::Star6, F::Star7, kUnchanged, Also::Nothing},
    {F::Star7, F::Star8, kUnchanged, Also::Nothing},
    {F::Star8, F::Star9, kUnchanged, Also::Nothing},
    {F::Star9, F::Star1, kUnchanged, Also::StarEnd}, // or Regular, see StarEnd
    {F::Blink1, F::Blink2, kUnchanged, Also::ActBlink},
    {F::Blink2, F::Blink3, kUnchanged, Also::Nothing},
    {F::Blink3, F::Blink4, kUnchanged, Also::Nothing},
    {F::Blink4, F::Blink5, 500, Also::Nothing},
    {F::Blink5, F::Blink6, 25, Also::Nothing},
    {F::Blink6, F::Blink7, kUnchanged, Also::Nothing},
    {F::Blink7, F::Blink8, kUnchanged, Also::Nothing},
    {F::Blink8, F::Blink9, kUnchanged, Also::Nothing},
    {F::Blink9, F::Regular, kRest, Also::Nothing},
    {F::Lean1, F::Lean2, 250, Also::ActLean},
    {F::Lean2, F::Lean3, 50, Also::Nothing},
    {F::Lean3, F::Lean4, kUnchanged, Also::Nothing},
    {F::Lean4, F::Lean5, 250, Also::Nothing},
    {F::Lean5, F::Lean6, 50, Also::Nothing},
    {F::Lean6, F::Lean7, kUnchanged, Also::Nothing},
    {F::Lean7, F::Lean8, 250, Also::Nothing},
    {F::Lean8, F::Lean9, 50, Also::Nothing},
    {F::Lean9, F::Regular, kRest, Also::Nothing},
    {F::Up1, F::Up2, kUnchanged, Also::ActUp},
    {F::Up2, F::Up3, kUnchanged, Also::Nothing},
    {F::Up3, F::Up4, 250, Also::Nothing},
    {F::Up4, F::Up5, 25, Also::Nothing},
    {F::Up5, F::Up6, kUnchanged, Also::Nothing},
    {F::Up6, F::Up7, kUnchanged, Also::Nothing},
    {F::Up7, F::Regular, kRest, Also::Nothing},
    {F::Nose1, F::Nose2, kUnchanged, Also::ActNose},
    {F::Nose2, F::Nose3, kUnchanged, Also::Nothing},
    {F::Nose3, F::Nose4, 250, Also::Nothing},
    {F::Nose4, F::Nose5, 25, Also::Nothing},
    {F::Nose5, F::Nose6, kUnchanged, Also::Nothing},
    {F::Nose6, F::Nose7, kUnchanged, Also::Nothing},
    {F::Nose7, F::Regular, kRest, Also::Nothing},
    {F::Sleep1, F::Sleep2, 75, Also::Snore},
    {F::Sleep2, F::Sleep3, 1000, Also::Nothing},
    {F::Sleep3, F::Sleep4, 75, Also::Nothing},
    {F::Sleep4, F::Sleep5, kUnchanged, Also::Nothing},
    {F::Sleep5, F::Sleep1, 1000, Also::Nothing},
};
// clang-format on

// The idle draw's classes over v = Int(40 r): v mod 5 picks the class,
// except that 0 is a blink and the other multiples of 5 are pauses.
constexpr int kIdleDraw = 40;
struct IdleClass {
    const char* name; // "" for a pause
    Frame first;
    int intervalMs;
};
constexpr IdleClass kPause{"", F::Regular, 3000};
// clang-format off
constexpr IdleClass kIdle[5] = {
    {"blink", F::Blink1, 25}, // v mod 5 == 1 (and v == 0)
    {"up", F::Up1, 25},       // 2
    {"nose", F::Nose1, 25},   // 3
    {"lean", F::Lean1, 50},   // 4
    kPause,                   // 0 (but v == 0)
};
// clang-format on

const IdleClass& idleClass(int v)
{
    if (v == 0)
        return kIdle[0];
    const int m = v % 5;
    return m == 0 ? kIdle[4] : kIdle[m - 1];
}

// Regular again after an idle animation, for a drawn rest.
IdleStep rest(IdleStep step, tk::Random& random)
{
    step.next.frame = Frame::Regular;
    step.show = Frame::Regular;
    random.reseed();
    const int ms = tk::draw(random, kRestDraw);
    step.intervalMs = ms > 0 ? ms : kShortestRestMs;
    return step;
}

IdleStep idleDraw(IdleStep step, tk::Random& random)
{
    for (;;) {
        random.reseed();
        const IdleClass& c = idleClass(tk::draw(random, kIdleDraw));
        if (c.name[0] == '\0') {
            step.intervalMs = c.intervalMs;
            return step;
        }
        if (step.next.act == c.name)
            continue; // never the same animation twice in a row
        step.next.frame = c.first;
        step.show = c.first;
        step.intervalMs = c.intervalMs;
        return step;
    }
}

} // namespace

IdleStep nextIdleStep(IdleState now, tk::Random& random)
{
    IdleStep step;
    step.next = std::move(now);
    IdleState& next = step.next;
    if (next.frame == Frame::Regular)
        return idleDraw(std::move(step), random);
    for (const Transition& t : kTransitions) {
        if (t.from != next.frame)
            continue;
        Frame to = t.to;
        int interval = t.intervalMs;
        switch (t.also) {
        case Also::ActBlink: next.act = "blink"; break;
        case Also::ActLean: next.act = "lean"; break;
        case Also::ActUp: next.act = "up"; break;
        case Also::ActNose: next.act = "nose"; break;
        case Also::StarPass: ++next.star; break;
        case Also::StarEnd:
            if (next.star >= kStarPasses) {
                to = Frame::Regular;
                interval = kAfterStarsMs;
                next.star = 0;
            }
            break;
        case Also::Snore: step.snore = true; break;
        case Also::Nothing: break;
        }
        if (interval == kRest)
            return rest(std::move(step), random);
        next.frame = to;
        step.show = to;
        if (interval != kUnchanged)
            step.intervalMs = interval;
        return step;
    }
    // No row: the dead pet (or any picture that is no frame) stays.
    return step;
}

} // namespace mainwindow
