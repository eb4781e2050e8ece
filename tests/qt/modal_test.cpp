// The modal boxes and pop-up menus, and the rule that no tick runs inside
// one: ticks that fall due while a box is open are held back and come
// after, one per timer at most, in creation order.
#include "qt_test_support.h"

#include "toolkit/window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tk;
using qt_test::toolkit;
using qt_test::whenUp;

namespace {

WindowSpec smallSpec()
{
    WindowSpec s;
    s.name = "Form8";
    s.caption = "Modal";
    s.clientWidth = 3000;
    s.clientHeight = 1500;
    return s;
}

MenuItem item(std::string name, std::string caption, std::string shortcut = "",
              bool checked = false, bool enabled = true, std::vector<MenuItem> children = {})
{
    MenuItem m;
    m.name = std::move(name);
    m.caption = std::move(caption);
    m.shortcut = std::move(shortcut);
    m.checked = checked;
    m.enabled = enabled;
    m.children = std::move(children);
    return m;
}

enum class Modal { MessageBox, InputBox, Menu };
const char* const kModalNames[] = {"MessageBox", "InputBox", "Menu"};

class HeldTicks : public ::testing::TestWithParam<Modal> {};

TEST_P(HeldTicks, NoTickRunsInsideABoxAndEachTimerOwesOneAfter)
{
    Window window(toolkit(), smallSpec());
    ControlProps p;
    p.width = 1200;
    p.height = 450;
    Control& button = window.add("Command1", Kind::Button, p);
    Timer& timer1 = window.addTimer("Timer1", 15, true);
    Timer& timer2 = window.addTimer("Timer2", 15, true);
    Menu menu{"mnuFile", "&File", {item("Exit", "E&xit")}};

    std::vector<std::string> log;
    int inside = 0;
    timer2.onTick = [&] {
        log.push_back("Timer2");
        inside += toolkit().modalDepth();
    };
    timer1.onTick = [&] {
        log.push_back("Timer1");
        inside += toolkit().modalDepth();
    };
    button.onClick = [&] {
        log.clear();
        // Open for a good many intervals of both timers.
        QTimer::singleShot(200, [] {
            if (QWidget* m = QApplication::activePopupWidget())
                m->close();
            else if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
        });
        switch (GetParam()) {
        case Modal::MessageBox: toolkit().messageBox("Wait"); break;
        case Modal::InputBox: toolkit().inputBox("Wait"); break;
        case Modal::Menu: window.popupMenu(menu, 0, 0); break;
        }
        // Only the ticks owed from the box may come now: the real timers
        // stop, the logic's stay enabled.
        toolkit().qtTimerOf(timer1)->stop();
        toolkit().qtTimerOf(timer2)->stop();
        log.push_back("closed");
    };
    window.show();
    QWidget* top = qt::QtToolkit::widgetOf(window);
    ASSERT_TRUE(qt_test::waitUntil([&] { return top->isVisible(); }));

    qt_test::clickAt(top, QPoint(10, 10));
    qt_test::pump(100);
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"closed", "Timer1", "Timer2"}));
    EXPECT_EQ(toolkit().modalDepth(), 0);
    EXPECT_EQ(toolkit().nestedDispatches(), 0);
}

INSTANTIATE_TEST_SUITE_P(QtModal, HeldTicks,
                         ::testing::Values(Modal::MessageBox, Modal::InputBox, Modal::Menu),
                         [](const ::testing::TestParamInfo<Modal>& info) {
                             return std::string(kModalNames[static_cast<int>(info.param)]);
                         });

