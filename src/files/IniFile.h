#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvanta {

// Access to one settings file. Text is UTF-8 here and Windows-1252 in the
// file; a character the file cannot hold is written as "?".
//
// A value is one line of the file. A text that holds line breaks (an author
// header of several lines) is stored in double quotes, with its line
// breaks, NUL characters and backslashes escaped: "Line one\r\nC:\\x" reads
// back as the two lines it was, and no part of it can become a key or a
// section. A text that is itself enclosed in double quotes, or that has
// blanks or tabs at either end (which the file would lose), is stored the
// same way, so every text reads back exactly; every other text is stored as
// it stands. A value in double quotes reads without them.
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

    // Each write goes to the file at once; false when it could not.
    bool WriteString(std::string_view Section, std::string_view Key, std::string_view Value);
    bool WriteInteger(std::string_view Section, std::string_view Key, int32_t Value);

private:
    std::string m_fileName;
};

} // namespace corvanta
