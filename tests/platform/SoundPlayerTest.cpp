#include "platform/SoundPlayer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <link.h>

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

// Whether a shared object whose file name holds `name` is loaded.
bool loaded(const std::string& name) {
    struct Look {
        const std::string& name;
        bool found = false;
    } look{name};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* l = static_cast<Look*>(data);
            l->found = l->found || (info->dlpi_name && std::string(info->dlpi_name).find(l->name) !=
                                                           std::string::npos);
            return 0;
        },
        &look);
    return look.found;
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

// The audio library comes with the first sound, not with the program: a
// start without sound never loads it, and the first sound finds it.
TEST_F(SoundPlayerTest, TheAudioLibraryLoadsWithTheFirstSound) {
#ifndef CORVANTA_HAVE_SOUND_MODULE
    GTEST_SKIP() << "built without Qt Multimedia: no sound plays";
#endif
    const QString wave = write("intro.wav", tinyWave());
    SoundPlayer player;
    EXPECT_FALSE(loaded("libQt6Multimedia"));
    player.play(m_dir.filePath("missing.wav"));
    EXPECT_FALSE(loaded("libQt6Multimedia"));
    player.play(wave);
    EXPECT_TRUE(loaded("corvanta_sound"));
    EXPECT_TRUE(loaded("libQt6Multimedia"));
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
