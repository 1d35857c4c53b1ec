/*
 * Carries the settings record between memory and an INI file in the application folder.
 * LoadSettings lays down defaults and then reads the file over them, while SaveSettings writes the
 * record back together with the window state handed over at shutdown. The two are joined only by
 * their section and key strings, so a key renamed in one has to be renamed in the other. Settings
 * holds the shared record, but load and save work on whatever record they are given.
 */
#include "files/ProgramSettings.h"

#include "files/IniFile.h"

#include <filesystem>
#include <limits>

namespace corvanta {

namespace {

// Used by both load and save, so the two cannot drift to different files. The slash is added here,
// so appPath comes without one at its end.
std::string settingsPath(const std::string& appPath) {
    return appPath + "/WOX.ini";
}

// Display values are written whole: in 16 bits a screen wider than 2184
// pixels would never be recorded, and every start would take the desktop
// for a changed one.
void writeDisplayValue(IniFile& ini, const char* key, int32_t value) {
    // The section is fixed here, while LoadSettings spells out "Display" at each read; both must
    // stay the same.
    ini.WriteInteger("Display", key, value);
}

// True is stored as -1 and false as 0. The reader only tests for non-zero, so a 1 in the file also
// reads as true.
void writeBoolean(IniFile& ini, const char* key, bool value) {
    ini.WriteInteger("Config", key, value ? -1 : 0);
}

} // namespace

// Defaults come in two layers: the initialisers of the record, then values known only at run time
// (screen size and application folder). Once the file is there, what each read returns replaces
// the default, except for a decimal count out of range and bars at 0 or less.
void LoadSettings(ProgramSettings& s, const std::string& appPath, int32_t screenWidthTwips,
                  int32_t screenHeightTwips) {
    // Wipes whatever the caller's record held, so nothing from an earlier load survives when the
    // file is missing.
    s = ProgramSettings{};
    s.DesktopX = screenWidthTwips;
    s.DesktopY = screenHeightTwips;
    s.TextExportPath = appPath;
    s.HTMLExportPath = appPath;
    s.VehiclesOpenPath = appPath;
    s.VehiclesSavePath = appPath;

    const std::string path = settingsPath(appPath);
    // With an error code the test does not throw: a path that cannot be examined counts as no
    // file, and the defaults stand.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return;
    }
    IniFile ini;
    ini.SetFileName(path);

    s.TextExportPath = ini.ReadString("Paths", "TextExportPath");
    s.HTMLExportPath = ini.ReadString("Paths", "HTMLExportPath");
    s.VehiclesOpenPath = ini.ReadString("Paths", "VehiclesOpenPath");
    s.VehiclesSavePath = ini.ReadString("Paths", "VehiclesSavePath");
    // The array counts from 0 and the keys from 1: Recent[0] is "Recent1" and Recent[4] is
    // "Recent5".
    for (std::size_t i = 0; i < s.Recent.size(); ++i) {
        s.Recent[i] = ini.ReadString("Recent", "Recent" + std::to_string(i + 1));
    }
    s.HTMLBrowserPath = ini.ReadString("Viewers", "HTMLBrowserPath");
    s.TextViewerPath = ini.ReadString("Viewers", "TextViewerPath");

    s.DesktopX = ini.ReadInteger("Display", "DesktopX");
    s.DesktopY = ini.ReadInteger("Display", "DesktopY");
    s.DisplayState = ini.ReadInteger("Display", "State");
    s.DisplayTop = ini.ReadInteger("Display", "Top");
    s.DisplayLeft = ini.ReadInteger("Display", "Left");
    s.DisplayWidth = ini.ReadInteger("Display", "Width");
    s.DisplayHeight = ini.ReadInteger("Display", "Height");
    s.Splitter1 = ini.ReadInteger("Display", "Splitter1");
    s.Splitter2 = ini.ReadInteger("Display", "Splitter2");
    s.HSplitter = ini.ReadInteger("Display", "HSplitter");

    s.UseSurfaceAreaTable = ini.ReadInteger("Config", "UseSurfaceAreaTable") != 0;
    s.UseDefaultTextViewer = ini.ReadInteger("Config", "UseDefaultTextViewer") != 0;
    s.UseDefaultWebBrowser = ini.ReadInteger("Config", "UseDefaultWebBrowser") != 0;
    s.PublishEmail = ini.ReadString("Config", "PublishEmail");
    // A count beyond the 16-bit range cannot be a choice of the configuration
    // dialog: keep the default rather than fail the start.
    const int32_t decimals = ini.ReadInteger("Config", "DecimalPlaces");
    // The range is tested in 32 bits before narrowing; a plain cast would turn 40000 into -25536.
    // The test guards only the type's range, so a small negative count passes.
    if (decimals >= std::numeric_limits<int16_t>::min() &&
        decimals <= std::numeric_limits<int16_t>::max()) {
        s.DecimalPlaces = static_cast<int16_t>(decimals);
    }
    s.FormatCode = ini.ReadString("Config", "FormatCode");
    s.QuickStart = ini.ReadInteger("Config", "QuickStart") != 0;
    s.DisableSound = ini.ReadInteger("Config", "DisableSound") != 0;
    s.AssociateExt = ini.ReadInteger("Config", "AssociateExt") != 0;

