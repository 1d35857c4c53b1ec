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

// Text a reader shows as it stands: ASCII, and nothing it would take for an
// encoded word.
bool isPlainText(const std::string& s) {
    return isAscii(s) && s.find("=?") == std::string::npos;
}

// What a header line should keep to, and what no line may exceed (RFC 5322).
constexpr size_t kLineChars = 78;
constexpr size_t kMaxLineChars = 998;

// Bytes of text in one encoded word: 48 base64 digits, 60 characters in all,
// well inside the 75 an encoded word may have.
constexpr size_t kWordBytes = 36;
// Characters of one section of an RFC 2231 parameter, so that each header
// line stays under 78 characters.
constexpr size_t kSectionChars = 54;

bool startsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// The end of the UTF-8 character that starts at `i` (at most 4 bytes, so
// that broken text cannot make one overlong).
size_t characterEnd(const std::string& s, size_t i) {
    size_t end = i + 1;
    while (end < s.size() && end < i + 4 && !startsCharacter(s[end]))
        ++end;
    return end;
}

// Pieces of a header field: each begins with the blank where a line may be
// folded, and is never broken itself.
using Pieces = std::vector<std::string>;

// One header field, folded between its pieces so that lines keep to 78
// characters where they can. Unfolding gives back the text joined.
std::string foldedField(const std::string& name, const Pieces& pieces) {
    std::string out = name + ":";
    size_t lineChars = out.size();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::string& piece = pieces[i];
        if (i > 0 && lineChars + piece.size() > kLineChars) {
            out += "\r\n";
            lineChars = 0;
        }
        // Only an address has no place to fold.
        if (lineChars + piece.size() > kMaxLineChars)
            throw Error(kMailInvalidRecipients, "An address is too long for a mail header");
        out += piece;
        lineChars += piece.size();
    }
    return out + "\r\n";
}

// The text in pieces that begin at its blanks; blanks at its end stay with
// its last word, so that no folded line holds blanks alone.
Pieces blankSeparated(const std::string& text) {
    Pieces pieces;
    std::string piece = " ";
    bool inWord = false;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\t';
        if (blank && inWord) {
            pieces.push_back(piece);
            piece.clear();
        }
        piece += c;
        inWord = !blank;
    }
    if (inWord || pieces.empty())
        pieces.push_back(piece);
    else
        pieces.back() += piece;
    return pieces;
}

// RFC 2047: UTF-8 text as encoded words, each cut where a character begins.
// A reader joins them without the blanks between them.
Pieces encodedWords(const std::string& s) {
    Pieces words;
    std::string piece;
    auto flush = [&] {
        words.push_back(" =?UTF-8?B?" + base64(piece) + "?=");
        piece.clear();
    };
    for (size_t i = 0; i < s.size();) {
        const size_t end = characterEnd(s, i);
        if (!piece.empty() && piece.size() + (end - i) > kWordBytes)
            flush();
        piece.append(s, i, end - i);
        i = end;
    }
    if (!piece.empty() || words.empty())
        flush();
    return words;
}

// A field of free text (the subject): folded at its blanks when that keeps
// every line to 78 characters, otherwise all in encoded words, which fold
// anywhere and read back the same.
std::string textField(const std::string& name, const std::string& text) {
    const std::string line = oneLine(text);
    if (isPlainText(line)) {
        const Pieces pieces = blankSeparated(line);
        bool fits = name.size() + 1 + pieces.front().size() <= kLineChars;
        for (const std::string& piece : pieces)
            fits = fits && piece.size() <= kLineChars;
        if (fits)
            return foldedField(name, pieces);
    }
    return foldedField(name, encodedWords(line));
}

// A field holding an address: folded at its blanks only.
std::string addressField(const std::string& name, const std::string& address) {
    return foldedField(name, blankSeparated(oneLine(address)));
}

bool isAttributeChar(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("!#$&+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

// RFC 2231: a parameter value in UTF-8, percent-encoded, in numbered
// sections when it is long; every section but the last ends in ";".
Pieces extendedParameter(const std::string& name, const std::string& value) {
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
        return {" " + name + "*=UTF-8''" + sections[0]};
    Pieces out;
    for (size_t i = 0; i < sections.size(); ++i)
        out.push_back(" " + name + "*" + std::to_string(i) + "*=" + (i == 0 ? "UTF-8''" : "") +
                      sections[i] + (i + 1 < sections.size() ? ";" : ""));
    return out;
}

// The headers of an attachment's part. A name that a short quoted parameter
// cannot show as it is goes as RFC 2231 filename*, which readers take, and
// as encoded words in name for older readers.
std::string attachmentHeaders(const std::string& attachmentName) {
    const std::string name = oneLine(attachmentName);
    Pieces type{" application/octet-stream;"};
    Pieces disposition{" attachment;"};
    const std::string filename = " filename=\"" + quotedName(name) + "\"";
    if (isPlainText(name) && filename.size() <= kLineChars) {
        type.push_back(" name=\"" + quotedName(name) + "\"");
        disposition.push_back(filename);
    } else {
        Pieces words = encodedWords(name);
        words.front().insert(1, "name=\"");
        words.back() += '"';
        type.insert(type.end(), words.begin(), words.end());
        const Pieces sections = extendedParameter("filename", name);
        disposition.insert(disposition.end(), sections.begin(), sections.end());
    }
    return foldedField("Content-Type", type) + "Content-Transfer-Encoding: base64\r\n" +
           foldedField("Content-Disposition", disposition);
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
    out << addressField("To", m.recipient);
    out << textField("Subject", m.subject);
    if (m.returnReceipt && !m.receiptTo.empty())
        out << addressField("Disposition-Notification-To", m.receiptTo);
    out << "MIME-Version: 1.0\r\n";
    out << foldedField("Content-Type", {" multipart/mixed;", " boundary=\"" + boundary + "\""})
        << "\r\n";
    out << "--" << boundary << "\r\n";
    out << "Content-Type: text/plain; charset=UTF-8\r\n\r\n";
    out << m.noteText << "\r\n";
    for (const MailAttachment& a : m.attachments) {
        const std::string body = base64(readFile(a.path));
        out << "--" << boundary << "\r\n";
        out << attachmentHeaders(a.name) << "\r\n";
        for (size_t i = 0; i < body.size(); i += 76)
            out << body.substr(i, 76) << "\r\n";
    }
    out << "--" << boundary << "--\r\n";
    return out.str();
}

} // namespace corvanta
