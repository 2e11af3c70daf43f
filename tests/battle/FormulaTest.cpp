/*
 * Checks two text-to-number routines under both locales that inBothLocales runs. formulaApply
 * reads a list of operator-and-value items, each closed by '=', applies them in order to an
 * integer total, and sets `lock` when an '@' item fixes the total. textToInt reads the leading
 * number of a text.
 */
#include <gtest/gtest.h>

#include "../support/CommaLocale.h"
#include "battle/Formula.h"

namespace quorvel::battle {
namespace {

TEST(Formula, ItemsAndRounding) {
    struct Case {
        int total;
        const char* list;
        int expected;
        int lock;
    };
    // The table fixes each operator's rounding. It also shows that an item without a closing '=',
    // an unknown operator ('#'), a zero divisor or a value that is not wholly a number is skipped
    // while the rest still apply, so "*x=+1=" on 7 gives 8. After '@' no later item counts:
    // "@3=+5=" gives 3 with lock -1.
    const Case cases[] = {
        {7, "+2=", 9, 0},     {7, "+0.5=", 8, 0},   {7, "-2=", 5, 0},    {7, "-10=", -3, 0},  {7, "*2=", 14, 0},
        {7, "*1.5=", 10, 0},  {7, "/2=", 4, 0},     {7, "/3=", 3, 0},    {7, "/4=", 2, 0},    {41, "/20=", 2, 0},
        {-7, "/2=", -3, 0},   {21, "/10=", 3, 0},   {1, "/10=", 1, 0},   {0, "/3=", 0, 0},    {7, "\\2=", 3, 0},
        {7, "\\2.5=", 3, 0},  {7, "\\3.5=", 1, 0},  {7, "@2=", 2, -1},   {7, "@2.5=", 2, -1}, {3, "+2=*3=", 15, 0},
        {7, "+2", 7, 0},      {7, "+2==", 9, 0},    {7, "", 7, 0},       {7, "#4=+1=", 8, 0}, {7, "@3=@5=", 3, -1},
        {7, "@3=+5=", 3, -1}, {7, "+2=+x=", 9, 0},  {7, "+2=+1", 9, 0},  {7, "/0=", 7, 0},    {7, "\\0.4=", 7, 0},
        // A value that is not a number as a whole passes its item over; the rest applies.
        {7, "*x=+1=", 8, 0},  {7, "@abc=+1=", 8, 0}, {7, "*2abc=", 7, 0}, {7, "+=", 7, 0},    {7, "* 2 =", 14, 0},
        {7, "/0=*2=", 14, 0},
    };
    test::inBothLocales([&] {
        for (const Case& c : cases) {
            int total = c.total;
            int lock = 0;
            formulaApply(c.list, total, lock);
            EXPECT_EQ(total, c.expected) << c.total << " " << c.list;
            EXPECT_EQ(lock, c.lock) << c.total << " " << c.list;
        }
    });
}

TEST(Formula, ALockedTotalTakesNoFurtherList) {
    // The lock set by one call carries into the next, so the second list is ignored and the total
    // stays 3.
    int total = 3;
    int lock = 0;
    formulaApply("@3=", total, lock);
    formulaApply("+5=", total, lock);
    EXPECT_EQ(total, 3);
}

}  // namespace
}  // namespace quorvel::battle

#include "battle/NumberText.h"

namespace quorvel::battle {
namespace {

TEST(NumberText, LeadingNumberOfATextRoundedHalfToEven) {
    // Halves round to even (2.5 → 2, 3.5 → 4, -2.5 → -2), a leading space is skipped, text without
    // a leading number gives 0, and 99999999999 is clamped to 2000000000.
    const std::pair<const char*, int> cases[] = {
        {"", 0},     {"abc", 0},  {"12", 12},   {"-7", -7},     {"+3", 3},   {"3abc", 3},  {"2.5", 2},
        {"3.5", 4},  {"-2.5", -2}, {"0.5x", 0}, {" 4", 4},      {"007", 7},  {"1234567890", 1234567890},
        {"-", 0},    {"4=", 4},   {"5.", 5},    {"99999999999", 2000000000},
    };
    test::inBothLocales([&] {
        for (const auto& [text, expected] : cases) EXPECT_EQ(textToInt(text), expected) << text;
    });
}

}  // namespace
}  // namespace quorvel::battle
