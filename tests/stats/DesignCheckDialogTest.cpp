/*
 * Runs the design check window against the design held by the shared engine. The report is made
 * when the window is constructed, so each test sets up its parts first and creates the window
 * afterwards. The text on view is then compared with the report or with a fixed text.
 */
#include "stats/DesignCheckDialog.h"

#include "ProfileDialogFixture.h"

#include "engine/KeyLists.h"
#include "stats/DesignCheck.h"

#include <QPlainTextEdit>
#include <QTest>

namespace corvanta {
namespace {

using DesignCheckWindow = testing::ProfileDialogFixture;

TEST_F(DesignCheckWindow, ShowsTheReportWhenMadeAndClosesOnEscapeFromTheText) {
    DesignCheckDialog window;
    EXPECT_EQ(window.windowTitle(), "Design Check");
    EXPECT_EQ(window.reportView->toPlainText(), kNoDesignFlaws);
    window.show();
    // The text view receives the key first, and the window must close all the same.
    window.reportView->setFocus();
    QTest::keyClick(window.reportView, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(DesignCheckWindow, FindingsStandOnTheirOwnLines) {
    body().setFigure(member::Volume, 10);
    add(14, "2_", "1_", "Turret").setFigure(member::Volume, 20);
    DesignCheckDialog window;
    const std::string report = window.report();
    EXPECT_EQ(report.find("Real body volume must exceed"), 0u);
    // Twelve characters are six line ends: two for each of the three checks that follow the body
    // finding and find nothing.
    EXPECT_EQ(report.substr(report.size() - 12), "\r\n\r\n\r\n\r\n\r\n\r\n");
    // The text view gives back its lines with a bare newline, so the report is converted before
    // comparing.
    QString shown = QString::fromStdString(report).replace("\r\n", "\n");
    EXPECT_EQ(window.reportView->toPlainText(), shown);
}

// A check that cannot finish says so in the window, and the window then
// never claims the design is free of flaws.
TEST_F(DesignCheckWindow, ACheckThatCannotFinishIsNamedInsteadOfNoFlaws) {
    add(5, "2_", "1_", "Leg");
    // Lists a leg that no part answers to, which stops the leg check.
    keylists::add(body(), "LegKeychain", "99_");
    DesignCheckDialog window;
    window.show();
    const std::string shown = window.reportView->toPlainText().toStdString();
    EXPECT_EQ(shown, "Leg check could not be completed.\n\n");
    EXPECT_EQ(shown.find(kNoDesignFlaws), std::string::npos);
}

} // namespace
} // namespace corvanta
