#include "MainWindowFixture.h"

#include <QAction>
#include <QStandardPaths>

using namespace corvanta;
using corvanta::testing::MainWindowTest;

namespace {

class HtmlExportTest : public MainWindowTest {
protected:
    DesignerWindow& w() { return *window; }

    // Adds a catalogue entry of this kind under the body by double-click.
    QString addUnderBody(int16_t datatype) {
        const QString key = w().NextComponentKey();
        w().catalogueList->clear();
        auto* entry = new QTreeWidgetItem(QStringList{"part"});
        entry->setData(0, Qt::UserRole, QString());
        entry->setData(0, Qt::UserRole + 1, QString("%1,24").arg(datatype));
        w().catalogueList->addTopLevelItem(entry);
        w().cataloguePressed(entry);
        w().designTree->selectNode(w().designTree->node("1_"));
        w().catalogueDoubleClicked();
        return key;
    }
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
