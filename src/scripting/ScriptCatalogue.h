#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/AppFolder.h"
#include "scripting/CompiledScripts.h"
#include "scripting/MainAnswers.h"
#include "scripting/ScriptFatal.h"
#include "scripting/ScriptLimits.h"
#include "vbscript/Engine.h"
#include "vbscript/Limits.h"

namespace quorvel {
class PersonInfo;
class PersonSkillFiles;
}  // namespace quorvel

namespace quorvel::scripting {

// The scripts of a match: one engine per skill, buff and actual-status script, the lists that map
// buff and status identifiers to their files and engines, and the questions (`main`(n)) asked at
// match start.
//
// An engine exists only once a script is loaded into it: a character without a skill costs
// nothing, and an engine that holds nothing answers every question with "Sub not defined", as an
// empty engine does.
//
// Script files are compiled through `compiled` (none: the catalogue keeps its own), so that a
// process that plays many matches compiles each file once; the code of a file is counted once
// against the match's budget however many engines hold it.
class ScriptCatalogue {
public:
    // `timeout`: how long one run of a script may take.
    ScriptCatalogue(AppFolder folder, FatalReporter& fatal, bool wineMode,
                    std::size_t budgetBytes = kMatchScriptMemoryBytes,
                    std::shared_ptr<CompiledScripts> compiled = nullptr,
                    std::chrono::milliseconds timeout = std::chrono::milliseconds(vbs::kDefaultTimeoutMs));

    // The whole script start-up of a match, with the characters already read.
    void ScriptSystemInit(PersonInfo& info, const PersonSkillFiles& files);

    void ScanBuffScriptFiles();
    void ScanActualStatusScriptFiles();
    void CreateScriptControls(int count);
    void LoadSkillAndBuffScripts(const PersonInfo& info, const PersonSkillFiles& files);
    void ReadSkillScriptInfo(PersonInfo& info, const PersonSkillFiles& files);
    void ReadBuffScriptNames();
    void ReadActualStatusScriptNames();

    // Lists with the empty entry 0.
    const std::vector<std::string>& buffNames() const { return buffNames_; }
    const std::vector<std::string>& actualStatusScriptFiles() const { return statusFiles_; }
    const std::vector<std::string>& actualStatusNames() const { return statusNames_; }
    // The files of Buff/ and CharacterActualStatus/ passed over at the last scan because their
    // extension differs from the scripts' in letter case alone, each with what it is.
    const std::vector<std::string>& filesOfOtherCase() const { return otherCase_; }
    // The script files of this match read as Big5 with bytes Big5 does not have in their comments
    // or strings, each once: the engine it was first loaded into, its path and what a note says.
    struct StrayBytes {
        int engine;
        std::string file;
        std::string said;
    };
    const std::vector<StrayBytes>& filesWithStrayBytes() const { return strayBytes_; }
    // Where a command names a buff or status no script answers (`extension` "qvevsbf" or
    // "qvevsc", `wanted` the name): the nearest file that looks meant to be one but that the scan
    // passes over, with why (another extension, or another folder: the other kind's, the game's
    // own, or `alsoFolder`, the issuing script's), as "; FILE is passed over: …"; empty for none.
    std::string strayScriptSaid(const std::string& extension, const std::string& wanted,
                                const std::filesystem::path& alsoFolder) const;
    // The status files read at the last match start that define no "ActualStatus".
    const std::vector<std::string>& statusesWithoutEntry() const { return statusesWithoutEntry_; }

    // Where a script's MsgBox goes: the engine and the text (the game shows no message box).
    void onMessageBox(std::function<void(int engine, const std::string& text)> told) { messageBox_ = std::move(told); }

