#include "platform/SoundPlayer.h"

#include <QFileInfo>

#ifdef CORVANTA_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#endif

namespace corvanta {

#ifdef CORVANTA_HAVE_MULTIMEDIA
namespace {

QtMessageHandler g_previousHandler = nullptr;

// The audio backend complains on stderr when it finds no sound server; having
// no device is normal here and plays nothing, so that complaint is dropped.
void dropAudioServiceWarnings(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
    if (message.startsWith(QLatin1String("PulseAudioService:")))
        return;
    g_previousHandler(type, context, message);
}

QAudioDevice defaultOutput() {
    g_previousHandler = qInstallMessageHandler(dropAudioServiceWarnings);
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    qInstallMessageHandler(g_previousHandler);
    return device;
}

} // namespace
#endif

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

SoundPlayer::~SoundPlayer() {
    stop();
}

void SoundPlayer::stop() {
    if (m_current)
        delete m_current.data();
    m_current = nullptr;
}

void SoundPlayer::play(const QString& path) {
    stop();
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return;
#ifdef CORVANTA_HAVE_MULTIMEDIA
    const QAudioDevice device = defaultOutput();
    if (device.isNull())
        return;
    // Parented to the player, so it lives while it plays; it removes itself
    // once it has finished or failed to load.
    auto* effect = new QSoundEffect(device, this);
    connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
        if (effect->status() == QSoundEffect::Ready)
            effect->play();
        else if (effect->status() == QSoundEffect::Error)
            effect->deleteLater();
    });
    connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
        if (!effect->isPlaying())
            effect->deleteLater();
    });
    m_current = effect;
    effect->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
#endif
}

} // namespace corvanta
