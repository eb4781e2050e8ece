#include "toolkit/qt/qt_accessible.h"

#include "toolkit/qt/qt_controls.h"
#include "toolkit/qt/qt_surface.h"
#include "toolkit/qt/qt_text.h"
#include "toolkit/qt/qt_toolkit.h"
#include "toolkit/qt/qt_window.h"
#include "toolkit/toolkit.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace tk::qt {

namespace {

// A line or an outline frame: drawing only, nothing to read.
bool isDecoration(const QWidget* w)
{
    const auto* shape = qobject_cast<const ShapeWidget*>(w);
    return shape && shape->control().kind() != Kind::Bar;
}

// Qt's own window interface would call the window a "filler" (a mere
// container); this one is a window, named by its caption.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return QAccessibleWidget::text(t);
        // A window with no caption (the title) still needs a name to be
        // found by: the program's.
        const QString title = widget()->windowTitle().trimmed();
        return title.isEmpty() ? QString::fromLatin1(kProgramTitle) : title;
    }

    int childCount() const override { return static_cast<int>(children().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const std::vector<QAccessibleInterface*> list = children();
        if (index < 0 || index >= static_cast<int>(list.size()))
            return nullptr;
        return list[static_cast<std::size_t>(index)];
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        const std::vector<QAccessibleInterface*> list = children();
        const auto it = std::find(list.begin(), list.end(), child);
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    }

private:
    using Entry = std::pair<QRect, QAccessibleInterface*>;

    // The controls a reader meets, row by row from the top and left to
    // right within a row, as the eye reads the window: a control that
    // starts above the bottom of the row so far belongs to that row (the
    // bars and their symbols beside the pet's picture). A window drawn as
    // one surface names the controls it draws.
    std::vector<QAccessibleInterface*> children() const
    {
        std::vector<Entry> list;
        if (Surface* surface = static_cast<const TopLevelWidget*>(widget())->surface) {
            for (QAccessibleInterface* a : surface->accessibleChildren())
                list.emplace_back(a->rect(), a);
        } else {
            for (QObject* o : widget()->children()) {
                auto* w = qobject_cast<QWidget*>(o);
                if (w && !w->isWindow() && !isDecoration(w))
                    list.emplace_back(w->geometry(), QAccessible::queryAccessibleInterface(w));
            }
        }
        std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
            return a.first.top() < b.first.top();
        });
        auto rowStart = list.begin();
        int rowBottom = 0;
        for (auto it = list.begin(); it != list.end(); ++it) {
            const QRect r = it->first;
            if (it != rowStart && r.top() >= rowBottom) {
                sortByLeft(rowStart, it);
                rowStart = it;
            }
            rowBottom = it == rowStart ? r.bottom() + 1 : std::max(rowBottom, r.bottom() + 1);
        }
        sortByLeft(rowStart, list.end());
        std::vector<QAccessibleInterface*> out;
        for (const Entry& e : list)
            if (e.second)
                out.push_back(e.second);
        return out;
    }

    static void sortByLeft(std::vector<Entry>::iterator from, std::vector<Entry>::iterator to)
    {
        std::stable_sort(from, to, [](const Entry& a, const Entry& b) {
            return a.first.left() < b.first.left();
        });
    }
};

// A picture is an image with its name; one that takes a click (the title,
// the toy dragon) can be pressed, as a click would, and the pet in a game
// takes its steps (accessibleActions).
class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(PictureWidget* w)
        : QAccessibleWidget(w, QAccessible::Graphic), m_picture(w)
    {
    }

    QStringList actionNames() const override { return pictureActions(m_picture->control()); }

    void doAction(const QString& name) override
    {
        doPictureAction(m_picture->toolkit(), m_picture->control(), name);
    }

private:
    PictureWidget* m_picture;
};

// A filled bar is a value item: its value is its height in twips (the
// vital value it shows), from 0 to what a full bar stands for (or, with
// none given, the tallest bar the window can show). Its name (the logic's,
// "Hunger 850") keeps the number too.
//
// Qt's AT-SPI bridge lists Increase and Decrease on every item with a
// value and reports them done; a bar is only shown, so it answers the
// bridge's question for its actions (its action names, then its value) as
// an item without a value, and offers none.
class BarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit BarAccessible(ShapeWidget* w)
        : QAccessibleWidget(w, QAccessible::ProgressBar), m_bar(w)
    {
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        const bool listingActions = std::exchange(m_listingActions, false);
        if (t == QAccessible::ValueInterface)
            return listingActions ? nullptr : static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QStringList actionNames() const override
    {
        // The bridge asks for the value at once, in the same call; the
        // next request, or the event loop's next turn, sees the value again.
        if (!m_listingActions) {
            m_listingActions = true;
            QTimer::singleShot(0, m_bar, [this] { m_listingActions = false; });
        }
        return {};
    }
    void doAction(const QString&) override {}

    QVariant currentValue() const override { return value(); }
    void setCurrentValue(const QVariant&) override {} // shown, not set
    QVariant maximumValue() const override { return barMaximum(m_bar->control()); }
    QVariant minimumValue() const override { return std::min(value(), 0); }
    QVariant minimumStepSize() const override { return 1; }

private:
    int value() const { return m_bar->control().height(); }
    ShapeWidget* m_bar;
    mutable bool m_listingActions = false;
};

// A label's text can be read, also where its name says what it is (the
// age's label is named "Age" and reads "12").
class LabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit LabelAccessible(QLabel* w) : QAccessibleWidget(w, QAccessible::StaticText), m_label(w)
    {
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && m_label->accessibleName().isEmpty())
            return m_label->text();
        return QAccessibleWidget::text(t);
    }

    // Read-only text: no selection, no caret.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override
    {
        const QString all = m_label->text();
        start = std::clamp(start, 0, static_cast<int>(all.size()));
        end = end < 0 ? static_cast<int>(all.size())
                      : std::clamp(end, start, static_cast<int>(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(m_label->text().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return QString();
    }

private:
    QLabel* m_label;
};

QAccessibleInterface* makeInterface(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("tk::qt::TopLevelWidget"))
        return new WindowAccessible(static_cast<QWidget*>(object));
    if (className == QLatin1String("tk::qt::PictureWidget"))
        return new PictureAccessible(static_cast<PictureWidget*>(object));
    if (className == QLatin1String("tk::qt::LabelWidget"))
        return new LabelAccessible(static_cast<QLabel*>(object));
    if (className == QLatin1String("tk::qt::ShapeWidget")) {
        auto* shape = static_cast<ShapeWidget*>(object);
        if (shape->control().kind() == Kind::Bar)
            return new BarAccessible(shape);
    }
    return nullptr;
}

} // namespace

QStringList pictureActions(const Control& control)
{
    QStringList names;
    if (control.onClick)
        names << QAccessibleActionInterface::pressAction();
    for (const AccessibleAction& a : control.accessibleActions)
        names << toQString(a.name);
    return names;
}

void doPictureAction(QtToolkit& toolkit, Control& control, const QString& name)
{
    if (!toolkit.acceptsEvents())
        return;
    if (name == QAccessibleActionInterface::pressAction())
        control.click();
    else
        control.act(name.toStdString());
}

int barMaximum(const Control& control)
{
    const int full =
        control.props().barFull > 0 ? control.props().barFull : control.top() + control.height();
    return std::max(control.height(), full);
}

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(makeInterface);
        return true;
    }();
    (void)installed;
}

} // namespace tk::qt
