#include "toolkit/qt/qt_picture.h"

#include "toolkit/qt/qt_text.h"

#include <QFile>

namespace tk::qt {

const QIcon& QtPictureData::icon() const
{
    if (!m_iconMade) {
        if (!m_pixmap.isNull())
            m_icon = QIcon(m_pixmap);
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
    QPixmap pixmap;
    for (const char* ext : {".bmp", ".ico"}) {
        const QString path = base + QLatin1String(ext);
        if (QFile::exists(path) && pixmap.load(path))
            break;
    }
    return std::make_unique<Picture>(std::string(key),
                                     std::make_unique<QtPictureData>(std::move(pixmap)));
}

} // namespace tk::qt
