#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

// Access to one settings file. Text is UTF-8 here and Windows-1252 in the
// file.
//
// A value is one line of the file. A text that holds line breaks (an author
// header of several lines) is stored in double quotes, with its line
// breaks, NUL characters and backslashes escaped: "Line one\r\nC:\\x" reads
// back as the two lines it was, and no part of it can become a key or a
// section. A text that is itself enclosed in double quotes, or that has
// blanks or tabs at either end (which the file would lose), is stored the
// same way, and so is a text with characters Windows-1252 has no byte for
// (a folder "\u03A9mega"): each of them is written as \u and four, or \U
// and eight, upper-case hexadecimal digits. Every UTF-8 text thus reads
// back exactly; every other text is stored as it stands, its bytes as they
// always were. A value in double quotes reads without them; an escape the
// writer never makes reads as it stands. Bytes that are no UTF-8 are
// written as "?".
class IniFile {
public:
    const std::string& FileName() const { return m_fileName; }
    // Setting the path creates an empty file there when none exists. Returns
    // whether the file exists afterwards.
    bool SetFileName(const std::string& path);

    // The whole value; "" for a missing key.
    std::string ReadString(std::string_view Section, std::string_view Key) const;
    // The value's leading decimal number ("12abc" gives 12), saturated at the
    // 32-bit limits; 0 for a missing key, an empty value or no number.
    int32_t ReadInteger(std::string_view Section, std::string_view Key) const;

    // Each write goes to the file at once; false when it could not. While
    // writes are held they wait in memory instead (true), unseen by the
    // readers.
    bool WriteString(std::string_view Section, std::string_view Key, std::string_view Value);
    bool WriteInteger(std::string_view Section, std::string_view Key, int32_t Value);

    // Holds the writes that follow until Flush, which puts them all into the
    // file in one rewrite: the file ends as the writes one by one would have
    // left it, whole, and is written once. Writes still held when the object
    // goes are dropped.
    void HoldWrites() { m_holding = true; }
    // Stores the held writes; the writes after it go to the file at once
    // again. False when the file could not be written or a key was refused.
    bool Flush();

private:
    struct HeldWrite {
        std::string section;
        std::string key;
        std::string value;
    };

    std::string m_fileName;
    bool m_holding = false;
    std::vector<HeldWrite> m_held; // in the file's code page
};

} // namespace corvanta
