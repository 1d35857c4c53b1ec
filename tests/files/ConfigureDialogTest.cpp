#include "files/ConfigureDialog.h"
#include "common/AppPath.h"
#include "files/FileAssociation.h"
#include "files/ProgramSettings.h"
#include "files/ViewerProbe.h"
#include "platform/DesktopLauncher.h"
#include "platform/ScriptedDialogs.h"
#include "support/FakeDesktop.h"
#include "support/SmallFileSystem.h"
#include "support/StandInDesktop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace corvanta {
namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

using testing::readAll;
using testing::ScopedEnv;
using testing::StandInDesktop;
using testing::writeFile;

// A program folder and a settings record of their own; the user data
// folder is the test program's own (TestHome), emptied of what a test wrote.
class DesktopFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        QDir(m_root.path()).mkpath("app");
        m_savedAppPath = AppPath();
        setAppPath(path("app").toStdString());
        m_env.set("XDG_DATA_HOME", dataHome(""));
        QDir(dataHome("")).removeRecursively();
        QFile::remove(StandInDesktop::mimeAppsList());
        m_savedSettings = Settings();
        Settings() = ProgramSettings{};
    }
    void TearDown() override {
        QDir(dataHome("")).removeRecursively();
        QFile::remove(StandInDesktop::mimeAppsList());
        Settings() = m_savedSettings;
        setAppPath(m_savedAppPath);
    }

    QString path(const QString& relative) const { return m_root.filePath(relative); }
    static QString dataHome(const QString& relative) {
        const QString home = qs(testing::TestHome::dataHome());
        return relative.isEmpty() ? home : home + "/" + relative;
    }

    QTemporaryDir m_root;
    ScopedEnv m_env;

private:
    std::string m_savedAppPath;
    ProgramSettings m_savedSettings;
};

// ---------------------------------------------------------------------------
// The dialog

class ConfigureDialogTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        // No desktop is asked unless a test says so.
        m_env.set("PATH", path("nobin"));
    }

    // The dialog with a recording engine and a stand-in desktop.
    std::unique_ptr<ConfigureDialog> makeDialog() {
        auto dialog = std::make_unique<ConfigureDialog>(
            [this](const std::string& code) { m_formatCodes.push_back(code); }, nullptr,
            [this](const std::string& kind) {
                m_probes.push_back(kind);
                return m_viewers[kind];
            });
        return dialog;
    }

    template <typename T> static T* child(ConfigureDialog& dialog, const char* name) {
        T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    static std::string tagOf(QPushButton* button) {
        return button->property("Tag").toString().toStdString();
    }

    ScriptedDialogs m_dialogs;
    ScriptedDialogs::ScopedInstall m_install{m_dialogs};
    std::vector<std::string> m_formatCodes;
    std::vector<std::string> m_probes;
    std::map<std::string, std::string> m_viewers;
};

TEST_F(ConfigureDialogTest, DecimalPlacesGoToTheEngineAtOnce) {
    const std::vector<std::pair<int, std::string>> table = {
        {0, "#,##0"}, {1, "#,##0.0"}, {2, "standard"}, {3, "#,##0.000"}, {4, "#,##0.0000"}};
    for (const auto& [decimals, code] : table) {
        SCOPED_TRACE(decimals);
        Settings().DecimalPlaces = 2;
        Settings().FormatCode = "standard";
        m_formatCodes.clear();
        auto dialog = makeDialog();
        auto* combo = child<QComboBox>(*dialog, "decimalPlacesCombo");
        EXPECT_EQ(combo->currentText(), "2");

        // Choose from the keyboard, as a user does: top of the list, then down.
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < decimals; ++i)
            QTest::keyClick(combo, Qt::Key_Down);

        ASSERT_FALSE(m_formatCodes.empty());
        EXPECT_EQ(m_formatCodes.back(), code); // before the dialog closes
        EXPECT_EQ(Settings().DecimalPlaces, decimals);
        EXPECT_EQ(Settings().FormatCode, code);
    }
}

TEST_F(ConfigureDialogTest, OpeningHandsNoFormatToTheEngine) {
    Settings().DecimalPlaces = 3;
    Settings().FormatCode = "#,##0.000";
    auto dialog = makeDialog();
    EXPECT_EQ(child<QComboBox>(*dialog, "decimalPlacesCombo")->currentText(), "3");
    dialog->accept();
    EXPECT_TRUE(m_formatCodes.empty());
    EXPECT_EQ(Settings().FormatCode, "#,##0.000");
}

