#include "toolkit/qt/qt_sound.h"

#include "toolkit/qt/qt_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>

namespace tk::qt {

namespace {
const QString kDefaultSound = QStringLiteral(":/sounds/default.wav");
const QUrl kDefaultUrl = QUrl(QStringLiteral("qrc:/sounds/default.wav"));
} // namespace

QtSound::QtSound()
{
    // With no sound server the effect would report "playing" for ever.
    m_enabled = !QMediaDevices::audioOutputs().isEmpty();
}

QtSound::~QtSound() { delete m_effect; }

void QtSound::play(std::string_view bareName)
{
    if (!m_enabled)
        return;
    const QString path = QDir::current().absoluteFilePath(toQString(bareName));
    if (!bareName.empty() && QFileInfo(path).isFile()) {
        m_triedDefault = false;
        start(QUrl::fromLocalFile(path));
    } else if (QFile::exists(kDefaultSound)) {
        m_triedDefault = true;
        start(kDefaultUrl);
    } else if (m_effect) {
        m_effect->stop();
    }
}

void QtSound::start(const QUrl& source)
{
    if (m_effect && m_effect->status() == QSoundEffect::Loading && m_source != source) {
        // A file that never finishes loading must not hold the player: a
        // fresh effect takes over.
        m_effect->disconnect(this);
        m_effect->deleteLater();
        m_effect = nullptr;
    }
    if (!m_effect) {
        m_effect = new QSoundEffect;
        connect(m_effect, &QSoundEffect::statusChanged, this, &QtSound::statusChanged);
    }
    m_effect->stop();
    m_source = source;
    m_effect->setSource(source);
    m_effect->play();
}

void QtSound::statusChanged()
{
    // A file that cannot be played falls back to the default sound, once.
    if (m_effect->status() != QSoundEffect::Error || m_triedDefault)
        return;
    m_triedDefault = true;
    if (QFile::exists(kDefaultSound))
        QMetaObject::invokeMethod(this, [this] { start(kDefaultUrl); }, Qt::QueuedConnection);
}

} // namespace tk::qt
