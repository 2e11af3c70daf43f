#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "battle/BattleState.h"
#include "scripting/ScriptIndex.h"
#include "vbscript/Variant.h"

namespace quorvel::scripting {

// One buff of a character (clsStatus).
struct Buff {
    std::string identifier;
    int value = 0;
    int total = 0;
    std::string imagePath;
};

// A character's lasting status: its name and text, and the look its script gave it, kept as the
// texts the script gave.
struct ActualStatus {
    std::string name;      // empty while the character carries none
    std::string complete;  // "1" when the script gave all four pictures, "0" when not, "" before
    std::string portrait;  // the pictures, game-folder paths
    std::string figure;
    std::string shadow;
    std::string strip;
    std::string shadowLeft;  // the shadow's offsets
    std::string shadowTop;
    std::string text;
};

// The command-frame stack: one frame per open event, index = depth; frame 0 is never used for a
// list.
struct CommandFrame {
    int cursor = 0;         // the command running, 1-based; past lastCommand when the list is done
    int step = 0;           // the running command's step; 0 while it waits for the screen
    int eventCode = 0;      // the event the list answers
    int lastCommand = 0;    // the number of commands that run (the piece after the last "=" does not)
    int position = 0;       // the issuing character's position
    // Whether the end the list answers (73, 75) may be refused: a removal may, an end the buff or
    // status comes to of itself may not.
    bool endMayBeKept = true;
    ScriptId script;        // the script whose list it is
    std::string command;    // the running command's name
    std::string list;       // the list, cut as a kept text is (the pieces run from the script's own)
    std::string arguments;  // the running command's argument text, cut likewise
};

// The state the scripting subsystem owns for a match; the match start resets it.
struct ScriptState {
    template <typename T>
    using PerSlot = battle::SideSlots<T>;  // [side 1..2][slot 1..3]
    template <typename T>
    using PerSkill = battle::CountedFromOne<T, battle::kSkillsPerCharacter>;  // [skill 1..8]

    std::vector<CommandFrame> frames = std::vector<CommandFrame>(1);
    int depth() const { return static_cast<int>(frames.size()) - 1; }

    // Buffs in the order they were added (keys compared without regard to letter case).
    PerSlot<std::vector<Buff>> statusCollections{};
    PerSlot<ActualStatus> actualStatus{};
    // [side][slot][skill]: not 0 while the skill is switched off.
    PerSlot<PerSkill<int>> skillDisabled{};
    // [side][slot][skill]: the text a skill keeps for its later runs, whole, as the script value
    // the arrays hand to every run (shared, not copied); Empty while the skill keeps none.
    PerSlot<PerSkill<vbs::Variant>> skillInformationRecord{};
    // What the kept texts hold together at most so far this match, counted against the match's
    // script budget.
    std::size_t recordBytesHeld = 0;

    // The argument list in force: that of the event whose scripts run (its code, then its
    // arguments; fewer than two elements stand for none), which an event raised without arguments
    // during their run sees as its own, until an event raised inside that run has run. Beside it
    // the status name the start and end of a buff or status hand their scripts.
    std::vector<int> eventArguments;
    std::string eventStatusName;
    int buffRemovalCancelled = 0;
    std::vector<bool> buffKeepFlags;
    int statusRemovalCancelled = 0;

    // Each running AtkingDrawCards' cycle (DrawCommandCounter), by the depth of its frame: a draw
    // started while another waits counts its own cards.
    std::map<int, int> drawCycles;
    // Each waiting cut-in's own progress, by the depth of its frame: the screen's flags (second
    // picture, follow-up, closed) and the step that resumes the command when a flag rises.
    struct CutInWait {
        int serial = 0;
        std::array<int, 3> flags{};
        int resumeStep = 0;
    };
    std::map<int, CutInWait> cutIns;
    int cutInSerial = 0;
    // Each command waiting for a hand to close up after its card left it, by the depth of its
    // frame: the side of that hand, the step that resumes the command, and whether the card has
    // left yet.
    struct HandWait {
        int side = 0;
        int step = 0;
        bool left = false;
    };
    std::map<int, HandWait> handWaits;

    // The skills that were lit at some time this match, by side, record and skill; and for each
    // passive skill engine, the commands its lists held that were passed over while it was not lit
    // (how many, and the first), for the match's end to name one that never lit itself.
    battle::SideSlots<std::array<bool, 9>> everLit{};
    struct PassedOver {
        long long times = 0;
        int event = 0;
        std::string command;
    };
    std::vector<PassedOver> unlitPassedOver;

    // The mistakes of the scripts' lists told this match (a command refused or without effect for
    // what its list wrote, text after the last "=", a name passed over that is no command's, an
    // event past the nesting limit), each once for its script file and reason whatever the event
    // and the copy of the script, by "file\nreason"; with how often each came and what the match's
    // end says of one that came more than once.
    struct ToldMistake {
        std::string summary;
        long long times = 0;
    };
    std::vector<ToldMistake> mistakesTold;
    std::unordered_map<std::string, std::size_t> mistakeAt;
    // The commands among them, bounded by kMostMistakesTold.
    std::size_t commandMistakesTold = 0;
    // Whether the match's end has told the counts.
    bool repeatsTold = false;
    // The script files (or engines, for one without a file) whose MsgBox was told.
    std::set<std::string> messageBoxTold;
    // The skill engines whose main(1) was told not to be their identifier.
    std::set<int> neverRunTold;
    // What the match start told of each script file ("file\nwhat"), once whatever the copies.
    std::set<std::string> fileNotesTold;
    // What the trace says of the names passed over that are no command's, by name.
    std::map<std::string, std::string> unknownNamesSaid;
    // The code each engine held when its main(2) answer was last looked through, by engine; and
    // the answers told (by file and answer), each once a match.
    std::vector<std::uint64_t> listedEventsChecked;
    std::set<std::string> listedEventsTold;
    // Whether the chain of events under way was told it reached the nesting limit.
    bool nestingLimitTold = false;

    void reset() { *this = ScriptState{}; }
};

}  // namespace quorvel::scripting
