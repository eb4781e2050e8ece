/*
 * Reads every catalogue picture back from disk and paints them all onto one PNG. Each picture file
 * is decoded with QImageReader into a Cell holding all of its frames. A flow layout then places
 * the cells left to right in bands, one band per window, wrapping at the sheet width. A QPainter
 * finally draws the band headings, each frame with a border, and two label lines under each cell.
 * `placed` holds raw pointers into `cells`, so `cells` must not change once layout starts. The
 * first unreadable frame or a failed save returns false.
 */
#include "contact_sheet.h"

#include "assets/catalogue.h"

#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <cstdio>
#include <vector>

namespace assetgen {
namespace {

// Sheet width in pixels; a cell wraps to a new row when it would cross kSheetWidth - kGap.
constexpr int kSheetWidth = 1480;
constexpr int kGap = 10;
// Height reserved under each cell's frames for its two text lines; it is added to the row height.
constexpr int kLabel = 30;
// Icon-format frames are scaled up by this factor before layout, so their measured size already
// includes the zoom.
constexpr int kIconZoom = 2;

// One catalogue picture and every frame decoded from its file, in file order.
struct Cell {
    const assets::PictureEntry* entry;
    std::vector<QImage> images;
};

// Text for the second label line; a format value not listed here yields an empty string.
QString formatName(const assets::PictureEntry& e)
{
    switch (e.format) {
    case assets::Format::Bmp8: return "8-bit";
    case assets::Format::Bmp24: return "24-bit";
    case assets::Format::Ico16: return "icon";
    }
    return {};
}

// Heading for a window band, chosen by exact match on the key's prefix; any prefix not listed
// falls through to the last title.
const char* windowTitle(std::string_view window)
{
    if (window == "Form1")
        return "Form1: main window";
    if (window == "Form2")
        return "Form2: Fly";
    if (window == "Form3")
        return "Form3: Hunt";
    if (window == "Form4")
        return "Form4: Train";
    if (window == "Form5")
        return "Form5: help menu";
    if (window == "Form6")
        return "Form6: help topics";
    return "Form7: title";
}

const assets::PictureEntry& entry(const Cell& cell)
{
    return *cell.entry;
}

} // namespace

bool writeContactSheet(const QString& pictureFolder, const QString& outPng)
{
    std::vector<Cell> cells;
    for (const assets::PictureEntry& entry : assets::pictures()) {
        // The path is the folder plus the catalogue's file name for this entry.
        QImageReader reader(pictureFolder + "/" + QString::fromStdString(assets::fileName(entry)));
        Cell cell{&entry, {}};
        // std::max(1, ...) makes sure at least one read is tried even when imageCount() reports 0
        // or less; a multi-image file adds one QImage per frame.
        for (int i = 0; i < std::max(1, reader.imageCount()); ++i) {
            // The reader starts on the first image, so only the later frames need an explicit
            // jump.
            if (i > 0)
                reader.jumpToImage(i);
            QImage image = reader.read();
            // Any null frame aborts the whole sheet before anything is written.
            if (image.isNull()) {
                std::fprintf(stderr, "assetgen: cannot read %s: %s\n",
                             qPrintable(reader.fileName()), qPrintable(reader.errorString()));
                return false;
            }
            // The zoom is applied here so that layout and drawing both see the enlarged size.
            if (entry.format == assets::Format::Ico16)
                image = image.scaled(image.size() * kIconZoom);
            cell.images.push_back(image);
        }
        cells.push_back(std::move(cell));
    }

    // Flow layout, a new band for every window.
    struct Placed {
        const Cell* cell;
        int x, y, w, h;
    };
    std::vector<Placed> placed;
    std::vector<std::pair<QString, int>> headings;
    int x = kGap, y = kGap, rowHeight = 0;
    std::string_view window;
    for (const Cell& cell : cells) {
        // Band key: the text before the first '/', or the whole key when it has none, because find
        // returns npos and substr then takes everything.
        const std::string_view key = cell.entry->key;
        const std::string_view thisWindow = key.substr(0, key.find('/'));
        int w = 0, h = 0;
        for (const QImage& image : cell.images) {
            // Frames sit side by side with 4 pixels between them; the trailing 4 is taken off on
            // the next line.
            w += image.width() + 4;
            h = std::max(h, image.height());
        }
        // Keeps a minimum width so the labels fit. For example, two icon frames zoomed to 64 give
        // 64+4+64+4-4 = 132, which is raised to 150.
        w = std::max(w - 4, entry(cell).format == assets::Format::Ico16 ? 150 : 112);
        // A new window prefix closes the current row, records a heading at the current y, and
        // reserves 24 pixels for that heading above the band's first row.
        if (thisWindow != window) {
            // The previous row's height and a double gap are added only once something has been
            // placed, so the first heading sits at kGap.
            if (!placed.empty())
                y += rowHeight + kGap * 2;
            headings.push_back({windowTitle(thisWindow), y});
            y += 24;
            x = kGap;
            rowHeight = 0;
            window = thisWindow;
        }
        // Wraps when this cell would cross the right margin; a cell wider than the sheet still
        // starts a row of its own at kGap.
        if (x + w > kSheetWidth - kGap) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        placed.push_back({&cell, x, y, w, h});
        x += w + kGap;
        // The row height includes the label area, so the next row clears the text.
        rowHeight = std::max(rowHeight, h + kLabel);
    }
    // The sheet is exactly as tall as the layout: the bottom of the last row plus one gap.
    const int height = y + rowHeight + kGap;

    QImage sheet(kSheetWidth, height, QImage::Format_RGB32);
    sheet.fill(QColor(0xD8, 0xD8, 0xDE));
    QPainter p(&sheet);
    QFont heading("DejaVu Sans");
    heading.setPixelSize(16);
    heading.setBold(true);
    QFont label("DejaVu Sans");
    label.setPixelSize(11);
    p.setFont(heading);
    p.setPen(QColor(0x20, 0x20, 0x30));
    for (const auto& [text, top] : headings)
        p.drawText(QPointF(kGap, top + 17), text);
    p.setFont(label);
    for (const Placed& cellPlace : placed) {
        const assets::PictureEntry& e = *cellPlace.cell->entry;
        int ix = cellPlace.x;
        for (const QImage& image : cellPlace.cell->images) {
            // Icon frames get a light backing first, so their transparent pixels show against it
            // rather than against the sheet colour.
            if (e.format == assets::Format::Ico16)
                p.fillRect(QRect(ix, cellPlace.y, image.width(), image.height()),
                           QColor(0xF4, 0xF4, 0xF8));
            p.drawImage(ix, cellPlace.y, image);
            p.setPen(QColor(0x90, 0x90, 0x9A));
            p.setBrush(Qt::NoBrush);
            // The border lies one pixel outside the frame on each side.
            p.drawRect(QRect(ix - 1, cellPlace.y - 1, image.width() + 1, image.height() + 1));
            // Uses the same 4-pixel step as the layout, so each frame lands where its width was
            // measured.
            ix += image.width() + 4;
        }
        const QString control = QString::fromUtf8(e.key.data(), int(e.key.size()));
        QString line2 = QString("%1x%2 %3").arg(e.width).arg(e.height).arg(formatName(e));
        // For an entry that shares another's picture, section('/', 1) appends everything after the
        // first '/' of the other key.
        if (!e.sameAs.empty())
            line2 +=
                " = " + QString::fromUtf8(e.sameAs.data(), int(e.sameAs.size())).section('/', 1);
        p.setPen(QColor(0x10, 0x10, 0x20));
        // Baselines 12 and 25 pixels below the tallest frame keep both lines inside the 30-pixel
        // kLabel band.
        p.drawText(QPointF(cellPlace.x, cellPlace.y + cellPlace.h + 12), control);
        p.setPen(QColor(0x50, 0x50, 0x60));
        p.drawText(QPointF(cellPlace.x, cellPlace.y + cellPlace.h + 25), line2);
    }
    // The painter is ended before saving so that all drawing is complete in the image.
    p.end();
    if (!sheet.save(outPng, "PNG")) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", qPrintable(outPng));
        return false;
    }
    std::printf("contact sheet: %zu pictures, %dx%d pixels, written to %s\n", cells.size(),
                kSheetWidth, height, qPrintable(outPng));
    return true;
}

} // namespace assetgen
