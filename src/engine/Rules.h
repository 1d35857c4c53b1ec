#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvanta {

class Component;
class DesignEngine;
class Value;

// The engine's rule arithmetic and placement rules. The formulas are written
// down once, at the top of Rules.cpp, so the figures on screen can be
// explained.
namespace rules {

// False when the component may not sit where it is attached.
bool locationCheck(const Component& c);
// The kind code of the component's parent; 0 when it has none.
int16_t parentDatatype(const Component& c);
// The place a component takes under a parent ("" without a parent).
std::string placeUnder(const Component& parent);
// One-line write-up, figures in the engine's FormatCode.
std::string printOutput(const Component& c);

// Recalculates one component's figures from its settings and the current
// figures of its children.
void updateStats(Component& c);
// Recalculates every component, children before parents, then the body's
// totals.
void recalculateVehicle(DesignEngine& engine);
float totalPrice(const DesignEngine& engine);
void recommendedCrew(DesignEngine& engine);

// Surface area of a closed volume, straight from the formula or, with the
// body's surface-area table switched on, from the table's next step.
float surfaceAreaFor(float volume, bool useTable);
// A stored setting over the value it starts at (1 when the kind lacks it,
// it is worked out rather than stored, or it starts at 0): what a kind's
// SizeFactor uses when a setting sizes the part.
double settingRatio(const Component& c, std::string_view member);
int16_t sizeModifierFor(float totalVolume);
// What a component draws, in kW: its PowerConsumption figure, which the
// kinds that show a power requirement give as their PowerReqt.
Value powerRequirement(const Component& c);

} // namespace rules
} // namespace corvanta
