/*
 * Exercises a component's members by name: reading, writing, listing and calling them. A private
 * table gives two ordinary kinds members of the same name but of different types, and the fixture
 * hangs one component of each under a body. The tests then follow values through the conversion to
 * the member's type, check which error a refused write raises, and copy one component onto another
 * by way of its property list.
 */
#include "common/Error.h"
#include "engine/DesignEngine.h"
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

using namespace corvanta;

namespace {

using corvanta::testing::errorOf;

// A small table of our own, so the tests do not depend on the standard data.
const KindTable& testKinds() {
    // The table is built on the first call and kept until the process ends, so the engine of each
    // test can use the same one. finish() comes after the last kind has been declared.
    static const KindTable* t = [] {
        auto* table = new KindTable;
        table->kind(1, "Body").as(KindRole::Body).with({Int("TL", 7), Arr("LegKeychain")});
        // Stealth is text here and a Boolean in kind 41, and Range is a Single here and a Double
        // there. The type tests rest on this difference.
        table->kind(40, "gadget")
            .with({Int("Quantity", 1), Str("Stealth", "none"), Sng("Range", 1.5f)});
        table->kind(41, "widget").with({Bool("Stealth"), Dbl("Range", 2.0)});
        table->finish();
        return table;
    }();
    return *t;
}

class ComponentTest : public ::testing::Test {
protected:
    DesignEngine engine{testKinds()};
    void SetUp() override {
        // The body goes in first because the other two name "1_" as their parent. A failed ASSERT
        // in SetUp also keeps the test itself from running.
        ASSERT_TRUE(engine.AddComponent(1, "1_", "", 44, "Body", false));
        ASSERT_TRUE(engine.AddComponent(40, "2_", "1_", 3, "My Gadget", false));
        ASSERT_TRUE(engine.AddComponent(41, "3_", "1_", 4, "widget", false));
    }
    Component& gadget() { return engine.components().Item("2_"); }
};

} // namespace

TEST_F(ComponentTest, MembersAreFoundWhateverTheirCase) {
    Component& c = gadget();
    EXPECT_EQ(c.get("key"), Value("2_"));
    EXPECT_EQ(c.get("KEY"), Value("2_"));
    EXPECT_EQ(c.get("customdescription"), Value("My Gadget"));
    // The text "3" is converted to the member's own type on the way in, so it reads back as a
    // 16-bit 3.
    c.set("quantity", Value("3"));
    EXPECT_EQ(c.get("Quantity"), Value(int16_t(3)));
    EXPECT_EQ(c.get("Datatype"), Value(int16_t(40)));
    EXPECT_EQ(c.get("image"), Value(int16_t(3)));
}

TEST_F(ComponentTest, TheSameNameHasTheTypeOfItsKind) {
    Component& g = gadget();
    Component& w = engine.components().Item("3_");
    EXPECT_EQ(g.get("Stealth"), Value("none"));
    EXPECT_EQ(w.get("Stealth"), Value(false));
    EXPECT_EQ(g.get("Range").type(), ValueType::Single);
    EXPECT_EQ(w.get("Range").type(), ValueType::Double);
    // Conversion works in both directions: the text "True" becomes a Boolean in the widget, and a
    // Boolean true becomes the text "True" in the gadget.
    w.set("Stealth", Value("True"));
    EXPECT_EQ(w.get("Stealth"), Value(true));
    g.set("Stealth", Value(true));
    EXPECT_EQ(g.get("Stealth"), Value("True"));
}

