// The sound player: one QSoundEffect for the whole program, so that a new
// sound stops the one playing. Files are read by bare name from the current
// folder; a missing file, or one that is not a playable WAV, plays the
// built-in default sound. With no audio output at start-up nothing ever
// plays. Nothing here waits for the effect.
//
// The effect is given a copy of each file with a short silence appended
// (see wav_padding.h), made on first play and kept for the program's run in
// a temporary folder; a file that changes gets a fresh copy.
#pragma once

#include "toolkit/services.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <optional>

class QSoundEffect;

namespace tk::qt {

class QtSound : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    // Looks for audio outputs once; with none, the player stays silent.
    QtSound();
    ~QtSound() override;

    void play(std::string_view bareName) override;

    bool enabled() const { return m_enabled; }
    // The copy last handed to the effect (empty when none).
    QUrl lastSource() const { return m_source; }

private:
    struct Copy {
        qint64 size = -1;
        QDateTime modified;
        QUrl url; // empty: not a playable file
    };
    // The padded copy of a file (or of the default sound), made if needed.
    std::optional<QUrl> playableCopy(const QString& path);
    void start(const QUrl& source);

    bool m_enabled = false;
    QSoundEffect* m_effect = nullptr;
    QUrl m_source;
    std::unique_ptr<QTemporaryDir> m_folder;
    QHash<QString, Copy> m_copies;
    int m_made = 0;
};

} // namespace tk::qt
