#include "platform/SoundPlayer.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace corvanta {
namespace {

// A short, valid 8-bit mono PCM wave file.
QByteArray tinyWave() {
    const int samples = 800;
    auto le32 = [](std::uint32_t v) {
        QByteArray b;
        for (int i = 0; i < 4; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
        return b;
    };
    auto le16 = [](std::uint16_t v) { return QByteArray{char(v & 0xFF), char(v >> 8)}; };
    QByteArray data;
    data += "RIFF" + le32(36 + samples) + "WAVE";
    data += "fmt " + le32(16) + le16(1) + le16(1) + le32(8000) + le32(8000) + le16(1) + le16(8);
    data += "data" + le32(samples);
    for (int i = 0; i < samples; ++i)
        data.append(char(i % 16 < 8 ? 0x60 : 0xA0));
    return data;
}

class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString write(const QString& name, const QByteArray& content) {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }

    QTemporaryDir m_dir;
};

// play() hands the sound over and returns: right after it the sound is still
// under way, as none of it can have played before the event loop runs again.
// A play() that waited for its sound would come back with it over. Without an
// audio device (as in CI) nothing is started, so there this shows that play()
// comes back having started nothing; either way stop() ends the sound.
TEST_F(SoundPlayerTest, PlayReturnsWhileTheSoundIsUnderWay) {
    SoundPlayer player;
    player.play(write("intro.wav", tinyWave()));
    EXPECT_EQ(player.isActive(), SoundPlayer::hasAudioOutput());
    player.stop();
    EXPECT_FALSE(player.isActive());
}

// A path with nothing to play starts nothing and ends the sound under way;
// the player survives the events that follow any file, one it cannot decode
// too.
TEST_F(SoundPlayerTest, AnyFileIsTakenWithoutFailing) {
    SoundPlayer player;
    const QString wave = write("intro.wav", tinyWave());
    player.play(wave);
    const QString nothingToPlay[] = {m_dir.filePath("missing.wav"), QString(),
                                     m_dir.path() /* a folder */};
    for (const QString& path : nothingToPlay) {
        player.play(path);
        EXPECT_FALSE(player.isActive()) << '"' << path.toStdString() << '"';
        QTest::qWait(100);
    }
    player.play(write("garbage.wav", "not a wave file at all"));
    QTest::qWait(100);
    player.play(wave);
    QTest::qWait(100);
}

// What a program folder's sound player holds before its first sound and
// after it: the program copied into a folder of the test's own, with its
// module beside it, without it, and with a file of that name that is no
// module. The audio library comes with the first sound, not with the
// program, and only from the program's own folder: never from the build
// tree, wherever the copy runs.
TEST_F(SoundPlayerTest, TheSoundModuleComesOnlyFromTheProgramsFolderWithTheFirstSound) {
    struct Case {
        const char* name;
        QByteArray module; // the file beside the program; null for none
        bool wave;         // a sound to play, or a path with nothing there
        bool loads;        // the module beside the program, and the audio library
    };
    QByteArray module;
#ifdef CORVANTA_SOUND_MODULE_FILE
    QFile built(QStringLiteral(CORVANTA_SOUND_MODULE_FILE));
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    module = built.readAll();
#endif
    const std::vector<Case> cases = {
        {"its module beside it", module, true, !module.isNull()},
        {"its module beside it, nothing to play", module, false, false},
        {"no module beside it", QByteArray(), true, false},
        {"a file of the module's name that is no module", "not a shared object", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString program = folder.filePath("corvanta");
        ASSERT_TRUE(QFile::copy(QStringLiteral(CORVANTA_SOUND_MODULE_PROBE), program));
        if (!c.module.isNull()) {
            QFile file(folder.filePath("corvanta_sound.so"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(c.module), c.module.size());
        }
        QProcess run;
        run.start(program, {c.wave ? write("intro.wav", tinyWave()) : m_dir.filePath("none.wav")});
        ASSERT_TRUE(run.waitForFinished(60000)) << "the program did not end";
        ASSERT_EQ(run.exitStatus(), QProcess::NormalExit)
            << run.readAllStandardError().toStdString();
        ASSERT_EQ(run.exitCode(), 0);
        const QStringList lines = QString::fromLocal8Bit(run.readAllStandardOutput()).split('\n');
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines[0].trimmed(), "start:");
        QStringList loaded =
            lines[1].mid(QStringLiteral("played:").size()).split(' ', Qt::SkipEmptyParts);
        const QString besideIt =
            QFileInfo(folder.filePath("corvanta_sound.so")).canonicalFilePath();
        if (c.loads) {
            EXPECT_TRUE(loaded.removeAll(besideIt) == 1) << lines[1].toStdString();
            EXPECT_TRUE(loaded.size() == 1 && loaded[0].contains("libQt6Multimedia"))
                << lines[1].toStdString();
        } else {
            EXPECT_TRUE(loaded.isEmpty()) << lines[1].toStdString();
        }
    }
}

TEST_F(SoundPlayerTest, PlayerMayGoWhileASoundIsUnderWay) {
    const QString wave = write("intro.wav", tinyWave());
    {
        SoundPlayer player;
        player.play(wave);
        player.play(wave); // replaces the first
        EXPECT_EQ(player.isActive(), SoundPlayer::hasAudioOutput());
    }
    QTest::qWait(50);
}

} // namespace
} // namespace corvanta
