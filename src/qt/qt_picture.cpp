#include "qt/qt_picture.h"

#include "assets/catalogue.h"
#include "desktop/x11_icon.h"
#include "qt/footprint.h"
#include "qt/qt_text.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QResource>
#include <QSet>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tk::qt {

// One picture file, decoded, shared by every picture of that drawing.
struct PictureSource {
    QString file;
    QString file2x;
    QImage image;              // the first (largest) image
    std::vector<QImage> sizes; // an icon's every size
    std::vector<std::uint32_t> iconData;
    QPixmap pixmap2x; // the twin, as drawn at `ratio2x`
    qreal ratio2x = 0;
    bool has2x = true; // until a look finds none
    QIcon icon;
    bool iconMade = false;
    bool isIcon = false;
    bool decoded = false;
    // Where this drawing differs from each other live drawing of its size
    // (an empty rectangle: nowhere), found once, when the later of the two
    // was decoded.
    std::vector<std::pair<PictureSource*, QRect>> differences;
    // The store that keeps it, for as long as the store lives.
    std::weak_ptr<PictureShelf> shelf;

    ~PictureSource();
};

// A picture store's state, which its sources look back at: the sources
// alive, by file (pictures of the same drawing share one), whether
// pictures wait for their window (the real program), which windows have
// been created, and a window's pictures that wait, by its name.
struct PictureShelf {
    QHash<QString, std::weak_ptr<PictureSource>> sources;
    bool deferred = false;
    QSet<QString> created;
    QHash<QString, std::vector<std::weak_ptr<PictureSource>>> waiting;
};

