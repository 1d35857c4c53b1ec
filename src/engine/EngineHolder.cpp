/*
 * Holds one engine and makes it on demand: designEngine() fills an empty holder through
 * makeDesignEngine(), which uses the installed factory or, without one, makes a plain
 * DesignEngine.
 */
#include "EngineHolder.h"

namespace corvanta {

namespace {
std::unique_ptr<DesignEngine>& holder() {
    static std::unique_ptr<DesignEngine> engine;
    return engine;
}

std::function<std::unique_ptr<DesignEngine>()>& factory() {
    static std::function<std::unique_ptr<DesignEngine>()> f;
    return f;
}
} // namespace

std::unique_ptr<DesignEngine> makeDesignEngine() {
    return factory() ? factory()() : std::make_unique<DesignEngine>();
}

void setDesignEngineFactory(std::function<std::unique_ptr<DesignEngine>()> f) {
    factory() = std::move(f);
}

DesignEngine& designEngine() {
    if (!holder())
        holder() = makeDesignEngine();
    return *holder();
}

bool hasDesignEngine() { return holder() != nullptr; }

void releaseDesignEngine() { holder().reset(); }

DesignEngine& installDesignEngine(std::unique_ptr<DesignEngine> engine) {
    // A null engine just empties the holder, so the call below then makes a fresh one.
    holder() = std::move(engine);
    return designEngine();
}

} // namespace corvanta
