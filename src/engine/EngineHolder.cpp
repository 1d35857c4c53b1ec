#include "EngineHolder.h"

namespace corvanta {

namespace {
std::unique_ptr<DesignEngine>& holder() {
    static std::unique_ptr<DesignEngine> engine;
    return engine;
}
} // namespace

DesignEngine& oDesignEngine() {
    if (!holder())
        holder() = std::make_unique<DesignEngine>();
    return *holder();
}

bool hasDesignEngine() { return holder() != nullptr; }

void releaseDesignEngine() { holder().reset(); }

DesignEngine& installDesignEngine(std::unique_ptr<DesignEngine> engine) {
    holder() = std::move(engine);
    return oDesignEngine();
}

} // namespace corvanta
