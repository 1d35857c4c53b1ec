/*
 * Makes the plain descriptions of grid rows and joins them into sheets. The row makers go through
 * two helpers, one for editable rows and one for read-only figures, and the refinements return
 * changed copies, so calls can be chained on a shared row without altering it. No component is
 * touched here: members are held as names and conditions as functions, and both are used only when
 * a sheet is shown.
 */
#include "Sheet.h"

#include <algorithm>

namespace corvanta {

SheetRow SheetRow::reads(std::string name) const {
    SheetRow r = *this;
    r.member = std::move(name);
    return r;
}

// A second call replaces the first condition; the two are not combined.
SheetRow SheetRow::onlyIf(RowCondition condition) const {
    SheetRow r = *this;
    r.when = std::move(condition);
    return r;
}

// Takes effect only on a row that also names choicesFrom, since the interpreter returns the fixed
// choices before it looks at this member.
SheetRow SheetRow::listFor(std::string member) const {
    SheetRow r = *this;
    r.choicesFor = std::move(member);
    return r;
}

// Rows are copied in table order, so nested blocks vanish into one flat list: a header followed by
// a block of six rows gives seven rows.
Sheet::Sheet(std::initializer_list<Part> parts) {
    for (const Part& part : parts)
        m_rows.insert(m_rows.end(), part.rows.begin(), part.rows.end());
}

namespace rows {

namespace {

// member stays empty, so readName() falls back to the key and the row shows the very member it
// edits.
SheetRow editable(std::string caption, int16_t type, std::string key) {
    SheetRow r;
    r.caption = std::move(caption);
    r.type = type;
    r.key = std::move(key);
    return r;
}

// The key is the same for every figure, so the member must be given. Only header() passes none,
// and a header's value is never read.
SheetRow figure(std::string caption, std::string member, Shown shown, std::string unit = {}) {
    SheetRow r;
    r.caption = std::move(caption);
    r.type = RowText;
    r.key = std::string(kDisabledKey);
    r.member = std::move(member);
    r.shown = shown;
    r.unit = std::move(unit);
    return r;
}

} // namespace

SheetRow header(std::string caption) {
    return figure(std::move(caption), {}, Shown::Header);
}

SheetRow text(std::string caption, std::string key) {
    return editable(std::move(caption), RowText, std::move(key));
}
SheetRow yesNo(std::string caption, std::string key) {
    return editable(std::move(caption), RowYesNo, std::move(key));
}
SheetRow whole(std::string caption, std::string key) {
    return editable(std::move(caption), RowWhole, std::move(key));
}
SheetRow real(std::string caption, std::string key) {
    return editable(std::move(caption), RowReal, std::move(key));
}
SheetRow list(std::string caption, std::string key, Choices choices) {
    SheetRow r = editable(std::move(caption), RowList, std::move(key));
    r.choices = std::move(choices);
    return r;
}
// The fixed choices come first; the component's list is fetched each time the sheet is shown, not
// here.
SheetRow listFrom(std::string caption, std::string key, std::string member, Choices before) {
    SheetRow r = list(std::move(caption), std::move(key), std::move(before));
    r.choicesFrom = std::move(member);
    return r;
}

SheetRow asRead(std::string caption, std::string member) {
    return figure(std::move(caption), std::move(member), Shown::AsRead);
}
SheetRow money(std::string caption, std::string member) {
    return figure(std::move(caption), std::move(member), Shown::Money);
}
SheetRow measure(std::string caption, std::string member, std::string unit) {
    return figure(std::move(caption), std::move(member), Shown::Measure, std::move(unit));
}
SheetRow bare(std::string caption, std::string member) {
    return figure(std::move(caption), std::move(member), Shown::Measure);
}
SheetRow remaining(std::string caption, std::string member, std::string minus, std::string unit) {
    SheetRow r = figure(std::move(caption), std::move(member), Shown::Remaining, std::move(unit));
    r.minus = std::move(minus);
    return r;
}

// Both ends are included: numbers(1, 3) gives 1, 2, 3, and first above last gives no choices.
// Values are stored as int16_t, so the bounds must fit that type.
Choices numbers(int first, int last) {
    Choices out;
    for (int n = first; n <= last; ++n)
        out.emplace_back(static_cast<int16_t>(n));
    return out;
}

RowCondition forKinds(std::initializer_list<int16_t> datatypes) {
    // Copied because the array behind an initializer_list does not outlive the call, while the
    // returned condition does.
    std::vector<int16_t> kinds(datatypes);
    return [kinds](const SheetCall& call) {
        return std::find(kinds.begin(), kinds.end(), call.datatype) != kinds.end();
    };
}

RowCondition exceptKinds(std::initializer_list<int16_t> datatypes) {
    RowCondition in = forKinds(datatypes);
    return [in](const SheetCall& call) { return !in(call); };
}

} // namespace rows

} // namespace corvanta
