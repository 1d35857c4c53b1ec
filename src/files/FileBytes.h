#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// Reading the bytes of the program's design and component files. They are
// written by the one writer, FileWriter.
namespace corvanta::filebytes {

inline std::filesystem::path toFsPath(const std::string& utf8) {
    return std::filesystem::path(
        std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

// Every byte of a regular file; nothing when it is missing, not a regular
// file, larger than maxBytes or unreadable.
inline std::optional<std::string> readAll(const std::string& path, std::uintmax_t maxBytes) {
    const std::filesystem::path p = toFsPath(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec))
        return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(p, ec);
    if (ec || size > maxBytes)
        return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.gcount() != static_cast<std::streamsize>(bytes.size()))
        return std::nullopt;
    return bytes;
}

// The most lines (records and property lines together) a file may hold: a
// design of well over a hundred thousand components. Every line costs a
// string in memory, so a small file of empty lines must not be taken in.
constexpr std::size_t kMaxLines = 4'000'000;

// Walks the lines of a text, each without its line end (CR LF, LF or CR). A
// line end at the very end adds no empty line.
class LineReader {
public:
    explicit LineReader(std::string_view text) : m_text(text) {}

    bool next(std::string_view& line) {
        if (m_pos >= m_text.size())
            return false;
        std::size_t end = m_pos;
        while (end < m_text.size() && m_text[end] != '\r' && m_text[end] != '\n')
            ++end;
        line = m_text.substr(m_pos, end - m_pos);
        if (end < m_text.size() && m_text[end] == '\r' && end + 1 < m_text.size() &&
            m_text[end + 1] == '\n')
            ++end;
        m_pos = end + 1;
        return true;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

} // namespace corvanta::filebytes
