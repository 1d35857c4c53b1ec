#pragma once

#include "common/Version.h"
#include "engine/KindTable.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace corvanta {

class DesignEngine;
class DesignTree;
class Dialogs;
class FileProgress;

// What collecting the records of a design found besides the records.
struct RecordCollection {
    // False when a component could not be read, or when its key would be
    // stored as that of an earlier record; the records end there.
    bool complete = true;
    // Why the collection ended early.
    std::string failure;
    // Texts written with "?" in place of characters a file cannot hold.
    int replacedTexts = 0;
    // The key each record so far is stored under, and the name it was
    // collected by. Keys match without regard to case, as they do in the
    // engine's collection that reads the file back.
    std::unordered_map<std::string, std::string, NoCaseHash, NoCaseEqual> storedKeys;
};

// Fills FileRecords() with the records of the whole design: the body (the
// tree's root node), the records below it block by block (the children of
// one node form one block, blocks in the order their parents were written),
// then the body's performance profiles and weapon links in list order.
RecordCollection CollectVehicleRecords(const DesignEngine& engine, const DesignTree& tree);

// Appends the records below the node with this index to FileRecords(), in
// the block order above. False when a component could not be read or its
// key would be stored alike (noted in `notes`).
bool CollectChildRecords(const DesignEngine& engine, const DesignTree& tree, int nodeIndex,
                         RecordCollection& notes);

// Writes the design as a compressed vehicle file stamped with the program's
// version. The file is written beside the target and moved over it only when
// complete, so a failed save leaves an existing file as it was. Throws Error
// (with a description naming the cause) when the design cannot be read
// completely, two of its keys would be stored alike (a file whose keys
// repeat cannot be opened), the compression fails or the file cannot be
// written. Texts saved with "?" are reported with AddWarning.
void SaveVehicleFile(const std::string& path, const DesignEngine& engine, const DesignTree& tree,
                     FileProgress& progress);
// The same with a given version stamp.
void SaveVehicleFile(const std::string& path, const DesignEngine& engine, const DesignTree& tree,
                     FileProgress& progress, const ProgramVersion& version);

// Rebuilds the design from a vehicle file of either form: `engine` must be a
// fresh engine; `tree` is emptied first. Shows the progress, sets the loaded
// version texts, and answers false for a missing, invalid or corrupt file
// without showing anything. What was rebuilt up to a failure stays in the
// engine and the tree.
//
// The body's lists of performance profiles and weapon links keep only the
// names a save can write again: an empty name, one without a record of the
// list's kind (a part's key, the body's, a weapon link in the list of
// profiles...) and one named before (without regard to case) are left out.
// `listRepairs`, when given, becomes the line that says what was left out,
// "" when nothing was.
bool ReadVehicleFile(const std::string& path, DesignEngine& engine, DesignTree& tree,
                     FileProgress& progress, std::string* listRepairs = nullptr);
// The same from the bytes of a file.
bool ReadVehicleBytes(std::string_view bytes, DesignEngine& engine, DesignTree& tree,
                      FileProgress& progress, std::string* listRepairs = nullptr);

// ReadVehicleFile, and after a failure the message "Unable to load file.
// Vehicle file is either invalid or corrupt.".
bool LoadVehicleFile(const std::string& path, DesignEngine& engine, DesignTree& tree,
                     FileProgress& progress, Dialogs& dialogs, std::string* listRepairs = nullptr);

// The refusal of a profile's or weapon link's name that a vehicle file cannot
// store as typed, naming its characters outside Windows-1252 and the
// separators of the file's records ("|" and the line separator "þ"), which
// it would write as "?": "'Б' is a character a vehicle file cannot store.".
// "" for a name it stores as typed.
std::string NameNotStoredMessage(std::string_view name);

// The version of the program that wrote the file read last ("2", "0", "5").
const std::string& LoadedFileMajor();
const std::string& LoadedFileMinor();
const std::string& LoadedFileRevision();

// The key that, after the engine's line key, unscrambles the version line of
// the older line form.
std::string VersionLineKey(const std::string& fileLineKey);

} // namespace corvanta
