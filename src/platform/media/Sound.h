#pragma once

#include <QString>
#include <memory>

class QSoundEffect;

namespace platform {

// A sound of a skin library: an audio file (uncompressed WAV) played through the system's audio
// output. Playing never waits for the sound; without an audio device, or with a file that cannot be
// played, nothing is heard and nothing fails.
class Sound
{
public:
    explicit Sound(QString path);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // The audio file.
    const QString& path() const { return m_path; }

    // From the start, also while it plays.
    void play();
    void stop();

private:
    QString m_path;
    // Made at the first play: opening the audio output costs time that a sound never played saves.
    std::unique_ptr<QSoundEffect> m_effect;
};

} // namespace platform
