#include "ExportFixture.h"

#include "common/Version.h"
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

std::string versionText() {
    return std::to_string(kProgramVersion.major) + "." + std::to_string(kProgramVersion.minor) +
           "." + std::to_string(kProgramVersion.revision);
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
    // Nothing is escaped; the title takes the class from Class.
    EXPECT_EQ(GetHeaderOutput(contextFor(d, "New HTML"), "New HTML"),
              "<html><head><title>Field Guide, Scout-class Ground Car</title></head><body>\r\n"
              "Field Guide<BR> <BR>\r\n\r\n"
              "Name: Rover<BR>"
              "Class: Scout<BR>"
              "Category: Ground  Subcategory: Car<BR>"
              "Copyright (c) 2031<BR>"
              "by A. Writer <a@corvanta.example><BR>"
              "http://corvanta.example/rover<BR>"
              "<BR>A small <b>car</b>.<BR> <BR>\r\n\r\n");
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
        {"x) y", " y"},
        {"(a (b) c) d", "a  c"},
        {"no brackets at all\r\n", "no brackets at all\r\n"},
        {"", ""},
        {"(12) mechanics. ", " mechanics. "},
        {"Space:  Empty space (Body 10.00 cf).", "Space:  Empty space ."},
        {" Floatation hull (rating 1234 lbs).", " Floatation hull ."},
        {"a) b) c) d", " b"},
        {"((x))", ""},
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

TEST(ExportDocument, ADocumentWithoutBracketsIsKeptAsItIsInSlimline) {
    ExportDesign d;
    const std::string slim = BuildExportText(d.engine(), "Text Slim");
    if (slim.find('(') != std::string::npos || slim.find(')') != std::string::npos)
        GTEST_SKIP() << "the bare design's document holds brackets";
    ExportContext ctx = contextFor(d, "Text Slim");
    std::string expected = firstSection(ctx);
    for (const ExportSection& s : ExportSections()) {
        std::string text = s.builder(ctx);
        if (!text.empty())
            expected += s.heading + text + ctx.sectionBreak;
    }
    EXPECT_EQ(slim, expected + GetFooterOutput("Text Slim"));
}

TEST(ExportDocument, SectionsFollowTheFixedOrder) {
    const std::vector<std::pair<std::string, SectionBuilder>> expected = {
        {"Custom Components: ", GetCustomComponentOutput},
        {"Propulsion: ", GetPropulsionOutput},
        {"Aerostatic Lift: ", GetAerostaticLiftOutput},
        {"Weaponry: ", GetWeaponryOutput},
        {"Weapon Links: ", GetWeaponLinkOutput},
        {"Weapon Accessories: ", GetWeaponAccessoryOutput},
        {"Communications: ", GetCommunicationsOutput},
        {"Sensors: ", GetSensorOutput},
        {"Audio/Visual: ", GetAudioVisualOutput},
        {"Navigation: ", GetNavigationOutput},
        {"Targeting: ", GetTargetingOutput},
        {"ECM: ", GetECMOutput},
        {"Computers: ", GetComputerOutput},
        {"Software: ", GetSoftwareOutput},
        {"Miscellaneous: ", GetMiscellaneousOutput},
        {"Vehicle Controls: ", GetVehicleControlOutput},
        {"Neural Interfaces: ", GetNeuralInterfaceOutput},
        {"Crew Stations: ", GetCrewStationOutput},
        {"Occupancy: ", GetOccupancyOutput},
        {"Accommodations: ", GetAccommodationOutput},
        {"Environmental Systems: ", GetEnvironmentalOutput},
        {"Safety Systems: ", GetSafetyOutput},
        {"Power Systems: ", GetPowerSystemOutput},
        {"Fuel: ", GetFuelOutput},
        {"", GetSpaceOutput},
        {"Surface Area: ", GetSurfaceAreaOutput},
        {"Structure: ", GetStructureOutput},
        {"Hit Points: ", GetHitPointOutput},
        {"", GetStructuralOptionsOutput},
        {"", GetArmorOutput},
        {"", GetSurfaceFeatureOutput},
        {"", GetDefensiveSurfaceOutput},
        {"", GetOtherSurfaceFeatureOutput},
        {"", GetTopDeckOutput},
        {"", GetBayAndHardpointOutput},
        {"", GetDetailsOutput},
        {"Statistics: ", GetStatisticsOutput},
        {"", GetPerformanceOutput},
        {"", GetDetailedWeaponStats},
    };
    const auto& sections = ExportSections();
    ASSERT_EQ(sections.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(sections[i].heading, expected[i].first) << i;
        EXPECT_EQ(sections[i].builder, expected[i].second) << expected[i].first << " " << i;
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
