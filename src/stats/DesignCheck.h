#pragma once

#include <string>

namespace corvanta {

class Components;

inline constexpr const char* kNoDesignFlaws = "No design flaws detected in current vehicle.";

// Tests the open design against rules the engine does not enforce itself.
// Each check returns its findings as sentences ("" when it finds nothing);
// the report joins them. Reads the components as they are: recalculates and
// changes nothing.
class DesignCheck {
public:
    explicit DesignCheck(const Components& components);

    // The body must have more volume than the turrets, arms, open mounts,
    // superstructures and pods on it, and as much as its tallest mast needs.
    // A step that cannot be read is passed over, and the findings end with
    // "Body volume check could not be completed.".
    std::string MinBodyVolumeCheck() const;
    // Nothing may weigh more than the weapon bay or hardpoint it hangs on.
    std::string HardpointCapacityCheck() const;
    // Legs must be large enough for their share of the body, and alike.
    std::string LegCheck() const;
    // No software may be more complex than the computer it runs on.
    std::string SoftwareComplexityCheck() const;
    // When a member cannot be read or compared, each of the last three drops
    // what it found and returns "<name> check could not be completed.".

    // The four findings in the order above, each after CR LF CR LF once the
    // report holds anything; kNoDesignFlaws when all are empty, which is
    // only when every check ran to its end.
    std::string report() const;

    // A value rounded to two decimals, halves to the even digit, on the
    // decimal digits of the Single (so 2.675 gives 2.68).
    static float round2(float value);

private:
    const Components& m_components;
};

} // namespace corvanta
