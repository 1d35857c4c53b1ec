/*
 * Checks how settings travel between the ProgramSettings structure, the INI file and the window
 * state. Each test gets its own temporary folder: put() writes raw bytes there, load() reads them
 * through LoadSettings, and get(), lines() and value() look at what SaveSettings wrote. Saving
 * takes texts and switches from the settings, but geometry and recent entries from the window
 * state. A missing file gives the defaults, whereas a key absent from an existing file reads as
 * zero, false or empty, except for the splitters.
 */
#include "common/NumberFormat.h"
#include "files/IniFile.h"
#include "files/ProgramSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

using namespace corvanta;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

constexpr int32_t kScreenW = 19200; // 1280 x 1024 pixels at 15 twips a pixel
constexpr int32_t kScreenH = 15360;

class SettingsTest : public ::testing::Test {
protected:
    // The random number keeps runs side by side from sharing a folder. The INI file itself is not
    // created here, so a test starts without one until it calls put() or SaveSettings.
    void SetUp() override {
        std::random_device rd;
        app = (fs::temp_directory_path() / ("corvanta-settings-" + std::to_string(rd()))).string();
        fs::create_directories(app);
        ini = app + "/WOX.ini";
    }
    void TearDown() override { fs::remove_all(app); }

    // Binary mode keeps CRLF and odd bytes exactly as given. The temporary stream replaces old
    // content and closes at the end of the statement, so the next read sees everything.
    void put(const std::string& bytes) const { std::ofstream(ini, std::ios::binary) << bytes; }
    // A missing file gives "" just like an empty one, so tests for absence ask the file system
    // instead.
    std::string get() const {
        std::ifstream in(ini, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    ProgramSettings load() const {
        ProgramSettings s;
        LoadSettings(s, app, kScreenW, kScreenH);
        return s;
    }
    // The lines of the file, without line ends.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::istringstream in(get());
        // getline cuts at LF only, so the CR of a CRLF end is taken off here. The final line end
        // adds no extra entry.
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            out.push_back(line);
        }
        return out;
    }
    // Gives the decoded text; tests of the stored form use lines() or get() instead.
    std::string value(const std::string& section, const std::string& key) const {
        IniFile f;
        f.SetFileName(ini);
        return f.ReadString(section, key);
    }
    // State 0 matters: state 1 would keep position, size and splitters from being written. The
    // geometry differs from the load defaults, so a test can tell which source was saved, such as
    // 3000 against 4220 for the first splitter.
    static SettingsWindowState window() {
        SettingsWindowState w;
        w.screenWidth = kScreenW;
        w.screenHeight = kScreenH;
        w.windowState = 0;
        w.top = 100;
        w.left = 200;
        w.width = 9000;
        w.height = 8000;
        w.splitter1 = 3000;
        w.splitter2 = 6000;
        w.hSplitter = 5000;
        return w;
    }

    std::string app;
    std::string ini;
};

// String fields with their section and key.
struct StringField {
    // A member pointer lets one loop reach the same field of any settings object, as s.*f.field.
    std::string ProgramSettings::*field;
    const char* section;
    const char* key;
};
// A new string setting belongs here to be covered by the loops over empty, long and escaped texts.
// The Recent entries form an array and are checked apart.
const StringField kStringFields[] = {
    {&ProgramSettings::PublishEmail, "Config", "PublishEmail"},
    {&ProgramSettings::HTMLBrowserPath, "Viewers", "HTMLBrowserPath"},
    {&ProgramSettings::TextViewerPath, "Viewers", "TextViewerPath"},
    {&ProgramSettings::AuthorName, "Author", "Name"},
    {&ProgramSettings::AuthorCopyright, "Author", "Copyright"},
    {&ProgramSettings::AuthorEmail, "Author", "Email"},
    {&ProgramSettings::AuthorURL, "Author", "URL"},
    {&ProgramSettings::AuthorHeader, "Author", "Header"},
    {&ProgramSettings::AuthorFooter, "Author", "Footer"},
    {&ProgramSettings::FormatCode, "Config", "FormatCode"},
    {&ProgramSettings::TextExportPath, "Paths", "TextExportPath"},
    {&ProgramSettings::HTMLExportPath, "Paths", "HTMLExportPath"},
    {&ProgramSettings::VehiclesOpenPath, "Paths", "VehiclesOpenPath"},
    {&ProgramSettings::VehiclesSavePath, "Paths", "VehiclesSavePath"},
};

