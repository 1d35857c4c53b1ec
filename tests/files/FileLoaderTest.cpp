#include "files/FileLoader.h"
#include "common/Error.h"
#include "engine/DesignEngine.h"

#include <gtest/gtest.h>

using namespace corvanta;

namespace {

// "Mode" stands for an enumeration: a 16-bit code whose member refuses
// codes outside 0..2, as enumerated properties are held in this engine.
void checkMode(const Component&, const Value& v) {
    if (v.asInteger() < 0 || v.asInteger() > 2)
        throw Error(err::InvalidCall);
}
Value failingRead(const Component&) {
    throw Error(err::ObjectNotSet);
}
Value callScale(Component&, const std::vector<Value>& args) {
    return args.at(0);
}
Value callRefresh(Component&, const std::vector<Value>&) {
    return Value();
}

// One kind with a member of each sort the listing must keep or leave out.
// An object reference has no place in it: a Value cannot hold one, so no
// component of this engine can return an object from a property.
const KindTable& loaderKinds() {
    static const KindTable* t = [] {
        auto* table = new KindTable;
        table->kind(1, "Body").as(KindRole::Body).with({Int("TL", 7)});
        MemberDef mode = Int("Mode", 1);
        mode.check = checkMode;
        MemberDef broken = Str("Broken");
        broken.getter = failingRead;
        table->kind(40, "gadget")
            .with({Int("Quantity", 1), mode, Arr("Names"), Str("Secret", "x", Unlisted), broken,
                   readOnly(Sng("Rating", 2.5f)), Bool("Armed")})
            // An indexed property and a method: both need calling, neither is listed.
            .method({"Scale", 1, 1, callScale})
            .method({"Refresh", 0, 0, callRefresh});
        table->finish();
        return table;
    }();
    return *t;
}

std::vector<std::string> namesOf(const PropertyList& list) {
    std::vector<std::string> names;
    for (const auto& [name, value] : list)
        names.push_back(name);
    return names;
}

const Value* find(const PropertyList& list, const std::string& name) {
    for (const auto& [n, v] : list)
        if (n == name)
            return &v;
    return nullptr;
}

class FileLoaderTest : public ::testing::Test {
protected:
    DesignEngine engine{loaderKinds()};
    FileLoader loader;
    void SetUp() override {
        ASSERT_TRUE(engine.AddComponent(1, "1_", "", 44, "Body", false));
        ASSERT_TRUE(engine.AddComponent(40, "2_", "1_", 3, "My Gadget", false));
    }
    Component& gadget() { return engine.components().Item("2_"); }
};

} // namespace

TEST_F(FileLoaderTest, ListsPlainReadablePropertiesInDeclaredOrder) {
    const PropertyList list = loader.GetProperties(gadget());
    const std::vector<std::string> expected = {"Datatype",      "Key",
                                               "Parent",        "CustomDescription",
                                               "Description",   "Image",
                                               "SelectedImage", "Location",
                                               "LocationCheck", "ParentDatatype",
                                               "Custom",        "Comment",
                                               "PrintOutput",   "Quantity",
                                               "Mode",          "Names",
                                               "Broken",        "Rating",
                                               "Armed",         "Cost",
                                               "Weight",        "Volume",
                                               "SurfaceArea",   "AccessSpace",
                                               "HitPoints",     "PowerConsumption",
                                               "PowerOutput"};
    // Enumeration and text array kept; the unlisted member, the indexed
    // property and the method are not there.
    EXPECT_EQ(namesOf(list), expected);
    EXPECT_EQ(*find(list, "Mode"), Value(int16_t(1)));
    EXPECT_EQ(*find(list, "Names"), Value(StringArray{""}));
    EXPECT_EQ(*find(list, "Key"), Value("2_"));
    EXPECT_EQ(*find(list, "CustomDescription"), Value("My Gadget"));
    // A property whose read fails is listed, with no value.
    EXPECT_TRUE(find(list, "Broken")->isEmpty());
}

TEST_F(FileLoaderTest, ListsTheBodysKeyListsButNotItsMethods) {
    DesignEngine standard;
    ASSERT_TRUE(standard.AddComponent(1, "1_", "", 44, "Body", false));
    const PropertyList list = loader.GetProperties(standard.components().Item("1_"));
    const std::vector<std::string> names = namesOf(list);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "Datatype");
    const Value* legs = find(list, "LegKeychain");
    ASSERT_NE(legs, nullptr);
    EXPECT_TRUE(legs->isArray());
    EXPECT_EQ(find(list, "GetCurrentLegKeys"), nullptr);
    EXPECT_EQ(find(list, "RemoveLegKey"), nullptr);
}

TEST_F(FileLoaderTest, SetsByNameInAnyCaseConvertingTexts) {
    Component& c = gadget();
    loader.LetProperties(c, "quantity", Value("12"));
    EXPECT_EQ(c.get("Quantity"), Value(int16_t(12)));
    loader.LetProperties(c, "ARMED", Value("True"));
    EXPECT_EQ(c.get("Armed"), Value(true));
    loader.LetProperties(c, "Mode", Value("2"));
    EXPECT_EQ(c.get("Mode"), Value(int16_t(2)));
    loader.LetProperties(c, "Names", Value(StringArray{"a", "b"}));
    EXPECT_EQ(c.get("Names"), Value(StringArray{"a", "b"}));
    loader.LetProperties(c, "Comment", Value("a|b"));
    EXPECT_EQ(c.get("Comment"), Value("a|b"));
}

TEST_F(FileLoaderTest, RefusedSettingsAreIgnoredAndChangeNothing) {
    Component& c = gadget();
    const PropertyList before = loader.GetProperties(c);
    struct Case {
        const char* name;
        Value value;
    };
    const Case cases[] = {
        {"NoSuchMember", Value("1")},          // the kind lacks it
        {"Rating", Value("9")},                // read-only
        {"PrintOutput", Value("text")},        // read-only, computed
        {"Weight", Value(1.0f)},               // read-only figure
        {"Quantity", Value("lots")},           // no number
        {"Quantity", Value("70000")},          // beyond 16 bits
        {"Quantity", Value(StringArray{"1"})}, // an array for a number
        {"Mode", Value("7")},                  // a code the enumeration lacks
        {"Datatype", Value("41")},             // a component keeps its kind
        {"Refresh", Value("1")},               // a method, not a property
        {"", Value("1")},
    };
    for (const Case& k : cases) {
        EXPECT_NO_THROW(loader.LetProperties(c, k.name, k.value)) << k.name;
        EXPECT_EQ(loader.GetProperties(c), before) << k.name;
    }
}
