#include "DesktopLauncher.h"

// GLib's headers come alone: this file includes no Qt header, whose
// "signals" keyword would clash with them.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <glib/gstdio.h>

#include "EventLoopTimer.h"
#include "FileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <utility>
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

// --- Debian's terminal ----------------------------------------------------------
//
// x-terminal-emulator is whichever terminal the system chose, and terminals
// read what follows "-e" in their own ways: some run the words as they are,
// others join them with blanks and split the line again by shell quoting or
// by blanks. So the terminal gets words that no such reading changes:
// /bin/sh and the name of a one-time script of ours, a name no shell reads as
// anything but one word. The script removes itself and execs the program
// with the very words the library would have given it.

// A word for a shell, quoted so the shell reads it as it is.
std::string shellQuoted(const std::string& word) {
    const OwnedText quoted(g_shell_quote(word.c_str()));
    return quoted.get();
}

// A word of an Exec line that stands for itself: quoted for the shell rules
// the line is split by, its "%" doubled so it is no field code.
std::string execWord(const std::string& word) {
    std::string out;
    for (const char c : shellQuoted(word)) {
        out += c;
        if (c == '%')
            out += '%';
    }
    return out;
}

// What the library puts in place of a file code for the document `uri`
// ("" for nothing).
std::string expandedDocument(char code, const std::string& uri) {
    const GObjectPtr<GFile> file(g_file_new_for_uri(uri.c_str()));
    const OwnedText path(g_file_get_path(file.get()));
    switch (code) {
    case 'u':
    case 'U':
        return shellQuoted(uri);
    case 'f':
    case 'F':
        return path ? shellQuoted(path.get()) : std::string();
    case 'd':
    case 'D':
        if (path) {
            const OwnedText folder(g_path_get_dirname(path.get()));
            return shellQuoted(folder.get());
        }
        return {};
    case 'n':
    case 'N':
        if (path) {
            const OwnedText name(g_path_get_basename(path.get()));
            return shellQuoted(name.get());
        }
        return {};
    default:
        return {};
    }
}

// The library hands a "%u" program a local path where there is one, unless
// the entry asks otherwise.
std::string expandedDocument(char code, const std::string& uri, bool noLocalPaths) {
    const bool preferPath = !noLocalPaths && (code == 'u' || code == 'U');
    if (!preferPath || uri.find('#') != std::string::npos)
        return expandedDocument(code, uri);
    const std::string path = expandedDocument(code == 'u' ? 'f' : 'F', uri);
    return path.empty() ? expandedDocument(code, uri) : path;
}

// The words the library starts the program of `info` with for the one
// document `uri`: the Exec line, each field code expanded as the library
// expands it, split by GLib's shell rules. Empty when the line cannot be
// split.
std::vector<std::string> commandFor(GDesktopAppInfo* info, const std::string& uri) {
    const char* exec = g_app_info_get_commandline(G_APP_INFO(info));
    if (!exec)
        return {};
    const bool noLocalPaths = g_desktop_app_info_get_boolean(info, "X-GIO-NoFuse");
    bool documentPlaced = false;
    std::string line;
    for (const char* p = exec; *p; ++p) {
        if (p[0] != '%' || p[1] == '\0') {
            line += *p;
            continue;
        }
        const char code = *++p;
        switch (code) {
        case 'f':
        case 'F':
        case 'u':
        case 'U':
        case 'd':
        case 'D':
        case 'n':
        case 'N':
            if (!documentPlaced)
                line += expandedDocument(code, uri, noLocalPaths);
            documentPlaced = true;
            break;
        case 'i':
            if (OwnedText icon{g_desktop_app_info_get_locale_string(info, "Icon")}) {
                std::string name = icon.get();
                // The library drops an image file's extension from a themed
                // icon's name.
                const size_t dot = name.rfind('.');
                if (!g_path_is_absolute(name.c_str()) && dot != std::string::npos) {
                    const std::string ext = name.substr(dot);
                    if (ext == ".png" || ext == ".xpm" || ext == ".svg")
                        name.erase(dot);
                }
                line += "--icon " + shellQuoted(name);
            }
            break;
        case 'c':
            if (const char* name = g_app_info_get_name(G_APP_INFO(info)))
                line += shellQuoted(name);
            break;
        case 'k':
            if (const char* file = g_desktop_app_info_get_filename(info))
                line += shellQuoted(file);
            break;
        case '%':
            line += '%';
            break;
        default:
            break; // a code the library expands to nothing
        }
    }
    // An entry that names no file is given the document at the end.
    if (!documentPlaced)
        line += ' ' + expandedDocument('f', uri, noLocalPaths);
    int argc = 0;
    char** argv = nullptr;
    if (!g_shell_parse_argv(line.c_str(), &argc, &argv, nullptr))
        return {};
    const OwnedStrv words(argv);
    return std::vector<std::string>(argv, argv + argc);
}

