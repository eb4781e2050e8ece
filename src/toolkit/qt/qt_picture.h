// A stored picture on the Qt side: decoded once into a QPixmap when the
// window stores it, drawn as it is (no conversion at paint time), and
// turned into a window icon once, on first use as one. On a screen of twice
// the density the same picture draws from its double-size twin, decoded on
// first use there; it stays one picture (one store) either way.
#pragma once

#include "toolkit/picture.h"

#include <QIcon>
#include <QPixmap>

#include <string_view>

namespace tk::qt {

class QtPictureData : public PictureData {
public:
    // `iconFile`: an icon file whose every image the window icon may use;
    // `file2x`: the picture at twice the size, or empty for none.
    QtPictureData(QPixmap pixmap, QString iconFile, QString file2x = {})
        : m_pixmap(std::move(pixmap)), m_iconFile(std::move(iconFile)), m_file2x(std::move(file2x))
    {
    }
    // The picture at its own size.
    const QPixmap& pixmap() const { return m_pixmap; }
    // What to draw on a screen of `devicePixelRatio`: above 1, the double
    // twin (a pixmap of device pixel ratio 2, of the same size in the
    // window), where there is one; otherwise the picture itself.
    const QPixmap& pixmapFor(qreal devicePixelRatio) const;
    const QIcon& icon() const;

private:
    QPixmap m_pixmap;
    QString m_iconFile;
    QString m_file2x;
    mutable QPixmap m_pixmap2x;
    mutable bool m_loaded2x = false;
    mutable QIcon m_icon;
    mutable bool m_iconMade = false;
};

// The Qt data of a picture, or nullptr for none.
const QtPictureData* qtData(const Picture* picture);

// Reads ":/pictures/<key>.bmp", else ":/pictures/<key>.ico"; a key with
// neither gives a blank picture. ":/pictures/<key>@2x.png", where it
// exists, is the double twin.
PicturePtr loadQtPicture(std::string_view key);

} // namespace tk::qt
