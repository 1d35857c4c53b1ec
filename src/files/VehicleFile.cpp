#include "files/VehicleFile.h"

#include "common/Cp1252.h"
#include "common/Error.h"
#include "common/NumberFormat.h"
#include "common/Warnings.h"
#include "engine/DesignEngine.h"
#include "engine/KeyLists.h"
#include "files/DesignTree.h"
#include "files/FileBytes.h"
#include "files/FileProgress.h"
#include "files/LineScrambler.h"
#include "files/RecordLines.h"
#include "files/ZlibBuffer.h"
#include "platform/Dialogs.h"
#include "platform/FileWriter.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace corvanta {

namespace {

constexpr unsigned char kCompressedMark = 10;
constexpr std::size_t kHeaderSize = 13;
constexpr char kLineSeparator = '\xFE';
constexpr int16_t kProfileKind = 999;
constexpr int16_t kWeaponLinkKind = 105;
// Appended to the engine's line key, it gives the key of the older form's
// version line.
constexpr int kVersionKeyNumber = 4127;
// What a file may make the reader take in, so that a damaged or hostile one
// costs a few seconds and a few hundred megabytes at most. A design the
// program makes holds at most 32767 numbered parts (keys are 16-bit) besides
// its profiles and weapon links, and a drag adds no part to one of more than
// 1000 nodes; 100,000 records, each a component of a few kilobytes, open in
// about one and a half seconds and 400 MB. A body of 64 MB holds 100,000
// records of the usual size (a 1000-part design's body is about 0.5 MB). The
// older line form stores each character as two hexadecimal digits, with a
// line end after each line and a short version line before them.
//
// A save refuses a design beyond the records, lines (filebytes::kMaxLines)
// or body bytes a file may bring, so that every file it writes opens again.
// Its file then stays well within kMaxFileBytes: zlib's stream is at most a
// few bytes per 16 KB longer than the body.
constexpr std::size_t kMaxRecords = 100'000;
constexpr std::size_t kMaxBodyBytes = std::size_t{64} * 1024 * 1024;
constexpr std::uintmax_t kMaxFileBytes = 2u * kMaxBodyBytes + 2u * filebytes::kMaxLines + 1024;

const char* const kUnableToLoad =
    "Unable to load file.  Vehicle file is either invalid or corrupt.";

struct LoadedVersion {
    std::string major, minor, revision;
};
LoadedVersion& loadedVersion() {
    static LoadedVersion version;
    return version;
}

// "<words>n%" in panel 1, shown only when the figure changes.
class PercentText {
public:
    PercentText(FileProgress& progress, std::string words, bool picture, int shown = -1)
        : m_progress(progress), m_words(std::move(words)), m_picture(picture), m_last(shown) {}

    void show(long long part, long long whole) {
        const int n = fmt::percent(part, whole);
        if (n == m_last)
            return;
        m_last = n;
        m_progress.showProgress(m_words + std::to_string(n) + "%", m_picture);
    }

private:
    FileProgress& m_progress;
    std::string m_words;
    bool m_picture;
    int m_last;
};

bool isAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string utf8Of(std::string_view bytes) {
    return isAscii(bytes) ? std::string(bytes) : cp1252::toUtf8(bytes);
}

void appendCp1252(std::string& out, const std::string& utf8) {
    if (isAscii(utf8))
        out += utf8;
    else
        out += cp1252::fromUtf8(utf8);
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t next = text.find(separator, start);
        if (next == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, next - start));
        start = next + 1;
    }
}

void putLE(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

int16_t int16At(std::string_view bytes, std::size_t offset) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned char>(bytes[offset])) |
                                static_cast<uint16_t>(static_cast<unsigned char>(bytes[offset + 1]))
                                    << 8);
}

int32_t int32At(std::string_view bytes, std::size_t offset) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
    return static_cast<int32_t>(v);
}

// ---- writing ----