TEST_F(ConfigureDialogTest, DecimalPlacesOutsideTheListStillShow) {
    for (const int16_t decimals : {int16_t(-1), int16_t(5), int16_t(7), int16_t(32767)}) {
        SCOPED_TRACE(decimals);
        Settings().DecimalPlaces = decimals;
        Settings().FormatCode = "#,##0.000";
        m_formatCodes.clear();
        auto dialog = makeDialog();
        auto* combo = child<QComboBox>(*dialog, "decimalPlacesCombo");
        EXPECT_EQ(combo->currentText(), QString::number(decimals));
        EXPECT_TRUE(m_formatCodes.empty());

        // Choosing from 0 to 4 works as ever.
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        EXPECT_EQ(combo->currentText(), "0");
        EXPECT_EQ(m_formatCodes, std::vector<std::string>{"#,##0"});
        dialog->accept();
        EXPECT_EQ(Settings().DecimalPlaces, 0);
        EXPECT_EQ(Settings().FormatCode, "#,##0");
    }
}

TEST_F(ConfigureDialogTest, AddressBoxDropsRecordDelimiters) {
    auto dialog = makeDialog();
    auto* box = child<QLineEdit>(*dialog, "publishEmailEdit");
    QTest::keyClicks(box, "a[b]c|d@e.f-_+ ");
    EXPECT_EQ(box->text(), "abcd@e.f-_+ ");
    // Text that arrives in one piece is cleaned the same way.
    box->clear();
    box->insert("x]y[|z");
    EXPECT_EQ(box->text(), "xyz");
    dialog->accept();
    EXPECT_EQ(Settings().PublishEmail, "xyz");
}

TEST(ConfigureAbbreviated, ShortensPathsOf24CharactersOrMore) {
    const std::string e = "\xC3\xA9"; // one character, two bytes
    auto times = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += s;
        return out;
    };
    const std::vector<std::pair<std::string, std::string>> table = {
        {"", ""},
        {"/usr/bin/x", "/usr/bin/x"},
        {times("a", 23), times("a", 23)},
        {times("a", 24), times("a", 24) + "/.../"},
        {"/usr/local/bin/some-text-viewer", "/usr/local/bin/some-text/.../"},
        {times(e, 23), times(e, 23)},
        {times(e, 25), times(e, 24) + "/.../"},
    };
    for (const auto& [path, shown] : table)
        EXPECT_EQ(ConfigureDialog::Abbreviated(path), shown) << path;
}

TEST_F(ConfigureDialogTest, ShowsTheSettingsAndCopiesTheControlsBackOnClose) {
    ProgramSettings& s = Settings();
    s.PublishEmail = "old@example.org";
    s.QuickStart = false;
    s.DisableSound = true;
    s.UseDefaultTextViewer = false;
    s.TextViewerPath = "/opt/viewers/text-viewer-with-a-long-name";
    s.UseDefaultWebBrowser = false;
    s.HTMLBrowserPath = "/usr/bin/browser";

    // Done and Esc both close and copy back.
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Esc" : "Done");
        auto dialog = makeDialog();
        EXPECT_EQ(dialog->windowTitle(), "Configure");
        auto* email = child<QLineEdit>(*dialog, "publishEmailEdit");
        auto* textButton = child<QPushButton>(*dialog, "textViewerPathButton");
        EXPECT_EQ(email->text().toStdString(), s.PublishEmail);
        EXPECT_EQ(child<QCheckBox>(*dialog, "soundOffCheck")->isChecked(), s.DisableSound);
        EXPECT_EQ(textButton->text().toStdString(), "/opt/viewers/text-viewer/.../");
        EXPECT_EQ(tagOf(textButton), "/opt/viewers/text-viewer-with-a-long-name");
        EXPECT_TRUE(textButton->isEnabled());

        email->clear();
        QTest::keyClicks(email, byEscape ? "esc@example.org" : "done@example.org");
        child<QCheckBox>(*dialog, "quickStartCheck")->click();
        child<QCheckBox>(*dialog, "soundOffCheck")->click();
        m_dialogs.expectOpenFile("/usr/bin/other-browser");
        child<QPushButton>(*dialog, "browserPathButton")->click();

        dialog->show();
        if (byEscape)
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        else
            child<QPushButton>(*dialog, "doneButton")->click();
        EXPECT_FALSE(dialog->isVisible());

        EXPECT_EQ(s.PublishEmail, byEscape ? "esc@example.org" : "done@example.org");
        EXPECT_EQ(s.QuickStart, !byEscape); // toggled on, then off again
        EXPECT_EQ(s.DisableSound, byEscape);
        EXPECT_EQ(s.HTMLBrowserPath, "/usr/bin/other-browser");
        EXPECT_EQ(s.TextViewerPath, "/opt/viewers/text-viewer-with-a-long-name");
        EXPECT_FALSE(s.UseDefaultTextViewer);
        EXPECT_FALSE(s.UseDefaultWebBrowser);
    }
    EXPECT_TRUE(m_probes.empty());
    EXPECT_TRUE(m_dialogs.unexpectedCalls().empty());
}

