// What the user pinned a window to through the window manager: kept above
// the other windows, or shown on every desktop. The window manager forgets
// both when a window is hidden (withdrawn), so a window that is hidden and
// shown again (the main window during a game) reads them as it goes and
// asks for them again as it comes back, and a game opened from a pinned
// window asks for the same. A window can also ask to be left out of the
// task bar (the title). Only X11 lets a program know; on other platforms
// nothing is read and nothing is asked.
#pragma once

class QWidget;

namespace desktop {

struct PinnedState {
    bool above = false;
    bool onAllDesktops = false;
    bool operator==(const PinnedState&) const = default;
};

// The state of a shown window (nothing pinned where it cannot be known).
PinnedState readPinnedState(QWidget* window);
// Asks for `state` on a hidden window, to take effect as it is shown, and
// takes back a pin that `state` does not hold; `listed` false asks that
// the task bar and the pager leave it out. The native window is made if
// need be.
void applyPinnedState(QWidget* window, PinnedState state, bool listed = true);

} // namespace desktop
