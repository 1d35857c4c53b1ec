// The main window started from a WOX.ini and closed again, on a desktop of
// two screens: a 4K primary screen and a smaller one to its right.

#include "LayoutRules.h"
#include "MainWindowFixture.h"

#include "engine/Component.h"
#include "files/ConfigureDialog.h"
#include "files/IniFile.h"
#include "support/TestHome.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>

#include <sys/inotify.h>
#include <unistd.h>

using namespace corvanta;

namespace {

const QRect kPrimary(0, 0, 3840, 2160);   // 57600 x 32400 twips
const QRect kSecond(3840, 0, 1920, 1080); // to the right of the primary

// The recorded desktop of the primary screen, so the stored layout is used.
const std::string kDesktop = "[Display]\r\nDesktopX=57600\r\nDesktopY=32400\r\n";

// What happens to one file of a folder, as the system reports it.
class FileEvents {
public:
    FileEvents(const std::string& folder, std::string name)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), m_name(std::move(name)) {
        if (m_fd < 0 || inotify_add_watch(m_fd, folder.c_str(), IN_MOVED_TO | IN_MODIFY) < 0)
            ADD_FAILURE() << "cannot watch " << folder;
    }
    ~FileEvents() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Reads what was reported since the last call.
    void read() {
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                if (e->len > 0 && m_name == e->name) {
                    replaced += (e->mask & IN_MOVED_TO) != 0;
                    changedInPlace += (e->mask & IN_MODIFY) != 0;
                }
                p += sizeof(inotify_event) + e->len;
            }
        }
    }
    int replaced = 0;       // a new file renamed over it
    int changedInPlace = 0; // bytes written into it

private:
    int m_fd;
    std::string m_name;
};

class SettingsWindowTest : public corvanta::testing::MainWindowTest {
protected:
    std::string iniPath() const { return AppPath() + "/WOX.ini"; }

    // A WOX.ini holding these bytes, read as start-up reads it.
    void startWith(const std::string& bytes) {
        std::ofstream(iniPath(), std::ios::binary | std::ios::trunc) << bytes;
        LoadSettings(Settings(), AppPath(), screenTwips().width(), screenTwips().height());
    }
    // The next start: the file as the last exit left it.
    void restart() {
        window.reset();
        LoadSettings(Settings(), AppPath(), screenTwips().width(), screenTwips().height());
    }
    // Closes the window as the user does, which writes the settings.
    void exitProgram() { ASSERT_TRUE(window->close()); }

