// A stored picture on the Qt side: found when the window stores it, decoded
// once into a QPixmap on first use (a picture never shown costs no memory),
// drawn as it is (no conversion at paint time), and turned into a window
// icon once, on first use as one. On a screen of twice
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
    // `file`: the picture (a bitmap or an icon), or empty for a blank one;
    // an icon file gives the window icon every image it holds. `file2x`:
    // the picture at twice the size, or empty for none.
    QtPictureData(QString file, bool isIcon, QString file2x = {})
        : m_file(std::move(file)), m_isIcon(isIcon), m_file2x(std::move(file2x))
    {
    }
    // The picture at its own size.
    const QPixmap& pixmap() const;
    // What to draw on a screen of `devicePixelRatio`: above 1, the double
    // twin (a pixmap of device pixel ratio 2, of the same size in the
    // window), where there is one; otherwise the picture itself.
    const QPixmap& pixmapFor(qreal devicePixelRatio) const;
    const QIcon& icon() const;

private:
    QString m_file;
    bool m_isIcon = false;
    QString m_file2x;
    mutable QPixmap m_pixmap;
    mutable bool m_loaded = false;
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
