// Shared by the Qt tests: the one application (made by the test main on
// the offscreen platform), event-loop waits, and presses delivered to
// whatever widget lies at a point of a window, as a real press would be.
#pragma once

#include "toolkit/qt/qt_toolkit.h"

#include <QPoint>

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

} // namespace qt_test
