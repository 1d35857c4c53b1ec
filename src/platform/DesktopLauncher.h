#pragma once

#include <optional>
#include <string>

namespace corvanta {

// An application the desktop knows, as its desktop entry describes it.
struct DesktopApplication {
    std::string id;        // the desktop entry id, e.g. "org.example.Viewer.desktop"
    std::string entryFile; // the full path of its desktop entry
    // The full path of the program the entry starts, when starting that
    // program with a document as its one argument is all the entry does;
    // "" for an entry the desktop must start itself (a shell or env wrapper,
    // a terminal program, D-Bus activation, further arguments, a working
    // folder of its own).
    std::string directProgram;
};

// Finds and starts the desktop's applications through the desktop's own
// library (GIO): its association files (the user's, the system's and the
// desktop-specific lists, added and removed associations), its desktop
// entries (Hidden, TryExec, an Exec program that is not installed) and its
// launch rules (field codes, Terminal, D-Bus activation). No shell of ours
// is involved, and nothing here waits for a started program.
class DesktopLauncher {
public:
    // The default application of a MIME type ("text/plain"); none when the
    // desktop names no installed application for it.
    static std::optional<DesktopApplication> defaultApplication(const std::string& mimeType);

    // Starts the default application of `mimeType` with the local file
    // `document`. False when there is none or the desktop could not start it
    // (an Exec line it refuses for this document, a program that fails to
    // start).
    static bool openWithDefaultApplication(const std::string& mimeType,
                                           const std::string& document);

    // Starts the application of the desktop entry `entryFile` with the local
    // file `document`. False when the file is no installed application or it
    // could not be started.
    static bool openWithEntry(const std::string& entryFile, const std::string& document);

    // Opens the local file `document` in the default application of its own
    // type, as the desktop tells that type. False when nothing was started.
    static bool openDocument(const std::string& document);
};

} // namespace corvanta