// The two fields set beforehand show that loading resets what the structure held. HSplitter
// defaults to 6500 here, but to 7000 when a file exists without a usable value. The folder must
// stay empty, as loading does not create the file.
TEST_F(SettingsTest, WithoutAFileEveryFieldHasItsDefaultAndNoFileIsMade) {
    ProgramSettings s;
    s.AuthorName = "left over";
    s.QuickStart = true;
    LoadSettings(s, app, kScreenW, kScreenH);

    EXPECT_EQ(s.DesktopX, kScreenW);
    EXPECT_EQ(s.DesktopY, kScreenH);
    EXPECT_EQ(s.DisplayState, 0);
    EXPECT_EQ(s.DisplayTop, 0);
    EXPECT_EQ(s.DisplayLeft, 0);
    EXPECT_EQ(s.DisplayWidth, 9720);
    EXPECT_EQ(s.DisplayHeight, 7890);
    EXPECT_EQ(s.Splitter1, 4220);
    EXPECT_EQ(s.Splitter2, 6720);
    EXPECT_EQ(s.HSplitter, 6500);
    EXPECT_TRUE(s.UseSurfaceAreaTable);
    EXPECT_TRUE(s.UseDefaultWebBrowser);
    EXPECT_TRUE(s.UseDefaultTextViewer);
    EXPECT_FALSE(s.DisableSound);
    EXPECT_FALSE(s.QuickStart);
    EXPECT_FALSE(s.AssociateExt);
    EXPECT_EQ(s.DecimalPlaces, 2);
    EXPECT_EQ(s.FormatCode, "standard");
    for (const auto* f :
         {&s.TextExportPath, &s.HTMLExportPath, &s.VehiclesOpenPath, &s.VehiclesSavePath}) {
        EXPECT_EQ(*f, app);
    }
    for (const auto* f :
         {&s.AuthorName, &s.AuthorEmail, &s.AuthorURL, &s.AuthorCopyright, &s.AuthorHeader,
          &s.AuthorFooter, &s.HTMLBrowserPath, &s.TextViewerPath, &s.PublishEmail}) {
        EXPECT_EQ(*f, "");
    }
    for (const auto& r : s.Recent) {
        EXPECT_EQ(r, "");
    }
    EXPECT_FALSE(fs::exists(ini));
    EXPECT_TRUE(fs::is_empty(app));
}

// Once a file exists, an absent key no longer means the default: DecimalPlaces drops from 2 to 0
// and the display width from 9720 to 0. A splitter of 0 is replaced, so those three still get
// usable positions.
TEST_F(SettingsTest, AnEmptyFileReadsZerosFalseAndEmptyTextsExceptTheSplitters) {
    put("");
    const ProgramSettings s = load();

    for (const int32_t v : {s.DesktopX, s.DesktopY, s.DisplayState, s.DisplayTop, s.DisplayLeft,
                            s.DisplayWidth, s.DisplayHeight}) {
        EXPECT_EQ(v, 0);
    }
    EXPECT_EQ(s.DecimalPlaces, 0);
    EXPECT_EQ(s.Splitter1, 4220);
    EXPECT_EQ(s.Splitter2, 6720);
    EXPECT_EQ(s.HSplitter, 7000);
    for (const bool b : {s.UseSurfaceAreaTable, s.UseDefaultWebBrowser, s.UseDefaultTextViewer,
                         s.DisableSound, s.QuickStart, s.AssociateExt}) {
        EXPECT_FALSE(b);
    }
    for (const auto& f : kStringFields) {
        EXPECT_EQ(s.*f.field, "") << f.key;
    }
    for (const auto& r : s.Recent) {
        EXPECT_EQ(r, "");
    }
    EXPECT_EQ(get(), "");
}

// The smallest position kept is 1. Thus "-5" loads as 4220, 6720 and 7000, while "1" loads as 1
// for all three.
TEST_F(SettingsTest, SplittersAtZeroOrLessFallBack) {
    struct Case {
        const char* stored;
        int32_t splitter1, splitter2, hSplitter;
    } cases[] = {
        {"0", 4220, 6720, 7000},
        {"-5", 4220, 6720, 7000},
        {"1", 1, 1, 1},
        {"2500", 2500, 2500, 2500},
    };
    for (const auto& c : cases) {
        const std::string v = c.stored;
        put("[Display]\r\nSplitter1=" + v + "\r\nSplitter2=" + v + "\r\nHSplitter=" + v + "\r\n");
        const ProgramSettings s = load();
        EXPECT_EQ(s.Splitter1, c.splitter1) << v;
        EXPECT_EQ(s.Splitter2, c.splitter2) << v;
        EXPECT_EQ(s.HSplitter, c.hSplitter) << v;
    }
}

