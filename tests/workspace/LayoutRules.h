#pragma once

#include "workspace/ComponentTree.h"
#include "workspace/DesignerWindow.h"
#include "workspace/PropertyGrid.h"
#include "workspace/SplitterBar.h"
#include "workspace/TwipsGeometry.h"
#include "workspace/WarningsPanel.h"

#include <QRect>
#include <QStatusBar>
#include <QTreeWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

// Rectangles print as left, top, width x height in failure messages.
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << "(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}
inline void PrintTo(const QPoint& p, std::ostream* os) {
    *os << "(" << p.x() << ", " << p.y() << ")";
}

namespace corvanta::testing {

// Checks every control of the main window against the layout it must have
// for its inner size and bar places: the panels meet the bars, the right-hand
// panes reach 60 twips short of the inner right edge, the warnings panel 60
// short of the status bar, the tree panel the status bar, the bars reach the
// panels' bottoms, and the status bar spans the bottom edge.
inline void expectLayoutRules(const DesignerWindow& w) {
    const int innerW = w.innerWidth(), innerH = w.innerHeight();
    const int bar1 = w.treeCatalogueSplitter->SplitterLeft();
    const int bar2 = w.catalogueGridSplitter->SplitterLeft();
    const int hBar = w.warningsSplitter->SplitterTop();
    const QRect status = twipsRect(w.mainStatusBar);
    SCOPED_TRACE(::testing::Message() << "inner " << innerW << "x" << innerH << ", bars " << bar1
                                      << ", " << bar2 << ", " << hBar);

    EXPECT_EQ(status.left(), 0);
    EXPECT_EQ(status.width(), innerW);
    EXPECT_EQ(status.y() + status.height(), innerH);

    EXPECT_EQ(twipsRect(w.treePane), QRect(-15, 780, bar1 + 15, innerH - 780 - status.height()));
    // The tree meets the left bar as the load places it, or the panel's edge
    // once the bar has been dragged; a bar left of the tree's own left edge
    // leaves its width as it was.
    const QRect tree = twipsRect(w.designTree);
    EXPECT_EQ(tree.topLeft(), QPoint(1995, 0));
    if (bar1 >= 1995) {
        EXPECT_THAT(tree.width(), ::testing::AnyOf(bar1 - 1995, bar1 + 15 - 1995));
    }
    EXPECT_EQ(tree.height(), innerH - 780 - status.height());
    // The vertical bars reach the bottoms of the panels they separate: the
    // left one the status bar, the right one the horizontal bar.
    EXPECT_EQ(twipsRect(w.treeCatalogueSplitter->bar()),
              QRect(bar1, 720, 60, innerH - status.height() - 720));
    EXPECT_EQ(twipsRect(w.catalogueList), QRect(bar1 + 60, 780, bar2 - bar1 - 60, hBar - 780));
    EXPECT_EQ(twipsRect(w.catalogueGridSplitter->bar()), QRect(bar2, 720, 60, hBar - 720));
    EXPECT_EQ(twipsRect(w.propertyGrid),
              QRect(bar2 + 60, 780, innerW - 60 - (bar2 + 60), hBar - 780));
    EXPECT_EQ(twipsRect(w.warningsSplitter->bar()),
              QRect(bar1 + 60, hBar, innerW - 60 - (bar1 + 60), 60));
    EXPECT_EQ(twipsRect(w.warningsPanel), QRect(bar1 + 60, hBar + 60, innerW - 60 - (bar1 + 60),
                                                innerH - 60 - status.height() - (hBar + 60)));
}

} // namespace corvanta::testing
