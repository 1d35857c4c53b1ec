#include "DesktopLauncher.h"

// GLib's headers come alone: this file includes no Qt header, whose
// "signals" keyword would clash with them.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <memory>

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

std::string text(const char* s) {
    return s ? std::string(s) : std::string();
}

bool isFileCode(const char* argument) {
    const std::string a = argument;
    return a == "%f" || a == "%F" || a == "%u" || a == "%U";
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

bool launch(GAppInfo* app, const std::string& document) {
    const GObjectPtr<GFile> file(g_file_new_for_path(document.c_str()));
    GList files = {file.get(), nullptr, nullptr};
    GError* error = nullptr;
    const bool started = g_app_info_launch(app, &files, nullptr, &error);
    if (error)
        g_error_free(error);
    return started;
}

} // namespace

std::optional<DesktopApplication> DesktopLauncher::defaultApplication(const std::string& mimeType) {
    const GObjectPtr<GAppInfo> app(g_app_info_get_default_for_type(mimeType.c_str(), FALSE));
    if (!app)
        return std::nullopt;
    return describe(app.get());
}

bool DesktopLauncher::openWithDefaultApplication(const std::string& mimeType,
                                                 const std::string& document) {
    const GObjectPtr<GAppInfo> app(g_app_info_get_default_for_type(mimeType.c_str(), FALSE));
    return app && launch(app.get(), document);
}

bool DesktopLauncher::openWithEntry(const std::string& entryFile, const std::string& document) {
    const GObjectPtr<GDesktopAppInfo> app(g_desktop_app_info_new_from_filename(entryFile.c_str()));
    return app && launch(G_APP_INFO(app.get()), document);
}

bool DesktopLauncher::openDocument(const std::string& document) {
    const GObjectPtr<GFile> file(g_file_new_for_path(document.c_str()));
    const OwnedText uri(g_file_get_uri(file.get()));
    GError* error = nullptr;
    const bool started = g_app_info_launch_default_for_uri(uri.get(), nullptr, &error);
    if (error)
        g_error_free(error);
    return started;
}

} // namespace corvanta