// Fixes the order of sections and keys in a new file. A blank line would add an empty entry to the
// list and fail the comparison.
TEST_F(SettingsTest, SavingFromNothingWritesEveryKeyInOrder) {
    ProgramSettings s;
    LoadSettings(s, app, kScreenW, kScreenH);
    SaveSettings(s, app, window());

    std::vector<std::string> keys;
    // A header is kept whole and a key loses its value: "DesktopX=19200" becomes "DesktopX".
    for (const auto& line : lines()) {
        if (!line.empty() && line.front() == '[') {
            keys.push_back(line);
        } else {
            keys.push_back(line.substr(0, line.find('=')));
        }
    }
    const std::vector<std::string> expected = {
        "[Display]",
        "DesktopX",
        "DesktopY",
        "State",
        "Top",
        "Left",
        "Width",
        "Height",
        "Splitter1",
        "Splitter2",
        "HSplitter",
        "[Config]",
        "UseSurfaceAreaTable",
        "UseDefaultTextViewer",
        "UseDefaultWebBrowser",
        "PublishEmail",
        "DecimalPlaces",
        "FormatCode",
        "QuickStart",
        "DisableSound",
        "AssociateExt",
        "[Author]",
        "Name",
        "Email",
        "URL",
        "Copyright",
        "Header",
        "Footer",
        "[Paths]",
        "App",
        "TextExportPath",
        "HTMLExportPath",
        "VehiclesOpenPath",
        "VehiclesSavePath",
        "[Viewers]",
        "HTMLBrowserPath",
        "TextViewerPath",
        "[Recent]",
        "Recent1",
        "Recent2",
        "Recent3",
        "Recent4",
        "Recent5",
    };
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(value("Paths", "App"), app);
    // This is the window's value, not the 4220 that loading without a file had put into s.
    EXPECT_EQ(value("Display", "Splitter1"), "3000");
}

// State 1 stands for a minimised window, and the geometry passed with it must not replace what is
// stored. Desktop size and state are still written, so DesktopX goes from 1 to 19200 while Top
// stays 11 and does not become 100.
TEST_F(SettingsTest, MinimisedShutdownKeepsTheStoredGeometry) {
    put("[Display]\r\nDesktopX=1\r\nDesktopY=2\r\nState=0\r\nTop=11\r\nLeft=12\r\nWidth=13\r\n"
        "Height=14\r\nSplitter1=15\r\nSplitter2=16\r\nHSplitter=17\r\n");
    SettingsWindowState w = window();
    w.windowState = 1;
    SaveSettings(load(), app, w);

    const ProgramSettings s = load();
    EXPECT_EQ(s.DesktopX, kScreenW);
    EXPECT_EQ(s.DesktopY, kScreenH);
    EXPECT_EQ(s.DisplayState, 1);
    EXPECT_EQ(s.DisplayTop, 11);
    EXPECT_EQ(s.DisplayLeft, 12);
    EXPECT_EQ(s.DisplayWidth, 13);
    EXPECT_EQ(s.DisplayHeight, 14);
    EXPECT_EQ(s.Splitter1, 15);
    EXPECT_EQ(s.Splitter2, 16);
    EXPECT_EQ(s.HSplitter, 17);
}

// With nothing stored, the geometry keys are left out rather than filled from the loaded defaults.
// The save has created the file, so the next load reads the missing width as 0, not 9720, and only
// the splitters fall back.
TEST_F(SettingsTest, MinimisedShutdownWithoutAFileLeavesTheGeometryOut) {
    SettingsWindowState w = window();
    w.windowState = 1;
    SaveSettings(load(), app, w);

    for (const char* key :
         {"Top", "Left", "Width", "Height", "Splitter1", "Splitter2", "HSplitter"}) {
        // The leading line feed pins the key to the start of a line. It works because a section
        // header comes first, so no key stands on the first line.
        EXPECT_EQ(get().find(std::string("\n") + key + "="), std::string::npos) << key;
    }
    const ProgramSettings s = load();
    EXPECT_EQ(s.DisplayState, 1);
    EXPECT_EQ(s.DisplayTop, 0);
    EXPECT_EQ(s.DisplayLeft, 0);
    EXPECT_EQ(s.DisplayWidth, 0);
    EXPECT_EQ(s.DisplayHeight, 0);
    EXPECT_EQ(s.Splitter1, 4220);
    EXPECT_EQ(s.Splitter2, 6720);
    EXPECT_EQ(s.HSplitter, 7000);
}

