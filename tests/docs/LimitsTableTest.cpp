// The architecture's table of every limit against the code. Each row names a constant, the file
// that defines it and its value in words ("10 s", "384 MB", "4 Mi elements", "1,000 characters");
// the test reads the constant's definition from that file, works it out and compares. Every
// constant of the two files that hold nothing but limits has a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace quorvel::docs {
namespace {

namespace fs = std::filesystem;

// The files whose every constant is a limit with a row of its own.
const std::vector<std::string> kLimitFiles = {"scripting/ScriptLimits.h", "vbscript/Limits.h"};

std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// What stands between the first pair of backticks, or the whole cell.
std::string unquoted(const std::string& cell) {
    const auto open = cell.find('`');
    const auto close = open == std::string::npos ? open : cell.find('`', open + 1);
    return close == std::string::npos ? trimmed(cell) : cell.substr(open + 1, close - open - 1);
}

// A name's last part: `Scheduler::kMaxPumpDepth` is defined as kMaxPumpDepth.
std::string lastPart(const std::string& name) {
    const auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

struct Row {
    std::string constant;
    std::string file;
    std::string value;
};

// The rows of the table under "### Every limit": | limit | constant | in | value |.
std::vector<Row> tableRows(const std::string& document, std::vector<std::string>& problems) {
    std::istringstream in(document);
    std::string line;
    while (std::getline(in, line) && line != "### Every limit") {
    }
    if (!in) {
        problems.push_back("no \"### Every limit\" section");
        return {};
    }
    std::vector<Row> rows;
    bool inTable = false;
    int seen = 0;
    while (std::getline(in, line)) {
        if (line.rfind('|', 0) != 0) {
            if (inTable) break;
            continue;
        }
        inTable = true;
        std::vector<std::string> cells;
        std::string cell;
        std::istringstream parts(line.substr(1));
        while (std::getline(parts, cell, '|')) cells.push_back(cell);
        if (++seen <= 2) continue;  // the heading and the line under it
        if (cells.size() != 4) {
            problems.push_back("a row of " + std::to_string(cells.size()) + " cells, not 4: " + line);
            continue;
        }
        rows.push_back({unquoted(cells[1]), unquoted(cells[2]), trimmed(cells[3])});
    }
    if (rows.empty()) problems.push_back("the table has no rows");
    return rows;
}

// A value in words, in the units the code keeps: a time in milliseconds, a size in bytes, anything
// else as the number it is. "16,384, then…" reads as 16384, "32 Mi units" as 32 × 2^20.
std::optional<double> wordsValue(const std::string& text) {
    static const std::regex value(
        R"(^([0-9][0-9,]*(?:\.[0-9]+)?)\s*(Ki|Mi|Gi)?\s*(ms|s|seconds?|minutes?|hours?|KB|MB|GB)?(?![A-Za-z]))");
    std::smatch m;
    if (!std::regex_search(text, m, value)) return std::nullopt;
    std::string digits = m[1];
    std::erase(digits, ',');
    const double n = std::stod(digits);
    const std::map<std::string, double> scale = {
        {"", 1},          {"Ki", 1024.0},          {"Mi", 1024.0 * 1024},  {"Gi", 1024.0 * 1024 * 1024},
        {"ms", 1},        {"s", 1000},             {"second", 1000},       {"seconds", 1000},
        {"minute", 60e3}, {"minutes", 60e3},       {"hour", 3600e3},       {"hours", 3600e3},
        {"KB", 1024.0},   {"MB", 1024.0 * 1024},   {"GB", 1024.0 * 1024 * 1024}};
    return n * scale.at(m[2].str()) * scale.at(m[3].str());
}

// Works out a constant's definition as the compiler would, for the few forms limits are written
// in: integer literals, + - * / <<, parentheses, a type's braces around a value (a std::chrono
// duration's in milliseconds), static_cast, and other constants of the same file.
class Definitions {
public:
    explicit Definitions(std::string source) : source_(std::move(source)) {}

    // The definitions of `name`: a type, the name, then "= value;" or "{value};".
    struct Definition {
        std::string type;
        std::string value;  // "{…}" for the braces
    };
    std::vector<Definition> definitions(const std::string& name) const {
        const std::regex defined(R"(^\s*((?:[\w:<>]+\s+)+))" + name + R"(\s*([={])(.*)$)");
        std::vector<Definition> found;
        std::istringstream in(source_);
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, defined)) continue;
            std::string rest = m[3];
            // A definition that goes on over more lines ends at its ";".
            while (rest.find(';') == std::string::npos && std::getline(in, line)) rest += " " + line;
            if (m[2] == "{") rest = "{" + rest;
            found.push_back({m[1], rest.substr(0, rest.find(';'))});
        }
        return found;
    }

    // The names every `constexpr` line of the file defines.
    std::vector<std::string> constexprNames() const {
        static const std::regex defined(R"(constexpr\s+(?:[\w:<>]+\s+)+(\w+)\s*[={])");
        std::vector<std::string> names;
        for (std::sregex_iterator i(source_.begin(), source_.end(), defined), end; i != end; ++i)
            names.push_back((*i)[1]);
        return names;
    }

    std::optional<double> value(const std::string& name, std::string& error) {
        const std::vector<Definition> found = definitions(name);
        if (found.size() != 1) {
            error = found.empty() ? "not defined there" : "defined there more than once";
            return std::nullopt;
        }
        text_ = found.front().value;
        at_ = 0;
        // The braces of "kName{100}" hold the value, in the type's units.
        const bool braces = peek() == "{";
        if (braces) next();
        const auto v = binary(error);
        if (v && braces && !expect("}", error)) return std::nullopt;
        if (error.empty() && (!v || !peek().empty())) error = "cannot read \"" + text_ + "\"";
        if (!error.empty()) return std::nullopt;
        return *v * durationScale(found.front().type);
    }

