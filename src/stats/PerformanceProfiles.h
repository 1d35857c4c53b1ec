#pragma once

#include "engine/KindTable.h"
#include "engine/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

class Component;
class DesignEngine;

// What the profile manager and the profile editor share about performance
// profiles (components of kind 999 held under their names).
inline constexpr int16_t kPerformanceProfileKind = 999;

// The performance types in the order the editor offers them.
inline constexpr const char* kPerformanceTypes[] = {"Ground",  "Water",      "Submerged", "Air",
                                                    "Mag-Lev", "Hovercraft", "Space"};

// The kind codes of the motive systems a profile may select: by its
// performance type and, for "Ground", by the engine class of its motive
// assembly. Types and classes match exactly; anything else offers nothing.
std::vector<KindRange> candidateKinds(std::string_view performanceType,
                                      std::string_view motiveAssemblyClass);
bool offersKind(std::string_view performanceType, std::string_view motiveAssemblyClass,
                int16_t datatype);

// The engine class a motive assembly reports ("clsWheel"...), "" for none.
std::string motiveAssemblyClass(const Component& assembly);

// The body's list of profile names, as GetCurrentPerformanceProfileKeys
// gives it (element 1 "" when there is none); and whether it is empty.
StringArray profileNames(DesignEngine& engine);
bool noProfiles(const StringArray& names);

// Has every listed profile recompute its figures, in list order; the first
// failure passes to the caller.
void recomputeProfiles(DesignEngine& engine);

// Gives a profile another name: out of the body's list and Components under
// the old name, in under the new one, with all its members, motive systems
// and results; its own key member reports the new name, so the vehicle file
// writes it under that name. An empty name fails with error 5, a name
// another component holds with 457, before anything changes.
void renameProfile(DesignEngine& engine, const std::string& oldName, const std::string& newName);

// The number in a percent box: the leading decimal number of its text
// (blanks, sign, digits, one point: "12.5%" gives 12.5), 0 when the text does
// not begin with one. Its member stores the fraction, the number / 100.
double percentBoxNumber(const std::string& text);
double percentFraction(const std::string& text);
// The text a percent box shows for a stored fraction (1 shows "100", 0.125
// "12.5"), to 15 significant digits.
std::string percentText(double fraction);

// "@", "|", "[" and "]" are kept out of profile names.
bool isReservedNameCharacter(char32_t c);

} // namespace corvanta
