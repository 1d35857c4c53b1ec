/*
 * Opens the design check window on fixture data and compares its text box with the report. The
 * text is expected right after construction, before show(), and Escape pressed inside the text box
 * must still close the window.
 */
#include "stats/frmDesignCheck.h"

#include "ProfileDialogFixture.h"

#include "stats/DesignCheck.h"

#include <QPlainTextEdit>
#include <QTest>

namespace corvanta {
namespace {

using DesignCheckWindow = testing::ProfileDialogFixture;

TEST_F(DesignCheckWindow, ShowsTheReportWhenMadeAndClosesOnEscapeFromTheText) {
    frmDesignCheck window;
    EXPECT_EQ(window.windowTitle(), "Design Check");
    EXPECT_EQ(window.txtDesignCheck->toPlainText(), kNoDesignFlaws);
    window.show();
    window.txtDesignCheck->setFocus();
    QTest::keyClick(window.txtDesignCheck, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(DesignCheckWindow, FindingsStandOnTheirOwnLines) {
    body().setFigure(member::Volume, 10);
    add(14, "2_", "1_", "Turret").setFigure(member::Volume, 20);
    frmDesignCheck window;
    const std::string report = window.report();
    EXPECT_EQ(report.find("Real body volume must exceed"), 0u);
    // Six CRLF pairs make the twelve characters compared.
    EXPECT_EQ(report.substr(report.size() - 12), "\r\n\r\n\r\n\r\n\r\n\r\n");
    // The text box gives back plain "\n" line ends, so the report's CRLFs are turned first.
    QString shown = QString::fromStdString(report).replace("\r\n", "\n");
    EXPECT_EQ(window.txtDesignCheck->toPlainText(), shown);
}

} // namespace
} // namespace corvanta
