/*
 * Keeps one process-wide pointer to the current Dialogs and supplies the helpers a dialog
 * implementation needs to read a filter string and choose its buttons. A question goes through
 * dialogs(), which returns the installed instance or, without one, a silent fallback whose message
 * box answers come from cancelLikeResult(). That function picks from the list buttonsOf() gives,
 * so a new kind of box must be added there first. The pointer owns nothing: setDialogs()
 * overwrites it, and the destructor of Dialogs clears it.
 */
#include "platform/Dialogs.h"

#include <atomic>

namespace corvanta {

namespace {

// Being atomic protects the pointer, not the object behind it: a reference obtained from dialogs()
// is good only while that instance lives.
std::atomic<Dialogs*> g_installed{nullptr};

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Gives one part more than there are separators, empty ones included: "a||b" yields "a", "", "b",
// and an empty text yields one empty part. parseFileFilter() needs the empty parts to keep
// descriptions and patterns paired.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = text.find(separator, start);
        // Without a further separator `end` is npos, and substr() cuts the oversized count down to
        // the rest of the text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return parts;
}

// Used while nothing is installed, so a command run without a user interface
// backs out of every question instead of crashing.
class SilentDialogs final : public Dialogs {
public:
    MsgResult messageBox(const std::string&, MsgButtons buttons, MsgIcon,
                         const std::string&) override {
        return cancelLikeResult(buttons);
    }
    std::optional<std::string> inputBox(const std::string&, const std::string&,
                                        const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> openFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const FileDialogRequest&) override { return std::nullopt; }
};

} // namespace

// Walks the parts in pairs: "Text|*.txt; *.md|All" has three, so it gives one entry, "Text" with
// {"*.txt", "*.md"}, and the unpaired "All" ends the loop.
std::vector<FileFilter> parseFileFilter(const std::string& filter) {
    std::vector<FileFilter> result;
    if (filter.empty())
        return result;
    const auto parts = split(filter, '|');
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        FileFilter entry;
        entry.description = trimmed(parts[i]);
        for (const auto& pattern : split(parts[i + 1], ';')) {
            auto p = trimmed(pattern);
            if (!p.empty())
                entry.patterns.push_back(std::move(p));
        }
        // A skipped pair takes no place in the result, so later entries move up by one; a pair
        // with just one side empty stays.
        if (entry.description.empty() && entry.patterns.empty())
            continue;
        result.push_back(std::move(entry));
    }
    return result;
}

std::vector<MsgResult> buttonsOf(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok:
        return {MsgResult::Ok};
    case MsgButtons::OkCancel:
        return {MsgResult::Ok, MsgResult::Cancel};
    case MsgButtons::YesNo:
        return {MsgResult::Yes, MsgResult::No};
    case MsgButtons::YesNoCancel:
        return {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
    case MsgButtons::RetryCancel:
        return {MsgResult::Retry, MsgResult::Cancel};
    case MsgButtons::AbortRetryIgnore:
        return {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore};
    }
    // Reached only by a value outside the enumeration; the list is thus never empty.
    return {MsgResult::Ok};
}

MsgResult cancelLikeResult(MsgButtons buttons) {
    const auto offered = buttonsOf(buttons);
    // The candidates form the outer loop, so their order decides and not that of the buttons:
    // YesNoCancel gives Cancel although No comes before it.
    for (const auto candidate : {MsgResult::Cancel, MsgResult::No, MsgResult::Abort}) {
        for (const auto button : offered) {
            if (button == candidate)
                return candidate;
        }
    }
    return MsgResult::Ok;
}

const char* toString(MsgButtons value) {
    switch (value) {
    case MsgButtons::Ok:
        return "Ok";
    case MsgButtons::OkCancel:
        return "OkCancel";
    case MsgButtons::YesNo:
        return "YesNo";
    case MsgButtons::YesNoCancel:
        return "YesNoCancel";
    case MsgButtons::RetryCancel:
        return "RetryCancel";
    case MsgButtons::AbortRetryIgnore:
        return "AbortRetryIgnore";
    }
    return "?";
}

const char* toString(MsgIcon value) {
    switch (value) {
    case MsgIcon::None:
        return "None";
    case MsgIcon::Critical:
        return "Critical";
    case MsgIcon::Question:
        return "Question";
    case MsgIcon::Exclamation:
        return "Exclamation";
    case MsgIcon::Information:
        return "Information";
    }
    return "?";
}

const char* toString(MsgResult value) {
    switch (value) {
    case MsgResult::Ok:
        return "Ok";
    case MsgResult::Cancel:
        return "Cancel";
    case MsgResult::Yes:
        return "Yes";
    case MsgResult::No:
        return "No";
    case MsgResult::Retry:
        return "Retry";
    case MsgResult::Abort:
        return "Abort";
    case MsgResult::Ignore:
        return "Ignore";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& out, MsgButtons value) {
    return out << toString(value);
}
std::ostream& operator<<(std::ostream& out, MsgIcon value) {
    return out << toString(value);
}
std::ostream& operator<<(std::ostream& out, MsgResult value) {
    return out << toString(value);
}

Dialogs::~Dialogs() {
    // compare_exchange_strong() needs a variable it can overwrite, hence the copy of `this`. The
    // pointer is cleared only if it still names this object, so destroying a replaced instance
    // leaves its successor installed.
    Dialogs* self = this;
    g_installed.compare_exchange_strong(self, nullptr);
}

Dialogs& dialogs() {
    // Loaded once, so the pointer tested is the one returned even if setDialogs() runs in between.
    if (Dialogs* installed = g_installed.load())
        return *installed;
    static SilentDialogs silent;
    return silent;
}

void setDialogs(Dialogs* instance) {
    g_installed.store(instance);
}

// Has no fallback, unlike dialogs(), so a caller can save the result and later hand it back to
// setDialogs(), nullptr included.
Dialogs* installedDialogs() {
    return g_installed.load();
}

} // namespace corvanta
