#include "ViewerProbe.h"

#include "FileAssociation.h"
#include "common/AppPath.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace corvanta {

namespace {

// Desktop files are small; the bound keeps a stray huge file out of memory.
constexpr qint64 kMaxDesktopFileBytes = 1024 * 1024;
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

// A desktop file's string value: "\s", "\n", "\t", "\r" and "\\" read back.
std::string unescapeDesktopValue(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const char next = value[++i];
        switch (next) {
        case 's':
            out += ' ';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            out += next;
            break;
        }
    }
    return out;
}

std::string resolveProgram(const std::string& program) {
    if (program.empty())
        return {};
    const QString name = QString::fromStdString(program);
    if (program.front() == '/') {
        const QFileInfo info(name);
        return info.isFile() && info.isExecutable() ? program : std::string();
    }
    if (program.find('/') != std::string::npos)
        return {};
    return QStandardPaths::findExecutable(name).toStdString();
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

std::string desktopEntryExec(const std::string& desktopFile) {
    QFile file(QString::fromStdString(desktopFile));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxDesktopFileBytes)
        return {};
    const QByteArray content = file.read(kMaxDesktopFileBytes);
    bool inMainGroup = false;
    for (const QByteArray& rawLine : content.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup)
            continue;
        const qsizetype eq = line.indexOf('=');
        if (eq < 0 || line.left(eq).trimmed() != "Exec")
            continue;
        return unescapeDesktopValue(line.mid(eq + 1).trimmed().toStdString());
    }
    return {};
}

std::vector<std::string> splitDesktopExec(const std::string& exec) {
    std::vector<std::string> args;
    std::string current;
    bool haveArg = false;
    bool quoted = false;
    const size_t n = exec.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = exec[i];
        if (c == '%' && i + 1 < n) {
            // "%%" is a percent sign; any other field code is dropped.
            if (exec[++i] == '%') {
                current += '%';
                haveArg = true;
            }
            continue;
        }
        if (quoted) {
            if (c == '\\' && i + 1 < n && std::strchr("\"`$\\", exec[i + 1]) != nullptr)
                current += exec[++i];
            else if (c == '"')
                quoted = false;
            else
                current += c;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n') {
            if (haveArg)
                args.push_back(current);
            current.clear();
            haveArg = false;
        } else if (c == '"') {
            quoted = true;
            haveArg = true;
        } else if (c == '\\' && i + 1 < n) {
            current += exec[++i];
            haveArg = true;
        } else {
            current += c;
            haveArg = true;
        }
    }
    if (haveArg)
        args.push_back(current);
    return args;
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

std::string FindAssociatedViewer(const std::string& kind, int timeoutMs) {
    const bool text = kind == "Text";
    const ProbeFile probe(AppPath() + (text ? "/tmp00000001.txt" : "/tmp00000001.HTM"));
    const std::string desktopId = queryDefaultApplication(
        text ? QStringLiteral("text/plain") : QStringLiteral("text/html"), timeoutMs);
    const std::string entry = findDesktopEntry(desktopId);
    if (entry.empty())
        return {};
    // The entry is only checked here: an entry whose program is not
    // installed opens nothing. Starting it is left to the opener.
    const std::vector<std::string> args = splitDesktopExec(desktopEntryExec(entry));
    if (args.empty() || resolveProgram(args.front()).empty())
        return {};
    return desktopOpener();
}

std::string desktopOpener() {
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open")).toStdString();
}

} // namespace corvanta
