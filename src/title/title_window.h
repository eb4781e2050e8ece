// Form7, the title window: the first thing the program shows. It plays 26
// title frames on its clock, says "yeah.wav" when the title picture comes
// up, and then hands over to the main window; a click on the frame, Space,
// Enter or Escape, or the window's close hands over at once. It is never
// shown again.
#pragma once

#include "toolkit/toolkit.h"

#include <string_view>
#include <vector>

namespace mainwindow {
class MainWindow;
}

namespace title {

inline constexpr int kTitleFrameCount = 26;

class TitleWindow {
public:
    TitleWindow(tk::Toolkit& toolkit, mainwindow::MainWindow& main);
    TitleWindow(const TitleWindow&) = delete;
    TitleWindow& operator=(const TitleWindow&) = delete;

    tk::Window& window() { return m_window; }
    tk::Control& at() { return *m_at; }
    tk::Timer& titleClock() { return *m_titleClock; }

    // The program's start: creates the window on frame 1 and shows it.
    void start();

    // Title frame n (1 to 26) once it has been on show; nullptr before,
    // and once the frames are let go.
    const tk::Picture* frame(int n) const;
    // The position (1 to 26) of the frame on show, 0 for none.
    int frameOnShow() const;

    // Each tick of the title clock.
    void step();
    // Creates and shows the main window, then closes the title for good.
    void handOver();
    bool handedOver() const { return m_handedOver; }

    // The title's own sound: it plays whatever the saved settings say, as
    // no pet has been read yet.
    void PlaySound(std::string_view file);

private:
    const tk::Picture* loadFrame(int n);
    void releaseFramesBut(const tk::Picture* kept);
    void showFrame(int n);

    tk::Toolkit& m_toolkit;
    mainwindow::MainWindow& m_main;
    tk::Window m_window;
    tk::Control* m_at = nullptr;
    tk::Timer* m_titleClock = nullptr;    // "Timer1": steps the title frames
    std::vector<tk::PicturePtr> m_frames; // slot n - 1: frame n, once shown
    bool m_handingOver = false;
    bool m_handedOver = false;
};

} // namespace title
