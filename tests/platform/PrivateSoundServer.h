#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace corvanta::testing {

// A sound server of the test's own: a PulseAudio daemon whose one output
// plays into nothing, on a socket in a folder of its own, which the process's
// environment names once it runs, so that the process's sounds play there and
// nowhere else. What the output plays can be recorded and listened to.
class PrivateSoundServer {
public:
    PrivateSoundServer() = default;
    // Stops the recording and the daemon, and puts the old server back.
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    // Why no server can be had here (a program missing), or "" when it can.
    static QString missingTools();

    // Starts the daemon and names it in the environment; "" once it serves,
    // otherwise what went wrong.
    QString start();

    // Starts recording the output; "" once the first silence has come in,
    // otherwise what went wrong. What was recorded before is forgotten.
    QString listen();
    // Waits until the recording holds `samples` samples of sound (at 8000 a
    // second) since listen(), or until `seconds` have passed.
    bool waitUntilHeard(int samples, int seconds = 30);

    // The sounds playing on the output now, as the server counts them.
    int sounds() const;

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
    QProcess m_recorder;
    QString m_socket;
    bool m_hadServer = false;
    QByteArray m_oldServer;
    qint64 m_loud = 0; // samples recorded since listen() far from silence
};

} // namespace corvanta::testing
