/*
 * Lays out a design's weapons as padded text tables, one per weapon family that has at least one
 * component. A static list gives each family its component kinds and its columns. For each family
 * in turn the code gathers a grid of cells with a header row on top, pads the columns to equal
 * width, and then joins the rows with the format's line break, escaping the cells for HTML. If the
 * engine reports an error on the way, the public function gives up all the tables, not just the
 * one being built.
 */
#include "export/WeaponTables.h"

#include "common/Error.h"
#include "common/MarkupEscape.h"
#include "common/NumberFormat.h"
#include "common/SharedHelpers.h"
#include "engine/DesignEngine.h"
#include "export/ExportDocument.h"

#include <initializer_list>
#include <vector>

namespace corvanta {

namespace {

// A column: its header and either the member it shows or the member divided
// by the component's Quantity.
struct Column {
    const char* header;
    const char* member;
    // Left out of most entries in the list below, which then show the member as stored.
    bool perUnit = false;
};

// The kinds of different families must not overlap, or a weapon would be listed in more than one
// table. Kinds that no family names get no row at all.
struct Family {
    std::vector<KindRange> kinds;
    std::vector<Column> columns;
};

const std::vector<Family>& families() {
    // The order here is the order of the tables in the document, and the column order is that of
    // the cells. A single kind is written as a range with equal ends.
    static const std::vector<Family> kFamilies = {
        // Guns and muscle-powered weapons.
        {{{116, 128}},
         {{"Name", "customDescription"},
          {"Malf", "Malfunction"},
          {"Type", "TypeDamage1"},
          {"Damage", "Damage1"},
          {"SS", "SnapShot"},
          {"Acc", "Accuracy"},
          {"1/2D", "halfDamage"},
          {"Max", "MaxRange"},
          {"RoF", "sRoF"},
          {"Weight", "Weight"},
          {"Cost", "Cost"},
          {"WPS", "WPS"},
          {"VPS", "VPS"},
          {"CPS", "CPS"},
          {"Ldrs.", "Loaders"}}},
        // Beam weapons (and the tractor beam).
        {{{129, 147}, {172, 173}, {624, 624}},
         {{"Name", "customDescription"},
          {"Malf", "Malfunction"},
          {"Type", "TypeDamage"},
          {"Damage", "Damage"},
          {"SS", "SnapShot"},
          {"Acc", "Accuracy"},
          {"1/2D", "halfDamage"},
          {"Max", "MaxRange"},
          {"RoF", "rof"},
          {"Weight", "Weight"},
          {"Cost", "Cost"},
          {"Power", "PowerReqt"}}},
        // Rockets, missiles, torpedoes, bombs and mines.
        {{{157, 162}, {164, 166}, {168, 171}},
         {{"Name", "customDescription"},
          {"Malf", "Malfunction"},
          {"Guid", "GuidanceSystem"},
          {"Type", "TypeDamage1"},
          {"Damage", "Damage1"},
          {"Spd", "Speed"},
          {"End", "Endurance"},
          {"Max", "MaxRange"},
          {"Min", "MinRange"},
          {"Skill", "Skill"},
          {"WPS", "Weight", true},
          {"VPS", "Volume"},
          {"CPS", "Cost", true}}},
        // Liquid projectors.
        {{{174, 175}},
         {{"Name", "customDescription"},
          {"Malf", "Malfunction"},
          {"Type", "TypeDamage"},
          {"Damage", "Damage"},
          {"SS", "SnapShot"},
          {"Acc", "Accuracy"},
          {"1/2D", "halfDamage"},
          {"Max", "MaxRange"},
          {"RoF", "rof"},
          {"Weight", "Weight"},
          {"Cost", "Cost"},
          {"WPS", "WPS"},
          {"CPS", "CPS"}}},
        // Launchers.
        {{{148, 156}},
         {{"Name", "customDescription"},
          {"SS", "SnapShot"},
          {"RoF", "rof"},
          {"Weight", "Weight"},
          {"Cost", "Cost"},
          {"Ldrs.", "Loaders"},
          {"Rating", "MaxLoad"}}},
    };
    return kFamilies;
}

bool takes(const Family& f, int16_t kind) {
    for (const KindRange& r : f.kinds)
        if (r.contains(kind))
            return true;
    return false;
}

// The quotient keeps single precision when both figures are Integer or
// Single, as the engine's own arithmetic would; a count of 0 shows "-".
std::string perUnit(const Value& amount, const Value& count) {
    double divisor = count.toDouble();
    // Tested before either division below, so neither path can divide by zero.
    if (divisor == 0)
        return "-";
    auto narrow = [](const Value& v) {
        return v.type() == ValueType::Integer || v.type() == ValueType::Single;
    };
    // Both figures must be narrow for the single precision path; one wider figure moves the whole
    // division to double. An Integer amount of 10 with a count of 4 gives 2.5 here.
    if (narrow(amount) && narrow(count))
        return fmt::plain(amount.toSingle() / count.toSingle());
    return fmt::plain(amount.toDouble() / divisor);
}

// Quantity is read for per-unit columns alone, so families without such a column do not need the
// member.
std::string cell(const Component& c, const Column& col) {
    Value v = c.get(col.member);
    if (col.perUnit)
        return perUnit(v, c.get("Quantity"));
    return v.toString();
}

// Width in characters: a UTF-8 sequence counts once.
size_t charCount(const std::string& s) {
    size_t n = 0;
    // UTF-8 continuation bytes have the top bits 10 and are skipped, so "é", stored as two bytes,
    // counts as one.
    for (unsigned char ch : s)
        if ((ch & 0xC0) != 0x80)
            ++n;
    return n;
}

// Pads the cells in place. The grid must not be empty, and its rows must be as long as the first;
// the caller ensures both by building header and rows from the same column list.
void widen(std::vector<std::vector<std::string>>& grid) {
    const size_t columns = grid.front().size();
    for (size_t j = 0; j < columns; ++j) {
        size_t w = 0;
        for (const auto& row : grid)
            w = MaxValue(w, charCount(row[j]));
        // One space beyond the widest cell separates the columns. With "Name" above "Cannon" the
        // width is 6, so "Name" gets three spaces and "Cannon" one. The subtraction cannot wrap
        // around, since w is at least the width of the cell.
        for (auto& row : grid)
            row[j].append(w + 1 - charCount(row[j]), ' ');
    }
}

// Scans the components once per family, so rows keep component order within a table. A design
// without matching weapons still gives the final line end, not "".
std::string tables(const ExportContext& ctx) {
    std::string out;
    for (const Family& family : families()) {
        std::vector<std::vector<std::string>> grid;
        for (const Component& c : ctx.engine.components()) {
            if (!takes(family, c.datatype()))
                continue;
            // The header is added with the first matching component, so a family without weapons
            // leaves the grid empty and is skipped further down.
            if (grid.empty()) {
                grid.emplace_back();
                for (const Column& col : family.columns)
                    grid.back().push_back(col.header);
            }
            std::vector<std::string> row;
            row.reserve(family.columns.size());
            for (const Column& col : family.columns)
                row.push_back(cell(c, col));
            grid.push_back(std::move(row));
        }
        if (grid.empty())
            continue;
        // Widths count the characters a reader sees, so cells are escaped
        // for a page only once they are widened.
        widen(grid);
        for (const auto& row : grid) {
            // The break comes before the row, so a table starts on a new line whatever precedes
            // it; the one after the loop closes its last row.
            out += ctx.lineBreak;
            for (const std::string& text : row)
                out += ctx.html ? MarkupEscaped(text) : text;
        }
        out += ctx.lineBreak;
    }
    return out + "\r\n";
}

} // namespace

std::string GetDetailedWeaponStats(const ExportContext& ctx) {
    // The text is built in a local string, so a failure on a single cell discards the tables
    // already finished and gives "". Exceptions of types other than Error pass on to the caller.
    try {
        return tables(ctx);
    } catch (const Error&) {
        return {};
    }
}

} // namespace corvanta
