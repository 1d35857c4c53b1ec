#include "platform/SoundPlayer.h"

#include "PrivateSoundServer.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace corvanta {
namespace {

// A valid 8-bit mono PCM wave file at 8000 samples a second: a tone of
// `samples` samples, half a second by default. The audio library ends a sound
// once it has handed its last sample to the device, which drops the tenth of
// a second or so the device still held: a shorter sound is not heard at all.
QByteArray wave(int samples = 4000) {
    auto little = [](std::uint32_t v, int bytes) {
        QByteArray b;
        for (int i = 0; i < bytes; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
        return b;
    };
    auto le32 = [&](std::uint32_t v) { return little(v, 4); };
    auto le16 = [&](std::uint16_t v) { return little(v, 2); };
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
    static void TearDownTestSuite() { s_server.reset(); }

    QString write(const QString& name, const QByteArray& content) {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }

    // The sound server the players of this program play on; nullptr, with
    // the test skipped or failed, where there is none. Started by the first
    // test that plays, before its first sound, which ties the process's audio
    // to it, and kept for the other tests of the suite.
    testing::PrivateSoundServer* soundServer() {
        startSoundServer();
        if (IsSkipped() || HasFailure())
            return nullptr;
        return s_server.get();
    }

    QTemporaryDir m_dir;

private:
    static void startSoundServer() {
        if (s_server)
            return;
        if (const QString missing = testing::PrivateSoundServer::missingTools(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        auto server = std::make_unique<testing::PrivateSoundServer>();
        const QString error = server->start();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_TRUE(SoundPlayer::hasAudioOutput())
            << "the sound player finds no audio device on the tests' sound server";
        s_server = std::move(server);
    }

    static std::unique_ptr<testing::PrivateSoundServer> s_server;
};

std::unique_ptr<testing::PrivateSoundServer> SoundPlayerTest::s_server;

// play() hands the sound over and returns: right after it the sound is still
// under way, as none of it can have played before the event loop runs again.
// A play() that waited for its sound would come back with it over. The sound
// is then heard on the audio device, and the player tells when it is over;
// stop() ends a sound at once.
TEST_F(SoundPlayerTest, PlayReturnsWhileTheSoundIsUnderWay) {
    testing::PrivateSoundServer* server = soundServer();
    if (!server)
        return;
    ASSERT_EQ(server->listen(), QString());
    SoundPlayer player;
    const QString intro = write("intro.wav", wave());
    player.play(intro);
    EXPECT_TRUE(player.isActive());
    EXPECT_TRUE(server->waitUntilHeard(1000)) << "the sound was not heard";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player.isActive(); }, 30000))
        << "the sound never ended";
    player.play(intro);
    player.stop();
    EXPECT_FALSE(player.isActive());
}

// A path with nothing to play starts nothing and ends the sound under way;
// a file it cannot decode ends as it fails to load; the player survives the
// events that follow any file and plays a sound after them.
TEST_F(SoundPlayerTest, AnyFileIsTakenWithoutFailing) {
    testing::PrivateSoundServer* server = soundServer();
    if (!server)
        return;
    SoundPlayer player;
    const QString intro = write("intro.wav", wave());
    player.play(intro);
    const QString nothingToPlay[] = {m_dir.filePath("missing.wav"), QString(),
                                     m_dir.path() /* a folder */};
    for (const QString& path : nothingToPlay) {
        player.play(path);
        EXPECT_FALSE(player.isActive()) << '"' << path.toStdString() << '"';
        QTest::qWait(100);
    }
    player.play(write("garbage.wav", "not a wave file at all"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player.isActive(); }, 30000))
        << "a file that cannot be decoded stays under way";
    ASSERT_EQ(server->listen(), QString());
    player.play(intro);
    EXPECT_TRUE(server->waitUntilHeard(1000)) << "the sound after them was not heard";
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
        run.start(program, {c.wave ? write("intro.wav", wave()) : m_dir.filePath("none.wav")});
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

// A player that goes while its sound plays takes the sound with it. Its
// second sound replaced the first: one plays.
TEST_F(SoundPlayerTest, PlayerMayGoWhileASoundIsUnderWay) {
    testing::PrivateSoundServer* server = soundServer();
    if (!server)
        return;
    ASSERT_EQ(server->listen(), QString());
    const QString minute = write("minute.wav", wave(60 * 8000));
    {
        SoundPlayer player;
        player.play(minute);
        player.play(minute); // replaces the first
        EXPECT_TRUE(player.isActive());
        ASSERT_TRUE(server->waitUntilHeard(4000)) << "the sound was not heard";
        EXPECT_EQ(server->sounds(), 1) << "sounds playing";
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return server->sounds() == 0; }, 30000))
        << "the sound plays on after its player went";
}

} // namespace
} // namespace corvanta
