#include "ExportFixture.h"

#include "common/Cp1252.h"
#include "export/BodySections.h"
#include "export/ComponentLists.h"
#include "export/ExportDocument.h"
#include "export/PerformanceSections.h"
#include "export/SurfaceSections.h"
#include "export/WeaponTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace corvanta;
using namespace corvanta::testing;

namespace {

const char* const kFormats[] = {"Text", "Text Slim", "Class HTML", "New HTML"};

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
size_t count(const std::string& s, const std::string& part) {
    size_t n = 0;
    for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + part.size()))
        ++n;
    return n;
}

// The version the build was given, as the footer must print it.
#define CORVANTA_TEXT_OF(x) #x
#define CORVANTA_TEXT(x) CORVANTA_TEXT_OF(x)
std::string versionText() {
    return CORVANTA_TEXT(CORVANTA_VERSION_MAJOR) "." CORVANTA_TEXT(
        CORVANTA_VERSION_MINOR) "." CORVANTA_TEXT(CORVANTA_VERSION_REVISION);
}

// Body figures of a small design: 215.5 square feet, 45 hit points and the
// statistics sentence.
void setBodyFigures(Component& body) {
    store(body, "SurfaceArea", Value(215.5f));
    store(body, "HitPoints", Value(int32_t(45)));
    store(body, "EmptyWeight", Value(1000.0f));
    store(body, "LoadedWeight", Value(1200.0f));
    store(body, "TotalVolume", Value(50.0f));
    store(body, "SizeModifier", Value(int16_t(2)));
    store(body, "TotalPrice", Value(5000.0f));
    store(body, "StructuralHealth", Value(int16_t(12)));
}

void fillHeader(Component& body) {
    body.set("Header", Value("Field Guide"));
    body.set("NickName", Value("Rover"));
    body.set("Classname", Value("Scout"));
    body.set("Category", Value("Ground"));
    body.set("SubCategory", Value("Car"));
    body.set("CopyrightDate", Value("2031"));
    body.set("Author", Value("A. Writer"));
    body.set("Email", Value("a@corvanta.example"));
    body.set("URL", Value("corvanta.example/rover"));
    body.set("VehicleDescription", Value("A small <b>car</b>."));
}

// A design that every section of this library has something to say about.
void furnish(ExportDesign& d) {
    Component& body = d.body();
    body.set("EmptySpace", Value(10.0f));
    body.set("Catamaran", Value(true));
    body.set("Compartmentalization", Value("heavy"));
    Component& turret = d.add(14, "Turret");
    d.add(30, "Armor", turret.key());
    d.engine().RecalculateVehicle();
    Component& p = d.addProfile("Cruise", "Ground");
    p.call("CalcPerformance");
}

// What a text document holds for the first section alone.
std::string firstSection(const ExportContext& ctx) {
    return "Subassemblies and Body Features: " + GetSubassemblyOutput(ctx) +
           GetHullFeatureOutput(ctx) + ctx.sectionBreak;
}

std::string without(std::string doc, const std::string& part) {
    size_t at = doc.find(part);
    EXPECT_NE(at, std::string::npos) << part;
    if (at != std::string::npos)
        doc.erase(at, part.size());
    return doc;
}

ExportContext contextFor(ExportDesign& d, const char* format) {
    ExportContext ctx = d.context();
    EXPECT_TRUE(SetExportSeparators(ctx, format));
    return ctx;
}

} // namespace

TEST(ExportDocument, OnlyTheFourFormatNamesInTheirOwnCaseMakeADocument) {
    ExportDesign d;
    for (const char* bad : {"text", "TEXT", "Text slim", "HTML", "New html", " Text", ""})
        EXPECT_EQ(BuildExportText(d.engine(), bad), "") << bad;
    for (const char* good : kFormats)
        EXPECT_NE(BuildExportText(d.engine(), good), "") << good;
    EXPECT_EQ(BuildExportText(d.engine(), "Class HTML"), BuildExportText(d.engine(), "New HTML"));
}

