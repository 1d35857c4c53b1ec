#pragma once

#include "StatsPanelView.h"

#include <string>

namespace corvanta {

class DesignEngine;

inline constexpr int kStatLabelCount = 15;       // statLabels(0..14)
inline constexpr int kPerformanceLineCount = 11; // performanceLabels(1..11)
inline constexpr const char* kNoProfilesCaption = "(no profiles exist)";

// The fixed tool tip of statLabels(index), and its text in an empty design.
std::string statTooltip(int index);
std::string statResetText(int index);

// The view the argument-less procedures below work on: the main window
// registers itself here. Without one they write to a view that drops
// everything (the engine is still recalculated).
void setStatsPanelView(StatsPanelView* view);
StatsPanelView& statsPanelView();

// Recalculates the vehicle, has every listed profile recompute itself and
// refreshes both panels. The view is busy meanwhile and is released even
// when a step fails; the failure then passes to the caller.
void RecalcAllStats(StatsPanelView& view, DesignEngine& engine);
// Fills statLabels(0..14) from the body "1_". Failures pass to the caller.
void UpdateStatisticsPanel(StatsPanelView& view, DesignEngine& engine);
// Fills performanceLabels(1..11) for the profile named by performanceLabels(0).
// Never fails: a missing profile rebuilds the profile list (once per
// update), anything else becomes a warning.
void UpdatePerformanceWindow(StatsPanelView& view, DesignEngine& engine);
// Rebuilds profileList from the body's profiles, keeps the profile shown while it
// is listed (else shows the first) and updates the performance lines.
void RefreshPerformanceProfileList(StatsPanelView& view, DesignEngine& engine);
// Both panels and profileList back to their empty-design texts; reads no engine.
void ResetStatisticsPanel(StatsPanelView& view);

// The same on the registered view and the program's design engine.
void RecalcAllStats();
void UpdateStatisticsPanel();
void UpdatePerformanceWindow();
void RefreshPerformanceProfileList();
void ResetStatisticsPanel();

} // namespace corvanta
