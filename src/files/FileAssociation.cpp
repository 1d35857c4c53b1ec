#include "FileAssociation.h"

#include "common/MarkupEscape.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <cctype>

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
std::string writeWhole(const std::string& path, const QByteArray& content) {
    const QString file = qs(path);
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return "Cannot create the folder of " + path;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size() || !out.commit())
        return "Cannot write " + path + ": " + out.errorString().toStdString();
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

QByteArray iconPng() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    drawIcon().save(&buffer, "PNG");
    return bytes;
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
        problem = writeWhole(desktopEntryPath(), QByteArray::fromStdString(entry));
    if (problem.empty())
        problem = writeWhole(mimePackagePath(), QByteArray::fromStdString(package));
    if (!problem.empty())
        return fail(problem);
    updateMimeDatabase(mimeFolder());
    return true;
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
    return problem.empty() ? true : fail(problem);
}

std::string FileAssociation::openCommandFor(const std::string& program) {
    return quotedExecArgument(program) + " %f";
}

std::string FileAssociation::dataHome() {
    const QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (!home.isEmpty() && QDir::isAbsolutePath(home))
        return home.toStdString();
    return (QDir::homePath() + QStringLiteral("/.local/share")).toStdString();
}

std::string FileAssociation::mimePackagePath() {
    return mimeFolder() + "/packages/corvanta-vehicle.xml";
}

std::string FileAssociation::desktopEntryPath() {
    return dataHome() + "/applications/corvanta.desktop";
}

std::string FileAssociation::iconPath() {
    return dataHome() + "/icons/hicolor/48x48/apps/" + kIconName + ".png";
}

} // namespace corvanta
