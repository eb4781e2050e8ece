#include "toolkit/qt/qt_picture.h"

#include "toolkit/qt/qt_text.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace tk::qt {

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

} // namespace

const QImage& QtPictureData::image() const
{
    if (!m_loaded) {
        m_loaded = true;
        if (!m_file.isEmpty())
            m_image = readImage(m_file);
    }
    return m_image;
}

const QPixmap& QtPictureData::pixmapFor(qreal devicePixelRatio) const
{
    static const QPixmap kNone;
    if (devicePixelRatio <= 1 || m_file2x.isEmpty())
        return kNone;
    if (!m_loaded2x) {
        m_loaded2x = true;
        m_pixmap2x = QPixmap::fromImage(readImage(m_file2x));
        if (!m_pixmap2x.isNull())
            m_pixmap2x.setDevicePixelRatio(2);
    }
    return m_pixmap2x;
}

const QIcon& QtPictureData::icon() const
{
    if (!m_iconMade) {
        if (m_isIcon) {
            // Every image the icon file holds.
            QImageReader reader;
            readAs(reader, m_file);
            for (int i = 0; i < std::max(1, reader.imageCount()); ++i) {
                if (i > 0 && !reader.jumpToImage(i))
                    break;
                const QImage image = reader.read();
                if (!image.isNull())
                    m_icon.addPixmap(QPixmap::fromImage(image));
            }
        } else if (!image().isNull())
            m_icon = QIcon(QPixmap::fromImage(image()));
        m_iconMade = true;
    }
    return m_icon;
}

const QtPictureData* qtData(const Picture* picture)
{
    return picture ? dynamic_cast<const QtPictureData*>(picture->data()) : nullptr;
}

PicturePtr loadQtPicture(std::string_view key)
{
    const QString base = QStringLiteral(":/pictures/") + toQString(key);
    QString file;
    bool isIcon = false;
    if (const QString bmp = base + QLatin1String(".bmp"); QFile::exists(bmp)) {
        file = bmp;
    } else if (const QString ico = base + QLatin1String(".ico"); QFile::exists(ico)) {
        file = ico;
        isIcon = true;
    }
    // The double-size picture is looked for only on a dense screen: even
    // asking whether a resource exists reads the first bytes of its data,
    // which would keep every 2x picture in memory on an ordinary screen.
    QString file2x = file.isEmpty() ? QString() : base + QLatin1String("@2x.png");
    return std::make_unique<Picture>(
        std::string(key),
        std::make_unique<QtPictureData>(std::move(file), isIcon, std::move(file2x)));
}

} // namespace tk::qt
