#include "MailMessage.h"

#include "common/Error.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace corvanta {

namespace {

// A header value on one line: breaks would start new headers.
std::string oneLine(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        out += (c == '\r' || c == '\n') ? ' ' : c;
    return out;
}

// A file name inside a quoted header parameter.
std::string quotedName(const std::string& s) {
    std::string out;
    for (char c : oneLine(s))
        out += (c == '"' || c == '\\') ? '_' : c;
    return out;
}

bool isAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

// Non-ASCII header text in the encoded-word form mail readers understand.
std::string headerText(const std::string& s) {
    const std::string line = oneLine(s);
    return isAscii(line) ? line : "=?UTF-8?B?" + base64(line) + "?=";
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Error(err::FileNotFound);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

std::string base64(const std::string& bytes) {
    static const char* const kDigits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += kDigits[v & 63];
    }
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string buildMimeMessage(const MailMessage& m, const std::string& boundary) {
    std::ostringstream out;
    out << "To: " << oneLine(m.recipient) << "\r\n";
    out << "Subject: " << headerText(m.subject) << "\r\n";
    if (m.returnReceipt && !m.receiptTo.empty())
        out << "Disposition-Notification-To: " << oneLine(m.receiptTo) << "\r\n";
    out << "MIME-Version: 1.0\r\n";
    out << "Content-Type: multipart/mixed; boundary=\"" << boundary << "\"\r\n\r\n";
    out << "--" << boundary << "\r\n";
    out << "Content-Type: text/plain; charset=UTF-8\r\n\r\n";
    out << m.noteText << "\r\n";
    for (const MailAttachment& a : m.attachments) {
        const std::string body = base64(readFile(a.path));
        out << "--" << boundary << "\r\n";
        out << "Content-Type: application/octet-stream; name=\"" << quotedName(a.name) << "\"\r\n";
        out << "Content-Transfer-Encoding: base64\r\n";
        out << "Content-Disposition: attachment; filename=\"" << quotedName(a.name) << "\"\r\n\r\n";
        for (size_t i = 0; i < body.size(); i += 76)
            out << body.substr(i, 76) << "\r\n";
    }
    out << "--" << boundary << "--\r\n";
    return out.str();
}

} // namespace corvanta
