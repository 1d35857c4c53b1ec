#include "platform/SoundPlayer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>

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

    // play() must return at once, whatever the file, and the player must
    // survive the events that follow.
    void playWithoutWaiting(SoundPlayer& player, const QString& path) {
        QElapsedTimer clock;
        clock.start();
        player.play(path);
        EXPECT_LT(clock.elapsed(), 1000) << path.toStdString();
        QTest::qWait(100);
    }

    QTemporaryDir m_dir;
};

TEST_F(SoundPlayerTest, AnyFileReturnsAtOnceAndNeverFails) {
    SoundPlayer player;
    playWithoutWaiting(player, m_dir.filePath("missing.wav"));
    playWithoutWaiting(player, "");
    playWithoutWaiting(player, m_dir.path()); // a folder
    playWithoutWaiting(player, write("garbage.wav", "not a wave file at all"));
    playWithoutWaiting(player, write("intro.wav", tinyWave()));
}

TEST_F(SoundPlayerTest, PlayerMayGoWhileASoundIsUnderWay) {
    const QString wave = write("intro.wav", tinyWave());
    {
        SoundPlayer player;
        player.play(wave);
        player.play(wave); // replaces the first
    }
    QTest::qWait(50);
}

} // namespace
} // namespace corvanta