// The key field of a written header line "[description|key|parent|...]";
// the fields hold no "|" of their own.
std::string storedKeyOf(const std::string& headerLine) {
    const std::size_t from = headerLine.find('|') + 1;
    return headerLine.substr(from, headerLine.find('|', from) - from);
}

// Refuses a record whose stored key an earlier record has: the file would
// hold the key twice, and a file whose keys repeat cannot be opened.
bool keepStoredKeyApart(const std::string& name, const std::string& storedKey,
                        RecordCollection& notes) {
    const auto [earlier, isNew] = notes.storedKeys.try_emplace(storedKey, name);
    if (isNew)
        return true;
    const std::string& first = earlier->first;
    notes.complete = false;
    notes.failure = "the names \"" + earlier->second + "\" and \"" + name + "\" would ";
    notes.failure += first == storedKey ? "both be stored as \"" + storedKey + "\""
                                        : "be stored as \"" + first + "\" and \"" + storedKey +
                                              "\", which differ only in letter case";
    return false;
}

bool buildRecord(const DesignEngine& engine, const std::string& key, FileRecord& out,
                 RecordCollection& notes) {
    const Component* c = engine.components().find(key);
    if (!c) {
        notes.complete = false;
        notes.failure = "the component \"" + key + "\" is missing";
        return false;
    }
    try {
        out.Header.clear();
        out.Lines = SerializeComponentProperties(*c, &notes.replacedTexts);
    } catch (const Error& e) {
        notes.complete = false;
        notes.failure = "the component \"" + key + "\" could not be read (" + e.description() + ")";
        return false;
    }
    if (!keepStoredKeyApart(key, storedKeyOf(out.Lines.front()), notes)) {
        out.Lines.clear();
        return false;
    }
    return true;
}

// The failure of a save that wrote nothing.
Error notSaved(const std::string& path, const std::string& why) {
    return Error(err::InvalidCall,
                 "The vehicle was not saved: " + why + ". " + path + " was left unchanged.");
}

std::string grouped(std::size_t n) {
    return fmt::grouped(static_cast<long long>(n), 0);
}

// Drops the places kept for records that were never filled.
void dropUnfilled(std::vector<FileRecord>& records) {
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [](const FileRecord& r) { return r.Lines.empty(); }),
                  records.end());
}

// ---- reading ----

bool readCompressed(std::string_view bytes, FileProgress& progress) {
    if (bytes.size() < kHeaderSize + 4)
        return false;
    const int32_t stated = int32At(bytes, kHeaderSize);
    if (stated < 0 || static_cast<std::size_t>(stated) > kMaxBodyBytes)
        return false;
    std::vector<uint8_t> data(bytes.begin() + kHeaderSize, bytes.end());
    if (ZlibBuffer().UncompressB(data) != 0)
        return false;
    const std::string_view body(reinterpret_cast<const char*>(data.data()), data.size());
    const long long elements = std::count(body.begin(), body.end(), kLineSeparator) + 1;
    if (elements > static_cast<long long>(filebytes::kMaxLines))
        return false;

    auto& records = FileRecords();
    records.clear();
    PercentText reading(progress, "Reading file data  ", true, 0);
    long long taken = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t next = body.find(kLineSeparator, start);
        const std::size_t end = next == std::string_view::npos ? body.size() : next;
        if (!AppendRecordLine(records, utf8Of(body.substr(start, end - start))) ||
            records.size() > kMaxRecords)
            return false;
        reading.show(++taken, elements);
        if (next == std::string_view::npos)
            return true;
        start = next + 1;
    }
}

