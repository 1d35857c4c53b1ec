/*
 * Maps a single interface flag to a fixed name, and answers "" for None and for a value that is
 * not exactly one flag.
 */
#include "EngineInterface.h"

namespace corvanta {

const char* interfaceName(EngineInterface i) {
    switch (i) {
    case EngineInterface::Seat:
        return "SeatInterface";
    case EngineInterface::Mast:
        return "MastInterface";
    case EngineInterface::Wing:
        return "WingInterface";
    case EngineInterface::Hardpoint:
        return "HardpointInterface";
    case EngineInterface::Computer:
        return "ComputerInterface";
    case EngineInterface::Software:
        return "SoftwareInterface";
    case EngineInterface::NeuralInterface:
        return "NeuralInterfaceInterface";
    case EngineInterface::WeaponLink:
        return "WeaponLinkInterface";
    case EngineInterface::PerformanceProfile:
        return "PerformanceProfileInterface";
    case EngineInterface::ExtraWeapon:
        return "ExtraWeaponInterface";
    case EngineInterface::CustomComponent:
        return "CustomComponentInterface";
    case EngineInterface::None:
        break;
    }
    // A combined set matches no case: Seat | Mast is 1 | 2 = 3 and ends here, so a set has to be
    // tested flag by flag with hasInterface().
    return "";
}

} // namespace corvanta
