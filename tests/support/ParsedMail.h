/*
 * Cuts a raw message at its CRLFs and blank lines into header blocks, so that tests can compare
 * single fields. parseMail is the way in: it hands the text before the first blank line to
 * headerBlock, takes the boundary out of Content-Type with parameter, and then sends each part's
 * header through headerBlock too. Field bodies are unfolded but stay encoded until a test passes
 * them to decodeEncodedWords or parameter. Malformed input is mostly reported through EXPECT
 * checks, which mark the test failed and let parsing go on.
 */
#pragma once

// A mail reader's view of a message, for tests: the header fields of the
// message and of each of its parts, unfolded, with encoded words (RFC 2047)
// and parameter sections (RFC 2231) decoded.

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace corvanta::testing {

inline bool sameNameNoCase(std::string a, std::string b) {
    auto lower = [](std::string s) {
        // The lambda takes unsigned char because tolower is undefined for negative values, which
        // bytes above 127 can be as plain char.
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    return lower(std::move(a)) == lower(std::move(b));
}

// Both lists keep the message's order and its repeated fields, so a test can check either.
struct MailHeaders {
    std::vector<std::string> lines;                          // as written
    std::vector<std::pair<std::string, std::string>> fields; // unfolded

    // The field's body without the blanks after the colon; "" when missing.
    std::string field(const std::string& name) const {
        // With a repeated field the first one wins; the others can be reached only through
        // `fields`.
        for (const auto& [n, v] : fields)
            if (sameNameNoCase(n, name))
                return v;
        return {};
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& f : fields)
            out.push_back(f.first);
        return out;
    }
};

// The text of a part is kept in `lines` alone; `parts` holds nothing but headers.
struct ParsedMail {
    std::vector<std::string> lines; // every line of the message
    MailHeaders headers;            // the message's own
    std::vector<MailHeaders> parts; // each body part's, in order
};

// The text of every encoded word, and the text between them; blanks between
// two encoded words are dropped, as readers do. Words are found anywhere, as
// lenient readers find them.
inline std::string decodeEncodedWords(const std::string& value) {
    static const std::regex word(R"(=\?([^?\s]+)\?([BbQq])\?([^?\s]*)\?=)");
    std::string out;
    std::string gap;
    bool afterWord = false;
    std::size_t at = 0;
    for (auto it = std::sregex_iterator(value.begin(), value.end(), word);
         it != std::sregex_iterator(); ++it) {
        gap = value.substr(at, it->position() - at);
        // A gap is dropped only if a word stands on both sides and it is all blanks:
        // "=?UTF-8?Q?a?= =?UTF-8?Q?b?=" gives "ab", while "x =?UTF-8?Q?b?=" keeps its blank and
        // gives "x b".
        if (!(afterWord && gap.find_first_not_of(" \t") == std::string::npos))
            out += gap;
        EXPECT_TRUE(sameNameNoCase((*it)[1], "UTF-8")) << it->str();
        const std::string text = (*it)[3];
        if ((*it)[2] == "B" || (*it)[2] == "b") {
            out += QByteArray::fromBase64(QByteArray::fromStdString(text)).toStdString();
        } else {
            // In Q encoding "_" is a blank and "=" starts two hex digits, so "a_=41" gives "a A".
            // An "=" with fewer than two characters after it is copied as it is.
            for (std::size_t i = 0; i < text.size(); ++i) {
                if (text[i] == '_') {
                    out += ' ';
                } else if (text[i] == '=' && i + 2 < text.size()) {
                    out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                    i += 2;
                } else {
                    out += text[i];
                }
            }
        }
        afterWord = true;
        at = it->position() + it->length();
    }
    // Without an encoded word `at` is still 0 and the value comes back whole.
    return out + value.substr(at);
}

// "a%20b" gives "a b"; a "%" too near the end to have two digits stays.
inline std::string percentDecoded(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The value of a parameter of a Content-Type or Content-Disposition field:
// an RFC 2231 value (whole or in sections) when there is one, otherwise the
// plain value with its encoded words decoded.
inline std::string parameter(const std::string& field, const std::string& name) {
    // Splits at semicolons outside quotes. Entry 0 is the media type or disposition itself, which
    // is why the search below starts at 1.
    std::vector<std::string> params(1);
    bool quoted = false;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        // An escaped pair is copied whole, so that \" does not end the quoted text; unquoted()
        // takes the backslash off later.
        if (quoted && c == '\\' && i + 1 < field.size()) {
            params.back() += field.substr(i, 2);
            ++i;
            continue;
        }
        if (c == '"')
            quoted = !quoted;
        if (c == ';' && !quoted)
            params.emplace_back();
        else
            params.back() += c;
    }
    auto unquoted = [](const std::string& v) {
        if (v.size() < 2 || v.front() != '"' || v.back() != '"')
            return v;
        std::string out;
        for (std::size_t i = 1; i + 1 < v.size(); ++i) {
            if (v[i] == '\\')
                ++i;
            out += v[i];
        }
        return out;
    };
    auto charsetRemoved = [](const std::string& v) {
        // Cuts the charset and language: UTF-8'en'a%20b leaves a%20b. With fewer than two
        // apostrophes the value is returned unchanged, as npos + 1 wraps to 0 and the second
        // search finds nothing either.
        const auto second = v.find('\'', v.find('\'') + 1);
        return second == std::string::npos ? v : v.substr(second + 1);
    };
    std::string plain;
    std::string extended;
    std::map<int, std::string> sections;
    for (std::size_t p = 1; p < params.size(); ++p) {
        const std::string& param = params[p];
        const auto first = param.find_first_not_of(" \t");
        const auto eq = param.find('=');
        if (first == std::string::npos || eq == std::string::npos)
            continue;
        const std::string key = param.substr(first, eq - first);
        const std::string value = unquoted(param.substr(eq + 1));
        if (sameNameNoCase(key, name)) {
            plain = decodeEncodedWords(value);
        } else if (sameNameNoCase(key, name + "*")) {
            extended = percentDecoded(charsetRemoved(value));
        } else if (key.size() > name.size() + 1 &&
                   sameNameNoCase(key.substr(0, name.size() + 1), name + "*")) {
            std::string number = key.substr(name.size() + 1);
            // A star after the number marks a percent-encoded section, and only section 0 carries
            // the charset. So title*0*=UTF-8''a%20 and title*1=b join to "a b".
            const bool encoded = number.ends_with('*');
            if (encoded)
                number.pop_back();
            const int n = std::stoi(number);
            sections[n] = encoded ? percentDecoded(n == 0 ? charsetRemoved(value) : value) : value;
        }
    }
    // Sections win over the single extended value, and that over the plain one. The map puts
    // sections in number order however the field lists them; a gap in the numbers fails the test.
    if (!sections.empty()) {
        std::string out;
        int expected = 0;
        for (const auto& [n, text] : sections) {
            EXPECT_EQ(n, expected++) << field;
            out += text;
        }
        return out;
    }
    return extended.empty() ? plain : extended;
}

inline MailHeaders headerBlock(const std::string& text) {
    MailHeaders block;
    std::size_t at = 0;
    while (at < text.size()) {
        auto end = text.find("\r\n", at);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(at, end - at);
        block.lines.push_back(line);
        // A line starting with a blank continues the field before it, and that blank stays:
        // "Subject: a" followed by " b" reads "a b".
        if ((line.starts_with(' ') || line.starts_with('\t')) && !block.fields.empty()) {
            block.fields.back().second += line; // unfolding drops the line break alone
        } else {
            const auto colon = line.find(':');
            EXPECT_NE(colon, std::string::npos) << line;
            block.fields.emplace_back(line.substr(0, colon), line.substr(colon + 1));
        }
        at = end + 2;
    }
    // Done after unfolding, so blanks brought in by a fold right after the colon go too. A body of
    // blanks alone becomes empty.
    for (auto& f : block.fields)
        f.second.erase(0, f.second.find_first_not_of(" \t"));
    return block;
}

inline ParsedMail parseMail(const std::string& text) {
    ParsedMail mail;
    for (std::size_t at = 0; at < text.size();) {
        auto end = text.find("\r\n", at);
        if (end == std::string::npos)
            end = text.size();
        mail.lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    const auto headersEnd = text.find("\r\n\r\n");
    EXPECT_NE(headersEnd, std::string::npos);
    mail.headers = headerBlock(text.substr(0, headersEnd));
    const std::string boundary = parameter(mail.headers.field("Content-Type"), "boundary");
    EXPECT_FALSE(boundary.empty());
    // The leading CRLF makes the delimiter match only at the start of a line. The search begins at
    // headersEnd, so the blank line's second CRLF can serve the first delimiter.
    const std::string delimiter = "\r\n--" + boundary;
    for (auto at = text.find(delimiter, headersEnd); at != std::string::npos;
         at = text.find(delimiter, at + 1)) {
        const auto start = at + delimiter.size();
        // Two dashes after the boundary mark the closing delimiter; what follows it is no part.
        if (text.compare(start, 2, "--") == 0)
            break;
        const auto blockEnd = text.find("\r\n\r\n", start);
        // The 2 skips the CRLF that ends the delimiter line.
        mail.parts.push_back(headerBlock(text.substr(start + 2, blockEnd - start - 2)));
    }
    return mail;
}

} // namespace corvanta::testing
