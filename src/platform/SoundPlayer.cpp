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

bool SoundPlayer::isActive() const {
    return !m_current.isNull();
}

bool SoundPlayer::hasAudioOutput() {
#ifdef CORVANTA_HAVE_MULTIMEDIA
    return !defaultOutput().isNull();
#else
    return false;
#endif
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
    // once it has finished or failed to load. The player lets go of it at
    // that moment, not when it is deleted, so isActive() tells the truth
    // even before the event loop gets back to it.
    auto* effect = new QSoundEffect(device, this);
    const auto done = [this, effect] {
        if (m_current == effect)
            m_current = nullptr;
        effect->deleteLater();
    };
    connect(effect, &QSoundEffect::statusChanged, effect, [effect, done] {
        if (effect->status() == QSoundEffect::Ready)
            effect->play();
        else if (effect->status() == QSoundEffect::Error)
            done();
    });
    connect(effect, &QSoundEffect::playingChanged, effect, [effect, done] {
        if (!effect->isPlaying())
            done();
    });
    m_current = effect;
    effect->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
#endif
}

} // namespace corvanta
