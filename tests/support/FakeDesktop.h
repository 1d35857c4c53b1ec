#pragma once

// Helpers for tests that stand in for the desktop: environment variables set
// for one test (XDG_DATA_HOME, PATH...) and small files or stub programs
// written into a temporary folder.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace corvanta::testing {

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    ScopedEnv() = default;
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        for (const auto& [name, value] : m_saved) {
            if (value)
                qputenv(name.c_str(), *value);
            else
                qunsetenv(name.c_str());
        }
    }
    void set(const std::string& name, const QString& value) {
        remember(name);
        qputenv(name.c_str(), value.toLocal8Bit());
    }
    void unset(const std::string& name) {
        remember(name);
        qunsetenv(name.c_str());
    }

private:
    void remember(const std::string& name) {
        if (!m_saved.contains(name))
            m_saved[name] = qEnvironmentVariableIsSet(name.c_str())
                                ? std::optional<QByteArray>(qgetenv(name.c_str()))
                                : std::nullopt;
    }
    std::map<std::string, std::optional<QByteArray>> m_saved;
};

// Writes `content` to `path`, making its folder; `executable` makes it a
// program (a "#!/bin/sh" stub).
inline void writeFile(const QString& path, const std::string& content, bool executable = false) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content.data(), static_cast<qint64>(content.size()));
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

// The whole file; "" when it cannot be read.
inline std::string readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

// Runs events until `done` holds, for ten seconds at most; whether it holds.
template <typename Done> bool waitUntil(Done done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// The log a started stub writes, once it holds a whole line: events run
// while it is awaited, for ten seconds at most.
inline std::string waitForLogLine(const QString& log) {
    waitUntil([&] { return readAll(log).ends_with('\n'); });
    return readAll(log);
}

} // namespace corvanta::testing
