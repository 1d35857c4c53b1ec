#include "files/FieldReader.h"

#include "common/Cp1252.h"
#include "common/Error.h"

#include <filesystem>
#include <fstream>
#include <utility>

namespace corvanta {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isSeparator(char c) {
    return c == ',' || c == '\r' || c == '\n';
}

[[noreturn]] void throwPastEnd() {
    throw Error(err::InputPastEnd, "Input past end of file");
}

std::filesystem::path toFsPath(const std::string& utf8) {
    return std::filesystem::path(
        std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

} // namespace

FieldReader::FieldReader(std::string text) : m_text(std::move(text)) {
    // Found once: asked before every field, a scan from the position would
    // make long runs of blank lines quadratic.
    const std::size_t last = m_text.find_last_not_of(" \t\r\n");
    m_contentEnd = last == std::string::npos ? 0 : last + 1;
}

FieldReader FieldReader::fromFile(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path p = toFsPath(path);
    std::error_code ec;
    // Only regular files: a folder or a pipe under that name is "not found",
    // and reading a pipe could block.
    if (!fs::is_regular_file(p, ec)) {
        throw Error(err::FileNotFound);
    }
    const std::uintmax_t size = fs::file_size(p, ec);
    if (ec) {
        throw Error(err::FileNotFound);
    }
    if (size > kMaxFileBytes) {
        throw Error(err::InvalidCall, "File too large");
    }
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        throw Error(err::FileNotFound);
    }
    // Read in pieces and stop past the bound, in case the file grew meanwhile.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    char chunk[64 * 1024];
    while (in) {
        in.read(chunk, sizeof chunk);
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > kMaxFileBytes) {
            throw Error(err::InvalidCall, "File too large");
        }
    }
    if (in.bad()) {
        throw Error(err::FileNotFound);
    }
    if (bytes.find('\0') != std::string::npos) {
        throw Error(err::InvalidCall, "Not a text file");
    }
    return FieldReader(cp1252::toUtf8(bytes));
}

bool FieldReader::atEnd() const {
    return m_pos >= m_contentEnd;
}

void FieldReader::skipBlanks() {
    while (m_pos < m_text.size() && isBlank(m_text[m_pos])) {
        ++m_pos;
    }
}

// Consumes one separator (a comma, CR LF, LF or CR) if one is next.
void FieldReader::skipSeparator() {
    if (m_pos >= m_text.size()) {
        return;
    }
    const char c = m_text[m_pos];
    if (c == ',' || c == '\n') {
        ++m_pos;
    } else if (c == '\r') {
        ++m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == '\n') {
            ++m_pos;
        }
    }
}

// At an opening quote: returns the text up to the closing quote and leaves
// the position just after it.
std::string FieldReader::readQuoted() {
    const std::size_t start = m_pos + 1;
    const std::size_t close = m_text.find('"', start);
    if (close == std::string::npos) {
        m_pos = m_text.size();
        return m_text.substr(start);
    }
    m_pos = close + 1;
    return m_text.substr(start, close - start);
}

std::string FieldReader::nextField() {
    if (atEnd()) {
        throwPastEnd();
    }
    skipBlanks();
    std::string value;
    if (m_text[m_pos] == '"') {
        value = readQuoted();
        while (m_pos < m_text.size() && !isSeparator(m_text[m_pos])) {
            ++m_pos;
        }
    } else {
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && !isSeparator(m_text[m_pos])) {
            ++m_pos;
        }
        std::size_t end = m_pos;
        while (end > start && isBlank(m_text[end - 1])) {
            --end;
        }
        value = m_text.substr(start, end - start);
    }
    skipSeparator();
    return value;
}

int16_t FieldReader::nextInteger() {
    if (atEnd()) {
        throwPastEnd();
    }
    skipBlanks();
    std::string token;
    if (m_text[m_pos] == '"') {
        token = readQuoted();
        while (m_pos < m_text.size() && !isSeparator(m_text[m_pos]) && !isBlank(m_text[m_pos])) {
            ++m_pos;
        }
    } else {
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && !isSeparator(m_text[m_pos]) && !isBlank(m_text[m_pos])) {
            ++m_pos;
        }
        token = m_text.substr(start, m_pos - start);
    }
    // Blanks after a number, then at most one separator, end it.
    skipBlanks();
    skipSeparator();
    return toInteger(token);
}

int16_t FieldReader::toInteger(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        throw Error(err::TypeMismatch);
    }
    int32_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            throw Error(err::TypeMismatch);
        }
        // Past the 16-bit range the exact value no longer matters.
        if (magnitude <= 32768) {
            magnitude = magnitude * 10 + (c - '0');
        }
    }
    const int32_t value = negative ? -magnitude : magnitude;
    if (value < -32768 || value > 32767) {
        throw Error(err::Overflow);
    }
    return static_cast<int16_t>(value);
}

} // namespace corvanta
