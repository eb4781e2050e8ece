// The real widgets of a window built from a layout table: where they sit,
// how they stack, and that a change touches only the widget it concerns.
#include "qt_test_support.h"

#include "qt/qt_controls.h"
#include "toolkit/window.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include <map>

using namespace tk;
using qt_test::toolkit;

namespace {

struct Row {
    const char* name;
    Kind kind;
    int left, top, width, height;
    QRect pixels; // where the widget must sit
};

// clang-format off
//   control     kind            left   top  width height   pixels
const Row kLayout[] = {
    {"Command1", Kind::Button,      0, 2505, 1215,  495, QRect(0, 167, 81, 33)},
    {"Label1",   Kind::Label,       0,    0, 4005, 2400, QRect(0, 0, 267, 160)},
    {"Image1",   Kind::Picture,   300,  300, 1500, 1200, QRect(20, 20, 100, 80)},
    {"Hunger",   Kind::Bar,      3000,  600,  255, 2000, QRect(200, 40, 17, 133)},
    {"Frame1",   Kind::Frame,    2100,  300,  600,  600, QRect(140, 20, 40, 40)},
};
// clang-format on

WindowSpec spec(const char* name)
{
    WindowSpec s;
    s.name = name;
    s.caption = "Table";
    s.clientWidth = 4005;
    s.clientHeight = 3000;
    s.background = Colour::fromBgr(0x00FFFF00);
    return s;
}

struct TableWindow {
    Window window{toolkit(), spec("Form9")};
    TableWindow()
    {
        for (const Row& r : kLayout) {
            ControlProps p;
            p.left = r.left;
            p.top = r.top;
            p.width = r.width;
            p.height = r.height;
            p.caption = r.name;
            p.transparent = true;
            window.add(r.name, r.kind, p);
        }
        window.show();
        qt_test::waitUntil([&] { return toplevel()->isVisible(); });
    }
    QWidget* toplevel() const { return tk::qt::QtToolkit::widgetOf(window); }
    QWidget* widget(const std::string& name)
    {
        return tk::qt::QtToolkit::widgetOf(window.control(name));
    }
};

TEST(QtWidgets, SitWhereTheLayoutTableSays)
{
    TableWindow t;
    ASSERT_NE(t.toplevel(), nullptr);
    EXPECT_EQ(t.toplevel()->size(), QSize(267, 200));
    EXPECT_EQ(t.toplevel()->minimumSize(), t.toplevel()->maximumSize()) << "fixed border";
    EXPECT_EQ(t.toplevel()->windowTitle(), "Table");
    EXPECT_EQ(t.toplevel()->palette().color(QPalette::Window), QColor(0, 255, 255));
    for (const Row& r : kLayout) {
        QWidget* w = t.widget(r.name);
        ASSERT_NE(w, nullptr) << r.name;
        EXPECT_EQ(w->geometry(), r.pixels) << r.name;
        EXPECT_TRUE(w->isVisible()) << r.name;
    }
    EXPECT_TRUE(qobject_cast<QPushButton*>(t.widget("Command1")));
    EXPECT_TRUE(qobject_cast<QLabel*>(t.widget("Label1")));
}

TEST(QtWidgets, FirstDeclaredLiesInFront)
{
    TableWindow t;
    // Label1 (declared before Image1) covers the picture; the button,
    // declared first of all, lies in front of the label.
    EXPECT_EQ(t.toplevel()->childAt(QPoint(50, 50)), t.widget("Label1"));
    EXPECT_EQ(t.toplevel()->childAt(QPoint(10, 170)), t.widget("Command1"));
    // Bars and frames take no presses: they let them through to the label.
    EXPECT_EQ(t.toplevel()->childAt(QPoint(205, 100)), t.widget("Label1"));
}

TEST(QtWidgets, BarsOfAnyHeightStayDrawable)
{
    struct Case {
        int top, height;
        bool shown;
        QRect pixels;
    };
    // clang-format off
    const Case cases[] = {
        {600, 2000, true, QRect(200, 40, 17, 133)},
        {2600, 0, true, QRect(200, 173, 17, 1)},           // empty bar: its outline
        {2630, -30, false, QRect(200, 175, 17, 1)},        // negative: nothing
        {-400, 3000, true, QRect(200, -27, 17, 200)},      // above the client area: clipped by it
        {2600 - 99'999'990, 99'999'990, true, QRect(200, -8192, 17, 8192 + 173)},
    };
    // clang-format on
    TableWindow t;
    Control& bar = t.window.control("Hunger");
    for (const Case& c : cases) {
        bar.setHeight(c.height);
        bar.setTop(c.top);
        QWidget* w = t.widget("Hunger");
        EXPECT_EQ(w->isVisible(), c.shown) << c.height;
        if (c.shown) {
            EXPECT_EQ(w->geometry(), c.pixels) << c.height;
        }
    }
}

// Counts the events that show a widget was touched.
class Touches : public QObject {
public:
    explicit Touches(std::initializer_list<QWidget*> widgets)
    {
        for (QWidget* w : widgets)
            w->installEventFilter(this);
    }
    int paints(QObject* w) const { return count(w, QEvent::Paint); }
    int moves(QObject* w) const { return count(w, QEvent::Move) + count(w, QEvent::Resize); }
    int count(QObject* w, QEvent::Type t) const
    {
        const auto it = m_seen.find({w, t});
        return it == m_seen.end() ? 0 : it->second;
    }
    void clear() { m_seen.clear(); }

protected:
    bool eventFilter(QObject* w, QEvent* e) override
    {
        ++m_seen[{w, e->type()}];
        return false;
    }

private:
    std::map<std::pair<QObject*, QEvent::Type>, int> m_seen;
};

TEST(QtWidgets, AChangeTouchesOnlyItsWidgetAndOnlyWhenTheValueDiffers)
{
    // Side by side, overlapping nothing.
    Window window(toolkit(), spec("Form8"));
    auto add = [&](const char* name, Kind kind, int left) -> Control& {
        ControlProps p;
        p.left = left;
        p.top = 150;
        p.width = 900;
        p.height = 450;
        p.caption = name;
        return window.add(name, kind, p);
    };
    Control& a = add("LabelA", Kind::Label, 0);
    Control& b = add("LabelB", Kind::Label, 1200);
    Control& c = add("Command1", Kind::Button, 2400);
    window.show();
    QWidget* top = tk::qt::QtToolkit::widgetOf(window);
    ASSERT_TRUE(qt_test::waitUntil([&] { return top->isVisible(); }));
    qt_test::pump(50);
    auto* wa = qobject_cast<QLabel*>(tk::qt::QtToolkit::widgetOf(a));
    QWidget* wb = tk::qt::QtToolkit::widgetOf(b);
    QWidget* wc = tk::qt::QtToolkit::widgetOf(c);
    Touches touches{wa, wb, wc};

    a.setCaption("Hungry\rnow");
    qt_test::pump(50);
    EXPECT_EQ(wa->text(), "Hungry\nnow");
    EXPECT_GE(touches.paints(wa), 1);
    EXPECT_EQ(touches.paints(wb), 0);
    EXPECT_EQ(touches.paints(wc), 0);

    // The peer is told again, though nothing differs: the widget is left
    // alone (no new text, no repaint, no move).
    touches.clear();
    for (Prop p : {Prop::Caption, Prop::Geometry, Prop::Visible, Prop::Enabled, Prop::Style})
        window.peer()->controlChanged(a, p);
    qt_test::pump(50);
    EXPECT_EQ(touches.paints(wa), 0);
    EXPECT_EQ(touches.moves(wa), 0);

    // Moving one control moves that widget alone.
    touches.clear();
    b.setLeft(1500);
    qt_test::pump(50);
    EXPECT_EQ(wb->pos(), QPoint(100, 10));
    EXPECT_GE(touches.moves(wb), 1);
    EXPECT_EQ(touches.moves(wa), 0);
    EXPECT_EQ(touches.moves(wc), 0);

    c.setEnabled(false);
    EXPECT_FALSE(wc->isEnabled());
    c.setVisible(false);
    EXPECT_TRUE(wc->isHidden());
}

} // namespace

