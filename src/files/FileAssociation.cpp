#include "FileAssociation.h"

#include "common/Error.h"
#include "common/MarkupEscape.h"
#include "platform/FileWriter.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <vector>

namespace corvanta {

namespace {

constexpr int kIconSize = 48;
constexpr int kUpdateTimeoutMs = 10000;

// A value as a desktop file stores it.
std::string desktopEscaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Writes the whole file or leaves the old one; "" on success.
std::string writeWhole(const std::string& path, std::string_view content) {
    if (!QDir().mkpath(QFileInfo(qs(path)).absolutePath()))
        return "Cannot create the folder of " + path;
    try {
        FileWriter::replaceWith(path, content);
    } catch (const Error& e) {
        return e.description();
    }
    return {};
}

QImage drawIcon() {
    QImage image(kIconSize, kIconSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 48, 30), 2));
    p.setBrush(QColor(96, 112, 64));
    p.drawRoundedRect(QRectF(4, 20, 40, 14), 4, 4);  // hull
    p.drawRoundedRect(QRectF(14, 11, 18, 10), 3, 3); // turret
    p.drawLine(QPointF(32, 15), QPointF(44, 12));    // gun
    p.setBrush(QColor(50, 50, 50));
    for (const qreal x : {12.0, 24.0, 36.0})
        p.drawEllipse(QPointF(x, 37), 5, 5); // wheels
    p.end();
    return image;
}

std::string iconPng() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    drawIcon().save(&buffer, "PNG");
    return bytes.toStdString();
}

// Has the desktop's MIME database rebuilt from its packages; a missing tool
// leaves it as it is.
void updateMimeDatabase(const std::string& mimeFolder) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (tool.isEmpty() || !QFileInfo(qs(mimeFolder)).isDir())
        return;
    QProcess process;
    process.setProgram(tool);
    process.setArguments({qs(mimeFolder)});
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (process.waitForStarted(kUpdateTimeoutMs) && !process.waitForFinished(kUpdateTimeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
    }
}

// The folder `variable` names when it is an absolute path, else the one
// `underHome` names in the home folder.
std::string userFolder(const char* variable, const char* underHome) {
    const QString folder = qEnvironmentVariable(variable);
    if (!folder.isEmpty() && QDir::isAbsolutePath(folder))
        return folder.toStdString();
    return (QDir::homePath() + QLatin1String(underHome)).toStdString();
}

std::string mimeFolder() {
    return FileAssociation::dataHome() + "/mime";
}

// One argument written for an Exec value by the Desktop Entry rules: "%"
// doubled, and quoted (with the characters that stay special inside quotes
// escaped) when it holds a blank or a reserved character.
std::string quotedExecArgument(const std::string& arg) {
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

// --- The user's default applications (mimeapps.list) ------------------------
//
// The desktop reads the list as a key file: "[Group]" lines, "type=entries"
// lines whose value is a ";" list of desktop entry ids (the first one
// installed is the default), comments and blank lines. Only the line of our
// type in "[Default Applications]" is edited, by hand: the desktop's own
// writer rewrites the whole file and drops the user's comments, or all of
// it when a line does not parse.

constexpr std::string_view kDefaultsGroup = "[Default Applications]";
constexpr std::string_view kBlanks = " \t\r\n";

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The lines of `text`, each with its line break (the last may have none).
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        const size_t next = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, next - start));
        start = next;
    }
    return lines;
}

bool isBlank(std::string_view line) {
    return trimmed(line).empty();
}

bool isGroupHeader(std::string_view line) {
    return trimmed(line).starts_with('[');
}

bool isDefaultsHeader(std::string_view line) {
    return trimmed(line) == kDefaultsGroup;
}

// The key of a "key=value" line; "" for a comment, a header or a blank.
std::string_view keyOf(std::string_view line) {
    const std::string_view t = trimmed(line);
    const size_t equals = t.find('=');
    if (t.empty() || t.front() == '#' || t.front() == '[' || equals == std::string_view::npos)
        return {};
    return trimmed(t.substr(0, equals));
}

// A "type=entries" line cut where its entry list begins and ends, so that
// an edit of the list keeps the rest of the line as it was.
struct DefaultLine {
    std::string head; // through the "=" and the blanks after it
    std::vector<std::string> entries;
    std::string tail; // the blanks and the line break after the list

