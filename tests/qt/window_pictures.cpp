/*
 * Checks a window's picture against a PNG kept as its reference, and finds text that does not show
 * whole in a window or menu. differsFromReference compares the two pictures pixel by pixel,
 * allowing each channel a small step. On a mismatch it writes the picture got, the reference and a
 * marked difference picture into the diff folder, and returns a message saying where they lie.
 * scaleName puts the scale into each reference file's name, so each scale has its own pictures.
 * Both checks return an empty string when all is well, and a readable report otherwise.
 */
#include "window_pictures.h"
#include "text_fit.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <sstream>

namespace qt_test {

namespace {

// Two builds of the same fonts and rasteriser draw the same pixels; a
// different FreeType or pixman may round an antialiased edge differently
// by a step or two. A channel that moves by more than this is a change.
constexpr int kChannelTolerance = 8;

// Creates the folder if it is missing and returns it with a trailing slash, so a file name can be
// appended directly.
QString folderOf(const char* path)
{
    QDir().mkpath(QString::fromUtf8(path));
    return QString::fromUtf8(path) + QLatin1Char('/');
}

// The largest absolute difference over the four channels. For example, (10,20,30,255) against
// (12,26,30,255) gives 6, which is within kChannelTolerance.
int channelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

} // namespace

std::string scaleName()
{
    return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toStdString();
}

std::string differsFromReference(const QImage& picture, const std::string& name)
{
    const QString file = QString::fromStdString(name + "@" + scaleName() + "x.png");
    // Both pictures are brought to ARGB32 so that pixel() returns comparable values whatever
    // format grab() or the PNG produced.
    const QImage got = picture.convertToFormat(QImage::Format_ARGB32);
    // Update mode overwrites the reference and always reports a match.
    if (qEnvironmentVariableIsSet("SCALEWICK_UPDATE_REFERENCES")) {
        got.save(folderOf(SCALEWICK_REFERENCES) + file, "PNG");
        return {};
    }
    QImageReader reader(folderOf(SCALEWICK_REFERENCES) + file, "PNG");
    // PNG only: no other image format plug-in is loaded for a reference.
    reader.setAutoDetectImageFormat(false);
    QImage reference = reader.read();
    std::ostringstream out;
    out << name << " at scale " << scaleName() << ": ";
    const QString diffs = folderOf(SCALEWICK_PICTURE_DIFFS);
    // A missing or unreadable reference still saves the picture got, so it can be inspected or
    // copied in as the new reference.
    if (reference.isNull()) {
        got.save(diffs + QStringLiteral("got-") + file, "PNG");
        out << "no reference " << file.toStdString() << " (got " << diffs.toStdString() << "got-"
            << file.toStdString() << ")";
        return out.str();
    }
    reference = reference.convertToFormat(QImage::Format_ARGB32);
    // The canvas covers both sizes, so rows or columns found in only one picture appear in it.
    QImage difference(got.size().expandedTo(reference.size()), QImage::Format_ARGB32);
    difference.fill(Qt::white);
    int differing = 0, largest = 0;
    QRect where;
    for (int y = 0; y < difference.height(); ++y)
        for (int x = 0; x < difference.width(); ++x) {
            const bool inGot = got.rect().contains(x, y), inRef = reference.rect().contains(x, y);
            const QRgb g = inGot ? got.pixel(x, y) : qRgba(0, 0, 0, 0);
            const QRgb r = inRef ? reference.pixel(x, y) : qRgba(0, 0, 0, 0);
            // A pixel lying in only one picture counts as 255, always over the tolerance, so any
            // change of size is reported as a difference.
            const int by = inGot && inRef ? channelDifference(g, r) : 255;
            if (by > kChannelTolerance) {
                ++differing;
                largest = std::max(largest, by);
                where |= QRect(x, y, 1, 1);
                difference.setPixel(x, y, qRgb(255, 0, 0));
            } else {
                // The reference, faint, to show where the change lies.
                const int grey = 255 - qGray(r) / 4;
                difference.setPixel(x, y, qRgb(grey, grey, grey));
            }
        }
    // No files are written when the pictures match.
    if (differing == 0)
        return {};
    got.save(diffs + QStringLiteral("got-") + file, "PNG");
    reference.save(diffs + QStringLiteral("reference-") + file, "PNG");
    difference.save(diffs + QStringLiteral("difference-") + file, "PNG");
    out << "differs from its reference";
    if (got.size() != reference.size())
        out << " in size (" << got.width() << " x " << got.height() << " px, reference "
            << reference.width() << " x " << reference.height() << ")";
    out << " in " << differing << " px (by up to " << largest << ") within (" << where.x() << ","
        << where.y() << " " << where.width() << " x " << where.height() << "); see "
        << diffs.toStdString() << "{got,reference,difference}-" << file.toStdString();
    return out.str();
}

// Text is found by walking every visible child label and button, and also the actions when top is
// itself a menu. Each finding is written as one line.
std::string cutTexts(const QWidget& top)
{
    std::ostringstream out;
    const auto visible = [&top](const QWidget* w) { return w->isVisibleTo(&top); };
    // Labels showing a pixmap are skipped, because their text is not what is drawn.
    for (const QLabel* label : top.findChildren<QLabel*>())
        if (visible(label) && !label->text().isEmpty() && label->pixmap().isNull())
            if (const std::string cut = cutText(*label); !cut.empty())
                out << "label " << label->objectName().toStdString() << ": " << cut << "\n";
    for (const QAbstractButton* button : top.findChildren<QAbstractButton*>()) {
        QString text = button->text();
        // Removes each '&' not followed by another, so "&File" becomes "File" and "&&" becomes
        // "&", matching the drawn mnemonic text.
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        if (!visible(button) || text.isEmpty())
            continue;
        // The text as the button draws it, centred in its face, clear of
        // the frame's two pixels on each side.
        const QRect face = button->rect().adjusted(2, 2, -2, -2);
        // The text's extent when laid out centred in the face. Any spill outside the face means
        // the text is cut.
        const QRect ink = button->fontMetrics().boundingRect(face, Qt::AlignCenter, text);
        if (!face.contains(ink))
            out << "button " << button->objectName().toStdString() << ": \"" << text.toStdString()
                << "\" (" << ink.width() << " x " << ink.height() << " px) does not fit its "
                << face.width() << " x " << face.height() << " px face\n";
    }
    // Menu items are checked only when top itself is a QMenu.
    if (const auto* menu = qobject_cast<const QMenu*>(&top))
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            // The part before a tab is the label and the part after it is the shortcut. For
            // "E&xit\tCtrl+Q" the needed width is width("Exit") + width("Ctrl+Q") + 8 px of gap.
            QString text = action->text().section(QLatin1Char('\t'), 0, 0);
            text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
            const QString keys = action->text().section(QLatin1Char('\t'), 1);
            const QFontMetrics metrics(menu->font());
            const int needs = metrics.horizontalAdvance(text) +
                              (keys.isEmpty() ? 0 : metrics.horizontalAdvance(keys) + 8);
            const QRect item = menu->actionGeometry(action);
            // A row lying outside the menu's own rectangle is reported even if the text would fit
            // it.
            if (needs > item.width() || metrics.height() > item.height() ||
                !menu->rect().contains(item))
                out << "menu item \"" << action->text().toStdString() << "\" (" << needs << " x "
                    << metrics.height() << " px) does not fit its " << item.width() << " x "
                    << item.height() << " px row\n";
        }
    return out.str();
}

} // namespace qt_test
