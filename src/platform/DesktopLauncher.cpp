#include "DesktopLauncher.h"

// GLib's headers come alone: this file includes no Qt header, whose
// "signals" keyword would clash with them.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <memory>
#include <vector>

namespace corvanta {

namespace {

template <typename T> struct GObjectDeleter {
    void operator()(T* object) const {
        if (object)
            g_object_unref(object);
    }
};
template <typename T> using GObjectPtr = std::unique_ptr<T, GObjectDeleter<T>>;

struct GFreeDeleter {
    void operator()(void* p) const { g_free(p); }
};
using OwnedText = std::unique_ptr<char, GFreeDeleter>;

struct GStrvDeleter {
    void operator()(char** v) const { g_strfreev(v); }
};
using OwnedStrv = std::unique_ptr<char*, GStrvDeleter>;

struct KeyFileDeleter {
    void operator()(GKeyFile* k) const { g_key_file_unref(k); }
};
using OwnedKeyFile = std::unique_ptr<GKeyFile, KeyFileDeleter>;

std::string text(const char* s) {
    return s ? std::string(s) : std::string();
}

bool isFileCode(char c) {
    return c == 'f' || c == 'F' || c == 'u' || c == 'U';
}

bool isFileCode(const char* argument) {
    const std::string a = argument;
    return a.size() == 2 && a[0] == '%' && isFileCode(a[1]);
}

// The program an entry starts, when "program document" is the whole start:
// then the program may be started directly as a picked viewer is.
std::string directProgramOf(GDesktopAppInfo* info) {
    if (g_desktop_app_info_get_boolean(info, "Terminal") ||
        g_desktop_app_info_get_boolean(info, "DBusActivatable") ||
        g_desktop_app_info_has_key(info, "Path"))
        return {};
    const char* exec = g_app_info_get_commandline(G_APP_INFO(info));
    if (!exec)
        return {};
    int argc = 0;
    char** argv = nullptr;
    if (!g_shell_parse_argv(exec, &argc, &argv, nullptr))
        return {};
    const OwnedStrv args(argv);
    if (argc != 2 || !isFileCode(args.get()[1]))
        return {};
    const OwnedText program(g_find_program_in_path(args.get()[0]));
    return text(program.get());
}

DesktopApplication describe(GAppInfo* app) {
    DesktopApplication described;
    described.id = text(g_app_info_get_id(app));
    if (G_IS_DESKTOP_APP_INFO(app)) {
        GDesktopAppInfo* info = G_DESKTOP_APP_INFO(app);
        described.entryFile = text(g_desktop_app_info_get_filename(info));
        described.directProgram = directProgramOf(info);
    }
    return described;
}

// --- What the library's quoting of a document survives ---------------------
//
// For a file code the library pastes the path in single quotes into the Exec
// line, then splits the line as a shell would (GLib's own rules). How the
// quotes fare depends on where the code stands.
enum class Placement {
    Exact,     // outside quotes: the program gets the exact path, as an
               // argument of its own or within one (--file=%f)
    ShellText, // inside double quotes, where a shell reading that argument
               // meets the quotes unquoted (sh -c "exec viewer %f")
    Bare,      // inside single quotes, after a backslash, or joined to the
               // words of a script (sh -c 'exec viewer '%f): the quotes
               // cancel, and the bare name reaches the program, or its shell
};

// Whether a shell reading `text` is outside every quote and escape at its end.
bool shellIsUnquotedAfter(const std::string& text) {
    enum { None, Single, Double } state = None;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (state) {
        case None:
            if (c == '\\')
                ++i; // escapes the next character, or the quote that follows
            else if (c == '\'')
                state = Single;
            else if (c == '"')
                state = Double;
            break;
        case Single:
            if (c == '\'')
                state = None;
            break;
        case Double:
            if (c == '\\')
                ++i;
            else if (c == '"')
                state = None;
            break;
        }
        if (i >= text.size())
            return false; // a backslash at the end escapes the quote
    }
    return state == None;
}

// Where each file code of `exec` stands, in order.
std::vector<Placement> fileCodePlacements(const std::string& exec) {
    enum { None, Single, Double } state = None;
    std::string argument; // the argument so far, as its program gets it
    bool escaped = false; // a backslash outside quotes waits for its character
    std::vector<Placement> found;
    for (size_t i = 0; i < exec.size(); ++i) {
        char c = exec[i];
        if (c == '%' && i + 1 < exec.size()) {
            const char code = exec[++i];
            if (code != '%') {
                if (isFileCode(code)) {
                    Placement p = Placement::Bare;
                    if (state == None && !escaped &&
                        argument.find_first_of(" \t\n") == std::string::npos)
                        p = Placement::Exact;
                    else if (state == Double && shellIsUnquotedAfter(argument))
                        p = Placement::ShellText;
                    found.push_back(p);
                    // The quoted path is balanced: the quoting state after it
                    // is the one before.
                    argument += 'x';
                    escaped = false;
                }
                continue; // other codes put a name, an icon or nothing
            }
            c = '%';
        }
        switch (state) {
        case None:
            if (escaped) {
                escaped = false;
                argument += c;
            } else if (c == '\\') {
                escaped = true;
            } else if (g_ascii_isspace(c)) {
                argument.clear();
            } else if (c == '\'') {
                state = Single;
            } else if (c == '"') {
                state = Double;
            } else {
                argument += c;
            }
            break;
        case Single:
            if (c == '\'')
                state = None;
            else
                argument += c;
            break;
        case Double:
            if (c == '"') {
                state = None;
            } else if (c == '\\' && i + 1 < exec.size() &&
                       std::string("$`\"\\\n").find(exec[i + 1]) != std::string::npos) {
                argument += exec[++i];
            } else {
                argument += c;
            }
            break;
        }
    }
    return found;
}

// A name no shell reads as anything but one word: letters, digits and
// "/._+,:@-".
bool shellInert(const std::string& path) {
    if (!g_utf8_validate(path.data(), static_cast<gssize>(path.size()), nullptr))
        return false;
    for (const char* p = path.c_str(); *p; p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        const bool word =
            c < 0x80 ? (g_ascii_isalnum(static_cast<char>(c)) ||
                        std::string("/._+,:@-").find(static_cast<char>(c)) != std::string::npos)
                     : g_unichar_isalnum(c);
        if (!word)
            return false;
    }
    return true;
}

// Whether the program of `app` would get `document` as it is, and its shell
// nothing of the name to read.
bool documentSurvives(GAppInfo* app, const std::string& document) {
    const char* exec = g_app_info_get_commandline(app);
    if (!exec)
        return true;
    for (const Placement p : fileCodePlacements(exec)) {
        switch (p) {
        case Placement::Exact:
            break;
        case Placement::ShellText:
            // A double quote or backslash in the name takes the line's own
            // double quotes apart.
            if (document.find_first_of("\"\\") != std::string::npos)
                return false;
            break;
        case Placement::Bare:
            if (!shellInert(document))
                return false;
            break;
        }
    }
    return true;
}

// --- Starting -----------------------------------------------------------------

bool needsTerminal(GAppInfo* app) {
    return G_IS_DESKTOP_APP_INFO(app) &&
           g_desktop_app_info_get_boolean(G_DESKTOP_APP_INFO(app), "Terminal");
}

// A copy of a terminal program's entry that starts it inside Debian's
// terminal alternative; the library still expands the field codes.
GObjectPtr<GAppInfo> inTerminalEmulator(GAppInfo* app) {
    const OwnedText emulator(g_find_program_in_path("x-terminal-emulator"));
    const char* file = G_IS_DESKTOP_APP_INFO(app)
                           ? g_desktop_app_info_get_filename(G_DESKTOP_APP_INFO(app))
                           : nullptr;
    const char* exec = g_app_info_get_commandline(app);
    if (!emulator || !file || !exec)
        return nullptr;
    const OwnedKeyFile entry(g_key_file_new());
    if (!g_key_file_load_from_file(entry.get(), file, G_KEY_FILE_NONE, nullptr))
        return nullptr;
    const OwnedText quoted(g_shell_quote(emulator.get()));
    const std::string wrapped = std::string(quoted.get()) + " -e " + exec;
    g_key_file_set_string(entry.get(), G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_EXEC,
                          wrapped.c_str());
    g_key_file_set_boolean(entry.get(), G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_TERMINAL,
                           FALSE);
    GDesktopAppInfo* copy = g_desktop_app_info_new_from_keyfile(entry.get());
    return GObjectPtr<GAppInfo>(copy ? G_APP_INFO(copy) : nullptr);
}

struct Launch {
    GObjectPtr<GAppInfo> app;
    std::string uri;
    DesktopLauncher::Started started;
    bool inEmulator = false;
};

void start(std::unique_ptr<Launch> launch);

void launched(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Launch> launch(static_cast<Launch*>(data));
    GError* error = nullptr;
    const bool ok = g_app_info_launch_uris_finish(G_APP_INFO(source), result, &error);
    // The library says only "failed" when it knows no installed terminal.
    const bool noTerminal = !ok && error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_FAILED) &&
                            needsTerminal(launch->app.get());
    g_clear_error(&error);
    if (noTerminal && !launch->inEmulator) {
        if (GObjectPtr<GAppInfo> copy = inTerminalEmulator(launch->app.get())) {
            launch->app = std::move(copy);
            launch->inEmulator = true;
            start(std::move(launch));
            return;
        }
    }
    launch->started(ok);
}

