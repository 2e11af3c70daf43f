#include "opponent/PlanSize.h"

#include <gtest/gtest.h>

namespace quorvel::opponent {
namespace {

TEST(PlanSize, SettingsTextGivesAValidSize) {
    struct Case {
        bool custom;
        const char* text;
        int size;
    };
    const Case cases[] = {
        {false, "3", 7},             // the box is ignored unless ticked
        {true, "5", 5},
        {true, "6.5", 6},            // halves go to the even neighbour
        {true, "7.5", 8},
        {true, " 9 cards", 9},       // the number the text begins with
        {true, "cards", 7},          // no number at all: the default
        {true, "", 7},
        {true, "0", 1},              // below 1 would divide by zero
        {true, "-4", 1},
        {true, "0.4", 1},
        {true, "15", 14},            // more than a plan holds
        {true, "99999999999999", 14},
    };
    for (const Case& c : cases)
        EXPECT_EQ(planSizeFromSettings(c.custom, c.text), c.size) << '"' << c.text << '"';
}

}  // namespace
}  // namespace quorvel::opponent
