// Shared by the Qt tests: the one application (made by the test main on
// the offscreen platform), event-loop waits, presses delivered to
// whatever widget lies at a point of a window, as a real press would be,
// and a hand for the modal boxes and pop-up menus once they are up.
#pragma once

#include "qt/qt_toolkit.h"

#include <QApplication>
#include <QPoint>
#include <QTimer>

#include <functional>

class QWidget;

namespace qt_test {

tk::qt::QtToolkit& toolkit();

// Runs the event loop for about `ms` milliseconds.
void pump(int ms);
// Runs the event loop until `done` holds or `timeoutMs` has gone by.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// A press and release at a point of `window`'s client area (pixels), sent
// to the widget found there; returns that widget.
QWidget* clickAt(QWidget* window, QPoint at, Qt::MouseButton button = Qt::LeftButton);

// Runs `act` once a modal box or pop-up menu of type W is up (a box runs
// its own event loop, so the test acts on it from a timer).
template <typename W> void whenUp(std::function<void(W*)> act)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        W* w = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!w)
            w = qobject_cast<W*>(QApplication::activePopupWidget());
        if (!w || !w->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(w);
    });
    poll->start();
}

} // namespace qt_test