bool readLineForm(std::string_view bytes, const std::string& key, FileProgress& progress) {
    filebytes::LineReader lines(bytes);
    std::string_view line;
    if (!lines.next(line))
        return false;
    const std::string version =
        UnscrambleLine(UnscrambleLine(std::string(line), key), VersionLineKey(key));
    const std::vector<std::string_view> parts = split(version, ',');
    if (parts.size() < 3)
        return false;
    LoadedVersion& loaded = loadedVersion();
    loaded.major = parts[0];
    loaded.minor = parts[1];
    loaded.revision = parts[2];

    auto& records = FileRecords();
    records.clear();
    PercentText reading(progress, "Reading file data  ", true, 0);
    long long stored = 0;
    std::size_t count = 0;
    while (lines.next(line)) {
        stored += static_cast<long long>(line.size());
        // An empty line cannot be a record line; blank lines are passed over.
        if (!line.empty() && (++count > filebytes::kMaxLines ||
                              !AppendRecordLine(records, UnscrambleLine(std::string(line), key)) ||
                              records.size() > kMaxRecords))
            return false;
        reading.show(stored, static_cast<long long>(bytes.size()));
    }
    return true;
}

// A read-only or unknown member refuses a put; such lines (the figures of
// every record) are passed over here instead of through a refused put,
// which costs an exception each.
// Sets a property line's value as LetProperties would, looking the member up
// once: a member the kind lacks, a read-only one or a refused value is
// passed over.
void putProperty(Component& c, const std::string& name, const Value& value) {
    const int index = c.kind().findMember(name);
    if (index < 0 || (c.kind().members[static_cast<std::size_t>(index)].flags & ReadOnly))
        return;
    try {
        c.setAt(index, value);
    } catch (const std::exception&) {
    }
}

int16_t headerNumber(std::string_view field) {
    return Value(std::string(field)).toInteger();
}

// Creates every record's component, its tree node and its property values.
bool rebuild(DesignEngine& engine, DesignTree& tree, FileProgress& progress) {
    const auto& records = FileRecords();
    PercentText building(progress, "Building tree  ", false);
    building.show(0, 1);
    // A design begins with its body.
    bool ok = !records.empty();
    try {
        const long long n = static_cast<long long>(records.size());
        std::string name;
        Value value;
        for (long long i = 0; ok && i < n; ++i) {
            const FileRecord& record = records[static_cast<std::size_t>(i)];
            const std::vector<std::string_view> fields = split(record.Header, '|');
            if (fields.size() < 6) {
                ok = false;
                break;
            }
            const std::string description(fields[0]);
            const std::string key(fields[1]);
            const std::string parentKey(fields[2]);
            const int16_t kind = headerNumber(fields[3]);
            const int16_t image = headerNumber(fields[4]);
            const bool isBody = key == "1_";
            const bool hasNode = isBody || (kind != kProfileKind && kind != kWeaponLinkKind);
            if ((i == 0) != isBody || (hasNode && !isBody && parentKey.empty())) {
                ok = false;
                break;
            }
            // The body's parent field is the file's "0_", no component.
            if (!engine.AddComponent(kind, key, isBody ? std::string() : parentKey, image,
                                     description, true)) {
                ok = false;
                break;
            }
            Component* c = engine.components().find(key);
            if (!c || (isBody && engine.body() != c)) {
                ok = false;
                break;
            }
            if (hasNode)
                tree.addNode(isBody ? std::string() : parentKey, key, description, image);
            for (const std::string& line : record.Lines) {
                if (!SplitPropertyLine(line, name, value)) {
                    ok = false;
                    break;
                }
                putProperty(*c, name, value);
            }
            if (!ok)
                break;
            // The collection and the tree hold the component under the
            // header's key and parent; a property line that says otherwise
            // (only a damaged file has one) must not split them.
            if (c->key() != key)
                c->set("Key", Value(key));
            if (!isBody && c->parentKey() != parentKey)
                c->set("Parent", Value(parentKey));
            building.show(i + 1, n);
        }
    } catch (const std::exception&) {
        ok = false;
    }
    progress.clearProgress();
    return ok;
}

