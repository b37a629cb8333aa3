/*
 * Checks SystemMediaPlayer against real sound files written into a temporary folder. On a closed
 * player each operation throws AppError with MediaPlayer::notOpenMessage(). A missing file, a
 * non-sound file or the lack of a sound device is refused with a message naming the file. A valid
 * tone goes through play, pause, resume, stop, replacement and close. The tone comes from
 * toneWav(), which builds a whole WAV file in memory, and the callable given to the player's
 * constructor lets each test decide whether a sound device exists.
 */
#include "apperror.h"
#include "systemmediaplayer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// A second of a quiet tone, as 8 kHz 16-bit mono PCM.
QByteArray toneWav()
{
    // 8000 samples at 8000 per second make the one second; at 2 bytes each the data chunk holds
    // 16000 bytes.
    constexpr quint32 rate = 8000;
    QByteArray samples;
    for (quint32 i = 0; i < rate; ++i) {
        // Amplitude 2000 out of the 32767 a qint16 allows keeps the tone quiet; i / 10.0 radians
        // per sample repeats about every 63 samples, roughly 127 Hz at this rate.
        const qint16 sample = qint16(2000 * std::sin(i / 10.0));
        // Low byte first, the little-endian order WAV uses; the masks keep both bytes of a
        // negative sample within 0..255.
        samples.append(char(sample & 0xff)).append(char((sample >> 8) & 0xff));
    }
    // Gives value as `bytes` little-endian bytes, e.g. word(16, 4) is 10 00 00 00.
    const auto word = [](quint32 value, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i)
            out.append(char((value >> (8 * i)) & 0xff));
        return out;
    };
    // Header in order: the RIFF size counts everything after its own 8 bytes (36 header bytes plus
    // the data, 16036 here), fmt chunk size 16, format 1 (PCM), 1 channel, sample rate, byte rate
    // 8000 × 2, block align 2, 16 bits per sample, then the data chunk and its size.
    return "RIFF" + word(36 + quint32(samples.size()), 4) + "WAVEfmt " + word(16, 4) + word(1, 2) + word(1, 2)
        + word(rate, 4) + word(rate * 2, 4) + word(2, 2) + word(16, 2) + "data" + word(quint32(samples.size()), 4)
        + samples;
}

}

class SystemMediaPlayerTest : public QObject
{
    Q_OBJECT

private:
    // Shared by every row and test function, so a file written by one stays for the next until it
    // is overwritten or removed.
    QTemporaryDir m_dir;

    // Gives the full path of the written file, or an empty string when it cannot be opened or not
    // every byte was written.
    QString write(const QString &name, const QByteArray &contents)
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
            return QString();
        return file.fileName();
    }

private Q_SLOTS:
    void operationsNeedAnOpenFile_data();
    void operationsNeedAnOpenFile();
    void refusedFilesAreReported_data();
    void refusedFilesAreReported();
    void soundWithoutASoundDeviceIsRefused();
    void playPauseResumeStopClose();
};

// Each number is an index into the list of lambdas in operationsNeedAnOpenFile, so rows and
// lambdas must keep the same order.
void SystemMediaPlayerTest::operationsNeedAnOpenFile_data()
{
    QTest::addColumn<int>("operation");
    QTest::newRow("play") << 0;
    QTest::newRow("pause") << 1;
    QTest::newRow("stop") << 2;
    QTest::newRow("close") << 3;
}

void SystemMediaPlayerTest::operationsNeedAnOpenFile()
{
    QFETCH(int, operation);
    SystemMediaPlayer player;
    const QList<std::function<void()>> operations{[&] { player.play(); }, [&] { player.pause(); },
                                                  [&] { player.stop(); }, [&] { player.close(); }};
    try {
        // A default-constructed player has opened nothing, so the call should throw before QFAIL
        // is reached.
        operations[operation]();
        QFAIL("no error on a closed device");
    } catch (const AppError &error) {
        QCOMPARE(error.message(), MediaPlayer::notOpenMessage());
    }
}

