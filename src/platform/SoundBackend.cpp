#include "platform/SoundBackend.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <memory>

namespace corvanta {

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

bool hasAudioOutput() {
    return !defaultOutput().isNull();
}

QObject* newSound(QObject* owner, const std::function<void(QObject*)>& finished) {
    const QAudioDevice device = defaultOutput();
    if (device.isNull())
        return nullptr;
    auto* effect = new QSoundEffect(device, owner);
    // Both signals may tell the end; it is told once.
    const auto done = [effect, finished, told = std::make_shared<bool>(false)] {
        if (*told)
            return;
        *told = true;
        finished(effect);
        effect->deleteLater();
    };
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect, done] {
        if (effect->status() == QSoundEffect::Ready)
            effect->play();
        else if (effect->status() == QSoundEffect::Error)
            done();
    });
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect, done] {
        if (!effect->isPlaying())
            done();
    });
    return effect;
}

void start(QObject* sound, const QString& file) {
    static_cast<QSoundEffect*>(sound)->setSource(QUrl::fromLocalFile(file));
}

const SoundBackend kBackend{hasAudioOutput, newSound, start};

} // namespace

} // namespace corvanta

extern "C" Q_DECL_EXPORT const corvanta::SoundBackend* corvantaSoundBackend() {
    return &corvanta::kBackend;
}
