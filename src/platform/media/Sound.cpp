/*
 * Plays one audio file through an effect object that the first play() creates and later calls
 * reuse; stop() before that does nothing.
 */
#include "platform/media/Sound.h"

#include <QSoundEffect>
#include <QUrl>

namespace platform {

Sound::Sound(QString path) : m_path(std::move(path)) {}

Sound::~Sound() = default;

void Sound::play()
{
    if (!m_effect) {
        m_effect = std::make_unique<QSoundEffect>();
        m_effect->setSource(QUrl::fromLocalFile(m_path));
    }
    m_effect->play();
}

void Sound::stop()
{
    if (m_effect)
        m_effect->stop();
}

} // namespace platform
