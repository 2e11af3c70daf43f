#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "battle/HeadlessView.h"
#include "characters/PersonInfo.h"
#include "match/Match.h"
#include "platform/Dialogs.h"
#include "scripting/ScriptSystem.h"
#include "support/BattleInternals.h"

namespace quorvel::scripting::testing {

// The recording screen, which also notes the virtual time of every battle message (a script's
// "BattleSendMessage" among them), so a test sees when a list went on.
struct MessageClockView : battle::HeadlessView {
    explicit MessageClockView(Scheduler& scheduler) : HeadlessView(scheduler), clock(scheduler) {}
    void showMessage(const std::string& text) override {
        HeadlessView::showMessage(text);
        said.push_back({text, clock.now()});
    }
    struct Said {
        std::string text;
        std::int64_t at;
    };
    Scheduler& clock;
    std::vector<Said> said;
};

// A throw-away game folder and a match on the virtual clock, assembled as the game assembles it.
// Characters are put into the records directly; their scripts are written by the test.
struct ScriptWorld {
    explicit ScriptWorld(ScriptOptions options = {}, battle::GameOptions game = {})
        : ScriptWorld(uniqueFolder(), true, std::move(options), std::move(game)) {}
    // The next match in `earlier`'s game folder, which stays `earlier`'s; its characters are set anew.
    ScriptWorld(const ScriptWorld& earlier, ScriptOptions options)
        : ScriptWorld(earlier.root, false, std::move(options), {}) {}

private:
    ScriptWorld(std::filesystem::path folder, bool ownsFolder, ScriptOptions options, battle::GameOptions game)
        : root(std::move(folder)),
          ownsFolder_(ownsFolder),
          random(7),
          view(scheduler),
          match({scheduler, random, view}, std::move(game),
                {(std::filesystem::create_directories(root), AppFolder(root)), dialogs, info, files}, options),
          scripts(*match.scripts()),
          battle(match.battle) {
        scripts.setTrace([this](const std::string& line) { trace.push_back(line); });
    }

public:
    ~ScriptWorld() {
        if (ownsFolder_) std::filesystem::remove_all(root);
    }

    static std::filesystem::path uniqueFolder() {
        // Unique per world, test and process: tests run in parallel, also those of other builds.
        static int worlds = 0;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::filesystem::path(::testing::TempDir()) /
               ("quorvel_scripts_" + std::string(test->test_suite_name()) + "_" + test->name() + "_" +
                std::to_string(::getpid()) + "_" + std::to_string(++worlds));
    }

    void write(const std::string& relative, const std::string& text) {
        const auto path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Gives the character at (side, slot) a skill 1..8 with the script text.
    void skill(int side, int slot, int number, const std::string& id, const std::string& text) {
        const std::string folder = "c" + std::to_string(side) + std::to_string(slot);
        info.at(side, slot, cell::personengname) = folder;
        const std::string file = id + ".qvevs";
        files.at(side, slot, number, 1) = id;
        files.at(side, slot, number, 2) = file;
        info.at(side, slot, cell::kSkillGroup, number, number <= 4 ? cell::kActiveSkillIdLayer : cell::kPassiveSkillIdLayer) = id;
        write("character/" + folder + "/" + file, text);
    }

    // Seats `members` characters per side and starts the match (the scripts load).
    void start(int members = 3) {
        battle::TeamSetup teams;
        for (int i = 0; i < members; ++i) {
            teams.us.push_back({"us" + std::to_string(i + 1), 10, 3, 2, 1});
            teams.com.push_back({"com" + std::to_string(i + 1), 10, 3, 2, 1});
        }
        match.start(teams);
    }

    // Raises an event with its arguments (element 0 the code) as a raiser would.
    void raise(int side, int code, int mode, std::vector<int> args = {}) {
        scripts.RunPhaseScripts(side, static_cast<battle::PhaseEvent>(code), static_cast<battle::RunMode>(mode),
                                std::move(args));
    }

    // The "run ..." lines of the trace, without indentation.
    std::vector<std::string> runs() const {
        std::vector<std::string> out;
        for (auto line : trace) {
            line.erase(0, line.find_first_not_of(' '));
            if (line.rfind("run ", 0) == 0) out.push_back(line);
        }
        return out;
    }

    std::filesystem::path root;
    bool ownsFolder_;
    RecordingDialogs dialogs;
    Random random;
    PersonInfo info;
    PersonSkillFiles files;
    Scheduler scheduler;
    MessageClockView view;
    Match match;
    ScriptSystem& scripts;
    battle::Battle& battle;
    std::vector<std::string> trace;
};

// An active skill: answers the card-back questions, listens to `codes` and returns `body`'s
// value (a VBScript expression) as its command list.
inline std::string activeScript(const std::string& id, const std::string& codes, const std::string& body = "\"\"",
                                const std::string& standby = "") {
    return "Function main(n)\r\n"
           "  Select Case n\r\n"
           "    Case 1: main = \"" + id + "\"\r\n"
           "    Case 2: main = \"" + codes + "\"\r\n"
           "    Case 3: main = \"name " + id + "\"\r\n"
           "    Case 4: main = \"phase#1\"\r\n"
           "    Case 5: main = \"far#001\"\r\n"
           "    Case 6: main = \"cards#A11\"\r\n"
           "    Case 7: main = \"a#b#c\"\r\n"
           "    Case 8: main = \"" + standby + "\"\r\n"
           "  End Select\r\n"
           "End Function\r\n"
           "Function atking(oNs, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, st)\r\n"
           "  atking = " + body + "\r\n"
           "End Function\r\n";
}

inline std::string passiveScript(const std::string& id, const std::string& codes, const std::string& body = "\"\"") {
    return "Function main(n)\r\n"
           "  Select Case n\r\n"
           "    Case 1: main = \"" + id + "\"\r\n"
           "    Case 2: main = \"" + codes + "\"\r\n"
           "    Case 3: main = \"name " + id + "\"\r\n"
           "    Case 4: main = \"x#y\"\r\n"
           "  End Select\r\n"
           "End Function\r\n"
           "Function passive(oNs, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, pt, st)\r\n"
           "  passive = " + body + "\r\n"
           "End Function\r\n";
}

}  // namespace quorvel::scripting::testing