TEST_F(ConfigureDialogTest, AssociatedViewerIsProbedAndUncheckingKeepsIt) {
    Settings().UseDefaultTextViewer = true;
    Settings().TextViewerPath = "/old/viewer";
    Settings().UseDefaultWebBrowser = false;
    Settings().HTMLBrowserPath = "/usr/bin/browser";
    m_viewers["Text"] = "/usr/bin/text-editor";

    auto dialog = makeDialog();
    auto* box = child<QCheckBox>(*dialog, "useDefaultTextViewerCheck");
    auto* button = child<QPushButton>(*dialog, "textViewerPathButton");
    EXPECT_EQ(m_probes, std::vector<std::string>{"Text"});
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(tagOf(button), "/usr/bin/text-editor");
    EXPECT_EQ(Settings().TextViewerPath, "/usr/bin/text-editor");

    box->click();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(tagOf(button), "/usr/bin/text-editor");

    // Checking the browser box asks the desktop about HTML documents; it names
    // none here.
    child<QCheckBox>(*dialog, "useDefaultBrowserCheck")->click();
    EXPECT_EQ(m_probes, (std::vector<std::string>{"Text", "Browser"}));
    EXPECT_FALSE(child<QPushButton>(*dialog, "browserPathButton")->isEnabled());

    dialog->accept();
    EXPECT_FALSE(Settings().UseDefaultTextViewer);
    EXPECT_EQ(Settings().TextViewerPath, "/usr/bin/text-editor");
    EXPECT_TRUE(Settings().UseDefaultWebBrowser);
    EXPECT_EQ(Settings().HTMLBrowserPath, "");
}

TEST_F(ConfigureDialogTest, BrowsingStartsInTheProgramFolderAndCancelChangesNothing) {
    Settings().UseDefaultTextViewer = false;
    Settings().TextViewerPath = "/usr/bin/kept";
    auto dialog = makeDialog();
    auto* button = child<QPushButton>(*dialog, "textViewerPathButton");

    m_dialogs.expectOpenFile(std::nullopt);
    button->click();
    EXPECT_EQ(tagOf(button), "/usr/bin/kept");
    EXPECT_EQ(Settings().TextViewerPath, "/usr/bin/kept");

    const auto calls = m_dialogs.callsOf(DialogKind::OpenFile);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].request.initialDir, AppPath());
    EXPECT_EQ(calls[0].request.filter, "Executeable (*.EXE)|*.EXE|All files (*.*)|*.*");
    EXPECT_EQ(calls[0].request.fileName, "");
}

TEST_F(ConfigureDialogTest, AssociationBoxWritesAndRemovesTheAssociation) {
    auto dialog = makeDialog();
    auto* box = child<QCheckBox>(*dialog, "associateExtensionCheck");
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(QFile::exists(qs(FileAssociation::desktopEntryPath())));

    box->click();
    ASSERT_TRUE(QFile::exists(qs(FileAssociation::desktopEntryPath())));
    EXPECT_TRUE(QFile::exists(qs(FileAssociation::mimePackagePath())));
    EXPECT_NE(readAll(qs(FileAssociation::desktopEntryPath()))
                  .find("Exec=" + QCoreApplication::applicationFilePath().toStdString()),
              std::string::npos);

    box->click();
    EXPECT_FALSE(QFile::exists(qs(FileAssociation::desktopEntryPath())));
    EXPECT_FALSE(QFile::exists(qs(FileAssociation::mimePackagePath())));
    EXPECT_FALSE(QFile::exists(qs(FileAssociation::iconPath())));

    box->click();
    dialog->accept();
    EXPECT_TRUE(Settings().AssociateExt);
}

