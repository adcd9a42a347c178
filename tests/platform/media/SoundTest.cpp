#include "platform/media/Sound.h"

#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using platform::Sound;

namespace {

// A tenth of a second of a quiet tone: 16-bit mono PCM at 8 kHz in a RIFF file.
QByteArray wave()
{
    constexpr quint32 rate = 8000;
    constexpr quint32 samples = rate / 10;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << rate << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    for (quint32 i = 0; i < samples; ++i)
        out << qint16((i / 8) % 2 ? 800 : -800);
    return bytes;
}

// Lets the audio output's own events run, as the app's event loop would.
void spin()
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(Sound, PlayingNeverWaitsNorFailsWhateverTheMachineHas)
{
    TempFolder folder;
    struct Case
    {
        const char* what;
        QString path;
    };
    const std::vector<Case> cases = {
        {"an audio file", folder.write(QStringLiteral("snd/ding.wav"), wave())},
        {"a file that is no sound", folder.write(QStringLiteral("snd/text.wav"), "no sound")},
        {"no file", folder.filePath(QStringLiteral("snd/none.wav"))},
    };
    for (const Case& c : cases) {
        auto sound = std::make_unique<Sound>(c.path);
        EXPECT_EQ(sound->path(), c.path);
        sound->stop();
        QElapsedTimer started;
        started.start();
        sound->play();
        sound->play();
        EXPECT_LT(started.elapsed(), 1000) << c.what << ": play returns at once";
        spin();
        sound->stop();
        sound.reset();
        spin();
    }
}

} // namespace
