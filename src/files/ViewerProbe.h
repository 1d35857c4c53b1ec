#pragma once

#include <string>
#include <vector>

namespace corvanta {

// How long the desktop is given to name a program before the probe gives up.
constexpr int kViewerProbeTimeoutMs = 3000;

// The full path of the program the desktop opens text files with when `kind`
// is "Text", HTML files for any other kind; "" when it names none (no
// xdg-mime, no default, an entry that cannot be resolved to a program).
// While it asks, the probe file "tmp00000001.txt" / "tmp00000001.HTM" lies in
// the program folder; it is removed on every path.
std::string FindAssociatedViewer(const std::string& kind, int timeoutMs = kViewerProbeTimeoutMs);

// The folders searched for desktop entries, most important first:
// $XDG_DATA_HOME/applications (default ~/.local/share), then each of
// $XDG_DATA_DIRS/applications (default /usr/local/share:/usr/share).
std::vector<std::string> desktopEntryFolders();

// The file of a desktop entry id ("firefox.desktop", or "kde-foo.desktop" for
// kde/foo.desktop) in the folders above; "" when there is none or the id is
// not a plain desktop file id.
std::string findDesktopEntry(const std::string& desktopId);

// The arguments of a desktop entry's Exec value, unquoted and unescaped, with
// the field codes (%f, %U, ...) dropped and "%%" read as "%".
std::vector<std::string> splitDesktopExec(const std::string& exec);

// The Exec value of the [Desktop Entry] group of a desktop file; "" when it
// has none or cannot be read.
std::string desktopEntryExec(const std::string& desktopFile);

// One argument written for an Exec value: quoted when it holds a blank or a
// reserved character, so that splitDesktopExec reads it back unchanged.
std::string quoteDesktopExecArg(const std::string& arg);

} // namespace corvanta
