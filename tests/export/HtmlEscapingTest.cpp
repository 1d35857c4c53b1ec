/*
 * Fills a design with texts that hold angle brackets, ampersands and quotes, exports it through
 * BuildExportText and compares the document with fixed pieces of text. The two HTML formats must
 * turn those characters into entities, except in the body's Header, which passes through raw; the
 * two text formats must leave them alone. Each test builds its own MarkupDesign, so no state
 * passes from one test to the next.
 */
#include "ExportFixture.h"

#include "export/ExportDocument.h"

#include <gtest/gtest.h>

#include <string>

using namespace corvanta;
using namespace corvanta::testing;

namespace {

// A shared design whose texts hold markup: names, header members, notes and
// a weapon link. The author's own Header is markup on purpose.
class MarkupDesign : public ExportDesign {
public:
    // The steps depend on each other: the gun must exist before its key can go to the link's
    // AddKey, and the profile calculates its results after the vehicle has been recalculated.
    MarkupDesign() {
        Component& b = body();
        b.set("Header", Value("<h1>Field Guide</h1>"));
        b.set("NickName", Value("<script>alert(\"x\")</script>"));
        b.set("Classname", Value("Scout & Co"));
        b.set("Category", Value("<i>Ground</i>"));
        b.set("SubCategory", Value("\"Car\""));
        b.set("CopyrightDate", Value("2031 <c>"));
        b.set("Author", Value("Ann <ed>"));
        b.set("Email", Value("ann@corvanta.example"));
        b.set("URL", Value("corvanta.example/?a=1&b=2"));
        b.set("VehicleDescription", Value("A <b>fast</b> car."));
        store(b, "Details", Value("<img src=x onerror=alert(1)>"));
        add(14, "<u>Turret</u>");
        gun = add(126, "Gun <b>").key();
        // Added through the engine because add() would give it a numbered key. Here the key
        // carries the quotes and the ampersand while the name is plain "Link"; the Weapon Links
        // section is expected to show the key.
        EXPECT_TRUE(engine().AddComponent(105, "Link \"A\"&B", "", 0, "Link", false));
        item("Link \"A\"&B").call("AddKey", {Value(gun)});
        engine().RecalculateVehicle();
        addProfile("<Cruise>", "Ground").call("CalcPerformance");
    }
    std::string gun;
};

bool contains(const std::string& doc, const std::string& part) {
    return doc.find(part) != std::string::npos;
}

// The document with the program's own markup and the author's Header taken
// out: what is left must hold no markup at all.
std::string withoutOwnMarkup(std::string doc) {
    for (const char* markup : {"<html><head><title>", "</title></head><body>", "<BR>",
                               "</body></html>", "<h1>Field Guide</h1>"}) {
        // The search resumes at the same position after an erase, because the following text has
        // moved up into the gap. With two line breaks in a row, the second then starts exactly at
        // `at` and is removed too.
        for (size_t at = doc.find(markup); at != std::string::npos; at = doc.find(markup, at))
            doc.erase(at, std::string(markup).size());
    }
    return doc;
}

} // namespace

TEST(HtmlEscaping, TheHeaderBlockEscapesTheDesignsTextsButNotTheAuthorsHeader) {
    MarkupDesign d;
    for (const char* format : {"Class HTML", "New HTML"}) {
        SCOPED_TRACE(format);
        const std::string doc = BuildExportText(d.engine(), format);
        // The comparison covers everything before the first section. If that section's title were
        // missing, find would give npos, substr would return the whole document and the check
        // would fail. The brackets around the e-mail address are not part of the Email value, yet
        // they must come out as entities as well.
        EXPECT_EQ(doc.substr(0, doc.find("Subassemblies and Body Features: ")),
                  "<html><head><title><h1>Field Guide</h1>, Scout &amp; Co-class "
                  "&lt;i&gt;Ground&lt;/i&gt; &quot;Car&quot;</title></head><body>\r\n"
                  "<h1>Field Guide</h1><BR> <BR>\r\n\r\n"
                  "Name: &lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;<BR>"
                  "Class: Scout &amp; Co<BR>"
                  "Category: &lt;i&gt;Ground&lt;/i&gt;  Subcategory: &quot;Car&quot;<BR>"
                  "Copyright (c) 2031 &lt;c&gt;<BR>"
                  "by Ann &lt;ed&gt; &lt;ann@corvanta.example&gt;<BR>"
                  "http://corvanta.example/?a=1&amp;b=2<BR>"
                  "<BR>A &lt;b&gt;fast&lt;/b&gt; car.<BR> <BR>\r\n\r\n");
    }
}