// Why a save could not write an entry of the body's list of profiles or
// weapon links again; "" when it can. `listed` holds the entries kept so far.
std::string wrongListEntry(const Components& components, const std::string& name, int16_t listKind,
                           std::unordered_set<std::string, NoCaseHash, NoCaseEqual>& listed) {
    if (name.empty())
        return "an empty name";
    const std::string quoted = "\"" + name + "\"";
    const Component* c = components.find(name);
    if (!c)
        return quoted + " (no record)";
    if (c->key() == "1_")
        return quoted + " (the body's key)";
    if (c->datatype() != kProfileKind && c->datatype() != kWeaponLinkKind)
        return quoted + " (a part's key)";
    if (c->datatype() != listKind)
        return quoted +
               (listKind == kProfileKind ? " (not a performance profile)" : " (not a weapon link)");
    if (!listed.insert(name).second)
        return quoted + " (named twice)";
    return {};
}

// Leaves out of the body's lists of profiles and weapon links what a save
// could not write again (a file written from them would not open, or the
// save would fail on them), and answers the line that says what was left
// out, "" when nothing was.
std::string repairNameLists(DesignEngine& engine) {
    const Components& components = engine.components();
    Component& body = components.Item("1_");
    std::unordered_set<std::string, NoCaseHash, NoCaseEqual> listed;
    std::string leftOut;
    for (const auto& [member, kind] : {std::pair{keylists::kPerformanceProfiles, kProfileKind},
                                       std::pair{keylists::kWeaponLinks, kWeaponLinkKind}}) {
        if (!body.has(member))
            continue;
        const StringArray names = keylists::get(body, member);
        if (keylists::isEmpty(names))
            continue;
        StringArray kept;
        for (const std::string& name : names) {
            const std::string wrong = wrongListEntry(components, name, kind, listed);
            if (wrong.empty())
                kept.push_back(name);
            else
                leftOut += (leftOut.empty() ? "" : ", ") + wrong;
        }
        if (kept.size() != names.size())
            body.set(member, Value(kept.empty() ? StringArray{""} : kept));
    }
    if (leftOut.empty())
        return {};
    return "The file's lists of performance profiles and weapon links held wrong entries, which "
           "were left out: " +
           leftOut + ".";
}

// The steps of a load around the reading of the file's bytes; `file` is
// nullptr when the file could not be read.
bool load(const std::string_view* file, DesignEngine& engine, DesignTree& tree,
          FileProgress& progress, std::string* listRepairs) {
    if (listRepairs)
        listRepairs->clear();
    bool ok = false;
    progress.setBusy(true);
    try {
        tree.removeAllNodes();
        const std::string key = engine.FileLineKey();
        progress.showProgress("Reading file data  0%", true);
        bool read = false;
        const std::string_view bytes = file ? *file : std::string_view();
        if (!file) {
            read = false;
        } else if (!bytes.empty() && static_cast<unsigned char>(bytes[0]) == kCompressedMark) {
            // Only the compressed form begins with this byte (the line form
            // is hexadecimal text), so a short header is a broken file.
            if (bytes.size() >= kHeaderSize) {
                LoadedVersion& loaded = loadedVersion();
                loaded.major = std::to_string(int16At(bytes, 5));
                loaded.minor = std::to_string(int16At(bytes, 7));
                loaded.revision = std::to_string(int16At(bytes, 9));
                read = readCompressed(bytes, progress);
            }
        } else {
            read = readLineForm(bytes, key, progress);
        }
        if (read) {
            progress.clearProgress();
            ok = rebuild(engine, tree, progress);
        }
        if (ok) {
            const std::string repairs = repairNameLists(engine);
            if (listRepairs)
                *listRepairs = repairs;
        }
    } catch (const std::exception&) {
        ok = false;
    }
    // A failed read would otherwise leave its picture and percentage behind,
    // as if the file were still being read.
    if (!ok)
        progress.clearProgress();
    progress.setBusy(false);
    if (ok) {
        try {
            tree.expand("1_");
        } catch (const std::exception&) {
        }
    }
    return ok;
}

} // namespace

