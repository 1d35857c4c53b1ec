#pragma once

#include "EngineInterface.h"
#include "Value.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvanta {

class Component;

// Case-insensitive (ASCII) hashing and comparison of member names: members
// are found whatever the caller's letter case, but keep their declared
// spelling in listings.
struct NoCaseHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept;
};
struct NoCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept;
};
bool equalsNoCase(std::string_view a, std::string_view b) noexcept;

enum MemberFlags : unsigned {
    ReadWrite = 0,
    ReadOnly = 1u << 0, // an assignment fails with "Property is read-only"
    Unlisted = 1u << 1, // left out of the property listing (not stored in files)
};

using MemberGetter = Value (*)(const Component&);
using MemberCheck = void (*)(const Component&, const Value&); // throws to refuse a value
using MemberAfterSet = void (*)(Component&);                  // reacts to a kept value
using MethodFn = Value (*)(Component&, const std::vector<Value>&);

// One member of a kind: name as declared, real type, initial value.
struct MemberDef {
    std::string name;
    ValueType type = ValueType::String;
    Value initial;
    unsigned flags = ReadWrite;
    MemberGetter getter = nullptr; // computed on every read instead of stored
    MemberCheck check = nullptr;   // runs after conversion, before the value is kept
    MemberAfterSet after = nullptr;
};

struct MethodDef {
    std::string name;
    int minArgs = 0;
    int maxArgs = 0;
    MethodFn fn = nullptr;
};

// Short forms for the data tables.
MemberDef Int(std::string name, int16_t initial = 0, unsigned flags = ReadWrite);
MemberDef Lng(std::string name, int32_t initial = 0, unsigned flags = ReadWrite);
MemberDef Sng(std::string name, float initial = 0.0f, unsigned flags = ReadWrite);
MemberDef Dbl(std::string name, double initial = 0.0, unsigned flags = ReadWrite);
MemberDef Bool(std::string name, bool initial = false, unsigned flags = ReadWrite);
MemberDef Str(std::string name, std::string initial = {}, unsigned flags = ReadWrite);
MemberDef Arr(std::string name, unsigned flags = ReadWrite);
inline MemberDef readOnly(MemberDef m) {
    m.flags |= ReadOnly;
    return m;
}
// A read-only member worked out by `getter` on every read.
inline MemberDef computed(MemberDef m, MemberGetter getter, unsigned extraFlags = 0) {
    m.flags |= ReadOnly | extraFlags;
    m.getter = getter;
    return m;
}
using MemberBlock = std::vector<MemberDef>;

// What a kind is to the rule arithmetic.
enum class KindRole {
    Body,       // the vehicle body "1_"
    Structure,  // subassemblies, body features: they house other components
    Equipment,  // everything that sits in or on a structure
    Surface,    // armour and surface features: figures follow the parent's area
    Profile,    // performance profile, held under its name
    WeaponLink, // weapon link, held under its name
    HeaderOnly, // grouping entry without figures of its own
};

// Base figures of one unit of a kind; the rules scale them by quantity,
// tech level and settings.
struct KindFigures {
    float weight = 0;        // lbs
    float volume = 0;        // cu ft
    float cost = 0;          // $
    float power = 0;         // kW drawn while running
    float output = 0;        // kW generated
    float load = 0;          // lbs carried when loaded (fuel, ammunition, cargo)
    float hardpointLoad = 0; // lbs hung on hardpoints
    float hitPoints = 0;     // per unit, for equipment
};

// A range of kind codes, both ends included.
struct KindRange {
    int16_t first;
    int16_t last;
    bool contains(int16_t d) const { return d >= first && d <= last; }
};