TEST_F(SettingsTest, BooleansAreWrittenAsMinusOneAndZero) {
    ProgramSettings s = load();
    s.UseSurfaceAreaTable = true;
    s.QuickStart = false;
    s.AssociateExt = true;
    SaveSettings(s, app, window());
    EXPECT_EQ(value("Config", "UseSurfaceAreaTable"), "-1");
    EXPECT_EQ(value("Config", "QuickStart"), "0");
    EXPECT_EQ(value("Config", "AssociateExt"), "-1");
}

// A switch is read as a leading number and compared with zero: "2abc" gives 2 and so true, while
// the word "True" has no digits and gives false.
TEST_F(SettingsTest, AnyNonZeroNumberReadsAsTrue) {
    struct Case {
        const char* stored;
        bool expected;
    } cases[] = {
        {"-1", true},   {"0", false},   {"1", true},    {"5", true}, {"-32768", true},
        {" -1 ", true}, {"2abc", true}, {"abc", false}, {"", false}, {"True", false},
    };
    for (const auto& c : cases) {
        put(std::string("[Config]\r\nQuickStart=") + c.stored + "\r\nDisableSound=" + c.stored +
            "\r\nUseSurfaceAreaTable=" + c.stored + "\r\n");
        const ProgramSettings s = load();
        EXPECT_EQ(s.QuickStart, c.expected) << c.stored;
        EXPECT_EQ(s.DisableSound, c.expected) << c.stored;
        EXPECT_EQ(s.UseSurfaceAreaTable, c.expected) << c.stored;
    }
}

// Outer blanks and whatever follows the digits are ignored, so "0x10" stops at the x and gives 0.
// A number past the 32-bit range is held at its end instead of wrapping: 2147483648 becomes
// 2147483647.
TEST_F(SettingsTest, ReadIntegerTakesTheLeadingNumberAndSaturates) {
    struct Case {
        const char* stored;
        int32_t expected;
    } cases[] = {
        {"12abc", 12},
        {"-7", -7},
        {"+3", 3},
        {"  42  ", 42},
        {"4 2", 4},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"0x10", 0},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},
        {"99999999999999999999999", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-99999999999999999999999", INT32_MIN},
    };
    // One reader serves all cases while put() replaces the file under it, so each read has to see
    // the current content.
    IniFile f;
    f.SetFileName(ini);
    for (const auto& c : cases) {
        put(std::string("[Display]\r\nTop=") + c.stored + "\r\n");
        EXPECT_EQ(f.ReadInteger("Display", "Top"), c.expected) << c.stored;
    }
    EXPECT_EQ(f.ReadInteger("Display", "Missing"), 0);
}

TEST_F(SettingsTest, ALongTextReadsBackWhole) {
    std::string path = "/home/user/vehicles/";
    // Ninety steps of 11 characters take the text from 20 to 1010, and a reader with a smaller
    // fixed buffer would cut it.
    while (path.size() < 1000) {
        path += "abcdefghij/";
    }
    ProgramSettings s = load();
    for (const auto& f : kStringFields) {
        s.*f.field = path;
    }
    SettingsWindowState w = window();
    w.recentCaptions.fill(path);
    SaveSettings(s, app, w);

    const ProgramSettings back = load();
    for (const auto& f : kStringFields) {
        EXPECT_EQ(back.*f.field, path) << f.key;
    }
    for (const auto& r : back.Recent) {
        EXPECT_EQ(r, path);
    }
}

