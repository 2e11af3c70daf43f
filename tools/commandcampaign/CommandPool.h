#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace quorvel::campaign {

// What the generated commands may name besides numbers: the campaign's own buff and status
// identifiers. A tame command names only the first of each, whose scripts are tame too.
struct PoolNames {
    std::vector<std::string> buffs;
    std::vector<std::string> statuses;
};

// Random battle commands: any of the 51, with a field too many or too few now and then and a long
// or odd text. Tame commands keep their fields in range, so a battle of tame scripts goes on to
// its end; hostile ones now and then take fields out of range and rarely are commands the
// interpreter does not know or lack their "#", which ends the battle with the program's report.
class CommandPool {
public:
    CommandPool(std::uint64_t seed, PoolNames names);

    void setHostile(bool hostile) { hostile_ = hostile; }
    bool hostile() const { return hostile_; }
    // Whether the script that runs the commands sees the card table: a tame card row is then
    // kRowMark, which the script replaces with a row of a dealt card; without the table a tame
    // pool draws no command that names a row.
    void setRowsKnown(bool known) { rowsKnown_ = known; }
    static constexpr const char* kRowMark = "{ROW}";

    // One command, without its closing "=".
    std::string command();
    // A list of up to `most` commands, each closed by "=".
    std::string list(int most);
    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }

private:
    std::string field(char kind);

    std::mt19937_64 random_;
    PoolNames names_;
    bool hostile_ = false;
    bool rowsKnown_ = true;
};

}  // namespace quorvel::campaign
