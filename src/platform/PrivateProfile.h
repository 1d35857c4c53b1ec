#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace corvanta {

// Reads and writes single keys of a private-profile (INI) file, the layout
// and rules of the Windows private-profile functions:
//  - "[Section]" lines open sections; "Key=Value" lines inside them are keys;
//    section and key names match without regard to ASCII case, and the first
//    match counts;
//  - values come back without surrounding blanks, otherwise as stored;
//  - writing a key replaces its value on its own line; a missing key goes
//    after the last key of its section, a missing section at the end of the
//    file; every other line (comments, garbage, unknown keys) stays as it is;
//  - bytes are taken as they are (no encoding); CR LF and LF read, CR LF
//    written;
//  - every write reaches the disk at once, through FileWriter, so a failed
//    write leaves the old file whole and a link stays a link; writeStrings
//    stores many keys in one such rewrite.
// A missing, unreadable or oversized file (see kMaxFileBytes) reads as empty.
class PrivateProfile {
public:
    // What a value loses at either end when it is read.
    static constexpr std::string_view kTrimmedBlanks = " \t\r\v\f";
    // Larger files are not profiles: they read as empty and are not rewritten.
    static constexpr std::uintmax_t kMaxFileBytes = 4u * 1024u * 1024u;

    // The value of Key in Section, at most maxChars bytes. A missing key (or
    // file, or section) gives defaultValue with its trailing blanks removed,
    // also cut to maxChars.
    static std::string readString(const std::string& path, std::string_view section,
                                  std::string_view key, std::string_view defaultValue,
                                  std::size_t maxChars);

    // Stores Key=Value in Section, creating the file when needed. A value
    // ends at its first line break (a value is one line). Returns false, and
    // leaves the file as it was, when the names are not usable (empty, or
    // holding a line break, "=" in a key, "]" in a section) or the file cannot
    // be read or written.
    static bool writeString(const std::string& path, std::string_view section, std::string_view key,
                            std::string_view value);

    // One key of writeStrings.
    struct Entry {
        std::string_view section;
        std::string_view key;
        std::string_view value;
    };

    // Stores every entry as writeString would, in order, and writes the file
    // once: it ends as the writes one by one would leave it, but the disk
    // sees one whole new file or the old one. An entry with unusable names is
    // skipped and the others go on. Returns whether every entry was stored;
    // when the file cannot be read or written none is.
    static bool writeStrings(const std::string& path, std::span<const Entry> entries);

    // Creates an empty file when none exists; never truncates one. Returns
    // whether a regular file exists at path afterwards.
    static bool ensureFile(const std::string& path);
};

} // namespace corvanta
