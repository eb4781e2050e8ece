// The sound player: one QSoundEffect for the whole program, so that a new
// sound stops the one playing. Files are read by bare name from the
// current folder; a missing or unreadable file plays the built-in default
// sound. With no audio output at start-up nothing ever plays. Nothing here
// waits for the effect: a broken file may leave it loading for good.
#pragma once

#include "toolkit/services.h"

#include <QObject>
#include <QUrl>

#include <memory>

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
    // The source last handed to the effect (empty when none).
    QUrl lastSource() const { return m_source; }

private:
    void start(const QUrl& source);
    void statusChanged();

    bool m_enabled = false;
    QSoundEffect* m_effect = nullptr;
    QUrl m_source;
    bool m_triedDefault = false;
};

} // namespace tk::qt
