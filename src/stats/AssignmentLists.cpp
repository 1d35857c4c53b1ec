/*
 * Keeps the rows of three lists and, beside each list, an index from key to row position, and
 * tells the listener what changes in the rows and cells. Look-ups go through indexOf(); addRow(),
 * removeRow() and clear() change rows and index together, and the click methods are built on them.
 * A position in the index must match the row's place in its vector, or find() would hand out
 * another row. The listener is called once both agree again, so it can read the lists.
 */
#include "AssignmentLists.h"

#include "common/Error.h"
#include "engine/KindTable.h"

namespace corvanta {

std::vector<AssignmentRow>& AssignmentLists::rowsOf(AssignmentList list) {
    return m_rows[static_cast<int>(list)];
}

const std::vector<AssignmentRow>& AssignmentLists::rows(AssignmentList list) const {
    return m_rows[static_cast<int>(list)];
}

std::ptrdiff_t AssignmentLists::indexOf(AssignmentList list, std::string_view key) const {
    const auto& index = m_index[static_cast<int>(list)];
    const auto found = index.find(key);
    return found == index.end() ? -1 : static_cast<std::ptrdiff_t>(found->second);
}

const AssignmentRow* AssignmentLists::find(AssignmentList list, std::string_view key) const {
    const std::ptrdiff_t i = indexOf(list, key);
    return i < 0 ? nullptr : &rows(list)[static_cast<std::size_t>(i)];
}

bool AssignmentLists::contains(AssignmentList list, std::string_view key) const {
    return find(list, key) != nullptr;
}

const AssignmentRow& AssignmentLists::row(AssignmentList list, std::string_view key) const {
    if (const AssignmentRow* r = find(list, key))
        return *r;
    throw Error(err::TreeElementNotFound);
}

const AssignmentRow& AssignmentLists::addRow(AssignmentList list, AssignmentRow row) {
    std::vector<AssignmentRow>& r = rowsOf(list);
    // emplace() changes nothing when the key is there already, so a duplicate throws with rows and
    // index untouched. The position stored is the size before the row is appended.
    if (!m_index[static_cast<int>(list)].emplace(row.key, r.size()).second)
        throw Error(err::TreeKeyNotUnique);
    r.push_back(std::move(row));
    if (m_listener)
        m_listener->rowAdded(list, r.back());
    // The reference holds only until the list next changes, since the vector may move its rows.
    return r.back();
}

AssignmentRow AssignmentLists::removeRow(AssignmentList list, std::string_view key) {
    std::vector<AssignmentRow>& r = rowsOf(list);
    const std::ptrdiff_t i = indexOf(list, key);
    if (i < 0)
        throw Error(err::TreeElementNotFound);
    auto& index = m_index[static_cast<int>(list)];
    // Must come before the move below, which takes the key out of the row.
    index.erase(r[static_cast<std::size_t>(i)].key);
    AssignmentRow removed = std::move(r[static_cast<std::size_t>(i)]);
    r.erase(r.begin() + i);
    // The rows behind the gap moved up by one: with row 1 of four gone, old rows 2 and 3 are now 1
    // and 2, and the index has to follow.
    for (std::size_t later = static_cast<std::size_t>(i); later < r.size(); ++later)
        index[r[later].key] = later;
    if (m_listener)
        m_listener->rowRemoved(list, static_cast<std::size_t>(i));
    return removed;
}

void AssignmentLists::clear(AssignmentList list) {
    rowsOf(list).clear();
    m_index[static_cast<int>(list)].clear();
    if (m_listener)
        m_listener->listCleared(list);
}

void AssignmentLists::setCell(AssignmentList list, std::string_view key, std::size_t column,
                              std::string text) {
    std::vector<AssignmentRow>& r = rowsOf(list);
    const std::ptrdiff_t i = indexOf(list, key);
    // Column 0, the row's own text, cannot be written here and fails like a missing row.
    if (i < 0 || column == 0)
        throw Error(err::TreeElementNotFound);
    AssignmentRow& target = r[static_cast<std::size_t>(i)];
    if (target.subItems.size() < column)
        target.subItems.resize(column);
    target.subItems[column - 1] = std::move(text);
    if (m_listener)
        m_listener->cellChanged(list, static_cast<std::size_t>(i), column,
                                target.subItems[column - 1]);
}

const std::string& AssignmentLists::settleCurrentOwner() {
    const std::vector<AssignmentRow>& owners = rows(AssignmentList::Owners);
    if (indexOf(AssignmentList::Owners, m_currentKey) < 0)
        m_currentKey.clear();
    if (m_currentKey.empty() && !owners.empty())
        m_currentKey = owners.front().key;
    return m_currentKey;
}

void AssignmentLists::selectOwner(std::string key) {
    m_currentKey = std::move(key);
    clear(AssignmentList::Members);
}

AssignmentLists::LinkOutcome AssignmentLists::linkCandidate(std::string_view key,
                                                            CandidateUse use) {
    // Tested before the look-up, so without an owner even an unknown key gives NoCurrentOwner, not
    // an error.
    if (m_currentKey.empty())
        return LinkOutcome::NoCurrentOwner;
    AssignmentRow candidate = row(AssignmentList::Candidates, key);
    if (contains(AssignmentList::Members, candidate.key))
        return LinkOutcome::AlreadyMember;
    // The next line moves the row away, so its key is saved for the removal.
    const std::string candidateKey = candidate.key;
    addRow(AssignmentList::Members, std::move(candidate));
    if (use == CandidateUse::TakeCandidate)
        removeRow(AssignmentList::Candidates, candidateKey);
    return LinkOutcome::Linked;
}

AssignmentRow AssignmentLists::unlinkMember(std::string_view key) {
    return removeRow(AssignmentList::Members, key);
}

std::vector<std::string> AssignmentLists::listedKeys(const StringArray& list) {
    if (list.empty() || list.front().empty())
        return {};
    return list;
}

} // namespace corvanta
