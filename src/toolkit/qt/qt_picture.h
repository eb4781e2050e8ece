// A stored picture on the Qt side. Its file is read only when the picture
// is drawn, in its own form (an 8-bit frame takes a quarter of a
// full-colour one), and only the last few pictures drawn stay decoded: an
// animation's frames stay at hand while it plays, and a pet that has shown
// every pose by evening holds no more than it did at noon. Pictures that
// the catalogue marks as the same drawing share one decoded copy. A picture
// becomes a window icon once, on first use as one. On a screen of twice
// the density the same picture draws from its double-size twin.
#pragma once

#include "toolkit/picture.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <memory>
#include <string_view>

namespace tk::qt {

struct PictureSource;

class QtPictureData : public PictureData {
public:
    explicit QtPictureData(std::shared_ptr<PictureSource> source);
    ~QtPictureData() override;

    // The picture at its own size, as decoded from its file (null for a
    // blank picture).
    QImage image() const;
    // On a screen of `devicePixelRatio` above 1, the double twin (a pixmap
    // of device pixel ratio 2, of the same size in the window); a null
    // pixmap where there is none or the screen is an ordinary one, and the
    // picture itself is drawn.
    QPixmap pixmapFor(qreal devicePixelRatio) const;
    const QIcon& icon() const;

private:
    std::shared_ptr<PictureSource> m_source;
};

// The Qt data of a picture, or nullptr for none.
const QtPictureData* qtData(const Picture* picture);

// Reads ":/pictures/<key>.bmp", else ":/pictures/<key>.ico"; a key with
// neither gives a blank picture. ":/pictures/<key>@2x.png", where it
// exists, is the double twin.
PicturePtr loadQtPicture(std::string_view key);

// How many pictures stay decoded at most (each of the two sizes counts).
inline constexpr int kDecodedPicturesKept = 12;
// How many are decoded now (tests).
int decodedPictureCount();

} // namespace tk::qt
