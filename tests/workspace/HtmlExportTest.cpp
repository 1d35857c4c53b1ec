#include "MainWindowFixture.h"

#include "common/Cp1252.h"
#include "export/ExportDocument.h"
#include "options/VehicleOptionsDialog.h"

#include <QAction>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <utility>

using namespace corvanta;
using corvanta::testing::MainWindowTest;

namespace {

class HtmlExportTest : public MainWindowTest {
protected:
    DesignerWindow& w() { return *window; }

    QString readText(const QString& file) {
        QFile f(path(file));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
};

} // namespace

// A design file from someone else, whose names and description hold script,
// exported as HTML: the page shows the texts and runs nothing.
TEST_F(HtmlExportTest, ASharedDesignsMarkupReachesThePageAsText) {
    Settings().AuthorHeader = "<h1>Field Guide</h1>";
    open();
    const QString turret = addUnderBody(14);
    ASSERT_TRUE(w().designTree->contains(turret));
    bool cancel = false;
    w().treeLabelEdited(w().designTree->node(turret), "<script>steal()</script>", cancel);
    ASSERT_FALSE(cancel);
    component("1_").set("NickName", Value("Rover <img src=x onerror=alert(1)>"));
    component("1_").set("VehicleDescription", Value("Fast & \"quiet\"."));
    script.expectSaveFile(path("shared.veh").toStdString());
    ASSERT_TRUE(w().saveAs());

    w().LoadNewVehicle();
    script.expectOpenFile(path("shared.veh").toStdString());
    w().openVehicle();
    ASSERT_EQ(w().CurrentFilePath, path("shared.veh"));

    ASSERT_NO_FATAL_FAILURE(pickViewers());
    script.expectSaveFile(path("shared.html").toStdString());
    w().action("mnuHTML_Tables")->trigger();

    const QString page = readText("shared.html");
    EXPECT_TRUE(page.startsWith("<html><head><title><h1>Field Guide</h1>, -class  "
                                "</title></head><body>\r\n<h1>Field Guide</h1><BR> <BR>\r\n\r\n"
                                "Name: Rover &lt;img src=x onerror=alert(1)&gt;<BR>"))
        << page.toStdString();
    for (const char* part :
         {"<BR>Fast &amp; &quot;quiet&quot;.<BR> <BR>\r\n\r\n",
          "Subassemblies and Body Features: &lt;script&gt;steal()&lt;/script&gt; (turret): ",
          "Hit Points: Body ", ", &lt;script&gt;steal()&lt;/script&gt; ", "\r\n</body></html>\r\n"})
        EXPECT_TRUE(page.contains(part)) << part << "\n" << page.toStdString();
    EXPECT_FALSE(page.contains("<script")) << page.toStdString();
    EXPECT_FALSE(page.contains("<img")) << page.toStdString();
    EXPECT_TRUE(script.messages().empty());
}

// The author's footer, typed on the options dialog's Author Info tab, closes
// every kind of export: once, after the last section, before the version
// line; as markup in HTML, as typed in text, without its brackets in
// slimline.
TEST_F(HtmlExportTest, TheFooterTypedInTheOptionsClosesEveryExport) {
    open();
    ASSERT_TRUE(corvanta::testing::onModalDialog<VehicleOptionsDialog>(
        [&] { w().action("mnuOptions")->trigger(); },
        [](const VehicleOptionsDialog& d) { return d.activated(); },
        [&](VehicleOptionsDialog& d) {
            d.selectTab(5);
            auto* footer = d.control<QPlainTextEdit>("txtFooter");
            ASSERT_NE(footer, nullptr);
            QTest::mouseClick(footer->viewport(), Qt::LeftButton);
            QTest::keyClicks(footer, "<hr>Drawn by Ann (draft)");
            QTest::mouseClick(d.doneButton, Qt::LeftButton);
        }));
    ASSERT_EQ(component("1_").get("Footer").toString(), "<hr>Drawn by Ann (draft)");

    ASSERT_NO_FATAL_FAILURE(pickViewers());
    struct Case {
        const char* command;
        const char* file;
        QString ending; // from the last section's end to the version line
    };
    const Case cases[] = {
        {"mnuText", "footer.txt", "\r\n\r\n<hr>Drawn by Ann (draft)\r\n\r\nCreated with Corvanta "},
        {"mnuTextSlim", "footer-slim.txt", "\r\n<hr>Drawn by Ann \r\nCreated with Corvanta "},
        {"mnuHTML_Tables", "footer.html",
         "<BR> <BR>\r\n\r\n<hr>Drawn by Ann (draft)<BR> <BR>\r\n\r\nCreated with Corvanta "},
        {"mnuHTML_classic", "footer-classic.html",
         "<BR> <BR>\r\n\r\n<hr>Drawn by Ann (draft)<BR> <BR>\r\n\r\nCreated with Corvanta "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        script.expectSaveFile(path(c.file).toStdString());
        w().action(c.command)->trigger();
        const QString doc = readText(c.file);
        const qsizetype at = doc.indexOf("<hr>Drawn by Ann");
        ASSERT_GT(at, doc.indexOf("Statistics: ")) << doc.toStdString();
        EXPECT_EQ(doc.indexOf("<hr>", at + 1), -1) << doc.toStdString();
        // The last section's break, the footer, its own break, the version line.
        EXPECT_TRUE(doc.contains(c.ending)) << doc.toStdString();
    }
    EXPECT_TRUE(script.messages().empty());
}

namespace {

// Characters Windows-1252 has no byte for: Greek, a symbol, Cyrillic, CJK and
// one beyond the Basic Multilingual Plane, with the references a page holds
// for them, one for each character.
const QString kWide = QString::fromUtf8("\u03A9\u2605\u0416\u0438\u0442\u674E\U0001F600");
const QString kWideRefs = "&#937;&#9733;&#1046;&#1080;&#1090;&#26446;&#128512;";
const char* const kQuestionMarks = "The export holds characters a text file cannot store; they "
                                   "were written as \"?\".";

} // namespace

// A design whose part, name, class, category, author, header and footer hold
// characters beyond Windows-1252: both HTML exports keep every one of them,
// in the title and the body; the text exports write "?" and say so.
TEST_F(HtmlExportTest, CharactersBeyondWindows1252ReachThePageAsReferences) {
    Settings().AuthorName = ("Ann " + kWide).toStdString();
    Settings().AuthorHeader = ("<h1>" + kWide + "</h1>").toStdString();
    Settings().AuthorFooter = ("<hr>" + kWide).toStdString();
    open();
    ASSERT_EQ(component("1_").get("Author").toString(), Settings().AuthorName);
    const QString turret = addUnderBody(14);
    renameTyping(turret, QString::fromUtf8("Turret \u03A9\u2605\u0416\u0438\u0442\u674E"));
    ASSERT_TRUE(corvanta::testing::onModalDialog<VehicleOptionsDialog>(
        [&] { w().action("mnuOptions")->trigger(); },
        [](const VehicleOptionsDialog& d) { return d.activated(); },
        [&](VehicleOptionsDialog& d) {
            d.selectTab(4);
            for (const char* box : {"txtName", "txtClass"}) {
                auto* edit = d.control<QLineEdit>(box);
                ASSERT_NE(edit, nullptr) << box;
                QTest::mouseClick(edit, Qt::LeftButton);
                typeText(edit, "Rover " + kWide);
            }
            QTest::mouseClick(d.doneButton, Qt::LeftButton);
        }));
    for (const char* member : {"NickName", "Classname"})
        ASSERT_EQ(QString::fromStdString(component("1_").get(member).toString()), "Rover " + kWide);
    for (const char* member : {"Category", "SubCategory"})
        component("1_").set(member, Value(kWide.toStdString()));

    ASSERT_NO_FATAL_FAILURE(pickViewers());
    for (const char* command : {"mnuHTML_Tables", "mnuHTML_classic"}) {
        SCOPED_TRACE(command);
        w().warningsPanel->setText(QString());
        script.expectSaveFile(path("wide.html").toStdString());
        w().action(command)->trigger();
        const QString page = readText("wide.html");
        const QString rover = "Rover " + kWideRefs;
        EXPECT_TRUE(page.startsWith(
            "<html><head><title><h1>" + kWideRefs + "</h1>, " + rover + "-class " + kWideRefs +
            " " + kWideRefs + "</title></head><body>\r\n<h1>" + kWideRefs +
            "</h1><BR> <BR>\r\n\r\nName: " + rover + "<BR>Class: " + rover +
            "<BR>Category: " + kWideRefs + "  Subcategory: " + kWideRefs + "<BR>"))
            << page.toStdString();
        for (const QString& part : {"by Ann " + kWideRefs + "<BR>",
                                    QString("Subassemblies and Body Features: Turret "
                                            "&#937;&#9733;&#1046;&#1080;&#1090;&#26446; "
                                            "(turret): "),
                                    "<hr>" + kWideRefs + "<BR> <BR>\r\n\r\nCreated with Corvanta "})
            EXPECT_TRUE(page.contains(part)) << part.toStdString() << "\n" << page.toStdString();
        EXPECT_FALSE(page.contains('?')) << page.toStdString();
        EXPECT_EQ(w().warningsPanel->text(), QString());
    }

    // Text files stay Windows-1252: one "?" for each character, the emoji
    // included, and the warning.
    for (const char* command : {"mnuText", "mnuTextSlim"}) {
        SCOPED_TRACE(command);
        w().warningsPanel->setText(QString());
        script.expectSaveFile(path("wide.txt").toStdString());
        w().action(command)->trigger();
        const QString doc = readText("wide.txt");
        EXPECT_TRUE(doc.contains("Name: Rover ???????\r\n")) << doc.toStdString();
        EXPECT_TRUE(doc.contains("by Ann ???????\r\n")) << doc.toStdString();
        EXPECT_FALSE(doc.contains("&#")) << doc.toStdString();
        EXPECT_TRUE(w().warningsPanel->text().startsWith(kQuestionMarks))
            << w().warningsPanel->text().toStdString();
    }
    EXPECT_TRUE(script.messages().empty());
}

// A design whose texts Windows-1252 holds, the bytes 0x80 to 0xFF among them,
// is written as it always was: one byte for each character, no reference, no
// warning.
TEST_F(HtmlExportTest, AWindows1252DesignKeepsItsBytes) {
    const std::string latin = "\xC3\x9C"         // Ü
                              "ber \xE2\x82\xAC" // €
                              "5 \xE2\x84\xA2"   // ™
                              " \xC3\xBE";       // þ
    Settings().AuthorName = latin;
    open();
    const QString turret = addUnderBody(14);
    renameTyping(turret, QString::fromStdString(latin));
    component("1_").set("NickName", Value(latin));
    component("1_").set("Classname", Value(latin));
    w().warningsPanel->setText(QString());

    ASSERT_NO_FATAL_FAILURE(pickViewers());
    const std::pair<const char*, const char*> exports[] = {{"mnuHTML_Tables", "New HTML"},
                                                           {"mnuHTML_classic", "Class HTML"}};
    for (const auto& [command, format] : exports) {
        SCOPED_TRACE(command);
        script.expectSaveFile(path("latin.html").toStdString());
        w().action(command)->trigger();
        const QByteArray page = corvanta::testing::fileBytes(path("latin.html"));
        const QByteArray bytes = "\xDC"
                                 "ber \x80"
                                 "5 \x99 \xFE";
        EXPECT_TRUE(page.startsWith("<html><head><title>, " + bytes + "-class  </title>"))
            << page.toStdString();
        EXPECT_TRUE(page.contains("Name: " + bytes + "<BR>Class: " + bytes + "<BR>"))
            << page.toStdString();
        EXPECT_TRUE(page.contains("by " + bytes + "<BR>")) << page.toStdString();
        EXPECT_TRUE(page.contains("Features: " + bytes + " (turret)")) << page.toStdString();
        EXPECT_FALSE(page.contains("&#")) << page.toStdString();
        EXPECT_FALSE(page.contains('?')) << page.toStdString();
        // The whole file: the document in the code page's own bytes, as the
        // text exports write it too.
        const std::string document = BuildExportText(designEngine(), format, Settings().FormatCode);
        EXPECT_EQ(page.toStdString(), cp1252::fromUtf8(document) + "\r\n");
    }
    EXPECT_EQ(w().warningsPanel->text(), QString());
    EXPECT_TRUE(script.messages().empty());
}
