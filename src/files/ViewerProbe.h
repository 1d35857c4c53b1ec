#pragma once

#include <string>
#include <vector>

namespace corvanta {

// How long the desktop is given to name a program before the probe gives up.
constexpr int kViewerProbeTimeoutMs = 3000;

// The program that shows a document of the kind ("Text": text files, any
// other kind: HTML files) in the desktop's default application for it: the
// desktop's opener (desktopOpener) once the desktop names a default
// application that is installed; "" when it names none (no xdg-mime, no
// default, an entry that cannot be resolved or is not installed, no opener).
// The answer stands for the desktop's choice: openInAssociatedViewer starts
// that application itself.
// While it asks, the probe file "tmp00000001.txt" / "tmp00000001.HTM" lies in
// the program folder; it is removed on every path.
std::string FindAssociatedViewer(const std::string& kind, int timeoutMs = kViewerProbeTimeoutMs);

// Opens `document` in the desktop's default application for the kind's type
// (as FindAssociatedViewer), whether or not the session names a desktop: the
// default entry's own Exec line is started with the document as one argument,
// never through a shell; an entry only the desktop can start (a terminal
// program, D-Bus alone), or no default entry at all, goes to the desktop's
// opener. False when nothing could be started.
bool openInAssociatedViewer(const std::string& kind, const std::string& document,
                            int timeoutMs = kViewerProbeTimeoutMs);

// The file of the desktop's default entry for the kind's type (text/plain
// for "Text", text/html for any other kind), as `xdg-mime query default`
// names it; "" when there is none.
std::string defaultDesktopEntry(const std::string& kind, int timeoutMs = kViewerProbeTimeoutMs);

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

// One argument written for an Exec value: quoted when it holds a blank or a
// reserved character, so that DesktopEntry::splitExec reads it back unchanged.
std::string quoteDesktopExecArg(const std::string& arg);

} // namespace corvanta
