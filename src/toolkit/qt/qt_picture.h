// A stored picture on the Qt side: decoded once into a QPixmap when the
// window stores it, drawn as it is (no conversion at paint time), and
// turned into a window icon once, on first use as one.
#pragma once

#include "toolkit/picture.h"

#include <QIcon>
#include <QPixmap>

#include <string_view>

namespace tk::qt {

class QtPictureData : public PictureData {
public:
    // `iconFile`: an icon file whose every image the window icon may use.
    QtPictureData(QPixmap pixmap, QString iconFile)
        : m_pixmap(std::move(pixmap)), m_iconFile(std::move(iconFile))
    {
    }
    const QPixmap& pixmap() const { return m_pixmap; }
    const QIcon& icon() const;

private:
    QPixmap m_pixmap;
    QString m_iconFile;
    mutable QIcon m_icon;
    mutable bool m_iconMade = false;
};

// The Qt data of a picture, or nullptr for none.
const QtPictureData* qtData(const Picture* picture);

// Reads ":/pictures/<key>.bmp", else ":/pictures/<key>.ico"; a key with
// neither gives a blank picture.
PicturePtr loadQtPicture(std::string_view key);

} // namespace tk::qt
