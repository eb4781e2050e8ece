// The Qt backend: real widgets for every window, one QTimer per timer,
// QInputDialog and QMessageBox for the two modal boxes, QMenu for pop-up
// menus, the sound player (sound/player.h) for sounds.
//
// Handlers run one at a time. Qt keeps delivering timer events inside the
// nested loops of modal boxes and menus, so every modal call goes through
// runModal(), which raises a modal depth; while it is above zero, ticks are
// held back (one per timer at most) and user input is dropped. When the
// outermost box closes, the held ticks are delivered once the current
// handler has ended.
#pragma once

#include "qt/qt_desktop.h"
#include "qt/qt_picture.h"
#include "qt/qt_random.h"
#include "sound/player.h"
#include "toolkit/toolkit.h"

#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;
class QTimer;

namespace tk::qt {

class QtTimerPeer;

class QtToolkit : public QObject, public Toolkit {
    Q_OBJECT
public:
    QtToolkit();
    ~QtToolkit() override;

    // Toolkit
    PicturePtr loadPicture(std::string_view key) override;
    PictureStore& pictures() { return m_pictures; }
    std::unique_ptr<WindowPeer> realize(Window& window) override;
    std::unique_ptr<TimerPeer> createTimerPeer(Timer& timer) override;
    std::string inputBox(std::string_view prompt) override;
    void messageBox(std::string_view prompt) override;
    MenuItem* popupMenu(Window& window, Menu& menu, int xTwips, int yTwips) override;
    SoundPlayer& sound() override { return m_sound; }
    Random& random() override { return m_drawFrom ? *m_drawFrom : m_random; }
    // Draws from `random` (the caller keeps it) in place of the clock's
    // source, until set back to nullptr: fixed draws for the tests.
    void drawFrom(Random* random) { m_drawFrom = random; }
    QtDesktop& desktop() override { return m_desktop; }
    void quit() override;

    // Runs a modal call (a box or a menu) with the modal depth raised.
    template <typename F> auto runModal(F&& call)
    {
        struct Depth {
            QtToolkit& tk;
            explicit Depth(QtToolkit& t) : tk(t) { tk.enterModal(); }
            ~Depth() { tk.leaveModal(); }
        } depth(*this);
        return call();
    }
    int modalDepth() const { return m_modal; }
    // No box is open and no handler runs: a tick or a user's input may be
    // delivered now.
    bool acceptsEvents() const { return m_modal == 0 && m_depth == 0 && !m_quitting; }

    // Where the real widgets are (tests and the pop-up menu).
    static QWidget* widgetOf(const Window& window);
    static QWidget* widgetOf(const Control& control);
    QTimer* qtTimerOf(const Timer& timer) const;

    // The window the user works in: the program's window that is active,
    // or else the one that was active last (perhaps hidden since, as the
    // main window is during a game). Boxes open over it while it is shown,
    // and windows open centred on its screen.
    QWidget* workingWindow() const;
    void windowActivated(QWidget* window);
    // The window a box belongs to: the working window while it is shown.
    QWidget* boxParent() const;

    // Timer peers report here.
    void addTimerPeer(QtTimerPeer* peer);
    void removeTimerPeer(QtTimerPeer* peer);
    void ticksHeld();

private:
    void enterModal();
    void leaveModal();
    void deliverHeldTicks();

    QPointer<QWidget> m_working;
    int m_modal = 0;
    bool m_deliveryQueued = false;
    std::vector<QtTimerPeer*> m_timers; // creation order
    sound::Player m_sound;
    ClockRandom m_random;
    Random* m_drawFrom = nullptr;
    QtDesktop m_desktop;
    PictureStore m_pictures;
};

} // namespace tk::qt
