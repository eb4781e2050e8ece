#include "toolkit/qt/qt_picture.h"

#include "assets/catalogue.h"
#include "toolkit/qt/qt_text.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>

#include <algorithm>
#include <list>

namespace tk::qt {

// One picture file, shared by every picture of that drawing.
struct PictureSource {
    QString file;
    bool isIcon = false;
    QString file2x;

    // Decoded on use; dropped again when others were used since.
    QImage image;
    QPixmap pixmap2x;
    bool has2x = true; // until a look finds none
    QIcon icon;
    bool iconMade = false;

    ~PictureSource();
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

// The decoded pictures, the one drawn last in front. An entry is a source
// and which of its two sizes.
struct Decoded {
    PictureSource* source;
    bool twice;
    bool operator==(const Decoded&) const = default;
};
std::list<Decoded>& decodedList()
{
    static auto* list = new std::list<Decoded>; // outlives every picture
    return *list;
}

void drop(const Decoded& d)
{
    if (d.twice)
        d.source->pixmap2x = QPixmap();
    else
        d.source->image = QImage();
}

// `d` was just used: to the front, and the one used longest ago goes.
void touch(const Decoded& d)
{
    auto& list = decodedList();
    if (const auto it = std::find(list.begin(), list.end(), d); it != list.end())
        list.splice(list.begin(), list, it);
    else
        list.push_front(d);
    while (list.size() > static_cast<std::size_t>(kDecodedPicturesKept)) {
        drop(list.back());
        list.pop_back();
    }
}

// The sources alive, by file: pictures of the same drawing share one.
QHash<QString, std::weak_ptr<PictureSource>>& sources()
{
    static auto* map = new QHash<QString, std::weak_ptr<PictureSource>>; // outlives every picture
    return *map;
}

} // namespace

PictureSource::~PictureSource()
{
    decodedList().remove_if([this](const Decoded& d) { return d.source == this; });
    sources().remove(file);
}

QtPictureData::QtPictureData(std::shared_ptr<PictureSource> source) : m_source(std::move(source)) {}

QtPictureData::~QtPictureData() = default;

QImage QtPictureData::image() const
{
    PictureSource& s = *m_source;
    if (s.file.isEmpty())
        return QImage();
    if (s.image.isNull())
        s.image = readImage(s.file);
    touch({&s, false});
    return s.image;
}

QPixmap QtPictureData::pixmapFor(qreal devicePixelRatio) const
{
    PictureSource& s = *m_source;
    if (devicePixelRatio <= 1 || s.file2x.isEmpty() || !s.has2x)
        return QPixmap();
    if (s.pixmap2x.isNull()) {
        s.pixmap2x = QPixmap::fromImage(readImage(s.file2x));
        if (s.pixmap2x.isNull()) {
            s.has2x = false;
            return QPixmap();
        }
        s.pixmap2x.setDevicePixelRatio(2);
    }
    touch({&s, true});
    return s.pixmap2x;
}

const QIcon& QtPictureData::icon() const
{
    PictureSource& s = *m_source;
    if (!s.iconMade) {
        if (s.isIcon) {
            // Every image the icon file holds.
            QImageReader reader;
            readAs(reader, s.file);
            for (int i = 0; i < std::max(1, reader.imageCount()); ++i) {
                if (i > 0 && !reader.jumpToImage(i))
                    break;
                const QImage image = reader.read();
                if (!image.isNull())
                    s.icon.addPixmap(QPixmap::fromImage(image));
            }
        } else if (const QImage picture = image(); !picture.isNull()) {
            s.icon = QIcon(QPixmap::fromImage(picture));
        }
        s.iconMade = true;
    }
    return s.icon;
}

const QtPictureData* qtData(const Picture* picture)
{
    return picture ? dynamic_cast<const QtPictureData*>(picture->data()) : nullptr;
}

PicturePtr loadQtPicture(std::string_view key)
{
    // A picture the catalogue marks as the same drawing as another reads
    // that one's file.
    std::string_view drawing = key;
    if (const assets::PictureEntry* entry = assets::findPicture(key); entry && !entry->sameAs.empty())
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
        source = sources().value(file).lock();
    if (!source) {
        source = std::make_shared<PictureSource>();
        source->file = file;
        source->isIcon = isIcon;
        // The double-size picture is looked for only on a dense screen:
        // even asking whether a resource exists reads the first bytes of
        // its data, which would keep every 2x picture in memory on an
        // ordinary screen.
        if (!file.isEmpty()) {
            source->file2x = base + QLatin1String("@2x.png");
            sources().insert(file, source);
        }
    }
    return std::make_unique<Picture>(std::string(key), std::make_unique<QtPictureData>(std::move(source)));
}

int decodedPictureCount() { return static_cast<int>(decodedList().size()); }

} // namespace tk::qt
