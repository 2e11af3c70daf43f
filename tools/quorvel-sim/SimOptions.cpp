/*
 * Turns the runner's argument list into SimOptions, checking every numeric value against a closed
 * range and refusing the run when --seed is absent or a side names more characters than the team
 * holds. Arguments are read left to right; a later repeat of an option overwrites the earlier one,
 * and -h or --help ends the reading at once. battleOptionsUsage prints the same bounds the parser
 * enforces. gameOptionsOf is called on an already parsed SimOptions and lays the values given over
 * the battle::GameOptions defaults, keeping the game's default wherever an optional is absent.
 */
#include "SimOptions.h"

#include <charconv>
#include <string>

#include "scripting/ScriptLimits.h"

namespace quorvel::sim {

namespace {
// The settings window's bounds for its brawl and challenge counts.
constexpr long long kMinBrawlCards = 1;
// The brawl range starts at 1 while the challenge range starts at 0; the error texts below and the
// usage text write these bounds out as literals, so they must change together with these
// constants.
constexpr long long kMaxBrawlCards = 30;
constexpr long long kMaxChallengeCards = 30;
constexpr long long kMaxScriptTimeOutMs = 3600000;

// Accepts text only when all of it is one decimal integer inside [low, high]: "12" passes for
// 0..30, "12x" stops from_chars at the x, and "" or "99999999999999999999" fail on the error code.
// from_chars takes no leading '+' or space, and a '-' number is refused whenever low is 0 or more.
// On false, out may still hold a parsed number outside the range, so callers read it only after
// true.
bool parseNumber(const std::string& text, long long low, long long high, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty() && out >= low && out <= high;
}

// Splits at every comma and keeps empty pieces, which seatTeams draws at random: "A,,B" gives A,
// "", B; "A," gives A and ""; an empty text gives one empty name. At the last piece comma is npos,
// so substr takes the rest.
std::vector<std::string> splitNames(const std::string& text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        names.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return names;
}
}  // namespace

// An error found at any point returns at once, so only the first bad argument is reported;
// unknownOption is cleared first, so it stays false for a missing value, a bad number or a missing
// seed.
std::optional<SimOptions> parseSimOptions(const std::vector<std::string>& args, std::string& error,
                                          bool* unknownOption) {
    SimOptions options;
    bool seedGiven = false;
    if (unknownOption) *unknownOption = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help wins over what follows but not over an error before it: "-h --bogus" returns help,
        // "--bogus -h" the unknown-argument error. The help result is fresh defaults, so nothing
        // parsed so far is kept.
        if (arg == "-h" || arg == "--help") {
            SimOptions help;
            help.help = true;
            return help;
        }
        if (arg == "--trace") {
            options.trace = true;
            continue;
        }
        // Every name in this list takes the next argument as its value; any other word, a misspelt
        // option or a stray value, is the one case that sets unknownOption, which main uses to add
        // the usage to the message.
        if (arg != "--seed" && arg != "--team" && arg != "--us" && arg != "--com" && arg != "--turns" &&
            arg != "--data" && arg != "--turn-limit" && arg != "--stage" && arg != "--plan-size" &&
            arg != "--event-mode" && arg != "--event-rules" && arg != "--deep-trace" && arg != "--brawl" &&
            arg != "--challenge" && arg != "--script-time-out" && arg != "--chain-runs" &&
            arg != "--decision-runs") {
            error = "unknown argument: " + arg;
            if (unknownOption) *unknownOption = true;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        // The value is taken verbatim even when it looks like an option: "--data --trace" sets the
        // data folder to "--trace" and never turns trace on.
        const std::string& value = args[++i];
        long long n = 0;
        if (arg == "--seed") {
            if (!parseNumber(value, 0, 1LL << 62, n)) {
                error = "--seed takes a whole number, not " + value;
                return std::nullopt;
            }
            options.seed = static_cast<std::uint64_t>(n);
            seedGiven = true;
        } else if (arg == "--team") {
            if (!parseNumber(value, 1, 3, n) || n == 2) {
                error = "--team takes 1 or 3, not " + value;
                return std::nullopt;
            }
            options.team = static_cast<int>(n);
        } else if (arg == "--turns" || arg == "--turn-limit") {
            if (!parseNumber(value, 0, 32767, n)) {
                error = arg + " takes a number of turns from 0, not " + value;
                return std::nullopt;
            }
            options.turns = static_cast<int>(n);
        } else if (arg == "--data") {
            options.data = value;
        } else if (arg == "--deep-trace") {
            options.deepTrace = value;
        } else if (arg == "--stage") {
            if (!parseNumber(value, 1, 14, n)) {
                error = "--stage takes a stage from 1 to 14, not " + value;
                return std::nullopt;
            }
            options.stage = static_cast<int>(n);
        } else if (arg == "--plan-size") {
            if (!parseNumber(value, 1, 14, n)) {
                error = "--plan-size takes a number of hand cards from 1 to 14, not " + value;
                return std::nullopt;
            }
            options.planSize = static_cast<int>(n);
        } else if (arg == "--event-mode") {
            if (!parseNumber(value, 1, 4, n)) {
                error = "--event-mode takes an event-card mode from 1 to 4, not " + value;
                return std::nullopt;
            }
            options.eventMode = static_cast<int>(n);
        } else if (arg == "--event-rules") {
            if (!parseNumber(value, 0, 1, n)) {
                error = "--event-rules takes 0 or 1, not " + value;
                return std::nullopt;
            }
            options.eventRules = n == 1;
        } else if (arg == "--brawl") {
            if (!parseNumber(value, kMinBrawlCards, kMaxBrawlCards, n)) {
                error = "--brawl takes a number of cards from 1 to 30, not " + value;
                return std::nullopt;
            }
            options.brawl = static_cast<int>(n);
        } else if (arg == "--challenge") {
            if (!parseNumber(value, 0, kMaxChallengeCards, n)) {
                error = "--challenge takes a number of extra cards from 0 to 30, not " + value;
                return std::nullopt;
            }
            options.challenge = static_cast<int>(n);
        } else if (arg == "--script-time-out") {
            if (!parseNumber(value, 1, kMaxScriptTimeOutMs, n)) {
                error = "--script-time-out takes milliseconds from 1 to " + std::to_string(kMaxScriptTimeOutMs) +
                        ", not " + value;
                return std::nullopt;
            }
            options.scriptTimeOut = static_cast<int>(n);
        } else if (arg == "--chain-runs" || arg == "--decision-runs") {
            const bool chain = arg == "--chain-runs";
            const long long most = chain ? scripting::kMaxChainRuns : scripting::kMaxDecisionRuns;
            if (!parseNumber(value, 1, most, n)) {
                error = arg + " takes a number of script runs from 1 to " + std::to_string(most) + ", not " + value;
                return std::nullopt;
            }
            (chain ? options.chainRuns : options.decisionRuns) = n;
        } else {
            (arg == "--us" ? options.us : options.com) = splitNames(value);
        }
    }
    // Checked only after the loop, so --seed may come anywhere and any bad argument is reported
    // before a missing seed.
    if (!seedGiven) {
        error = "--seed N is required";
        return std::nullopt;
    }
    // Also after the loop, so --team may come before or after the names. Empty entries count: with
    // --team 1, "--us ," splits into two names and is refused, while fewer names than seats are
    // allowed and the remaining seats are drawn.
    for (const auto* names : {&options.us, &options.com}) {
        if (static_cast<int>(names->size()) > options.team) {
            error = "more names than the team holds (" + std::to_string(options.team) + ")";
            return std::nullopt;
        }
    }
    return options;
}

// The default turn limit and both script-run bounds are read from their sources, but the ranges
// such as 1..14, 1..30 and 0..30 and the defaults 7, 4, 1 and 10000 are written out here and must
// follow any change to the parser or the game.
std::string battleOptionsUsage() {
    return "  --seed N              the seed of the battle's chance (required)\n"
           "  --team 1|3            one against one or three against three (default 3)\n"
           "  --us NAME,NAME,NAME   the player's characters by their menu names, each at the last level\n"
           "                        its file offers; an empty or missing name is drawn at random, at a\n"
           "                        random level\n"
           "  --com NAME,NAME,NAME  the computer's characters, likewise\n"
           "  --turn-limit N        the battle ends at the end of turn N (default " +
           std::to_string(battle::GameOptions{}.turnLimit) +
           ", as the settings\n"
           "                        window starts); 0 plays without a turn limit (--turns N: the same)\n"
           "  --stage 1..14         the stage whose action-card deck is dealt (default: the plain deck)\n"
           "  --plan-size 1..14     the hand cards the computer opponent plans at once (default 7)\n"
           "  --event-mode 1..4     both sides' event-card mode: 1 none, 2 custom, 3 strongest,\n"
           "                        4 random (default 4)\n"
           "  --event-rules 0|1     both sides obey the event cards' slot-colour rule (default 1)\n"
           "  --brawl 1..30         both sides dealt up to that many cards, as the deck allows,\n"
           "                        every character 99 HP\n"
           "  --challenge 0..30     the computer dealt that many cards more (a brawl wins over it)\n"
           "  --data FOLDER         the game folder to read (default: the program's own folder)\n"
           "  --script-time-out MS  how long one script run may take, in milliseconds (default 10000,\n"
           "                        as in the game); tests of runaway scripts shorten it\n"
           "  --chain-runs N        the script runs and questions all that one run the battle starts\n"
           "                        may cause (default " + std::to_string(scripting::kMaxChainRuns) +
           ", as in the game); tests of the bound\n"
           "                        lower it\n"
           "  --decision-runs N     the script runs and questions one decision of the computer may ask\n"
           "                        (default " + std::to_string(scripting::kMaxDecisionRuns) +
           ", as in the game); tests of the bound lower it\n";
}

// Starts from a default-constructed GameOptions and overwrites only what a present optional asks
// for. The optionals are tested for presence, not value, so --challenge 0 still turns the
// challenge on with zero extra cards.
battle::GameOptions gameOptionsOf(const SimOptions& options) {
    battle::GameOptions game;
    game.autoPlay = true;
    // As the settings window starts: the limit on at its default turn, unless turned off, and the
    // newer display of the turn's steps (the passive skills and their lamps on the status panel).
    game.turnLimitOn = true;
    game.newInterface = true;
    // --turns 0 switches the limit off and leaves turnLimit at its default; --turns 12 keeps it on
    // and sets turnLimit to 12.
    if (options.turns) {
        game.turnLimitOn = *options.turns > 0;
        if (game.turnLimitOn) game.turnLimit = *options.turns;
    }
    if (options.stage) {
        game.stageDeck = true;
        game.stageEntry = *options.stage;
    }
    if (options.planSize) game.planSize = *options.planSize;
    for (int side = battle::kPlayer; side <= battle::kComputer; ++side) {
        battle::EventCardOptions& cards = game.eventCards[side];
        cards.mode = options.eventMode.value_or(cards.mode);
        cards.rules = options.eventRules.value_or(cards.rules);
    }
    // Both may be given, as both boxes may be ticked: the battle lets the brawl win.
    if (options.brawl) {
        game.brawl = true;
        game.brawlCards = *options.brawl;
    }
    if (options.challenge) {
        game.challenge = true;
        game.challengeCards = *options.challenge;
    }
    return game;
}

}  // namespace quorvel::sim
