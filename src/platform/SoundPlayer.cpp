#include "platform/SoundPlayer.h"

#include "platform/SoundBackend.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace corvanta {

namespace {

// The audio module, loaded at the first sound and kept; nullptr where it is
// not built or cannot be loaded, which plays nothing.
const SoundBackend* backend() {
    static const SoundBackend* loaded = []() -> const SoundBackend* {
#ifdef CORVANTA_SOUND_MODULE
        // Beside the program first, then where the build put it.
        const QString name = QFileInfo(QStringLiteral(CORVANTA_SOUND_MODULE)).fileName();
        for (const QString& path : {QCoreApplication::applicationDirPath() + "/" + name,
                                    QStringLiteral(CORVANTA_SOUND_MODULE)}) {
            if (!QFileInfo::exists(path))
                continue;
            static QLibrary module;
            module.setFileName(path);
            using Entry = const SoundBackend* (*)();
            if (auto entry = reinterpret_cast<Entry>(module.resolve("corvantaSoundBackend")))
                return entry();
        }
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
