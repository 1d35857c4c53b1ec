#pragma once

namespace corvanta {

class DesignEngine;
class PropertyRows;

// What building a sheet needs from the main window: the grid, the engine, and
// the two facts about the window that DisplayComponentProperties looks at.
struct SheetContext {
    PropertyRows& grid;
    DesignEngine& engine;
    bool treeHasNodes = true;
    long gridWidthTwips = 0;
    int twipsPerPixelX = 15;
};

} // namespace corvanta
