#include "platform/NearNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using quorvel::nearNames;

// The names a slip comes from: one put in, left out, changed, or two neighbours typed the wrong
// way round, each one slip; no suggestion for a name more than a third of its letters away.
TEST(NearNames, ASlipOfOneOrTwoLettersFindsTheNameMeant) {
    const std::vector<std::string> keys = {"personhp", "persondef", "personf", "atkingname(2)", "atkingname(3)"};
    using V = std::vector<std::string>;
    struct Case {
        const char* wanted;
        V near;
    } cases[] = {
        {"persondfe", {"persondef"}},          // two letters swapped: one slip, nearer than personf
        {"persondeff", {"persondef"}},         // one put in
        {"personhq", {"personhp"}},            // one changed
        {"atkingnmae(2)", {"atkingname(2)"}},  // swapped inside a longer name
        {"atkingname(4)", {"atkingname(2)", "atkingname(3)"}},
        {"favourite", {}},  // an author's own key, near none
        {"pd", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(nearNames(c.wanted, keys, false), c.near) << c.wanted;
    // Letter case counts as a slip unless asked not to.
    EXPECT_EQ(nearNames("PersonDfe", keys, true), V{"persondef"});
    EXPECT_EQ(nearNames("PERSONHQ", keys, false), V{});
}
