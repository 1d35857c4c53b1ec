#pragma once

#include <QString>

#include <functional>

class QObject;

namespace corvanta {

// What the sound player needs of the audio library, built as a module of its
// own that the player loads when it first has a sound to play: the audio
// library and the many it brings load only then, not at every start.
struct SoundBackend {
    // Whether there is an audio device to play on at all.
    bool (*hasAudioOutput)();
    // A sound on the default device, owned by `owner`; nullptr when there is
    // no device. `finished` is called once, with the sound, when it has ended
    // or failed to load; the sound then deletes itself from the event loop.
    QObject* (*newSound)(QObject* owner, const std::function<void(QObject*)>& finished);
    // Starts a new sound playing the readable file `file`.
    void (*start)(QObject* sound, const QString& file);
};

} // namespace corvanta

// The module's one entry point.
extern "C" const corvanta::SoundBackend* corvantaSoundBackend();
