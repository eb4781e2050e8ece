// Ending the program: from the moment quit() is called no handler runs,
// neither ticks nor the close handler of a window closed on the way out.
#include "qt_test_support.h"

#include "toolkit/window.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(QtQuit, NoHandlerRunsOnceTheProgramEnds)
{
    // A toolkit of its own: the one the other tests share must not quit.
    tk::qt::QtToolkit toolkit;
    tk::WindowSpec spec;
    spec.name = "Form8";
    spec.clientWidth = 1500;
    spec.clientHeight = 1500;
    tk::Window window(toolkit, spec);
    tk::Timer& timer1 = window.addTimer("Timer1", 10, true);
    tk::Timer& timer2 = window.addTimer("Timer2", 10, true);
    int ticks = 0;
    int closes = 0;
    timer1.onTick = [&] {
        ++ticks;
        toolkit.quit();
    };
    timer2.onTick = [&] { ++ticks; };
    window.onClose = [&] { ++closes; };
    window.show();

    ASSERT_TRUE(qt_test::waitUntil([&] { return toolkit.quitting(); }));
    const int ticksAtQuit = ticks;
    qt_test::pump(100);
    tk::qt::QtToolkit::widgetOf(window)->close();
    EXPECT_EQ(ticks, ticksAtQuit);
    EXPECT_LE(ticks, 2);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(window.visible()) << "the close box did nothing";

    // quit() ended every event loop of this process; an application loop
    // run briefly lets the other tests run loops again.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

} // namespace