bool CollectChildRecords(const DesignEngine& engine, const DesignTree& tree, int nodeIndex,
                         RecordCollection& notes) {
    auto& records = FileRecords();
    // Each node's children get their places (one block) when the node is
    // written; the blocks of its children follow everything appended so far.
    struct Block {
        std::vector<int> children;
        std::size_t first;
        std::size_t next;
    };
    std::vector<Block> open;
    auto openBlock = [&](int index) {
        std::vector<int> children = tree.children(index);
        if (children.empty())
            return;
        const std::size_t first = records.size();
        records.resize(first + children.size());
        open.push_back({std::move(children), first, 0});
    };
    openBlock(nodeIndex);
    while (!open.empty()) {
        Block& block = open.back();
        if (block.next == block.children.size()) {
            open.pop_back();
            continue;
        }
        const int child = block.children[block.next];
        const std::size_t place = block.first + block.next;
        ++block.next;
        if (!buildRecord(engine, tree.key(child), records[place], notes)) {
            dropUnfilled(records);
            return false;
        }
        openBlock(child);
    }
    return true;
}

RecordCollection CollectVehicleRecords(const DesignEngine& engine, const DesignTree& tree) {
    auto& records = FileRecords();
    records.clear();
    RecordCollection notes;
    const int root = tree.rootIndex();
    if (root <= 0) {
        notes.complete = false;
        notes.failure = "the design has no body";
        return notes;
    }
    const std::string bodyKey = tree.key(root);
    records.emplace_back();
    if (!buildRecord(engine, bodyKey, records.back(), notes)) {
        records.pop_back();
        return notes;
    }
    if (!CollectChildRecords(engine, tree, root, notes))
        return notes;

    const Component& body = engine.components().Item(bodyKey);
    for (const char* list : {keylists::kPerformanceProfiles, keylists::kWeaponLinks}) {
        if (!body.has(list))
            continue;
        Value names;
        try {
            names = body.get(list);
        } catch (const Error& e) {
            notes.complete = false;
            notes.failure =
                std::string("the body's ") + list + " could not be read (" + e.description() + ")";
            return notes;
        }
        if (!names.isArray() || names.toArray().empty() || names.toArray().front().empty())
            continue;
        for (const std::string& name : names.toArray()) {
            records.emplace_back();
            if (!buildRecord(engine, name, records.back(), notes)) {
                records.pop_back();
                return notes;
            }
        }
    }
    return notes;
}

void SaveVehicleFile(const std::string& path, const DesignEngine& engine, const DesignTree& tree,
                     FileProgress& progress) {
    SaveVehicleFile(path, engine, tree, progress, kProgramVersion);
}