namespace {

// Reads a picture file in the named format only. Left to guess, Qt's image
// reader loads every image format plug-in on the system (JPEG, SVG, GIF...)
// to ask each whether it knows the file; named, it uses the one it needs.
void readAs(QImageReader& reader, const QString& file)
{
    reader.setFileName(file);
    reader.setFormat(QFileInfo(file).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
}

QImage readImage(const QString& file)
{
    QImageReader reader;
    readAs(reader, file);
    return reader.read();
}

// Every image an icon file holds.
std::vector<QImage> readIcon(const QString& file)
{
    std::vector<QImage> images;
    QImageReader reader;
    readAs(reader, file);
    for (int i = 0; i < std::max(1, reader.imageCount()); ++i) {
        if (i > 0 && !reader.jumpToImage(i))
            break;
        if (QImage image = reader.read(); !image.isNull())
            images.push_back(std::move(image));
    }
    return images;
}

// Decodes a drawing's file, once (defined with the loading below).
void decode(PictureSource& source);

// The smallest rectangle that holds every pixel where two pictures of one
// size and form differ; an empty one where they are the same.
QRect differenceOf(const QImage& a, const QImage& b)
{
    const int bytesPerPixel = a.depth() / 8;
    const int rowBytes = a.width() * bytesPerPixel;
    int top = -1, bottom = -1, left = a.width(), right = -1;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* ra = a.constScanLine(y);
        const uchar* rb = b.constScanLine(y);
        if (std::memcmp(ra, rb, static_cast<std::size_t>(rowBytes)) == 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        int x0 = 0;
        while (x0 < left &&
               std::memcmp(ra + x0 * bytesPerPixel, rb + x0 * bytesPerPixel, bytesPerPixel) == 0)
            ++x0;
        left = std::min(left, x0);
        int x1 = a.width() - 1;
        while (x1 > right &&
               std::memcmp(ra + x1 * bytesPerPixel, rb + x1 * bytesPerPixel, bytesPerPixel) == 0)
            --x1;
        right = std::max(right, x1);
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// A newly decoded drawing learns where it differs from the others of its
// size and form (frames of one animation): a view that changes from one
// to the other then repaints only that part.
void findDifferences(PictureSource& fresh)
{
    const QImage& mine = fresh.image;
    const auto shelf = fresh.shelf.lock();
    if (!shelf || mine.isNull() || mine.depth() < 8 || !fresh.sizes.empty())
        return;
    for (const auto& weak : shelf->sources) {
        const auto other = weak.lock();
        if (!other || other.get() == &fresh || other->image.size() != mine.size() ||
            other->image.format() != mine.format() ||
            other->image.colorTable() != mine.colorTable())
            continue;
        const QRect diff = differenceOf(mine, other->image);
        fresh.differences.emplace_back(other.get(), diff);
        other->differences.emplace_back(&fresh, diff);
    }
}

} // namespace

PictureSource::~PictureSource()
{
    for (auto& [other, diff] : differences) {
        auto& theirs = other->differences;
        theirs.erase(std::remove_if(theirs.begin(), theirs.end(),
                                    [this](const auto& d) { return d.first == this; }),
                     theirs.end());
    }
    if (const auto store = shelf.lock())
        store->sources.remove(file);
}

QtPictureData::QtPictureData(std::shared_ptr<PictureSource> source) : m_source(std::move(source))
{
}

QtPictureData::~QtPictureData() = default;

const QtPictureData& QtPictureData::decoded() const
{
    // A picture drawn before its own window was created (another window
    // showing it) is decoded here, once.
    decode(*m_source);
    return *this;
}

const QImage& QtPictureData::image() const
{
    return decoded().m_source->image;
}

QPixmap QtPictureData::pixmapFor(qreal devicePixelRatio) const
{
    decoded();
    PictureSource& s = *m_source;
    if (devicePixelRatio <= 1 || s.file2x.isEmpty() || !s.has2x)
        return QPixmap();
    if (s.pixmap2x.isNull() || s.ratio2x != devicePixelRatio) {
        s.pixmap2x = QPixmap();
        QImage twin = readImage(s.file2x);
        if (twin.isNull()) {
            s.has2x = false;
            return QPixmap();
        }
        // At any other density than twice (1.5, say) the twin is brought
        // to the screen's own pixels once, smoothly, so that drawing it is
        // a plain copy: drawn as it is, it would be thinned out pixel by
        // pixel into jagged edges.
        if (devicePixelRatio != 2) {
            const QSize size = (QSizeF(twin.size()) / 2 * devicePixelRatio).toSize();
            twin = twin.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        s.pixmap2x = QPixmap::fromImage(std::move(twin));
        s.pixmap2x.setDevicePixelRatio(devicePixelRatio);
        s.ratio2x = devicePixelRatio;
    }
    return s.pixmap2x;
}

const QIcon& QtPictureData::icon() const
{
    // Made only where Qt itself sets the icons (no X11 display).
    decoded();
    PictureSource& s = *m_source;
    if (!s.iconMade) {
        if (!s.sizes.empty()) {
            for (const QImage& image : s.sizes)
                s.icon.addPixmap(QPixmap::fromImage(image));
        } else if (!s.image.isNull()) {
            s.icon = QIcon(QPixmap::fromImage(s.image));
        }
        s.iconMade = true;
    }
    return s.icon;
}

const std::vector<std::uint32_t>& QtPictureData::iconData() const
{
    decoded();
    PictureSource& s = *m_source;
    // A bitmap shown as an icon (rare) gets its data on first use.
    if (s.iconData.empty() && !s.image.isNull())
        s.iconData = desktop::netWmIconData({s.image});
    return s.iconData;
}

std::optional<QRect> QtPictureData::changedFrom(const QtPictureData& before) const
{
    decoded();
    before.decoded();
    if (before.m_source == m_source)
        return QRect();
    for (const auto& [other, diff] : m_source->differences)
        if (other == before.m_source.get())
            return diff;
    return std::nullopt;
}

const QtPictureData* qtData(const Picture* picture)
{
    return picture ? dynamic_cast<const QtPictureData*>(picture->data()) : nullptr;
}

namespace {

void decode(PictureSource& source)
{
    if (source.decoded || source.file.isEmpty())
        return;
    source.decoded = true;
    if (source.isIcon) {
        source.sizes = readIcon(source.file);
        if (!source.sizes.empty())
            source.image = source.sizes.front();
        source.iconData = desktop::netWmIconData(source.sizes);
    } else {
        source.image = readImage(source.file);
        findDifferences(source);
    }
    letGoOfFileBytes(source.file);
}

} // namespace

PictureStore::PictureStore() : m_shelf(std::make_shared<PictureShelf>())
{
}

PictureStore::~PictureStore() = default;

void PictureStore::setDeferred(bool deferred)
{
    // Counted from here: windows are created from now on.
    m_shelf->deferred = deferred;
    m_shelf->created.clear();
    m_shelf->waiting.clear();
}

void PictureStore::decodePicturesOf(std::string_view window)
{
    const QString name = toQString(window);
    m_shelf->created.insert(name);
    const auto waiting = m_shelf->waiting.take(name);
    for (const auto& weak : waiting)
        if (const auto source = weak.lock())
            decode(*source);
}

PicturePtr PictureStore::load(std::string_view key)
{
    // A picture the catalogue marks as the same drawing as another reads
    // that one's file.
    std::string_view drawing = key;
    if (const assets::PictureEntry* entry = assets::findPicture(key);
        entry && !entry->sameAs.empty())
        drawing = entry->sameAs;
    const QString base = QStringLiteral(":/pictures/") + toQString(drawing);
    QString file;
    bool isIcon = false;
    if (const QString bmp = base + QLatin1String(".bmp"); QFile::exists(bmp)) {
        file = bmp;
    } else if (const QString ico = base + QLatin1String(".ico"); QFile::exists(ico)) {
        file = ico;
        isIcon = true;
    }
    std::shared_ptr<PictureSource> source;
    if (!file.isEmpty())
        source = m_shelf->sources.value(file).lock();
    if (!source) {
        source = std::make_shared<PictureSource>();
        source->file = file;
        source->isIcon = isIcon;
        source->shelf = m_shelf;
        if (!file.isEmpty()) {
            // The double-size picture is looked for only on a dense screen:
            // even asking whether a resource exists reads the first bytes of
            // its data, which would keep every 2x picture in memory on an
            // ordinary screen.
            source->file2x = base + QLatin1String("@2x.png");
            m_shelf->sources.insert(file, source);
            // Decoded once: now, or in the program when its window is
            // created; no tick ever decodes.
            const QString window = toQString(assets::windowOfKey(key));
            if (m_shelf->deferred && !m_shelf->created.contains(window))
                m_shelf->waiting[window].push_back(source);
            else
                decode(*source);
        }
    }
    if (!file.isEmpty())
        letGoOfFileBytes(file);
    return std::make_unique<Picture>(std::string(key),
                                     std::make_unique<QtPictureData>(std::move(source)));
}

int PictureStore::decodedCount() const
{
    int n = 0;
    for (const auto& weak : m_shelf->sources)
        if (const auto s = weak.lock(); s && !s->image.isNull())
            ++n;
    return n;
}

} // namespace tk::qt