namespace {

TEST(QtWidgets, AWindowOpensCentredWhenCreatedAndKeepsItsPlaceWhenOnlyHidden)
{
    Window window(toolkit(), spec("Form8"));
    window.show();
    QWidget* top = tk::qt::QtToolkit::widgetOf(window);
    ASSERT_TRUE(qt_test::waitUntil([&] { return top->isVisible(); }));
    const QPoint centred = top->pos();
    const QRect screen = top->screen()->availableGeometry();
    EXPECT_LE(std::abs(top->geometry().center().x() - screen.center().x()), 10)
        << "centred, give or take the frame";
    EXPECT_LE(std::abs(top->geometry().center().y() - screen.center().y()), 10);

    const QPoint moved = centred + QPoint(-40, 30);
    top->move(moved);
    window.hide();
    qt_test::pump(20);
    window.show();
    EXPECT_EQ(top->pos(), moved);

    top->move(moved);
    window.close();
    qt_test::pump(20);
    window.show();
    EXPECT_EQ(top->pos(), centred);
}

// A closed window keeps no native window and no backing store (its pixels
// in full colour) while it is away; shown again, it is whole.
TEST(QtWidgets, AClosedWindowLetsGoOfItsNativeSideUntilShownAgain)
{
    TableWindow t;
    QWidget* top = t.toplevel();
    const auto native = [&] { return top->testAttribute(Qt::WA_WState_Created); };
    const QColor background = top->grab().toImage().pixelColor(5, 5);

    t.window.hide();
    qt_test::pump(20);
    EXPECT_TRUE(native()) << "only hidden: kept";
    EXPECT_NE(top->backingStore(), nullptr);

    t.window.show();
    ASSERT_TRUE(qt_test::waitUntil([&] { return top->isVisible(); }));
    t.window.close();
    qt_test::pump(20);
    EXPECT_FALSE(native());
    EXPECT_EQ(top->backingStore(), nullptr);

    t.window.show();
    ASSERT_TRUE(qt_test::waitUntil([&] { return top->isVisible(); }));
    EXPECT_TRUE(native());
    EXPECT_TRUE(t.widget("Command1")->isVisible());
    EXPECT_EQ(top->grab().toImage().pixelColor(5, 5), background);
}

} // namespace
