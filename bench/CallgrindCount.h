#pragma once

// One probe process run under callgrind and the instructions it counted:
// the figure the window benchmarks report, where the clock is too noisy on
// a shared machine.

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvanta::bench {

// Runs `probe` with `arguments` under callgrind, with `options` before it
// (what to count), on the offscreen platform, writing its counts to
// `outFile`; gives the instructions counted, or nothing with `error` set:
// `failure` where the probe did not end well within `minutes`.
inline std::optional<double> callgrindInstructions(const QString& probe,
                                                   const QStringList& arguments,
                                                   const QStringList& options,
                                                   const QString& outFile, int minutes,
                                                   const QString& failure, QString& error) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start("valgrind", QStringList{"-q", "--tool=callgrind", "--callgrind-out-file=" + outFile} +
                            options + QStringList{probe} + arguments);
    if (!p.waitForFinished(minutes * 60 * 1000) || p.exitStatus() != QProcess::NormalExit ||
        p.exitCode() != 0) {
        error = failure;
        p.kill();
        return std::nullopt;
    }
    QFile out(outFile);
    if (!out.open(QIODevice::ReadOnly)) {
        error = "no callgrind output from " + probe;
        return std::nullopt;
    }
    while (!out.atEnd()) {
        const QByteArray line = out.readLine().trimmed();
        if (line.startsWith("totals:") || line.startsWith("summary:"))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toDouble();
    }
    error = "no instruction count from " + probe;
    return std::nullopt;
}

} // namespace corvanta::bench
