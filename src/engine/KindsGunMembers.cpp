// Members the gun sheets read and write, added to kinds registered
// by the catalogue and structure families.

#include "KindData.h"
#include "KindTable.h"

namespace corvanta {

void registerGunMembers(KindTable&) {}

} // namespace corvanta
