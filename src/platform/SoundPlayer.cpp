#include "platform/SoundPlayer.h"

#include "platform/SoundBackend.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace corvanta {

namespace {

// The audio module, loaded at the first sound and kept; nullptr where it is
// not built or cannot be loaded, which plays nothing. It is taken from the
// program's own folder only: code anywhere else (a build tree since moved or
// removed, a folder other users can write to) is not the program's to run.
const SoundBackend* backend() {
    static const SoundBackend* loaded = []() -> const SoundBackend* {
#ifdef CORVANTA_SOUND_MODULE_NAME
        const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                             QStringLiteral(CORVANTA_SOUND_MODULE_NAME);
        if (!QFileInfo(path).isFile())
            return nullptr;
        static QLibrary module;
        module.setFileName(path);
        using Entry = const SoundBackend* (*)();
        if (auto entry = reinterpret_cast<Entry>(module.resolve("corvantaSoundBackend")))
            return entry();
        // A library that is not the module stays out of the process.
        if (module.isLoaded())
            module.unload();
#endif
        return nullptr;
    }();
    return loaded;
}

} // namespace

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
    const SoundBackend* b = backend();
    return b && b->hasAudioOutput();
}

void SoundPlayer::play(const QString& path) {
    stop();
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return;
    const SoundBackend* b = backend();
    if (!b)
        return;
    // Parented to the player, so it lives while it plays. The player lets go
    // of it the moment it has finished or failed to load, not when it is
    // deleted, so isActive() tells the truth even before the event loop gets
    // back to it.
    m_current = b->newSound(this, [this](QObject* sound) {
        if (m_current == sound)
            m_current = nullptr;
    });
    if (m_current)
        b->start(m_current, info.absoluteFilePath());
}

} // namespace corvanta
