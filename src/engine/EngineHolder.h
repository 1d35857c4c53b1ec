#pragma once

#include "DesignEngine.h"

#include <memory>

namespace corvanta {

// The one reference to the design engine's root object (`oDesignEngine`).
// It is created on first use; a new design or a load releases it and the
// next use makes a fresh one.
DesignEngine& oDesignEngine();
bool hasDesignEngine();
void releaseDesignEngine();
// Installs a given engine (a new design, or a test's recording engine).
DesignEngine& installDesignEngine(std::unique_ptr<DesignEngine> engine);

} // namespace corvanta
