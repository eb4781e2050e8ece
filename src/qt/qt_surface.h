// A window drawn as one surface (a game's field): no widget per control;
// the window widget paints its pictures, labels and shapes itself, back to
// front, in one paint over its one backing store, and a tick that moves
// things sends one flush of what changed. A control that changes marks
// only its old and new places; a picture that slides (a bird across the
// sky, a rock down the field) is moved by the display itself, which copies
// the pixels it already has, and only the strip it uncovers, and whatever
// else shows where it passes (another picture, the counter), is painted
// and sent. A press is handed to
// the frontmost control under the pointer, as a widget of its own would
// have had it, and screen readers find each named control as before.
#pragma once

#include "qt/qt_controls.h"
#include "toolkit/window.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRegion>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QAccessibleInterface;
class QMouseEvent;
class QPainter;
class QWidget;

namespace tk::qt {

class QtToolkit;

class Surface {
public:
    Surface(QtToolkit& toolkit, Window& window, QWidget& widget);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // The window widget's paint: every control that meets `region`.
    void paint(QPainter& p, const QRegion& region);
    // The window widget's press: to the frontmost control at its point
    // that takes presses (a picture or a label, shown), if any.
    void press(QMouseEvent* event);
    // Brings the surface in line with the control's one property.
    void controlChanged(Control& control, Prop what);
    // The window is about to show: nothing is pending from before.
    void shown();

    // The frontmost control at a point of the window (pixels) that takes
    // presses, or nullptr.
    Control* controlAt(QPoint at) const;
    // Where a control is drawn now, in pixels of the window.
    QRect rectOf(const Control& control) const;

    // What a screen reader finds in the window: one entry per control
    // that is not mere decoration, front to back.
    const std::vector<QAccessibleInterface*>& accessibleChildren();

    // How many moves the display made by copying, and how many were
    // painted anew (tests and measurements).
    long copiedMoves() const { return m_copiedMoves; }
    long paintedMoves() const { return m_paintedMoves; }

private:
    struct Item {
        Control* control = nullptr;
        QRect drawn; // where it is drawn now
        bool shown = false;
        QString caption;         // a label's text, as shown
        QFont font;              // a label's, fitted to its box
        bool fontFitted = false; // `font` fits the caption and box as they are
        QImage text;             // a label's text as drawn, made on first paint
        StretchedPicture stretched;
        QAccessibleInterface* accessible = nullptr; // owned by Qt's registry
    };

    Item* itemOf(const Control& control);
    void paintItem(QPainter& p, Item& item);
    void moved(Item& item, QRect before);
    // What a copy of the picture's move would leave wrong, to be painted
    // after it; nothing where the display cannot copy it.
    std::optional<QRegion> copyLeftovers(const Item& item, QRect before) const;
    void invalidate(const QRegion& region);
    void fitFont(Item& item);
    const QFont& fittedFont(Item& item);
    const QImage& textOf(Item& item);

    QtToolkit& m_toolkit;
    Window& m_window;
    QWidget& m_widget;
    std::vector<Item> m_items; // front to back, as declared
    std::unordered_map<const Control*, std::size_t> m_index;
    QRegion m_pending; // marked since the last paint
    std::vector<QAccessibleInterface*> m_accessible;
    bool m_accessibleMade = false;
    long m_copiedMoves = 0;
    long m_paintedMoves = 0;
};

} // namespace tk::qt
