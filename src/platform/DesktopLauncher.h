#pragma once

#include <functional>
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
// reads a document's name (the terminal fallback's script holds it quoted),
// and nothing here waits for a started program.
//
// Where those rules fall short, this layer steps in:
// - a file code the entry puts inside single quotes (sh -c 'viewer %f')
//   loses the library's quoting, so the document's bare name would reach
//   the program or its shell: such an entry is started only for a name of
//   letters, digits and "/._+,:@-", which no shell reads as anything else;
// - a terminal program where the library knows none of the installed
//   terminals is started in Debian's x-terminal-emulator when there is one,
//   through a one-time script in the user's runtime folder that hands the
//   program its exact words whichever way the terminal reads its command
//   line (the script removes itself when it runs, or goes after a minute or
//   when the program ends); not started where someone else could put a
//   script of their own in its place (a runtime folder that is not the
//   user's alone, or below one that others may change).
//
// Starting goes through the session bus, which may be slow or silent. Each
// start runs on a main context of its own, so it needs nobody to run the
// thread's default one, and is waited for a second at most: `started` is
// called once, before the call returns when the answer is in by then,
// otherwise later from the thread's Qt event loop, which keeps the start
// running meanwhile.
class DesktopLauncher {
public:
    using Started = std::function<void(bool started)>;

    // The default application of a MIME type ("text/plain"); none when the
    // desktop names no installed application for it.
    static std::optional<DesktopApplication> defaultApplication(const std::string& mimeType);

    // Starts the default application of `mimeType` with the local file
    // `document`. Not started when there is none or the desktop could not
    // start it (an Exec line it refuses for this document, a program that
    // fails to start, a D-Bus service the bus does not know).
    static void openWithDefaultApplication(const std::string& mimeType, const std::string& document,
                                           Started started);

    // Starts the application of the desktop entry `entryFile` with the local
    // file `document`. Not started when the file is no installed application
    // or it could not be started.
    static void openWithEntry(const std::string& entryFile, const std::string& document,
                              Started started);

    // Opens the local file `document` in the default application of its own
    // type, as the desktop tells that type; false when nothing was started.
    // Waits for the answer about a second at most, running no other events
    // of the thread meanwhile; a start still under way then counts as
    // started and completes later from the event loop.
    static bool openDocument(const std::string& document);
};

} // namespace corvanta
