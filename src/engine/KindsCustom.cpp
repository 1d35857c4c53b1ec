// The custom component and the header-only kind.

#include "KindData.h"
#include "KindTable.h"

namespace corvanta {

void registerCustomKinds(KindTable&) {}

} // namespace corvanta
