#pragma once

// A desktop the desktop's own library (GIO) reads, for tests of what the
// program finds and starts there: desktop entries in the test program's
// data home and the default applications in its configuration home's
// mimeapps.list (both from TestHome), and empty system folders, so no
// application installed on the machine takes part.
//
// GIO reads these folders from the environment once per process and then
// follows changes of their files on its own thread. CTest runs every test in
// a process of its own; a program that runs several of these tests uses the
// same folders throughout, and each change is waited for (followed()).

#include "support/FakeDesktop.h"
#include "support/TestHome.h"

#include "platform/DesktopLauncher.h"

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace corvanta::testing {

class StandInDesktop {
public:
    StandInDesktop() {
        const QString root = QString::fromStdString(TestHome::root());
        m_env.set("XDG_DATA_HOME", QString::fromStdString(TestHome::dataHome()));
        m_env.set("XDG_CONFIG_HOME", QString::fromStdString(TestHome::configHome()));
        m_env.set("XDG_DATA_DIRS", root + "/system-data");
        m_env.set("XDG_CONFIG_DIRS", root + "/system-config");
        for (const char* folder : {"/system-data", "/system-config"})
            QDir().mkpath(root + folder);
        QDir().mkpath(applications());
        clear();
    }
    ~StandInDesktop() { clear(); }
    StandInDesktop(const StandInDesktop&) = delete;
    StandInDesktop& operator=(const StandInDesktop&) = delete;

    // Writes a desktop entry of a new id with `keys` after its Type and Name
    // and makes it the default application of text and HTML documents; the
    // entry before it goes. Gives back the entry's id, which begins with
    // `stem` (an application a bus starts has a bus name for its stem).
    std::string setDefault(const std::string& keys, const std::string& stem = "viewer") {
        clear();
        const std::string id = stem + std::to_string(++s_entries) + ".desktop";
        writeFile(entryFile(id), "[Desktop Entry]\nType=Application\nName=Viewer\n"
                                 "MimeType=text/plain;text/html;\n" +
                                     keys + "\n");
        writeFile(mimeAppsList(),
                  "[Default Applications]\ntext/plain=" + id + "\ntext/html=" + id + "\n");
        return id;
    }
    // No application at all.
    void clear() {
        QDir apps(applications());
        for (const QString& file : apps.entryList({"*.desktop"}, QDir::Files))
            apps.remove(file);
        QFile::remove(mimeAppsList());
    }

    // Waits until GIO names `id` ("" for none) as the default application of
    // text and HTML documents; a failure, naming what GIO names instead, when
    // it does not within a generous while.
    static ::testing::AssertionResult followed(const std::string& id) {
        for (int i = 0; i < 500; ++i) {
            if (isDefault("text/plain", id) && isDefault("text/html", id))
                return ::testing::AssertionSuccess();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return ::testing::AssertionFailure()
               << "the desktop names " << named("text/plain") << " for text and "
               << named("text/html") << " for HTML, not " << (id.empty() ? "none" : id);
    }

    static QString applications() {
        return QString::fromStdString(TestHome::dataHome()) + "/applications";
    }
    static QString entryFile(const std::string& id) {
        return applications() + "/" + QString::fromStdString(id);
    }
    static QString mimeAppsList() {
        return QString::fromStdString(TestHome::configHome()) + "/mimeapps.list";
    }

private:
    static std::string named(const char* mimeType) {
        const auto app = DesktopLauncher::defaultApplication(mimeType);
        return app ? app->id : "none";
    }
    static bool isDefault(const char* mimeType, const std::string& id) {
        const auto app = DesktopLauncher::defaultApplication(mimeType);
        return id.empty() ? !app : app && app->id == id;
    }

    ScopedEnv m_env;
    // Ids are never used twice in a process, so a stale answer is never taken
    // for the new one.
    static inline int s_entries = 0;
};

} // namespace corvanta::testing