void start(std::unique_ptr<Launch> launch) {
    GList uris = {launch->uri.data(), nullptr, nullptr};
    GAppInfo* app = launch->app.get();
    g_app_info_launch_uris_async(app, &uris, nullptr, nullptr, launched, launch.release());
}

void launch(GObjectPtr<GAppInfo> app, const std::string& document,
            DesktopLauncher::Started started) {
    if (!app || !documentSurvives(app.get(), document)) {
        started(false);
        return;
    }
    const GObjectPtr<GFile> file(g_file_new_for_path(document.c_str()));
    const OwnedText uri(g_file_get_uri(file.get()));
    auto l = std::make_unique<Launch>();
    l->app = std::move(app);
    l->uri = uri.get();
    l->started = std::move(started);
    start(std::move(l));
}

// What a bounded wait learns of a start; shared with the start's callback,
// which may come after the wait.
struct Answer {
    bool done = false;
    bool started = false;
};

// Runs a private main context from the default one until the start that was
// waited for has answered.
struct FinishLater {
    GMainContext* context;
    std::shared_ptr<Answer> answer;
};

gboolean pumpPrivateContext(gpointer data) {
    auto* later = static_cast<FinishLater*>(data);
    g_main_context_push_thread_default(later->context);
    while (g_main_context_iteration(later->context, FALSE)) {
    }
    g_main_context_pop_thread_default(later->context);
    if (!later->answer->done)
        return G_SOURCE_CONTINUE;
    g_main_context_unref(later->context);
    delete later;
    return G_SOURCE_REMOVE;
}

} // namespace

