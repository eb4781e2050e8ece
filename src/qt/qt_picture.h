// A stored picture on the Qt side. Its file is decoded once, when the
// picture is loaded (that is, when the window that owns it is created), in
// its own form (an 8-bit frame takes a quarter of a full-colour one), and
// stays decoded for as long as the picture lives: a tick that shows another
// frame only changes which picture a view refers to. Pictures that the
// catalogue marks as the same drawing share one decoded copy. An icon also
// keeps, from its loading on, the data a window manager reads. On a dense
// screen the same picture draws from its double-size twin, made on first
// use there and brought smoothly to the screen's density where that is not
// twice.
#pragma once

#include "toolkit/picture.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tk::qt {

struct PictureSource;
struct PictureShelf;

class QtPictureData : public PictureData {
public:
    explicit QtPictureData(std::shared_ptr<PictureSource> source);
    ~QtPictureData() override;

    // The picture at its own size, as decoded from its file (null for a
    // blank picture).
    const QImage& image() const;
    // On a screen of `devicePixelRatio` above 1, the double twin at that
    // ratio (of the same size in the window: at 2 the twin itself, at 1.5
    // the twin smoothly scaled to the screen's pixels); a null pixmap where
    // there is none or the screen is an ordinary one, and the picture
    // itself is drawn.
    QPixmap pixmapFor(qreal devicePixelRatio) const;
    const QIcon& icon() const;
    // The icon as a window manager reads it (every size the file holds);
    // empty for a blank picture.
    const std::vector<std::uint32_t>& iconData() const;
    // Where this picture differs from `before`, as found when both were
    // decoded: an empty rectangle where they look the same, nothing where
    // they were not compared (other sizes or forms).
    std::optional<QRect> changedFrom(const QtPictureData& before) const;
    // Which drawing this is: the same for every picture of one drawing.
    const void* drawing() const { return m_source.get(); }

private:
    const QtPictureData& decoded() const;

    std::shared_ptr<PictureSource> m_source;
};

// The Qt data of a picture, or nullptr for none.
const QtPictureData* qtData(const Picture* picture);

// The toolkit's pictures: each drawing decoded once and shared by every
// picture of it while one lives.
class PictureStore {
public:
    PictureStore();
    ~PictureStore();
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // Reads ":/pictures/<key>.bmp", else ":/pictures/<key>.ico"; a key with
    // neither gives a blank picture. ":/pictures/<key>@2x.png", where it
    // exists, is the double twin.
    PicturePtr load(std::string_view key);

    // In the program, a picture that a window stores waits to be decoded
    // until that window is created (decodePicturesOf, with the window's
    // name, the first part of the picture's key): the help windows'
    // pictures are never decoded in a session that opens no help, and the
    // main window's are decoded at the title's hand-over, once the title's
    // frames are gone. Otherwise (the default) a picture is decoded as it
    // is loaded. Windows count as created from the call on.
    void setDeferred(bool deferred);
    void decodePicturesOf(std::string_view window);

    // How many drawings are decoded now (tests).
    int decodedCount() const;

private:
    // Shared with the pictures, which may outlive the store.
    std::shared_ptr<PictureShelf> m_shelf;
};

} // namespace tk::qt