private:
    // A std::chrono duration counts in milliseconds.
    static double durationScale(const std::string& type) {
        const std::string t = trimmed(type);
        if (t.ends_with("::seconds")) return 1000;
        if (t.ends_with("::minutes")) return 60e3;
        if (t.ends_with("::hours")) return 3600e3;
        return 1;
    }

    std::string token(bool take) {
        std::size_t at = at_;
        while (at < text_.size() && std::isspace(static_cast<unsigned char>(text_[at]))) ++at;
        if (at >= text_.size() || text_.compare(at, 2, "//") == 0) return "";
        std::size_t end = at + 1;
        const auto word = [&](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '\''; };
        if (word(text_[at]) || text_.compare(at, 2, "::") == 0) {
            while (end < text_.size() && (word(text_[end]) || text_.compare(end, 2, "::") == 0))
                end += text_.compare(end, 2, "::") == 0 ? 2 : 1;
        } else if (text_.compare(at, 2, "<<") == 0) {
            end = at + 2;
        }
        std::string t = text_.substr(at, end - at);
        if (take) at_ = end;
        return t;
    }
    std::string peek() { return token(false); }
    std::string next() { return token(true); }
    bool expect(const std::string& t, std::string& error) {
        if (next() == t) return true;
        if (error.empty()) error = "expected \"" + t + "\" in \"" + text_ + "\"";
        return false;
    }

    // The binary operators limits are written with, loosest first, each level over the next; a
    // primary below them.
    std::optional<double> binary(std::string& error, std::size_t level = 0) {
        static const std::vector<std::vector<std::string>> levels = {{"<<"}, {"+", "-"}, {"*", "/"}};
        if (level == levels.size()) return primary(error);
        auto v = binary(error, level + 1);
        while (v && std::ranges::find(levels[level], peek()) != levels[level].end()) {
            const std::string op = next();
            const auto w = binary(error, level + 1);
            if (!w) return std::nullopt;
            v = op == "<<"  ? *v * std::pow(2.0, *w)
                : op == "+" ? *v + *w
                : op == "-" ? *v - *w
                : op == "*" ? *v * *w
                            : std::trunc(*v / *w);
        }
        return v;
    }
    std::optional<double> primary(std::string& error) {
        const std::string t = next();
        if (t == "-") {
            const auto v = primary(error);
            return v ? std::optional<double>(-*v) : std::nullopt;
        }
        if (t == "(") {
            const auto v = binary(error);
            return v && expect(")", error) ? v : std::nullopt;
        }
        if (!t.empty() && std::isdigit(static_cast<unsigned char>(t[0]))) {
            std::string digits;
            for (const char c : t)
                if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
                else if (c != '\'') break;
            return std::stod(digits);
        }
        if (t == "static_cast") {
            while (!next().empty() && text_[at_ - 1] != '>') {
            }
            if (!expect("(", error)) return std::nullopt;
            const auto v = binary(error);
            return v && expect(")", error) ? v : std::nullopt;
        }
        if (!t.empty() && peek() == "{") {
            // A type's braces; a duration counts in milliseconds.
            next();
            const auto v = binary(error);
            if (!v || !expect("}", error)) return std::nullopt;
            return *v * durationScale(t);
        }
        if (!t.empty() && (std::isalpha(static_cast<unsigned char>(t[0])) || t[0] == '_')) {
            // Another constant of the same file.
            Definitions other(source_);
            std::string why;
            const auto v = other.value(lastPart(t), why);
            if (!v && error.empty()) error = t + " " + why;
            return v;
        }
        if (error.empty()) error = "cannot read \"" + text_ + "\"";
        return std::nullopt;
    }

    std::string source_;
    std::string text_;
    std::size_t at_ = 0;
};

