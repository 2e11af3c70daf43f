// What a script's author reads beside a report, whose fixed text names neither file, line nor
// piece: which script failed, in which file, doing what, and why. Into the trace and onto standard
// error, before the report (which may end the program at once). Also, at the match start, the
// scripts that the battle will never run, which no report would name.
#include <algorithm>
#include <new>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "characters/PersonInfo.h"
#include "platform/AppFolder.h"
#include "scripting/CommandTable.h"
#include "scripting/ScriptIndex.h"
#include "scripting/ScriptSystem.h"
#include "scripting/ScriptTexts.h"
#include "vbscript/Error.h"

namespace quorvel::scripting {

namespace {

bool validSide(int side, int slot) { return side >= 1 && side <= 2 && slot >= 1 && slot <= 3; }

// A description that names the script's file for the report, which names no file otherwise, with
// the file left out: the note has named it already.
std::string withoutFile(std::string description, const std::string& file) {
    if (file.empty()) return description;
    if (const auto at = description.find(file + ": "); at != std::string::npos)
        return description.erase(at, file.size() + 2);
    if (const auto at = description.find(file + " "); at != std::string::npos)
        return description.replace(at, file.size(), "the file");
    return description;
}

}  // namespace

void ScriptSystem::note(const std::string& line) {
    std::string text = line;
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    trace(text);
    if (notes_) notes_(text);
}

std::string ScriptSystem::describeScript(const FailedScript& script) const {
    const int engine = script.engine;
    int side = script.side, slot = script.slot;
    std::string what;
    if (engine >= 1 && engine <= kPassiveEnginesEnd) {
        const bool active = engine <= kActiveEngines;
        const int k = (active ? engine : engine - kActiveEngines) - 1;
        side = k / 12 + 1;
        slot = k % 12 / 4 + 1;
        const int skill = k % 4 + (active ? 1 : 5);
        what = std::string(active ? "active" : "passive") + " skill " + std::to_string(skill) + " " +
               quotedText(files_.at(side, slot, skill, 1));
    } else if (engine > kPassiveEnginesEnd && engine <= kStatusEnginesEnd) {
        what = "actual status";
        // At the match start this engine only reads each status file's name: it belongs to nobody.
        if (script.event >= 0) {
            side = (engine - kPassiveEnginesEnd - 1) / 3 + 1;
            slot = (engine - kPassiveEnginesEnd - 1) % 3 + 1;
            const std::string& name = state_.actualStatus[side][slot].name;
            if (!name.empty()) what += " " + quotedText(name);
        }
    } else if (engine > kStatusEnginesEnd) {
        const auto k = static_cast<std::size_t>(engine - kStatusEnginesEnd);
        const auto& names = catalogue_.buffNames();
        what = "buff";
        if (k < names.size() && !names[k].empty()) what += " " + quotedText(names[k]);
        if (side == 0 && script.event >= 0) {
            side = buffSide_;
            slot = buffSlot_;
        }
    } else {
        what = "script";
    }
    if (validSide(side, slot)) {
        // A card file may leave out the name it shows; its folder names it then.
        const std::string& name = info_.at(side, slot, cell::personname);
        constexpr std::size_t kShownName = 60;  // a hostile card file's names can be thousands long
        what += " of side " + std::to_string(side) + " slot " + std::to_string(slot) + " (" +
                cutText(name.empty() ? info_.at(side, slot, cell::personengname) : name, kShownName) + ")";
    }
    const std::string& file = catalogue_.scriptFile(engine);
    if (!file.empty()) what += ", file " + file;
    return what;
}

void ScriptSystem::noteSkillThatNeverRuns(int engine, int side, int slot, int skill, const std::string& answer) {
    if (!state_.neverRunTold.insert(engine).second) return;
    const std::string& id =
        info_.at(side, slot, 3, skill, skill <= 4 ? cell::kActiveSkillIdLayer : cell::kPassiveSkillIdLayer);
    note("skill never runs: " + describeScript(FailedScript{engine}) + ": its main(1) answers " + quotedText(answer) +
         ", not " + quotedText(id) +
         ", the identifier the card file gives it; a skill runs only where the two are equal, letter case and "
         "blanks included");
}

void ScriptSystem::noteScriptsThatNeverRun() {
    for (int side = 1; side <= 2; ++side)
        for (int slot = 1; slot <= 3; ++slot)
            for (int skill = 1; skill <= 8; ++skill) {
                if (files_.at(side, slot, skill, 1).empty()) continue;
                const bool active = skill <= 4;
                const int engine =
                    active ? activeEngineIndex(side, slot, skill) : passiveEngineIndex(side, slot, skill);
                const std::string& id =
                    info_.at(side, slot, 3, skill, active ? cell::kActiveSkillIdLayer : cell::kPassiveSkillIdLayer);
                // Asked here only where the answer is kept for the battle's own questions: any
                // other `main` may count its calls or fail at one, so it is told at the battle's
                // first question (IsScriptTriggered). One that fails is reported there too.
                const std::optional<std::string> answered = catalogue_.askMainForNote(engine, 1);
                if (answered && *answered != id) noteSkillThatNeverRuns(engine, side, slot, skill, *answered);
            }
    // A buff is given and run from the first file that answers its identifier, a status from the
    // first that answers its name: a later file with the same one is never used.
    const auto sameNames = [this](const std::vector<std::string>& names, const std::vector<std::string>& files,
                                  const std::string& kind, const std::string& rule) {
        // A game folder may hold thousands of files: one pass, each name's first file kept.
        std::unordered_map<std::string_view, std::size_t> firstWith;
        for (std::size_t k = 1; k < names.size(); ++k) {
            const auto [first, isFirst] = firstWith.try_emplace(names[k], k);
            if (isFirst || names[k].empty()) continue;
            note(kind + " never runs: " + kind + " " + quotedText(names[k]) + ", file " + files[k] + ": the file " +
                 files[first->second] + ", found before it, answers the same to main(1), and " + rule);
        }
    };
    std::vector<std::string> buffFiles(catalogue_.buffNames().size());
    for (std::size_t k = 1; k < buffFiles.size(); ++k)
        buffFiles[k] = catalogue_.scriptFile(buffEngineIndex(static_cast<int>(k)));
    sameNames(catalogue_.buffNames(), buffFiles, "buff",
              "a buff is given and run from the first file with its identifier");
    sameNames(catalogue_.actualStatusNames(), catalogue_.actualStatusScriptFiles(), "actual status",
              "a status is given from the first file with its name");
}

void ScriptSystem::noteScriptFailure(const FailedScript& failed, const vbs::ScriptError& error) {
    note("script error: " + failureText(failed, error));
}

std::string ScriptSystem::failureText(const FailedScript& failed, const vbs::ScriptError& error) const {
    using Work = ScriptCatalogue::Work;
    FailedScript script = failed;
    const Work& work = catalogue_.lastWork();
    if (script.engine == 0) script.engine = work.engine;
    std::string doing;
    if (work.engine == script.engine) {
        switch (work.kind) {
            case Work::Reading:
                doing = "cannot be read";
                break;
            case Work::Compiling:
                // The match's shared memory budget refuses an engine before its text is compiled.
                doing = error.number() == 7 ? "cannot be loaded" : "does not compile";
                break;
            case Work::Running:
                doing = work.function == "main" ? "main(" + std::to_string(work.question) + ")"
                                                : std::string(work.function);
                break;
            case Work::None:
                break;
        }
    }
    if (script.event >= 0) {
        doing += (doing.empty() ? "" : " ") + std::string("at event ") + std::to_string(script.event);
        if (weighing_) doing += " (the computer weighing its cards)";
    }
    if (error.line() > 0) doing += (doing.empty() ? "" : ", ") + std::string("line ") + std::to_string(error.line());
    const std::string why = !script.why.empty()
                                ? script.why
                                : withoutFile(error.description(), catalogue_.scriptFile(script.engine)) + " (error " +
                                      std::to_string(error.number()) + ")";
    return describeScript(script) + ": " + (doing.empty() ? "" : doing + ": ") + why;
}

void ScriptSystem::noteCommand(const ScriptId& script, int depth, int n, const std::string& command,
                               const std::string& what) {
    const CommandFrame& frame = state_.frames[static_cast<std::size_t>(depth)];
    const FailedScript issuer{script.engine(), script.side, script.slot, frame.eventCode};
    note("command error: " + describeScript(issuer) + ": at event " + std::to_string(frame.eventCode) + ", command " +
         std::to_string(n) + " of its list, " + quotedText(command) + ", " + what +
         "; the whole list: " + quotedText(frame.list));
}

void ScriptSystem::noteUnclosedText(const ScriptId& script, int code, int depth, std::string_view text) {
    constexpr const char* kRule = "the text after the last \"=\" is not run: close each command with \"=\"";
    if (!state_.unclosedTold.insert({script.engine(), code}).second) {
        if (tracing()) trace("not run " + quotedText(text) + ": " + kRule);
        return;
    }
    const FailedScript issuer{script.engine(), script.side, script.slot, code};
    note("script note: " + describeScript(issuer) + ": at event " + std::to_string(code) + ", " + kRule + ": " +
         quotedText(text) + "; the whole list: " + quotedText(state_.frames[static_cast<std::size_t>(depth)].list));
}

void ScriptSystem::CommandRunErrorReport(const ScriptId& script, int depth, const std::string& what) {
    const CommandFrame& frame = state_.frames[static_cast<std::size_t>(depth)];
    noteCommand(script, depth, frame.cursor, frame.command + "#" + frame.arguments, what);
    fatal_.report(commandErrorText(frame.eventCode, frame.command, frame.step, 0, ""));
}

void ScriptSystem::noteUnparsedCommand(const ScriptId& script, int depth, int n, const std::string& command) {
    std::string what = command.empty() ? "is empty (two \"=\" in a row, or one at the start)" : "has no \"#\"";
    if (!command.empty() && n > 1)
        what += " (if the command before it has an \"=\" inside a field, that \"=\" ended it there)";
    noteCommand(script, depth, n, command,
                what +
                    ": a command is written NAME#FIELDS= (with its \"#\" also when it takes no fields), and no "
                    "field may hold \"=\" or \"#\"");
}

void ScriptSystem::noteUnknownCommand(const ScriptId& script, int depth, int n, const std::string& command, const std::string& name) {
    std::string hint = "names are compared exactly";
    for (const CommandEntry& entry : commandTable())
        if (asciiLower(entry.name) == asciiLower(name))
            hint = "did you mean \"" + std::string(entry.name) + "\"? " + hint;
    noteCommand(script, depth, n, command, "is no command: " + quotedText(name) + " is none of the 51 names (" + hint + ")");
}

void ScriptSystem::noteFailedCommand(const ScriptId& script, int depth, int n, const std::string& command, const std::string& why,
                                     const vbs::ScriptError* error, const std::string& fieldsRead) {
    using Work = ScriptCatalogue::Work;
    const CommandFrame& frame = state_.frames[static_cast<std::size_t>(depth)];
    std::string what = "failed at its step " + std::to_string(frame.step);
    // A script the command read, compiled or asked failed (its own errors have no line): named,
    // though not whose buff it is.
    const Work& work = catalogue_.lastWork();
    if (error && (work.kind == Work::Reading || work.kind == Work::Compiling ||
                  (work.kind == Work::Running && error->line() > 0)))
        what += ", in " + failureText(FailedScript{work.engine, -1, 0, frame.eventCode}, *error);
    else
        what += ": " + why;
    // A word where a number belongs: which field, and what it was read as.
    if (!fieldsRead.empty()) what += ", " + fieldsRead;
    noteCommand(script, depth, n, command, what);
}

}  // namespace quorvel::scripting
