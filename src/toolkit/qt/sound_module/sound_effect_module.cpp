// The module that holds the program's one QSoundEffect (see
// sound_effect_port.h). A new sound stops the one playing; with no sound
// output the effect would report "playing" for ever, so the player asks
// hasOutput() first. Nothing here waits for the effect.
#include "toolkit/qt/sound_effect_port.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>

namespace {

class SoundEffect : public tk::qt::SoundEffectPort {
public:
    bool hasOutput() override { return !QMediaDevices::audioOutputs().isEmpty(); }

    void play(const QUrl& source) override
    {
        m_effect.stop();
        m_effect.setSource(source);
        m_effect.play();
    }

    void stop() override { m_effect.stop(); }

private:
    QSoundEffect m_effect;
};

} // namespace

extern "C" Q_DECL_EXPORT tk::qt::SoundEffectPort* scalewick_sound_effect_create()
{
    return new SoundEffect;
}
