#pragma once

#include <cstdint>

namespace corvanta {

// The engine interfaces a component kind implements. Callers test them to
// tell a kind apart without knowing its code (seats, masts, wings...).
enum class EngineInterface : uint32_t {
    None = 0,
    Seat = 1u << 0,
    Mast = 1u << 1,
    Wing = 1u << 2,
    Hardpoint = 1u << 3,
    Computer = 1u << 4,
    Software = 1u << 5,
    NeuralInterface = 1u << 6,
    WeaponLink = 1u << 7,
    PerformanceProfile = 1u << 8,
    ExtraWeapon = 1u << 9,
    CustomComponent = 1u << 10,
};

constexpr EngineInterface operator|(EngineInterface a, EngineInterface b) {
    return static_cast<EngineInterface>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool hasInterface(EngineInterface set, EngineInterface i) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(i)) != 0;
}

// The name callers use for an interface ("SeatInterface"...).
const char* interfaceName(EngineInterface i);

// The body's key lists a kind is registered in when it is added.
enum class KeyList : uint32_t {
    None = 0,
    SubAssembly = 1u << 0,
    Leg = 1u << 1,
    PowerSystem = 1u << 2,
    PowerConsumption = 1u << 3,
    FuelUsingSystem = 1u << 4,
    FuelStorage = 1u << 5,
};

constexpr KeyList operator|(KeyList a, KeyList b) {
    return static_cast<KeyList>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool inKeyList(KeyList set, KeyList l) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(l)) != 0;
}

} // namespace corvanta
