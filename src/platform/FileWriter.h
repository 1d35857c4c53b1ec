#pragma once

#include <string>
#include <string_view>

namespace corvanta {

// The one way the program puts bytes into a file: a design, a saved
// component, the settings, an export, the desktop's association files.
//
// The file at `path` ends holding either its old content or exactly the new
// bytes, never part of them, save where it is written in place (below). The
// bytes go to a new file in the same folder, each write checked and the whole
// synced to the disk, that is moved over the old file only then, with the old
// file's owner, group and mode. An existing file the user may not write is
// refused and left as it is. A link, or a chain of them, stays as it is: the
// file at its end is written, also when it is gone.
//
// Where the new file cannot keep the old one's owner, or the folder is closed
// to the user, an existing writable file is written in place instead, with
// its owner and mode. Room for the new bytes is reserved first, so that a full
// disk refuses the write before any old byte changes. The old bytes that the
// new ones cover are kept first, and the old tail past them goes only once the
// new bytes are written, synced and closed, so that a write that fails before
// that puts the old bytes back, with the old length, synced, before it
// reports: through a second descriptor of the file, never by opening its path
// again, where another file may be by then. The old content cannot be
// promised where:
//  - putting it back fails too (a disk that fails every write);
//  - the user may write the file but not read it, so its bytes are not kept;
//  - the sync that follows the cut of the old tail, or the close after it,
//    fails: the file holds the new bytes, and the failure is reported;
//  - another program writes the file meanwhile.
// Nor can that path be atomic: a program killed in the middle of it may
// leave part new bytes and part old, with NULs up to the new length where
// that is the longer.
//
// Failures throw Error with the cause ("No space left on device", "Cannot
// allocate memory" where the old bytes cannot be kept); no file of ours stays
// behind.
class FileWriter {
public:
    // Readies the write: follows the links, checks the folder and the file,
    // and makes the new file beside it (or opens the old one, to be written
    // in place). Nothing the user sees changes yet.
    explicit FileWriter(const std::string& path);
    // Without commit() the file keeps its old content.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Puts exactly these bytes into the file; once.
    void commit(std::string_view bytes);

    // FileWriter(path).commit(bytes).
    static void replaceWith(const std::string& path, std::string_view bytes);

    // Puts every byte into the file open as `fd`, each write checked: 0, or
    // the cause of the failure. For a new file that must be made in a folder
    // already opened and checked (the viewer's one-time script), where a file
    // moved over a path is not what is wanted.
    static int writeAll(int fd, std::string_view bytes);

private:
    void writeNewFile(std::string_view bytes);
    void writeInPlace(std::string_view bytes);

    std::string m_path;    // as the caller named it, for the messages
    std::string m_file;    // the file at the end of its links
    std::string m_newName; // the new file beside it; "" to write in place
    int m_fd = -1;
    bool m_done = false;
};

} // namespace corvanta