TEST(ExportDocument, SeparatorsAndFooterFollowTheFormat) {
    struct Case {
        const char* format;
        const char* sectionBreak;
        const char* lineBreak;
        bool slim;
        std::string footer;
    };
    const std::string version = "Created with Corvanta " + versionText();
    const Case cases[] = {
        {"Text", "\r\n\r\n", "\r\n", false, version + "\r\nhttps://corvanta.example/"},
        {"Text Slim", "\r\n", "\r\n", true, version + "\r\nhttps://corvanta.example/\r\n"},
        {"Class HTML", "<BR> <BR>\r\n\r\n", "<BR>", false,
         version + "<BR>https://corvanta.example/\r\n</body></html>"},
        {"New HTML", "<BR> <BR>\r\n\r\n", "<BR>", false,
         version + "<BR>https://corvanta.example/\r\n</body></html>"},
    };
    ExportDesign d;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        ExportContext ctx = contextFor(d, c.format);
        EXPECT_EQ(ctx.sectionBreak, c.sectionBreak);
        EXPECT_EQ(ctx.lineBreak, c.lineBreak);
        EXPECT_EQ(ctx.slimOutput, c.slim);
        EXPECT_EQ(GetFooterOutput(c.format), c.footer);
        EXPECT_TRUE(endsWith(BuildExportText(d.engine(), c.format), c.footer));
    }
    ExportContext ctx = d.context();
    EXPECT_FALSE(SetExportSeparators(ctx, "text"));
}

TEST(ExportDocument, EmptyHeaderMembersLeaveNoHeaderLines) {
    ExportDesign d;
    for (const char* format : {"Text", "Text Slim"})
        EXPECT_TRUE(
            startsWith(BuildExportText(d.engine(), format), "Subassemblies and Body Features: "))
            << format;
    for (const char* format : {"Class HTML", "New HTML"})
        EXPECT_TRUE(startsWith(BuildExportText(d.engine(), format),
                               "<html><head><title>, -class  </title></head><body>\r\n"
                               "Subassemblies and Body Features: "))
            << format;
}

TEST(ExportDocument, TheHeaderBlockInTextAndHtml) {
    ExportDesign d;
    fillHeader(d.body());
    EXPECT_EQ(GetHeaderOutput(contextFor(d, "Text"), "Text"),
              "Field Guide\r\n\r\n"
              "Name: Rover\r\n"
              "Class: Scout\r\n"
              "Category: Ground  Subcategory: Car\r\n"
              "Copyright (c) 2031\r\n"
              "by A. Writer <a@corvanta.example>\r\n"
              "http://corvanta.example/rover\r\n"
              "\r\nA small <b>car</b>.\r\n\r\n");
    // The design's texts are escaped, the address's angle brackets with
    // them; the title takes the class from Class.
    EXPECT_EQ(GetHeaderOutput(contextFor(d, "New HTML"), "New HTML"),
              "<html><head><title>Field Guide, Scout-class Ground Car</title></head><body>\r\n"
              "Field Guide<BR> <BR>\r\n\r\n"
              "Name: Rover<BR>"
              "Class: Scout<BR>"
              "Category: Ground  Subcategory: Car<BR>"
              "Copyright (c) 2031<BR>"
              "by A. Writer &lt;a@corvanta.example&gt;<BR>"
              "http://corvanta.example/rover<BR>"
              "<BR>A small &lt;b&gt;car&lt;/b&gt;.<BR> <BR>\r\n\r\n");
}