// Ticking the box where the user's settings or data lie on a full disk
// leaves their default applications as they were, writes none of our files
// empty, and names no entry the default that could not be written.
TEST_F(ConfigureDialogTest, TickingOnAFullDiskLeavesTheUsersFilesAsTheyWere) {
    const std::string list = "# mine\n[Default Applications]\ntext/plain=viewer.desktop\n";
    const std::string mime =
        "[Default Applications]\n" + std::string(FileAssociation::kMimeType) + "=viewer.desktop\n";
    for (const char* full : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
        SCOPED_TRACE(full);
        testing::SmallFileSystem disk;
        if (!disk.ok())
            GTEST_SKIP() << disk.whyNot();
        ScopedEnv env;
        env.set(full, qs(disk.path()));
        const bool dataFull = std::string(full) == "XDG_DATA_HOME";
        const QString listFile = qs(FileAssociation::mimeAppsListPath());
        for (const std::string& before : {list, mime}) {
            writeFile(listFile, before);
            ASSERT_TRUE(disk.fill());
            auto dialog = makeDialog();
            auto* box = child<QCheckBox>(*dialog, "associateExtensionCheck");
            box->click();
            EXPECT_TRUE(box->isChecked());
            EXPECT_EQ(readAll(listFile), before);
            for (const std::string& ourFile :
                 {FileAssociation::desktopEntryPath(), FileAssociation::mimePackagePath(),
                  FileAssociation::iconPath()}) {
                if (dataFull)
                    EXPECT_FALSE(QFileInfo::exists(qs(ourFile))) << ourFile;
                else
                    EXPECT_GT(QFileInfo(qs(ourFile)).size(), 0) << ourFile;
            }
            // Unticking needs no room; the list it cannot rewrite stays whole.
            box->click();
            EXPECT_EQ(readAll(listFile), before);
            disk.unfill();
        }
        QFile::remove(listFile);
    }
}

// A mimeapps.list that is a link, as dotfile managers make it, stays the
// link it was: ticking and unticking change the file at its end, also when
// our default is all it held.
TEST_F(ConfigureDialogTest, ALinkedListOfDefaultsStaysALink) {
    namespace fs = std::filesystem;
    const std::string ours = std::string(FileAssociation::kMimeType) + "=corvanta.desktop\n";
    const std::string users = "[Default Applications]\ntext/plain=viewer.desktop\n";
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links; // the list first, what it holds
        std::string file;                                       // where the chain ends
        std::optional<std::string> before;                      // none: the file is gone
        std::string ticked;
    };
    const std::string dotfiles = path("dotfiles").toStdString();
    const std::string list = FileAssociation::mimeAppsListPath();
    const std::vector<Case> cases = {
        {"a list of the user's",
         {{list, dotfiles + "/mimeapps.list"}},
         dotfiles + "/mimeapps.list",
         users,
         users + ours},
        {"a list that holds nothing",
         {{list, dotfiles + "/mimeapps.list"}},
         dotfiles + "/mimeapps.list",
         "",
         "[Default Applications]\n" + ours},
        {"a chain of links, one relative",
         {{list, dotfiles + "/current"}, {dotfiles + "/current", "kept/mimeapps.list"}},
         dotfiles + "/kept/mimeapps.list",
         users,
         users + ours},
        {"a link whose file is gone",
         {{list, dotfiles + "/mimeapps.list"}},
         dotfiles + "/mimeapps.list",
         std::nullopt,
         "[Default Applications]\n" + ours},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(qs(dotfiles)).removeRecursively();
        QDir().mkpath(qs(dotfiles + "/kept"));
        QFile::remove(qs(list));
        for (const auto& [link, target] : c.links)
            fs::create_symlink(target, link);
        if (c.before)
            writeFile(qs(c.file), *c.before);
        auto linksKept = [&] {
            for (const auto& [link, target] : c.links) {
                std::error_code ec;
                EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link, ec))) << link;
                EXPECT_EQ(fs::read_symlink(link, ec).string(), target) << link;
            }
        };

        auto dialog = makeDialog();
        auto* box = child<QCheckBox>(*dialog, "associateExtensionCheck");
        box->click();
        linksKept();
        EXPECT_EQ(readAll(qs(c.file)), c.ticked);
        box->click();
        linksKept();
        EXPECT_TRUE(QFileInfo::exists(qs(c.file)));
        EXPECT_EQ(readAll(qs(c.file)), c.before.value_or(""));
    }
    QFile::remove(qs(list));
}

