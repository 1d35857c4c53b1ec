/*
 * Runs a PulseAudio daemon as a child process, with one client program to record what its output
 * plays and another to list the sounds playing. start() has to succeed before listen() and
 * sounds(), which reach the daemon through m_socket, and listen() before waitUntilHeard(), which
 * counts samples from the recorder. start() also points PULSE_SERVER at the socket, and the
 * destructor undoes that after ending the child processes.
 */
#include "PrivateSoundServer.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <cstdlib>

#include <sys/prctl.h>

namespace corvanta::testing {

namespace {

const char* const kTools[] = {"pulseaudio", "parec", "pactl"};

// The daemon and the recorder go with the test program, one that crashes too.
void endWithParent() {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
}

QString output(QProcess& process) {
    return QString::fromLocal8Bit(process.readAll()).trimmed();
}

} // namespace

// The recorder goes first, as it is a client of the daemon. A process still running 10 seconds
// after terminate() is killed.
PrivateSoundServer::~PrivateSoundServer() {
    for (QProcess* process : {&m_recorder, &m_daemon}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(10000)) {
            process->kill();
            process->waitForFinished(10000);
        }
    }
    // start() sets m_socket just before it changes the environment, so while it is empty there is
    // nothing to put back.
    if (m_socket.isEmpty())
        return;
    if (m_hadServer)
        qputenv("PULSE_SERVER", m_oldServer);
    else
        qunsetenv("PULSE_SERVER");
}

QString PrivateSoundServer::missingTools() {
    QStringList missing;
    for (const char* tool : kTools)
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            missing << QLatin1String(tool);
    if (missing.isEmpty())
        return {};
    return missing.join(", ") + " not installed: no sound server to play on";
}

QString PrivateSoundServer::start() {
    if (!m_folder.isValid())
        return "no folder for the sound server: " + m_folder.errorString();
    const QString socket = m_folder.filePath("native");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PULSE_RUNTIME_PATH", m_folder.path());
    environment.insert("PULSE_STATE_PATH", m_folder.path());
    m_daemon.setProcessEnvironment(environment);
    m_daemon.setProcessChannelMode(QProcess::MergedChannels);
    m_daemon.setChildProcessModifier(endWithParent);
    // No configuration of the machine's: one output that plays into nothing
    // and the socket the tests reach it by. The output comes first, so that
    // it is there once the socket is.
    m_daemon.start(
        QStandardPaths::findExecutable("pulseaudio"),
        {"--daemonize=no", "-n", "--exit-idle-time=-1", "--use-pid-file=no", "--realtime=no",
         "--high-priority=no", "--log-target=stderr", "--load=module-null-sink sink_name=corvanta",
         "--load=module-native-protocol-unix auth-anonymous=1 socket=\"" + socket + '"'});
    if (!m_daemon.waitForStarted(60000))
        return "the sound server did not start: " + m_daemon.errorString();
    const QDeadlineTimer deadline(60000);
    while (!QFileInfo::exists(socket)) {
        // The wait doubles as the pause between looks at the socket. It returns early when the
        // daemon ends, so a failed start is reported without waiting out the minute.
        if (m_daemon.waitForFinished(100))
            return "the sound server ended as it started: " + output(m_daemon);
        if (deadline.hasExpired())
            return "the sound server did not listen within a minute: " + output(m_daemon);
    }
    m_socket = socket;
    // The old value has to be saved before qputenv() overwrites it. m_hadServer tells an unset
    // variable from one set to an empty value, which qgetenv() alone does not.
    m_hadServer = qEnvironmentVariableIsSet("PULSE_SERVER");
    m_oldServer = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", ("unix:" + m_socket).toLocal8Bit());
    return {};
}

QString PrivateSoundServer::listen() {
    if (m_recorder.state() != QProcess::NotRunning) {
        m_recorder.readAllStandardOutput();
        m_loud = 0;
        return {};
    }
    m_recorder.setChildProcessModifier(endWithParent);
    m_recorder.start(QStandardPaths::findExecutable("parec"),
                     {"--server=unix:" + m_socket, "--device=corvanta.monitor", "--raw",
                      "--format=u8", "--rate=8000", "--channels=1", "--latency-msec=20"});
    // The output's silence coming in says the recording is under way.
    if (!m_recorder.waitForReadyRead(60000))
        return "the recording did not start: " +
               QString::fromLocal8Bit(m_recorder.readAllStandardError()).trimmed();
    m_recorder.readAllStandardOutput();
    m_loud = 0;
    return {};
}

// qWaitFor() processes events between its calls of the lambda, so work that needs this thread's
// event loop goes on. Samples are unsigned bytes with silence at 128, and those 16 or more away
// count: 112 and 144 do, 120 does not. m_loud adds up over calls until listen() resets it.
bool PrivateSoundServer::waitUntilHeard(int samples, int seconds) {
    return QTest::qWaitFor(
        [&] {
            for (const char sample : m_recorder.readAllStandardOutput())
                if (std::abs(int(static_cast<unsigned char>(sample)) - 128) >= 16)
                    ++m_loud;
            return m_loud >= samples;
        },
        seconds * 1000);
}

// pactl prints one line for each playing stream, so the number of non-empty lines is the result. A
// failed query gives -1, which keeps it apart from 0 for no sounds.
int PrivateSoundServer::sounds() const {
    QProcess list;
    list.start(QStandardPaths::findExecutable("pactl"),
               {"--server=unix:" + m_socket, "list", "short", "sink-inputs"});
    if (!list.waitForFinished(60000) || list.exitStatus() != QProcess::NormalExit ||
        list.exitCode() != 0)
        return -1;
    return QString::fromLocal8Bit(list.readAllStandardOutput())
        .split('\n', Qt::SkipEmptyParts)
        .size();
}

} // namespace corvanta::testing
