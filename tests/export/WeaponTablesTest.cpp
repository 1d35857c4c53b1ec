/*
 * Checks the plain-text weapon tables, one for each weapon family in the design, with columns
 * padded to line up. The tests add weapons by kind number, build the text, and compare it whole or
 * split it at the line ends to look at rows and cells. Two short results must be told apart: a
 * design without listed weapons gives one CR LF, while a failure in any table gives an empty
 * string.
 */
#include "export/WeaponTables.h"

#include "SectionTestDesign.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace corvanta {
namespace {

using testing::FixtureDesign;
using testing::put;
using testing::SectionTestDesign;

// Cuts the text at each separator and keeps empty pieces, so n separators give n + 1 pieces and a
// text ending in one gives a last empty piece. The line counts below rest on this. The separator
// must not be empty: find would match at the same place again and the loop would not end.
std::vector<std::string> split(const std::string& text, const std::string& sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at; (at = text.find(sep, start)) != std::string::npos; start = at + sep.size())
        out.push_back(text.substr(start, at - start));
    out.push_back(text.substr(start));
    return out;
}

// Adds a launcher whose figures are all set here, so the expected cell widths don't depend on the
// engine's own values. MaxLoad is what the Rating column shows.
Component& launcher(SectionTestDesign& d, const std::string& key, const std::string& name) {
    Component& c = d.add(148, key, "1_", name);
    put(c, "SnapShot", Value(int16_t(12)));
    put(c, "rof", Value("3"));
    put(c, "Weight", Value(150.0f));
    put(c, "Cost", Value(5000.0f));
    put(c, "Loaders", Value(int16_t(1)));
    put(c, "MaxLoad", Value(100.0f));
    return c;
}

TEST(WeaponTables, NoWeaponsGiveOneLineEnd) {
    SectionTestDesign d;
    d.add(5018, "2_", "1_", "Radar");
    // The closing CR LF stays as it is even when the context's line end is "<BR>".
    EXPECT_EQ(GetDetailedWeaponStats(d.context("standard", "<BR>")), "\r\n");
}

TEST(WeaponTables, ColumnsAreOneWiderThanTheirLongestCell) {
    SectionTestDesign d;
    launcher(d, "2_", "Launcher A"); // 10 characters
    // The heading counts as a cell. "Launcher A" has 10 characters and makes its column 11 wide;
    // Weight is 7 wide because of its heading, as 150 is shorter.
    EXPECT_EQ(GetDetailedWeaponStats(d.context("standard", "<BR>")),
              "<BR>Name       SS RoF Weight Cost Ldrs. Rating "
              "<BR>Launcher A 12 3   150    5000 1     100    "
              "<BR>\r\n");

    // A longer name widens only its own column; rows keep the adding order.
    launcher(d, "3_", "Rear launcher no. 2");
    put(d.item("3_"), "SnapShot", Value(int16_t(8)));
    std::vector<std::string> lines = split(GetDetailedWeaponStats(d.context()), "\r\n");
    // Two rows give five line ends and so six pieces: an empty one, the header, the rows, and two
    // empty ones from the line ends that close the table and the text.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "Name                SS RoF Weight Cost Ldrs. Rating ");
    EXPECT_EQ(lines[2], "Launcher A          12 3   150    5000 1     100    ");
    EXPECT_EQ(lines[3], "Rear launcher no. 2 8  3   150    5000 1     100    ");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "");
}

