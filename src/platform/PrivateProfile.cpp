#include "platform/PrivateProfile.h"

#include "common/Error.h"
#include "platform/FileWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

namespace corvanta {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBlanks = PrivateProfile::kTrimmedBlanks;

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto x = static_cast<unsigned char>(a[i]);
        auto y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<unsigned char>(x - 'A' + 'a');
        }
        if (y >= 'A' && y <= 'Z') {
            y = static_cast<unsigned char>(y - 'A' + 'a');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

bool hasLineBreakOrNul(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// What one line of the file is.
struct LineInfo {
    enum Kind { Other, Section, Key } kind = Other;
    std::string_view name;  // section or key name, trimmed
    std::string_view value; // key value, trimmed
    std::size_t equals = 0; // position of the "=" of a key line
};

LineInfo classify(std::string_view line) {
    LineInfo info;
    const std::string_view t = trim(line);
    if (t.empty() || t.front() == ';') {
        return info;
    }
    if (t.front() == '[') {
        const auto close = t.rfind(']');
        if (close != std::string_view::npos) {
            info.kind = LineInfo::Section;
            info.name = trim(t.substr(1, close - 1));
        }
        return info;
    }
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) {
        return info;
    }
    info.name = trim(line.substr(0, eq));
    if (info.name.empty()) {
        return info;
    }
    info.kind = LineInfo::Key;
    info.value = trim(line.substr(eq + 1));
    info.equals = eq;
    return info;
}

enum class LoadResult { Missing, Loaded, Unusable };

// Reads the whole file.
LoadResult loadBytes(const std::string& path, std::string& bytes) {
    bytes.clear();
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (st.type() == fs::file_type::not_found) {
        return LoadResult::Missing;
    }
    // Only regular files: opening a pipe or device could block forever.
    if (ec || st.type() != fs::file_type::regular) {
        return LoadResult::Unusable;
    }
    const auto size = fs::file_size(path, ec);
    if (ec || size > PrivateProfile::kMaxFileBytes) {
        return LoadResult::Unusable;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return LoadResult::Unusable;
    }
    // One byte more than measured tells a file that grew meanwhile: reading
    // part of it could lose the rest on the next write.
    bytes.resize(static_cast<std::size_t>(size) + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad() || static_cast<std::uintmax_t>(in.gcount()) > size) {
        return LoadResult::Unusable;
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return LoadResult::Loaded;
}

// Calls f(line) for every line, without its line end (LF or CR LF), until f
// returns false.
template <typename F> void forEachLine(std::string_view bytes, F f) {
    std::size_t start = 0;
    while (start < bytes.size()) {
        auto end = bytes.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) {
            end = bytes.size();
        }
        std::size_t len = end - start;
        if (len > 0 && bytes[start + len - 1] == '\r') {
            --len;
        }
        if (!f(bytes.substr(start, len))) {
            return;
        }
        start = last ? end : end + 1;
    }
}

bool usableSection(std::string_view name) {
    return !name.empty() && !hasLineBreakOrNul(name) && name.find(']') == std::string_view::npos;
}

bool usableKey(std::string_view name) {
    return !name.empty() && !hasLineBreakOrNul(name) && name.find('=') == std::string_view::npos &&
           name.front() != '[' && name.front() != ';';
}

// Stores Key=Value into the bytes of a profile (see writeString); false, and
// the bytes untouched, for names that are not usable.
bool storeKey(std::string& bytes, std::string_view section, std::string_view key,
              std::string_view value) {
    const std::string_view sectionName = trim(section);
    const std::string_view keyName = trim(key);
    if (!usableSection(sectionName) || !usableKey(keyName)) {
        return false;
    }
    // A line break would end the value and could start a line of its own.
    value = value.substr(0, value.find_first_of(std::string_view("\r\n\0", 3)));

    // Find the key's line, or the line after which it goes.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t header = kNone;  // the section's header line
    std::size_t after = kNone;   // insert after this line...
    std::size_t replace = kNone; // ...or replace the value of this one
    std::size_t equals = 0;
    std::size_t index = 0;
    forEachLine(bytes, [&](std::string_view line) {
        const LineInfo info = classify(line);
        const std::size_t i = index++;
        if (header == kNone) {
            if (info.kind == LineInfo::Section && equalsNoCase(info.name, sectionName)) {
                header = after = i;
            }
            return true;
        }
        if (info.kind == LineInfo::Section) {
            return false;
        }
        if (info.kind == LineInfo::Key) {
            if (equalsNoCase(info.name, keyName)) {
                replace = i;
                equals = info.equals;
                return false;
            }
            after = i;
        }
        return true;
    });

    const std::string keyLine = std::string(keyName) + "=" + std::string(value) + "\r\n";
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 16 + keyLine.size() + sectionName.size() + 4);
    index = 0;
    forEachLine(bytes, [&](std::string_view line) {
        const std::size_t i = index++;
        if (i == replace) {
            out.append(line.substr(0, equals + 1)).append(value);
        } else {
            out.append(line);
        }
        out += "\r\n";
        if (i == after && replace == kNone) {
            out += keyLine;
        }
        return true;
    });
    if (header == kNone) {
        out.append("[").append(sectionName).append("]\r\n").append(keyLine);
    }
    bytes = std::move(out);
    return true;
}

} // namespace

