#include "files/ConfigureDialog.h"
#include "common/AppPath.h"
#include "files/DesktopEntry.h"
#include "files/FileAssociation.h"
#include "files/ProgramSettings.h"
#include "files/ViewerProbe.h"
#include "platform/ScriptedDialogs.h"
#include "support/FakeDesktop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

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
using testing::writeFile;

// A program folder, a user data folder and a settings record of their own.
class DesktopFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        QDir(m_root.path()).mkpath("app");
        m_savedAppPath = AppPath();
        setAppPath(path("app").toStdString());
        m_env.set("XDG_DATA_HOME", path("home"));
        m_env.set("XDG_DATA_DIRS", path("share"));
        m_savedSettings = Settings();
        Settings() = ProgramSettings{};
    }
    void TearDown() override {
        Settings() = m_savedSettings;
        setAppPath(m_savedAppPath);
    }

    QString path(const QString& relative) const { return m_root.filePath(relative); }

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
    const auto args = DesktopEntry::splitExec(
        DesktopEntry::read(FileAssociation::desktopEntryPath()).value("Exec"));
    ASSERT_FALSE(args.empty());
    EXPECT_EQ(args.front(), QCoreApplication::applicationFilePath().toStdString());

    box->click();
    EXPECT_FALSE(QFile::exists(qs(FileAssociation::desktopEntryPath())));
    EXPECT_FALSE(QFile::exists(qs(FileAssociation::mimePackagePath())));
    EXPECT_FALSE(QFile::exists(qs(FileAssociation::iconPath())));

    box->click();
    dialog->accept();
    EXPECT_TRUE(Settings().AssociateExt);
}

TEST_F(ConfigureDialogTest, OpeningWithTheAssociationSetWritesItAgain) {
    Settings().AssociateExt = true;
    auto dialog = makeDialog();
    EXPECT_TRUE(child<QCheckBox>(*dialog, "associateExtensionCheck")->isChecked());
    EXPECT_TRUE(QFile::exists(qs(FileAssociation::desktopEntryPath())));
}

// ---------------------------------------------------------------------------
// The viewer probe

class ViewerProbeTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        m_env.set("PATH", path("bin"));
        QDir(m_root.path()).mkpath("bin");
        writeFile(path("bin/fakeview"), "#!/bin/sh\nexit 0\n", true);
        writeFile(path("bin/my viewer"), "#!/bin/sh\nexit 0\n", true);
        // The probe starts none of these; it only looks them up.
        for (const char* program : {"xdg-open", "sh", "env"})
            writeFile(path("bin/") + program, "#!/bin/sh\nexit 0\n", true);
    }

    // A stand-in xdg-mime that logs its arguments and which probe files lie
    // in the program folder while it runs, then answers `answer`.
    void fakeXdgMime(const std::string& answer, const std::string& extra = {}) {
        const std::string log = path("xdg-mime.log").toStdString();
        const std::string app = AppPath();
        writeFile(path("bin/xdg-mime"),
                  "#!/bin/sh\n"
                  "echo \"$@\" > '" +
                      log +
                      "'\n"
                      "[ -f '" +
                      app + "/tmp00000001.txt' ] && echo txt >> '" + log +
                      "'\n"
                      "[ -f '" +
                      app + "/tmp00000001.HTM' ] && echo HTM >> '" + log + "'\n" + extra +
                      "echo '" + answer + "'\n",
                  true);
    }

    std::string log() const { return readAll(path("xdg-mime.log")); }

    bool probeFilesGone() const {
        return !QFile::exists(path("app/tmp00000001.txt")) &&
               !QFile::exists(path("app/tmp00000001.HTM"));
    }

    void desktopEntry(const QString& relative, const std::string& exec) {
        writeFile(path(relative), "[Desktop Entry]\nType=Application\nName=Viewer\n" + exec + "\n");
    }
};

TEST_F(ViewerProbeTest, AnInstalledDefaultApplicationIsNamedByTheDesktopsOpener) {
    const std::string bin = path("bin").toStdString();
    const std::string opener = bin + "/xdg-open";
    // The answer stands for the desktop's choice; the probe checks that the
    // entry names an installed program.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"Exec=" + bin + "/fakeview %U", opener},
        {"Exec=fakeview --new-window %f", opener},
        {"Exec=\"" + bin + "/my viewer\" %u", opener},
        {"Exec=" + bin + "/my\\\\ viewer", opener},
        {"Exec=sh -c \"fakeview \\\\\"$1\\\\\"\" sh %f", opener},
        {"Exec=env VIEWER_MODE=1 fakeview %f", opener},
        {"Exec=fakeview %f\nTryExec=fakeview", opener},
        {"Exec=fakeview %f\nTerminal=true", opener},
        {"DBusActivatable=true", opener},
        {"Exec=" + bin + "/missing %f", ""},
        {"Exec=not-on-path %f", ""},
        {"Exec=fakeview %f\nTryExec=not-on-path", ""},
        {"Name[de]=Betrachter", ""},
    };
    fakeXdgMime("fakeview.desktop");
    for (const auto& [exec, program] : table) {
        SCOPED_TRACE(exec);
        desktopEntry("share/applications/fakeview.desktop", exec);
        EXPECT_EQ(FindAssociatedViewer("Text"), program);
        EXPECT_EQ(log(), "query default text/plain\ntxt\n");
        EXPECT_TRUE(probeFilesGone());
    }
    // Without an opener the desktop names nothing we can start.
    QFile::remove(path("bin/xdg-open"));
    desktopEntry("share/applications/fakeview.desktop", "Exec=fakeview %f");
    EXPECT_EQ(FindAssociatedViewer("Text"), "");
    EXPECT_TRUE(probeFilesGone());
}

