/*
 * Builds the table that describes component kinds: their members, methods and figures, found by
 * name without regard to case. Registration code gets a KindDef from kind() or extend() and chains
 * calls that append definitions to it. After finish(), the first find() of a kind runs complete(),
 * which puts the common members in front, merges repeated names, adds missing figures and builds
 * the name lookup. findMember() and findMethod() read that lookup, so they depend on the kind
 * having been completed.
 */
#include "KindTable.h"

#include "Component.h"
#include "KindData.h"
#include "Rules.h"
#include "common/Error.h"

namespace corvanta {

namespace {

// Folds the letters A to Z only and ignores the locale; other bytes, accented letters included,
// must match exactly.
inline char fold(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

Value getLocationCheck(const Component& c) {
    return Value(rules::locationCheck(c));
}
Value getParentDatatype(const Component& c) {
    return Value(rules::parentDatatype(c));
}
Value getPrintOutput(const Component& c) {
    return Value(rules::printOutput(c));
}

// A component's kind is fixed when it is made: writing its own code again is
// accepted (files and pastes do so), any other code is refused.
void checkDatatype(const Component& c, const Value& v) {
    if (v.asInteger() != c.datatype())
        throw Error(err::InvalidCall);
}

Value callStatsUpdate(Component& c, const std::vector<Value>&) {
    rules::updateStats(c);
    return Value();
}

// complete() puts this block before the kind's own members, so the order here fixes the positions:
// Datatype is 0, Key is 1 and PrintOutput is 12 in each completed kind. Inserting a line in the
// middle shifts those after it.
MemberBlock commonHead(const KindDef& k) {
    MemberBlock head;
    head.reserve(member::CommonCount);
    MemberDef datatype = Int("Datatype", k.datatype);
    datatype.check = checkDatatype;
    head.push_back(datatype);
    head.push_back(Str("Key"));
    head.push_back(Str("Parent"));
    head.push_back(Str("CustomDescription", k.name));
    head.push_back(Str("Description", k.name));
    head.push_back(Int("Image"));
    head.push_back(Int("SelectedImage"));
    head.push_back(Str("Location"));
    MemberDef check = Bool("LocationCheck", true, ReadOnly);
    check.getter = getLocationCheck;
    head.push_back(check);
    MemberDef parentType = Int("ParentDatatype", 0, ReadOnly);
    parentType.getter = getParentDatatype;
    head.push_back(parentType);
    head.push_back(Bool("Custom"));
    head.push_back(Str("Comment"));
    MemberDef print = Str("PrintOutput", {}, ReadOnly);
    print.getter = getPrintOutput;
    head.push_back(print);
    return head;
}

const char* const kFigureNames[member::FigureCount] = {
    "Cost",        "Weight",    "Volume",           "SurfaceArea",
    "AccessSpace", "HitPoints", "PowerConsumption", "PowerOutput",
};

MemberDef figureMember(int f) {
    if (f == member::HitPoints)
        return Lng(kFigureNames[f], 0, ReadOnly);
    return Sng(kFigureNames[f], 0.0f, ReadOnly);
}

} // namespace

size_t NoCaseHash::operator()(std::string_view s) const noexcept {
    size_t h = 1469598103934665603ull;
    for (char c : s) {
        // Hashes the folded byte, so keys that NoCaseEqual calls equal get the same hash. The cast
        // keeps bytes above 127 from being sign-extended.
        h ^= static_cast<unsigned char>(fold(c));
        h *= 1099511628211ull;
    }
    return h;
}

bool NoCaseEqual::operator()(std::string_view a, std::string_view b) const noexcept {
    return equalsNoCase(a, b);
}

bool equalsNoCase(std::string_view a, std::string_view b) noexcept {
    // Equal sizes are what lets the loop index both views with one counter.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i]))
            return false;
    return true;
}

MemberDef Int(std::string name, int16_t initial, unsigned flags) {
    return {std::move(name), ValueType::Integer, Value(initial), flags};
}
MemberDef Lng(std::string name, int32_t initial, unsigned flags) {
    return {std::move(name), ValueType::Long, Value(initial), flags};
}
MemberDef Sng(std::string name, float initial, unsigned flags) {
    return {std::move(name), ValueType::Single, Value(initial), flags};
}
MemberDef Dbl(std::string name, double initial, unsigned flags) {
    return {std::move(name), ValueType::Double, Value(initial), flags};
}
MemberDef Bool(std::string name, bool initial, unsigned flags) {
    return {std::move(name), ValueType::Boolean, Value(initial), flags};
}
MemberDef Str(std::string name, std::string initial, unsigned flags) {
    return {std::move(name), ValueType::String, Value(std::move(initial)), flags};
}
// Starts as { "" }, the form in which the key lists store an empty list.
MemberDef Arr(std::string name, unsigned flags) {
    return {std::move(name), ValueType::StringArray, Value(StringArray{""}), flags};
}

int KindDef::findMember(std::string_view name) const {
    auto it = lookup.find(name);
    // A negative entry stands for a method, so asking for a method's name as a member gives -1
    // too.
    return (it == lookup.end() || it->second < 0) ? -1 : it->second;
}

const MethodDef* KindDef::findMethod(std::string_view name) const {
    auto it = lookup.find(name);
    if (it == lookup.end() || it->second >= 0)
        return nullptr;
    // Undoes the coding made in complete(): method 2 is stored as -3, and -(-3) - 1 is 2 again.
    return &methods[static_cast<size_t>(-it->second - 1)];
}

KindDef& KindDef::cls(std::string c) {
    className = std::move(c);
    return *this;
}
// Adds to the set already there, as listedIn() does, while as() and base() replace the earlier
// value.
KindDef& KindDef::implements(EngineInterface i) {
    interfaces = interfaces | i;
    return *this;
}
KindDef& KindDef::listedIn(KeyList l) {
    keyLists = keyLists | l;
    return *this;
}
KindDef& KindDef::as(KindRole r) {
    role = r;
    return *this;
}
KindDef& KindDef::base(KindFigures f) {
    figures = f;
    return *this;
}
KindDef& KindDef::attachTo(std::initializer_list<KindRange> ranges) {
    parents.insert(parents.end(), ranges.begin(), ranges.end());
    return *this;
}
KindDef& KindDef::with(const MemberBlock& block) {
    members.insert(members.end(), block.begin(), block.end());
    return *this;
}
KindDef& KindDef::with(std::initializer_list<MemberDef> block) {
    members.insert(members.end(), block.begin(), block.end());
    return *this;
}
KindDef& KindDef::method(MethodDef m) {
    methods.push_back(std::move(m));
    return *this;
}

// Walks the raw definitions because the lookup is not built until complete(). Common members and
// default figures are therefore not seen here unless the kind names them itself.
bool KindDef::declares(std::string_view name) const {
    for (const MemberDef& m : members)
        if (equalsNoCase(m.name, name))
            return true;
    for (const MethodDef& m : methods)
        if (equalsNoCase(m.name, name))
            return true;
    return false;
}

KindDef& KindDef::withMissing(const MemberBlock& block) {
    // Members pushed by this loop count as declared as well, so of two equal names in the block
    // the first is kept. With with(), the later one wins in complete().
    for (const MemberDef& m : block)
        if (!declares(m.name))
            members.push_back(m);
    return *this;
}

KindDef& KindDef::methodIfMissing(MethodDef m) {
    if (!declares(m.name))
        methods.push_back(std::move(m));
    return *this;
}

KindDef& KindTable::kind(int16_t datatype, std::string name) {
    KindDef& k = m_kinds[datatype];
    // Registering a code again starts from nothing: members, methods and flags of the earlier
    // entry are dropped. Use extend() to add to a kind.
    k = KindDef{};
    k.datatype = datatype;
    k.name = std::move(name);
    return k;
}

KindDef& KindTable::extend(int16_t datatype) {
    auto it = m_kinds.find(datatype);
    if (it != m_kinds.end())
        return it->second;
    // An unknown code gets a bare entry with no name, so a member step can run even when no kind
    // was registered under that code.
    KindDef& k = m_kinds[datatype];
    k.datatype = datatype;
    return k;
}

void KindTable::finish() {
    // Completes nothing itself; from now on find() completes each kind when it is first asked for.
    m_finished = true;
}

void KindTable::complete(KindDef& k) {
    k.complete = true;
    MemberBlock all = commonHead(k);
    all.reserve(all.size() + k.members.size() + member::FigureCount);
    k.lookup.clear();
    k.lookup.reserve(all.size() + k.members.size() + member::FigureCount + k.methods.size() + 1);
    for (size_t i = 0; i < all.size(); ++i)
        k.lookup.emplace(all[i].name, static_cast<int>(i));
    // A member named again (by the kind, or by a later block) replaces the
    // earlier one in place, so blocks can be refined per kind.
    for (auto& m : k.members) {
        // With the 13 common members in place, a kind's first new name gets position 13, while its
        // own "Comment" takes over position 11. The whole definition is replaced, getter and check
        // included.
        const auto [at, added] = k.lookup.try_emplace(m.name, static_cast<int>(all.size()));
        if (added)
            all.push_back(std::move(m));
        else
            all[static_cast<size_t>(at->second)] = std::move(m);
    }
    k.members = std::move(all);
    for (int f = 0; f < member::FigureCount; ++f) {
        int idx = k.findMember(kFigureNames[f]);
        // A figure the kind declares itself keeps its own type, flags and position; one it lacks
        // is appended as a read-only zero.
        if (idx < 0) {
            k.members.push_back(figureMember(f));
            idx = static_cast<int>(k.members.size() - 1);
            k.lookup.emplace(k.members.back().name, idx);
        }
        // Stores the position so that a figure can be reached without a search by name.
        k.figureIndex[f] = idx;
    }
    // Both stay at -1 for a kind without such a member.
    k.quantityIndex = k.findMember("Quantity");
    k.sizeFactorIndex = k.findMember("SizeFactor");
    bool hasStatsUpdate = false;
    for (const auto& m : k.methods)
        hasStatsUpdate = hasStatsUpdate || equalsNoCase(m.name, "StatsUpdate");
    // A StatsUpdate declared by the kind wins over the default. The insertion shifts the other
    // methods by one, so it has to come before they are numbered below.
    if (!hasStatsUpdate)
        k.methods.insert(k.methods.begin(), MethodDef{"StatsUpdate", 0, 0, callStatsUpdate});
    // Methods are stored as -1, -2 and so on, which keeps method 0 apart from member 0. emplace
    // leaves an existing name alone, so a member hides a method of the same name.
    for (size_t i = 0; i < k.methods.size(); ++i)
        k.lookup.emplace(k.methods[i].name, -static_cast<int>(i) - 1);
}

const KindDef* KindTable::find(int16_t datatype) const {
    auto it = m_kinds.find(datatype);
    if (it == m_kinds.end())
        return nullptr;
    // Before finish() the entry is returned as registered, since later steps may still add to it.
    if (m_finished && !it->second.complete)
        complete(it->second);
    return &it->second;
}

std::vector<int16_t> KindTable::datatypes() const {
    std::vector<int16_t> out;
    out.reserve(m_kinds.size());
    for (const auto& [code, k] : m_kinds)
        out.push_back(code);
    return out;
}

const KindTable& KindTable::standard() {
    // Built once, on first use, and not deleted, so references to the table and its kinds stay
    // valid until the program ends.
    static const KindTable* table = [] {
        auto* t = new KindTable;
        registerAllKinds(*t);
        t->finish();
        return t;
    }();
    return *table;
}

} // namespace corvanta
