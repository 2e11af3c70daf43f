// What a script's author reads beside a report, whose fixed text names neither file, line nor
// piece: which script failed, in which file, doing what, and why. Into the trace and onto standard
// error, before the report (which may end the program at once). Also, at the match start, the
// scripts that the battle will never run, which no report would name.
#include <algorithm>
#include <new>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "characters/LeadingNumber.h"
#include "characters/PersonInfo.h"
#include "platform/AppFolder.h"
#include "platform/VisibleText.h"
#include "scripting/CommandFields.h"
#include "scripting/CommandTable.h"
#include "scripting/ListenedEvents.h"
#include "scripting/MainAnswers.h"
#include "scripting/ScriptIndex.h"
#include "scripting/ScriptLimits.h"
#include "scripting/ScriptSystem.h"
#include "scripting/ScriptTexts.h"
#include "vbscript/Error.h"
#include "vbscript/ScriptNumber.h"

namespace quorvel::scripting {

namespace {

bool validSide(int side, int slot) { return side >= 1 && side <= 2 && slot >= 1 && slot <= 3; }

// An answer the game cut short (ScriptLimits.h), and what a note of it adds.
bool wasCut(const std::string& text) {
    return text.size() > kMaxScriptTextCharacters && text.ends_with(kCutMark);
}
std::string cutSaid() {
    return " (the answer was longer than " + std::to_string(kMaxScriptTextCharacters) +
           " characters: the game keeps its first " + std::to_string(kMaxScriptTextCharacters) + " and cuts the rest)";
}

const char* entryFunction(ScriptKind kind) {
    switch (kind) {
        case ScriptKind::ActiveSkill: return "atking";
        case ScriptKind::PassiveSkill: return "passive";
        case ScriptKind::Buff: return "buff";
        default: return "ActualStatus";
    }
}

// Where `file` stands in `description` as a path of its own (not the end of a longer path, which
// is another file's or the file with its folder), followed by `after`.
std::size_t wholePathAt(const std::string& description, const std::string& file, const std::string& after) {
    for (auto at = description.find(file + after); at != std::string::npos; at = description.find(file + after, at + 1))
        if (at == 0 || description[at - 1] == ' ') return at;
    return std::string::npos;
}

// A description that names the script's file for the report, which names no file otherwise, with
// the file left out: the note has named it already.
std::string withoutFile(std::string description, const std::string& file) {
    if (file.empty()) return description;
    if (const auto at = wholePathAt(description, file, ": "); at != std::string::npos)
        return description.erase(at, file.size() + 2);
    if (const auto at = wholePathAt(description, file, " "); at != std::string::npos)
        return description.replace(at, file.size(), "the file");
    return description;
}

}  // namespace

void ScriptSystem::note(const std::string& line) {
    const std::string text = visibleText(line);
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

std::string ScriptSystem::commandOrigin(std::string_view command, const ScriptId& script) const {
    return std::string(command) + " of " + describeScript(FailedScript{script.engine(), script.side, script.slot, 0});
}

bool ScriptSystem::firstForFile(int engine, const std::string& what) {
    std::string key = catalogue_.scriptFile(engine);
    if (key.empty()) key = std::to_string(engine);
    return state_.fileNotesTold.insert(key + '\n' + what).second;
}

void ScriptSystem::noteSkillThatNeverRuns(int engine, int side, int slot, int skill, const std::string& answer) {
    if (!state_.neverRunTold.insert(engine).second) return;
    const std::string& id =
        info_.at(side, slot, 3, skill, skill <= 4 ? cell::kActiveSkillIdLayer : cell::kPassiveSkillIdLayer);
    // A file seated in several slots is told once.
    if (!firstForFile(engine, "main(1)\n" + answer + '\n' + id)) return;
    note("skill never runs: " + describeScript(FailedScript{engine}) + ": its main(1) answers " + quotedText(answer) +
         ", not " + quotedText(id) +
         ", the identifier the card file gives it; a skill runs only where the two are equal, letter case and "
         "blanks included" +
         (wasCut(answer) ? cutSaid() : std::string()) + catalogue_.mainIsSubSaid(engine));
}

void ScriptSystem::noteListenedEventsOnce(const ScriptId& script, int engine, const std::string& answer,
                                          const std::vector<double>& events) {
    const vbs::Engine* e = catalogue_.engine(engine);
    if (!e || engine < 1) return;
    auto& checked = state_.listedEventsChecked;
    const auto at = static_cast<std::size_t>(engine);
    if (at >= checked.size()) checked.resize(at + 1, 0);
    if (checked[at] == e->CodeStamp()) return;
    checked[at] = e->CodeStamp();
    noteListenedEvents(script, engine, answer, events);
}

void ScriptSystem::noteListenedEvents(const ScriptId& script, int engine, const std::string& answer,
                                      const std::vector<double>& events) {
    const PiecesThatAreNoEvent wrong = piecesThatAreNoEvent(answer);
    const bool active = script.kind == ScriptKind::ActiveSkill;
    // A skill that lists events of the battle but none at which it can light itself never gets to
    // run there. One that only answers the computer's question is left alone, and so is one
    // already told never to run.
    bool listsBattleEvent = false, mayLight = false;
    for (const double code : events) {
        if (code < 0 || code > 99 || code != static_cast<int>(code)) continue;
        listsBattleEvent = listsBattleEvent || skillHearsInBattle(static_cast<int>(code));
        mayLight = mayLight || skillMayLightAt(active, static_cast<int>(code));
    }
    const bool neverLights = script.isSkill() && listsBattleEvent && !mayLight && !state_.neverRunTold.contains(engine);
    // One whose events never come to its kind of script never runs at all.
    const std::string neverHeard =
        state_.neverRunTold.contains(engine) ? std::string() : eventsNeverHeard(script.kind, events);
    if (wrong.said.empty() && !neverLights && neverHeard.empty()) return;
    // A status file is loaded anew for each character given it, a skill file may serve several.
    std::string told = catalogue_.scriptFile(engine);
    if (told.empty()) told = std::to_string(engine);
    if (!state_.listedEventsTold.insert(told + '\n' + answer).second) return;
    // A buff's engine serves every character holding it: the note names none of them.
    const FailedScript who{engine, 0, 0, script.kind == ScriptKind::Buff ? -1 : 0};
    if (!wrong.said.empty()) {
        std::string pieces;
        for (std::size_t i = 0; i < wrong.said.size(); ++i) pieces += (i ? ", " : "") + wrong.said[i];
        note("script note: " + describeScript(who) + ": its main(2) answers " + quotedText(answer) + ", and " + pieces +
             (wrong.said.size() == 1 ? " is no event code" : " are no event codes") +
             (wrong.joined ? ": separate the codes with \"#\", such as \"42#43#10\"" : ""));
    }
    if (!neverHeard.empty()) {
        const char* kind = script.isSkill() ? "skill" : script.kind == ScriptKind::Buff ? "buff" : "actual status";
        const char* comes = active ? "an active skill"
                            : script.kind == ScriptKind::PassiveSkill ? "a passive skill"
                            : script.kind == ScriptKind::Buff         ? "a buff"
                                                                      : "an actual status";
        note(std::string(kind) + " never runs: " + describeScript(who) + ": its main(2) answers " + quotedText(answer) +
             ", and none of its events comes to " + comes + " (" + neverHeard + ")");
    }
    if (!neverLights) return;
    const std::string unless = "unless another skill lights it (AtkingTurnOnOffAnother)";
    if (active) {
        const bool asked = std::find(events.begin(), events.end(), 99.0) != events.end();
        note("skill never runs: " + describeScript(who) +
             ": its main(2) lists none of 42, 43 and 44, the events at which an active skill that is not lit runs "
             "and can light itself; at every other event it runs only while lit, so it never does " +
             unless +
             (asked ? "; only the computer's questions at 99 run it, lit or not, and they carry nothing out" : ""));
    } else {
        note("skill never lights: " + describeScript(who) +
             ": its main(2) lists no event at which it can light itself (a passive skill's list takes "
             "AtkingTurnOnOff at every event it hears but 45 and 99); its commands are carried out only while it "
             "is lit, so they never are " +
             unless);
    }
}

void ScriptSystem::noteNestingLimit(int code, int depth, int engine, const std::string& buff) {
    if (state_.nestingLimitTold) return;
    if (!buff.empty()) {
        const auto& names = catalogue_.buffNames();
        const auto named = std::find(names.begin() + 1, names.end(), buff);
        engine = named == names.end() ? 0 : buffEngineIndex(static_cast<int>(named - names.begin()));
    }
    if (!catalogue_.engine(engine)) return;
    // Told only for a script that would have run, as far as that is known without asking it
    // anything the battle does not ask.
    if (const auto answer = catalogue_.askMainForNote(engine, 2)) {
        const std::vector<double> events = listedEvents(*answer);
        if (std::find(events.begin(), events.end(), code) == events.end()) return;
    }
    state_.nestingLimitTold = true;
    std::string line = "event " + std::to_string(code) + " runs no script: events nest at most " +
                       std::to_string(kMaxFrameDepth) + " deep, and this one is " + std::to_string(depth) + " deep";
    // The list that keeps raising it: the one running a level up.
    const CommandFrame& raising = state_.frames[static_cast<std::size_t>(depth - 1)];
    const ScriptId& raiser = raising.script;
    if (raiser.kind != ScriptKind::None)
        line += ", raised by " +
                describeScript(FailedScript{raiser.engine(), raiser.side, raiser.slot, raising.eventCode}) +
                ": at event " + std::to_string(raising.eventCode) + ", command " + std::to_string(raising.cursor) +
                " of its list, " + quotedText(raising.command + "#" + raising.arguments);
    // Standard error hears of each script and event once; the trace of each chain it stops.
    const auto summary = [&] {
        return "event " + std::to_string(code) + " past the nesting limit" +
               (raiser.kind == ScriptKind::None ? std::string()
                                                : ", raised by " + describeScript(FailedScript{raiser.engine(), raiser.side,
                                                                                               raiser.slot, raising.eventCode}));
    };
    if (firstComing(raiser.engine(), "nesting " + std::to_string(code), summary)) note(line);
    else
        trace(line);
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
                noteMissingEntry(engine, active ? ScriptKind::ActiveSkill : ScriptKind::PassiveSkill);
                if (active) notePhaseCode(engine, side, slot, skill);
                if (const auto events = catalogue_.askMainForNote(engine, 2))
                    noteListenedEventsOnce(
                        active ? ScriptId::active(side, slot, skill) : ScriptId::passive(side, slot, skill), engine,
                        *events, listedEvents(*events));
            }
    for (std::size_t k = 1; k < catalogue_.buffNames().size(); ++k) {
        const int engine = buffEngineIndex(static_cast<int>(k));
        if (const auto events = catalogue_.askMainForNote(engine, 2))
            noteListenedEventsOnce(ScriptId::ofBuff(0, 0, static_cast<int>(k)), engine, *events, listedEvents(*events));
        noteMissingEntry(engine, ScriptKind::Buff);
        if (wasCut(catalogue_.buffNames()[k]))
            note("script note: " + describeScript(FailedScript{engine}) +
                 ": its main(1), the buff's identifier, is longer than " + std::to_string(kMaxScriptTextCharacters) +
                 " characters: the game keeps its first " + std::to_string(kMaxScriptTextCharacters) +
                 ", so no command can name the buff");
    }
    for (const std::string& file : catalogue_.statusesWithoutEntry())
        note("actual status never runs: file " + file +
             ": it defines no function \"ActualStatus\", the function the battle runs: its first run, once it is "
             "given, ends the battle with a report");
    for (std::size_t k = 1; k < catalogue_.actualStatusNames().size(); ++k)
        if (wasCut(catalogue_.actualStatusNames()[k]))
            note("script note: actual status, file " + catalogue_.actualStatusScriptFiles()[k] +
                 ": its main(1), the status's name, is longer than " + std::to_string(kMaxScriptTextCharacters) +
                 " characters: the game keeps its first " + std::to_string(kMaxScriptTextCharacters) +
                 ", so no command can name the status");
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

void ScriptSystem::notePhaseCode(int engine, int side, int slot, int skill) {
    // The computer asks an active skill about the plans of its phase code alone, read by its
    // leading number as the card back reads it.
    const std::string& code = info_.at(side, slot, cell::kSkillGroup, skill, 8);
    const double phase = leadingNumber(code);
    if (phase == 1 || phase == 2 || phase == 3 || !firstForFile(engine, "main(4)\n" + code)) return;
    const std::optional<double> written = vbs::scriptNumber(code);
    // The answer as the script gave it where asking again answers the same; else its two pieces.
    const std::optional<std::string> answer = catalogue_.askMainForNote(engine, 4);
    note("script note: " + describeScript(FailedScript{engine}) + ": its main(4) answers " +
         quotedText(answer ? *answer : info_.at(side, slot, cell::kSkillGroup, skill, 2) + "#" + code) +
         ", whose second piece " + quotedText(code) + " is the phase code" +
         (written && *written == phase ? "" : ", read as " + shownNumber(phase)) +
         ": none of 1 (attack), 2 (defence) and 3 (move), so the computer never asks the skill about its plans, and "
         "its card shows no phase");
}

void ScriptSystem::noteRunFlag(int engine, const std::string& flag) {
    // Meant as "ON": its first piece, without blanks, in any letter case. Any other answer ("OFF",
    // "NO") says what it means.
    std::string_view first = std::string_view(flag).substr(0, flag.find('#'));
    while (!first.empty() && (first.front() == ' ' || first.front() == '\t')) first.remove_prefix(1);
    while (!first.empty() && (first.back() == ' ' || first.back() == '\t')) first.remove_suffix(1);
    if (asciiLower(first) != "on" || !firstForFile(engine, "main(8)\n" + flag)) return;
    note("script note: " + describeScript(FailedScript{engine}) + ": its main(8) answers " + quotedText(flag) +
         ", not \"ON\": a skill runs from a character that is not in front only where main(8) answers exactly "
         "\"ON\", so this one never does");
}

void ScriptSystem::noteMissingEntry(int engine, ScriptKind kind) {
    const vbs::Engine* e = catalogue_.engine(engine);
    const char* entry = entryFunction(kind);
    if (!e || e->HasProcedure(entry) || !firstForFile(engine, entry)) return;
    const char* what = kind == ScriptKind::Buff ? "buff" : "skill";
    note(std::string(what) + " never runs: " + describeScript(FailedScript{engine}) + ": it defines no function \"" +
         entry + "\", the function the battle runs: its first run ends the battle with a report");
}

void ScriptSystem::noteScoreRecord(const ScriptId& script, const std::string& answer, const std::string& why) {
    const int engine = script.engine();
    if (!firstForFile(engine, "score record")) return;
    note("script note: " + describeScript(FailedScript{engine, script.side, script.slot, -1}) +
         ": at the computer's question 99 it answers " + quotedText(answer) + ", and " + why);
}

void ScriptSystem::noteMessageBox(int engine, const std::string& text) {
    std::string file = catalogue_.scriptFile(engine);
    if (file.empty()) file = std::to_string(engine);
    if (!state_.messageBoxTold.insert(file).second) return;
    constexpr std::size_t kShown = 60;
    note("script note: " + describeScript(FailedScript{engine}) + ": MsgBox " + quotedText(cutText(text, kShown)) +
         " shows nothing: the game has no message box for scripts (a message for the player is "
         "BattleSendMessage#TEXT=, and quorvel-sim --trace shows what each run answers)");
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
                // Loading compiles the text, then runs its top-level code (its lines outside any
                // function), whose failure is a run-time error with its line; the match's shared
                // memory budget and the loader's limits refuse a script with error 7 and no line.
                if (error.isCompileError())
                    doing = "does not compile";
                else if (error.number() == vbs::err::OutOfMemory && error.line() == 0)
                    doing = "cannot be loaded";
                else
                    doing = "top-level code failed";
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
    // An answer that is an array fails once the run is over, at no line of its own: the lines
    // that gave it are the ones to look at.
    const bool arrayAnswer = work.engine == script.engine && work.kind == Work::Running && work.answeredArray;
    std::vector<int> lines;
    if (arrayAnswer)
        if (const vbs::Engine* e = catalogue_.engine(script.engine)) lines = e->AnswerLines(work.function);
    if (!lines.empty()) {
        std::string listed;
        for (std::size_t i = 0; i < lines.size(); ++i)
            listed += (i == 0 ? "" : i + 1 == lines.size() ? " or " : ", ") + std::to_string(lines[i]);
        doing += std::string(doing.empty() ? "" : ", ") + "line " + listed;
    } else if (error.line() > 0) {
        doing += (doing.empty() ? "" : ", ") + std::string("line ") + std::to_string(error.line());
    }
    if (arrayAnswer && script.why.empty())
        script.why = "its answer is an array, and " + std::string(work.function) +
                     " must answer a text (Type mismatch, error " + std::to_string(error.number()) + ")";
    const std::string why = !script.why.empty()
                                ? script.why
                                : withoutFile(error.description(), catalogue_.scriptFile(script.engine)) + " (error " +
                                      std::to_string(error.number()) + ")";
    return describeScript(script) + ": " + (doing.empty() ? "" : doing + ": ") + why;
}

void ScriptSystem::noteCommand(const ScriptId& script, int depth, int n, const std::string& command,
                               const std::string& what, const char* heading) {
    const CommandFrame& frame = state_.frames[static_cast<std::size_t>(depth)];
    const FailedScript issuer{script.engine(), script.side, script.slot, frame.eventCode};
    note(std::string(heading) + ": " + describeScript(issuer) + ": at event " + std::to_string(frame.eventCode) +
         ", command " + std::to_string(n) + " of its list, " + quotedText(command) + ", " + what +
         "; the whole list: " + quotedText(frame.list));
}

bool ScriptSystem::firstComing(int engine, const std::string& reason, const std::function<std::string()>& summary,
                               bool command) {
    std::string key = catalogue_.scriptFile(engine);
    if (key.empty()) key = std::to_string(engine);
    key += '\n';
    key += reason;
    auto& told = state_.mistakesTold;
    if (const auto at = state_.mistakeAt.find(key); at != state_.mistakeAt.end()) {
        ++told[at->second].times;
        return false;
    }
    // A list may make its names and values anew at every run: past this many refused commands the
    // rest go untold, as far more than the game's own characters and any author's mistakes come to.
    if (command) {
        if (state_.commandMistakesTold >= kMostMistakesTold) return false;
        ++state_.commandMistakesTold;
    }
    state_.mistakeAt.emplace(std::move(key), told.size());
    told.push_back({summary ? summary() : std::string(), 1});
    return true;
}

void ScriptSystem::countUnlitPassedOver(const ScriptId& script, int code, const std::string& command) {
    auto& counted = state_.unlitPassedOver;
    const auto at = static_cast<std::size_t>(script.engine());
    if (at >= counted.size()) counted.resize(at + 1);
    ScriptState::PassedOver& over = counted[at];
    if (over.times++ == 0) {
        over.event = code;
        over.command = command;
    }
}

void ScriptSystem::noteUnlitPassives() {
    for (std::size_t engine = 1; engine < state_.unlitPassedOver.size(); ++engine) {
        const ScriptState::PassedOver& over = state_.unlitPassedOver[engine];
        if (over.times == 0) continue;
        const int k = static_cast<int>(engine) - kActiveEngines - 1;
        const int side = k / 12 + 1, slot = k % 12 / 4 + 1, skill = k % 4 + 5;
        if (state_.everLit[side][slot][skill]) continue;
        // Only where the answer is kept for the battle's own questions: asking another `main` here
        // could change what it answers next.
        const auto events = catalogue_.askMainForNote(static_cast<int>(engine), 2);
        if (!events) continue;
        const std::vector<double> listed = listedEvents(*events);
        if (std::find(listed.begin(), listed.end(), 0.0) != listed.end()) continue;
        // One that lists no event at which it could light itself, or that never runs, was told so
        // at the match start.
        const bool mayLight = std::any_of(listed.begin(), listed.end(), [](double code) {
            return code >= 0 && code <= 99 && code == static_cast<int>(code) && skillMayLightAt(false, static_cast<int>(code));
        });
        if (!mayLight || state_.neverRunTold.contains(static_cast<int>(engine)) ||
            !firstForFile(static_cast<int>(engine), "never lit"))
            continue;
        note("skill never lit: " + describeScript(FailedScript{static_cast<int>(engine)}) + ": its main(2) answers " +
             quotedText(*events) +
             ", which lists no 0 (the deal, where a passive skill lights itself with AtkingTurnOnOff#1=), and it was "
             "never lit this match, so the " +
             std::to_string(over.times) + (over.times == 1 ? " command" : " commands") +
             " of its lists were passed over (the first at event " + std::to_string(over.event) + ": " +
             quotedText(over.command) + ")");
    }
}

void ScriptSystem::tellRepeatedMistakes() {
    if (state_.repeatsTold || fatal_.reported()) return;
    state_.repeatsTold = true;
    noteUnlitPassives();
    for (const ScriptState::ToldMistake& told : state_.mistakesTold)
        if (told.times > 1 && !told.summary.empty())
            note(told.summary + ": " + std::to_string(told.times) + " times this match (told once, above)");
}

void ScriptSystem::noteMistake(const ScriptId& script, int depth, int n, const std::string& command,
                               const std::string& name, const std::string& what,
                               const std::function<std::string()>& more) {
    const int code = state_.frames[static_cast<std::size_t>(depth)].eventCode;
    const FailedScript issuer{script.engine(), script.side, script.slot, code};
    if (!firstComing(
            script.engine(), name + '\n' + what,
            [&] { return "script note: " + describeScript(issuer) + ": " + quotedText(name) + " " + what; }, true))
        return;
    noteCommand(script, depth, n, command, what + more(), "script note");
    if (state_.commandMistakesTold == kMostMistakesTold)
        note("script note: " + std::to_string(kMostMistakesTold) +
             " refused commands have been told: any more this match are told by quorvel-sim --trace alone");
}

void ScriptSystem::noteUnclosedText(const ScriptId& script, int code, int depth, std::string_view text) {
    constexpr const char* kRule = "the text after the last \"=\" is not run: close each command with \"=\"";
    const FailedScript issuer{script.engine(), script.side, script.slot, code};
    if (!firstComing(script.engine(), "unclosed",
                     [&] { return "script note: " + describeScript(issuer) + ": " + kRule; })) {
        if (tracing()) trace("not run " + quotedText(text) + ": " + kRule);
        return;
    }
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

namespace {

std::string noCommand(const std::string& name) {
    // The computer's record, answered where the battle carries the list out.
    if (name == "EventActiveAIScore")
        return "is no command: \"EventActiveAIScore\" is read only in an active skill's answer to the computer's "
               "question at 99, never in a list the battle carries out";
    return "is no command: " + quotedText(name) + " is none of the 51 names (" + nearestCommandsHint(name) +
           "names are compared exactly)";
}

}  // namespace

void ScriptSystem::noteUnknownCommand(const ScriptId& script, int depth, int n, const std::string& command, const std::string& name) {
    noteCommand(script, depth, n, command, noCommand(name));
}

void ScriptSystem::noteUnknownPassedOver(const ScriptId& script, int depth, int n, const std::string& command,
                                         const std::string& name) {
    const CommandFrame& frame = state_.frames[static_cast<std::size_t>(depth)];
    const FailedScript issuer{script.engine(), script.side, script.slot, frame.eventCode};
    if (!firstComing(script.engine(), "passed over",
                     [&] {
                         return "script note: " + describeScript(issuer) +
                                ": a name that is no command's, passed over while the skill is not lit";
                     }))
        return;
    noteCommand(script, depth, n, command,
                noCommand(name) +
                    "; the skill is not lit, so its list was passed over, but where a list is carried out this name "
                    "ends the battle with a report",
                "script note");
}

std::string ScriptSystem::unknownNameSaid(const std::string& name) {
    if (findCommand(name)) return {};
    // A list may pass over the same wrong name thousands of times: its nearest names are found once.
    auto& said = state_.unknownNamesSaid;
    if (const auto known = said.find(name); known != said.end()) return known->second;
    constexpr std::size_t kMostKept = 64;
    if (said.size() >= kMostKept) said.clear();
    return said.emplace(name, "; " + noCommandNamed(name)).first->second;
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