void SystemMediaPlayerTest::refusedFilesAreReported_data()
{
    QTest::addColumn<QByteArray>("contents");  // none: the file is missing
    QTest::addColumn<QString>("message");
    // This message is known in full; the second row's text goes on with whatever the media system
    // reports, so only its start is compared.
    QTest::newRow("missing") << QByteArray() << u"Медиафайл «звук.wav» не найден или не читается."_qs;
    QTest::newRow("not a sound") << QByteArray("just some text, no sound at all") << u"Медиафайл «звук.wav» не открыт: "_qs;
}

void SystemMediaPlayerTest::refusedFilesAreReported()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, message);
    const QString path = m_dir.filePath(u"звук.wav"_qs);
    // Removed first because an earlier row may have left this file in the shared folder, which
    // would turn the missing-file row into the text-file case.
    QFile::remove(path);
    // Only the missing-file row has a null array; the text row's array is non-null and gets
    // written.
    if (!contents.isNull())
        QVERIFY(!write(u"звук.wav"_qs, contents).isEmpty());

    SystemMediaPlayer player([] { return true; });
    // A valid file is opened first so the check at the end can show that a refused open() closes
    // it as well.
    player.open(write(u"тон.wav"_qs, toneWav()));
    try {
        player.open(path);
        QFAIL("the file was opened");
    } catch (const AppError &error) {
        QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
    }
    QVERIFY(!player.isOpen());  // the file open before is closed too
}

// The media system would play it to nowhere and say nothing.
void SystemMediaPlayerTest::soundWithoutASoundDeviceIsRefused()
{
    bool soundDevice = false;
    // The lambda reads soundDevice by reference, so setting it later changes what the player is
    // told on its next open().
    SystemMediaPlayer player([&] { return soundDevice; });
    const QString tone = write(u"тон.wav"_qs, toneWav());
    try {
        player.open(tone);
        QFAIL("the sound was opened");
    } catch (const AppError &error) {
        QCOMPARE(error.message(), u"Медиафайл «тон.wav» не открыт: на этом компьютере нет устройства вывода звука."_qs);
    }
    QVERIFY(!player.isOpen());
    soundDevice = true;  // plugged in
    // The same file now opens, so the refusal came only from the missing device.
    player.open(tone);
    QVERIFY(player.isOpen());
}

void SystemMediaPlayerTest::playPauseResumeStopClose()
{
    SystemMediaPlayer player([] { return true; });  // whether or not this computer has one
    player.open(write(u"тон.wav"_qs, toneWav()));
    QVERIFY(player.isOpen());
    player.pause();  // stopped: nothing to pause
    QCOMPARE(player.playbackState(), QMediaPlayer::StoppedState);

    player.play();
    // Playback state arrives from the media backend asynchronously, so QTRY_COMPARE keeps
    // processing events until the state matches or the timeout ends.
    QTRY_COMPARE(player.playbackState(), QMediaPlayer::PlayingState);
    QVERIFY(!player.videoWindow()->isVisible());  // a sound has no picture
    player.pause();
    QTRY_COMPARE(player.playbackState(), QMediaPlayer::PausedState);
    // A second pause() while paused resumes playback rather than staying paused.
    player.pause();
    QTRY_COMPARE(player.playbackState(), QMediaPlayer::PlayingState);
    player.stop();
    QTRY_COMPARE(player.playbackState(), QMediaPlayer::StoppedState);

    player.open(write(u"второй.wav"_qs, toneWav()));  // replaces the first
    QVERIFY(player.isOpen());
    player.close();
    QVERIFY(!player.isOpen());
    // Once closed, play() throws just as on a player that never opened anything.
    QVERIFY_THROWS_EXCEPTION(AppError, player.play());
}

QTEST_MAIN(SystemMediaPlayerTest)
#include "tst_systemmediaplayer.moc"