void SaveVehicleFile(const std::string& path, const DesignEngine& engine, const DesignTree& tree,
                     FileProgress& progress, const ProgramVersion& version) {
    progress.showProgress("Reading vehicle data...", false);
    const RecordCollection notes = CollectVehicleRecords(engine, tree);
    if (!notes.complete)
        throw notSaved(path, notes.failure);

    const auto& records = FileRecords();
    if (records.size() > kMaxRecords)
        throw notSaved(path, "it has " + grouped(records.size()) +
                                 " records (the body, its parts, performance profiles and weapon "
                                 "links), more than the " +
                                 grouped(kMaxRecords) + " a vehicle file can hold");
    std::size_t lines = 0;
    std::size_t estimate = 0;
    for (const FileRecord& r : records) {
        lines += r.Lines.size();
        for (const std::string& line : r.Lines)
            estimate += line.size() + 1;
    }
    if (lines > filebytes::kMaxLines)
        throw notSaved(path, "its records have " + grouped(lines) + " lines, more than the " +
                                 grouped(filebytes::kMaxLines) + " a vehicle file can hold");

    PercentText writing(progress, "Writing file  ", false);
    writing.show(0, 1);
    std::string body;
    // The estimate counts UTF-8 bytes, never fewer than the file's.
    body.reserve(std::min(estimate, kMaxBodyBytes + 1));
    bool first = true;
    const long long n = static_cast<long long>(records.size());
    for (long long i = 0; i < n; ++i) {
        for (const std::string& line : records[static_cast<std::size_t>(i)].Lines) {
            if (!first)
                body += kLineSeparator;
            first = false;
            appendCp1252(body, line);
            if (body.size() > kMaxBodyBytes)
                throw notSaved(path, "its data would take more than the " + grouped(kMaxBodyBytes) +
                                         " bytes a vehicle file can hold");
        }
        writing.show(i + 1, n);
    }

    std::vector<uint8_t> data(body.begin(), body.end());
    body = std::string();
    const int status = ZlibBuffer().CompressB(data);
    if (status != 0)
        throw notSaved(path, "its data could not be compressed (zlib status " +
                                 std::to_string(status) + ")");

    std::string file;
    file.reserve(kHeaderSize + data.size());
    file += static_cast<char>(kCompressedMark);
    putLE(file, 100, 4);
    putLE(file, static_cast<uint16_t>(version.major), 2);
    putLE(file, static_cast<uint16_t>(version.minor), 2);
    putLE(file, static_cast<uint16_t>(version.revision), 2);
    putLE(file, 0, 2);
    file.append(reinterpret_cast<const char*>(data.data()), data.size());
    FileWriter::replaceWith(path, file);

    if (notes.replacedTexts > 0)
        AddWarning(1, std::to_string(notes.replacedTexts) +
                          (notes.replacedTexts == 1 ? " text" : " texts") +
                          " held characters a vehicle file cannot store; they were saved "
                          "with \"?\" in their place.");
}

bool ReadVehicleFile(const std::string& path, DesignEngine& engine, DesignTree& tree,
                     FileProgress& progress, std::string* listRepairs) {
    const std::optional<std::string> file = filebytes::readAll(path, kMaxFileBytes);
    if (!file)
        return load(nullptr, engine, tree, progress, listRepairs);
    const std::string_view bytes = *file;
    return load(&bytes, engine, tree, progress, listRepairs);
}

bool ReadVehicleBytes(std::string_view bytes, DesignEngine& engine, DesignTree& tree,
                      FileProgress& progress, std::string* listRepairs) {
    return load(&bytes, engine, tree, progress, listRepairs);
}

bool LoadVehicleFile(const std::string& path, DesignEngine& engine, DesignTree& tree,
                     FileProgress& progress, Dialogs& dialogs, std::string* listRepairs) {
    const bool ok = ReadVehicleFile(path, engine, tree, progress, listRepairs);
    if (!ok)
        dialogs.messageBox(kUnableToLoad, MsgButtons::Ok);
    return ok;
}

const std::string& LoadedFileMajor() {
    return loadedVersion().major;
}
const std::string& LoadedFileMinor() {
    return loadedVersion().minor;
}
const std::string& LoadedFileRevision() {
    return loadedVersion().revision;
}

std::string VersionLineKey(const std::string& fileLineKey) {
    return fileLineKey + std::to_string(kVersionKeyNumber);
}

std::string NameNotStoredMessage(std::string_view name) {
    // The field separator of header lines and lists, and the line separator.
    const std::vector<std::string> found = cp1252::charactersNotHeld(name, U"|\u00FE");
    if (found.empty())
        return {};
    std::string named;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (i > 0)
            named += i + 1 == found.size() ? " and " : ", ";
        named += "'" + found[i] + "'";
    }
    return named + (found.size() == 1 ? " is a character" : " are characters") +
           " a vehicle file cannot store.";
}

} // namespace corvanta