TEST_F(ConfigureDialogTest, OpeningWithTheAssociationSetWritesItAgain) {
    Settings().AssociateExt = true;
    auto dialog = makeDialog();
    EXPECT_TRUE(child<QCheckBox>(*dialog, "associateExtensionCheck")->isChecked());
    EXPECT_TRUE(QFile::exists(qs(FileAssociation::desktopEntryPath())));
}

// ---------------------------------------------------------------------------
// The association as the desktop reads it

// The dialog's association read back by the desktop's own library (GIO), in
// this process and in the tools a user runs (gio, xdg-mime), in the stand-in
// desktop's folders; the programs on the machine's PATH take part, so our
// MIME type is compiled into the user's database.
class DesktopAssociationTest : public ConfigureDialogTest {
protected:
    static constexpr const char* kType = FileAssociation::kMimeType;

    void SetUp() override {
        ConfigureDialogTest::SetUp();
        m_env.set("PATH", m_systemPath);
        for (const char* tool : {"update-mime-database", "gio", "xdg-mime"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
    }

    // What `program` prints, run in this test's desktop.
    static std::string run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.setStandardInputFile(QProcess::nullDevice());
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
        return process.readAllStandardOutput().toStdString();
    }
    // The default application `gio mime` names for our type; "" for none.
    static std::string gioDefault() {
        const std::string out = run("gio", {"mime", kType});
        const std::string marker = ": ";
        if (!out.starts_with("Default application for") || out.find(marker) == std::string::npos)
            return {};
        const size_t start = out.find(marker) + marker.size();
        return out.substr(start, out.find('\n') - start);
    }
    // Waits until GIO in this process names `id` ("" for none) as the default
    // application of our type; whether it does.
    static bool followed(const std::string& id) {
        return testing::waitUntil([&] {
            const auto app = DesktopLauncher::defaultApplication(kType);
            return id.empty() ? !app : app && app->id == id;
        });
    }

    const QString m_systemPath = qEnvironmentVariable("PATH");
    StandInDesktop m_desktop;
};

TEST_F(DesktopAssociationTest, TickedTheDesktopOpensVehicleFilesWithTheProgram) {
    const std::string list = "# kept as written\n"
                             "[Added Associations]\n"
                             "text/plain=viewer.desktop;\n"
                             "[Default Applications]\n"
                             "text/plain=viewer.desktop\n"
                             "\n"
                             "[Removed Associations]\n"
                             "text/html=viewer.desktop;\n";
    writeFile(StandInDesktop::mimeAppsList(), list);
    // "Эскиз Ω.veh"
    const QString design = path("designs/\xD0\xAD\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB7 \xCE\xA9.veh");
    writeFile(design, std::string("x\x9c\x03\x00\x00\x00\x00\x01", 8));
    auto dialog = makeDialog();
    auto* box = child<QCheckBox>(*dialog, "associateExtensionCheck");

    box->click();
    EXPECT_TRUE(followed("corvanta.desktop"));
    const auto app = DesktopLauncher::defaultApplication(kType);
    ASSERT_TRUE(app);
    // What opens a vehicle file is this program, with the file.
    EXPECT_EQ(app->entryFile, FileAssociation::desktopEntryPath());
    EXPECT_EQ(app->directProgram, QCoreApplication::applicationFilePath().toStdString());
    EXPECT_EQ(gioDefault(), "corvanta.desktop");
    EXPECT_NE(run("gio", {"info", "-a", "standard::content-type", design})
                  .find("standard::content-type: " + std::string(kType) + "\n"),
              std::string::npos);
    EXPECT_EQ(run("xdg-mime", {"query", "default", kType}), "corvanta.desktop\n");

    box->click();
    EXPECT_TRUE(followed(""));
    EXPECT_EQ(gioDefault(), "");
    EXPECT_EQ(run("xdg-mime", {"query", "default", kType}), "");
    EXPECT_EQ(readAll(StandInDesktop::mimeAppsList()), list);
}

TEST_F(DesktopAssociationTest, TheUsersListGainsOneDefaultAndGetsItsLinesBack) {
    const std::string ours = std::string(kType) + "=corvanta.desktop\n";
    struct Case {
        const char* what;
        std::optional<std::string> before; // none: there is no list
        std::string ticked;
        const char* untickedDefault = ""; // what GIO names once unticked
    };
    const std::vector<Case> cases = {
        {"no list", std::nullopt, "[Default Applications]\n" + ours},
        {"no defaults", "[Added Associations]\ntext/plain=viewer.desktop;\n",
         "[Added Associations]\ntext/plain=viewer.desktop;\n\n[Default Applications]\n" + ours},
        {"defaults and comments",
         "# top\n[Default Applications]\n# viewers\ntext/plain=viewer.desktop\n\n"
         "# pages\n[Added Associations]\ntext/html=viewer.desktop;\n",
         "# top\n[Default Applications]\n# viewers\ntext/plain=viewer.desktop\n" + ours +
             "\n# pages\n[Added Associations]\ntext/html=viewer.desktop;\n"},
        // The user's own choice goes second, and comes back.
        {"another program's default",
         "[Default Applications]\n" + std::string(kType) +
             "=viewer.desktop\ntext/plain=viewer.desktop\n",
         "[Default Applications]\n" + std::string(kType) +
             "=corvanta.desktop;viewer.desktop\ntext/plain=viewer.desktop\n",
         "viewer.desktop"},
    };
    writeFile(StandInDesktop::entryFile("viewer.desktop"),
              "[Desktop Entry]\nType=Application\nName=Viewer\nExec=true %f\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(StandInDesktop::mimeAppsList());
        if (c.before)
            writeFile(StandInDesktop::mimeAppsList(), *c.before);

        // Each opening of the dialog with the box set writes the association again.
        Settings().AssociateExt = true;
        makeDialog();
        auto dialog = makeDialog();
        EXPECT_EQ(readAll(StandInDesktop::mimeAppsList()), c.ticked);
        EXPECT_EQ(gioDefault(), "corvanta.desktop");

        child<QCheckBox>(*dialog, "associateExtensionCheck")->click();
        EXPECT_EQ(QFile::exists(StandInDesktop::mimeAppsList()), c.before.has_value());
        EXPECT_EQ(readAll(StandInDesktop::mimeAppsList()), c.before.value_or(""));
        EXPECT_EQ(gioDefault(), c.untickedDefault);
    }
}

// ---------------------------------------------------------------------------
// The viewer probe

// The probe asks the desktop's own library; the program folder and the
// desktop are the test's own.
class ViewerProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        QDir(m_root.path()).mkpath("app");
        m_savedAppPath = AppPath();
        setAppPath(path("app").toStdString());
        m_env.set("PATH", path("bin"));
        for (const char* program : {"viewer", "my viewer", "sh"})
            writeFile(path("bin/") + program, "#!/bin/sh\nexit 0\n", true);
    }
    void TearDown() override { setAppPath(m_savedAppPath); }

    QString path(const QString& relative) const { return m_root.filePath(relative); }
    std::string bin(const char* name) const { return path("bin/").toStdString() + name; }

    bool probeFilesGone() const {
        return !QFile::exists(path("app/tmp00000001.txt")) &&
               !QFile::exists(path("app/tmp00000001.HTM"));
    }

    QTemporaryDir m_root;
    ScopedEnv m_env;
    testing::StandInDesktop m_desktop;

