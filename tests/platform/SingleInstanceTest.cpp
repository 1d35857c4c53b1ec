/*
 * Checks the lock file that keeps a second copy of the program from running beside the first.
 * Ownership passes on when the holder is destroyed or its process has ended, but not because the
 * file is old. The fixture's tests lock a path in a temporary folder of their own, away from the
 * default lock.
 */
#include "platform/SingleInstance.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <sys/wait.h>
#include <unistd.h>

namespace corvanta {
namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString lockPath() const { return m_dir.filePath("corvanta-test.lock"); }

    QTemporaryDir m_dir;
};

TEST_F(SingleInstanceTest, SecondCopyIsRefusedWhileTheFirstRunsAndAdmittedAfter) {
    // Held by pointer so that reset() can release the lock while the second instance lives on.
    auto first = std::make_unique<SingleInstance>(lockPath());
    ASSERT_TRUE(first->tryAcquire());
    EXPECT_TRUE(first->tryAcquire()) << "asking again keeps the lock";

    SingleInstance second(lockPath());
    EXPECT_FALSE(second.tryAcquire());
    EXPECT_FALSE(second.isHeld());

    first.reset();
    EXPECT_FALSE(QFileInfo::exists(lockPath()));
    EXPECT_TRUE(second.tryAcquire());
}

TEST_F(SingleInstanceTest, LongRunningCopyStillHoldsTheLock) {
    SingleInstance first(lockPath());
    ASSERT_TRUE(first.tryAcquire());
    // As if the first copy had been running for a day.
    QFile file(lockPath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // With the file backdated by a day, a lock judged stale by its age would be taken over below.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                 QFileDevice::FileModificationTime));
    file.close();

    SingleInstance second(lockPath());
    EXPECT_FALSE(second.tryAcquire());
}

TEST_F(SingleInstanceTest, LockLeftByACrashedCopyIsTakenOver) {
    // A process that has ended stands for the copy that crashed.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(0);
    int status = 0;
    // The child must be reaped first: until then its process id still exists and the lock's owner
    // could pass for running.
    ASSERT_EQ(waitpid(child, &status, 0), child);

    QFile file(lockPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::number(child) + "\ncorvanta\n" + QSysInfo::machineHostName().toUtf8() +
               "\n");
    file.close();

    SingleInstance next(lockPath());
    EXPECT_TRUE(next.tryAcquire());
}

TEST(SingleInstanceDefault, LockIsPerUserInAnExistingFolder) {
    const QFileInfo info(SingleInstance::defaultLockPath());
    EXPECT_TRUE(info.fileName().startsWith("corvanta-")) << info.fileName().toStdString();
    EXPECT_TRUE(info.fileName().endsWith(".lock"));
    // A longer name than the two fixed parts together means that something stands between them.
    EXPECT_GT(info.fileName().size(), QString("corvanta-.lock").size());
    EXPECT_TRUE(info.absoluteDir().exists());
}

} // namespace
} // namespace corvanta