std::string PrivateProfile::readString(const std::string& path, std::string_view section,
                                       std::string_view key, std::string_view defaultValue,
                                       std::size_t maxChars) {
    const std::string_view wantSection = trim(section);
    const std::string_view wantKey = trim(key);
    std::string bytes;
    if (loadBytes(path, bytes) == LoadResult::Loaded) {
        bool inSection = false;
        bool seenSection = false;
        std::optional<std::string_view> found;
        forEachLine(bytes, [&](std::string_view line) {
            const LineInfo info = classify(line);
            if (info.kind == LineInfo::Section) {
                if (seenSection) {
                    return false; // only the first section of that name counts
                }
                inSection = equalsNoCase(info.name, wantSection);
                seenSection = inSection;
            } else if (inSection && info.kind == LineInfo::Key &&
                       equalsNoCase(info.name, wantKey)) {
                found = info.value;
                return false;
            }
            return true;
        });
        if (found) {
            return std::string(found->substr(0, maxChars));
        }
    }
    const auto end = defaultValue.find_last_not_of(" \t");
    const std::string_view def =
        end == std::string_view::npos ? std::string_view{} : defaultValue.substr(0, end + 1);
    return std::string(def.substr(0, maxChars));
}

bool PrivateProfile::writeString(const std::string& path, std::string_view section,
                                 std::string_view key, std::string_view value) {
    const Entry entry{section, key, value};
    return writeStrings(path, {&entry, 1});
}

bool PrivateProfile::writeStrings(const std::string& path, std::span<const Entry> entries) {
    std::string bytes;
    if (loadBytes(path, bytes) == LoadResult::Unusable) {
        return false;
    }

    // The keys go in one after another, as writes of one key each would put
    // them; like those, none goes into a profile grown past the size it
    // could be read back at.
    bool all = true;
    bool changed = false;
    for (const Entry& e : entries) {
        if (bytes.size() > kMaxFileBytes || !storeKey(bytes, e.section, e.key, e.value)) {
            all = false;
            continue;
        }
        changed = true;
    }
    if (!changed) {
        return all;
    }
    // A file we may not write stays as it is, as the platform leaves it; a
    // link stays a link.
    try {
        FileWriter::replaceWith(path, bytes);
    } catch (const Error&) {
        return false;
    }
    return all;
}

bool PrivateProfile::ensureFile(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(fs::status(path, ec))) {
        // "ab" creates a missing file and never truncates one made meanwhile.
        if (std::FILE* f = std::fopen(path.c_str(), "ab")) {
            std::fclose(f);
        }
    }
    return fs::is_regular_file(path, ec);
}

} // namespace corvanta