// One-time scripts not yet removed by a timer; whatever is left goes when
// the program ends.
std::vector<std::string>& scriptsLeft() {
    static struct Scripts {
        std::vector<std::string> names;
        ~Scripts() {
            for (const std::string& name : names)
                g_remove(name.c_str());
        }
    } scripts;
    return scripts.names;
}

void removeScript(const std::string& script) {
    auto& left = scriptsLeft();
    std::erase(left, script);
    g_remove(script.c_str());
}

// How long a terminal is given to run its script.
constexpr int kScriptLifetimeMs = 60000;

void removeScriptLater(const std::string& script) {
    EventLoopTimer::repeat(kScriptLifetimeMs, [script] {
        removeScript(script);
        return false;
    });
}

std::string removerProgram() {
    if (const OwnedText rm{g_find_program_in_path("rm")})
        return rm.get();
    for (const char* rm : {"/usr/bin/rm", "/bin/rm"})
        if (g_file_test(rm, G_FILE_TEST_IS_EXECUTABLE))
            return rm;
    return "rm";
}

// --- Where the script goes ----------------------------------------------------
//
// The terminal opens the script by its name, later and in a process of its
// own. Whoever may write to its folder may put a file of their own under that
// name (replacing a file is a right of the folder, whatever the file's mode),
// and whoever may change a folder above it may put another folder in its
// place. So the script goes only into a folder that the effective user owns
// and no one else may write to, reached from "/" through folders that only
// root or the user may change (or sticky ones of root's or the user's, where
// no one else can move the next folder away). The folders are checked as they are opened
// one below the other, links refused, and the script is made in the folder
// that was checked.

