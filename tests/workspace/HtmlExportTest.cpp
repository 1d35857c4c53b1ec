#include "MainWindowFixture.h"

#include "options/VehicleOptionsDialog.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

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

    const QString viewer = QStandardPaths::findExecutable("true");
    ASSERT_FALSE(viewer.isEmpty());
    Settings().UseDefaultWebBrowser = false; // a browser the user picked
    Settings().HTMLBrowserPath = viewer.toStdString();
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

    const QString viewer = QStandardPaths::findExecutable("true");
    ASSERT_FALSE(viewer.isEmpty());
    Settings().UseDefaultWebBrowser = false;
    Settings().HTMLBrowserPath = viewer.toStdString();
    Settings().UseDefaultTextViewer = false;
    Settings().TextViewerPath = viewer.toStdString();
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