    s.AuthorName = ini.ReadString("Author", "Name");
    s.AuthorEmail = ini.ReadString("Author", "Email");
    s.AuthorURL = ini.ReadString("Author", "URL");
    s.AuthorCopyright = ini.ReadString("Author", "Copyright");
    s.AuthorHeader = ini.ReadString("Author", "Header");
    s.AuthorFooter = ini.ReadString("Author", "Footer");

    // Bars at 0 or less would hide their panes.
    if (s.Splitter1 <= 0) {
        s.Splitter1 = 4220;
    }
    if (s.Splitter2 <= 0) {
        s.Splitter2 = 6720;
    }
    if (s.HSplitter <= 0) {
        // Applies only when a file was read; without one the record keeps its own initial 6500.
        s.HSplitter = 7000;
    }
}

// Takes desktop size, window geometry, bars and recent files from w, and the rest from s. The
// matching fields in s (DesktopX, the Display fields, the bars, Recent) are not looked at, so
// changing them there has no effect on the file.
void SaveSettings(const ProgramSettings& s, const std::string& appPath,
                  const SettingsWindowState& w) {
    IniFile ini;
    ini.SetFileName(settingsPath(appPath));
    // One rewrite of the file for all the keys, not one for each.
    ini.HoldWrites();

    writeDisplayValue(ini, "DesktopX", w.screenWidth);
    writeDisplayValue(ini, "DesktopY", w.screenHeight);
    // Written even for a minimised window, so the file can hold state 1 beside the geometry of an
    // earlier save.
    writeDisplayValue(ini, "State", w.windowState);
    // A minimised window's geometry means nothing: keep the stored one.
    if (w.windowState != 1) {
        writeDisplayValue(ini, "Top", w.top);
        writeDisplayValue(ini, "Left", w.left);
        writeDisplayValue(ini, "Width", w.width);
        writeDisplayValue(ini, "Height", w.height);
        writeDisplayValue(ini, "Splitter1", w.splitter1);
        writeDisplayValue(ini, "Splitter2", w.splitter2);
        writeDisplayValue(ini, "HSplitter", w.hSplitter);
    }

    writeBoolean(ini, "UseSurfaceAreaTable", s.UseSurfaceAreaTable);
    writeBoolean(ini, "UseDefaultTextViewer", s.UseDefaultTextViewer);
    writeBoolean(ini, "UseDefaultWebBrowser", s.UseDefaultWebBrowser);
    ini.WriteString("Config", "PublishEmail", s.PublishEmail);
    ini.WriteInteger("Config", "DecimalPlaces", s.DecimalPlaces);
    ini.WriteString("Config", "FormatCode", s.FormatCode);
    writeBoolean(ini, "QuickStart", s.QuickStart);
    writeBoolean(ini, "DisableSound", s.DisableSound);
    writeBoolean(ini, "AssociateExt", s.AssociateExt);

    ini.WriteString("Author", "Name", s.AuthorName);
    ini.WriteString("Author", "Email", s.AuthorEmail);
    ini.WriteString("Author", "URL", s.AuthorURL);
    ini.WriteString("Author", "Copyright", s.AuthorCopyright);
    ini.WriteString("Author", "Header", s.AuthorHeader);
    ini.WriteString("Author", "Footer", s.AuthorFooter);

    // LoadSettings does not read this key; it gets the folder from its caller.
    ini.WriteString("Paths", "App", appPath);
    ini.WriteString("Paths", "TextExportPath", s.TextExportPath);
    ini.WriteString("Paths", "HTMLExportPath", s.HTMLExportPath);
    ini.WriteString("Paths", "VehiclesOpenPath", s.VehiclesOpenPath);
    ini.WriteString("Paths", "VehiclesSavePath", s.VehiclesSavePath);

    ini.WriteString("Viewers", "HTMLBrowserPath", s.HTMLBrowserPath);
    ini.WriteString("Viewers", "TextViewerPath", s.TextViewerPath);

    // Entry i goes to key i + 1, the numbering LoadSettings reads back.
    for (std::size_t i = 0; i < w.recentCaptions.size(); ++i) {
        ini.WriteString("Recent", "Recent" + std::to_string(i + 1), w.recentCaptions[i]);
    }
    // Has to follow the last write, as it ends the hold begun above and puts the collected keys
    // into the file.
    ini.Flush();
}

// The record is built on the first call and lives until the program ends. Callers share one object
// by reference, so a change made through it is seen by the others at once; nothing here locks it.
ProgramSettings& Settings() {
    static ProgramSettings settings;
    return settings;
}

} // namespace corvanta
