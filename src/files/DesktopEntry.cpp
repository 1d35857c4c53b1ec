#include "DesktopEntry.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cstring>
#include <string_view>

namespace corvanta {

namespace {

// Desktop files are small; the bound keeps a stray huge file out of memory.
constexpr qint64 kMaxDesktopFileBytes = 1024 * 1024;

// The field codes an Exec line may hold, deprecated ones included.
constexpr std::string_view kFieldCodes = "fFuUickdDnNvm";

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

// One argument of an Exec line as written: literal text and field codes.
struct ExecPiece {
    char code = 0; // 0: literal text
    std::string text;
};
using ExecWord = std::vector<ExecPiece>;

struct ExecLine {
    std::vector<ExecWord> words;
    bool valid = true; // false for an unknown field code, a lone "%" or an open quote
};

ExecLine parseExec(const std::string& exec) {
    ExecLine line;
    ExecWord word;
    bool haveWord = false;
    bool quoted = false;
    auto literal = [&](char c) {
        if (word.empty() || word.back().code != 0)
            word.push_back({});
        word.back().text += c;
        haveWord = true;
    };
    const size_t n = exec.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = exec[i];
        if (c == '%') {
            if (i + 1 == n) {
                line.valid = false;
                literal('%');
            } else if (const char code = exec[++i]; code == '%') {
                literal('%');
            } else if (kFieldCodes.find(code) != std::string_view::npos) {
                word.push_back({code, {}});
            } else {
                line.valid = false;
            }
            continue;
        }
        if (quoted) {
            if (c == '\\' && i + 1 < n && std::strchr("\"`$\\", exec[i + 1]) != nullptr)
                literal(exec[++i]);
            else if (c == '"')
                quoted = false;
            else
                literal(c);
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n') {
            if (haveWord || !word.empty())
                line.words.push_back(std::move(word));
            word.clear();
            haveWord = false;
        } else if (c == '"') {
            quoted = true;
            haveWord = true;
        } else if (c == '\\' && i + 1 < n) {
            literal(exec[++i]);
        } else {
            literal(c);
        }
    }
    if (quoted)
        line.valid = false;
    if (haveWord || !word.empty())
        line.words.push_back(std::move(word));
    return line;
}

} // namespace

DesktopEntry DesktopEntry::read(const std::string& file) {
    DesktopEntry entry;
    entry.m_file = file;
    QFile in(QString::fromStdString(file));
    if (!in.open(QIODevice::ReadOnly) || in.size() > kMaxDesktopFileBytes)
        return entry;
    const QByteArray content = in.read(kMaxDesktopFileBytes);
    bool inMainGroup = false;
    for (const QByteArray& rawLine : content.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (!inMainGroup || eq < 0)
            continue;
        // The first of two equal keys counts.
        entry.m_keys.try_emplace(line.left(eq).trimmed().toStdString(),
                                 unescapeDesktopValue(line.mid(eq + 1).trimmed().toStdString()));
    }
    return entry;
}

std::string DesktopEntry::value(const std::string& key) const {
    const auto it = m_keys.find(key);
    return it == m_keys.end() ? std::string() : it->second;
}

DesktopEntry::Start DesktopEntry::howToStart() const {
    const std::string tryExec = value("TryExec");
    if (!tryExec.empty() && resolveProgram(tryExec).empty())
        return Start::NotInstalled;
    if (value("Exec").empty())
        return value("DBusActivatable") == "true" ? Start::ThroughDesktop : Start::NotInstalled;
    bool valid = true;
    const std::vector<std::string> args = expand({}, &valid);
    if (args.empty() || resolveProgram(args.front()).empty())
        return Start::NotInstalled;
    // A terminal program needs the desktop's terminal; a line that breaks the
    // rules is left to the desktop to read as it does.
    if (value("Terminal") == "true" || !valid)
        return Start::ThroughDesktop;
    return Start::Directly;
}

std::vector<std::string> DesktopEntry::command(const std::string& document) const {
    bool valid = true;
    return expand(document, &valid);
}

std::vector<std::string> DesktopEntry::expand(const std::string& document, bool* valid) const {
    const ExecLine line = parseExec(value("Exec"));
    *valid = line.valid;
    // One document: it stands for the first file code, a list of files or
    // URLs included, and later file codes stand for nothing.
    bool documentPlaced = false;
    auto valueOf = [&](char code) -> std::string {
        switch (code) {
        case 'f':
        case 'F':
        case 'u':
        case 'U':
            if (documentPlaced)
                return {};
            documentPlaced = true;
            return document;
        case 'c':
            return value("Name");
        case 'k':
            return m_file;
        default: // %i inside an argument and the deprecated codes
            return {};
        }
    };
    std::vector<std::string> args;
    for (const ExecWord& word : line.words) {
        if (word.size() == 1 && word.front().code != 0) {
            // A code standing alone is as many arguments as it has values.
            const char code = word.front().code;
            const std::string icon = code == 'i' ? value("Icon") : std::string();
            if (!icon.empty()) {
                args.push_back("--icon");
                args.push_back(icon);
            } else if (std::string one = valueOf(code); !one.empty()) {
                args.push_back(std::move(one));
            }
            continue;
        }
        std::string arg;
        for (const ExecPiece& piece : word)
            arg += piece.code != 0 ? valueOf(piece.code) : piece.text;
        args.push_back(std::move(arg));
    }
    // An entry the desktop names for the type but that takes no file still
    // gets the document, as desktops hand it on.
    if (!documentPlaced && !document.empty())
        args.push_back(document);
    return args;
}

bool DesktopEntry::start(const std::string& document) const {
    if (howToStart() != Start::Directly)
        return false;
    const std::vector<std::string> args = command(document);
    QStringList arguments;
    for (size_t i = 1; i < args.size(); ++i)
        arguments.push_back(QString::fromStdString(args[i]));
    return QProcess::startDetached(QString::fromStdString(resolveProgram(args.front())), arguments,
                                   QString::fromStdString(value("Path")));
}

std::vector<std::string> DesktopEntry::splitExec(const std::string& exec) {
    DesktopEntry entry;
    entry.m_keys["Exec"] = exec;
    return entry.command({});
}

std::string DesktopEntry::resolveProgram(const std::string& program) {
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

} // namespace corvanta
