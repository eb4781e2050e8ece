#include "toolkit/qt/qt_sound.h"

#include "toolkit/qt/qt_text.h"
#include "toolkit/qt/wav_padding.h"

#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>

namespace tk::qt {

namespace {
const QString kDefaultSound = QStringLiteral(":/sounds/default.wav");
// Longer than the effect ever cuts off at the end.
constexpr int kPadMs = 400;
} // namespace

QtSound::QtSound()
{
    // With no sound server the effect would report "playing" for ever.
    m_enabled = !QMediaDevices::audioOutputs().isEmpty();
}

QtSound::~QtSound() { delete m_effect; }

void QtSound::play(std::string_view bareName)
{
    // The sound server may come up (or finish connecting) after the start:
    // look again before giving up on a sound.
    if (!m_enabled)
        m_enabled = !QMediaDevices::audioOutputs().isEmpty();
    if (!m_enabled)
        return;
    std::optional<QUrl> source;
    if (!bareName.empty())
        source = playableCopy(QDir::current().absoluteFilePath(toQString(bareName)));
    if (!source)
        source = playableCopy(kDefaultSound);
    if (source)
        start(*source);
    else if (m_effect)
        m_effect->stop();
}

std::optional<QUrl> QtSound::playableCopy(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    Copy& copy = m_copies[path];
    if (copy.size != info.size() || copy.modified != info.lastModified()) {
        copy = Copy{info.size(), info.lastModified(), QUrl()};
        QFile in(path);
        std::optional<QByteArray> padded;
        if (in.open(QIODevice::ReadOnly))
            padded = padWav(in.readAll(), kPadMs);
        if (!m_folder)
            m_folder = std::make_unique<QTemporaryDir>();
        if (padded && m_folder->isValid()) {
            // A new name for every copy: the effect caches samples by name.
            QFile out(m_folder->filePath(QStringLiteral("sound%1.wav").arg(++m_made)));
            if (out.open(QIODevice::WriteOnly) && out.write(*padded) == padded->size())
                copy.url = QUrl::fromLocalFile(out.fileName());
        }
    }
    if (copy.url.isEmpty())
        return std::nullopt;
    return copy.url;
}

void QtSound::start(const QUrl& source)
{
    if (!m_effect)
        m_effect = new QSoundEffect;
    m_effect->stop();
    m_source = source;
    m_effect->setSource(source);
    m_effect->play();
}

} // namespace tk::qt
