#pragma once

#include <string>
#include <vector>

namespace corvanta {

// How long the desktop is given to name a program before the probe gives up.
constexpr int kViewerProbeTimeoutMs = 3000;

// The program that opens a document of the kind ("Text": text files, any
// other kind: HTML files) in the desktop's default application for it: the
// desktop's opener (desktopOpener) once the desktop names a default
// application whose entry starts an installed program; "" when it names none
// (no xdg-mime, no default, an entry that cannot be resolved, no opener).
// The opener applies the entry's Exec line itself, so wrapper entries
// ("env VAR=1 prog %f", "sh -c ...", flatpak) open the document as they
// should and no text of the document is ever run as a command.
// While it asks, the probe file "tmp00000001.txt" / "tmp00000001.HTM" lies in
// the program folder; it is removed on every path.
std::string FindAssociatedViewer(const std::string& kind, int timeoutMs = kViewerProbeTimeoutMs);

// The full path of the desktop's opener (xdg-open on PATH), which opens one
// document given as its one argument in the default application for its
// type; "" when there is none.
std::string desktopOpener();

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
