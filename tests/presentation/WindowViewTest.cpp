#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string source(const std::string& file) {
    std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> names(const std::string& text, const std::regex& declaration) {
    std::set<std::string> out;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), declaration); m != std::sregex_iterator(); ++m)
        out.insert((*m)[1]);
    return out;
}

std::set<std::string> interfaceCalls(const std::string& file) {
    return names(source(file), std::regex(R"(virtual\s+[\w:<>]+\s+(\w+)\s*\()"));
}

// The calls a source overrides, declared or defined in place.
std::set<std::string> overrides(const std::string& file) {
    return names(source(file), std::regex(R"([\w:<>]+\s+(\w+)\((?:[^;{}()]|\([^()]*\))*\)\s*(?:const\s*)?override\b)"));
}

}  // namespace

// Every call the battle makes to its view is handed on by the forwarding view, which the window's
// door (WindowView, where the scripts' clock stands still while the screen draws) and quorvel-sim's
// recording view stand on: a call it does not take would reach the battle's do-nothing default,
// and never the screen behind. The door hands on every hook and both calls of the change dialog
// the same way. (That the screen's drawing is reachable through the door alone is the build's own
// check: tests/boundaries.)
TEST(WindowView, EveryCallOfTheBattleIntoTheWindowPassesTheDoor) {
    const std::set<std::string> viewCalls = interfaceCalls("src/battle/BattleView.h");
    ASSERT_GT(viewCalls.size(), 30u) << "the view's calls were read";
    EXPECT_EQ(overrides("src/battle/ForwardingView.h"), viewCalls);

    std::set<std::string> others = interfaceCalls("src/battle/BattleHooks.h");
    ASSERT_GT(others.size(), 5u) << "the hooks were read";
    const std::set<std::string> dialogCalls = interfaceCalls("src/battle/ChangeDialog.h");
    ASSERT_EQ(dialogCalls.size(), 2u) << "the change dialog's calls were read";
    others.insert(dialogCalls.begin(), dialogCalls.end());
    EXPECT_EQ(overrides("src/presentation/WindowView.h"), others);
}

// The door knows the battle's interfaces and the clock, nothing of the window behind it: the
// window's lowest floor, from which no include runs up to the screen.
TEST(WindowView, TheDoorIncludesNothingOfTheWindow) {
    const std::set<std::string> includes =
        names(source("src/presentation/WindowView.h"), std::regex(R"(#include\s+["<]([^">]+)[">])"));
    ASSERT_FALSE(includes.empty());
    for (const std::string& header : includes)
        EXPECT_TRUE(header.starts_with("battle/") || header.starts_with("platform/") || header.find('/') == std::string::npos)
            << header;
}