struct KindDef {
    int16_t datatype = 0;
    std::string name;      // the engine's standard name ("leg", "Body")
    std::string className; // class name reported by motive assemblies ("clsLeg")
    EngineInterface interfaces = EngineInterface::None;
    KeyList keyLists = KeyList::None;
    KindRole role = KindRole::Equipment;
    KindFigures figures;
    // Kinds this one may be attached to; empty means the role's default rule.
    std::vector<KindRange> parents;
    std::vector<MemberDef> members; // in declaration order, the listing order
    std::vector<MethodDef> methods;
    int figureIndex[8] = {}; // positions of the standard figures (see member::Figure)
    // Positions of the members a recalculation reads of every part, -1 when
    // the kind has none: looked up once here rather than by name each time.
    int quantityIndex = -1;
    int sizeFactorIndex = -1;

    // Built when the finished table first hands the kind out.
    std::unordered_map<std::string, int, NoCaseHash, NoCaseEqual> lookup; // >=0 member, <0 method
    bool complete = false; // its common members, figures and lookup are in place
    int findMember(std::string_view name) const; // -1 when missing
    const MethodDef* findMethod(std::string_view name) const;

    // Fluent set-up for the data tables.
    KindDef& cls(std::string c);
    KindDef& implements(EngineInterface i);
    KindDef& listedIn(KeyList l);
    KindDef& as(KindRole r);
    KindDef& base(KindFigures f);
    KindDef& attachTo(std::initializer_list<KindRange> ranges);
    KindDef& with(const MemberBlock& block);
    KindDef& with(std::initializer_list<MemberDef> block);
    KindDef& method(MethodDef m);
    // The same, but only for members and methods the kind does not declare
    // yet: for families that complete kinds other families define.
    bool declares(std::string_view memberOrMethod) const;
    KindDef& withMissing(const MemberBlock& block);
    KindDef& methodIfMissing(MethodDef m);
};

// Every kind the engine knows, by kind code. Kinds are data: each family of
// kinds is registered by one function of its own file (see KindData.h).
class KindTable {
public:
    KindTable() = default;
    KindTable(const KindTable&) = delete;
    KindTable& operator=(const KindTable&) = delete;

    // The table with every registered family.
    static const KindTable& standard();

    // Starts a kind; the common members are put in front of its own when the
    // table is finished. A kind code already present is replaced.
    KindDef& kind(int16_t datatype, std::string name);
    // The kind registered under this code, to add members to it from another
    // family's file (a kind not registered yet is started without a name).
    KindDef& extend(int16_t datatype);
    // Calls fn for every registered kind in the ranges; codes without a kind
    // are left alone, so no nameless kind is made.
    template <typename Fn> void forKinds(std::initializer_list<KindRange> ranges, Fn fn) {
        for (const KindRange& r : ranges)
            for (int code = r.first; code <= r.last; ++code)
                if (auto it = m_kinds.find(static_cast<int16_t>(code)); it != m_kinds.end())
                    fn(it->second);
    }
    // Ends the registration: from now on each kind is handed out with the
    // common members and the standard figures added and its lookup built,
    // done when it is first asked for (a start uses few of the hundreds of
    // kinds). Must be called once, after the last kind().
    void finish();

    const KindDef* find(int16_t datatype) const;
    std::vector<int16_t> datatypes() const;
    size_t size() const { return m_kinds.size(); }

private:
    static void complete(KindDef& k);

    // Kinds are completed as they are asked for, also through a const table.
    mutable std::map<int16_t, KindDef> m_kinds;
    bool m_finished = false;
};

// Fixed positions of the members every kind has, in listing order.
namespace member {
enum CommonIndex : int {
    Datatype = 0,
    Key,
    Parent,
    CustomDescription,
    Description,
    Image,
    SelectedImage,
    Location,
    LocationCheck,
    ParentDatatype,
    Custom,
    Comment,
    PrintOutput,
    CommonCount
};
// The standard figures every kind reports, kept after the kind's own members.
enum Figure : int {
    Cost = 0,
    Weight,
    Volume,
    SurfaceArea,
    AccessSpace,
    HitPoints,
    PowerConsumption,
    PowerOutput,
    FigureCount
};
} // namespace member

} // namespace corvanta
