#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/ProgramRun.h"

namespace quorvel::scripting::testing {

// A game folder written as a character author writes one, played by quorvel-sim as a user runs it:
// character files, their skill scripts, and the battle's transcript and exit status.
class SimGame {
public:
    using Run = quorvel::test::ProgramRun;

    SimGame() : root_(std::filesystem::path(::testing::TempDir()) / uniqueName()) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "character");
    }
    ~SimGame() { std::filesystem::remove_all(root_); }

    void write(const std::string& relative, const std::string& text) const {
        const auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // A character of one level "LV1" whose scripts lie in character/`folder`; `skills` are its
    // "atkingname(n)=ID=file" lines, each script written beside it.
    struct Skill {
        int number;
        std::string id;
        std::string script;
    };
    void character(const std::string& name, const std::string& folder, const std::vector<Skill>& skills,
                   const std::string& more = "") const {
        std::string text = "Q4VX435S\nMenuName=" + name + "\nMenuList=LV1\nEndFirst\npersonengname=" + folder + "\n";
        for (const Skill& s : skills) {
            text += "atkingname(" + std::to_string(s.number) + ")=" + s.id + "=" + s.id + ".qvevs\n";
            write("character/" + folder + "/" + s.id + ".qvevs", s.script);
        }
        text += "StartPerson=LV1=" + name + "\npersonhp=10\npersonatk=2\npersondef=1\n" + more + "EndPerson\n";
        write("character/" + folder + ".qveci", text);
    }

    // quorvel-sim with the arguments and --data this folder.
    Run run(std::vector<std::string> args) const {
        args.insert(args.end(), {"--data", root_.string()});
        return quorvel::test::runProgram(QUORVEL_SIM, args, root_ / "sim.err");
    }

    const std::filesystem::path& root() const { return root_; }

private:
    static std::string uniqueName() {
        // Unique per game, test and process: tests run in parallel, also those of other builds.
        static int games = 0;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        return "quorvel_sim_" + std::string(test->test_suite_name()) + "_" + test->name() + "_" +
               std::to_string(::getpid()) + "_" + std::to_string(++games);
    }

    std::filesystem::path root_;
};

// A passive skill as an author writes one: it listens to `codes` and answers `list` (a VBScript
// expression over the entry's arguments, `stage` the event's) at every run; `functions` are
// further functions of the script.
inline std::string authorPassive(const std::string& id, const std::string& codes, const std::string& list,
                                 const std::string& functions = "") {
    return "Function main(n)\r\n"
           "  Select Case n\r\n"
           "    Case 1: main = \"" + id + "\"\r\n"
           "    Case 2: main = \"" + codes + "\"\r\n"
           "    Case 3: main = \"" + id + "\"\r\n"
           "    Case 4: main = \"does things\"\r\n"
           "  End Select\r\n"
           "End Function\r\n"
           "Function passive(oNs, person, pages, tot, bf, bs, ckS, ckF, vsF, vsS, st, pt, stage)\r\n"
           "  passive = " + list + "\r\n"
           "End Function\r\n" + functions;
}

// An attack skill's main(): the card-back questions, listening to `codes`, `what` its seventh.
inline std::string attackMain(const std::string& id, const std::string& codes, const std::string& what) {
    return "Function main(n)\r\n"
           "  Select Case n\r\n"
           "    Case 1: main = \"" + id + "\"\r\n"
           "    Case 2: main = \"" + codes + "\"\r\n"
           "    Case 3: main = \"" + id + "\"\r\n"
           "    Case 4: main = \"attack#1\"\r\n"
           "    Case 5: main = \"any#123\"\r\n"
           "    Case 6: main = \"sword#A1\"\r\n"
           "    Case 7: main = \"" + what + "\"\r\n"
           "  End Select\r\n"
           "End Function\r\n";
}

// An active skill that answers the card-back questions and `list` at `codes`.
inline std::string authorActive(const std::string& id, const std::string& codes, const std::string& list) {
    return attackMain(id, codes, "does things") +
           "Function atking(oNs, person, pages, tot, bf, bs, ckS, ckF, vsF, vsS, st, stage)\r\n"
           "  atking = " + list + "\r\n"
           "End Function\r\n";
}

// An attack skill whose "atking" is `body` (statements setting atking; `runs` a script-level
// counter), listening to `codes`.
inline std::string attackSkill(const std::string& id, const std::string& codes, const std::string& body) {
    return "Dim runs\r\n" + attackMain(id, codes, "weighs") +
           "Function atking(oNs, person, pages, tot, bf, bs, ckS, ckF, vsF, vsS, st, stage)\r\n"
           "  atking = \"\"\r\n" + body +
           "End Function\r\n";
}

// How many times `what` stands in `text` (a trace's lines, say), counted without overlaps.
inline std::size_t occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

}  // namespace quorvel::scripting::testing
