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

}  // namespace

// Every call the battle makes to its view has its door in the window's view (WindowView), where the
// scripts' clock stands still while the screen draws: a call the door does not take would reach the
// battle's do-nothing default, or the screen on the scripts' time. (That the screen's drawing is
// reachable through the door alone is the build's own check: tests/boundaries.)
TEST(WindowView, EveryCallOfTheBattlesViewPassesTheDoor) {
    const std::set<std::string> calls =
        names(source("src/battle/BattleView.h"), std::regex(R"(virtual\s+[\w:<>]+\s+(\w+)\s*\()"));
    const std::set<std::string> doors =
        names(source("src/presentation/WindowView.h"),
              std::regex(R"([\w:<>]+\s+(\w+)\((?:[^;{}()]|\([^()]*\))*\)\s*(?:const\s*)?override;)"));
    ASSERT_GT(calls.size(), 30u) << "the view's calls were read";
    EXPECT_EQ(doors, calls);
}