TEST(HtmlEscaping, EverySectionWritesTheDesignsTextsEscaped) {
    MarkupDesign d;
    const std::string doc = BuildExportText(d.engine(), "New HTML");
    for (const char* part : {
             "Subassemblies and Body Features: &lt;u&gt;Turret&lt;/u&gt; (turret): ",
             "<BR> <BR>\r\n\r\nWeaponry: Gun &lt;b&gt; (light automatic): ",
             "<BR> <BR>\r\n\r\nWeapon Links: Link &quot;A&quot;&amp;B controls light automatic.  "
             "<BR> <BR>",
             "Hit Points: Body ",
             ", &lt;u&gt;Turret&lt;/u&gt; 35.<BR> <BR>",
             "<BR> <BR>\r\n\r\nDetails: &lt;img src=x onerror=alert(1)&gt;<BR> <BR>",
             "<BR> <BR>\r\n\r\n&lt;Cruise&gt;:  Speed ",
         })
        EXPECT_TRUE(contains(doc, part)) << part << "\n" << doc;
    // An ampersand is not in the searched set, since every entity starts with one; the link piece
    // above covers its escaping.
    const std::string rest = withoutOwnMarkup(doc);
    EXPECT_EQ(rest.find_first_of("<>\""), std::string::npos) << rest;
}

TEST(HtmlEscaping, TheWeaponTablesKeepTheirLineBreaksAndLineUpOnTheShownText) {
    MarkupDesign d;
    const std::string doc = BuildExportText(d.engine(), "Class HTML");
    // "Gun <b>" is seven characters wide on the page, so the name column is
    // eight wide: the header "Name" takes four blanks.
    EXPECT_TRUE(contains(doc, "<BR>Name    Malf ")) << doc;
    // Escaped, the name takes 13 characters in the source but still 7 on the page, so a single
    // blank fills the column of 8.
    EXPECT_TRUE(contains(doc, "<BR>Gun &lt;b&gt; ver. imp. ")) << doc;
    EXPECT_TRUE(contains(doc, "<BR>\r\n<BR> <BR>\r\n\r\nCreated with Corvanta ")) << doc;
}

TEST(HtmlEscaping, TheTextDocumentsKeepTheTextsAsTheyAre) {
    MarkupDesign d;
    for (const char* format : {"Text", "Text Slim"}) {
        SCOPED_TRACE(format);
        const std::string doc = BuildExportText(d.engine(), format);
        for (const char* part :
             {"Name: <script>alert", "Class: Scout & Co\r\n",
              "Category: <i>Ground</i>  Subcategory: \"Car\"\r\n",
              "by Ann <ed> <ann@corvanta.example>\r\n", "http://corvanta.example/?a=1&b=2\r\n",
              "\r\nA <b>fast</b> car.\r\n", "Weaponry: Gun <b> ",
              "Weapon Links: Link \"A\"&B controls light automatic.  \r\n",
              "Details: <img src=x onerror=alert", "\r\n<Cruise>:  Speed ",
              "\r\nGun <b> ver. imp. "})
            EXPECT_TRUE(contains(doc, part)) << part << "\n" << doc;
        // The pieces above show that raw text is present; these two checks show that no bracket or
        // ampersand was escaped anywhere else.
        EXPECT_EQ(doc.find("&lt;"), std::string::npos);
        EXPECT_EQ(doc.find("&amp;"), std::string::npos);
    }
}
