#pragma once

#include <QLockFile>
#include <QString>

namespace corvanta {

// A per-user lock that tells whether another copy of the program is running.
// The lock is held from a successful tryAcquire() until destruction; a lock
// left behind by a copy that crashed is taken over, since its process is gone.
class SingleInstance {
public:
    explicit SingleInstance(const QString& lockPath = defaultLockPath());
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this object holds the lock (now or from an earlier call);
    // false when another copy holds it or the lock file cannot be written.
    bool tryAcquire();
    bool isHeld() const;

    const QString& lockPath() const { return m_path; }

    // "corvanta-<user>.lock" in the user's runtime folder, else the temp folder.
    static QString defaultLockPath();

private:
    QString m_path;
    QLockFile m_lock;
};

} // namespace corvanta