TEST(QtModal, AHeldTickIsDroppedWhenTheTimerIsRetimedOrStoppedAfterTheBox)
{
    Window window(toolkit(), smallSpec());
    Timer& retimed = window.addTimer("Timer1", 15, true);
    Timer& stopped = window.addTimer("Timer2", 15, true);
    window.create();
    int ticks = 0;
    retimed.onTick = [&] { ++ticks; };
    stopped.onTick = [&] { ++ticks; };
    whenUp<QMessageBox>(
        [](QMessageBox* box) { QTimer::singleShot(150, box, [box] { box->accept(); }); });
    toolkit().messageBox("Wait");
    // The next tick comes one full interval after the setting.
    retimed.setInterval(60'000);
    stopped.setEnabled(false);
    qt_test::pump(100);
    EXPECT_EQ(ticks, 0);
}

TEST(QtModal, TheInputBoxReturnsTheTextOnOkAndNothingOnCancel)
{
    struct Case {
        bool ok;
        std::string expected;
    };
    for (const Case& c : {Case{true, "Rex"}, Case{false, ""}}) {
        QString title, label, initial;
        whenUp<QInputDialog>([&](QInputDialog* d) {
            title = d->windowTitle();
            label = d->labelText();
            initial = d->textValue();
            d->setTextValue("Rex");
            c.ok ? d->accept() : d->reject();
        });
        EXPECT_EQ(toolkit().inputBox("What is your\rdragon's name?"), c.expected);
        EXPECT_EQ(title, "Scalewick");
        EXPECT_EQ(label, "What is your\ndragon's name?");
        EXPECT_EQ(initial, "");
    }
}

TEST(QtModal, TheMessageBoxHasTheTitleOneOkAndNoIcon)
{
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::Critical;
    qsizetype buttons = 0;
    whenUp<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->buttons().size();
        box->button(QMessageBox::Ok)->click();
    });
    toolkit().messageBox("Your score is 3000/5000\rPretty Impressive!");
    EXPECT_EQ(title, "Scalewick");
    EXPECT_EQ(text, "Your score is 3000/5000\nPretty Impressive!");
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(buttons, 1);
}