    // Engines 1..count(); engine(i) is null while nothing is loaded into it.
    int count() const { return static_cast<int>(engines_.size()) - 1; }
    vbs::Engine* engine(int index) const;
    // Calls a function of an engine; an engine that holds nothing fails as an empty one would.
    // `answered` reads the answer, and lets go of what the script left in it and in the arguments,
    // while the run is under way (Engine::Run): the host runs no script code outside a run.
    vbs::Variant run(int index, std::string_view function, std::span<vbs::Variant> args,
                     vbs::Engine::Answered answered) {
        return runNoted(index, function, args, 0, answered, false);
    }
    // The same with arguments that are all references (vbs::Variant::ref) already, as a host keeps
    // them for a run it repeats (Engine::RunRefs).
    vbs::Variant runRefs(int index, std::string_view function, std::span<vbs::Variant> refs,
                         vbs::Engine::Answered answered) {
        return runNoted(index, function, refs, 0, answered, true);
    }
    // Lets go of a value a run of the engine left with the host, as a run of the engine
    // (Engine::LetGo); an engine that no longer exists runs nothing.
    void letGo(int index, vbs::Variant& value);
    // The same, answering as text (read inside the run).
    std::string runText(int index, std::string_view function, std::span<vbs::Variant> args);
    // Asks `main`(n) and answers as text, read inside the run.
    std::string askMain(int index, int n);
    // The same for the questions asked at every event: a `main` that answers from its argument
    // alone is asked each of them once while its engine's code stays (MainAnswers).
    std::string askMainKept(int index, int n);
    // The same, only where the answer is kept: asking then is no call the script can tell from
    // the battle's own. nullopt for a `main` that must be asked each time.
    std::optional<std::string> askMainIfKept(int index, int n);
    // askMainIfKept for a note beside the game's own questions: nothing when the script fails (its
    // failure is reported where the battle asks it). A time-out is not waited for twice: the
    // engine's next run fails with it at once, and no engine is asked for a note after it.
    std::optional<std::string> askMainForNote(int index, int n);
    // Asks main(1) and then main(2): the identifier the script answers to, and the events it
    // listens to read as numbers, with main(2)'s answer as it stands. All stay valid until the next
    // question.
    struct Listening {
        const std::string& identifier;
        const std::vector<double>& events;
        const std::string& eventsText;
    };
    Listening askListening(int index);
    // Adds code to an engine, creating it when needed.
    void addCode(int index, std::string_view text);
    // Adds a script file's code to an engine (nothing for an empty file); a file larger than a
    // script may be, or one that defines more procedures, fails with a report naming it. One that
    // finds the match's budget spent fails with a report that says so and what is loaded. The
    // engine must hold nothing yet.
    void loadScript(int index, const std::filesystem::path& path);
    void resetEngine(int index);
    // Adds the single-object entry function for the engine's kind.
    void AddWineEntryPoint(int index);
    bool wineMode() const { return wineMode_; }
    // A script file's text, every line followed by CR LF; throws ScriptError when it cannot be read
    // or is larger than a script may be. A file read as Big5 with bytes Big5 does not have is read
    // with U+FFFD for them where they stand in a comment or a string, and what a note says of them
    // goes to `strayBytes`; standing in code, they leave it a file that cannot be read.
    static std::string readScriptText(const std::filesystem::path& path, std::string* strayBytes = nullptr);
    // What the catalogue last did with an engine, for the note on a failure: read its script from
    // its file, compile code into it, or run one of its functions.
    struct Work {
        enum Kind { None, Reading, Compiling, Running } kind = None;
        int engine = 0;
        std::string_view function;  // while running
        int question = 0;           // main's number, while running main
        bool answeredArray = false;  // the run failed for answering an array (answerText)
    };
    const Work& lastWork() const { return work_; }
    // A run's answer as the text the game takes of it. An array is no text: Type mismatch, as
    // VBScript's conversion says, and the work so far is marked for the note that names the line.
    std::string answerText(const vbs::Variant& answer);
    // What a note of a main(n) answer adds when the engine's main is a Sub, which answers nothing
    // ("; its main is a Sub, …"); empty for any other.
    std::string mainIsSubSaid(int index) const;
    // The file an engine's script was read from; empty for none.
    const std::string& scriptFile(int index) const;
    // What all of the match's engines hold together, against the match's budget.
    const vbs::MemoryBudget& memoryBudget() const { return *budget_; }
    // Counts what the host keeps for the scripts (the skills' kept texts) against the match's
    // budget until the next match; false when the budget has not the room.
    bool holdForHost(std::size_t bytes) { return budget_->Hold(bytes); }
    const AppFolder& folder() const { return folder_; }

    // The single-object entry function added in wine mode to engines of this index.
    static std::string wineEntryText(int index);

private:
    // Breadth-first walk of a top folder for files with the extension, top folder first.
    // The files below `top` with the extension, in walk order; those whose extension differs only in
    // letter case go to otherCase_.
    std::vector<std::string> walk(const std::string& top, const std::string& extension);
    // The description of an "Out of memory" that the match's budget gave while the engine was
    // being loaded: which scripts the budget went to.
    std::string budgetSpent(int loading) const;
    std::filesystem::path skillScriptPath(const PersonInfo& info, const PersonSkillFiles& files, int side, int slot,
                                          int skill) const;

    AppFolder folder_;
    FatalReporter& fatal_;
    bool wineMode_;
    std::size_t budgetBytes_;
    std::chrono::milliseconds timeout_;
    std::optional<int> timedOut_;  // the engine whose next run fails with the time-out (askMainForNote)
    // `refs`: the arguments are all references already (runRefs).
    vbs::Variant runNoted(int index, std::string_view function, std::span<vbs::Variant> args, int question,
                          vbs::Engine::Answered answered, bool refs = false);
    const std::vector<double>& askEvents(int index);
    // The engine at index, made (and joined to the match's budget) when it does not exist yet.
    vbs::Engine& engineAt(int index);
    // Counts a program against the match's budget the first time one of its engines takes it.
    void holdOnce(const std::shared_ptr<const vbs::Program>& program);

    std::vector<std::unique_ptr<vbs::Engine>> engines_ = std::vector<std::unique_ptr<vbs::Engine>>(1);
    std::vector<std::string> files_ = std::vector<std::string>(1);  // by engine
    Work work_;
    MainAnswers answers_;
    std::function<void(int, const std::string&)> messageBox_;
    std::string askedIdentifier_;  // main(1) of a script asked each time
    std::string askedEvents_;      // and its main(2)
    // One budget for every engine of the match, made anew with the engines.
    std::unique_ptr<vbs::MemoryBudget> budget_;
    std::vector<std::string> otherCase_;
    std::vector<StrayBytes> strayBytes_;
    // The files of the last scan's folders whose name holds ".qvevs" but that are no script of that
    // folder's kind: the folder walked and the file.
    struct Stray {
        std::string top;
        std::filesystem::path path;
    };
    std::vector<Stray> strays_;
    std::vector<std::string> statusesWithoutEntry_;
    // The programs counted against budget_ (kept, so that an address is not taken by another).
    std::set<std::shared_ptr<const vbs::Program>> held_;
    std::shared_ptr<CompiledScripts> compiled_;
    std::vector<std::string> buffFiles_{""};
    std::vector<std::string> buffNames_{""};
    std::vector<std::string> statusFiles_{""};
    std::vector<std::string> statusNames_{""};
};

// The pieces of an answer split at "#"; an empty answer has none.
std::vector<std::string> splitPieces(const std::string& text, char separator);

}  // namespace quorvel::scripting
