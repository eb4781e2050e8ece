// A stored picture. Windows own their pictures (frame stores, legends,
// icons) and controls refer to them by address: two controls show the same
// frame exactly when they refer to the same Picture, whatever its pixels.
// The backend hangs its decoded image on `data`; the logic never looks.
#pragma once

#include <memory>
#include <string>

namespace tk {

class PictureData {
public:
    virtual ~PictureData() = default;
};

class Picture {
public:
    Picture(std::string key, std::unique_ptr<PictureData> data)
        : m_key(std::move(key)), m_data(std::move(data))
    {
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Catalogue key, "Form1/Regular" and so on.
    const std::string& key() const { return m_key; }
    const PictureData* data() const { return m_data.get(); }

private:
    std::string m_key;
    std::unique_ptr<PictureData> m_data;
};

using PicturePtr = std::unique_ptr<Picture>;

} // namespace tk