TEST(ExportDocument, HeaderLinesThatDependOnAnotherMember) {
    struct Case {
        const char* member1;
        const char* value1;
        const char* member2;
        const char* value2;
        const char* header;
    };
    const Case cases[] = {
        {"Author", "Ann", "Email", "", "by Ann\r\n"},
        {"Author", "", "Email", "ann@corvanta.example", ""},
        {"Category", "", "SubCategory", "Car", ""},
        {"Category", "Ground", "SubCategory", "", "Category: Ground\r\n"},
        {"URL", "corvanta.example", "Header", "", "http://corvanta.example\r\n"},
        {"URL", "https://corvanta.example", "Header", "", "https://corvanta.example\r\n"},
        {"URL", "http://corvanta.example", "Header", "", "http://corvanta.example\r\n"},
        {"URL", "FTP://corvanta.example", "Header", "", "FTP://corvanta.example\r\n"},
        {"URL", "corvanta.example/a://b", "Header", "", "http://corvanta.example/a://b\r\n"},
        {"URL", "://corvanta.example", "Header", "", "http://://corvanta.example\r\n"},
        {"VehicleDescription", "Fast.", "Header", "", "\r\nFast.\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member1) + "=" + c.value1);
        ExportDesign d;
        d.body().set(c.member1, Value(c.value1));
        d.body().set(c.member2, Value(c.value2));
        EXPECT_EQ(GetHeaderOutput(contextFor(d, "Text"), "Text"), c.header);
    }
}

TEST(ExportDocument, NumberWords) {
    const std::pair<double, const char*> cases[] = {
        {1, "One"},   {2, "Two"},   {3, "Three"},   {4, "Four"},      {5, "Five"},  {6, "Six"},
        {7, "Seven"}, {8, "Eight"}, {9, "Nine"},    {10, "Ten"},      {11, "(11)"}, {0, "(0)"},
        {12, "(12)"}, {-3, "(-3)"}, {0.5, "(0.5)"}, {10.5, "(10.5)"}, {2.5, ""},    {1.25, ""},
    };
    for (const auto& [value, word] : cases)
        EXPECT_EQ(NumberWord(value), word) << value;
    EXPECT_EQ(NumberWord(Value(int16_t(12))), "(12)");
    EXPECT_EQ(NumberWord(Value(int32_t(3))), "Three");
    EXPECT_EQ(NumberWord(Value(0.1f)), "(0.1)");
}

TEST(ExportDocument, SlimlineStripping) {
    const std::pair<const char*, const char*> cases[] = {
        {"a (b) c", "a  c"},
        {"a (b", "a b"},
        {"no brackets at all\r\n", "no brackets at all\r\n"},
        {"", ""},
        {"(12) mechanics. ", " mechanics. "},
        {"Space:  Empty space (Body 10.00 cf).", "Space:  Empty space ."},
        {" Floatation hull (rating 1234 lbs).", " Floatation hull ."},
        // A nested group goes whole, with the text inside it.
        {"Mk (II (b)) gun", "Mk  gun"},
        {"(a (b) c) d", " d"},
        {"((x))", ""},
        {"(a)(b) c", " c"},
        // A ")" that closes nothing is the user's text.
        {"Rear gun 2) spare", "Rear gun 2) spare"},
        {"x) y", "x) y"},
        {"a) b) c) d", "a) b) c) d"},
        {"(a) b) c", " b) c"},
        // A "(" that is never closed is dropped alone; groups inside it go.
        {"a (b (c) d", "a b  d"},
        {") (", ") "},
    };
    for (const auto& [text, stripped] : cases)
        EXPECT_EQ(StripParenthesised(text), stripped) << text;
}

TEST(ExportDocument, SlimlineStripsTheWholeDocumentAndOnlyThat) {
    ExportDesign d;
    furnish(d);
    d.body().set("Header", Value("Guide (draft)"));
    d.body().set("Email", Value("ann@corvanta.example"));
    d.body().set("Author", Value("Ann (ed.)"));
    d.body().set("NumMechanics", Value(int16_t(12)));
    const std::string slim = BuildExportText(d.engine(), "Text Slim");
    EXPECT_NE(slim.find("Occupancy: short.  mechanics. \r\n"), std::string::npos) << slim;
    EXPECT_TRUE(startsWith(slim, "Guide \r\nby Ann  <ann@corvanta.example>\r\n")) << slim;
    EXPECT_EQ(slim.find('('), std::string::npos) << slim;
    EXPECT_NE(slim.find("Space:  Empty space ."), std::string::npos) << slim;
    // The next export starts afresh.
    const std::string text = BuildExportText(d.engine(), "Text");
    EXPECT_NE(text.find("Guide (draft)\r\n\r\nby Ann (ed.) <ann@corvanta.example>\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Space:  Empty space (Body "), std::string::npos) << text;
    EXPECT_NE(text.find("Occupancy: short. (12) mechanics. \r\n\r\n"), std::string::npos) << text;
}

TEST(ExportDocument, ABareDesignInSlimlineIsTheWholeDocumentUnstripped) {
    ExportDesign d;
    setBodyFigures(d.body());
    EXPECT_EQ(BuildExportText(d.engine(), "Text Slim"),
              "Subassemblies and Body Features: \r\n"
              "Occupancy: short. \r\n"
              "Surface Area: Body 215.50. total 215.50.\r\n"
              "Structure: Body - medium frame with standard materials. \r\n"
              "Hit Points: Body 45.\r\n"
              "Statistics: Empty weight 1,000.00 lbs., Loaded weight 1,200.00 lbs., Volume 50.00 "
              "cf. Size modifier 2. Cost $5,000.00. HT 12\r\n"
              "\r\n\r\n" // the weapon tables of a design without weapons
              "Created with Corvanta " +
                  versionText() + "\r\nhttps://corvanta.example/\r\n");
}

TEST(ExportDocument, SlimlineKeepsTheTextAroundNestedAndStrayBrackets) {
    ExportDesign d;
    setBodyFigures(d.body());
    d.add(14, "Mk (II (b)) gun");
    d.add(126, "Rear gun 2) spare");
    const std::string slim = BuildExportText(d.engine(), "Text Slim");
    // The write-ups read "<name> (<standard name>): <figures>".
    for (const char* part :
         {"Subassemblies and Body Features: Mk  gun : ", "\r\nWeaponry: Rear gun 2) spare : ",
          "\r\nSurface Area: Body 215.50. Mk  gun ", "\r\nHit Points: Body 45, Mk  gun ",
          "\r\nRear gun 2) spare ", "\r\nStatistics: Empty weight 1,000.00 lbs., "})
        EXPECT_NE(slim.find(part), std::string::npos) << part << "\n" << slim;
    EXPECT_EQ(slim.find("Mk II"), std::string::npos) << slim;
}

TEST(ExportDocument, SectionsFollowTheFixedOrder) {
    ExportDesign d;
    Component& body = d.body();
    body.set("EmptySpace", Value(10.0f));
    body.set("Compartmentalization", Value("heavy"));
    store(body, "Sealed", Value(true));
    store(body, "Ram", Value(true));
    store(body, "Details", Value("Roomy."));
    d.add(14, "Turret");
    d.add(1000, "Gizmo");
    d.add(201, "Screw");
    d.add(250, "Burner");
    const std::string gun = d.add(126, "Gun").key();
    d.add(106, "Mount");
    d.add(5001, "Radio");
    d.add(5011, "Radar");
    d.add(5040, "Camera");
    d.add(5048, "Compass");
    d.add(5059, "Sight");
    d.add(5066, "Jammer");
    const std::string computer = d.add(5079, "Computer").key();
    d.add(5085, "Pilot", computer);
    d.add(601, "Winch");
    d.add(301, "Wheel");
    d.add(5100, "Jack");
    d.add(310, "Driver");
    d.add(317, "Bunk");
    d.add(330, "Air");
    d.add(336, "Belts");
    d.add(406, "Engine");
    d.add(452, "Tank");
    store(d.add(30, "Armor"), "rap", Value(true));
    d.add(108, "Bay");
    ASSERT_TRUE(d.engine().AddComponent(105, "Guns", "", 0, "Guns", false));
    d.item("Guns").call("AddKey", {Value(gun)});
    d.engine().RecalculateVehicle();
    d.addProfile("Cruise", "Ground").call("CalcPerformance");
    store(body, "TopDeck", Value(true));
    store(body, "covereddeckarea", Value(120.0f));

    // Each section begins after the section break of the one before it.
    const char* const order[] = {
        "Custom Components: ",
        "Propulsion: ",
        "Aerostatic Lift: ",
        "Weaponry: ",
        "Weapon Links: Guns controls ",
        "Weapon Accessories: ",
        "Communications: ",
        "Sensors: ",
        "Audio/Visual: ",
        "Navigation: ",
        "Targeting: ",
        "ECM: ",
        "Computers: ",
        "Software: ",
        "Miscellaneous: ",
        "Vehicle Controls: ",
        "Neural Interfaces: ",
        "Crew Stations: ",
        "Occupancy: short. ",
        "Accommodations: ",
        "Environmental Systems: ",
        "Safety Systems: ",
        "Power Systems: ",
        "Fuel: ",
        "Space:  Access space (Body ",
        "Surface Area: ",
        "Structure: ",
        "Hit Points: ",
        "Structural Options:  heavy compartmentalization in Body.",
        "Body armor: ",
        "Surface Features: sealed. ",
        "Defensive Surface Features:  On Body: reactive armor.",
        "Other Surface Features: Ram. ",
        "Top Deck:  On Body: 120.00sq ft covered.",
        "Weapon bays: ",
        "Details: Roomy.",
        "Statistics: Empty weight ",
        "Cruise:  Speed ",
        "\r\nName ",
        "Created with Corvanta ",
    };
    const std::string doc = BuildExportText(d.engine(), "Text");
    ASSERT_TRUE(startsWith(doc, "Subassemblies and Body Features: ")) << doc;
    size_t at = 0;
    for (const char* heading : order) {
        const size_t next = doc.find(std::string("\r\n\r\n") + heading, at);
        ASSERT_NE(next, std::string::npos) << heading << " after offset " << at << "\n" << doc;
        at = next + 4;
    }
}

TEST(ExportDocument, TheBodySectionsSitInTheDocumentWithTheirHeadings) {
    ExportDesign d;
    furnish(d);
    ExportContext ctx = contextFor(d, "Text");
    const std::string doc = BuildExportText(d.engine(), "Text");
    const std::string br = ctx.sectionBreak;
    EXPECT_NE(doc.find(firstSection(ctx)), std::string::npos);
    EXPECT_NE(doc.find(" Catamaran." + br), std::string::npos);
    const std::string bodyPart =
        GetSpaceOutput(ctx) + br + "Surface Area: " + GetSurfaceAreaOutput(ctx) + br +
        "Structure: " + GetStructureOutput(ctx) + br + "Hit Points: " + GetHitPointOutput(ctx) +
        br + GetStructuralOptionsOutput(ctx) + br + GetArmorOutput(ctx) + br;
    EXPECT_NE(doc.find(bodyPart), std::string::npos) << doc;
    EXPECT_NE(doc.find(GetPerformanceOutput(ctx) + br), std::string::npos) << doc;
    EXPECT_TRUE(startsWith(GetPerformanceOutput(ctx), "Cruise:  Speed "));
    // The armour's CR LF stays as it is in HTML.
    const std::string html = BuildExportText(d.engine(), "New HTML");
    EXPECT_NE(html.find(GetArmorOutput(ctx) + "<BR> <BR>\r\n\r\n"), std::string::npos) << html;
}

TEST(ExportDocument, ASectionWithoutTextLeavesNoHeading) {
    ExportDesign d;
    const std::string doc = BuildExportText(d.engine(), "Text");
    // A bare body has no space, options, armour or profiles to describe.
    for (const char* absent : {"Space:", "Structural Options:", " armor: "})
        EXPECT_EQ(doc.find(absent), std::string::npos) << absent;
    EXPECT_EQ(count(doc, "Surface Area: "), 1u);
    EXPECT_NE(doc.find("\r\n\r\nOccupancy: short. \r\n\r\n"), std::string::npos) << doc;
}

TEST(ExportDocument, AFailingFirstSectionIsLeftOutWithItsHeading) {
    ExportDesign standard;
    furnish(standard);
    ExportDesign lacking(kindsWith([](KindTable& t) { dropMember(t, 1, "SubmarineLines"); }));
    furnish(lacking);
    for (const char* format : {"Text", "New HTML"}) {
        SCOPED_TRACE(format);
        std::string expected = without(BuildExportText(standard.engine(), format),
                                       firstSection(contextFor(standard, format)));
        EXPECT_EQ(BuildExportText(lacking.engine(), format), expected);
    }
    EXPECT_EQ(BuildExportText(lacking.engine(), "Text Slim").find("Subassemblies"),
              std::string::npos);
}

TEST(ExportDocument, AFailingSectionInTheMiddleLeavesNoTraceAndNoDuplicate) {
    ExportDesign standard;
    furnish(standard);
    ExportDesign lacking(kindsWith([](KindTable& t) { dropMember(t, 999, "gOffRoad"); }));
    furnish(lacking);
    ExportContext ctx = contextFor(standard, "Text");
    std::string expected = without(BuildExportText(standard.engine(), "Text"),
                                   GetPerformanceOutput(ctx) + ctx.sectionBreak);
    const std::string doc = BuildExportText(lacking.engine(), "Text");
    EXPECT_EQ(doc.find("Cruise:"), std::string::npos);
    EXPECT_EQ(doc, expected);
}

TEST(ExportDocument, AFailingHeaderLeavesOutTheHeaderAndTheHtmlHead) {
    ExportDesign d(kindsWith([](KindTable& t) { dropMember(t, 1, "Class"); }));
    fillHeader(d.body());
    // The text formats never read Class.
    EXPECT_TRUE(startsWith(BuildExportText(d.engine(), "Text"), "Field Guide\r\n\r\nName: Rover"));
    const std::string html = BuildExportText(d.engine(), "Class HTML");
    EXPECT_TRUE(startsWith(html, "Subassemblies and Body Features: ")) << html;
    EXPECT_TRUE(endsWith(html, "</body></html>"));
}

TEST(ExportDocument, TheAuthorsFooterClosesTheSectionsOnceBeforeTheVersionLine) {
    // In HTML the footer is the author's own markup, in text the author's
    // own text; the slimline document loses its brackets like the rest.
    const std::string footer = "<i>Ann's yard</i> (draft) & co.";
    struct Case {
        const char* format;
        std::string written;
    };
    const Case cases[] = {
        {"Text", footer + "\r\n\r\n"},
        {"Text Slim", "<i>Ann's yard</i>  & co.\r\n"},
        {"Class HTML", footer + "<BR> <BR>\r\n\r\n"},
        {"New HTML", footer + "<BR> <BR>\r\n\r\n"},
    };
    ExportDesign plain;
    furnish(plain);
    ExportDesign signed_;
    furnish(signed_);
    signed_.body().set("Footer", Value(footer));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        std::string expected = BuildExportText(plain.engine(), c.format);
        const std::string tail = GetFooterOutput(c.format);
        ASSERT_TRUE(endsWith(expected, tail));
        expected.insert(expected.size() - tail.size(), c.written);
        EXPECT_EQ(BuildExportText(signed_.engine(), c.format), expected);
    }
}

