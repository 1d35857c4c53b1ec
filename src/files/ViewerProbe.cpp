#include "ViewerProbe.h"

#include "DesktopEntry.h"
#include "FileAssociation.h"
#include "common/AppPath.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <filesystem>
#include <fstream>

namespace corvanta {

namespace {

// The longest answer of xdg-mime we look at.
constexpr qsizetype kMaxAnswerBytes = 4096;

// The probe file lies in the program folder only while the desktop is asked.
// Once this probe has opened it, it is removed however the probe ends; a
// file the probe could not open is left alone.
class ProbeFile {
public:
    explicit ProbeFile(std::string path) : m_path(std::move(path)) {
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        m_owned = out.is_open();
        if (m_owned)
            out << "\"<HTML> <\\HTML>\"\r\n";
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

std::string firstLineTrimmed(const QByteArray& output) {
    QByteArray text = output.left(kMaxAnswerBytes);
    const qsizetype end = text.indexOf('\n');
    if (end >= 0)
        text.truncate(end);
    return text.trimmed().toStdString();
}

// The desktop's default application for a MIME type, as a desktop entry id.
std::string queryDefaultApplication(const QString& mimeType, int timeoutMs) {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return {};
    QProcess process;
    process.setProgram(xdgMime);
    process.setArguments({QStringLiteral("query"), QStringLiteral("default"), mimeType});
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(timeoutMs))
        return {};
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return firstLineTrimmed(process.readAllStandardOutput());
}

bool isPlainDesktopId(const std::string& id) {
    constexpr std::string_view suffix = ".desktop";
    if (id.size() <= suffix.size() || !id.ends_with(suffix))
        return false;
    if (id.front() == '.' || id.find('/') != std::string::npos ||
        id.find('\0') != std::string::npos)
        return false;
    return true;
}

QString fromEnvOr(const char* name, const QString& fallback) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

} // namespace

std::vector<std::string> desktopEntryFolders() {
    std::vector<std::string> folders;
    folders.push_back(FileAssociation::dataHome() + "/applications");

    const QString dirs = fromEnvOr("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    for (const QString& dir : dirs.split(u':', Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(dir))
            folders.push_back((dir + QStringLiteral("/applications")).toStdString());
    }
    return folders;
}

std::string findDesktopEntry(const std::string& desktopId) {
    if (!isPlainDesktopId(desktopId))
        return {};
    const QString id = QString::fromStdString(desktopId);
    for (const std::string& folder : desktopEntryFolders()) {
        const QString root = QString::fromStdString(folder);
        const QFileInfo direct(root + u'/' + id);
        if (direct.isFile())
            return direct.filePath().toStdString();
        if (!id.contains(u'-'))
            continue;
        // An entry in a sub-folder has the id of its relative path with "-"
        // for "/": kde/foo.desktop is "kde-foo.desktop".
        QDirIterator it(root, {QStringLiteral("*.desktop")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QString relative = path.mid(root.size() + 1);
            if (relative.replace(u'/', u'-') == id)
                return path.toStdString();
        }
    }
    return {};
}

std::string quoteDesktopExecArg(const std::string& arg) {
    std::string escapedPercent;
    for (const char c : arg) {
        escapedPercent += c;
        if (c == '%')
            escapedPercent += '%';
    }
    constexpr const char* reserved = " \t\n\"'\\><~|&;$*?#()`";
    if (!arg.empty() && arg.find_first_of(reserved) == std::string::npos)
        return escapedPercent;
    std::string out = "\"";
    for (const char c : escapedPercent) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

std::string defaultDesktopEntry(const std::string& kind, int timeoutMs) {
    const QString mimeType =
        kind == "Text" ? QStringLiteral("text/plain") : QStringLiteral("text/html");
    return findDesktopEntry(queryDefaultApplication(mimeType, timeoutMs));
}

std::string FindAssociatedViewer(const std::string& kind, int timeoutMs) {
    const ProbeFile probe(AppPath() + (kind == "Text" ? "/tmp00000001.txt" : "/tmp00000001.HTM"));
    const std::string entry = defaultDesktopEntry(kind, timeoutMs);
    if (entry.empty() ||
        DesktopEntry::read(entry).howToStart() == DesktopEntry::Start::NotInstalled)
        return {};
    return desktopOpener();
}

bool openInAssociatedViewer(const std::string& kind, const std::string& document, int timeoutMs) {
    const std::string file = defaultDesktopEntry(kind, timeoutMs);
    if (!file.empty()) {
        const DesktopEntry entry = DesktopEntry::read(file);
        switch (entry.howToStart()) {
        case DesktopEntry::Start::Directly:
            return entry.start(document);
        case DesktopEntry::Start::NotInstalled:
            return false;
        case DesktopEntry::Start::ThroughDesktop:
            break;
        }
    }
    const QString opener = QString::fromStdString(desktopOpener());
    return !opener.isEmpty() && QProcess::startDetached(opener, {QString::fromStdString(document)});
}

std::string desktopOpener() {
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open")).toStdString();
}

} // namespace corvanta