// Each character the code page holds is one byte in the file, so the 300 accented letters shrink
// from 600 bytes to 300. In the URL, C3 lacks its second byte and gives one "?", while the three
// bytes of an encoded surrogate give one each.
TEST_F(SettingsTest, TextIsWindows1252InTheFile) {
    ProgramSettings s = load();
    s.AuthorName = "Zo\u00eb \u20ac5";
    std::string accented;
    for (int i = 0; i < 300; ++i) {
        accented += "\u00e9";
    }
    s.AuthorFooter = accented;
    s.AuthorURL = "bad \xC3( utf-8 \xED\xA0\x80";
    SaveSettings(s, app, window());
    // The literal is split after \x80 because a hexadecimal escape takes in all the hex digits
    // that follow, and the 5 would become part of it.
    EXPECT_NE(get().find("\r\nName=Zo\xEB \x80"
                         "5\r\n"),
              std::string::npos);

    const ProgramSettings back = load();
    EXPECT_EQ(back.AuthorName, "Zo\u00eb \u20ac5");
    EXPECT_EQ(back.AuthorFooter, accented);
    // Bytes that are no UTF-8 stand for no character: "?" as ever.
    EXPECT_EQ(back.AuthorURL, "bad ?( utf-8 ???");
}

// A character Windows-1252 has no byte for is stored in the quoted form as
// \u and four, or \U and eight, hexadecimal digits; every other character of
// the text keeps its byte.
TEST_F(SettingsTest, ATextWindows1252CannotHoldReadsBackExactly) {
    struct Case {
        std::string text;
        std::string line; // its value in the file
    } cases[] = {
        {"/home/\u03a9mega \u00dcn\u00ef/Tank.veh", "\"/home/\\u03A9mega \xDCn\xEF/Tank.veh\""},
        {"/home/\u0414\u0438\u043c\u0430/", R"("/home/\u0414\u0438\u043C\u0430/")"},
        {"\u8a2d\u8a08\u56f3", R"("\u8A2D\u8A08\u56F3")"},
        {"Raketen \U0001F680 \u20ac", "\"Raketen \\U0001F680 \x80\""},
        // The text's own backslashes, quotes, line breaks and edge blanks.
        {R"(C:\u0414\)"
         "\u0414",
         R"("C:\\u0414\\\u0414")"},
        {"\"\u03a9\"", R"(""\u03A9"")"},
        {" \u03a9\r\nx ", R"(" \u03A9\r\nx ")"},
    };
    for (const auto& c : cases) {
        ProgramSettings s = load();
        for (const auto& f : kStringFields) {
            s.*f.field = c.text;
        }
        SettingsWindowState w = window();
        w.recentCaptions.fill(c.text);
        SaveSettings(s, app, w);
        const auto l = lines();
        EXPECT_NE(std::find(l.begin(), l.end(), "VehiclesSavePath=" + c.line), l.end()) << c.line;
        EXPECT_NE(std::find(l.begin(), l.end(), "App=" + app), l.end());

        const ProgramSettings back = load();
        for (const auto& f : kStringFields) {
            EXPECT_EQ(back.*f.field, c.text) << f.key;
        }
        EXPECT_EQ(back.Recent, w.recentCaptions);
    }
}

// Values the writer never makes read as they always did: the escape stands
// only for a character the file has no byte for, only in quotes.
TEST_F(SettingsTest, EscapesTheWriterNeverMakesReadAsTheyStand) {
    // An escape is decoded only in the exact form the writer makes: in quotes, with upper-case
    // digits, for a character without a byte. D800 is a surrogate and 110000 lies past the last
    // code point, 10FFFF, so both stay as written.
    struct Case {
        std::string line;
        std::string text;
    } cases[] = {
        {R"(\u03A9)", R"(\u03A9)"},                 // no quotes
        {R"(" \\u03A9")", R"( \u03A9)"},            // an escaped backslash
        {R"("\u00E9 \u0041")", R"(\u00E9 \u0041)"}, // characters with a byte
        {R"("\u03A \u03AG \u")", R"(\u03A \u03AG \u)"},
        {R"("\uD800 \U00110000 \U03A9")", R"(\uD800 \U00110000 \U03A9)"},
        {"\"?mega \xDCn\xEF\"", "?mega \u00dcn\u00ef"},
        {R"("\u03a9 \U0001f680")", R"(\u03a9 \U0001f680)"}, // the writer's digits are upper-case
    };
    for (const auto& c : cases) {
        put("[Paths]\r\nVehiclesOpenPath=" + c.line + "\r\n");
        EXPECT_EQ(load().VehiclesOpenPath, c.text) << c.line;
    }
}

