#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvanta {

namespace err {
constexpr int InputPastEnd = 62; // "Input past end of file"
} // namespace err

// Reads a text as a sequence of fields, the way the program's data files are
// written. Fields are separated by commas or line ends (CR LF, LF or CR).
// Blanks (spaces, tabs) before a field are skipped. A field that begins with
// a double quote runs to the next double quote and may hold commas and line
// ends; the quotes are not part of its value and whatever follows the closing
// quote up to the next separator is dropped (an unclosed quote runs to the
// end of the text). Blanks after an unquoted field are trimmed.
//
// A separator belongs to the field before it: ",," holds one empty field
// between the commas, a blank line is an empty field, and blanks and line
// ends at the very end of the text are no field at all (so the customary
// final line end adds nothing).
class FieldReader {
public:
    // The largest file fromFile reads. The program's list and catalogue files
    // are a few kilobytes; the bound keeps a stray large file from being
    // loaded into memory.
    static constexpr std::uintmax_t kMaxFileBytes = 2 * 1024 * 1024;

    // `text` is UTF-8 (or any ASCII-compatible text).
    explicit FieldReader(std::string text);

    // Reads a Windows-1252 file and converts it to UTF-8.
    // Error(FileNotFound) when the file is missing, is not a regular file or
    // cannot be read; Error(InvalidCall) when it is larger than kMaxFileBytes
    // or holds NUL bytes (not a text file).
    static FieldReader fromFile(const std::string& path);

    // Whether no further field follows.
    bool atEnd() const;

    // The next field as text. Error(62, "Input past end of file") at the end.
    std::string nextField();

    // The next field as a whole number in the 16-bit range. A number ends at
    // a blank as well as at a separator, so "12 3 4" holds three numbers.
    // Error(62) at the end, Error(TypeMismatch) when the field is not an
    // optionally signed run of decimal digits (an empty field included),
    // Error(Overflow) when it is outside -32768..32767.
    int16_t nextInteger();

    // The whole-number rule of nextInteger applied to one text.
    static int16_t toInteger(std::string_view text);

private:
    void skipBlanks();
    void skipSeparator();
    std::string readQuoted();

    std::string m_text;
    std::size_t m_pos = 0;
    // Past the last character that is not a blank or a line end: no field
    // starts at or after it.
    std::size_t m_contentEnd = 0;
};

} // namespace corvanta