    std::string stored(const char* section, const char* key) const {
        IniFile f;
        f.SetFileName(iniPath());
        return f.ReadString(section, key);
    }
    std::string fileBytes() const {
        std::ifstream in(iniPath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(SettingsWindowTest, ThePlatformGivesTheTwoScreens) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry(), kPrimary);
    EXPECT_EQ(QGuiApplication::screens()[1]->geometry(), kSecond);
}

TEST_F(SettingsWindowTest, AStoredSizeBelowTheSmallestStartsWithTheFullLayout) {
    struct Case {
        const char* name;
        std::string display; // the Display keys after the desktop
        int splitter1, splitter2, hSplitter;
    } cases[] = {
        {"too small",
         "State=0\r\nTop=300\r\nLeft=300\r\nWidth=3000\r\nHeight=2000\r\n"
         "Splitter1=4000\r\nSplitter2=7000\r\nHSplitter=6000\r\n",
         4000, 7000, 6000},
        // A shutdown while minimised writes no geometry into a new file.
        {"no geometry", "State=0\r\n", 4220, 6720, 7000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWith(kDesktop + c.display);
        DesignerWindow& w = open(false);
        QCoreApplication::processEvents();
        EXPECT_EQ(toTwips(w.width()), 9720);
        EXPECT_EQ(toTwips(w.height()), 7890);
        // A missing HSplitter reads as 7000, below the lowest place the bar
        // may take, 800 above the inner bottom edge: it is brought in as a
        // window made shorter brings it in, the warnings panel keeping three
        // lines (765) above the status bar.
        const int hSplitter =
            c.hSplitter > w.innerHeight() - 800 ? w.innerHeight() - 375 - 765 : c.hSplitter;
        EXPECT_EQ(w.treeCatalogueSplitter->SplitterLeft(), c.splitter1);
        EXPECT_EQ(w.catalogueGridSplitter->SplitterLeft(), c.splitter2);
        EXPECT_EQ(w.warningsSplitter->SplitterTop(), hSplitter);
        corvanta::testing::expectLayoutRules(w);

        exitProgram();
        EXPECT_EQ(stored("Display", "Width"), "9720");
        EXPECT_EQ(stored("Display", "Height"), "7890");
        EXPECT_EQ(stored("Display", "Splitter1"), std::to_string(c.splitter1));
        EXPECT_EQ(stored("Display", "Splitter2"), std::to_string(c.splitter2));
        EXPECT_EQ(stored("Display", "HSplitter"), std::to_string(hSplitter));
        window.reset();
    }
}

// A size larger than the whole desktop (a file edited by hand, or garbled)
// would make a window the screens cannot show, whose picture alone takes
// gigabytes: the window is no larger than the desktop of both screens,
// 5760 x 2160 pixels, and never smaller than its smallest size.
TEST_F(SettingsWindowTest, AStoredSizeBeyondTheDesktopOpensWithinIt) {
    struct Case {
        const char* width;
        const char* height;
        QSize expected; // pixels
    } cases[] = {
        {"2000000000", "2000000000", {5760, 2160}},
        {"90000", "40000", {5760, 2160}}, // 6000 x 2667 pixels
        {"86400", "32400", {5760, 2160}}, // the desktop exactly
        {"90000", "9000", {5760, 600}},
        {"12000", "40000", {800, 2160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        startWith(kDesktop + "Left=0\r\nTop=0\r\nWidth=" + c.width + "\r\nHeight=" + c.height +
                  "\r\n");
        DesignerWindow& w = open(false);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.width(), c.expected.width());
        EXPECT_EQ(w.height(), c.expected.height());
        corvanta::testing::expectLayoutRules(w);
        exitProgram();
        EXPECT_EQ(stored("Display", "Width"), std::to_string(toTwips(c.expected.width())));
        EXPECT_EQ(stored("Display", "Height"), std::to_string(toTwips(c.expected.height())));
        window.reset();
    }
}

TEST_F(SettingsWindowTest, AMinimisedStartWithoutGeometryOpensFullyLaidOut) {
    startWith(kDesktop + "State=1\r\n");
    DesignerWindow& w = open(false);
    QCoreApplication::processEvents();
    w.setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    EXPECT_EQ(toTwips(w.width()), 9720);
    EXPECT_EQ(toTwips(w.height()), 7890);
    EXPECT_EQ(w.treeCatalogueSplitter->SplitterLeft(), 4220);
    EXPECT_EQ(w.catalogueGridSplitter->SplitterLeft(), 6720);
    corvanta::testing::expectLayoutRules(w);
}

// A shrink to the smallest size moves no bar that leaves the grid its
// readable width; one that would not is brought in, the tree panel and the
// catalogue giving the width in their default shares, and the places the
// window shows are the ones written at exit.
TEST_F(SettingsWindowTest, AShrinkDragMovesOnlyTheBarsThatWouldCrowdTheGrid) {
    const struct {
        const char* splitter2;
        const char* storedSplitter1;
        const char* storedSplitter2;
    } cases[] = {
        {"6720", "5000", "6720"},
        {"8000", "4220", "6720"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.splitter2);
        startWith(kDesktop + "Width=12000\r\nHeight=9000\r\nSplitter1=5000\r\nSplitter2=" +
                  c.splitter2 + "\r\nHSplitter=6500\r\n");
        DesignerWindow& w = open(false);
        QCoreApplication::processEvents();
        w.resize(300, 200);
        QCoreApplication::processEvents();
        corvanta::testing::expectLayoutRules(w);
        exitProgram();
        EXPECT_EQ(stored("Display", "Width"), "9720");
        EXPECT_EQ(stored("Display", "Height"), "7890");
        EXPECT_EQ(stored("Display", "Splitter1"), c.storedSplitter1);
        EXPECT_EQ(stored("Display", "Splitter2"), c.storedSplitter2);
        EXPECT_EQ(stored("Display", "HSplitter"), "6500");
    }
}

TEST_F(SettingsWindowTest, AWindowStoredOffEveryScreenStartsOnThePrimaryScreen) {
    struct Case {
        int left, top;
        QPoint expected; // the window's outer top-left, in pixels
    } cases[] = {
        {-200000, 0, {0, 0}},         // far left of the primary screen
        {0, -200000, {0, 0}},         // above it
        {90000, 0, {0, 0}},           // right of the second screen
        {60000, 18000, {0, 0}},       // below the second screen, beside the primary
        {0, 2000000000, {0, 0}},      // nowhere at all
        {60000, 1500, {4000, 100}},   // on the second screen: stays
        {-6000, 1500, {-400, 100}},   // partly on the primary screen: stays
        {57000, 31500, {3800, 2100}}, // its corner on the primary screen: stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.left << ", " << c.top);
        startWith(kDesktop + "Left=" + std::to_string(c.left) + "\r\nTop=" + std::to_string(c.top) +
                  "\r\nWidth=12000\r\nHeight=9000\r\n");
        DesignerWindow& w = open(false);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.pos(), c.expected);
        EXPECT_EQ(w.size(), QSize(800, 600));
        exitProgram();
        EXPECT_EQ(stored("Display", "Left"), std::to_string(toTwips(c.expected.x())));
        EXPECT_EQ(stored("Display", "Top"), std::to_string(toTwips(c.expected.y())));
        window.reset();
    }
}

TEST_F(SettingsWindowTest, StoredBarsOutsideTheirDragBoundsAreBroughtInAtLoad) {
    // A window 12000 x 9000: the left bar may go from 385 (400 right of the
    // tree panel's left edge, -15) to 400 before the right bar, the right bar
    // from 400 after the left one to 800 before the inner right edge, the
    // horizontal bar from 1000 to 800 above the inner bottom edge. A right
    // bar before the left one keeps its place where it can, the left bar
    // making room. Bars past the window's right or bottom edge are brought
    // in as a window narrowed to this size brings them in: the grid keeps
    // 2880 (a row's name and value side by side), the warnings panel three
    // lines, 765, the tree panel and the catalogue giving the rest in their
    // default shares.
    constexpr int kGridKept = -1;     // the right bar 2880 + 120 before the inner edge
    constexpr int kBeforeBar2 = -2;   // the left bar 400 before the right bar
    constexpr int kWarningsKept = -3; // the horizontal bar 765 + 375 above the inner bottom
    struct Case {
        int splitter1, splitter2, hSplitter;
        int bar1, bar2, hBar;
    } cases[] = {
        {30000, 6720, 6500, 6320, 6720, 6500},
        {4220, 30000, 6500, 4220, kGridKept, 6500},
        {30000, 30000, 6500, kBeforeBar2, kGridKept, 6500},
        {1, 6720, 6500, 385, 6720, 6500},
        {7000, 5000, 6500, 4600, 5000, 6500},
        {4220, 4300, 6500, 3900, 4300, 6500},
        {4220, 500, 6500, 385, 785, 6500},
        {4220, 6720, 30000, 4220, 6720, kWarningsKept},
        {4220, 6720, 1, 4220, 6720, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.splitter1 << ", " << c.splitter2 << ", " << c.hSplitter);
        startWith(kDesktop + "Width=12000\r\nHeight=9000\r\nSplitter1=" +
                  std::to_string(c.splitter1) + "\r\nSplitter2=" + std::to_string(c.splitter2) +
                  "\r\nHSplitter=" + std::to_string(c.hSplitter) + "\r\n");
        DesignerWindow& w = open(false);
        QCoreApplication::processEvents();
        const int bar2 = c.bar2 == kGridKept ? w.innerWidth() - 120 - 2880 : c.bar2;
        const int bar1 = c.bar1 == kBeforeBar2 ? bar2 - 400 : c.bar1;
        const int hBar = c.hBar == kWarningsKept ? w.innerHeight() - 375 - 765 : c.hBar;
        EXPECT_EQ(w.treeCatalogueSplitter->SplitterLeft(), bar1);
        EXPECT_EQ(w.catalogueGridSplitter->SplitterLeft(), bar2);
        EXPECT_EQ(w.warningsSplitter->SplitterTop(), hBar);
        corvanta::testing::expectLayoutRules(w);
        corvanta::testing::expectEveryPaneInside(w);
        exitProgram();
        EXPECT_EQ(stored("Display", "Splitter1"), std::to_string(bar1));
        EXPECT_EQ(stored("Display", "Splitter2"), std::to_string(bar2));
        EXPECT_EQ(stored("Display", "HSplitter"), std::to_string(hBar));
        window.reset();
    }
}

// Whatever number a key of WOX.ini holds, the program starts and lays the
// window out within the desktop, every pane inside, and starts again from
// the file its exit writes.
TEST_F(SettingsWindowTest, NoNumberInTheSettingsFileStopsTheStart) {
    const std::vector<std::pair<std::string, std::string>> display = {
        {"DesktopX", "57600"}, {"DesktopY", "32400"}, {"State", "0"},     {"Top", "1500"},
        {"Left", "1500"},      {"Width", "12000"},    {"Height", "9000"}, {"Splitter1", "4220"},
        {"Splitter2", "6720"}, {"HSplitter", "6500"},
    };
    const std::vector<std::pair<std::string, std::string>> config = {
        {"UseSurfaceAreaTable", "-1"},
        {"UseDefaultTextViewer", "-1"},
        {"UseDefaultWebBrowser", "-1"},
        {"DecimalPlaces", "2"},
        {"QuickStart", "0"},
        {"DisableSound", "-1"},
        {"AssociateExt", "0"},
    };
    const char* values[] = {
        "0", "-1", "-1000000000000", "2147483647", "2147483648", "1000000000000", "not a number"};
    const auto section = [](const char* name,
                            const std::vector<std::pair<std::string, std::string>>& keys,
                            const std::string& key, const std::string& value) {
        std::string text = std::string("[") + name + "]\r\n";
        for (const auto& [k, v] : keys)
            text += k + "=" + (k == key ? value : v) + "\r\n";
        return text;
    };
    const auto expectAStart = [&](const char* when) {
        SCOPED_TRACE(when);
        DesignerWindow* w = nullptr;
        EXPECT_NO_THROW(w = &open(false));
        if (!w)
            return;
        QCoreApplication::processEvents();
        w->setWindowState(Qt::WindowNoState); // a stored state shows its window as well
        QCoreApplication::processEvents();
        EXPECT_GE(w->width(), toPixels(9720));
        EXPECT_GE(w->height(), toPixels(7890));
        EXPECT_LE(w->width(), 5760);
        EXPECT_LE(w->height(), 2160);
        EXPECT_TRUE(QGuiApplication::screenAt(w->geometry().center()) ||
                    QGuiApplication::screenAt(w->pos()))
            << "the window is off every screen";
        corvanta::testing::expectLayoutRules(*w);
        corvanta::testing::expectEveryPaneInside(*w);
    };
    for (const auto* keys : {&display, &config}) {
        for (const auto& [key, inRange] : *keys) {
            for (const char* value : values) {
                SCOPED_TRACE(key + "=" + value);
                startWith(section("Display", display, key, value) +
                          section("Config", config, key, value));
                expectAStart("the first start");
                if (!window)
                    continue;
                exitProgram();
                restart();
                expectAStart("the start after its exit");
                window.reset();
            }
        }
    }
}

TEST_F(SettingsWindowTest, AMaximisedWindowKeepsBarsThatFitItsScreen) {
    // The stored normal bounds are narrow; the maximised window is not.
    startWith(kDesktop + "State=2\r\nWidth=9720\r\nHeight=7890\r\nSplitter1=20000\r\n"
                         "Splitter2=40000\r\nHSplitter=20000\r\n");
    DesignerWindow& w = open(false);
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.isMaximized());
    EXPECT_EQ(w.treeCatalogueSplitter->SplitterLeft(), 20000);
    EXPECT_EQ(w.catalogueGridSplitter->SplitterLeft(), 40000);
    corvanta::testing::expectLayoutRules(w);
}

// Exit stores every setting in one rewrite of WOX.ini: a single whole new
// file takes its place, never a half-written one, and it holds what writing
// the keys one by one leaves: keys replaced where they stand, in whatever
// case they are spelt, missing keys after the last key of their section,
// missing sections at the end, every other line kept, CR LF line ends.
TEST_F(SettingsWindowTest, ExitWritesTheSettingsFileOnceAndWhole) {
    startWith("; my settings\n[display]\ndesktopx=57600\nDesktopY=32400\nTop=1500\nLEFT=1500\n"
              "Width=12000\nHeight=9000\nSplitter1=5000\nSplitter2=8000\nHSplitter=6500\n"
              "Custom=kept\n\n[Config]\nDecimalPlaces=3\nFormatCode=#,##0.000\nQuickStart=-1\n"
              "[Other]\nk=v\n");
    Settings().AuthorName = "Ann";
    Settings().AuthorHeader = "Two\r\nlines";
    open(false);
    QCoreApplication::processEvents();
    FileEvents events(AppPath(), "WOX.ini");
    exitProgram();
    events.read();
    EXPECT_EQ(events.replaced, 1);
    EXPECT_EQ(events.changedInPlace, 0);
    EXPECT_EQ(fileBytes(),
              "; my settings\r\n[display]\r\ndesktopx=57600\r\nDesktopY=32400\r\nTop=1500\r\n"
              "LEFT=1500\r\nWidth=12000\r\nHeight=9000\r\nSplitter1=5000\r\nSplitter2=8000\r\n"
              "HSplitter=6500\r\nCustom=kept\r\nState=0\r\n\r\n"
              "[Config]\r\nDecimalPlaces=3\r\nFormatCode=#,##0.000\r\nQuickStart=-1\r\n"
              "UseSurfaceAreaTable=0\r\nUseDefaultTextViewer=0\r\nUseDefaultWebBrowser=0\r\n"
              "PublishEmail=\r\nDisableSound=0\r\nAssociateExt=0\r\n"
              "[Other]\r\nk=v\r\n"
              "[Author]\r\nName=Ann\r\nEmail=\r\nURL=\r\nCopyright=\r\n"
              "Header=\"Two\\r\\nlines\"\r\nFooter=\r\n"
              "[Paths]\r\nApp=" +
                  AppPath() +
                  "\r\nTextExportPath=\r\nHTMLExportPath=\r\nVehiclesOpenPath=\r\n"
                  "VehiclesSavePath=\r\n"
                  "[Viewers]\r\nHTMLBrowserPath=\r\nTextViewerPath=\r\n"
                  "[Recent]\r\nRecent1=\r\nRecent2=\r\nRecent3=\r\nRecent4=\r\nRecent5=\r\n");
}

TEST_F(SettingsWindowTest, AFourKDesktopIsStoredSoTheNextStartKeepsTheLayout) {
    // No WOX.ini: the defaults, then the first exit records this desktop.
    ASSERT_FALSE(std::filesystem::exists(iniPath()));
    open(false);
    exitProgram();
    EXPECT_EQ(stored("Display", "DesktopX"), "57600");
    EXPECT_EQ(stored("Display", "DesktopY"), "32400");

    restart();
    Settings().Splitter1 = 5000; // a layout of the user's own
    DesignerWindow& w = open(false);
    EXPECT_TRUE(script.calls().empty()) << "no message about a changed desktop";
    EXPECT_EQ(w.treeCatalogueSplitter->SplitterLeft(), 5000);
}

TEST_F(SettingsWindowTest, LongRecentPathsAreListedAndWrittenBackWhole) {
    std::string longPath = "/home/user/vehicles";
    while (longPath.size() < 400)
        longPath += "/a folder with a long name";
    longPath += "/Tank.veh";
    startWith(kDesktop + "[Recent]\r\nRecent1=" + longPath + "\r\nRecent2=/v/short.veh\r\n");
    DesignerWindow& w = open(false);
    EXPECT_EQ(w.recentFileActions[1]->text().toStdString(), longPath);
    EXPECT_EQ(w.recentFileActions[2]->text().toStdString(), "/v/short.veh");
    exitProgram();
    EXPECT_EQ(stored("Recent", "Recent1"), longPath);
    EXPECT_NE(fileBytes().find("Recent1=" + longPath + "\r\n"), std::string::npos);
}

TEST_F(SettingsWindowTest, MultiLineAuthorTextsSurviveTheSettingsFile) {
    const std::string header = "<div class=\"top\">\r\nDesigned by Ann\r\n[Recent]\r\nRecent1=x\r\n"
                               "C:\\new\\readme \\\\ \"quoted\"\n";
    const std::string footer = "\"Line one\"\nName=injected\n\nlast";
    startWith(kDesktop);
    Settings().AuthorHeader = header; // as the options dialog's defaults set them
    Settings().AuthorFooter = footer;
    Settings().AuthorName = "Ann";
    open(false);
    exitProgram();
    // Each text stays one line of its key: nothing of it became a line.
    EXPECT_EQ(stored("Author", "Name"), "Ann");
    for (const char* line :
         {"[Recent]\r\nRecent1=x", "\r\nDesigned by", "\r\nName=injected", "\nlast"})
        EXPECT_EQ(fileBytes().find(line), std::string::npos) << line;

    restart();
    EXPECT_EQ(Settings().AuthorHeader, header);
    EXPECT_EQ(Settings().AuthorFooter, footer);
    open(true);
    Component& body = component("1_");
    EXPECT_EQ(body.get("Header").toString(), header);
    EXPECT_EQ(body.get("Footer").toString(), footer);
}

// The profile layer trims blanks around a value: texts with blanks at an
// edge come back whole, and the others keep their bytes.
TEST_F(SettingsWindowTest, AuthorTextsKeepTheBlanksAtTheirEdges) {
    struct Case {
        const char* key;
        std::string ProgramSettings::*field;
        const char* member; // of a new design's body
        std::string text;
        std::string line; // its line in the file
    } cases[] = {
        {"Name", &ProgramSettings::AuthorName, "Author", "    Heavy Walkers",
         R"(Name="    Heavy Walkers")"},
        {"Copyright", &ProgramSettings::AuthorCopyright, "CopyrightDate", "(c) Ann\t",
         "Copyright=\"(c) Ann\t\""},
        {"Email", &ProgramSettings::AuthorEmail, "Email", " ann@example.org ",
         R"(Email=" ann@example.org ")"},
        {"URL", &ProgramSettings::AuthorURL, "URL", "\texample.org/ann \t",
         "URL=\"\texample.org/ann \t\""},
        {"Header", &ProgramSettings::AuthorHeader, "Header", " \"Walkers\" \\ C:\\new ",
         R"(Header=" "Walkers" \\ C:\\new ")"},
        // No blank at an edge: the text as it stands, blanks inside kept.
        {"Footer", &ProgramSettings::AuthorFooter, "Footer", "Ann  \t Smith \\n \"x\"",
         "Footer=Ann  \t Smith \\n \"x\""},
    };
    startWith(kDesktop);
    for (const Case& c : cases)
        Settings().*c.field = c.text;
    open(false);
    exitProgram();
    const std::string bytes = fileBytes();
    for (const Case& c : cases)
        EXPECT_NE(bytes.find("\r\n" + c.line + "\r\n"), std::string::npos) << c.line;

    restart();
    open(true);
    Component& body = component("1_");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Settings().*c.field, c.text);
        EXPECT_EQ(body.get(c.member).toString(), c.text);
    }
}