// Line breaks are stored as \r and \n inside quotes. Backslashes are doubled there, or the \n in
// C:\new would read back as a line break. Inner quotes stay single, since reading takes off only
// the outer pair. A lone quote is no pair and needs no quoted form.
TEST_F(SettingsTest, ATextOfSeveralLinesReadsBackExactlyFromOneLine) {
    struct Case {
        std::string text;
        std::string line; // its line in the file
    } cases[] = {
        {"Line one\r\nName=injected\r\n[Recent]", R"("Line one\r\nName=injected\r\n[Recent]")"},
        {"LF\nonly\n", R"("LF\nonly\n")"},
        {"\rCR first", R"("\rCR first")"},
        {"C:\\new\\x \\\\ \"q\"\n", R"("C:\\new\\x \\\\ "q"\n")"},
        {"  padded\n  ", R"("  padded\n  ")"},
        // Blanks the file trims from a value's ends.
        {"\vvertical tab, form feed\f", "\"\vvertical tab, form feed\f\""},
        {"nul\0inside"s, R"("nul\0inside")"},
        // A text in quotes of its own is stored the same way, to read back
        // with its quotes.
        {R"("quoted")", R"(""quoted"")"},
        {R"("\n")", R"(""\\n"")"},
        {R"(")", R"(")"},
    };
    for (const auto& c : cases) {
        ProgramSettings s = load();
        s.AuthorHeader = c.text;
        s.AuthorName = "Real";
        SaveSettings(s, app, window());
        const auto l = lines();
        EXPECT_NE(std::find(l.begin(), l.end(), "Header=" + c.line), l.end()) << c.line;
        // Nothing of the text became a line of its own.
        EXPECT_EQ(std::count_if(l.begin(), l.end(),
                                [](const std::string& x) { return x.rfind("Name=", 0) == 0; }),
                  1);
        // The first case carries this header inside its text, so a second match would mean the
        // text had broken out of its value.
        EXPECT_EQ(std::count(l.begin(), l.end(), "[Recent]"), 1);
        const ProgramSettings back = load();
        EXPECT_EQ(back.AuthorHeader, c.text) << c.line;
        EXPECT_EQ(back.AuthorName, "Real");
    }
}

// These texts have no line break, edge blank, enclosing quotes or character without a byte, so
// they get no quoted form and their backslashes stay single. A quote at one end only is not a pair
// and must survive reading.
TEST_F(SettingsTest, OneLineTextsAreStoredAsTheyStand) {
    const std::string texts[] = {
        "C:\\new\\table", "a \\n that is no line break", "\"open quote",
        "close quote\"",  "<a href=\"x\">link</a>",      "trailing backslash\\",
    };
    for (const auto& text : texts) {
        ProgramSettings s = load();
        s.AuthorFooter = text;
        SaveSettings(s, app, window());
        const auto l = lines();
        EXPECT_NE(std::find(l.begin(), l.end(), "Footer=" + text), l.end()) << text;
        EXPECT_EQ(load().AuthorFooter, text);
    }
}

// Because reading strips an enclosing pair, the writer has to add a second pair to a text that has
// quotes of its own.
TEST_F(SettingsTest, AQuotedValueWrittenByHandReadsWithoutItsQuotes) {
    put("[Viewers]\r\nTextViewerPath=\"/opt/my viewer/bin/view\"\r\n");
    EXPECT_EQ(load().TextViewerPath, "/opt/my viewer/bin/view");
}

TEST_F(SettingsTest, ThreeDecimalPlacesComeBackWithTheirFormatCode) {
    ProgramSettings s = load();
    s.DecimalPlaces = 3;
    s.FormatCode = std::string(fmt::formatCodeForDecimals(3));
    SaveSettings(s, app, window());
    EXPECT_EQ(value("Config", "DecimalPlaces"), "3");
    EXPECT_EQ(value("Config", "FormatCode"), "#,##0.000");

    const ProgramSettings back = load();
    EXPECT_EQ(back.DecimalPlaces, 3);
    EXPECT_EQ(back.FormatCode, "#,##0.000");
}

