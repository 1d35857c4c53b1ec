#include "ViewerProbe.h"

#include "common/AppPath.h"
#include "common/Error.h"
#include "platform/DesktopLauncher.h"
#include "platform/FileWriter.h"

#include <QProcess>
#include <QString>

#include <filesystem>

namespace corvanta {

namespace {

// The probe file lies in the program folder only while the desktop is asked.
// Once this probe has written it, it is removed however the probe ends; a
// file the probe could not write is left alone.
class ProbeFile {
public:
    explicit ProbeFile(std::string path) : m_path(std::move(path)) {
        try {
            FileWriter::replaceWith(m_path, "\"<HTML> <\\HTML>\"\r\n");
            m_owned = true;
        } catch (const Error&) {
            // A closed program folder or a full disk: the desktop is asked
            // all the same.
        }
    }
    ~ProbeFile() {
        std::error_code ec;
        if (m_owned)
            std::filesystem::remove(m_path, ec);
    }
    ProbeFile(const ProbeFile&) = delete;
    ProbeFile& operator=(const ProbeFile&) = delete;

private:
    std::string m_path;
    bool m_owned = false;
};

bool isDesktopEntry(const std::string& path) {
    return path.ends_with(".desktop");
}

} // namespace

std::string viewerMimeType(const std::string& kind) {
    return kind == "Text" ? "text/plain" : "text/html";
}

std::string FindAssociatedViewer(const std::string& kind) {
    const ProbeFile probe(AppPath() + (kind == "Text" ? "/tmp00000001.txt" : "/tmp00000001.HTM"));
    const auto app = DesktopLauncher::defaultApplication(viewerMimeType(kind));
    if (!app)
        return {};
    // A wrapper's program (a shell, env) started with the document would
    // run the document itself: such an entry is named by its desktop entry.
    return app->directProgram.empty() ? app->entryFile : app->directProgram;
}

void startViewer(const std::string& kind, bool associated, const std::string& viewer,
                 const std::string& document, std::function<void(bool started)> started) {
    if (associated)
        DesktopLauncher::openWithDefaultApplication(viewerMimeType(kind), document,
                                                    std::move(started));
    else if (isDesktopEntry(viewer))
        DesktopLauncher::openWithEntry(viewer, document, std::move(started));
    else
        started(QProcess::startDetached(QString::fromStdString(viewer),
                                        {QString::fromStdString(document)}));
}

} // namespace corvanta
