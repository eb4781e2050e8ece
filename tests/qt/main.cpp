// The Qt tests' entry: one application for all of them, on the offscreen
// platform unless another is named, with the tests' own fonts.
#include "qt_test_support.h"
#include "start/qt_app.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>

namespace qt_test {

namespace {
start::QtApp* g_app = nullptr;
}

tk::qt::QtToolkit& toolkit()
{
    return static_cast<tk::qt::QtToolkit&>(g_app->toolkit());
}

void pump(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

QWidget* clickAt(QWidget* window, QPoint at, Qt::MouseButton button)
{
    QWidget* target = window->childAt(at);
    if (!target)
        target = window;
    const QPointF local = target->mapFrom(window, at);
    const QPointF global = window->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    return target;
}

} // namespace qt_test

namespace {
// The offscreen platform reports every raise() and keyboard grab it cannot
// do; those lines say nothing about the tests.
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}
} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietOffscreen);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows' pictures are kept, so the tests draw with the project's
    // fonts only, hinted the same way on every machine.
    qputenv("FONTCONFIG_FILE", SCALEWICK_TEST_FONTS);
    ::testing::InitGoogleTest(&argc, argv);
    start::QtApp app(argc, argv);
    qt_test::g_app = &app;
    return RUN_ALL_TESTS();
}