// The bytes of a document: HTML keeps a character Windows-1252 lacks as its
// reference, text writes "?"; malformed UTF-8 is "?" in both.
TEST(ExportBytes, ACharacterWithoutAByteIsAReferenceInHtmlAndAQuestionMarkInText) {
    struct Case {
        const char* utf8;
        const char* html;
        const char* text;
        bool htmlReplaced;
    };
    const Case cases[] = {
        {"\u03A9", "&#937;", "?", false},                   // Greek
        {"\u2605 \u2122", "&#9733; \x99", "? \x99", false}, // a symbol beside one the page holds
        {"\u0416\u0438", "&#1046;&#1080;", "??", false},    // Cyrillic
        {"\u674E", "&#26446;", "?", false},                 // CJK
        {"\U0001F600", "&#128512;", "?", false},            // one reference, not two halves
        {"\U0010FFFF", "&#1114111;", "?", false},
        {"a\xC3", "a?", "a?", true},                // cut short
        {"\xC0\xAF", "??", "??", true},             // overlong
        {"\xED\xA0\x80", "???", "???", true},       // a surrogate half
        {"\xF4\x90\x80\x80", "????", "????", true}, // beyond U+10FFFF
        {"\xFF\x80 ok", "?? ok", "?? ok", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        for (const char* format : {"Class HTML", "New HTML"}) {
            bool replaced = !c.htmlReplaced;
            EXPECT_EQ(ExportBytes(c.utf8, format, &replaced), c.html) << format;
            EXPECT_EQ(replaced, c.htmlReplaced) << format;
        }
        for (const char* format : {"Text", "Text Slim"}) {
            bool replaced = false;
            EXPECT_EQ(ExportBytes(c.utf8, format, &replaced), c.text) << format;
            EXPECT_TRUE(replaced) << format;
        }
    }
}

TEST(ExportBytes, EveryWindows1252CharacterKeepsItsByteInEveryFormat) {
    std::string bytes;
    for (int b = 1; b <= 0xFF; ++b)
        bytes += static_cast<char>(b);
    const std::string utf8 = cp1252::toUtf8(bytes);
    for (const char* format : kFormats) {
        SCOPED_TRACE(format);
        bool replaced = true;
        EXPECT_EQ(ExportBytes(utf8, format, &replaced), bytes);
        EXPECT_FALSE(replaced);
    }
}

// The whole document of a design named in Greek: the title, the header and
// the sections carry the references; the markup around them is untouched.
TEST(ExportBytes, AnHtmlDocumentKeepsTheDesignsCharacters) {
    ExportDesign d;
    Component& body = d.body();
    fillHeader(body);
    body.set("Header", Value("<b>\u03A9</b>"));
    body.set("NickName", Value("\u0416 & \u674E"));
    body.set("Classname", Value("\U0001F600"));
    d.add(14, "\u2605 Turret");
    bool replaced = true;
    const std::string page =
        ExportBytes(BuildExportText(d.engine(), "New HTML"), "New HTML", &replaced);
    EXPECT_FALSE(replaced);
    EXPECT_TRUE(startsWith(page, "<html><head><title><b>&#937;</b>, &#128512;-class Ground "
                                 "Car</title></head><body>\r\n<b>&#937;</b><BR> <BR>\r\n\r\n"
                                 "Name: &#1046; &amp; &#26446;<BR>Class: &#128512;<BR>"))
        << page;
    EXPECT_NE(page.find("Subassemblies and Body Features: &#9733; Turret (turret)"),
              std::string::npos)
        << page;
}
