// What a screen reader finds in the real windows, through Qt's accessible
// interfaces (the AT-SPI test in tests/desktop reads the same over D-Bus):
// windows named by their caption, pictures as named images, the bars as
// value items, the age as text, in reading order and without the lines and
// frames that only draw; the title can be pressed or skipped by key.
#include "app/program.h"
#include "qt_test_support.h"
#include "support/headless_app.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QAccessibleInterface* accessibleOf(QWidget* w)
{
    return QAccessible::queryAccessibleInterface(w);
}

struct Seen {
    QAccessible::Role role;
    QString name;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Seen& s)
{
    return os << "(" << s.role << ", " << s.name.toStdString() << ")";
}

class RealWindowsForReaders : public ::testing::Test {
protected:
    RealWindowsForReaders()
    {
        folder.write("dragon.dat", testing_support::savedPet("Rex", 5, {1100, 500, 2000, 1400}));
    }
    ~RealWindowsForReaders() override
    {
        for (tk::Window* w : {&program.title.window(), &program.main.window()})
            if (QWidget* top = tk::qt::QtToolkit::widgetOf(*w))
                top->hide();
    }

    QWidget* widgetOf(const std::string& control)
    {
        return tk::qt::QtToolkit::widgetOf(program.main.control(control));
    }

    testing_support::TempFolder folder;
    pet::SaveStore store{folder.path()};
    app::Program program{qt_test::toolkit(), store};
};

TEST_F(RealWindowsForReaders, TheMainWindowReadsAsAWindowOfButtonsImagesBarsAndText)
{
    program.main.create();
    program.main.show();
    QWidget* top = tk::qt::QtToolkit::widgetOf(program.main.window());
    ASSERT_TRUE(qt_test::waitUntil([&] { return top->isVisible(); }));

    QAccessibleInterface* window = accessibleOf(top);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Rex");

    // Row by row, left to right; the four lines and the outline frame
    // around the pet are not there.
    std::vector<Seen> children;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* c = window->child(i);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(window->indexOfChild(c), i);
        EXPECT_EQ(c->parent()->object(), top);
        children.push_back({c->role(), c->text(QAccessible::Name)});
    }
    using R = QAccessible::Role;
    // clang-format off
    const std::vector<Seen> expected = {
        {R::Button, "File"},         {R::Button, "Options"},      {R::Button, "Help"},
        {R::StaticText, "Age"},      {R::Graphic, "Your dragon"}, {R::Graphic, "Hunger: a duck"},
        {R::ProgressBar, "Hunger 1100"}, {R::Graphic, "Fatigue: a Z"}, {R::ProgressBar, "Fatigue 500"},
        {R::Graphic, "Health: a cross"}, {R::ProgressBar, "Health 2000"}, {R::Graphic, "Happiness: a smile"},
        {R::ProgressBar, "Happy 1400"}, {R::Button, "Fly"},       {R::Button, "Train"},
        {R::Button, "Hunt"},         {R::Button, "Sleep"},
    };
    // clang-format on
    EXPECT_EQ(children, expected);

    // The age reads as text beside its name.
    QAccessibleInterface* age = accessibleOf(widgetOf("Life"));
    ASSERT_NE(age->textInterface(), nullptr);
    const QString ageText = age->textInterface()->text(0, -1);
    EXPECT_EQ(ageText.trimmed(), "5");
    EXPECT_EQ(age->textInterface()->characterCount(), ageText.size());
    EXPECT_EQ(age->textInterface()->text(1, 2), ageText.mid(1, 1));

    // Each bar's value is its height, the vital value, out of a full bar's
    // 2000; a bar offers no action.
    const std::pair<const char*, int> bars[] = {
        {"Hunger", 1100}, {"Fatigue", 500}, {"Health", 2000}, {"Happy", 1400}};
    for (const auto& [name, value] : bars) {
        QAccessibleInterface* bar = accessibleOf(widgetOf(name));
        ASSERT_NE(bar->valueInterface(), nullptr) << name;
        EXPECT_EQ(bar->valueInterface()->currentValue().toInt(), value) << name;
        EXPECT_EQ(bar->valueInterface()->minimumValue().toInt(), 0) << name;
        EXPECT_EQ(bar->valueInterface()->maximumValue().toInt(), 2000) << name;
        EXPECT_TRUE(bar->actionInterface()->actionNames().isEmpty()) << name;
        // Qt's AT-SPI bridge asks for a value right after the action names,
        // to add Increase and Decrease: there is none to be had just then,
        // and there is again on the event loop's next turn.
        EXPECT_EQ(bar->valueInterface(), nullptr) << name;
        QCoreApplication::processEvents();
        EXPECT_NE(bar->valueInterface(), nullptr) << name;
    }
    // A value beyond a full bar widens the range, so it stays within it.
    program.main.control("Health").setHeight(2300);
    EXPECT_EQ(accessibleOf(widgetOf("Health"))->valueInterface()->maximumValue().toInt(), 2300);
    // A bar that changes says so, and its value follows.
    program.main.control("Hunger").setHeight(1250);
    EXPECT_EQ(accessibleOf(widgetOf("Hunger"))->valueInterface()->currentValue().toInt(), 1250);
    // The pet's picture cannot be pressed; its name stays.
    QAccessibleInterface* dragon = accessibleOf(widgetOf("Dragon"));
    EXPECT_TRUE(dragon->actionInterface()->actionNames().isEmpty());
}

TEST_F(RealWindowsForReaders, TheTitleIsNamedAndPressingItsPictureHandsOver)
{
    program.start();
    QWidget* title = tk::qt::QtToolkit::widgetOf(program.title.window());
    ASSERT_TRUE(qt_test::waitUntil([&] { return title->isVisible(); }));
    QAccessibleInterface* window = accessibleOf(title);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Scalewick")
        << "a window with no caption takes the program's name";
    ASSERT_EQ(window->childCount(), 1);
    QAccessibleInterface* at = window->child(0);
    EXPECT_EQ(at->role(), QAccessible::Graphic);
    EXPECT_EQ(at->text(QAccessible::Name), "Scalewick");
    ASSERT_EQ(at->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::pressAction()});

    at->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(program.title.handedOver());
    EXPECT_TRUE(program.main.window().visible());
}

TEST_F(RealWindowsForReaders, SpaceOnTheTitleHandsOverAndAnArrowDoesNot)
{
    program.start();
    QWidget* title = tk::qt::QtToolkit::widgetOf(program.title.window());
    ASSERT_TRUE(qt_test::waitUntil([&] { return title->isVisible(); }));
    for (int key : {Qt::Key_Left, Qt::Key_A}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(title, &press);
    }
    EXPECT_FALSE(program.title.handedOver());
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(title, &space);
    EXPECT_TRUE(program.title.handedOver());
    EXPECT_TRUE(program.main.window().visible());
}

} // namespace
