#include "CommandPool.h"

#include <array>
#include <string_view>

#include "eventcards/EventCardCatalog.h"

namespace quorvel::campaign {

namespace {

// Each command with the kinds of its fields, one letter a field:
//   s target side   p position   o on/off   2/3/6 a choice among 1..n   k skill 1..4   m move 1..5
//   e deck position 1..18   v value   a amount   c count   t total or turns   r card row
//   i picture   I picture or "0"   b buff   u actual status   n event card   x text   * unread
//   f shadow offset
struct Command {
    std::string_view name;
    std::string_view fields;
};
constexpr std::array<Command, 51> kCommands = {{
    {"AtkingLineLight", "o"},
    {"AtkingTurnOnOff", "o"},
    {"EventTotalDiceChange", "s6v"},
    {"PersonTotalDiceControl", "s6v"},
    {"PersonBloodControl", "sp3a"},
    {"PersonAtkingInvalid", "s2"},
    {"BattleMoveControl", "3"},
    {"AtkingStartPlay", "iI"},
    {"AtkingSeizeEnemyCards", "2r"},
    {"AtkingDrawCards", "s2c"},
    {"BattleDeckShuffle", "*"},
    {"BattleTurnControl", "2a"},
    {"AtkingDestroyCards", "sr"},
    {"AtkingGiveCards", "r*"},
    {"AtkingGetUsedCards", "r"},
    {"BattleSendMessage", "x"},
    {"AtkingTrueDiceControl", "3v"},
    {"AtkingOneSelfCardControl", "s3r"},
    {"BattleStartDice", "*"},
    {"PersonMaxCardsNumControl", "s2v"},
    {"BattleInsertEventCard", "sen"},
    {"PersonAddBuff", "spbvt"},
    {"PersonRemoveBuffAll", "sp"},
    {"PersonRemoveBuffSelect", "spb"},
    {"PersonAddActualStatus", "sput"},
    {"PersonRemoveActualStatus", "sp"},
    {"PersonAtkingOff", "spo"},
    {"PersonPassiveOff", "spo"},
    {"PersonAtkingOffSelect", "spok"},
    {"PersonPassiveOffSelect", "spok"},
    {"PersonMoveControl", "s3v"},
    {"PersonMoveActionChange", "sm"},
    {"PersonAttackFirstControl", "s"},
    {"AtkingInformationRecord", "x"},
    {"AtkingLineLightAnother", "2ko"},
    {"AtkingTurnOnOffAnother", "2ko"},
    {"PersonResurrect", "sp"},
    {"EventPersonAbilityDiceChange", "s3v"},
    {"PersonChangeBattleImage", "si"},
    {"BuffTurnEnd", "*"},
    {"EventBloodActionOff", "*"},
    {"EventBloodActionChange", "3v"},
    {"EventHPLActionOff", "*"},
    {"EventHPLActionChange", "3v"},
    {"EventMoveActionOff", "*"},
    {"EventRemoveBuffActionOff", "*"},
    {"EventAddActualStatusData", "iiiiffff"},
    {"ActualStatusEnd", "*"},
    {"EventRemoveActualStatusActionOff", "*"},
    {"EventPlayerAllActionOff", "s"},
    {"EventPersonResurrectActionOff", "*"},
}};

// Pictures of the game folder and paths that lead nowhere or out of it.
constexpr std::array<std::string_view, 4> kPictures = {"gif\\system\\status\\seal.png", "card\\0-atkg1.png",
                                                       "gif\\goldbell\\cutin.png", "\\gif\\system\\atkshow.png"};
constexpr std::array<std::string_view, 6> kBadPictures = {
    "nothing.png", "..\\..\\etc\\passwd", "/etc/passwd", "C:\\x.png", "gif", "card\\"};
// The rows of the card table with the default stage's deck: action cards, then both sides' 18
// event cards. A row beyond them has no owner, which a card command takes as an error.
constexpr int kCardRows = 56 + 2 * 18;
// Out-of-range values every numeric field may get.
constexpr std::array<std::string_view, 8> kOutOfRange = {"0", "-1", "99", "32767", "32768", "x", "", "1.5"};

std::string number(int n) { return std::to_string(n); }

}  // namespace

CommandPool::CommandPool(std::uint64_t seed, PoolNames names) : random_(seed), names_(std::move(names)) {}

std::string CommandPool::field(char kind) {
    const auto from = [this](const auto& list) {
        return std::string(list[static_cast<std::size_t>(below(static_cast<int>(list.size())))]);
    };
    const bool outOfRange = hostile_ && chance(12);
    // A name from the list: a tame command takes the first.
    const auto named = [&](const std::vector<std::string>& list) {
        return hostile_ ? list[static_cast<std::size_t>(below(static_cast<int>(list.size())))] : list.front();
    };
    switch (kind) {
        case 'x':
            if (chance(3)) return std::string(static_cast<std::size_t>(500 + below(3000)), 'a');
            return from(std::array<std::string_view, 5>{"hi", "訊息", "\t", "<b>x</b>", "%s%n"});
        case '*':
            return from(std::array<std::string_view, 3>{"x", "1", "0"});
        case 'i':
            return outOfRange ? from(kBadPictures) : from(kPictures);
        case 'I':
            return chance(40) ? "0" : outOfRange ? from(kBadPictures) : from(kPictures);
        case 'b':
            return outOfRange || names_.buffs.empty()
                       ? from(std::array<std::string_view, 3>{"NOBUFF", "", "BUFFN00801"})
                       : named(names_.buffs);
        case 'u':
            return outOfRange || names_.statuses.empty()
                       ? from(std::array<std::string_view, 3>{"NOSTATUS", "", "ST_FOCUS"})
                       : named(names_.statuses);
        case 'n': {
            if (outOfRange) return from(std::array<std::string_view, 3>{"(無)", "NOCARD", ""});
            const auto& catalogue = eventcards::eventCardCatalog();
            return std::string(catalogue[static_cast<std::size_t>(below(static_cast<int>(catalogue.size())))].name);
        }
        default:
            break;
    }
    if (outOfRange) return from(kOutOfRange);
    switch (kind) {
        case 's':
        case 'o':
        case '2':
            return number(1 + below(2));
        case 'p':
        case '3':
            return number(1 + below(3));
        case '6':
            return number(1 + below(6));
        case 'k':
            return number(1 + below(4));
        case 'm':
            return number(1 + below(5));
        case 'e':
            return number(1 + below(18));
        case 'v':
            return number(below(6));
        case 'a':
            return number(1 + below(5));
        case 'c':
            return number(below(4));
        case 't':
            return number(1 + below(3));
        case 'r':
            return hostile_ ? number(1 + below(kCardRows)) : kRowMark;
        case 'f':
            return number(below(1201) - 600);
        default:
            return "1";
    }
}

std::string CommandPool::command() {
    // Now and then a name the interpreter does not know or a command without its "#": the battle
    // then ends with the program's own report.
    if (hostile_ && chance(2)) return chance(50) ? "AtkingDrawcards#1,1,1" : "BattleDeckShuffle";
    const Command* pick = nullptr;
    do pick = &kCommands[static_cast<std::size_t>(below(static_cast<int>(kCommands.size())))];
    while (!hostile_ && !rowsKnown_ && pick->fields.find('r') != std::string_view::npos);
    const Command& c = *pick;
    std::string fields;
    for (char kind : c.fields) fields += (fields.empty() ? "" : ",") + field(kind);
    if (chance(4)) {
        fields += ",1";  // a field too many
    } else if (chance(4)) {
        const auto last = fields.rfind(',');  // one too few
        fields = last == std::string::npos ? "" : fields.substr(0, last);
    }
    return std::string(c.name) + "#" + fields;
}

std::string CommandPool::list(int most) {
    std::string out;
    for (int n = below(most + 1); n > 0; --n) out += command() + "=";
    return out;
}

}  // namespace quorvel::campaign