    explicit DefaultLine(const std::string& line) {
        const size_t equals = line.find('=');
        const size_t end = line.find_last_not_of(kBlanks) + 1;
        size_t begin = line.find_first_not_of(kBlanks, equals + 1);
        if (begin == std::string::npos || begin > end)
            begin = end;
        head = line.substr(0, begin);
        tail = line.substr(end);
        const std::string list = line.substr(begin, end - begin);
        for (size_t from = 0;;) {
            const size_t semicolon = list.find(';', from);
            entries.push_back(list.substr(from, semicolon - from));
            if (semicolon == std::string::npos)
                break;
            from = semicolon + 1;
        }
    }

    bool first(const std::string& id) const { return trimmed(entries.front()) == id; }
    // Takes `id` out; whether it was there.
    bool remove(const std::string& id) {
        return std::erase_if(entries, [&](const std::string& e) { return trimmed(e) == id; }) > 0;
    }
    bool namesNothing() const {
        return std::all_of(entries.begin(), entries.end(),
                           [](const std::string& e) { return trimmed(e).empty(); });
    }
    std::string text() const {
        std::string list;
        for (size_t i = 0; i < entries.size(); ++i)
            list += (i ? ";" : "") + entries[i];
        return head + list + tail;
    }
};

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line;
    return out;
}

// The list with `id` first in the default line of `type`; a list without
// such a line gains one at the end of its defaults group, or in a group of
// its own at its end.
std::string withOurDefault(const std::string& list, const std::string& type,
                           const std::string& id) {
    std::vector<std::string> lines = linesOf(list);
    bool inDefaults = false;
    bool found = false;
    int defaultsGroups = 0;
    std::optional<size_t> insertAt; // after the last key of the first defaults group
    for (size_t i = 0; i < lines.size(); ++i) {
        if (isGroupHeader(lines[i])) {
            inDefaults = isDefaultsHeader(lines[i]);
            if (inDefaults && ++defaultsGroups == 1)
                insertAt = i + 1;
            continue;
        }
        const std::string_view key = inDefaults ? keyOf(lines[i]) : std::string_view();
        if (key.empty())
            continue;
        if (defaultsGroups == 1)
            insertAt = i + 1;
        if (key != type)
            continue;
        found = true;
        DefaultLine line(lines[i]);
        if (line.first(id))
            continue;
        line.remove(id);
        if (line.namesNothing())
            line.entries.clear();
        line.entries.insert(line.entries.begin(), id);
        lines[i] = line.text();
    }
    if (found)
        return joined(lines);

    const std::string ours = type + "=" + id + "\n";
    if (insertAt) {
        if (!lines[*insertAt - 1].ends_with('\n'))
            lines[*insertAt - 1] += '\n';
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*insertAt), ours);
        return joined(lines);
    }
    if (!lines.empty() && !lines.back().ends_with('\n'))
        lines.back() += '\n';
    if (!lines.empty() && !isBlank(lines.back()))
        lines.push_back("\n");
    lines.push_back(std::string(kDefaultsGroup) + "\n");
    lines.push_back(ours);
    return joined(lines);
}

// The list with `id` taken out of the default line of `type`. The line goes
// when it named nothing else, and a defaults group left empty by that goes
// with the blank lines that set it apart.
std::string withoutOurDefault(const std::string& list, const std::string& type,
                              const std::string& id) {
    std::vector<std::string> kept;
    std::vector<bool> emptied; // per kept line: a defaults header that lost a line
    std::optional<size_t> header;
    for (std::string& text : linesOf(list)) {
        if (isGroupHeader(text)) {
            header = isDefaultsHeader(text) ? std::optional<size_t>(kept.size()) : std::nullopt;
        } else if (header && keyOf(text) == type) {
            DefaultLine line(text);
            if (line.remove(id)) {
                if (line.namesNothing()) {
                    emptied[*header] = true;
                    continue;
                }
                text = line.text();
            }
        }
        kept.push_back(std::move(text));
        emptied.push_back(false);
    }

    std::vector<std::string> out;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (emptied[i]) {
            size_t end = i + 1;
            while (end < kept.size() && isBlank(kept[end]))
                ++end;
            if (end == kept.size()) {
                while (!out.empty() && isBlank(out.back()))
                    out.pop_back();
                break;
            }
            if (isGroupHeader(kept[end])) {
                i = end - 1;
                continue;
            }
        }
        out.push_back(kept[i]);
    }
    return joined(out);
}

