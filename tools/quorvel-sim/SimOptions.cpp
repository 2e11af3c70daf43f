#include "SimOptions.h"

#include <charconv>

namespace quorvel::sim {

namespace {
// The settings window's bounds for its brawl and challenge counts.
constexpr long long kMinBrawlCards = 1;
constexpr long long kMaxBrawlCards = 30;
constexpr long long kMaxChallengeCards = 30;

bool parseNumber(const std::string& text, long long low, long long high, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty() && out >= low && out <= high;
}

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

std::optional<SimOptions> parseSimOptions(const std::vector<std::string>& args, std::string& error) {
    SimOptions options;
    bool seedGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--trace") {
            options.trace = true;
            continue;
        }
        if (arg != "--seed" && arg != "--team" && arg != "--us" && arg != "--com" && arg != "--turns" &&
            arg != "--data" && arg != "--turn-limit" && arg != "--stage" && arg != "--plan-size" &&
            arg != "--event-mode" && arg != "--event-rules" && arg != "--deep-trace" && arg != "--brawl" &&
            arg != "--challenge") {
            error = "unknown argument: " + arg;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return std::nullopt;
        }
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
            if (!parseNumber(value, 1, 32767, n)) {
                error = arg + " takes a number of turns from 1, not " + value;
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
        } else {
            (arg == "--us" ? options.us : options.com) = splitNames(value);
        }
    }
    if (!seedGiven) {
        error = "--seed N is required";
        return std::nullopt;
    }
    for (const auto* names : {&options.us, &options.com}) {
        if (static_cast<int>(names->size()) > options.team) {
            error = "more names than the team holds (" + std::to_string(options.team) + ")";
            return std::nullopt;
        }
    }
    return options;
}

battle::GameOptions gameOptionsOf(const SimOptions& options) {
    battle::GameOptions game;
    game.autoPlay = true;
    if (options.turns) {
        game.turnLimitOn = true;
        game.turnLimit = *options.turns;
    }
    if (options.stage) {
        game.stageDeck = true;
        game.stageEntry = *options.stage;
    }
    if (options.planSize) game.planSize = *options.planSize;
    for (auto& side : game.eventCards) {
        side.mode = options.eventMode.value_or(side.mode);
        side.rules = options.eventRules.value_or(side.rules);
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
