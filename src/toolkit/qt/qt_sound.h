// The sound player: one sound effect for the whole program, so that a new
// sound stops the one playing. Files are read by bare name from the current
// folder; a missing file, or one that is not a playable WAV, plays the
// built-in default sound. Nothing here waits for the effect.
//
// The effect lives in a module of its own (see sound_effect_port.h), loaded
// on the first sound once a sound server may be there (looked for again
// once a minute while there is none); until a server has an output,
// nothing plays, and the player looks again at every sound.
//
// The effect is given a copy of each file with a short silence appended
// (see wav_padding.h), made on first play and kept for the program's run in
// a temporary folder; a file that changes gets a fresh copy.
#pragma once

#include "toolkit/qt/sound_effect_port.h"
#include "toolkit/services.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace tk::qt {

class QtSound : public SoundPlayer {
public:
    struct Options {
        // The module that holds the effect.
        QString modulePath;
        // Asked before the module is loaded: at the first sound, and
        // again after `recheckMs` while the answer is no.
        std::function<bool()> serverMayBeThere;
        int recheckMs = 60000;
    };
    // The module beside the program, this process's sound server.
    QtSound();
    explicit QtSound(Options options);
    ~QtSound() override;

    void play(std::string_view bareName) override;

    // The module is loaded (whether or not it has an output).
    bool moduleLoaded() const { return m_effect != nullptr; }
    // The copy last handed to the effect (empty when none).
    QUrl lastSource() const { return m_source; }

    // The module that lies beside the program.
    static QString defaultModulePath();

private:
    struct Copy {
        qint64 size = -1;
        QDateTime modified;
        QUrl url; // empty: not a playable file
    };
    // The effect, once it may have something to play through.
    SoundEffectPort* effect();
    // The padded copy of a file (or of the default sound), made if needed.
    std::optional<QUrl> playableCopy(const QString& path);

    Options m_options;
    bool m_loadFailed = false;
    QElapsedTimer m_lastAsked; // invalid until asked
    std::unique_ptr<SoundEffectPort> m_effect;
    QUrl m_source;
    std::unique_ptr<QTemporaryDir> m_folder;
    QHash<QString, Copy> m_copies;
    int m_made = 0;
};

} // namespace tk::qt
