#include "MailMessage.h"

#include "common/Error.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <vector>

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

// Bytes of text in one encoded word: 48 base64 digits, 60 characters in all,
// well inside the 75 an encoded word may have.
constexpr size_t kWordBytes = 36;
// Characters of one section of an RFC 2231 parameter, so that each header
// line stays under 78 characters.
constexpr size_t kSectionChars = 54;

bool startsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// The end of the UTF-8 character that starts at `i`.
size_t characterEnd(const std::string& s, size_t i) {
    size_t end = i + 1;
    while (end < s.size() && !startsCharacter(s[end]))
        ++end;
    return end;
}

// RFC 2047: UTF-8 text as encoded words, each cut where a character begins,
// on folded lines.
std::string encodedWords(const std::string& s) {
    std::string out;
    std::string piece;
    auto flush = [&] {
        if (!out.empty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + base64(piece) + "?=";
        piece.clear();
    };
    for (size_t i = 0; i < s.size();) {
        const size_t end = characterEnd(s, i);
        if (!piece.empty() && piece.size() + (end - i) > kWordBytes)
            flush();
        piece.append(s, i, end - i);
        i = end;
    }
    if (!piece.empty() || out.empty())
        flush();
    return out;
}

// Non-ASCII header text in the encoded-word form mail readers understand.
std::string headerText(const std::string& s) {
    const std::string line = oneLine(s);
    return isAscii(line) ? line : encodedWords(line);
}

bool isAttributeChar(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("!#$&+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

// RFC 2231: a parameter value in UTF-8, percent-encoded, in numbered
// sections when it is long ("; " and the line folding before each included).
std::string extendedParameter(const std::string& name, const std::string& value) {
    static const char* const kHex = "0123456789ABCDEF";
    std::vector<std::string> sections(1);
    for (size_t i = 0; i < value.size();) {
        const size_t end = characterEnd(value, i);
        std::string piece;
        for (size_t k = i; k < end; ++k) {
            const auto c = static_cast<unsigned char>(value[k]);
            if (isAttributeChar(c)) {
                piece += static_cast<char>(c);
            } else {
                piece += '%';
                piece += kHex[c >> 4];
                piece += kHex[c & 15];
            }
        }
        if (!sections.back().empty() && sections.back().size() + piece.size() > kSectionChars)
            sections.emplace_back();
        sections.back() += piece;
        i = end;
    }
    if (sections.size() == 1)
        return ";\r\n " + name + "*=UTF-8''" + sections[0];
    std::string out;
    for (size_t i = 0; i < sections.size(); ++i)
        out += ";\r\n " + name + "*" + std::to_string(i) + "*=" + (i == 0 ? "UTF-8''" : "") +
               sections[i];
    return out;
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

std::string singleMailAddress(const std::string& text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos)
        return {};
    const std::string address = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    // Mail systems read ",", ";" and blanks as the breaks of a list.
    if (address.find_first_of(",; \t\r\n") != std::string::npos)
        return {};
    return address;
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
        const std::string name = oneLine(a.name);
        if (isAscii(name)) {
            out << "Content-Type: application/octet-stream; name=\"" << quotedName(name)
                << "\"\r\n";
            out << "Content-Transfer-Encoding: base64\r\n";
            out << "Content-Disposition: attachment; filename=\"" << quotedName(name)
                << "\"\r\n\r\n";
        } else {
            // Readers take filename* (RFC 2231); older ones the encoded name.
            out << "Content-Type: application/octet-stream;\r\n name=\"" << encodedWords(name)
                << "\"\r\n";
            out << "Content-Transfer-Encoding: base64\r\n";
            out << "Content-Disposition: attachment" << extendedParameter("filename", name)
                << "\r\n\r\n";
        }
        for (size_t i = 0; i < body.size(); i += 76)
            out << body.substr(i, 76) << "\r\n";
    }
    out << "--" << boundary << "--\r\n";
    return out.str();
}

} // namespace corvanta
