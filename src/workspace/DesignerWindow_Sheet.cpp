// The property grid's sheet and its two events, and the statistics panels.

#include "ComponentTree.h"
#include "DesignerWindow.h"
#include "MainStatsView.h"
#include "NotesEditor.h"
#include "PropertyGrid.h"
#include "PropertyGridEvents.h"
#include "TwipsGeometry.h"
#include "common/CommandGuard.h"
#include "common/Error.h"
#include "engine/EngineHolder.h"
#include "sheets/DisplayComponentProperties.h"
#include "sheets/PropertyRows.h"
#include "sheets/SheetContext.h"
#include "stats/StatisticsPanel.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>

namespace corvanta {

void DesignerWindow::connectGrid() {
    m_statsView = std::make_unique<MainStatsView>(*this);
    grid().ValidateRow = [this](int16_t row, bool& cancel) {
        bool ok = false;
        runCommand("PLC1_ValidateRow", [&] {
            validatePropertyRow(row, cancel);
            ok = true;
        });
        if (!ok)
            cancel = true; // a value the checks could not read is not taken
    };
    grid().RowChanged = [this](int16_t row) {
        runCommand("PLC1_RowChanged", [this, row] { propertyChanged(row); });
    };
}

void DesignerWindow::DisplayComponentProperties(const QString& key) {
    SheetContext ctx{grid(), designEngine(), designTree->nodeCount() > 0, twipsWidth(propertyGrid)};
    corvanta::DisplayComponentProperties(ctx, key.toStdString());
}

void DesignerWindow::validatePropertyRow(int16_t row, bool& cancel) {
    corvanta::validatePropertyRow(grid(), row, cancel);
}

void DesignerWindow::propertyChanged(int16_t row) {
    const std::string key = grid().Tag;
    const std::string rowKey = grid().RowKey(row);
    if (rowKey == "StationFunction") {
        NotesEditor notes(*this);
        notes.Tag = "crewstation";
        notes.exec();
    } else {
        Component& c = designEngine().components().Item(key);
        try {
            c.set(rowKey, grid().RowValue(row));
        } catch (const Error&) {
            // The grid must show what the component holds, not the refused
            // value; the failure is then reported like any other.
            DisplayComponentProperties(QString::fromStdString(key));
            grid().setCurrentRow(row);
            throw;
        }
        c.call("StatsUpdate");
        DisplayComponentProperties(QString::fromStdString(key));
        // The grid takes the rebuilt sheet before the events run, so that it
        // is painted once, with the new values, not once before and again
        // after them.
        propertyGrid->refresh();
        QCoreApplication::processEvents();
        setStatusText(QString::fromStdString(c.get("PrintOutput").toString()));
        RecalcAllStats();
    }
    grid().setCurrentRow(row);
    unsavedChanges = true;
}

void DesignerWindow::RecalcAllStats() {
    corvanta::RecalcAllStats(*m_statsView, designEngine());
}

void DesignerWindow::ResetStatisticsPanel() {
    corvanta::ResetStatisticsPanel(*m_statsView);
}

void DesignerWindow::RefreshPerformanceProfileList() {
    corvanta::RefreshPerformanceProfileList(*m_statsView, designEngine());
}

void DesignerWindow::UpdatePerformanceWindow() {
    corvanta::UpdatePerformanceWindow(*m_statsView, designEngine());
}

void DesignerWindow::UpdateStatisticsPanel() {
    corvanta::UpdateStatisticsPanel(*m_statsView, designEngine());
}

} // namespace corvanta
