#include "toolkit/qt/qt_sound.h"

#include "toolkit/qt/qt_text.h"
#include "toolkit/qt/sound_server.h"
#include "toolkit/qt/wav_padding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <cstdio>

namespace tk::qt {

namespace {
const QString kDefaultSound = QStringLiteral(":/sounds/default.wav");
// Longer than the effect ever cuts off at the end.
constexpr int kPadMs = 400;
} // namespace

QtSound::QtSound()
    : QtSound(Options{defaultModulePath(), [] { return soundServerMayBeThere(); }})
{
}

QtSound::QtSound(Options options) : m_options(std::move(options)) {}

QtSound::~QtSound() = default;

QString QtSound::defaultModulePath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kSoundModuleFile));
}

SoundEffectPort* QtSound::effect()
{
    if (!m_effect && !m_loadFailed) {
        // No server anywhere: no module, and no memory spent on one. The
        // server may come up later, so this is asked again, now and then
        // rather than at every sound.
        if (m_options.serverMayBeThere) {
            if (m_options.recheckMs > 0 && m_lastAsked.isValid() && !m_lastAsked.hasExpired(m_options.recheckMs))
                return nullptr;
            m_lastAsked.start();
            if (!m_options.serverMayBeThere())
                return nullptr;
        }
        // Loaded for the program's run, never unloaded.
        QLibrary module(m_options.modulePath);
        auto create = module.load()
                          ? reinterpret_cast<SoundEffectFactory>(module.resolve(kSoundEffectFactoryName))
                          : nullptr;
        if (create)
            m_effect.reset(create());
        if (!m_effect) {
            m_loadFailed = true;
            std::fprintf(stderr, "scalewick: no sounds: %s\n", qPrintable(module.errorString()));
            return nullptr;
        }
    }
    // With no output the effect would report "playing" for ever. The
    // server may finish connecting after the start: look at every sound.
    return m_effect && m_effect->hasOutput() ? m_effect.get() : nullptr;
}

void QtSound::play(std::string_view bareName)
{
    SoundEffectPort* port = effect();
    if (!port)
        return;
    std::optional<QUrl> source;
    if (!bareName.empty())
        source = playableCopy(QDir::current().absoluteFilePath(toQString(bareName)));
    if (!source)
        source = playableCopy(kDefaultSound);
    if (source) {
        m_source = *source;
        port->play(*source);
    } else {
        port->stop();
    }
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

} // namespace tk::qt