// Rewrites the user's list through `edit` when that changes it. A plain
// file left blank goes; a link (dotfile managers keep the list elsewhere)
// stays, and the file it names takes the change. "" on success.
template <typename Edit> std::string editDefaultApplications(Edit edit) {
    const std::string path = FileAssociation::mimeAppsListPath();
    QFile file(qs(path));
    std::string before;
    // A link whose file is gone counts as no list.
    if (QFileInfo::exists(qs(path))) {
        if (!file.open(QIODevice::ReadOnly))
            return "Cannot read " + path + ": " + file.errorString().toStdString();
        before = file.readAll().toStdString();
        file.close();
    }
    const std::string after = edit(before);
    if (after == before)
        return {};
    if (isBlank(after) && !QFileInfo(qs(path)).isSymLink()) {
        if (!file.remove())
            return "Cannot remove " + path + ": " + file.errorString().toStdString();
        return {};
    }
    return writeWhole(path, after);
}

} // namespace

void FileAssociation::setExtension(const std::string& extension) {
    std::string lower;
    for (const char c : extension)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!lower.empty() && lower.front() != '.')
        lower.insert(lower.begin(), '.');
    m_extension = std::move(lower);
}

bool FileAssociation::fail(std::string message) {
    m_lastError = std::move(message);
    return false;
}

bool FileAssociation::SetAssociation() {
    m_lastError.clear();
    if (m_extension.empty())
        return fail("No extension specified for {GetAssocation} method.");

    std::string package = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info "
                          "xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"" +
                          std::string(kMimeType) + "\">\n";
    if (!m_description.empty())
        package += "    <comment>" + MarkupEscaped(m_description) + "</comment>\n";
    package += "    <glob pattern=\"*" + MarkupEscaped(m_extension) + "\"/>\n";
    if (!m_defaultIcon.empty())
        package += "    <icon name=\"" + MarkupEscaped(m_defaultIcon) + "\"/>\n";
    package += "  </mime-type>\n</mime-info>\n";

    std::string entry = "[Desktop Entry]\n"
                        "Type=Application\n"
                        "Name=Corvanta\n";
    if (!m_openCommand.empty())
        entry += "Exec=" + desktopEscaped(m_openCommand) + "\n";
    if (!m_defaultIcon.empty())
        entry += "Icon=" + desktopEscaped(m_defaultIcon) + "\n";
    entry += "MimeType=" + std::string(kMimeType) +
             ";\n"
             "NoDisplay=true\n"
             "Terminal=false\n";

    std::string problem = writeWhole(iconPath(), iconPng());
    if (problem.empty())
        problem = writeWhole(desktopEntryPath(), entry);
    if (problem.empty())
        problem = writeWhole(mimePackagePath(), package);
    if (!problem.empty())
        return fail(problem);
    updateMimeDatabase(mimeFolder());
    problem = editDefaultApplications(
        [](const std::string& list) { return withOurDefault(list, kMimeType, kDesktopEntryId); });
    return problem.empty() ? true : fail(problem);
}

bool FileAssociation::DeleteWOXAssociation() {
    m_lastError.clear();
    std::string problem;
    for (const std::string& path : {mimePackagePath(), desktopEntryPath(), iconPath()}) {
        QFile file(qs(path));
        if (file.exists() && !file.remove() && problem.empty())
            problem = "Cannot remove " + path + ": " + file.errorString().toStdString();
    }
    updateMimeDatabase(mimeFolder());
    const std::string listProblem = editDefaultApplications([](const std::string& list) {
        return withoutOurDefault(list, kMimeType, kDesktopEntryId);
    });
    if (problem.empty())
        problem = listProblem;
    return problem.empty() ? true : fail(problem);
}

std::string FileAssociation::openCommandFor(const std::string& program) {
    return quotedExecArgument(program) + " %f";
}

std::string FileAssociation::dataHome() {
    return userFolder("XDG_DATA_HOME", "/.local/share");
}

std::string FileAssociation::mimePackagePath() {
    return mimeFolder() + "/packages/corvanta-vehicle.xml";
}

std::string FileAssociation::desktopEntryPath() {
    return dataHome() + "/applications/" + kDesktopEntryId;
}

std::string FileAssociation::iconPath() {
    return dataHome() + "/icons/hicolor/48x48/apps/" + kIconName + ".png";
}

std::string FileAssociation::configHome() {
    return userFolder("XDG_CONFIG_HOME", "/.config");
}

std::string FileAssociation::mimeAppsListPath() {
    return configHome() + "/mimeapps.list";
}

} // namespace corvanta
