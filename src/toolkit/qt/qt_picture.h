// A stored picture on the Qt side: found when the window stores it, decoded
// once on first use (a picture never shown costs no memory) and kept in its
// file's own form, so an 8-bit frame takes a quarter of a full-colour one;
// the control that shows it converts it once per change of picture, never
// at paint time. It becomes a window icon once, on first use as one. On a screen of twice
// the density the same picture draws from its double-size twin, decoded on
// first use there; it stays one picture (one store) either way.
#pragma once

#include "toolkit/picture.h"

#include <QIcon>
#include <QImage>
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
    // The picture at its own size, as decoded from its file.
    const QImage& image() const;
    // On a screen of `devicePixelRatio` above 1, the double twin (a pixmap
    // of device pixel ratio 2, of the same size in the window); a null
    // pixmap where there is none or the screen is an ordinary one, and the
    // picture itself is drawn.
    const QPixmap& pixmapFor(qreal devicePixelRatio) const;
    const QIcon& icon() const;

private:
    QString m_file;
    bool m_isIcon = false;
    QString m_file2x;
    mutable QImage m_image;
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