// The field is 16 bits wide: 32767 fits, while 32768 gives the default 2 instead of wrapping to
// -32768. An odd value that fits, such as -1, is kept. The format code comes back as stored and is
// not rebuilt from the count.
TEST_F(SettingsTest, DecimalPlacesBeyondSixteenBitsKeepTheDefault) {
    struct Case {
        const char* stored;
        int16_t expected;
    } cases[] = {
        {"4", 4},           {"7", 7},     {"-1", -1},    {"32767", 32767},
        {"-32768", -32768}, {"32768", 2}, {"-32769", 2}, {"99999999999", 2},
    };
    for (const auto& c : cases) {
        put(std::string("[Config]\r\nDecimalPlaces=") + c.stored + "\r\nFormatCode=#,##0\r\n");
        const ProgramSettings s = load();
        EXPECT_EQ(s.DecimalPlaces, c.expected) << c.stored;
        EXPECT_EQ(s.FormatCode, "#,##0") << "as stored";
    }
}

// Twips outgrow 16 bits quickly: 2560 pixels already make 38400, past 32767. Display values
// therefore use the whole 32-bit range, and both of its ends are tried on each key.
TEST_F(SettingsTest, DisplayValuesAreWrittenWhole) {
    struct Case {
        int32_t SettingsWindowState::*field;
        const char* key;
    } fields[] = {
        {&SettingsWindowState::screenWidth, "DesktopX"},
        {&SettingsWindowState::screenHeight, "DesktopY"},
        {&SettingsWindowState::windowState, "State"},
        {&SettingsWindowState::top, "Top"},
        {&SettingsWindowState::left, "Left"},
        {&SettingsWindowState::width, "Width"},
        {&SettingsWindowState::height, "Height"},
        {&SettingsWindowState::splitter1, "Splitter1"},
        {&SettingsWindowState::splitter2, "Splitter2"},
        {&SettingsWindowState::hSplitter, "HSplitter"},
    };
    struct Value {
        int32_t written;
        const char* stored;
    } values[] = {
        {38400, "38400"}, // 2560 pixels at 15 twips
        {32768, "32768"}, {-32769, "-32769"}, {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"},
    };
    for (const auto& f : fields) {
        for (const auto& v : values) {
            // The old 1234 makes the save replace a value, not just add a missing key.
            put(std::string("[Display]\r\n") + f.key + "=1234\r\n");
            SettingsWindowState w = window();
            w.*f.field = v.written;
            SaveSettings(load(), app, w);
            EXPECT_EQ(value("Display", f.key), v.stored) << f.key << " " << v.written;
        }
    }
    // And they read back as written.
    SettingsWindowState w = window();
    // The desktop size is 3840 x 2160 pixels at 15 twips each.
    w.screenWidth = 57600;
    w.screenHeight = 32400;
    w.width = 40000;
    SaveSettings(load(), app, w);
    const ProgramSettings back = load();
    EXPECT_EQ(back.DesktopX, 57600);
    EXPECT_EQ(back.DesktopY, 32400);
    EXPECT_EQ(back.DisplayWidth, 40000);
}

// Saving takes geometry and captions from w, so w has to repeat those of s or the final comparison
// fails. Whole structures are compared, so a new field should get a value here that differs from
// what an absent key would give.
TEST_F(SettingsTest, EveryFieldSurvivesARoundTrip) {
    ProgramSettings s;
    s.PublishEmail = "designs@example.org";
    s.HTMLBrowserPath = "/usr/bin/browser";
    s.TextViewerPath = "/usr/bin/viewer";
    s.DesktopX = 28800;
    s.DesktopY = 16200;
    s.DisplayState = 2;
    s.DisplayTop = 150;
    s.DisplayLeft = -60;
    s.DisplayHeight = 9000;
    s.DisplayWidth = 12000;
    s.Splitter1 = 4000;
    s.Splitter2 = 7000;
    s.HSplitter = 6100;
    s.UseSurfaceAreaTable = false;
    s.UseDefaultWebBrowser = false;
    s.UseDefaultTextViewer = true;
    s.DisableSound = true;
    s.QuickStart = true;
    s.AssociateExt = true;
    s.AuthorName = "A. Author";
    s.AuthorCopyright = "2024";
    s.AuthorEmail = "a@example.org";
    s.AuthorURL = "https://example.org/a";
    // Brackets, semicolon and equals sign have meaning in an INI file but must stay plain text
    // inside a value.
    s.AuthorHeader = "Header [1]; x=y";
    s.AuthorFooter = "Footer \u00a9";
    s.DecimalPlaces = 4;
    s.FormatCode = "#,##0.0000";
    s.TextExportPath = app + "/text/";
    s.HTMLExportPath = app + "/html/";
    s.VehiclesOpenPath = app + "/open";
    s.VehiclesSavePath = app + "/save";
    // The empty fourth entry must keep its place; closing the gap would move the fifth path up.
    s.Recent = {"/v/1.veh", "/v/2.veh", "/v/3.veh", "", "/v/5.veh"};

    SettingsWindowState w;
    w.screenWidth = s.DesktopX;
    w.screenHeight = s.DesktopY;
    w.windowState = s.DisplayState;
    w.top = s.DisplayTop;
    w.left = s.DisplayLeft;
    w.width = s.DisplayWidth;
    w.height = s.DisplayHeight;
    w.splitter1 = s.Splitter1;
    w.splitter2 = s.Splitter2;
    w.hSplitter = s.HSplitter;
    w.recentCaptions = s.Recent;
    SaveSettings(s, app, w);

    EXPECT_EQ(load(), s);
}

// The captions win over s.Recent, and their empty entries overwrite the old paths instead of
// leaving them in the file.
TEST_F(SettingsTest, RecentEntriesComeFromTheMenuCaptions) {
    ProgramSettings s = load();
    s.Recent = {"/old/1.veh", "/old/2.veh", "/old/3.veh", "/old/4.veh", "/old/5.veh"};
    SettingsWindowState w = window();
    w.recentCaptions = {"/new/a.veh", "/new/b.veh", "", "", ""};
    SaveSettings(s, app, w);
    EXPECT_EQ(load().Recent, w.recentCaptions);
}

// Sections and keys are matched without regard to case, so [display] and top are reused in their
// own spelling and no second [Display] appears. The comment, the unknown key and the other section
// stay.
TEST_F(SettingsTest, SavingKeepsWhatOthersWroteInTheFile) {
    put("; kept\r\n[display]\r\ntop=5\r\nCustom=yes\r\n\r\n[Other]\r\nk=v\r\n");
    SaveSettings(load(), app, window());
    const auto l = lines();
    ASSERT_GE(l.size(), 5u);
    EXPECT_EQ(l[0], "; kept");
    EXPECT_EQ(l[1], "[display]");
    EXPECT_EQ(l[2], "top=100");
    EXPECT_EQ(l[3], "Custom=yes");
    EXPECT_EQ(value("Other", "k"), "v");
    EXPECT_EQ(std::count(l.begin(), l.end(), "[Display]"), 0);
}

TEST_F(SettingsTest, GarbledFilesLoadWithoutHarm) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 gen(7);
    std::string binary(100000, '\0');
    for (auto& b : binary) {
        b = static_cast<char>(gen());
    }
    // Eight megabytes of brackets follow a valid QuickStart=-1, yet the loop below expects false:
    // a file of this size is not taken as settings.
    std::string oversized = "[Config]\r\nQuickStart=-1\r\n";
    oversized.resize(8 * 1024 * 1024, '[');
    // The s suffix on the second case keeps the text beyond its NUL bytes, where a plain literal
    // would end at the first one.
    const std::string cases[] = {
        binary,
        "[Display\r\nTop=\xFF\xFE\r\n\0\0\0[Config]]]\r\n=\r\n==\r\n[]\r\n"
        "QuickStart\r\n[Author]\r\nName=\x81\x8D\xFF\r\n"s,
        oversized,
    };
    for (const auto& bytes : cases) {
        put(bytes);
        ProgramSettings s = load();
        EXPECT_FALSE(s.QuickStart);
        EXPECT_GT(s.Splitter1, 0);
        // Saving over the damage has to return without throwing; what it writes is not checked.
        SaveSettings(s, app, window());
    }
    put("[Author]\r\nName=\x81\x8D\xFF\r\n");
    // Windows-1252 assigns no character to 81 and 8D, so they read as the control codes of the
    // same number.
    EXPECT_EQ(load().AuthorName, "\u0081\u008D\u00FF");
}

// Saving makes no folders and raises no error here, since an exception would fail the test.
TEST_F(SettingsTest, SavingWhereNoFileCanBeMadeDoesNothing) {
    const std::string missing = app + "/no/such/folder";
    SaveSettings(ProgramSettings{}, missing, window());
    EXPECT_FALSE(fs::exists(missing));
}

} // namespace