TEST_F(SettingsWindowTest, OneLineTextsKeepTheirBytesInTheFile) {
    startWith(kDesktop);
    Settings().AuthorHeader = "<b>C:\\new\\table</b> \\n \"half";
    Settings().TextViewerPath = "/usr/bin/my viewer";
    open(false);
    exitProgram();
    EXPECT_NE(fileBytes().find("\r\nHeader=<b>C:\\new\\table</b> \\n \"half\r\n"),
              std::string::npos);
    EXPECT_NE(fileBytes().find("\r\nTextViewerPath=/usr/bin/my viewer\r\n"), std::string::npos);
    restart();
    EXPECT_EQ(Settings().AuthorHeader, "<b>C:\\new\\table</b> \\n \"half");
}

// Folders whose names Windows-1252 cannot hold: after an exit and a new
// start the recent list, the open, save and export dialogs and the viewers
// name exactly the paths the user chose.
TEST_F(SettingsWindowTest, PathsOutsideWindows1252ComeBackExactlyAfterARestart) {
    const QString folders[] = {
        "\u03a9mega \u00dcn\u00ef",                   // Greek and Latin-1
        "\u0414\u0438\u0437\u0430\u0439\u043d\u044b", // Cyrillic
        "\u8a2d\u8a08\u56f3 \u30e9\u30a4\u30f3",      // CJK
        "Raketen \U0001F680 \u20ac",                  // beyond 16 bits, and the euro
    };
    // A key pressed in the active window, as the keyboard does; a dialog
    // that closed gives the window back its focus.
    auto press = [&](QKeyCombination key) {
        QApplication::setActiveWindow(window.get());
        if (!QApplication::focusWidget())
            window->designTree->setFocus();
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
        QCoreApplication::processEvents();
    };
    auto lastStart = [&](DialogKind kind) {
        const std::vector<DialogCall> calls = script.callsOf(kind);
        return calls.empty() ? std::string("(no dialog)") : calls.back().request.initialDir;
    };
    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        const QString root = path(folder);
        for (const char* sub : {"save", "open", "text", "html", "bin"})
            ASSERT_TRUE(QDir().mkpath(root + "/" + sub));
        const std::string textViewer = (root + "/bin/text viewer").toStdString();
        const std::string browser = (root + "/bin/browser").toStdString();
        script.reset();
        startWith(kDesktop);
        Settings().UseDefaultTextViewer = false;
        Settings().UseDefaultWebBrowser = false;
        DesignerWindow& w = open();

        script.expectSaveFile((root + "/save/Tank.veh").toStdString());
        press(Qt::Key_F12);
        ASSERT_EQ(w.CurrentFilePath, root + "/save/Tank.veh");
        ASSERT_TRUE(QFile::copy(root + "/save/Tank.veh", root + "/open/Scout.veh"));
        script.expectOpenFile((root + "/open/Scout.veh").toStdString());
        press(Qt::CTRL | Qt::Key_O);
        ASSERT_EQ(w.CurrentFilePath, root + "/open/Scout.veh");
        // Each export finds no viewer and opens the configuration dialog,
        // where the viewer is chosen with its path button.
        struct Export {
            QKeyCombination key;
            QString file;
            const char* button;
            std::string viewer;
        } exports[] = {
            {Qt::CTRL | Qt::Key_T, root + "/text/Scout.txt", "textViewerPathButton", textViewer},
            {Qt::CTRL | Qt::Key_H, root + "/html/Scout.html", "browserPathButton", browser},
        };
        for (const Export& e : exports) {
            script.expectSaveFile(e.file.toStdString());
            script.expectMessage(MsgResult::Ok);
            script.expectOpenFile(e.viewer);
            EXPECT_TRUE(corvanta::testing::onModalDialog<ConfigureDialog>(
                [&] { press(e.key); }, [](const ConfigureDialog& d) { return d.isVisible(); },
                [&](ConfigureDialog& d) {
                    d.findChild<QPushButton*>(e.button)->click();
                    d.findChild<QPushButton*>("doneButton")->click();
                }));
            EXPECT_TRUE(QFile::exists(e.file));
        }
        EXPECT_EQ(script.messages(),
                  std::vector<std::string>(2, "No viewer specified.")); // nothing else
        exitProgram();

        restart();
        script.reset();
        DesignerWindow& again = open();
        EXPECT_EQ(again.recentPath(1).toStdString(), (root + "/open/Scout.veh").toStdString());
        EXPECT_EQ(again.recentPath(2).toStdString(), (root + "/save/Tank.veh").toStdString());
        // Every dialog starts in the folder it was left in.
        script.expectOpenFile(std::nullopt);
        press(Qt::CTRL | Qt::Key_O);
        EXPECT_EQ(lastStart(DialogKind::OpenFile), (root + "/open/").toStdString());
        script.expectSaveFile(std::nullopt);
        press(Qt::Key_F12);
        EXPECT_EQ(lastStart(DialogKind::SaveFile), (root + "/save/").toStdString());
        script.expectSaveFile(std::nullopt);
        press(Qt::CTRL | Qt::Key_T);
        EXPECT_EQ(lastStart(DialogKind::SaveFile), (root + "/text/").toStdString());
        script.expectSaveFile(std::nullopt);
        press(Qt::CTRL | Qt::Key_H);
        EXPECT_EQ(lastStart(DialogKind::SaveFile), (root + "/html/").toStdString());
        // The configuration dialog shows the viewers chosen.
        EXPECT_TRUE(corvanta::testing::onModalDialog<ConfigureDialog>(
            [&] { again.action("mnuConfigureWOX")->trigger(); },
            [](const ConfigureDialog& d) { return d.isVisible(); },
            [&](ConfigureDialog& d) {
                auto shown = [&](const char* button) {
                    return d.findChild<QPushButton*>(button)->property("Tag").toString();
                };
                EXPECT_EQ(shown("textViewerPathButton").toStdString(), textViewer);
                EXPECT_EQ(shown("browserPathButton").toStdString(), browser);
                d.findChild<QPushButton*>("doneButton")->click();
            }));
        EXPECT_EQ(Settings().TextViewerPath, textViewer);
        EXPECT_EQ(Settings().HTMLBrowserPath, browser);
        // The entry opens its file, which stays listed.
        again.recentFileActions[2]->trigger();
        EXPECT_EQ(script.messages(), std::vector<std::string>{});
        EXPECT_EQ(again.CurrentFilePath.toStdString(), (root + "/save/Tank.veh").toStdString());
        EXPECT_TRUE(again.HasFileName);
        EXPECT_EQ(again.recentPath(2).toStdString(), (root + "/save/Tank.veh").toStdString());
        window.reset();
    }
}

} // namespace

// The two screens are set up before the application starts.
int main(int argc, char** argv) {
    corvanta::testing::TestHome::install();
    QTemporaryDir dir;
    const QString config = dir.path() + "/screens.json";
    {
        std::ofstream(config.toStdString())
            << R"({"screens": [)"
            << R"({"name": "Primary", "x": 0, "y": 0, "width": 3840, "height": 2160,)"
            << R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},)"
            << R"({"name": "Second", "x": 3840, "y": 0, "width": 1920, "height": 1080,)"
            << R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    }
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
