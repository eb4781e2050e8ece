#include "qt/qt_toolkit.h"

#include "qt/qt_accessible.h"
#include "qt/qt_picture.h"
#include "qt/qt_text.h"
#include "qt/qt_timer.h"
#include "qt/qt_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSpacerItem>

#include <algorithm>
#include <unordered_map>

namespace tk::qt {

QtToolkit::QtToolkit()
{
    installAccessibility();
}

QtToolkit::~QtToolkit() = default;

PicturePtr QtToolkit::loadPicture(std::string_view key)
{
    return m_pictures.load(key);
}

std::unique_ptr<WindowPeer> QtToolkit::realize(Window& window)
{
    m_pictures.decodePicturesOf(window.spec().name);
    return std::make_unique<QtWindowPeer>(*this, window);
}

std::unique_ptr<TimerPeer> QtToolkit::createTimerPeer(Timer& timer)
{
    return std::make_unique<QtTimerPeer>(*this, timer);
}

void QtToolkit::addTimerPeer(QtTimerPeer* peer)
{
    m_timers.push_back(peer);
}

void QtToolkit::removeTimerPeer(QtTimerPeer* peer)
{
    m_timers.erase(std::remove(m_timers.begin(), m_timers.end(), peer), m_timers.end());
}

QTimer* QtToolkit::qtTimerOf(const Timer& timer) const
{
    for (QtTimerPeer* p : m_timers)
        if (&p->timer() == &timer)
            return &p->qtTimer();
    return nullptr;
}

QWidget* QtToolkit::widgetOf(const Window& window)
{
    auto* peer = dynamic_cast<QtWindowPeer*>(window.peer());
    return peer ? peer->widget() : nullptr;
}

QWidget* QtToolkit::widgetOf(const Control& control)
{
    auto* peer = dynamic_cast<QtWindowPeer*>(control.window().peer());
    return peer ? peer->widgetOf(control) : nullptr;
}

QWidget* QtToolkit::workingWindow() const
{
    QWidget* active = QApplication::activeWindow();
    if (active && qobject_cast<TopLevelWidget*>(active))
        return active;
    return m_working;
}

void QtToolkit::windowActivated(QWidget* window)
{
    m_working = window;
}

QWidget* QtToolkit::boxParent() const
{
    QWidget* w = workingWindow();
    return w && w->isVisible() ? w : nullptr;
}

void QtToolkit::enterModal()
{
    ++m_modal;
}

void QtToolkit::leaveModal()
{
    if (--m_modal == 0)
        ticksHeld();
}

void QtToolkit::ticksHeld()
{
    // Delivered from the event loop, never inside the handler that opened
    // the box; one delivery covers every timer held meanwhile.
    if (m_deliveryQueued || m_modal > 0)
        return;
    const bool any = std::any_of(m_timers.begin(), m_timers.end(),
                                 [](const QtTimerPeer* p) { return p->held(); });
    if (!any)
        return;
    m_deliveryQueued = true;
    QMetaObject::invokeMethod(
        this, [this] { deliverHeldTicks(); }, Qt::QueuedConnection);
}

void QtToolkit::deliverHeldTicks()
{
    m_deliveryQueued = false;
    // Still inside some handler or box: the next held timeout, or the box
    // closing, queues the delivery again.
    if (!acceptsEvents())
        return;
    // Creation order; a handler may open a box, which holds ticks anew and
    // queues its own delivery.
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        if (!acceptsEvents())
            break;
        m_timers[i]->deliverHeld();
    }
}

