/*
 * Checks that an Error built from a number alone takes the standard description, while a
 * description given with the number is kept unchanged.
 */
#include "common/Error.h"

#include <gtest/gtest.h>

using corvanta::Error;

TEST(Error, CarriesNumberAndStandardDescription) {
    struct Case {
        int number;
        const char* description;
    } cases[] = {
        {5, "Invalid procedure call or argument"},
        {13, "Type mismatch"},
        {438, "Object doesn't support this property or method"},
        {457, "This key is already associated with an element of this collection"},
    };
    // what() must agree with description(), since handlers of plain exceptions see only the
    // former.
    for (const auto& c : cases) {
        Error e(c.number);
        EXPECT_EQ(e.number(), c.number);
        EXPECT_EQ(e.description(), c.description);
        EXPECT_STREQ(e.what(), c.description);
    }
}

TEST(Error, KeepsAGivenDescription) {
    Error e(1001, "custom");
    EXPECT_EQ(e.number(), 1001);
    EXPECT_EQ(e.description(), "custom");
}
