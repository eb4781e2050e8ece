#include "toolkit/headless/headless_toolkit.h"

#include <algorithm>
#include <stdexcept>

namespace tk::headless {

double ScriptedRandom::uniform()
{
    if (!m_script.empty()) {
        const double r = m_script.front();
        m_script.pop_front();
        return r;
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_fallback);
}

std::vector<std::string> RecordingSound::names() const
{
    std::vector<std::string> out;
    for (const auto& p : m_played)
        out.push_back(p.name);
    return out;
}

struct HeadlessToolkit::Entry {
    Timer* timer;
    std::uint64_t order;
    std::int64_t due = 0;
    bool scheduled = false;
    bool held = false; // came due while a box was open
};

class HeadlessTimer : public TimerPeer {
public:
    HeadlessTimer(HeadlessToolkit& tk, HeadlessToolkit::Entry* entry) : m_tk(tk), m_entry(entry) {}
    ~HeadlessTimer() override { m_tk.unschedule(m_entry); }
    void update(bool restart) override { m_tk.schedule(m_entry, restart); }

private:
    HeadlessToolkit& m_tk;
    HeadlessToolkit::Entry* m_entry;
};

// Nothing to draw; what a window asks of the window manager is written
// down for the tests to read.
class HeadlessWindowPeer : public WindowPeer {
public:
    HeadlessWindowPeer(HeadlessToolkit& tk, Window& window) : m_tk(tk), m_window(window) {}
    void windowChanged(WindowProp) override {}
    void controlChanged(Control&, Prop) override {}
    void pinAs(const Window& like) override
    {
        m_tk.m_windowRequests.push_back(m_window.name() + " pinned as " + like.name());
    }
    void toFront() override { m_tk.m_windowRequests.push_back(m_window.name() + " to front"); }

private:
    HeadlessToolkit& m_tk;
    Window& m_window;
};

HeadlessToolkit::HeadlessToolkit(PictureKeyCheck isPictureKey)
    : m_isPictureKey(std::move(isPictureKey))
{
}

HeadlessToolkit::~HeadlessToolkit() = default;

PicturePtr HeadlessToolkit::loadPicture(std::string_view key)
{
    if (m_isPictureKey && !m_isPictureKey(key))
        throw std::invalid_argument("no picture \"" + std::string(key) + "\"");
    return std::make_unique<Picture>(std::string(key), nullptr);
}

std::unique_ptr<WindowPeer> HeadlessToolkit::realize(Window& window)
{
    return std::make_unique<HeadlessWindowPeer>(*this, window);
}

std::unique_ptr<TimerPeer> HeadlessToolkit::createTimerPeer(Timer& timer)
{
    auto* entry = new Entry{&timer, m_nextOrder++};
    m_entries.push_back(entry);
    return std::make_unique<HeadlessTimer>(*this, entry);
}

void HeadlessToolkit::schedule(Entry* entry, bool restart)
{
    if (!entry->timer->running()) {
        entry->scheduled = false;
        entry->held = false;
        return;
    }
    if (restart || !entry->scheduled) {
        // A tick held back from the old period is no longer due.
        entry->held = false;
        entry->due = m_now + entry->timer->interval();
        entry->scheduled = true;
    }
}

void HeadlessToolkit::unschedule(Entry* entry)
{
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), entry), m_entries.end());
    delete entry;
}

std::optional<std::int64_t> HeadlessToolkit::dueAt(const Timer& timer) const
{
    for (const Entry* e : m_entries)
        if (e->timer == &timer && e->scheduled)
            return e->due;
    return std::nullopt;
}

bool HeadlessToolkit::step(std::int64_t limitMs)
{
    if (m_quitting)
        return false;
    // Ticks held back while a box was open come first, once per timer, in
    // creation order, as soon as no box is open and no handler runs.
    if (m_modal == 0 && dispatchDepth() == 0) {
        Entry* held = nullptr;
        for (Entry* e : m_entries)
            if (e->held && (!held || e->order < held->order))
                held = e;
        if (held) {
            held->held = false;
            Timer* timer = held->timer;
            ++m_ticksFired;
            dispatch([timer] { timer->fire(); });
            return true;
        }
    }
    const std::int64_t target = m_now + limitMs;
    Entry* next = nullptr;
    for (Entry* e : m_entries) {
        if (!e->scheduled || e->due > target)
            continue;
        if (!next || e->due < next->due || (e->due == next->due && e->order < next->order))
            next = e;
    }
    if (!next)
        return false;
    m_now = std::max(m_now, next->due);
    next->due = m_now + next->timer->interval();
    if (m_modal > 0) {
        // As the real toolkit does: no tick runs inside a box's own loop.
        next->held = true;
        return true;
    }
    ++m_ticksFired;
    Timer* timer = next->timer;
    dispatch([timer] { timer->fire(); });
    return true;
}

void HeadlessToolkit::advance(std::int64_t ms)
{
    const std::int64_t target = m_now + ms;
    while (step(target - m_now)) {
    }
    // A handler may have let more time pass than this call asked for (an
    // input box opened by a tick, with time passing while it is open): the
    // clock never runs backwards.
    if (!m_quitting)
        m_now = std::max(m_now, target);
}

std::string HeadlessToolkit::inputBox(std::string_view prompt)
{
    m_prompts.emplace_back(prompt);
    ++m_modal;
    if (duringInput) {
        auto hook = duringInput;
        hook();
    }
    --m_modal;
    if (m_answers.empty())
        return {};
    std::string answer = std::move(m_answers.front());
    m_answers.pop_front();
    return answer;
}

void HeadlessToolkit::messageBox(std::string_view prompt)
{
    m_messages.emplace_back(prompt);
}

MenuItem* HeadlessToolkit::popupMenu(Window& window, Menu& menu, int xTwips, int yTwips)
{
    m_popups.push_back({window.name(), menu.name, xTwips, yTwips});
    if (m_choices.empty())
        return nullptr;
    std::string name = std::move(m_choices.front());
    m_choices.pop_front();
    return name.empty() ? nullptr : menu.find(name);
}

void HeadlessToolkit::quit()
{
    markQuitting();
}

} // namespace tk::headless
