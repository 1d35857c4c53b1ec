#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace corvanta {

// Plays a sound file without waiting for it. A missing or unreadable file,
// a file that cannot be decoded, or no audio device plays nothing and reports
// nothing. A new sound replaces the one still playing.
class SoundPlayer : public QObject {
    Q_OBJECT

public:
    explicit SoundPlayer(QObject* parent = nullptr);
    ~SoundPlayer() override;

    void play(const QString& path);
    void stop();

    // True from play() until its sound has finished, failed to load or been
    // stopped; false at once when there is no file to play or no audio device.
    bool isActive() const;

    // Whether there is an audio device to play on at all.
    static bool hasAudioOutput();

private:
    QPointer<QObject> m_current; // the effect being loaded or played
};

} // namespace corvanta
