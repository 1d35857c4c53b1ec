// Shared main of the tests without widgets: a home of their own first.
#include "TestHome.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    corvanta::testing::TestHome::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
