#include "text_fit.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>
#include <sstream>

namespace qt_test {

std::string cutText(const QLabel& label)
{
    QRect room = label.contentsRect();
    const int margin = label.margin();
    room.adjust(margin, margin, -margin, -margin);
    const int flags =
        static_cast<int>(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    const QFontMetrics metrics = label.fontMetrics();
    QRect ink = metrics.boundingRect(room, flags, label.text());
    // Lines stand a line's height apart, but the glyphs' ink reaches only
    // as high as the tallest and as low as the deepest of them: a line's
    // box may overhang its label by what no glyph fills.
    const QRect glyphs = metrics.tightBoundingRect(label.text());
    ink.setTop(ink.top() + std::max(0, metrics.ascent() + glyphs.top()));
    ink.setBottom(ink.bottom() - std::max(0, metrics.descent() - glyphs.bottom() - 1));
    // What shows: the label, as far as the window around it lets it.
    QRect shown = label.rect();
    for (const QWidget* w = &label; w->parentWidget() && !w->isWindow(); w = w->parentWidget())
        shown &= QRect(label.mapFrom(w->parentWidget(), QPoint(0, 0)), w->parentWidget()->size());
    // A sibling in front of the label (a button over its lower edge) hides
    // what it covers.
    std::string covered;
    if (const QWidget* parent = label.parentWidget(); parent && !label.isWindow()) {
        bool inFront = false;
        for (const QObject* o : parent->children()) {
            if (o == &label) {
                inFront = true;
                continue;
            }
            const auto* w = qobject_cast<const QWidget*>(o);
            if (!inFront || !w || !w->isVisible() || w->isWindow())
                continue;
            const QRect over(label.mapFrom(parent, w->pos()), w->size());
            if (over.intersects(ink))
                covered = " covered by " + w->objectName().toStdString() + " " +
                          std::to_string((over & ink).height()) + " px high";
        }
    }
    if (shown.contains(ink) && covered.empty())
        return {};
    std::ostringstream out;
    const auto side = [&out](const char* name, int by) {
        if (by > 0)
            out << " " << name << " by " << by << " px";
    };
    out << "\"" << label.text().toStdString() << "\" (" << ink.width() << " x " << ink.height()
        << " px) is cut:";
    side("left", shown.left() - ink.left());
    side("right", ink.right() - shown.right());
    side("top", shown.top() - ink.top());
    side("bottom", ink.bottom() - shown.bottom());
    out << covered;
    return out.str();
}

} // namespace qt_test
