/*
 * Feeds exact bytes to the reader of the categories file and compares what comes back. A line
 * holds a category and, after commas, its sub-categories; readCategories returns the first fields,
 * readSubCategories the rest for one category plus an optional failure. The fixture gives a test
 * its own folder, and the file is there only after write(), while the last test reads the shipped
 * list instead.
 */
#include "options/VehicleCategories.h"

#include "common/Error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace corvanta {
namespace {

using Names = std::vector<std::string>;

class CategoriesFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder name, so tests of this fixture do not share a
        // file.
        dir = std::filesystem::temp_directory_path() /
              ("corvanta-categories-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        path = (dir / "categories.txt").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void write(const std::string& bytes) {
        // Binary mode keeps \r\n and single bytes exactly as the test spells them.
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    std::filesystem::path dir;
    std::string path;
};

TEST_F(CategoriesFile, RepeatedLinesAddTheirCategoriesAndSubCategoriesAgain) {
    write("Ground,Wheeled\nGround,Wheeled\nAir,Fixed Wing,Rotorcraft\nSpace\n");
    // Lines are not merged: two Ground lines give Ground twice, and its sub-categories are joined
    // from both.
    EXPECT_EQ(readCategories(path), (Names{"Ground", "Ground", "Air", "Space"}));
    const SubCategoryRead ground = readSubCategories(path, "Ground");
    EXPECT_EQ(ground.names, (Names{"Wheeled", "Wheeled"}));
    EXPECT_FALSE(ground.failure);
    EXPECT_EQ(readSubCategories(path, "Air").names, (Names{"Fixed Wing", "Rotorcraft"}));
    EXPECT_TRUE(readSubCategories(path, "Space").names.empty());
    EXPECT_TRUE(readSubCategories(path, "ground").names.empty()); // letter case counts
}

TEST_F(CategoriesFile, FieldsAreTakenExactlyAsTheyStand) {
    write(" Water , \"Surface\",,Submarine\r\nAir,Jet\r\n");
    EXPECT_EQ(readCategories(path), (Names{" Water ", "Air"}));
    EXPECT_EQ(readSubCategories(path, " Water ").names, (Names{" \"Surface\"", "", "Submarine"}));
    EXPECT_EQ(readSubCategories(path, "Air").names, (Names{"Jet"}));
}

TEST_F(CategoriesFile, AnEmptyLineEndsTheReading) {
    write("Ground,Wheeled\n\nAir,Jet\n");
    EXPECT_EQ(readCategories(path), (Names{"Ground"}));
    const SubCategoryRead ground = readSubCategories(path, "Ground");
    EXPECT_EQ(ground.names, (Names{"Wheeled"}));
    // The names read before the empty line come back together with the failure.
    ASSERT_TRUE(ground.failure);
    EXPECT_EQ(ground.failure->number(), err::SubscriptOutOfRange);
    EXPECT_TRUE(readSubCategories(path, "Air").names.empty());
}

TEST_F(CategoriesFile, MissingFileAndWindows1252Text) {
    EXPECT_TRUE(readCategories(path).empty());
    const SubCategoryRead missing = readSubCategories(path, "Ground");
    ASSERT_TRUE(missing.failure);
    EXPECT_EQ(missing.failure->description(), "File not found");

    // Byte E4 is a-umlaut in Windows-1252 and becomes C3 A4 in UTF-8. The last line has no line
    // end and is still read.
    write("Fahrzeug \xE4,Gel\xE4nde");
    EXPECT_EQ(readCategories(path), (Names{"Fahrzeug \xC3\xA4"}));
    EXPECT_EQ(readSubCategories(path, "Fahrzeug \xC3\xA4").names, (Names{"Gel\xC3\xA4nde"}));
}

// The file the program ships reads to its end, every category with its
// sub-categories.
TEST(ShippedCategories, ReadWithoutFailure) {
    const std::string path = std::string(CORVANTA_RESOURCES_DIR) + "/lists/categories.txt";
    const Names categories = readCategories(path);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_GE(categories.size(), 5u);
    for (const std::string& c : categories) {
        SCOPED_TRACE(c);
        // Quotes are not stripped by the reader, so one in the file would show up in a name.
        EXPECT_EQ(c.find('"'), std::string::npos);
        const SubCategoryRead subs = readSubCategories(path, c);
        EXPECT_FALSE(subs.failure);
        EXPECT_FALSE(subs.names.empty());
    }
}

} // namespace
} // namespace corvanta
