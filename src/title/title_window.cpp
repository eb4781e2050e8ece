// The title animation is a table walked by one step: the frame on show is
// found by identity among the 26 stored frames (frames 22 to 26 repeat
// earlier pictures but are steps of their own), and its row names the next
// frame, the clock's new interval and the sound.
#include "title/title_window.h"

#include "mainwindow/main_window.h"

#include <string>

namespace title {

namespace {

// The title frames are 260 x 250 pixels; `At` takes that size once a frame
// is set, so a click beside the frame in an enlarged window does nothing.
constexpr int kFrameWidth = 260 * tk::kTwipsPerPixel;
constexpr int kFrameHeight = 250 * tk::kTwipsPerPixel;

constexpr int kUnchanged = 0;

struct StepRow {
    int next;          // 0: the hand-over
    int intervalMs;    // kUnchanged leaves the clock as it is
    const char* sound; // played as the next frame comes on show
};

// clang-format off
// Row n - 1 is carried out while frame n is on show.
//      next  interval    sound
constexpr StepRow kSteps[kTitleFrameCount] = {
    { 2,       100, nullptr},     //  1: the opening logo, 3000 ms from creation
    { 3, kUnchanged, nullptr},    //  2
    { 4, kUnchanged, nullptr},    //  3
    { 5, kUnchanged, nullptr},    //  4
    { 6,      2000, nullptr},     //  5
    { 7,       100, nullptr},     //  6: the complete logo
    { 8, kUnchanged, nullptr},    //  7
    { 9, kUnchanged, nullptr},    //  8
    {10, kUnchanged, nullptr},    //  9
    {11,      3000, nullptr},     // 10
    {12,       100, nullptr},     // 11: the logo with its second line
    {13, kUnchanged, nullptr},    // 12
    {14, kUnchanged, nullptr},    // 13
    {15, kUnchanged, nullptr},    // 14
    {16,      2000, nullptr},     // 15
    {17,       100, nullptr},     // 16: blank
    {18, kUnchanged, nullptr},    // 17
    {19, kUnchanged, nullptr},    // 18
    {20, kUnchanged, nullptr},    // 19
    {21,      3000, "yeah.wav"},  // 20
    {22,       100, nullptr},     // 21: the title picture
    {23, kUnchanged, nullptr},    // 22
    {24, kUnchanged, nullptr},    // 23
    {25, kUnchanged, nullptr},    // 24
    {26,      1000, nullptr},     // 25
    { 0, kUnchanged, nullptr},    // 26: blank, then the main window
};
// clang-format on

} // namespace

TitleWindow::TitleWindow(tk::Toolkit& toolkit, mainwindow::MainWindow& main)
    : m_toolkit(toolkit), m_main(main),
      m_window(toolkit, tk::WindowSpec{.name = "Form7",
                                       .caption = "",
                                       .clientWidth = 3855,
                                       .clientHeight = 3705,
                                       .background = tk::kWhite,
                                       .border = tk::Border::Sizable,
                                       .minButton = false,
                                       .maxButton = false,
                                       .inTaskbar = false})
{
    tk::ControlProps at;
    at.width = 3855;
    at.height = 3705;
    at.stretch = false;
    at.accessibleName = "Scalewick";
    m_at = &m_window.add("At", tk::Kind::Picture, at);
    m_window.setLayoutIcon(m_window.store("Form7/Icon"));
    m_frames.resize(kTitleFrameCount);

    m_titleClock = &m_window.addTimer("Timer1", 3000, true);
    m_titleClock->onTick = [this] { step(); };
    m_at->onClick = [this] { handOver(); };
    // Space, Enter or Escape skips the title as a click on it does, for
    // whoever works without a mouse.
    m_window.onKey = [this](tk::Key key) {
        if (key == tk::Key::Space || key == tk::Key::Enter || key == tk::Key::Escape)
            handOver();
    };
    // Closing by the close box or the keyboard hands over too; when the
    // hand-over itself closes the window, this finds it under way.
    m_window.onClose = [this] { handOver(); };
    // Closed for good: the frames are let go (`At` is back to no picture
    // by now, so nothing refers to them).
    m_window.onReset = [this] { releaseFramesBut(nullptr); };
}

const tk::Picture* TitleWindow::loadFrame(int n)
{
    // Each frame is a picture of its own, loaded from its own key, so that
    // frames with the same pixels stay different steps. A frame is decoded
    // as it first comes on show and kept while the title lives: a title
    // skipped at once never decodes the other 25.
    tk::PicturePtr& slot = m_frames[static_cast<std::size_t>(n - 1)];
    if (!slot)
        slot = m_toolkit.loadPicture("Form7/Image" + std::to_string(n));
    return slot.get();
}

void TitleWindow::releaseFramesBut(const tk::Picture* kept)
{
    for (tk::PicturePtr& frame : m_frames)
        if (frame.get() != kept)
            frame.reset();
}

const tk::Picture* TitleWindow::frame(int n) const
{
    if (n < 1 || n > static_cast<int>(m_frames.size()))
        return nullptr;
    return m_frames[static_cast<std::size_t>(n - 1)].get();
}

int TitleWindow::frameOnShow() const
{
    const tk::Picture* shown = m_at->picture();
    if (!shown)
        return 0;
    for (std::size_t i = 0; i < m_frames.size(); ++i)
        if (m_frames[i].get() == shown)
            return static_cast<int>(i) + 1;
    return 0;
}

void TitleWindow::showFrame(int n)
{
    m_at->setPicture(loadFrame(n));
    m_at->setWidth(kFrameWidth);
    m_at->setHeight(kFrameHeight);
}

void TitleWindow::start()
{
    m_handingOver = false;
    m_handedOver = false;
    m_window.create();
    showFrame(1);
    m_window.show();
}

void TitleWindow::step()
{
    const int shown = frameOnShow();
    if (shown == 0)
        return;
    const StepRow& row = kSteps[shown - 1];
    if (row.next == 0) {
        handOver();
        return;
    }
    showFrame(row.next);
    if (row.intervalMs != kUnchanged)
        m_titleClock->setInterval(row.intervalMs);
    if (row.sound)
        PlaySound(row.sound);
}

void TitleWindow::handOver()
{
    // The main window's creation may wait for the first run's name prompt;
    // a click, a tick or a close that comes meanwhile finds the hand-over
    // under way and does nothing. The title clock stops, so the animation
    // holds its frame behind the prompt and plays no sound over it.
    if (m_handingOver || m_handedOver)
        return;
    m_handingOver = true;
    m_titleClock->setEnabled(false);
    // The frames not on show go before the main window builds its widgets,
    // which then reuse their memory; the one on show stays behind the
    // first run's name prompt.
    releaseFramesBut(m_at->picture());
    m_main.create();
    m_main.show();
    m_handedOver = true;
    m_window.close();
}

void TitleWindow::PlaySound(std::string_view file)
{
    m_toolkit.sound().play(file);
}

} // namespace title