namespace {

// The two boxes look like the program's own windows: plain text buttons
// (some desktop themes put stock icons on OK and Cancel), the text as far
// from the right edge as from the left (a message box keeps room for an
// icon it does not have), and wide enough for the title bar to show the
// caption "Scalewick" whole beside the window manager's buttons, however
// short the text.
void tidyBox(QDialog& box)
{
    for (QDialogButtonBox* buttons : box.findChildren<QDialogButtonBox*>())
        for (QAbstractButton* b : buttons->buttons())
            b->setIcon(QIcon());
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        // The indent where an icon would stand goes, and with it the
        // spacing beside its column (the text is the only column left).
        for (int i = grid->count(); i-- > 0;)
            if (QSpacerItem* indent = grid->itemAt(i)->spacerItem()) {
                grid->removeItem(indent);
                delete indent;
            }
        grid->setHorizontalSpacing(0);
        // Room beyond the text's own goes to the text's column, not to the
        // empty one where the icon would stand: a wrapped text then fills
        // the box's width from the left margin.
        for (int i = 0; i < grid->count(); ++i) {
            QWidget* w = grid->itemAt(i)->widget();
            if (!w || !qobject_cast<QLabel*>(w) ||
                w->objectName() != QLatin1String("qt_msgbox_label"))
                continue;
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            grid->setColumnStretch(column, 1);
        }
        grid->invalidate();
    }
    const QFontMetrics metrics(box.font());
    // The caption in a bold title font, a window icon and three buttons of
    // about a title bar's height each.
    const int titleBar = metrics.height() * 2;
    const int captionRoom = metrics.horizontalAdvance(box.windowTitle()) * 3 / 2 + 4 * titleBar;
    // A message box sizes itself to its text as it shows, from its label's
    // least width, and wraps a long text at a readable width of its own.
    // A short text gets the caption's room as its least width; a longer
    // one is left to size the box (a least width of ours would hold the
    // box at it, and the text would run out of the box unwrapped).
    int margins = 0;
    if (QLayout* layout = box.layout()) {
        const QMargins m = layout->contentsMargins();
        margins = m.left() + m.right();
    }
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        const QRect unwrapped =
            label->fontMetrics().boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
                                              Qt::AlignLeft | Qt::AlignTop, label->text());
        if (unwrapped.width() < captionRoom - margins)
            label->setMinimumWidth(captionRoom - margins);
    } else {
        box.setMinimumWidth(std::max(box.minimumSizeHint().width(), captionRoom));
    }
}

} // namespace

std::string QtToolkit::inputBox(std::string_view prompt)
{
    return runModal([&] {
        QInputDialog box(boxParent());
        box.setWindowTitle(QString::fromLatin1(kProgramTitle));
        box.setLabelText(toDisplayText(prompt));
        box.setTextEchoMode(QLineEdit::Normal);
        // Its buttons are made with its layout, on the first size asked.
        box.minimumSizeHint();
        tidyBox(box);
        // Fixed at the size of its contents, as the message box is: a
        // window manager then offers it no maximise (openbox would).
        if (QLayout* layout = box.layout())
            layout->setSizeConstraint(QLayout::SetFixedSize);
        const bool ok = box.exec() == QDialog::Accepted;
        return ok ? box.textValue().toStdString() : std::string();
    });
}

void QtToolkit::messageBox(std::string_view prompt)
{
    runModal([&] {
        // Over the window that asks, and owned by it (the window manager
        // keeps it above that window and on its screen).
        QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kProgramTitle),
                        toDisplayText(prompt), QMessageBox::Ok, boxParent());
        tidyBox(box);
        box.exec();
    });
}

namespace {

void fillMenu(QMenu& qmenu, std::vector<MenuItem>& items,
              std::unordered_map<QAction*, MenuItem*>& chosen)
{
    for (MenuItem& item : items) {
        if (item.caption == "-") {
            qmenu.addSeparator();
            continue;
        }
        QString text = toQString(item.caption);
        if (!item.shortcut.empty())
            text += QLatin1Char('\t') + toQString(item.shortcut);
        QAction* action = nullptr;
        if (!item.children.empty()) {
            QMenu* sub = qmenu.addMenu(text);
            fillMenu(*sub, item.children, chosen);
            action = sub->menuAction();
        } else {
            action = qmenu.addAction(text);
        }
        // A check mark shows only on checked items, as on the classic menus.
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        action->setEnabled(item.enabled);
        chosen[action] = &item;
    }
}

} // namespace

MenuItem* QtToolkit::popupMenu(Window& window, Menu& menu, int xTwips, int yTwips)
{
    QMenu qmenu;
    qmenu.setObjectName(QString::fromStdString(menu.name));
    std::unordered_map<QAction*, MenuItem*> chosen;
    fillMenu(qmenu, menu.items, chosen);
    QWidget* w = widgetOf(window);
    const QPoint at = w && w->isVisible()
                          ? w->mapToGlobal(QPoint(toPixels(xTwips), toPixels(yTwips)))
                          : QCursor::pos();
    // An item can also be chosen with the menu open but untouched: a
    // screen reader presses it through its accessible action, which
    // triggers it without ending the menu's loop. That choice closes the
    // menu too.
    QAction* triggered = nullptr;
    for (const auto& entry : chosen) {
        QAction* item = entry.first;
        QObject::connect(item, &QAction::triggered, &qmenu, [&triggered, &qmenu, item] {
            if (!triggered)
                triggered = item;
            qmenu.close();
        });
    }
    QAction* action = runModal([&] { return qmenu.exec(at); });
    if (triggered)
        action = triggered;
    const auto it = chosen.find(action);
    return it == chosen.end() ? nullptr : it->second;
}

void QtToolkit::quit()
{
    markQuitting();
    for (QtTimerPeer* p : m_timers)
        p->qtTimer().stop();
    QCoreApplication::exit(0);
}

} // namespace tk::qt
