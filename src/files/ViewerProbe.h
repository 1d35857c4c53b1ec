#pragma once

#include <functional>
#include <string>

namespace corvanta {

// The MIME type of a kind's documents: "text/plain" for "Text" (compared
// exactly), "text/html" for any other kind.
std::string viewerMimeType(const std::string& kind);

// The viewer the desktop associates with the kind's documents, as the
// configuration dialog stores it: the full path of the default
// application's program when the desktop starts it with the document as its
// one argument; otherwise (a wrapper, a terminal program, D-Bus activation)
// the full path of its desktop entry, which startViewer hands back to the
// desktop; "" when the desktop names no installed application.
// While it asks, the probe file "tmp00000001.txt" / "tmp00000001.HTM" lies in
// the program folder; it is removed on every path.
std::string FindAssociatedViewer(const std::string& kind);

// Shows `document` in the viewer the settings name for the kind. With
// `associated`, the desktop's default application of the kind's type,
// started by the desktop's rules (whatever `viewer` an older settings file
// holds); otherwise `viewer` itself: a desktop entry is started by the
// desktop, any other program with the document as its one argument,
// detached, never through a shell. `started` says once whether anything
// was started: at once for a picked program; for what the desktop starts,
// within about a second, or else later from the event loop (its session bus
// may be slow to answer).
void startViewer(const std::string& kind, bool associated, const std::string& viewer,
                 const std::string& document, std::function<void(bool started)> started);

} // namespace corvanta