TEST_F(ComponentTest, RefusedAssignmentsReportTheirErrorAndChangeNothing) {
    Component& c = gadget();
    EXPECT_EQ(errorOf([&] { c.get("NoSuchMember"); }), err::NotSupported);
    EXPECT_EQ(errorOf([&] { c.set("NoSuchMember", Value(1)); }), err::NotSupported);
    EXPECT_EQ(errorOf([&] { c.call("NoSuchMethod", {Value(1)}); }), err::NotSupported);
    EXPECT_EQ(errorOf([&] { c.set("Quantity", Value("lots")); }), err::TypeMismatch);
    // 70000 is a valid number but lies above 32767, the top of a 16-bit Integer, hence Overflow
    // where "lots" gave TypeMismatch.
    EXPECT_EQ(errorOf([&] { c.set("Quantity", Value(int32_t(70000))); }), err::Overflow);
    // Still the default of 1 from the table, so neither failed write left anything behind.
    EXPECT_EQ(c.get("Quantity"), Value(int16_t(1)));
    EXPECT_EQ(errorOf([&] { c.set("PrintOutput", Value("x")); }), err::ReadOnlyProperty);
    EXPECT_EQ(errorOf([&] { c.set("Weight", Value(1.0f)); }), err::ReadOnlyProperty);
    // Datatype is not read-only as such: it refuses a different code with InvalidCall, even one
    // that exists in the table.
    EXPECT_EQ(errorOf([&] { c.set("Datatype", Value(int16_t(41))); }), err::InvalidCall);
    c.set("Datatype", Value("40")); // its own code again is accepted
    EXPECT_EQ(errorOf([&] { c.call("StatsUpdate", {Value(1)}); }), err::WrongArguments);
}

TEST_F(ComponentTest, ListsReadableMembersInDeclaredOrderAndSpelling) {
    PropertyList list = gadget().listProperties();
    std::vector<std::string> names;
    for (const auto& [name, value] : list)
        names.push_back(name);
    // The members common to the components come first, up to PrintOutput, then the kind's own
    // three in the order testKinds() gives them, then the computed figures from Cost onwards. The
    // checks by index below count on this order.
    const std::vector<std::string> head = {"Datatype",
                                           "Key",
                                           "Parent",
                                           "CustomDescription",
                                           "Description",
                                           "Image",
                                           "SelectedImage",
                                           "Location",
                                           "LocationCheck",
                                           "ParentDatatype",
                                           "Custom",
                                           "Comment",
                                           "PrintOutput",
                                           "Quantity",
                                           "Stealth",
                                           "Range",
                                           "Cost",
                                           "Weight",
                                           "Volume",
                                           "SurfaceArea",
                                           "AccessSpace",
                                           "HitPoints",
                                           "PowerConsumption",
                                           "PowerOutput"};
    EXPECT_EQ(names, head);
    EXPECT_EQ(list[0].second, Value(int16_t(40)));
    EXPECT_EQ(list[2].second, Value("1_"));
    // Description carries the name of the kind, while the text passed to AddComponent, "My
    // Gadget", lands in CustomDescription.
    EXPECT_EQ(list[4].second, Value("gadget"));
    EXPECT_EQ(list[9].second, Value(int16_t(1))); // ParentDatatype
    // Methods are not listed; every listed member can be read back by name.
    for (const auto& [name, value] : list)
        EXPECT_EQ(gadget().get(name), value) << name;
}

TEST_F(ComponentTest, EmptyKeyListsHoldOneEmptyElement) {
    Component& body = engine.components().Item("1_");
    // No default is declared for LegKeychain, and it still reads as an array of one empty string,
    // so callers can't take a length of 1 to mean that a key is present.
    EXPECT_EQ(body.get("LegKeychain"), Value(StringArray{""}));
}

TEST_F(ComponentTest, WritableMembersAcceptTheirListedValues) {
    // What a copy does: every listed value written back by name onto a
    // second component of the same kind.
    Component& src = gadget();
    src.set("Quantity", Value(int16_t(4)));
    src.set("Comment", Value("spare"));
    ASSERT_TRUE(engine.AddComponent(40, "4_", "1_", 3, "copy", true));
    Component& dst = engine.components().Item("4_");
    for (const auto& [name, value] : src.listProperties()) {
        // These three say which component this is and where it sits, so the copy keeps its own.
        if (name == "Key" || name == "Parent" || name == "Location")
            continue;
        try {
            // Datatype passes because both components are of kind 40; a copy between different
            // kinds would be refused there with InvalidCall.
            dst.set(name, value);
        } catch (const Error& e) {
            // Being read-only is the one accepted reason for a refusal. A TypeMismatch or Overflow
            // would mean that a listed value doesn't fit the member it came from.
            EXPECT_TRUE(e.number() == err::ReadOnlyProperty) << name;
        }
    }
    EXPECT_EQ(dst.get("Quantity"), Value(int16_t(4)));
    EXPECT_EQ(dst.get("Comment"), Value("spare"));
    // The description "copy" given when the component was added has been overwritten.
    EXPECT_EQ(dst.get("CustomDescription"), Value("My Gadget"));
}