// Both boxes look like the program's own windows: plain text buttons,
// the text as far from the right edge as from the left, and room for the
// title bar to show "Scalewick" whole, however short the text.
TEST(QtModal, BoxesAreWideEnoughForTheirCaptionWithPlainButtonsAndEvenMargins)
{
    struct Seen {
        int width = 0, captionWidth = 0, textLeft = -1, textRight = -1;
        bool icons = true;
    };
    const auto look = [](QDialog* box, QWidget* text) {
        Seen seen;
        seen.width = box->width();
        seen.captionWidth = QFontMetrics(box->font()).horizontalAdvance(box->windowTitle());
        seen.icons = false;
        for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
            seen.icons = seen.icons || !b->icon().isNull();
        if (text) {
            const QRect r = text->geometry();
            seen.textLeft = r.left();
            seen.textRight = box->width() - 1 - r.right();
        }
        return seen;
    };
    Seen message, input;
    whenUp<QMessageBox>([&](QMessageBox* box) {
        QTimer::singleShot(50, box, [&, box] {
            message = look(box, box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")));
            box->accept();
        });
    });
    toolkit().messageBox("Invalid Number");
    whenUp<QInputDialog>([&](QInputDialog* d) {
        QTimer::singleShot(50, d, [&, d] {
            input = look(d, d->findChild<QLineEdit*>());
            d->reject();
        });
    });
    toolkit().inputBox("How many seconds would you like between sounds? (1-60)");
    for (const Seen* each : {&message, &input}) {
        const Seen& seen = *each;
        SCOPED_TRACE(each == &message ? "message box" : "input box");
        EXPECT_FALSE(seen.icons);
        // The caption in a title bar's bold face, beside a window icon and
        // three buttons.
        EXPECT_GE(seen.width, seen.captionWidth * 3 / 2 + 100);
        EXPECT_GE(seen.textLeft, 0);
        EXPECT_NEAR(seen.textLeft, seen.textRight, 2);
    }
}

// A box belongs to the window the user works in: it opens over it (and on
// its screen) and stays with it; with no window of the program shown it
// stands alone.
TEST(QtModal, BoxesBelongToTheWindowTheUserWorksIn)
{
    Window window(toolkit(), smallSpec());
    window.show();
    QWidget* top = qt::QtToolkit::widgetOf(window);
    ASSERT_TRUE(qt_test::waitUntil([&] { return top->isVisible(); }));
    top->activateWindow();
    ASSERT_TRUE(qt_test::waitUntil([&] { return QApplication::activeWindow() == top; }));

    const auto parentsOfBoxes = [] {
        std::vector<QWidget*> parents;
        whenUp<QMessageBox>([&](QMessageBox* box) {
            parents.push_back(box->parentWidget());
            box->accept();
        });
        toolkit().messageBox("Your score is 3000/5000");
        whenUp<QInputDialog>([&](QInputDialog* d) {
            parents.push_back(d->parentWidget());
            d->reject();
        });
        toolkit().inputBox("Please Enter A Name For Your Dragon:");
        return parents;
    };
    EXPECT_EQ(parentsOfBoxes(), (std::vector<QWidget*>{top, top}));
    window.hide();
    ASSERT_TRUE(qt_test::waitUntil([&] { return !top->isVisible(); }));
    EXPECT_EQ(parentsOfBoxes(), (std::vector<QWidget*>{nullptr, nullptr}));
}

// A screen reader chooses a menu item through its accessible action,
// which triggers the item without the menu's own loop seeing a choice: the
// menu closes and hands that item back all the same.
TEST(QtModal, AMenuItemPressedByAScreenReaderIsTheOneChosen)
{
    Window window(toolkit(), smallSpec());
    window.show();
    QWidget* top = qt::QtToolkit::widgetOf(window);
    ASSERT_TRUE(qt_test::waitUntil([&] { return top->isVisible(); }));
    Menu menu{"mnuFile", "&File", {item("New", "&New"), item("Exit", "&Exit")}};
    whenUp<QMenu>([](QMenu* m) {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(m);
        for (int i = 0; i < list->childCount(); ++i)
            if (list->child(i)->text(QAccessible::Name).contains("Exit"))
                list->child(i)->actionInterface()->doAction(
                    QAccessibleActionInterface::pressAction());
        // Should the choice not end the menu, this does, with no choice.
        QTimer::singleShot(2000, m, [m] { m->close(); });
    });
    MenuItem* chosen = toolkit().popupMenu(window, menu, 0, 0);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->name, "Exit");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST(QtModal, ThePopupMenuShowsItsItemsAndReturnsTheOneChosen)
{
    Window window(toolkit(), smallSpec());
    window.show();
    QWidget* top = qt::QtToolkit::widgetOf(window);
    ASSERT_TRUE(qt_test::waitUntil([&] { return top->isVisible(); }));

    Menu menu{"mnuOptions", "&Options", {}};
    menu.items = {
        item("SLEEP", "&Sleep"),
        item("sep", "-"),
        item("ENAB", "&Enabled", "", true),
        item("Cont", "&Contents", "F1"),
        item("Off", "&Off", "", false, false),
        item("More", "&More", "", false, true, {item("Deep", "&Deep")}),
    };
    QStringList texts;
    std::vector<bool> checked, enabled;
    QPoint shownAt;
    whenUp<QMenu>([&](QMenu* m) {
        shownAt = m->pos();
        for (QAction* a : m->actions()) {
            texts << (a->isSeparator() ? QString("-") : a->text());
            checked.push_back(a->isChecked());
            enabled.push_back(a->isEnabled());
        }
        // Into the submenu and choose its item, by keys as a user would.
        QAction* more = m->actions().last();
        m->setActiveAction(more);
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(m, &right);
        QMenu* sub = more->menu();
        sub->setActiveAction(sub->actions().first());
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(sub, &enter);
    });
    MenuItem* chosen = toolkit().popupMenu(window, menu, 300, 150);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->name, "Deep");
    EXPECT_EQ(texts, (QStringList{"&Sleep", "-", "&Enabled", "&Contents\tF1", "&Off", "&More"}));
    EXPECT_EQ(checked, (std::vector<bool>{false, false, true, false, false, false}));
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, true, true, false, true}));
    EXPECT_EQ(shownAt, top->mapToGlobal(QPoint(20, 10)));
}

} // namespace