std::optional<DesktopApplication> DesktopLauncher::defaultApplication(const std::string& mimeType) {
    const GObjectPtr<GAppInfo> app(g_app_info_get_default_for_type(mimeType.c_str(), FALSE));
    if (!app)
        return std::nullopt;
    return describe(app.get());
}

void DesktopLauncher::openWithDefaultApplication(const std::string& mimeType,
                                                 const std::string& document, Started started) {
    launch(GObjectPtr<GAppInfo>(g_app_info_get_default_for_type(mimeType.c_str(), FALSE)), document,
           std::move(started));
}

void DesktopLauncher::openWithEntry(const std::string& entryFile, const std::string& document,
                                    Started started) {
    GDesktopAppInfo* app = g_desktop_app_info_new_from_filename(entryFile.c_str());
    launch(GObjectPtr<GAppInfo>(app ? G_APP_INFO(app) : nullptr), document, std::move(started));
}

bool DesktopLauncher::openDocument(const std::string& document) {
    const GObjectPtr<GFile> file(g_file_new_for_path(document.c_str()));
    GObjectPtr<GAppInfo> app(g_file_query_default_handler(file.get(), nullptr, nullptr));
    if (!app)
        return false;

    // The start runs on a context of its own, so waiting for it runs none
    // of the window's events.
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    auto answer = std::make_shared<Answer>();
    launch(std::move(app), document, [answer](bool started) {
        answer->done = true;
        answer->started = started;
    });
    bool waited = false;
    GSource* timeout = g_timeout_source_new(1000);
    g_source_set_callback(
        timeout,
        [](gpointer flag) -> gboolean {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &waited, nullptr);
    g_source_attach(timeout, context);
    while (!answer->done && !waited)
        g_main_context_iteration(context, TRUE);
    g_source_destroy(timeout);
    g_source_unref(timeout);
    while (g_main_context_iteration(context, FALSE)) {
    }
    g_main_context_pop_thread_default(context);

    if (answer->done) {
        g_main_context_unref(context);
        return answer->started;
    }
    // Still under way (a silent session bus): it is counted as started and
    // finishes from the window's event loop.
    g_timeout_add(50, pumpPrivateContext, new FinishLater{context, answer});
    return true;
}

} // namespace corvanta