TEST_F(ViewerProbeTest, AnyOtherKindAsksAboutHtml) {
    fakeXdgMime("fakeview.desktop");
    desktopEntry("share/applications/fakeview.desktop", "Exec=fakeview %u");
    EXPECT_EQ(FindAssociatedViewer("Browser"), path("bin/xdg-open").toStdString());
    EXPECT_EQ(log(), "query default text/html\nHTM\n");
    EXPECT_TRUE(probeFilesGone());
    // The kind is compared exactly.
    FindAssociatedViewer("text");
    EXPECT_EQ(log(), "query default text/html\nHTM\n");
}

TEST_F(ViewerProbeTest, EntriesOfTheUserAndOfSubFoldersAreFound) {
    fakeXdgMime("vendor-fakeview.desktop");
    desktopEntry("share/applications/vendor/fakeview.desktop", "Exec=fakeview %f");
    EXPECT_EQ(FindAssociatedViewer("Text"), path("bin/xdg-open").toStdString());
    // The user's own entry wins over the system's: here it names a program
    // that is not installed.
    desktopEntry("home/applications/vendor-fakeview.desktop", "Exec=\"no viewer\" %f");
    EXPECT_EQ(FindAssociatedViewer("Text"), "");
}

TEST_F(ViewerProbeTest, NoAnswerMeansNone) {
    desktopEntry("share/applications/fakeview.desktop", "Exec=fakeview %f");
    struct Case {
        const char* what;
        std::string answer;
        std::string extra;
    };
    const std::vector<Case> cases = {
        {"no default", "", ""},
        {"failed", "fakeview.desktop", "exit 1\n"},
        {"unknown entry", "nothing.desktop", ""},
        {"not a desktop id", "../applications/fakeview.desktop", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fakeXdgMime(c.answer, c.extra);
        EXPECT_EQ(FindAssociatedViewer("Text"), "");
        EXPECT_TRUE(probeFilesGone());
    }
}

TEST_F(ViewerProbeTest, MissingOrHangingXdgMimeMeansNone) {
    desktopEntry("share/applications/fakeview.desktop", "Exec=fakeview %f");
    EXPECT_EQ(FindAssociatedViewer("Text"), "");
    EXPECT_TRUE(probeFilesGone());

    fakeXdgMime("fakeview.desktop", "exec /bin/sleep 10\n");
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(FindAssociatedViewer("Browser", 300), "");
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_TRUE(probeFilesGone());
}

TEST_F(ViewerProbeTest, ProbeFileOfTheUserIsReplacedAndRemoved) {
    writeFile(path("app/tmp00000001.txt"), "left over\n");
    fakeXdgMime("");
    FindAssociatedViewer("Text");
    EXPECT_EQ(log(), "query default text/plain\ntxt\n");
    EXPECT_TRUE(probeFilesGone());
}

TEST(DesktopExec, QuotedArgumentsReadBackUnchanged) {
    for (const std::string arg : {"/usr/bin/plain", "/opt/my app/run", "/a\"b", "/a$b`c", "/a\\b",
                                  "/100%/x", "/tab\there", "/it's"}) {
        const std::string exec = quoteDesktopExecArg(arg) + " %f";
        EXPECT_EQ(DesktopEntry::splitExec(exec), std::vector<std::string>{arg}) << exec;
    }
}

// ---------------------------------------------------------------------------
// Desktop entries

class DesktopEntryTest : public DesktopFixture {
protected:
    DesktopEntry entry(const std::string& keys) {
        writeFile(path("viewer.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Viewer\n" + keys + "\n");
        return DesktopEntry::read(path("viewer.desktop").toStdString());
    }
};

TEST_F(DesktopEntryTest, TheDocumentIsOneArgumentWhereTheFileCodeStands) {
    // A name a shell would run and an Exec line would expand: it stays whole.
    const std::string doc = "/home/u/scout's \"$(x)\" %f;`y`.txt";
    const std::string file = path("viewer.desktop").toStdString();
    using Args = std::vector<std::string>;
    const std::vector<std::pair<std::string, Args>> table = {
        {"Exec=prog %f", {"prog", doc}},
        {"Exec=prog %F", {"prog", doc}},
        {"Exec=prog --view %u", {"prog", "--view", doc}},
        {"Exec=prog %U --new", {"prog", doc, "--new"}},
        {"Exec=prog --file=%f", {"prog", "--file=" + doc}},
        {"Exec=prog %f %F", {"prog", doc}},
        {"Exec=prog", {"prog", doc}},
        {"Exec=prog %i %c %k %f\nIcon=viewer-icon",
         {"prog", "--icon", "viewer-icon", "Viewer", file, doc}},
        {"Exec=prog %i %f", {"prog", doc}},
        {"Exec=prog 100%% %f", {"prog", "100%", doc}},
        {"Exec=prog %d %D %n %N %v %m %f", {"prog", doc}},
        {"Exec=sh -c \"prog \\\\\"$1\\\\\"\" sh %f", {"sh", "-c", "prog \"$1\"", "sh", doc}},
        {"Exec=\"/opt/my viewer\" \"\" %f", {"/opt/my viewer", "", doc}},
        {"Exec=prog\\sone\\ttwo %f", {"prog", "one", "two", doc}},
    };
    for (const auto& [keys, args] : table)
        EXPECT_EQ(entry(keys).command(doc), args) << keys;
}

// ---------------------------------------------------------------------------
// The file association

class AssociationTest : public DesktopFixture {
protected:
    FileAssociation vehicleAssociation() {
        FileAssociation a;
        a.setExtension(".veh");
        a.setDescription("WOX vehicle file");
        a.setDefaultIcon(FileAssociation::kIconName);
        a.setOpenCommand(FileAssociation::openCommandFor("/opt/Corvanta 1/corvanta"));
        return a;
    }
};

TEST_F(AssociationTest, WritesOurTypeEntryAndIconUnderTheUsersDataFolder) {
    FileAssociation a = vehicleAssociation();
    ASSERT_TRUE(a.SetAssociation()) << a.LastError();
    EXPECT_EQ(a.LastError(), "");

    EXPECT_EQ(FileAssociation::mimePackagePath(),
              path("home/mime/packages/corvanta-vehicle.xml").toStdString());
    const std::string package = readAll(qs(FileAssociation::mimePackagePath()));
    EXPECT_NE(package.find("<mime-type type=\"application/x-corvanta-vehicle\">"),
              std::string::npos);
    EXPECT_NE(package.find("<comment>WOX vehicle file</comment>"), std::string::npos);
    EXPECT_NE(package.find("<glob pattern=\"*.veh\"/>"), std::string::npos);

    EXPECT_EQ(FileAssociation::desktopEntryPath(),
              path("home/applications/corvanta.desktop").toStdString());
    const std::string entry = readAll(qs(FileAssociation::desktopEntryPath()));
    EXPECT_NE(entry.find("MimeType=application/x-corvanta-vehicle;\n"), std::string::npos);
    EXPECT_NE(entry.find("Icon=corvanta\n"), std::string::npos);
    EXPECT_EQ(DesktopEntry::splitExec(
                  DesktopEntry::read(FileAssociation::desktopEntryPath()).value("Exec")),
              std::vector<std::string>{"/opt/Corvanta 1/corvanta"});

    const QImage icon(qs(FileAssociation::iconPath()));
    EXPECT_EQ(icon.size(), QSize(48, 48));
    EXPECT_EQ(FileAssociation::iconPath(),
              path("home/icons/hicolor/48x48/apps/corvanta.png").toStdString());

    if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
        EXPECT_TRUE(QFile::exists(path("home/mime/application/x-corvanta-vehicle.xml")));
    }
}

TEST_F(AssociationTest, RemovingDeletesOnlyOurFiles) {
    const std::vector<QString> foreign = {"home/mime/packages/other.xml",
                                          "home/applications/other.desktop",
                                          "home/icons/hicolor/48x48/apps/other.png"};
    for (const QString& file : foreign)
        writeFile(path(file), "not ours\n");

    FileAssociation a = vehicleAssociation();
    ASSERT_TRUE(a.SetAssociation()) << a.LastError();
    ASSERT_TRUE(FileAssociation().DeleteWOXAssociation());

    EXPECT_FALSE(QFile::exists(qs(FileAssociation::mimePackagePath())));
    EXPECT_FALSE(QFile::exists(qs(FileAssociation::desktopEntryPath())));
    EXPECT_FALSE(QFile::exists(qs(FileAssociation::iconPath())));
    EXPECT_FALSE(QFile::exists(path("home/mime/application/x-corvanta-vehicle.xml")));
    for (const QString& file : foreign)
        EXPECT_EQ(readAll(path(file)), "not ours\n") << file.toStdString();

    // Nothing to remove is no failure.
    EXPECT_TRUE(FileAssociation().DeleteWOXAssociation());
}

TEST_F(AssociationTest, WithoutAnExtensionNothingIsWritten) {
    FileAssociation a = vehicleAssociation();
    a.setExtension("");
    EXPECT_FALSE(a.SetAssociation());
    EXPECT_EQ(a.LastError(), "No extension specified for {GetAssocation} method.");
    EXPECT_FALSE(QDir(path("home")).exists());

    a.setExtension("VEH");
    EXPECT_EQ(a.Extension(), ".veh");
}

} // namespace
} // namespace corvanta
