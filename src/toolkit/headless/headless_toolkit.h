// The headless backend: a virtual clock that fires due ticks in time order
// (ties in creation order), scripted answers for input boxes and pop-up
// menus, a record of message boxes and sounds, and a scripted random
// source. Tests run a pet's whole life on it in milliseconds.
#pragma once

#include "toolkit/toolkit.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tk::headless {

class HeadlessToolkit;
class HeadlessWindowPeer;

// Numbers handed out in the order scripted; once the script runs dry, a
// fixed-seed generator takes over so that runs stay repeatable.
class ScriptedRandom : public Random {
public:
    void reseed() override { ++m_reseeds; }
    double uniform() override;
    void script(std::initializer_list<double> values) { m_script.insert(m_script.end(), values); }
    void script(double value) { m_script.push_back(value); }
    std::size_t pending() const { return m_script.size(); }
    int reseeds() const { return m_reseeds; }
    void clear() { m_script.clear(); }

private:
    std::deque<double> m_script;
    std::mt19937 m_fallback{12345};
    int m_reseeds = 0;
};

struct PlayedSound {
    std::int64_t atMs;
    std::string name;
};

class RecordingSound : public SoundPlayer {
public:
    explicit RecordingSound(const std::int64_t& now) : m_now(now) {}
    void play(std::string_view bareName) override
    {
        m_played.push_back({m_now, std::string(bareName)});
    }
    const std::vector<PlayedSound>& played() const { return m_played; }
    std::vector<std::string> names() const;
    void clear() { m_played.clear(); }

private:
    const std::int64_t& m_now;
    std::vector<PlayedSound> m_played;
};

struct SentNotification {
    std::int64_t atMs;
    Notification notification;
};

// The desktop as a test scripts it: whether the program is active, the
// notifications sent (with the virtual time), the launcher and the
// configuration folder. activate() is the user invoking a notification.
class RecordingDesktop : public Desktop {
public:
    explicit RecordingDesktop(const std::int64_t& now) : m_now(now) {}
    bool programActive() const override { return active; }
    void notify(const Notification& n) override { m_sent.push_back({m_now, n}); }
    std::string launcher() const override { return launcherPath; }
    std::string configHome() const override { return configFolder; }
    void activate()
    {
        if (onActivated)
            onActivated();
    }
    const std::vector<SentNotification>& sent() const { return m_sent; }
    void clear() { m_sent.clear(); }

    bool active = false;
    std::string launcherPath;
    std::string configFolder;

private:
    const std::int64_t& m_now;
    std::vector<SentNotification> m_sent;
};

struct PopupRecord {
    std::string window;
    std::string menu;
    int x, y;
};

class HeadlessToolkit : public Toolkit {
public:
    // Which picture keys exist. With a check, loading any other key throws
    // std::invalid_argument, where the real program would show it blank.
    // The program's tests pass the catalogue's; without, every key loads.
    using PictureKeyCheck = std::function<bool(std::string_view)>;
    explicit HeadlessToolkit(PictureKeyCheck isPictureKey = {});
    ~HeadlessToolkit() override;

    // Toolkit
    PicturePtr loadPicture(std::string_view key) override;
    std::unique_ptr<WindowPeer> realize(Window& window) override;
    std::unique_ptr<TimerPeer> createTimerPeer(Timer& timer) override;
    std::string inputBox(std::string_view prompt) override;
    void messageBox(std::string_view prompt) override;
    MenuItem* popupMenu(Window& window, Menu& menu, int xTwips, int yTwips) override;
    SoundPlayer& sound() override { return m_sound; }
    Random& random() override { return m_random; }
    Desktop& desktop() override { return m_desktop; }
    void quit() override;

    // The virtual clock.
    std::int64_t now() const { return m_now; }
    // Fires every tick due up to now + ms, in time order, then sets the
    // clock to now + ms (or leaves it later, if a handler let more time
    // pass in an input box).
    void advance(std::int64_t ms);
    // Fires the next due tick, if any falls within `limitMs` from now;
    // returns whether one fired.
    bool step(std::int64_t limitMs = 1'000'000'000);
    // When the timer's next tick is due, if it is running.
    std::optional<std::int64_t> dueAt(const Timer& timer) const;
    long ticksFired() const { return m_ticksFired; }

    // Scripting.
    void answerInput(std::string answer) { m_answers.push_back(std::move(answer)); }
    void clearAnswers() { m_answers.clear(); }
    // The next pop-up chooses the item of that name ("" chooses nothing).
    void choosePopup(std::string itemName) { m_choices.push_back(std::move(itemName)); }
    // Runs while an input box is open (before its answer is taken), as if
    // the event came during the box's own loop. Time may pass there: ticks
    // that come due meanwhile are held back, one per timer, and run once
    // the box has closed and its handler has ended.
    std::function<void()> duringInput;

    const std::vector<std::string>& inputPrompts() const { return m_prompts; }
    const std::vector<std::string>& messages() const { return m_messages; }
    const std::vector<PopupRecord>& popups() const { return m_popups; }
    // What the windows asked of the window manager, in order: "Form5 to
    // front" (brought forward while shown), "Form2 pinned as Form1" (shown
    // normal and pinned as that window is).
    const std::vector<std::string>& windowRequests() const { return m_windowRequests; }
    void clearWindowRequests() { m_windowRequests.clear(); }
    void clearMessages() { m_messages.clear(); }
    ScriptedRandom& scriptedRandom() { return m_random; }
    RecordingSound& recordedSound() { return m_sound; }
    RecordingDesktop& recordedDesktop() { return m_desktop; }
    bool quitRequested() const { return m_quitting; }
    int modalDepth() const { return m_modal; }

private:
    friend class HeadlessTimer;
    friend class HeadlessWindowPeer;
    struct Entry;
    void schedule(Entry* entry, bool restart);
    void unschedule(Entry* entry);

    std::int64_t m_now = 0;
    long m_ticksFired = 0;
    std::uint64_t m_nextOrder = 0;
    std::vector<Entry*> m_entries;
    ScriptedRandom m_random;
    RecordingSound m_sound{m_now};
    RecordingDesktop m_desktop{m_now};
    std::deque<std::string> m_answers;
    std::deque<std::string> m_choices;
    std::vector<std::string> m_prompts;
    std::vector<std::string> m_messages;
    std::vector<PopupRecord> m_popups;
    std::vector<std::string> m_windowRequests;
    int m_modal = 0;
    PictureKeyCheck m_isPictureKey;
};

} // namespace tk::headless
