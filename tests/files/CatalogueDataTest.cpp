// The catalogue the program ships: its list files and its catalogue file,
// read as the catalogue box reads them, against the engine's kinds.

#include "engine/DesignEngine.h"
#include "engine/KindTable.h"
#include "files/Catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace corvanta;

namespace {

const std::string kProgramFolder = CORVANTA_RESOURCES_DIR;

struct ShippedCatalogue {
    // category -> its sub-categories, in file order
    std::map<std::string, std::vector<std::string>> lists;
    std::vector<CatalogueRecord> records;
};

const ShippedCatalogue& shipped() {
    static const ShippedCatalogue data = [] {
        ShippedCatalogue d;
        for (const std::string& category : catalogueCategories())
            d.lists[category] = readSubCategoryList(categoryListPath(kProgramFolder, category));
        d.records = readCatalogueFile(catalogueFilePath(kProgramFolder));
        return d;
    }();
    return data;
}

struct KindRangeRow {
    int first, last;
};

// The kinds whose property sheet has rows, builder by builder.
const KindRangeRow kKindsWithSheets[] = {
    {30, 36},     {41, 41},     {1, 17},      {23, 23},     {27, 29},     {37, 40},
    {106, 128},   {129, 162},   {164, 166},   {168, 175},   {201, 256},   {258, 260},
    {301, 304},   {308, 308},   {310, 312},   {314, 323},   {325, 339},   {341, 343},
    {345, 350},   {401, 414},   {416, 433},   {435, 457},   {473, 480},   {601, 637},
    {639, 641},   {645, 653},   {655, 657},   {659, 685},   {1000, 1000}, {1100, 1100},
    {5001, 5034}, {5036, 5045}, {5048, 5048}, {5050, 5066}, {5068, 5069}, {5071, 5127},
};

// Kinds the program makes itself: with a leg, an arm, a battlesuit template,
// a weapon link or a performance profile. Offering them would let the user
// make them without what they belong to.
const std::set<int> kProgramMade = {1, 203, 601, 316, 323, 105, 999};

bool isReserved(char c) {
    return c == '@' || c == '|' || c == '[' || c == ']';
}

TEST(CatalogueDataTest, EveryCategoryListsItsSubCategories) {
    for (const std::string& category : catalogueCategories()) {
        SCOPED_TRACE(category);
        const auto& subs = shipped().lists.at(category);
        EXPECT_FALSE(subs.empty());
        for (const std::string& sub : subs) {
            // The name is also the folder of its saved components.
            EXPECT_FALSE(sub.empty());
            EXPECT_NE(sub.front(), '.') << sub;
            EXPECT_EQ(sub.find_first_of("/\\"), std::string::npos) << sub;
            EXPECT_EQ(sub.find(".."), std::string::npos) << sub;
        }
    }
}

TEST(CatalogueDataTest, SubCategoriesAndRecordsMatch) {
    std::map<std::string, int> named; // sub-category -> number of lists naming it
    for (const auto& [category, subs] : shipped().lists)
        for (const std::string& sub : subs)
            ++named[sub];
    std::map<std::string, int> recordsPer;
    for (const CatalogueRecord& r : shipped().records)
        ++recordsPer[r.subCategory];

    for (const auto& [sub, lists] : named) {
        // Two entries of one name would share a folder of saved components.
        EXPECT_EQ(lists, 1) << sub;
        EXPECT_GT(recordsPer[sub], 0) << "no record lists under " << sub;
    }
    for (const CatalogueRecord& r : shipped().records)
        EXPECT_TRUE(named.count(r.subCategory))
            << r.name << " lists under unknown " << r.subCategory;
}

TEST(CatalogueDataTest, EveryRecordNamesAKnownKindAndAnImage) {
    const KindTable& kinds = KindTable::standard();
    ASSERT_FALSE(shipped().records.empty());
    for (const CatalogueRecord& r : shipped().records) {
        SCOPED_TRACE(r.name);
        EXPECT_NE(kinds.find(r.datatype), nullptr) << r.datatype;
        EXPECT_GE(r.image, 0);
        EXPECT_LE(r.image, 199);
        EXPECT_FALSE(r.name.empty());
        for (char c : r.name) {
            // Tree-node names refuse the reserved characters, and the file
            // is read as Windows-1252: keep names plain printable ASCII.
            EXPECT_FALSE(isReserved(c)) << r.name;
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << r.name;
        }
    }
}

TEST(CatalogueDataTest, EveryKindWithASheetCanBeAdded) {
    std::set<int> offered;
    for (const CatalogueRecord& r : shipped().records)
        offered.insert(r.datatype);
    for (const KindRangeRow& range : kKindsWithSheets)
        for (int d = range.first; d <= range.last; ++d)
            if (!kProgramMade.count(d)) {
                EXPECT_TRUE(offered.count(d))
                    << "kind " << d << " has a sheet but no catalogue entry";
            }
    // Parts the program adds by itself beside others are offered as well.
    for (int d : {5, 6, 14, 17, 111, 208})
        EXPECT_TRUE(offered.count(d)) << d;
    for (int d : kProgramMade)
        EXPECT_FALSE(offered.count(d)) << d;
}

// Adding an entry with a double-click makes a component of the record's kind
// under the body; the vehicle's price and empty weight must show it.
TEST(CatalogueDataTest, AddingAnyEntryRaisesPriceAndWeight) {
    for (const CatalogueRecord& r : shipped().records) {
        if (r.datatype == 1000 || r.datatype == 1100)
            continue; // figures given by the user, or none at all
        SCOPED_TRACE(r.name);
        DesignEngine engine;
        ASSERT_TRUE(engine.AddComponent(1, "1_", "", 44, "Body", false));
        Component& body = engine.components().Item("1_");
        body.set("EmptySpace", Value(100.0f)); // a surface for armour to cover
        engine.RecalculateVehicle();
        const double price = body.get("TotalPrice").toDouble();
        const double weight = body.get("EmptyWeight").toDouble();

        ASSERT_TRUE(engine.AddComponent(r.datatype, "2_", "1_", r.image, r.name, false));
        engine.RecalculateVehicle();
        EXPECT_GT(body.get("TotalPrice").toDouble(), price);
        if (!engine.components().Item("2_").implements(EngineInterface::Software)) {
            EXPECT_GT(body.get("EmptyWeight").toDouble(), weight);
        }
    }
}

// Masts, seats, bays, hardpoints, computers, software and custom components
// are recognised by the interface they implement, not by their code.
TEST(CatalogueDataTest, KindsRecognisedByInterfaceImplementIt) {
    struct Case {
        int first, last;
        EngineInterface iface;
    } cases[] = {
        {12, 12, EngineInterface::Mast},         {108, 108, EngineInterface::Hardpoint},
        {110, 110, EngineInterface::Hardpoint},  {317, 319, EngineInterface::Seat},
        {325, 325, EngineInterface::Seat},       {5079, 5083, EngineInterface::Computer},
        {5085, 5096, EngineInterface::Software}, {5104, 5105, EngineInterface::Software},
        {5107, 5108, EngineInterface::Software}, {1000, 1000, EngineInterface::CustomComponent},
    };
    const KindTable& kinds = KindTable::standard();
    for (const Case& c : cases) {
        for (int d = c.first; d <= c.last; ++d) {
            const KindDef* k = kinds.find(static_cast<int16_t>(d));
            ASSERT_NE(k, nullptr) << d;
            EXPECT_TRUE(hasInterface(k->interfaces, c.iface))
                << d << " should implement " << interfaceName(c.iface);
        }
    }
    // Only masts forbid radical stealth as masts do.
    for (const CatalogueRecord& r : shipped().records) {
        const KindDef* k = kinds.find(r.datatype);
        if (k && r.datatype != 12) {
            EXPECT_FALSE(hasInterface(k->interfaces, EngineInterface::Mast)) << r.name;
        }
    }
}

} // namespace
