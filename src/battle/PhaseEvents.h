#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quorvel::battle {

struct BattleState;

// Scripted events: the battle raises one (side, event code, run mode) after filling the event
// arguments in the battle state, and reads the reaction variables the scripts set right after.
// The script layer implements it; until then the battle runs with the recorder below.
class PhaseEvents {
public:
    virtual ~PhaseEvents() = default;
    // Runs the scripts of the event and returns when they are done. Resets the event arguments
    // to a single element before it returns.
    virtual void runPhaseScripts(int side, int code, int mode) = 0;

    // The buffs live with the script layer too; the other layers reach them here. Without a
    // script layer a character holds none.
    struct HeldBuff {
        std::string identifier;
        int value = 0;
        int total = 0;
        std::string imagePath;  // its icon, a game-folder path
    };
    // The buffs of the character in (side, slot), in the order they were added.
    virtual std::vector<HeldBuff> buffsOf(int /*side*/, int /*slot*/) const { return {}; }
    // The holy-water release: the buffs of the character at (side, battle position) that their
    // scripts do not keep are removed.
    virtual void releaseStatuses(int /*side*/, int /*position*/) {}
};

// Records every event raised, with the arguments it saw, and lets a test react to it as a script
// would (veto, change an amount) by writing the battle state's reaction variables.
class RecordingPhaseEvents : public PhaseEvents {
public:
    struct Raised {
        int side;
        int code;
        int mode;
        std::vector<int> args;
    };

    explicit RecordingPhaseEvents(BattleState* state = nullptr) : state_(state) {}
    void attach(BattleState& state) { state_ = &state; }

    void runPhaseScripts(int side, int code, int mode) override;

    // Codes raised, in order, optionally only those of one code.
    std::vector<int> codes() const;
    int count(int code) const;

    std::vector<Raised> raised;
    std::function<void(BattleState&, const Raised&)> react;

private:
    BattleState* state_;
};

}  // namespace quorvel::battle