// A file descriptor, closed when it goes.
class OwnedFd {
public:
    explicit OwnedFd(int fd) : m_fd(fd) {}
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    ~OwnedFd() { reset(-1); }
    int get() const { return m_fd; }
    void reset(int fd) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// The user's runtime folder by the XDG rules: XDG_RUNTIME_DIR when it names
// an absolute path (a relative one counts as unset), otherwise GLib's
// replacement, the user's cache folder, made when it is missing. Read anew
// each time.
std::string runtimeFolder() {
    const char* runtime = g_getenv("XDG_RUNTIME_DIR");
    if (runtime && g_path_is_absolute(runtime))
        return runtime;
    const char* cache = g_getenv("XDG_CACHE_HOME");
    const std::string folder = cache && g_path_is_absolute(cache)
                                   ? std::string(cache)
                                   : std::string(g_get_home_dir()) + "/.cache";
    g_mkdir(folder.c_str(), 0700);
    return folder;
}

// Opens `folder`, its links resolved, when no one but the effective user can
// change what is in it; -1 otherwise. `resolved` takes the path it opened.
int openUsersOwnFolder(const std::string& folder, std::string& resolved) {
    char* real = ::realpath(folder.c_str(), nullptr);
    if (!real)
        return -1;
    resolved = real;
    ::free(real);
    const uid_t user = ::geteuid();
    auto othersMayChange = [user](const struct stat& st, bool last) {
        const bool othersWrite = (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
        if (last)
            return st.st_uid != user || othersWrite;
        return (st.st_uid != 0 && st.st_uid != user) || (othersWrite && !(st.st_mode & S_ISVTX));
    };
    OwnedFd at(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    for (size_t from = 1;;) {
        const bool last = from >= resolved.size();
        struct stat st {};
        if (at.get() < 0 || ::fstat(at.get(), &st) != 0 || !S_ISDIR(st.st_mode) ||
            othersMayChange(st, last))
            return -1;
        if (last)
            return at.release();
        const size_t end = std::min(resolved.find('/', from), resolved.size());
        const std::string name = resolved.substr(from, end - from);
        at.reset(::openat(at.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        from = end + 1;
    }
}

// Makes a new file "corvanta-viewer-" and six letters or digits in the
// folder `folderFd`, for the user alone; its descriptor, or -1. `name` takes
// its name.
int makeScriptFile(int folderFd, std::string& name) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = "corvanta-viewer-";
        for (int i = 0; i < 6; ++i)
            name += kLetters[g_random_int_range(0, sizeof kLetters - 1)];
        const int fd = ::openat(folderFd, name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Writes a script in the user's runtime folder that removes itself, goes
// into `folder` (unless "") and execs `command`; its path, or "" when the
// runtime folder is not the user's own or has a name of other than inert
// characters, or the script could not be written.
std::string writeScript(const std::vector<std::string>& command, const std::string& folder) {
    std::string runtime;
    const OwnedFd runtimeFd(openUsersOwnFolder(runtimeFolder(), runtime));
    if (runtimeFd.get() < 0 || !shellInert(runtime))
        return {};
    std::string file;
    const int fd = makeScriptFile(runtimeFd.get(), file);
    if (fd < 0)
        return {};
    const std::string name = (runtime == "/" ? "" : runtime) + "/" + file;
    scriptsLeft().push_back(name);
    std::string text = shellQuoted(removerProgram()) + " -f -- " + shellQuoted(name) + "\n";
    if (!folder.empty())
        text += "cd " + shellQuoted(folder) + " || exit 1\n";
    text += "exec";
    for (const std::string& word : command)
        text += ' ' + shellQuoted(word);
    text += '\n';
    const bool written = FileWriter::writeAll(fd, text) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        removeScript(name);
        return {};
    }
    return name;
}

// A copy of a terminal program's entry that starts it for `uri` inside
// Debian's terminal alternative through a one-time script (`script` names
// it); none when that cannot be done. The copy keeps the entry's other keys
// (its working folder among them) and takes no document of its own.
GObjectPtr<GAppInfo> inTerminalEmulator(GAppInfo* app, const std::string& uri,
                                        std::string& script) {
    if (!G_IS_DESKTOP_APP_INFO(app))
        return nullptr;
    GDesktopAppInfo* info = G_DESKTOP_APP_INFO(app);
    const OwnedText emulator(g_find_program_in_path("x-terminal-emulator"));
    const char* file = g_desktop_app_info_get_filename(info);
    if (!emulator || !file)
        return nullptr;
    const std::vector<std::string> command = commandFor(info, uri);
    if (command.empty())
        return nullptr;
    const OwnedKeyFile entry(g_key_file_new());
    if (!g_key_file_load_from_file(entry.get(), file, G_KEY_FILE_NONE, nullptr))
        return nullptr;
    const OwnedText folder(g_key_file_get_string(entry.get(), G_KEY_FILE_DESKTOP_GROUP,
                                                 G_KEY_FILE_DESKTOP_KEY_PATH, nullptr));
    script = writeScript(command, text(folder.get()));
    if (script.empty())
        return nullptr;
    const std::string wrapped = execWord(emulator.get()) + " -e /bin/sh " + execWord(script);
    g_key_file_set_string(entry.get(), G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_EXEC,
                          wrapped.c_str());
    g_key_file_set_boolean(entry.get(), G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_TERMINAL,
                           FALSE);
    GDesktopAppInfo* copy = g_desktop_app_info_new_from_keyfile(entry.get());
    if (!copy) {
        removeScript(script);
        script.clear();
        return nullptr;
    }
    return GObjectPtr<GAppInfo>(G_APP_INFO(copy));
}

// --- Starting -----------------------------------------------------------------

bool needsTerminal(GAppInfo* app) {
    return G_IS_DESKTOP_APP_INFO(app) &&
           g_desktop_app_info_get_boolean(G_DESKTOP_APP_INFO(app), "Terminal");
}

struct Launch {
    GObjectPtr<GAppInfo> app;
    std::string uri; // "" for a copy that names its document itself
    DesktopLauncher::Started started;
    std::string script; // the one-time script of a start in the terminal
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
    if (noTerminal && launch->script.empty()) {
        std::string script;
        if (GObjectPtr<GAppInfo> copy =
                inTerminalEmulator(launch->app.get(), launch->uri, script)) {
            launch->app = std::move(copy);
            launch->uri.clear();
            launch->script = script;
            start(std::move(launch));
            return;
        }
    }
    if (!launch->script.empty()) {
        // A terminal that was started runs the script, which removes itself;
        // one that never does is given a while.
        if (ok)
            removeScriptLater(launch->script);
        else
            removeScript(launch->script);
    }
    launch->started(ok);
}

void start(std::unique_ptr<Launch> launch) {
    GList uris = {launch->uri.data(), nullptr, nullptr};
    GList* documents = launch->uri.empty() ? nullptr : &uris;
    GAppInfo* app = launch->app.get();
    g_app_info_launch_uris_async(app, documents, nullptr, nullptr, launched, launch.release());
}

// A start under way on a main context of its own, whose callbacks come there
// and nowhere else: the start needs nobody to run the thread's default
// context (Qt runs none with QT_NO_GLIB=1).
struct PrivateStart {
    GMainContext* context = g_main_context_new();
    bool done = false;
    bool started = false;

    PrivateStart() = default;
    PrivateStart(const PrivateStart&) = delete;
    PrivateStart& operator=(const PrivateStart&) = delete;
    ~PrivateStart() { g_main_context_unref(context); }

    // Runs what is ready on the context.
    void runReady() {
        g_main_context_push_thread_default(context);
        while (g_main_context_iteration(context, FALSE)) {
        }
        g_main_context_pop_thread_default(context);
    }
};

// How long a start may hold the window before it goes on in the background.
constexpr unsigned kWaitMs = 1000;

// Starts `app` with the local file `document` and waits for the answer a
// second at most, running nothing but the start meanwhile. `started` comes
// before the return when the answer is in by then; otherwise the event loop
// keeps the start running and `started` comes once it answers.
void launch(GObjectPtr<GAppInfo> app, const std::string& document,
            DesktopLauncher::Started started) {
    if (!app || !documentSurvives(app.get(), document)) {
        started(false);
        return;
    }
    const GObjectPtr<GFile> file(g_file_new_for_path(document.c_str()));
    const OwnedText uri(g_file_get_uri(file.get()));
    auto run = std::make_shared<PrivateStart>();
    auto l = std::make_unique<Launch>();
    l->app = std::move(app);
    l->uri = uri.get();
    l->started = [run](bool ok) {
        run->done = true;
        run->started = ok;
    };

    g_main_context_push_thread_default(run->context);
    start(std::move(l));
    bool waited = false;
    GSource* timeout = g_timeout_source_new(kWaitMs);
    g_source_set_callback(
        timeout,
        [](gpointer flag) -> gboolean {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &waited, nullptr);
    g_source_attach(timeout, run->context);
    while (!run->done && !waited)
        g_main_context_iteration(run->context, TRUE);
    g_source_destroy(timeout);
    g_source_unref(timeout);
    g_main_context_pop_thread_default(run->context);
    run->runReady();

    if (run->done) {
        started(run->started);
        return;
    }
    // A silent session bus, say: the window goes on, and the start with it.
    EventLoopTimer::repeat(50, [run, started = std::move(started)] {
        run->runReady();
        if (!run->done)
            return true;
        started(run->started);
        return false;
    });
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
    auto answer = std::make_shared<std::optional<bool>>();
    launch(std::move(app), document, [answer](bool started) { *answer = started; });
    // A start still under way after the wait counts as started.
    return answer->value_or(true);
}

} // namespace corvanta
