#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace corvanta {

// The title a message box or input box shows when the caller names none.
constexpr const char* kAppTitle = "Corvanta";

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgResult { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// What an open or save dialog is asked to show. `filter` is the classic
// "Description|pattern|Description|pattern" form, several patterns of one
// entry separated by ";"; `filterIndex` counts its entries from 1.
// An empty title leaves the platform's own "Open" / "Save As" title.
struct FileDialogRequest {
    std::string title;
    std::string initialDir;
    std::string fileName;
    std::string filter;
    int filterIndex = 1;
    std::string defaultExt; // with or without the leading "."
};

// One entry of a classic filter: "Text files (*.txt)" with {"*.txt"}.
struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;

    bool operator==(const FileFilter&) const = default;
};

// Splits a classic filter into its entries. Patterns are trimmed; an entry
// with no description and no pattern, or a trailing description without a
// pattern part, is dropped.
std::vector<FileFilter> parseFileFilter(const std::string& filter);

// The buttons a box of this kind offers, in their classic order (the first
// is the default button).
std::vector<MsgResult> buttonsOf(MsgButtons buttons);

// The answer that backs out of a box: Cancel where offered, else No, else
// Abort, else Ok.
MsgResult cancelLikeResult(MsgButtons buttons);

const char* toString(MsgButtons value);
const char* toString(MsgIcon value);
const char* toString(MsgResult value);
std::ostream& operator<<(std::ostream& out, MsgButtons value);
std::ostream& operator<<(std::ostream& out, MsgIcon value);
std::ostream& operator<<(std::ostream& out, MsgResult value);

// Every question the program asks the user goes through this interface.
// Strings are UTF-8; std::nullopt means the user cancelled. An empty title of
// a message box or input box means kAppTitle.
class Dialogs {
public:
    virtual ~Dialogs();

    virtual MsgResult messageBox(const std::string& text, MsgButtons buttons = MsgButtons::Ok,
                                 MsgIcon icon = MsgIcon::None, const std::string& title = {}) = 0;
    virtual std::optional<std::string> inputBox(const std::string& prompt,
                                                const std::string& title = {},
                                                const std::string& defaultText = {}) = 0;
    virtual std::optional<std::string> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> saveFile(const FileDialogRequest& request) = 0;
};

// The process-wide instance every command asks. While none is installed this
// is a silent built-in one that answers every message box with
// cancelLikeResult(), every input and file dialog with std::nullopt, shows
// nothing and records nothing.
Dialogs& dialogs();

// Installs `instance` as the current one (nullptr: back to the built-in one).
// The caller keeps ownership; an instance being destroyed uninstalls itself.
void setDialogs(Dialogs* instance);

// The instance installed by setDialogs(), or nullptr.
Dialogs* installedDialogs();

} // namespace corvanta