private:
    std::string m_savedAppPath;
};

TEST_F(ViewerProbeTest, TheDesktopsDefaultApplicationIsNamed) {
    enum Named { Program, Entry, None };
    struct Case {
        std::string keys;
        Named named;
        const char* program = "viewer";
    };
    // A program the desktop starts with the document alone is named itself;
    // an entry that does more (a shell or env wrapper started with the
    // document would run the document) is named by its desktop entry.
    const std::vector<Case> cases = {
        {"Exec=viewer %f", Program},
        {"Exec=" + bin("viewer") + " %U", Program},
        {"Exec=\"" + bin("my viewer") + "\" %u", Program, "my viewer"},
        {"Exec=viewer %F\nTryExec=viewer", Program},
        {"Exec=viewer --new-window %f", Entry},
        {"Exec=sh -c 'viewer \"$1\"' sh %f", Entry},
        {"Exec=sh -c \"exec viewer %f\"", Entry},
        {"Exec=viewer %f\nTerminal=true", Entry},
        {"Exec=viewer", Entry},
        {"Exec=viewer %f\nPath=/tmp", Entry},
        // Not installed: the desktop names nothing.
        {"Exec=" + bin("missing") + " %f", None},
        {"Exec=not-on-path %f", None},
        {"Exec=viewer %f\nTryExec=not-on-path", None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const std::string id = m_desktop.setDefault(c.keys);
        ASSERT_TRUE(testing::StandInDesktop::followed(c.named == None ? "" : id));
        const std::string expected = c.named == Program ? bin(c.program)
                                     : c.named == Entry
                                         ? testing::StandInDesktop::entryFile(id).toStdString()
                                         : "";
        EXPECT_EQ(FindAssociatedViewer("Text"), expected);
        EXPECT_EQ(FindAssociatedViewer("Browser"), expected);
        EXPECT_TRUE(probeFilesGone());
    }
    m_desktop.clear();
    ASSERT_TRUE(testing::StandInDesktop::followed(""));
    EXPECT_EQ(FindAssociatedViewer("Text"), "");
    EXPECT_TRUE(probeFilesGone());
}

TEST_F(ViewerProbeTest, TextAsksAboutTextAndAnyOtherKindAboutHtml) {
    writeFile(testing::StandInDesktop::entryFile("plain.desktop"),
              "[Desktop Entry]\nType=Application\nName=Plain\nExec=viewer %f\n");
    writeFile(testing::StandInDesktop::entryFile("pages.desktop"),
              "[Desktop Entry]\nType=Application\nName=Pages\nExec=\"my viewer\" %u\n");
    writeFile(testing::StandInDesktop::mimeAppsList(),
              "[Default Applications]\ntext/plain=plain.desktop\ntext/html=pages.desktop\n");
    for (int i = 0; i < 500 && FindAssociatedViewer("Browser") != bin("my viewer"); ++i)
        QTest::qWait(20);
    EXPECT_EQ(FindAssociatedViewer("Text"), bin("viewer"));
    EXPECT_EQ(FindAssociatedViewer("Browser"), bin("my viewer"));
    // The kind is compared exactly.
    EXPECT_EQ(FindAssociatedViewer("text"), bin("my viewer"));
    EXPECT_TRUE(probeFilesGone());
}

TEST_F(ViewerProbeTest, AProbeFileOfTheUsersIsReplacedAndRemoved) {
    writeFile(path("app/tmp00000001.txt"), "left over\n");
    writeFile(path("app/tmp00000001.HTM"), "left over\n");
    FindAssociatedViewer("Text");
    FindAssociatedViewer("Browser");
    EXPECT_TRUE(probeFilesGone());
}

TEST_F(ViewerProbeTest, AProgramFolderThatCannotBeWrittenStillProbes) {
    setAppPath(path("no such folder").toStdString());
    const std::string id = m_desktop.setDefault("Exec=viewer %f");
    ASSERT_TRUE(testing::StandInDesktop::followed(id));
    EXPECT_EQ(FindAssociatedViewer("Text"), bin("viewer"));
}

// ---------------------------------------------------------------------------
// The file association

class AssociationTest : public DesktopFixture {
protected:
    static FileAssociation
    vehicleAssociation(const std::string& program = "/opt/Corvanta/corvanta") {
        FileAssociation a;
        a.setExtension(".veh");
        a.setDescription("WOX vehicle file");
        a.setDefaultIcon(FileAssociation::kIconName);
        a.setOpenCommand(FileAssociation::openCommandFor(program));
        return a;
    }
};

TEST_F(AssociationTest, TheDesktopStartsTheProgramWithTheVehicleFile) {
    const std::string log = path("started.log").toStdString();
    const QString vehicle = path("designs/R&D $(x)/scout's \"best\".veh");
    writeFile(vehicle, "");
    // Program folders whose names the entry's Exec line must quote or escape.
    // (A "%" is written as the rules say, "%%", but the desktop's library
    // looks for the program without reading it back, so none is here.)
    for (const QString folder :
         {"plain", "Corvanta 1", "a\"b", "a$b`c", "a\\b", "tab\there", "it's"}) {
        SCOPED_TRACE(folder.toStdString());
        const QString program = path(folder + "/corvanta");
        writeFile(program,
                  "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\" >> '" + log +
                      "'; done\necho >> '" + log + "'\n",
                  true);
        FileAssociation a = vehicleAssociation(program.toStdString());
        ASSERT_TRUE(a.SetAssociation()) << a.LastError();
        QFile::remove(path("started.log"));
        std::optional<bool> started;
        DesktopLauncher::openWithEntry(FileAssociation::desktopEntryPath(), vehicle.toStdString(),
                                       [&](bool ok) { started = ok; });
        EXPECT_EQ(testing::waitForLogLine(path("started.log")),
                  "[" + vehicle.toStdString() + "]\n");
        EXPECT_TRUE(testing::waitUntil([&] { return started.has_value(); }));
        EXPECT_EQ(started, true);
    }
}

TEST_F(AssociationTest, WritesOurTypeEntryAndIconUnderTheUsersDataFolder) {
    FileAssociation a = vehicleAssociation();
    ASSERT_TRUE(a.SetAssociation()) << a.LastError();
    EXPECT_EQ(a.LastError(), "");

    EXPECT_EQ(FileAssociation::mimePackagePath(),
              dataHome("mime/packages/corvanta-vehicle.xml").toStdString());
    const std::string package = readAll(qs(FileAssociation::mimePackagePath()));
    EXPECT_NE(package.find("<mime-type type=\"application/x-corvanta-vehicle\">"),
              std::string::npos);
    EXPECT_NE(package.find("<comment>WOX vehicle file</comment>"), std::string::npos);
    EXPECT_NE(package.find("<glob pattern=\"*.veh\"/>"), std::string::npos);

    EXPECT_EQ(FileAssociation::desktopEntryPath(),
              dataHome("applications/corvanta.desktop").toStdString());
    const std::string entry = readAll(qs(FileAssociation::desktopEntryPath()));
    EXPECT_NE(entry.find("MimeType=application/x-corvanta-vehicle;\n"), std::string::npos);
    EXPECT_NE(entry.find("Icon=corvanta\n"), std::string::npos);
    EXPECT_NE(entry.find("Exec=/opt/Corvanta/corvanta %f\n"), std::string::npos);

    const QImage icon(qs(FileAssociation::iconPath()));
    EXPECT_EQ(icon.size(), QSize(48, 48));
    EXPECT_EQ(FileAssociation::iconPath(),
              dataHome("icons/hicolor/48x48/apps/corvanta.png").toStdString());

    if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
        EXPECT_TRUE(QFile::exists(dataHome("mime/application/x-corvanta-vehicle.xml")));
    }
}

