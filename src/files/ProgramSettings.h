#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace corvanta {

// Every setting kept in WOX.ini between runs. Positions and sizes in twips;
// text in UTF-8.
struct ProgramSettings {
    std::string PublishEmail;
    std::string HTMLBrowserPath;
    std::string TextViewerPath;
    int32_t DesktopX = 0;
    int32_t DesktopY = 0;
    int32_t DisplayState = 0; // 0 normal, 1 minimised, 2 maximised
    int32_t DisplayTop = 0;
    int32_t DisplayLeft = 0;
    int32_t DisplayHeight = 7890;
    int32_t DisplayWidth = 9720;
    int32_t Splitter1 = 4220;
    int32_t Splitter2 = 6720;
    int32_t HSplitter = 6500;
    bool UseSurfaceAreaTable = true;
    bool UseDefaultWebBrowser = true;
    bool UseDefaultTextViewer = true;
    bool DisableSound = false;
    bool QuickStart = false;
    bool AssociateExt = false;
    std::string AuthorName;
    std::string AuthorCopyright;
    std::string AuthorEmail;
    std::string AuthorURL;
    std::string AuthorHeader;
    std::string AuthorFooter;
    int16_t DecimalPlaces = 2;
    std::string FormatCode = "standard";
    std::string TextExportPath;
    std::string HTMLExportPath;
    std::string VehiclesOpenPath;
    std::string VehiclesSavePath;
    // Recent1 to Recent5: full paths, most recent first; "" for an empty entry.
    std::array<std::string, 5> Recent;

    bool operator==(const ProgramSettings&) const = default;
};

// The program's one settings record, filled at start-up and written back at
// exit; in between the main window and the dialogs change it.
ProgramSettings& Settings();

// What the main window hands over at shutdown, in twips.
struct SettingsWindowState {
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    int32_t windowState = 0; // 1: minimised, the geometry below is then not saved
    int32_t top = 0;
    int32_t left = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t splitter1 = 0;                     // right edge of the tree pane
    int32_t splitter2 = 0;                     // right edge of the catalogue list
    int32_t hSplitter = 0;                     // bottom edge of the catalogue list
    std::array<std::string, 5> recentCaptions; // the recent-file menu entries 1 to 5
};

// Sets every field to its default, then, when appPath + "/WOX.ini" exists,
// reads every key over it. Never creates the file; reports nothing.
void LoadSettings(ProgramSettings& s, const std::string& appPath, int32_t screenWidthTwips,
                  int32_t screenHeightTwips);

// Writes every setting to appPath + "/WOX.ini", creating it when missing,
// in one rewrite of the file: the old file stays whole until the new one
// takes its place. A key whose write fails is skipped and keeps its earlier
// value; reports nothing.
void SaveSettings(const ProgramSettings& s, const std::string& appPath,
                  const SettingsWindowState& w);

} // namespace corvanta
