// The window icon's eye: open for two seconds, then eight frames of 50 ms
// as the lid falls and rises. Every tick first hands the icon on to the
// three game windows, which so exist from the first tick on and trail the
// main window by one frame.
#include "mainwindow/main_window.h"

namespace mainwindow {

namespace {

constexpr int kEyeOpenMs = 2000; // Eye1, the open eye
constexpr int kEyeFrameMs = 50;  // each of Eye2 to Eye9

} // namespace

void MainWindow::iconStep()
{
    const tk::Picture* icon = m_window.icon();
    for (const PlayedGame& g : m_partners.games)
        g.game->window().setIcon(icon);

    for (std::size_t i = 0; i < assets::kEyeCount; ++i) {
        if (m_eyes[i] != icon)
            continue;
        if (i + 1 < assets::kEyeCount) {
            m_window.setIcon(m_eyes[i + 1]);
            if (i == 0)
                m_iconClock->setInterval(kEyeFrameMs);
        } else {
            m_window.setIcon(m_eyes[0]);
            m_iconClock->setInterval(kEyeOpenMs);
        }
        return;
    }
}

} // namespace mainwindow