// What is wrong with the table `document` holds against the sources under `top`; none when each
// row's constant has its value and every constant of the files of limits has a row.
std::vector<std::string> limitsProblems(const std::string& document, const fs::path& top) {
    std::vector<std::string> problems;
    std::set<std::string> listed;
    for (const Row& row : tableRows(document, problems)) {
        const std::string name = lastPart(row.constant);
        listed.insert(row.file + " " + name);
        // Under src/, or from the top for a tool's.
        auto source = readFile(top / "src" / row.file);
        if (!source) source = readFile(top / row.file);
        if (!source) {
            problems.push_back(row.constant + ": no file src/" + row.file);
            continue;
        }
        std::string error;
        const auto code = Definitions(*source).value(name, error);
        if (!code) {
            problems.push_back(row.constant + " in " + row.file + ": " + error);
            continue;
        }
        const auto words = wordsValue(row.value);
        if (!words) {
            problems.push_back(row.constant + ": the value \"" + row.value + "\" reads as no number");
        } else if (*words != *code) {
            std::ostringstream out;
            out.precision(15);
            out << row.constant << ": the table says \"" << row.value << "\" (" << *words << "), the code " << *code;
            problems.push_back(out.str());
        }
    }
    for (const std::string& file : kLimitFiles) {
        const auto source = readFile(top / "src" / file);
        if (!source) {
            problems.push_back("no file src/" + file);
            continue;
        }
        for (const std::string& name : Definitions(*source).constexprNames())
            if (!listed.contains(file + " " + name)) problems.push_back(name + " of " + file + " has no row");
    }
    return problems;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

TEST(LimitsTable, EveryRowHoldsItsConstantsValueAndEveryLimitHasARow) {
    const auto document = readFile(fs::path(QUORVEL_SOURCE_DIR) / "docs/architecture.md");
    ASSERT_TRUE(document);
    EXPECT_EQ(joined(limitsProblems(*document, QUORVEL_SOURCE_DIR)), "");
}

// The check fails where the table and the code part: a value that differs, a constant that is not
// where the row says, a file that does not exist, and a limit of the files of limits left out. On a
// small tree of its own, so that the code's limits may change.
TEST(LimitsTable, TellsEachWayTheTableAndTheCodePart) {
    const fs::path top = fs::path(::testing::TempDir()) / "quorvel_limits_table";
    fs::remove_all(top);
    const auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((top / "src" / file).parent_path());
        std::ofstream(top / "src" / file) << text;
    };
    write("opponent/PlanSize.h", "inline constexpr int kMaxPlanSize = 14;\n");
    write("vbscript/Limits.h",
          "inline constexpr long kDefaultTimeoutMs = 10000;\ninline constexpr int kMaxCallDepth = 10000;\n");
    write("scripting/ScriptLimits.h",
          "inline constexpr std::chrono::milliseconds kLookInEvery{100};\n"
          "inline constexpr long long kMaxChainRuns = 200000;\n"
          "inline constexpr std::int64_t kMaxChainScreenMs = 30LL * 60 * 1000;\n");
    write("scripting/ScriptIndex.h", "inline constexpr int kMaxFrameDepth = 10;\n");
    const std::string table =
        "### Every limit\n\n"
        "| limit | constant | in | value |\n"
        "|---|---|---|---|\n"
        "| plan size | `kMaxPlanSize` | `opponent/PlanSize.h` | 15 cards |\n"
        "| a time-out | `vbs::kDefaultTimeoutMs` | `vbscript/Limits.h` | 10 s |\n"
        "| a chain's screen time | `kMaxChainScreenMs` | `scripting/ScriptLimits.h` | 30 minutes |\n"
        "| the look-in | `kLookInEvery` | `scripting/ScriptLimits.h` | 1 s |\n"
        "| elsewhere | `kMaxCardRows` | `opponent/PlanSize.h` | 999 |\n"
        "| no file | `kX` | `nowhere/X.h` | 1 |\n"
        "| words | `kMaxFrameDepth` | `scripting/ScriptIndex.h` | ten |\n"
        "\nafter the table\n";
    const std::string problems = joined(limitsProblems(table, top));
    fs::remove_all(top);
    EXPECT_EQ(problems,
              "kMaxPlanSize: the table says \"15 cards\" (15), the code 14\n"
              "kLookInEvery: the table says \"1 s\" (1000), the code 100\n"
              "kMaxCardRows in opponent/PlanSize.h: not defined there\n"
              "kX: no file src/nowhere/X.h\n"
              "kMaxFrameDepth: the value \"ten\" reads as no number\n"
              "kMaxChainRuns of scripting/ScriptLimits.h has no row\n"
              "kMaxCallDepth of vbscript/Limits.h has no row\n");
}

TEST(LimitsTable, ReadsValuesInWordsInTheCodesUnits) {
    const std::vector<std::pair<std::string, double>> cases = {
        {"10 s", 10000},
        {"100 ms", 100},
        {"30 minutes of the battle's clock", 1800000},
        {"1 hour", 3600000},
        {"384 MB", 384.0 * 1024 * 1024},
        {"32 Mi units", 32.0 * 1024 * 1024},
        {"16,384, then the table starts again", 16384},
        {"6 time-outs", 6},
        {"4,096 steps", 4096},
        {"1,000 characters", 1000},
    };
    for (const auto& [words, value] : cases) EXPECT_EQ(wordsValue(words), value) << words;
}

}  // namespace
}  // namespace quorvel::docs
