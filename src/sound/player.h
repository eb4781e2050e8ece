// The sound player: one sound effect for the whole program, so that a new
// sound stops the one playing. Nothing here waits for the sound.
//
// A sound is looked up by its bare name, first in the current folder (the
// pet's data folder, where a user's own WAV wins), then in the installed
// sounds folder, then beside the program (a build folder). Each file is
// decoded once by our own WAV reader and kept decoded for the program's
// run; a file that changes is decoded again. A file that is nowhere, cannot
// be read, or is not a WAV the reader trusts plays the built-in default
// sound instead, and is reported once on stderr. What is kept decoded is
// bounded (kHeldBytes): past it the sounds played longest ago are let go
// and decoded again when next played.
//
// The effect lives in a module of its own (see sound_effect_port.h), loaded
// on the first sound once a sound server may be there (looked for again
// once a minute while there is none); until then nothing is read or played.
#pragma once

#include "sound/sound_effect_port.h"
#include "toolkit/services.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace sound {

class Player : public tk::SoundPlayer {
public:
    struct Options {
        // The module that holds the effect.
        QString modulePath;
        // Asked before the module is loaded: at the first sound, and
        // again after `recheckMs` while the answer is no.
        std::function<bool()> serverMayBeThere;
        int recheckMs = 60000;
        // Looked in, in order, after the current folder.
        QStringList soundFolders;
        // Makes the effect in place of the module (for tests).
        std::function<std::unique_ptr<SoundEffectPort>()> makeEffect;
    };
    // The module beside the program, this process's sound server, the
    // installed sounds and those beside the program.
    Player();
    explicit Player(Options options);
    ~Player() override;

    void play(std::string_view bareName) override;

    // The module is loaded (or the effect made).
    bool moduleLoaded() const { return m_effect != nullptr; }
    // The sound last handed to the effect (null when none).
    std::shared_ptr<const Pcm> lastPlayed() const { return m_last; }
    // The built-in default sound, decoded.
    std::shared_ptr<const Pcm> defaultSound();
    // The bytes of decoded samples kept for the sounds played so far.
    std::size_t heldBytes() const;
    // What is kept at most, whatever the user's files (each sound holds at
    // most kWavMaxPcmBytes).
    static constexpr std::size_t kHeldBytes = 4u << 20;

    // The file a bare name plays from, or "" when it is in no folder.
    QString locate(const QString& bareName) const;

    // The module that lies beside the program.
    static QString defaultModulePath();
    // The installed sounds folders (the prefix's share/scalewick/sounds
    // seen from the program, then those of the system's data folders),
    // then the program's own folder.
    static QStringList defaultSoundFolders();

private:
    struct Decoded {
        qint64 size = -1;
        qint64 modifiedNs = 0;
        std::shared_ptr<const Pcm> pcm; // null: not playable, or let go
        std::uint64_t lastPlayed = 0;
        bool failed = false; // not playable (and reported)
    };
    // Lets go of the sounds played longest ago, but `keep`, until what is
    // held fits in kHeldBytes.
    void trimHeld(const QString& keep);
    // The effect, once there may be something to play through.
    SoundEffectPort* effect();
    // The decoded sound of a file, decoded again if it changed; null (and
    // one line on stderr) when it cannot be played.
    std::shared_ptr<const Pcm> decoded(const QString& path);

    Options m_options;
    bool m_loadFailed = false;
    QElapsedTimer m_lastAsked; // invalid until asked
    std::unique_ptr<SoundEffectPort> m_effect;
    QHash<QString, Decoded> m_decoded;
    std::uint64_t m_plays = 0;
    QSet<QString> m_reportedMissing;
    std::shared_ptr<const Pcm> m_default;
    std::shared_ptr<const Pcm> m_last;
};

} // namespace sound
