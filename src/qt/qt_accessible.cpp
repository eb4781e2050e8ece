#include "qt/qt_accessible.h"

#include "qt/qt_controls.h"
#include "qt/qt_surface.h"
#include "qt/qt_text.h"
#include "qt/qt_toolkit.h"
#include "qt/qt_window.h"
#include "toolkit/toolkit.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace tk::qt {

namespace {

// A line or an outline frame: drawing only, nothing to read.
bool isDecoration(const QWidget* w)
{
    const auto* shape = qobject_cast<const ShapeWidget*>(w);
    return shape && readingOf(shape->control()) == Reading::Nothing;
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

// A control as a screen reader meets it (tk::readingOf): a picture is an
// image with its name, and one that takes a click can be pressed, as a
// click would, while the pet in a game takes its steps (its accessible
// actions); a label is text that can be read, also where its name says
// what it is (the age's label is named "Age" and reads "12"); a bar is a
// value item whose value is its height in twips, from 0 to tk::barMaximum,
// its name (the logic's, "Hunger 850") keeping the number too. One class
// for both renderers: a control with a widget of its own, and a control
// that a window drawn as one surface paints.
class ControlAccessible : public QAccessibleInterface,
                          public QAccessibleActionInterface,
                          public QAccessibleValueInterface,
                          public QAccessibleTextInterface {
public:
    // A control with its own widget.
    ControlAccessible(QtToolkit* toolkit, Control& control, QWidget& own)
        : m_toolkit(toolkit), m_control(control), m_own(&own), m_host(own)
    {
    }
    // A control painted by `surface` on the window's widget.
    ControlAccessible(QtToolkit& toolkit, Control& control, const Surface& surface, QWidget& host)
        : m_toolkit(&toolkit), m_control(control), m_surface(&surface), m_host(host)
    {
    }

    bool isValid() const override { return !m_surface ? !m_own.isNull() : true; }
    QObject* object() const override { return m_own.data(); }
    QWindow* window() const override { return m_host.window()->windowHandle(); }
    QVector<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_surface ? &m_host : m_host.parentWidget());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        const QString name = toQString(m_control.props().accessibleName);
        const Reading reading = readingOf(m_control);
        switch (t) {
        case QAccessible::Name:
            // A label with no name of its own reads as its text.
            return name.isEmpty() && reading == Reading::Text ? caption() : name;
        case QAccessible::Description: return toQString(m_control.props().accessibleDescription);
        case QAccessible::Value:
            if (reading == Reading::Text)
                return caption();
            if (reading == Reading::Value)
                return QString::number(m_control.height());
            return {};
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (m_surface) {
            const QRect r = m_surface->rectOf(m_control);
            return QRect(m_host.mapToGlobal(r.topLeft()), r.size());
        }
        if (!m_host.isVisible())
            return QRect();
        return QRect(m_host.mapToGlobal(QPoint(0, 0)), m_host.size());
    }

    QAccessible::Role role() const override
    {
        switch (readingOf(m_control)) {
        case Reading::Text: return QAccessible::StaticText;
        case Reading::Value: return QAccessible::ProgressBar;
        default: return QAccessible::Graphic;
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (m_surface) {
            s.invisible = !m_control.visible() || !m_host.isVisible();
            s.disabled = !m_control.enabled();
            return s;
        }
        s.invisible = !m_host.testAttribute(Qt::WA_WState_Visible);
        s.focusable = m_host.focusPolicy() != Qt::NoFocus;
        s.focused = m_host.hasFocus();
        s.disabled = !m_host.isEnabled();
        return s;
    }

    // Qt's AT-SPI bridge lists Increase and Decrease on every item with a
    // value and reports them done; a bar is only shown, so it answers the
    // bridge's question for its actions (its action names, then its value)
    // as an item without a value, and offers none.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        const bool listingActions = std::exchange(m_listingActions, false);
        const Reading reading = readingOf(m_control);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        if (t == QAccessible::ValueInterface && reading == Reading::Value && !listingActions)
            return static_cast<QAccessibleValueInterface*>(this);
        if (t == QAccessible::TextInterface && reading == Reading::Text)
            return static_cast<QAccessibleTextInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override
    {
        if (readingOf(m_control) == Reading::Value) {
            // The bridge asks for the value at once, in the same call; the
            // next request, or the event loop's next turn, sees the value
            // again.
            if (!m_listingActions) {
                m_listingActions = true;
                QTimer::singleShot(0, &m_host, [this] { m_listingActions = false; });
            }
            return {};
        }
        if (readingOf(m_control) != Reading::Image)
            return {};
        QStringList names;
        if (m_control.onClick)
            names << QAccessibleActionInterface::pressAction();
        for (const AccessibleAction& a : m_control.accessibleActions)
            names << toQString(a.name);
        return names;
    }
    void doAction(const QString& name) override
    {
        if (readingOf(m_control) != Reading::Image || !m_toolkit || !m_toolkit->acceptsEvents())
            return;
        if (name == QAccessibleActionInterface::pressAction())
            m_control.click();
        else
            m_control.act(name.toStdString());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    QVariant currentValue() const override { return m_control.height(); }
    void setCurrentValue(const QVariant&) override {} // shown, not set
    QVariant maximumValue() const override { return barMaximum(m_control); }
    QVariant minimumValue() const override { return std::min(m_control.height(), 0); }
    QVariant minimumStepSize() const override { return 1; }

    // A label's text, read-only: no selection, no caret.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override
    {
        const QString all = caption();
        start = std::clamp(start, 0, static_cast<int>(all.size()));
        end = end < 0 ? static_cast<int>(all.size())
                      : std::clamp(end, start, static_cast<int>(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(caption().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return QString();
    }

private:
    QString caption() const { return toDisplayText(m_control.caption()); }

    QtToolkit* m_toolkit; // a picture's actions go through it
    Control& m_control;
    QPointer<QWidget> m_own;            // the control's own widget, if any
    const Surface* m_surface = nullptr; // or the surface that paints it
    QWidget& m_host;                    // the own widget, or the surface's
    mutable bool m_listingActions = false;
};

QAccessibleInterface* makeInterface(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("tk::qt::TopLevelWidget"))
        return new WindowAccessible(static_cast<QWidget*>(object));
    if (className == QLatin1String("tk::qt::PictureWidget")) {
        auto* picture = static_cast<PictureWidget*>(object);
        return new ControlAccessible(&picture->toolkit(), picture->control(), *picture);
    }
    if (className == QLatin1String("tk::qt::LabelWidget")) {
        auto* label = static_cast<LabelWidget*>(object);
        return new ControlAccessible(nullptr, label->control(), *label);
    }
    if (className == QLatin1String("tk::qt::ShapeWidget")) {
        auto* shape = static_cast<ShapeWidget*>(object);
        if (readingOf(shape->control()) == Reading::Value)
            return new ControlAccessible(nullptr, shape->control(), *shape);
    }
    return nullptr;
}

} // namespace

QAccessibleInterface* makeSurfaceAccessible(QtToolkit& toolkit, Control& control,
                                            const Surface& surface, QWidget& host)
{
    return new ControlAccessible(toolkit, control, surface, host);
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
