#pragma once

#include "sheets/PropertyRows.h"
#include "support/GeometryPrinters.h"
#include "workspace/ComponentTree.h"
#include "workspace/DesignerWindow.h"
#include "workspace/PropertyGrid.h"
#include "workspace/SplitterBar.h"
#include "workspace/TwipsGeometry.h"
#include "workspace/WarningsPanel.h"

#include <QImage>
#include <QRect>
#include <QStatusBar>
#include <QTreeWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <ostream>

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

// Each bar within the drag bounds it has at the window's size, so each
// pane keeps the width and height they give it; and every pane shows whole
// in the window, above the status bar.
inline void expectEveryPaneInside(const DesignerWindow& w) {
    const long bar1 = w.treeCatalogueSplitter->SplitterLeft();
    const long bar2 = w.catalogueGridSplitter->SplitterLeft();
    const long hBar = w.warningsSplitter->SplitterTop();
    EXPECT_GE(bar1, -15 + 400);
    EXPECT_GE(bar2, bar1 + 400);
    EXPECT_LE(bar2, w.innerWidth() - 800);
    EXPECT_GE(hBar, 1000);
    EXPECT_LE(hBar, w.innerHeight() - 800);
    // (The tree panel starts a pixel left of the form's edge, as laid out.)
    const QRect room(-1, 0, w.form->width() + 1, w.mainStatusBar->y());
    for (const QWidget* pane : std::initializer_list<const QWidget*>{
             w.treePane, w.designTree, w.catalogueList, w.propertyGrid, w.warningsPanel}) {
        const QRect shown(pane->mapTo(w.form, QPoint(0, 0)), pane->size());
        EXPECT_TRUE(room.contains(shown))
            << pane->objectName().toStdString() << " " << ::testing::PrintToString(shown);
    }
    // The warnings panel holds a line at least.
    EXPECT_GE(w.warningsPanel->viewport()->height(), w.warningsPanel->fontMetrics().lineSpacing());
}

// Whether column x of `image` shows text between rows top and bottom: a
// pixel there far from the background.
inline bool inked(const QImage& image, int x, int top, int bottom, const QColor& background) {
    for (int y = top; y < bottom; ++y) {
        const QColor c = image.pixelColor(x, y);
        if (std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                std::abs(c.blue() - background.blue()) >
            120)
            return true;
    }
    return false;
}

// How wide the text in `area` of `image` is, from its first pixel column
// with ink to its last; the background is the area's top-left pixel.
inline int inkSpan(const QImage& image, const QRect& area) {
    const QRect inside = area.intersected(image.rect());
    if (inside.width() < 3 || inside.height() < 5)
        return 0;
    const QColor background = image.pixelColor(inside.topLeft() + QPoint(1, 1));
    int first = -1, last = -1;
    for (int x = inside.left(); x <= inside.right(); ++x)
        if (inked(image, x, inside.top() + 2, inside.bottom() - 1, background)) {
            first = first < 0 ? x : first;
            last = x;
        }
    return first < 0 ? 0 : last - first + 1;
}

// In `shown`, a picture of the whole window as the screen shows it, a row of
// the body's sheet can be read: its name and its value each show at least
// three characters' width of their text.
inline void expectAGridRowToRead(const DesignerWindow& w, const QImage& shown) {
    const PropertyGrid* g = w.propertyGrid;
    const PropertyRows& rows = w.grid();
    int16_t row = 0;
    for (int16_t r = 1; r <= rows.count() && row == 0; ++r)
        row = rows.RowKey(r) == "FlexibodyOption" ? r : 0;
    ASSERT_GT(row, 0);
    const int some = 3 * g->fontMetrics().averageCharWidth();
    for (int column : {0, 1}) {
        const QRect cell = g->visualRect(g->model()->index(row - 1, column));
        const QRect inWindow(g->viewport()->mapTo(&w, cell.topLeft()), cell.size());
        EXPECT_GE(inkSpan(shown, inWindow), some)
            << "column " << column << " " << ::testing::PrintToString(inWindow);
    }
}

} // namespace corvanta::testing
