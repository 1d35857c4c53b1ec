#pragma once

#include "engine/KindTable.h"
#include "engine/Value.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvanta {

// One row of an assignment list: a key, unique within its list without
// regard to case, the text of the first column and the texts of the others.
struct AssignmentRow {
    std::string key;
    std::string text;
    std::vector<std::string> subItems;

    bool operator==(const AssignmentRow&) const = default;
};

enum class AssignmentList { Owners, Members, Candidates };

// The state behind the three assignment dialogs: the owners on the left,
// the members of the current owner in the middle, the candidates that can
// still be given to it on the right, the key of the current owner
// (CurrentKey, "" for none) and the dialog's own change flag (changed).
// Rows keep the order they were added in. What a click does to the design
// is each dialog's business; this class does what the clicks do to the
// lists and tells a listener each change, so a view can mirror them.
class AssignmentLists {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void rowAdded(AssignmentList list, const AssignmentRow& row) = 0;
        virtual void rowRemoved(AssignmentList list, std::size_t index) = 0;
        virtual void listCleared(AssignmentList list) = 0;
        // Column `column` (1 = the first sub-item) of the row at `index`.
        virtual void cellChanged(AssignmentList list, std::size_t index, std::size_t column,
                                 const std::string& text) = 0;
    };

    // How a candidate click treats the clicked candidate.
    enum class CandidateUse {
        TakeCandidate, // it leaves the candidates (a member belongs to one owner)
        KeepCandidate, // it stays a candidate (it may serve several owners)
    };

    enum class LinkOutcome {
        NoCurrentOwner, // nothing changed; the dialog tells the user
        AlreadyMember,  // nothing changed, nothing to tell
        Linked,         // the member row was added
    };

    void setListener(Listener* listener) { m_listener = listener; }

    const std::vector<AssignmentRow>& rows(AssignmentList list) const;
    const AssignmentRow* find(AssignmentList list, std::string_view key) const;
    bool contains(AssignmentList list, std::string_view key) const;
    // The row under key; error 35601 when the list has none.
    const AssignmentRow& row(AssignmentList list, std::string_view key) const;

    // Appends a row; error 35602 when the list holds its key already.
    const AssignmentRow& addRow(AssignmentList list, AssignmentRow row);
    // Drops the row under key and returns it; error 35601 when there is none.
    AssignmentRow removeRow(AssignmentList list, std::string_view key);
    void clear(AssignmentList list);
    // Writes column `column` (1 = the first sub-item) of the row under key,
    // adding empty columns before it where needed; error 35601 when the
    // list has no such row.
    void setCell(AssignmentList list, std::string_view key, std::size_t column, std::string text);

    const std::string& CurrentKey() const { return m_currentKey; }
    void setCurrentKey(std::string key) { m_currentKey = std::move(key); }
    bool changed() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }

    // Makes the current owner one the owner list holds: none when no owner
    // row has CurrentKey, then the first owner when there is none and the
    // list has rows. Returns CurrentKey.
    const std::string& settleCurrentOwner();
    // An owner click: the owner under key becomes current and its member
    // rows are dropped, for the dialog to fill again.
    void selectOwner(std::string key);
    // A candidate click: the candidate under key becomes a member row (a copy
    // of its row) of the current owner, unless there is no current owner or
    // it is a member already; with TakeCandidate it leaves the candidates.
    // Error 35601 when there is no such candidate.
    LinkOutcome linkCandidate(std::string_view key, CandidateUse use);
    // A member click: drops the member row under key and returns it.
    // Error 35601 when there is no such member.
    AssignmentRow unlinkMember(std::string_view key);

    // The keys of an engine key list: none when its element 1 is "".
    static std::vector<std::string> listedKeys(const StringArray& list);

private:
    std::vector<AssignmentRow>& rowsOf(AssignmentList list);
    std::ptrdiff_t indexOf(AssignmentList list, std::string_view key) const;

    std::vector<AssignmentRow> m_rows[3];
    // Each list's rows by key, so that filling a list and writing its cells
    // take a look-up each, not a walk of the rows.
    std::unordered_map<std::string, std::size_t, NoCaseHash, NoCaseEqual> m_index[3];
    std::string m_currentKey;
    bool m_changed = false;
    Listener* m_listener = nullptr;
};

} // namespace corvanta
