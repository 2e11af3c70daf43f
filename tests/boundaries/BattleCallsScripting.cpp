// A battle source that calls into the script layer through a declaration of its own, which no
// include rule can see. A program linking only the battle must not link: the battle's link list
// does not hold scripting. The control links scripting too and builds, which shows the
// declaration names the script layer's real function.
#include <string_view>

#include "battle/NumberText.h"

namespace quorvel::scripting {
struct CommandEntry;
const CommandEntry* findCommand(std::string_view name);
}  // namespace quorvel::scripting

namespace quorvel::battle {

bool probeCallsScripting() { return scripting::findCommand("BattleSendMessage") != nullptr; }

}  // namespace quorvel::battle

int main() { return quorvel::battle::probeCallsScripting() && quorvel::battle::textToInt("1") == 1 ? 0 : 1; }
