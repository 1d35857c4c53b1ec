#pragma once

#include "DesignEngine.h"

#include <functional>
#include <memory>

namespace corvanta {

// The one reference to the design engine's root object (`designEngine`).
// It is created on first use; a new design or a load releases it and the
// next use makes a fresh one.
DesignEngine& designEngine();
bool hasDesignEngine();
void releaseDesignEngine();
// Installs a given engine.
DesignEngine& installDesignEngine(std::unique_ptr<DesignEngine> engine);
// A fresh root object, as every new design and load makes one; tests may
// replace the factory to watch the calls the program makes.
std::unique_ptr<DesignEngine> makeDesignEngine();
void setDesignEngineFactory(std::function<std::unique_ptr<DesignEngine>()> factory);

} // namespace corvanta
