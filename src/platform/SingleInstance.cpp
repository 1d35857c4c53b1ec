#include "platform/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

namespace corvanta {

namespace {

QString userName() {
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("USERNAME");
    if (name.isEmpty())
        name = qEnvironmentVariable("LOGNAME");
    // Keep the name usable as part of a file name.
    for (QChar& c : name) {
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_' && c != u'.')
            c = u'_';
    }
    return name.isEmpty() ? QStringLiteral("user") : name;
}

} // namespace

SingleInstance::SingleInstance(const QString& lockPath) : m_path(lockPath), m_lock(lockPath) {
    // The lock lives as long as the program, so it must never expire by age;
    // a lock whose process no longer runs still counts as stale.
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::tryAcquire() {
    if (m_lock.isLocked())
        return true;
    return m_lock.tryLock(0);
}

bool SingleInstance::isHeld() const {
    return m_lock.isLocked();
}

QString SingleInstance::defaultLockPath() {
    QString folder;
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Without XDG_RUNTIME_DIR Qt would warn and make up a folder in /tmp
    // itself; the temp folder serves as well, the user name keeps it per user.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
#endif
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("corvanta-%1.lock").arg(userName()));
}

} // namespace corvanta
