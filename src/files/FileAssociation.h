#pragma once

#include <string>

namespace corvanta {

// The ".veh" file association as this desktop keeps it: our own MIME type
// (a shared-mime-info package), our own desktop entry that opens the files,
// and our icon, all under the user's data folder ($XDG_DATA_HOME, default
// ~/.local/share), and our entry named the user's default application for
// the type in their mimeapps.list ($XDG_CONFIG_HOME, default ~/.config).
// Only these are written, and removing the association removes only them.
class FileAssociation {
public:
    static constexpr const char* kMimeType = "application/x-corvanta-vehicle";
    static constexpr const char* kIconName = "corvanta";
    static constexpr const char* kDesktopEntryId = "corvanta.desktop";

    // Lower case, with a "." put in front when it has none.
    const std::string& Extension() const { return m_extension; }
    void setExtension(const std::string& extension);
    // The type's name as file managers show it.
    const std::string& Description() const { return m_description; }
    void setDescription(std::string description) { m_description = std::move(description); }
    // The icon name of the type and of the desktop entry.
    const std::string& DefaultIcon() const { return m_defaultIcon; }
    void setDefaultIcon(std::string icon) { m_defaultIcon = std::move(icon); }
    // The desktop entry's Exec value, e.g. openCommandFor(program).
    const std::string& OpenCommand() const { return m_openCommand; }
    void setOpenCommand(std::string command) { m_openCommand = std::move(command); }
    // Empty after a call that succeeded; otherwise what went wrong.
    const std::string& LastError() const { return m_lastError; }

    // Writes the MIME package, the desktop entry and the icon, has the MIME
    // database rebuilt (when update-mime-database is installed), then puts
    // our entry first in the type's line of the user's default applications
    // (a program the user had chosen stays, second). Every other line of
    // mimeapps.list stays as it was, and writing again changes nothing.
    // An empty Extension writes nothing. False, with LastError, on failure.
    bool SetAssociation();
    // Removes exactly what SetAssociation writes: its files, with the MIME
    // database rebuilt, and our entry from the type's default line (the line
    // goes when it named only us). A file that is not there is no failure.
    bool DeleteWOXAssociation();

    // The Exec value that opens a file with `program`: the quoted program
    // path and "%f".
    static std::string openCommandFor(const std::string& program);

    // $XDG_DATA_HOME when set to an absolute path, else ~/.local/share.
    static std::string dataHome();
    static std::string mimePackagePath();  // <data>/mime/packages/corvanta-vehicle.xml
    static std::string desktopEntryPath(); // <data>/applications/corvanta.desktop
    static std::string iconPath();         // <data>/icons/hicolor/48x48/apps/corvanta.png
    // $XDG_CONFIG_HOME when set to an absolute path, else ~/.config.
    static std::string configHome();
    static std::string mimeAppsListPath(); // <config>/mimeapps.list

private:
    bool fail(std::string message);

    std::string m_extension;
    std::string m_description;
    std::string m_defaultIcon = kIconName;
    std::string m_openCommand;
    std::string m_lastError;
};

} // namespace corvanta