TEST(WeaponTables, TablesComeInFamilyOrderWithTheirEngineFigures) {
    SectionTestDesign d;
    // The adding order differs from the family order on purpose of the check: guns, beams,
    // warheads, liquid projectors, launchers.
    launcher(d, "2_", "Launcher");
    d.add(624, "3_", "1_", "Tractor"); // a beam-table row
    d.add(126, "4_", "1_", "Bow gun"); // guns come first
    d.add(175, "5_", "1_", "Hose");    // liquid projectors before launchers
    d.add(168, "6_", "1_", "Rocket");  // warheads
    std::string text = GetDetailedWeaponStats(d.context());
    std::vector<std::string> lines = split(text, "\r\n");
    // Five tables of one row: header and row each, an empty line between.
    ASSERT_EQ(lines.size(), 17u) << text;
    // The first header is one text, split over two lines of code.
    const char* headers[] = {("Name    Malf Type Damage SS Acc 1/2D Max  RoF Weight Cost WPS VPS  "
                              "CPS Ldrs. "),
                             "Name    Malf  Type Damage SS Acc 1/2D Max  RoF Weight Cost   Power ",
                             "Name   Malf Guid Type    Damage Spd End Max Min Skill WPS VPS CPS ",
                             "Name Malf Type  Damage SS Acc 1/2D Max RoF Weight Cost WPS CPS ",
                             "Name     SS RoF Weight Cost Ldrs. Rating "};
    for (int t = 0; t < 5; ++t) {
        EXPECT_EQ(lines[1 + 3 * t], headers[t]) << t;
        EXPECT_EQ(lines[2 + 3 * t].size(), lines[1 + 3 * t].size()) << t;
        EXPECT_EQ(lines[3 + 3 * t], "") << t;
    }
    // The values as the engine types them: Single figures in their plain form.
    EXPECT_EQ(lines[2],
              "Bow gun ver. imp. 4d     12 8   300  1500 1/4 40     2000 0.5 0.01 2   0     ");
    EXPECT_EQ(lines[5], "Tractor crit. imp. 6d     10 12  500  1000 1   200    100000 20    ");
    EXPECT_EQ(lines[8], "Rocket ver. none cr. ex. 6d     0   0   100 0   0     20  0.3 200 ");
    EXPECT_EQ(lines[16], "");
}

TEST(WeaponTables, WarheadFiguresPerUnit) {
    struct Case {
        int16_t quantity;
        const char* wps;
        const char* cps;
    };
    // Weight and cost are divided by the quantity: 100 / 4 = 25 and 1000 / 4 = 250. Thirds show
    // the seven digits of a Single, and a quantity of 0 gives a dash instead of a division.
    const Case cases[] = {{4, "25", "250"}, {3, "33.33333", "333.3333"}, {0, "-", "-"}};
    for (const Case& c : cases) {
        SectionTestDesign d;
        Component& bomb = d.add(157, "2_", "1_", "Bomb");
        put(bomb, "Quantity", Value(c.quantity));
        put(bomb, "Weight", Value(100.0f));
        put(bomb, "Volume", Value(2.0f));
        put(bomb, "Cost", Value(1000.0f));
        std::vector<std::string> lines = split(GetDetailedWeaponStats(d.context()), "\r\n");
        ASSERT_EQ(lines.size(), 5u);
        std::istringstream row(lines[2]);
        std::vector<std::string> cells;
        for (std::string cell; row >> cell;)
            cells.push_back(cell);
        // The table has 13 columns, but the two-word type moves the later cells on by one: WPS is
        // cell 11, VPS 12 and CPS 13.
        ASSERT_EQ(cells.size(), 14u) << lines[2]; // "cr. ex." is two words
        EXPECT_EQ(cells[11], c.wps) << c.quantity;
        EXPECT_EQ(cells[12], "2") << "the volume is not divided";
        EXPECT_EQ(cells[13], c.cps) << c.quantity;
    }
}

TEST(WeaponTables, AnyFailureDropsEveryTable) {
    // A value without a text form in the second table, after a finished first.
    FixtureDesign d;
    Component& laser = d.item("6_");
    laser.store(laser.kind().findMember("Damage"), Value(StringArray{"6d"}));
    EXPECT_EQ(GetDetailedWeaponStats(d.context()), "");

    // A weapon without one of its table's members.
    KindTable kinds;
    kinds.kind(1, "Body").as(KindRole::Body);
    // These kinds have no members. That matters just for 148, whose table asks for them; 163 and
    // 167 are passed over before any member is read.
    kinds.kind(148, "bare launcher");
    kinds.kind(163, "unlisted warhead");
    kinds.kind(167, "unlisted mine");
    kinds.finish();
    SectionTestDesign bare(kinds);
    bare.add(163, "2_", "1_", "A");
    bare.add(167, "3_", "1_", "B");
    EXPECT_EQ(GetDetailedWeaponStats(bare.context()), "\r\n") << "163 and 167 are in no table";
    bare.add(148, "4_", "1_", "C");
    EXPECT_EQ(GetDetailedWeaponStats(bare.context()), "");
}

} // namespace
} // namespace corvanta
