#pragma once

#include <map>
#include <string>
#include <vector>

namespace corvanta {

// An application's desktop entry (a ".desktop" file), read and started by the
// Desktop Entry rules: the Exec line is unquoted and unescaped, its field codes
// are replaced, and the program is started with the resulting arguments, never
// through a shell.
class DesktopEntry {
public:
    // How the entry can open a document.
    enum class Start {
        Directly,       // its Exec line starts an installed program
        ThroughDesktop, // only the desktop can start it (a terminal, D-Bus, an odd Exec)
        NotInstalled,   // its program (or TryExec) is not there, or it has no Exec
    };

    DesktopEntry() = default;

    // The keys of the [Desktop Entry] group of a desktop file; a file that
    // cannot be read gives an entry without keys.
    static DesktopEntry read(const std::string& file);

    const std::string& file() const { return m_file; }
    // A key's string value with its escapes read back; "" when it is missing.
    std::string value(const std::string& key) const;

    Start howToStart() const;

    // The Exec line for one local document: the program first, then its
    // arguments, the document one whole argument where the first file field
    // code stands (%f, %F, %u or %U), or last when there is none; %i, %c and
    // %k give the icon, the name and this file; "%%" is "%".
    std::vector<std::string> command(const std::string& document) const;

    // Starts the Exec line for `document`, detached, in the entry's Path when
    // it names one. False when the entry cannot be started directly or its
    // program could not be executed.
    bool start(const std::string& document) const;

    // The arguments of an Exec value with every field code dropped.
    static std::vector<std::string> splitExec(const std::string& exec);

    // The full path of a program as an Exec or TryExec line names it: an
    // absolute path to an executable file, or a plain name found on PATH;
    // "" otherwise.
    static std::string resolveProgram(const std::string& program);

private:
    std::vector<std::string> expand(const std::string& document, bool* valid) const;

    std::string m_file;
    std::map<std::string, std::string> m_keys;
};

} // namespace corvanta