TEST_F(AssociationTest, RemovingDeletesOnlyOurFiles) {
    const std::vector<QString> foreign = {dataHome("mime/packages/other.xml"),
                                          dataHome("applications/other.desktop"),
                                          dataHome("icons/hicolor/48x48/apps/other.png")};
    for (const QString& file : foreign)
        writeFile(file, "not ours\n");

    FileAssociation a = vehicleAssociation();
    ASSERT_TRUE(a.SetAssociation()) << a.LastError();
    ASSERT_TRUE(FileAssociation().DeleteWOXAssociation());

    EXPECT_FALSE(QFile::exists(qs(FileAssociation::mimePackagePath())));
    EXPECT_FALSE(QFile::exists(qs(FileAssociation::desktopEntryPath())));
    EXPECT_FALSE(QFile::exists(qs(FileAssociation::iconPath())));
    EXPECT_FALSE(QFile::exists(dataHome("mime/application/x-corvanta-vehicle.xml")));
    for (const QString& file : foreign)
        EXPECT_EQ(readAll(file), "not ours\n") << file.toStdString();

    // Nothing to remove is no failure.
    EXPECT_TRUE(FileAssociation().DeleteWOXAssociation());
}

TEST_F(AssociationTest, WithoutAnExtensionNothingIsWritten) {
    FileAssociation a = vehicleAssociation();
    a.setExtension("");
    EXPECT_FALSE(a.SetAssociation());
    EXPECT_EQ(a.LastError(), "No extension specified for {GetAssocation} method.");
    EXPECT_FALSE(QDir(dataHome("")).exists());

    a.setExtension("VEH");
    EXPECT_EQ(a.Extension(), ".veh");
}

} // namespace
} // namespace corvanta
