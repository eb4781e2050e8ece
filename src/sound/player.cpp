/*
 * Plays a sound by name through a single effect port that is made on demand. effect() loads the
 * module, or calls makeEffect, only once serverMayBeThere says yes, and asks again at most every
 * recheckMs; with no port, nothing is read. locate() finds the file and decoded() caches its
 * samples by path, checked against the file's size and nanosecond modification time. trimHeld()
 * keeps the cache within kHeldBytes by letting go of the least recently played sounds first. A
 * missing or unreadable sound plays the built-in default instead.
 */
#include "sound/player.h"

#include "sound/sound_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QStandardPaths>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#ifndef SCALEWICK_PROGRAM_TO_SOUNDS
#define SCALEWICK_PROGRAM_TO_SOUNDS "../../share/scalewick/sounds"
#endif

namespace sound {

namespace {

// A Qt resource path, which QFile opens like any other file; stamp() is never asked about it.
const QString kDefaultSound = QStringLiteral(":/sounds/default.wav");
// Read first, to see how much more is worth reading.
constexpr qint64 kHeadBytes = 64 << 10;

// The default value (not regular, size -1) stands for a path that is absent or is not a regular
// file.
struct FileStamp {
    bool regular = false;
    qint64 size = -1;
    qint64 modifiedNs = 0;
};

FileStamp stamp(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return {true, qint64(st.st_size),
            qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

// A file's sound, or why it has none.
WavResult readFile(const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return {false, {}, "cannot be read"};
    if (in.size() > qint64(kWavMaxFileBytes))
        return {false, {}, "larger than " + std::to_string(kWavMaxFileBytes >> 20) + " MB"};
    // Only what can be a sound is read: a long file costs no more than a
    // short one (reading all 16 MB took the window tens of milliseconds).
    QByteArray bytes = in.read(kHeadBytes);
    const std::size_t worth = wavBytesWorthReading(
        reinterpret_cast<const unsigned char*>(bytes.constData()), std::size_t(bytes.size()));
    // Capped at one byte past kWavMaxFileBytes. For a 200 KiB file whose header makes 150 KiB
    // worth reading, 64 KiB come first and then 86 KiB more. A head shorter than kHeadBytes is
    // already the whole file.
    const qint64 total = qint64(std::min(worth, kWavMaxFileBytes + 1));
    if (bytes.size() == kHeadBytes && total > kHeadBytes)
        bytes += in.read(total - kHeadBytes);
    // Cuts the head back to what is worth reading: a 64 KiB head with 10 KiB worth reading keeps
    // 10 KiB.
    bytes.truncate(int(std::min<qint64>(bytes.size(), total)));
    return readWav(reinterpret_cast<const unsigned char*>(bytes.constData()),
                   std::size_t(bytes.size()));
}

} // namespace

Player::Player()
    : Player(Options{defaultModulePath(),
                     [] { return soundServerMayBeThere(); },
                     60000,
                     defaultSoundFolders(),
                     {}})
{
}

Player::Player(Options options) : m_options(std::move(options))
{
}

Player::~Player() = default;

QString Player::defaultModulePath()
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QString::fromLatin1(kSoundModuleFile));
}

QStringList Player::defaultSoundFolders()
{
    const QString program = QCoreApplication::applicationDirPath();
    // Order matters, since locate() takes the first folder that holds the name; removeDuplicates
    // keeps each folder at its first place.
    QStringList folders{
        QDir::cleanPath(program + QLatin1Char('/') + QStringLiteral(SCALEWICK_PROGRAM_TO_SOUNDS))};
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << QDir::cleanPath(data + QStringLiteral("/scalewick/sounds"));
    folders << program;
    folders.removeDuplicates();
    return folders;
}

QString Player::locate(const QString& bareName) const
{
    if (bareName.isEmpty())
        return {};
    // Any name, bare or with a path, is tried against the current folder first; an absolute path
    // resolves to itself.
    const QString here = QDir::current().absoluteFilePath(bareName);
    if (stamp(here).regular)
        return here;
    // Only a bare name is looked for elsewhere.
    if (bareName.contains(QLatin1Char('/')))
        return {};
    for (const QString& folder : m_options.soundFolders) {
        const QString path = folder + QLatin1Char('/') + bareName;
        if (stamp(path).regular)
            return path;
    }
    return {};
}

SoundEffectPort* Player::effect()
{
    // After one failed load the effect is never tried again, because m_loadFailed stays set.
    if (m_effect || m_loadFailed)
        return m_effect.get();
    // No server anywhere: no module, and no memory spent on one. The
    // server may come up later, so this is asked again, now and then
    // rather than at every sound.
    if (m_options.serverMayBeThere) {
        // A recheckMs of zero or less asks on every sound. Otherwise the timer restarts before
        // each ask, so a no holds for recheckMs.
        if (m_options.recheckMs > 0 && m_lastAsked.isValid() &&
            !m_lastAsked.hasExpired(m_options.recheckMs))
            return nullptr;
        m_lastAsked.start();
        if (!m_options.serverMayBeThere())
            return nullptr;
    }
    if (m_options.makeEffect) {
        m_effect = m_options.makeEffect();
    } else {
        // Loaded for the program's run, never unloaded.
        QLibrary module(m_options.modulePath);
        // A failed load and a missing factory symbol both leave create null, and the library's
        // error string is printed.
        auto create =
            module.load()
                ? reinterpret_cast<SoundEffectFactory>(module.resolve(kSoundEffectFactoryName))
                : nullptr;
        if (create)
            m_effect.reset(create());
        if (!m_effect)
            std::fprintf(stderr, "scalewick: no sounds: %s\n", qPrintable(module.errorString()));
    }
    m_loadFailed = !m_effect;
    return m_effect.get();
}

std::shared_ptr<const Pcm> Player::defaultSound()
{
    // A default that fails to read leaves m_default null, so it is read again on the next call.
    if (!m_default) {
        WavResult read = readFile(kDefaultSound);
        if (read.ok)
            m_default = std::make_shared<const Pcm>(std::move(read.pcm));
    }
    return m_default;
}

std::size_t Player::heldBytes() const
{
    std::size_t held = 0;
    for (const Decoded& entry : m_decoded)
        if (entry.pcm)
            held += entry.pcm->bytes();
    return held;
}

void Player::trimHeld(const QString& keep)
{
    std::size_t held = heldBytes();
    while (held > kHeldBytes) {
        Decoded* oldest = nullptr;
        // Each pass scans every entry, skipping the ones already let go and `keep`.
        for (auto it = m_decoded.begin(); it != m_decoded.end(); ++it)
            if (it->pcm && it.key() != keep && (!oldest || it->lastPlayed < oldest->lastPlayed))
                oldest = &*it;
        if (!oldest)
            return;
        // The entry keeps its stamp but now has neither pcm nor failed, so decoded() misses and
        // decodes it again.
        held -= oldest->pcm->bytes();
        // Decoded again, quietly, when next played.
        oldest->pcm.reset();
    }
}

std::shared_ptr<const Pcm> Player::decoded(const QString& path)
{
    const FileStamp now = stamp(path);
    // operator[] adds an empty entry for a new path; every call bumps lastPlayed, which trimHeld
    // orders by.
    Decoded& entry = m_decoded[path];
    entry.lastPlayed = ++m_plays;
    // A hit needs the same size and time. A failed file keeps returning null, with no new report,
    // until it changes.
    if (entry.size == now.size && entry.modifiedNs == now.modifiedNs && (entry.pcm || entry.failed))
        return entry.pcm;
    entry = Decoded{now.size, now.modifiedNs, nullptr, m_plays, false};
    WavResult read = readFile(path);
    if (read.ok) {
        entry.pcm = std::make_shared<const Pcm>(std::move(read.pcm));
        trimHeld(path);
    } else {
        entry.failed = true;
        std::fprintf(stderr, "scalewick: %s: %s: the default sound plays instead\n",
                     qPrintable(path), read.error.c_str());
    }
    return entry.pcm;
}

void Player::play(std::string_view bareName)
{
    SoundEffectPort* port = effect();
    if (!port)
        return;
    std::shared_ptr<const Pcm> sound;
    // The server shows the sound by its name, "gulp" for "gulp.wav",
    // whatever plays in its place.
    std::string shown = "default";
    if (!bareName.empty()) {
        const QString name =
            QString::fromUtf8(bareName.data(), static_cast<qsizetype>(bareName.size()));
        // completeBaseName drops only the last suffix, so "a.b.wav" is shown as "a.b".
        if (const QString base = QFileInfo(name).completeBaseName(); !base.isEmpty())
            shown = base.toStdString();
        const QString path = locate(name);
        if (!path.isEmpty()) {
            sound = decoded(path);
        } else if (!m_reportedMissing.contains(name)) {
            m_reportedMissing.insert(name);
            std::fprintf(stderr,
                         "scalewick: no sound %s in %s or the sounds folders: the default sound "
                         "plays instead\n",
                         qPrintable(name), qPrintable(QDir::currentPath()));
        }
    }
    // With no default either, the effect is stopped instead, and lastPlayed() then reads null.
    if (!sound)
        sound = defaultSound();
    m_last = sound;
    if (sound)
        port->play(sound, shown);
    else
        port->stop();
}

} // namespace sound
