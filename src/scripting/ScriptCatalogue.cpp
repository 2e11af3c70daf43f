/*
 * Finds the buff and actual-status script files, loads skill, buff and status scripts into
 * numbered engines, and reads what their main function answers into the character record and the
 * name lists. ScriptSystemInit fixes the order: scan both folders, size the engine table from the
 * buff count, load, then ask. Engines are made on first use by engineAt; each shares the match's
 * one memory budget and gets the time-out. work_ tells what is being read, compiled or run, so
 * that a failure can be described. answers_ keeps main's answers per engine and code stamp, so a
 * repeated question can skip the run.
 */
#include "scripting/ScriptCatalogue.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <system_error>

#include "characters/FileExtension.h"
#include "characters/PersonInfo.h"
#include "platform/NearNames.h"
#include "platform/TextFile.h"
#include "scripting/ScriptIndex.h"
#include "scripting/ScriptLimits.h"
#include "scripting/ScriptTexts.h"
#include "vbscript/SourceText.h"

namespace quorvel::scripting {

namespace fs = std::filesystem;

namespace {

constexpr int kFileNotFound = 53;
// A file that is there but is no text the game reads: the host's own number, beside its
// time-out's (6000), where VBScript has none.
constexpr int kNotText = 6001;
constexpr int kPathAccess = 75;
// A path in a report: a hostile card file's names can be thousands of characters long.
constexpr std::size_t kMaxShownPath = 200;

// A script past what loading one may cost: the report names the file, so that its author or the
// player can find it.
[[noreturn]] void refuseScript(const fs::path& path, const std::string& why) {
    // A script past a loading limit is reported under the out-of-memory number, with its path in
    // the text.
    throw vbs::ScriptError(vbs::err::OutOfMemory, "Out of memory: " + path.string() + " " + why);
}

// One entry line per engine kind, in the order wineEntryText picks them: active skill, passive
// skill, status, buff.
const char* const kWineLines[] = {
    "WineEntryPoint = atking(wineObj.oNs, wineObj.GetArray(\"ZRTPersonVS\"), wineObj.GetArray(\"ZRTPageCardNumVS\"), "
    "wineObj.GetArray(\"AtkingPagetotVS\"), wineObj.GetArray(\"ZRTPersonBuffVSF\"), wineObj.GetArray(\"ZRTPersonBuffVSS\"), "
    "wineObj.GetArray(\"AtkingckVSS\"), wineObj.GetArray(\"AtkingckVSF\"), wineObj.GetArray(\"ZRTAtkingVSF\"), "
    "wineObj.GetArray(\"ZRTAtkingVSS\"), wineObj.GetArray(\"ZRTActualStatusVS\"), wineObj.GetArray(\"ZRTVSStageNum\"))",
    "WineEntryPoint = passive(wineObj.oNs, wineObj.GetArray(\"ZRTPersonVS\"), wineObj.GetArray(\"ZRTPageCardNumVS\"), "
    "wineObj.GetArray(\"AtkingPagetotVS\"), wineObj.GetArray(\"ZRTPersonBuffVSF\"), wineObj.GetArray(\"ZRTPersonBuffVSS\"), "
    "wineObj.GetArray(\"AtkingckVSS\"), wineObj.GetArray(\"AtkingckVSF\"), wineObj.GetArray(\"ZRTAtkingVSF\"), "
    "wineObj.GetArray(\"ZRTAtkingVSS\"), wineObj.GetArray(\"ZRTActualStatusVS\"), wineObj.oPersonType, "
    "wineObj.GetArray(\"ZRTVSStageNum\"))",
    "WineEntryPoint = ActualStatus(wineObj.oNs, wineObj.GetArray(\"ZRTPersonVS\"), wineObj.GetArray(\"ZRTPageCardNumVS\"), "
    "wineObj.GetArray(\"AtkingPagetotVS\"), wineObj.GetArray(\"ZRTPersonBuffVSF\"), wineObj.GetArray(\"ZRTPersonBuffVSS\"), "
    "wineObj.GetArray(\"ZRTAtkingVSF\"), wineObj.GetArray(\"ZRTAtkingVSS\"), wineObj.oPersonType, "
    "wineObj.GetArray(\"ZRTVSStageNum\"))",
    "WineEntryPoint = buff(wineObj.oNs, wineObj.GetArray(\"AtkingPagetotVS\"), wineObj.GetArray(\"ZRTAtkingVSF\"), "
    "wineObj.GetArray(\"ZRTAtkingVSS\"), wineObj.GetArray(\"ZRTVSBuffNum\"), wineObj.oPersonType, "
    "wineObj.GetArray(\"ZRTVSStageNum\"))",
};

// The skill that skill engine 1..48 holds. Scripts are loaded and asked in engine order (all
// active skills first, skill fastest, then slot, then side), so the first failure reported is
// the one of the lowest engine.
struct EngineSkill {
    int side;
    int slot;
    int skill;
};
// Example: active index 6 gives k 5, so side 1, slot 2, skill 2. The first passive index gives k 0
// and skill 5.
EngineSkill skillOfEngine(int index) {
    const bool active = index <= kActiveEngines;
    const int k = (active ? index : index - kActiveEngines) - 1;
    return {k / 12 + 1, k % 12 / 4 + 1, k % 4 + (active ? 1 : 5)};
}

}  // namespace

std::vector<std::string> splitPieces(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    // An empty text gives no pieces. Otherwise n separators give n + 1 pieces, empty ones kept:
    // "a##b" gives "a", "", "b", and "a#" gives "a", "".
    if (text.empty()) return pieces;
    std::size_t start = 0;
    for (;;) {
        const auto at = text.find(separator, start);
        if (at == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

ScriptCatalogue::ScriptCatalogue(AppFolder folder, FatalReporter& fatal, bool wineMode, std::size_t budgetBytes,
                                 std::shared_ptr<CompiledScripts> compiled, std::chrono::milliseconds timeout)
    : folder_(std::move(folder)),
      fatal_(fatal),
      wineMode_(wineMode),
      budgetBytes_(budgetBytes),
      timeout_(timeout),
      budget_(std::make_unique<vbs::MemoryBudget>(budgetBytes)),
      compiled_(compiled ? std::move(compiled) : std::make_shared<CompiledScripts>()) {}

std::string ScriptCatalogue::wineEntryText(int index) {
    // The kind follows from the index's range and selects the kWineLines entry.
    const int kind = index <= kActiveEngines ? 0 : index <= kPassiveEnginesEnd ? 1 : index <= kStatusEnginesEnd ? 2 : 3;
    return std::string("Function WineEntryPoint(wineObj)\r\n") + kWineLines[kind] + "\r\nEnd Function";
}

void ScriptCatalogue::ScriptSystemInit(PersonInfo& info, const PersonSkillFiles& files) {
    // Lines are joined with "\r\n", as readScriptText joins a file's lines.
    strayBytes_.clear();
    ScanBuffScriptFiles();
    ScanActualStatusScriptFiles();
    // buffFiles_ holds an unused entry 0, so N buff files give engines up to kStatusEnginesEnd +
    // N. The scans must run before this, and the loading after it.
    CreateScriptControls(static_cast<int>(buffFiles_.size()) - 1 + kStatusEnginesEnd);
    LoadSkillAndBuffScripts(info, files);
    ReadSkillScriptInfo(info, files);
    ReadBuffScriptNames();
    ReadActualStatusScriptNames();
}

std::vector<std::string> ScriptCatalogue::walk(const std::string& top, const std::string& extension) {
    std::vector<std::string> found;
    // What the walk passes over is named, as the character scan names the files it refuses: not
    // an error of any script, the match goes on without what lies there.
    const auto passedOver = [&](const char* what, const fs::path& path, const std::string& why) {
        std::fprintf(stderr, "%s %s: %s\n", what, path.c_str(), why.c_str());
    };
    constexpr const char* kNotSearched = "scripts not searched in";
    const std::string leaves = "it is a link that leads outside the game's folder";
    const auto root = folder_.resolve(top);
    std::error_code ec;
    if (!root) {
        // Only a link can take the top folder out of the game's folder.
        passedOver(kNotSearched, folder_.root() / top, leaves);
        return found;
    }
    // A top folder that is not there gives no files.
    if (!fs::is_directory(*root, ec)) return found;
    struct Folder {
        fs::path path;
        fs::path real;  // resolved once, as the walk goes down
        int depth;
    };
    // The folders are walked breadth-first. An index loop is used because push_back can move the
    // vector's storage.
    std::vector<Folder> folders{{*root, realPath(*root), 0}};
    // Each real folder is listed once: links back up the tree would list it again and again.
    std::set<fs::path> seen{folders.front().real};
    for (std::size_t i = 0; i < folders.size(); ++i) {
        std::vector<fs::directory_entry> entries;
        fs::directory_iterator it(folders[i].path, ec);
        if (ec) passedOver(kNotSearched, folders[i].path, "the folder cannot be read (" + ec.message() + ")");
        // The listing stops at the first error, keeping the entries read before it.
        for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
        // The order inside one folder is the platform's; name order keeps runs alike.
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
        for (const auto& entry : entries) {
            const std::string own = GetFileExtension(entry.path().filename().string());
            // Only the exact extension counts as a script; other cases are noted below in
            // otherCase_.
            const bool script = own == extension;
            // A link that leads out of the game's folder is not followed: scripts are data from strangers.
            if (entry.is_symlink(ec) && !folder_.contains(entry.path())) {
                if (entry.is_directory(ec)) passedOver(kNotSearched, entry.path(), leaves);
                else if (script) passedOver("script not read:", entry.path(), leaves);
                continue;
            }
            if (entry.is_directory(ec)) {
                fs::path real = realPathIn(folders[i].real, entry);
                // A folder whose real path was already queued is skipped without a note.
                if (seen.contains(real)) continue;
                if (folders[i].depth >= kMaxDataFolderDepth) {
                    passedOver(kNotSearched, entry.path(),
                               "it lies more than " + std::to_string(kMaxDataFolderDepth) + " folders deep in \"" +
                                   top + "\"");
                    continue;
                }
                seen.insert(real);
                // The depth is counted from the top folder, which is depth 0, and each queued
                // folder is one deeper than its parent.
                folders.push_back({entry.path(), std::move(real), folders[i].depth + 1});
            } else if (script) {
                found.push_back(entry.path().string());
            } else {
                if (asciiLower(own) == extension)
                    otherCase_.push_back(entry.path().string() + ": its extension \"." + own + "\" is not \"." +
                                         extension + "\"");
                // Kept for a command that names a script no file answers: bounded, as a folder of
                // strangers' files may hold any number.
                constexpr std::size_t kMostStrays = 256;
                // Any file whose name holds ".qvevs" in any case is remembered with the top folder
                // it was found under.
                if (strays_.size() < kMostStrays &&
                    asciiLower(entry.path().filename().string()).find(".qvevs") != std::string::npos)
                    strays_.push_back({top, entry.path()});
            }
        }
    }
    return found;
}

void ScriptCatalogue::ScanBuffScriptFiles() {
    otherCase_.clear();
    strays_.clear();
    // Entry 0 is empty, so buff file k is buff number k. otherCase_ and strays_ are cleared only
    // here, so the status scan adds to them and must come after this one.
    buffFiles_.assign(1, "");
    buffNames_.assign(1, "");
    for (auto& f : walk("Buff", "qvevsbf")) buffFiles_.push_back(std::move(f));
}

void ScriptCatalogue::ScanActualStatusScriptFiles() {
    statusFiles_.assign(1, "");
    statusNames_.assign(1, "");
    for (auto& f : walk("CharacterActualStatus", "qvevsc")) statusFiles_.push_back(std::move(f));
}

std::string ScriptCatalogue::strayScriptSaid(const std::string& extension, const std::string& wanted,
                                             const fs::path& alsoFolder) const {
    // Any extension other than "qvevsbf" is taken as the actual-status kind.
    const std::string own = extension == "qvevsbf" ? "Buff" : "CharacterActualStatus";
    const std::string kind = extension == "qvevsbf" ? "buff" : "actual-status";
    std::vector<fs::path> files;
    std::vector<std::string> why;
    const std::string rule = "the game reads " + kind + " scripts from files ending \"." + extension + "\" in \"" +
                             own + "\" and its folders";
    // Two kinds of stray are candidates: strays in the kind's own folder that have another
    // extension, and strays elsewhere whose extension matches in any case.
    for (const Stray& stray : strays_) {
        const std::string ext = GetFileExtension(stray.path.filename().string());
        if (stray.top == own) {
            files.push_back(stray.path);
            why.push_back("its extension is \"." + ext + "\", and " + rule);
        } else if (asciiLower(ext) == extension) {
            files.push_back(stray.path);
            why.push_back("it lies in \"" + stray.top + "\", and " + rule);
        }
    }
    // The game's own folder and the issuing script's, where an author may have left the file:
    // listed only now, for a name no script answers, and only so far.
    for (const fs::path& folder : {folder_.root(), alsoFolder}) {
        std::error_code ec;
        if (folder.empty() || !fs::is_directory(folder, ec)) continue;
        constexpr int kMostListed = 4096;
        int listed = 0;
        fs::directory_iterator it(folder, ec);
        // Each folder lists at most 4096 entries, matching or not, and only files directly in it,
        // in any case of the extension.
        for (const fs::directory_iterator end; !ec && it != end && listed++ < kMostListed; it.increment(ec)) {
            if (!it->is_regular_file(ec) || asciiLower(GetFileExtension(it->path().filename().string())) != extension)
                continue;
            files.push_back(it->path());
            why.push_back("it lies outside \"" + own + "\", and " + rule);
        }
    }
    if (files.empty()) return {};
    std::vector<std::string> stems;
    for (const fs::path& file : files) stems.push_back(file.stem().string());
    // The file whose name is nearest the wanted one; else the first found.
    std::size_t best = 0;
    const std::vector<std::string> near = nearNames(wanted, stems, true, 1);
    // The stem nearNames returns is looked up again to find its file and reason. With no near
    // name, the first candidate is reported.
    if (!near.empty()) best = static_cast<std::size_t>(std::find(stems.begin(), stems.end(), near[0]) - stems.begin());
    return "; " + files[best].string() + " is passed over: " + why[best];
}

void ScriptCatalogue::CreateScriptControls(int count) {
    engines_.clear();
    // Slot 0 is unused; engines are made later by engineAt, and files_ is sized alongside.
    engines_.resize(static_cast<std::size_t>(std::max(count, 0)) + 1);
    files_.assign(engines_.size(), "");
    work_ = {};
    timedOut_.reset();
    // What the last match's scripts left with the host (values it still holds) is not this one's.
    held_.clear();
    // A fresh budget drops what the last match's programs held, together with held_ above.
    budget_ = std::make_unique<vbs::MemoryBudget>(budgetBytes_);
}

vbs::Engine* ScriptCatalogue::engine(int index) const {
    // The result is null for an index out of range, and for an engine not made yet.
    if (index < 1 || index > count()) return nullptr;
    return engines_[static_cast<std::size_t>(index)].get();
}

const std::string& ScriptCatalogue::scriptFile(int index) const {
    static const std::string none;
    return index >= 1 && index <= count() ? files_[static_cast<std::size_t>(index)] : none;
}

vbs::Engine& ScriptCatalogue::engineAt(int index) {
    if (index < 1 || index > count())
        throw vbs::ScriptError(vbs::err::SubscriptOutOfRange, "no script engine " + std::to_string(index));
    auto& e = engines_[static_cast<std::size_t>(index)];
    // On first use the engine is made, joined to the match's budget and given the time-out. A
    // message box reaches messageBox_ only if one is set when the box appears.
    if (!e) {
        e = std::make_unique<vbs::Engine>();
        e->ShareMemoryBudget(*budget_);
        e->SetTimeout(timeout_);
        e->SetMessageBoxHandler([this, index](const std::string& text) {
            if (messageBox_) messageBox_(index, text);
        });
    }
    return *e;
}

void ScriptCatalogue::addCode(int index, std::string_view text) {
    // work_ is set before compiling, so a compile failure names this engine.
    work_ = {Work::Compiling, index, {}, 0};
    engineAt(index).AddCode(text);
}

void ScriptCatalogue::holdOnce(const std::shared_ptr<const vbs::Program>& program) {
    // A program shared by several engines is charged to the budget once per match. A refused hold
    // raises out-of-memory and leaves it unheld.
    if (held_.contains(program)) return;
    if (!budget_->Hold(program->MemoryBytes()))
        throw vbs::ScriptError(vbs::err::OutOfMemory, vbs::errorDescription(vbs::err::OutOfMemory));
    held_.insert(program);
}

void ScriptCatalogue::resetEngine(int index) {
    if (index < 1 || index > count()) return;
    engines_[static_cast<std::size_t>(index)].reset();
    files_[static_cast<std::size_t>(index)].clear();
    // A time-out mark on a reset engine is dropped, so no later engine at this index inherits it.
    if (timedOut_ == index) timedOut_.reset();
}

void ScriptCatalogue::letGo(int index, vbs::Variant& value) {
    vbs::Engine* e = engine(index);
    // With no engine, the value is simply emptied.
    if (!e) {
        value = vbs::Variant();
        return;
    }
    e->LetGo(std::span<vbs::Variant>(&value, 1));
}

std::string ScriptCatalogue::runText(int index, std::string_view function, std::span<vbs::Variant> args) {
    std::string text;
    run(index, function, args, [this, &text](vbs::Variant* answer) {
        if (!answer) return;
        // The answer is turned to text and emptied inside the callback, so no array or object
        // outlives the run.
        text = answerText(*answer);
        *answer = vbs::Variant();
    });
    return text;
}

vbs::Variant ScriptCatalogue::runNoted(int index, std::string_view function, std::span<vbs::Variant> args,
                                       int question, vbs::Engine::Answered answered, bool refs) {
    // work_ is set before any check, so even the missing-engine error below is described as this
    // run.
    work_ = {Work::Running, index, function, question};
    vbs::Engine* e = engine(index);
    if (!e) throw vbs::ScriptError(vbs::err::SubNotDefined, vbs::errorDescription(vbs::err::SubNotDefined));
    // An engine marked as timed out fails its next question at once, and the mark is cleared so it
    // fails just once.
    if (timedOut_ == index) [[unlikely]] {
        timedOut_.reset();
        throw vbs::ScriptError(vbs::err::ScriptTimeout, vbs::errorDescription(vbs::err::ScriptTimeout));
    }
    return refs ? e->RunRefs(function, args, answered) : e->Run(function, args, answered);
}

std::string ScriptCatalogue::askMain(int index, int n) {
    // n goes in as a 16-bit integer, and the answer is cut to kMaxScriptTextCharacters.
    vbs::Variant arg = vbs::Variant::integer(static_cast<std::int16_t>(n));
    std::string text;
    runNoted(index, "main", std::span<vbs::Variant>(&arg, 1), n, [&](vbs::Variant* answer) {
        if (answer) {
            text = answerText(*answer);
            *answer = vbs::Variant();
        }
        // Whatever the script put into its argument goes inside the run too.
        arg = vbs::Variant();
    });
    return cutText(text, kMaxScriptTextCharacters);
}

std::optional<std::string> ScriptCatalogue::askMainForNote(int index, int n) {
    // The battle ends at the next question to the engine that timed out: the other notes would
    // only make it wait longer for its report.
    if (timedOut_) return std::nullopt;
    try {
        // Only engines with kept answers are asked. A time-out marks the engine, so its next
        // question fails. Out of memory just gives no note.
        return askMainIfKept(index, n);
    } catch (const vbs::ScriptError& e) {
        if (e.number() == vbs::err::ScriptTimeout) timedOut_ = index;
    } catch (const std::bad_alloc&) {
    }
    return std::nullopt;
}

std::string ScriptCatalogue::askMainKept(int index, int n) {
    const vbs::Engine* e = engine(index);
    MainAnswers::Kept* kept = e ? answers_.find(index, *e) : nullptr;
    // An engine without a kept-answer entry is asked every time.
    if (!kept) return askMain(index, n);
    if (const std::string* answer = kept->answer(n)) {
        // As the run would have left it, for the note on a later failure.
        work_ = {Work::Running, index, "main", n};
        return *answer;
    }
    const std::uint64_t stamp = e->CodeStamp();
    std::string answer = askMain(index, n);
    // Looked up again: the run may have made room for other engines' answers. Kept only for the
    // code that answered.
    if ((e = engine(index)) && e->CodeStamp() == stamp && (kept = answers_.find(index, *e)))
        kept->answers.emplace_back(n, answer);
    return answer;
}

std::optional<std::string> ScriptCatalogue::askMainIfKept(int index, int n) {
    const vbs::Engine* e = engine(index);
    if (!e || !answers_.find(index, *e)) return std::nullopt;
    return askMainKept(index, n);
}

ScriptCatalogue::Listening ScriptCatalogue::askListening(int index) {
    if (const vbs::Engine* e = engine(index)) {
        const MainAnswers::Kept* kept = answers_.find(index, *e);
        const std::string* identifier = kept ? kept->answer(1) : nullptr;
        const std::string* events = kept ? kept->answer(2) : nullptr;
        // This shortcut needs both answers and the parsed event list kept. Otherwise the texts are
        // asked into askedIdentifier_ and askedEvents_, which the next call replaces.
        if (identifier && events && kept->events) {
            work_ = {Work::Running, index, "main", 2};
            return {*identifier, *kept->events, *events};
        }
    }
    askedIdentifier_ = askMainKept(index, 1);
    const std::vector<double>& events = askEvents(index);
    return {askedIdentifier_, events, askedEvents_};
}

const std::vector<double>& ScriptCatalogue::askEvents(int index) {
    constexpr int kEvents = 2;
    const vbs::Engine* e = engine(index);
    // Events are parsed once and kept beside the answers, but only when the engine's code is the
    // same before and after asking.
    const std::uint64_t stamp = e ? e->CodeStamp() : 0;
    askedEvents_ = askMainKept(index, kEvents);
    const std::string& text = askedEvents_;
    MainAnswers::Kept* kept = (e = engine(index)) && e->CodeStamp() == stamp ? answers_.find(index, *e) : nullptr;
    // Without a kept entry, the list comes from answers_.eventsOf.
    if (!kept) return answers_.eventsOf(text);
    if (!kept->events) kept->events = listedEvents(text);
    return *kept->events;
}

std::string ScriptCatalogue::answerText(const vbs::Variant& answer) {
    // An array answer, also behind a reference, is flagged in work_ for the report and raises a
    // type mismatch.
    if (answer.deref().isArray()) {
        work_.answeredArray = true;
        vbs::raise(vbs::err::TypeMismatch);
    }
    return answer.toUtf8();
}

std::string ScriptCatalogue::mainIsSubSaid(int index) const {
    const vbs::Engine* e = engine(index);
    // Empty unless main exists as a Sub; the text is meant to be appended to a failure report.
    if (!e || !e->IsSub("main")) return {};
    return "; its main is a Sub, which answers nothing: write it as a Function (Function main(n) … End Function)";
}

void ScriptCatalogue::AddWineEntryPoint(int index) { addCode(index, wineEntryText(index)); }

std::string ScriptCatalogue::readScriptText(const fs::path& path, std::string* strayBytes) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // The size is checked before reading. When the size cannot be taken, readTextFile reports the
    // problem instead.
    if (!ec && size > kMaxScriptFileBytes)
        refuseScript(path, "is " + std::to_string(size) + " bytes long, more than the " +
                               std::to_string(kMaxScriptFileBytes) + " a script file may be");
    const TextFileResult file = readTextFile(path);
    if (file.notText)
        throw vbs::ScriptError(kNotText, "File cannot be read as text: " + path.string() + ": " + file.error);
    // Any other read failure is reported as file-not-found, with the reader's error text.
    if (!file.ok) throw vbs::ScriptError(kFileNotFound, "File not found: " + path.string() + ": " + file.error);
    std::string text;
    // Every line, the last included, ends with "\r\n".
    for (const auto& line : splitLines(file.text)) {
        text += line;
        text += "\r\n";
    }
    if (file.strayLine > 0) {
        // In a comment or a message the stand-in changes nothing the script does; in its code it
        // is no character VBScript reads.
        if (const auto line = vbs::firstLineInCode(text, kReplacementCharacter))
            throw vbs::ScriptError(kNotText, "File cannot be read as text: " + path.string() +
                                                 ": text is neither UTF-8, UTF-16 nor Big5: read as Big5, line " +
                                                 std::to_string(*line) +
                                                 " holds bytes Big5 does not have (saved as Windows-1252? save it "
                                                 "as UTF-8)");
        // Stray bytes left only in comments or strings do not stop the load; they become a note
        // through strayBytes.
        if (strayBytes) *strayBytes = strayBytesSaid(file);
    }
    return text;
}

void ScriptCatalogue::loadScript(int index, const fs::path& path) {
    // The path is recorded before reading, so a read or compile failure can name the file.
    if (index >= 1 && index <= count()) files_[static_cast<std::size_t>(index)] = path.string();
    work_ = {Work::Reading, index, {}, 0};
    const CompiledScripts::Script& script = compiled_->load(path);
    // Stray bytes are noted once per file path, even when several engines load the same file.
    if (!script.strayBytes.empty() &&
        std::none_of(strayBytes_.begin(), strayBytes_.end(), [&](const StrayBytes& s) { return s.file == path.string(); }))
        strayBytes_.push_back({index, path.string(), script.strayBytes});
    // An empty script makes no engine.
    if (script.empty()) return;
    work_ = {Work::Compiling, index, {}, 0};
    // A change in the budget's refusal count tells the match's spent budget apart from this
    // script's own size limit.
    const std::size_t refusals = budget_->refusals();
    try {
        vbs::Engine& engine = engineAt(index);
        if (script.error) throw *script.error;
        holdOnce(script.program);
        engine.AddProgram(script.program);
    } catch (const vbs::ScriptError& e) {
        // The match's budget, not the script's own limit: the scripts loaded before it spent it.
        if (e.number() == vbs::err::OutOfMemory && budget_->refusals() != refusals)
            throw vbs::ScriptError(vbs::err::OutOfMemory, budgetSpent(index));
        throw;
    }
    // The procedure limit is checked after the program is added.
    const std::size_t procedures = engines_[static_cast<std::size_t>(index)]->ProcedureCount();
    if (procedures > kMaxScriptProcedures)
        refuseScript(path, "defines " + std::to_string(procedures) + " procedures, more than the " +
                               std::to_string(kMaxScriptProcedures) + " a script file may");
}

std::string ScriptCatalogue::budgetSpent(int loading) const {
    int skills = 0, statuses = 0, buffs = 0;
    for (int i = 1; i <= count(); ++i) {
        if (i == loading || !engines_[static_cast<std::size_t>(i)]) continue;
        // Loaded engines other than the one loading are counted by kind from their index range.
        ++(i <= kPassiveEnginesEnd ? skills : i <= kStatusEnginesEnd ? statuses : buffs);
    }
    constexpr std::size_t kMegabyte = 1024 * 1024;
    const std::size_t limit = budgetBytes_;
    // Example: a budget of 64 MiB reads "64 MB", and any budget that is not whole megabytes is
    // given in bytes.
    const std::string budget =
        limit % kMegabyte == 0 ? std::to_string(limit / kMegabyte) + " MB" : std::to_string(limit) + " bytes";
    const auto scripts = [](int n, const char* kind) {
        return std::to_string(n) + " " + kind + (n == 1 ? " script" : " scripts");
    };
    std::string loaded = scripts(skills, "skill");
    // Example: 3 skills, no statuses, 2 of 5 buffs gives "3 skill scripts and 2 of the 5 buff
    // files". With 1 status it gives "3 skill scripts, 2 of the 5 buff files and 1 status script".
    loaded += (statuses > 0 ? ", " : " and ") + std::to_string(buffs) + " of the " +
              std::to_string(buffFiles_.size() - 1) + " buff files";
    if (statuses > 0) loaded += " and " + scripts(statuses, "status");
    return "Out of memory: the match's scripts together used up their budget of " + budget + ", with " + loaded +
           " loaded; fewer or smaller scripts fit in one match";
}

fs::path ScriptCatalogue::skillScriptPath(const PersonInfo& info, const PersonSkillFiles& files, int side, int slot,
                                          int skill) const {
    // Without a folder of its own a character's scripts lie in "character\" itself; a ".." may
    // lead to another character's folder (characters share a script so), never out of the game's.
    const std::string relative =
        "character\\" + info.at(side, slot, cell::personengname) + "\\" + files.at(side, slot, skill, 2);
    std::string why;
    // resolve refuses a path that leaves the game's folder and puts the reason in why for the
    // report.
    const auto path = folder_.resolve(relative, &why);
    if (!path) throw vbs::ScriptError(kPathAccess, "Path/File access error: " + cutText(relative, kMaxShownPath) + " " + why);
    return *path;
}

void ScriptCatalogue::LoadSkillAndBuffScripts(const PersonInfo& info, const PersonSkillFiles& files) {
    for (int index = 1; index <= kPassiveEnginesEnd; ++index) {
        const EngineSkill at = skillOfEngine(index);
        const int side = at.side, slot = at.slot, skill = at.skill;
        const std::string& id = files.at(side, slot, skill, 1);
        // A skill with no identifier has no script and leaves its engine unmade.
        if (id.empty()) continue;
        fatal_.trapScript(
            FailedWhile::Loading, [&] { return "3[" + id + "]"; },
            [&] {
                // Named as the character file names it until it is found.
                files_[static_cast<std::size_t>(index)] = files.at(side, slot, skill, 2);
                work_ = {Work::Reading, index, {}, 0};
                // Else looked for as the character's folder itself.
                if (files.at(side, slot, skill, 2).empty()) {
                    // An identifier with no file name fails as file-not-found, naming the card
                    // file when its origin is known.
                    const std::string& origin = files.at(side, slot, skill, PersonSkillFiles::kOrigin);
                    throw vbs::ScriptError(
                        kFileNotFound,
                        "File not found: " + (origin.empty() ? "the card file" : cutText(origin, kMaxShownPath)) +
                            ": atkingname(" + std::to_string(skill) + ") names no script file after the identifier " +
                            quotedText(id));
                }
                try {
                    loadScript(index, skillScriptPath(info, files, side, slot, skill));
                } catch (const vbs::ScriptError& e) {
                    // A name written with a slip (a blank at its end, a letter) is found by the
                    // card file's line that gives it, where the author mends it.
                    const std::string& origin = files.at(side, slot, skill, PersonSkillFiles::kOrigin);
                    // A file-not-found with a known origin is raised again with the name as
                    // written and the card file's line that gives it.
                    if (e.number() != kFileNotFound || origin.empty()) throw;
                    throw vbs::ScriptError(kFileNotFound, e.description() + " (named " +
                                                              quotedText(cutText(files.at(side, slot, skill, 2), kMaxShownPath)) +
                                                              " by atkingname(" + std::to_string(skill) + ") in " +
                                                              cutText(origin, kMaxShownPath) + ")");
                }
                // In wine mode the entry function is added after the script's own code.
                if (wineMode_) AddWineEntryPoint(index);
            },
            [&] {
                return FailedScript{index, side, slot};
            });
    }
    for (std::size_t k = 1; k < buffFiles_.size(); ++k) {
        // Buff file k loads into buffEngineIndex(k), in name order from the scan.
        const int index = buffEngineIndex(static_cast<int>(k));
        fatal_.trapScript(
            FailedWhile::Loading, [&] { return "3[" + buffFiles_[k] + "]"; },
            [&] {
                loadScript(index, buffFiles_[k]);
                if (wineMode_) AddWineEntryPoint(index);
            },
            [&] { return FailedScript{index}; });
    }
}

void ScriptCatalogue::ReadSkillScriptInfo(PersonInfo& info, const PersonSkillFiles& files) {
    for (int index = 1; index <= kPassiveEnginesEnd; ++index) {
        const EngineSkill at = skillOfEngine(index);
        const int side = at.side, slot = at.slot, skill = at.skill;
        if (files.at(side, slot, skill, 1).empty()) continue;
        // Skills 1..4 are active: main 3 to 7 fill layers 1 to 5 and 8 to 10. Passive skills fill
        // layers 1 and 2 from main 3 and 4.
        const bool active = skill <= 4;
        std::string why;
        fatal_.trapScript(
            FailedWhile::Loading, [&] { return "4[" + std::to_string(side) + "," + std::to_string(skill) + "]"; },
            [&] {
                // Too few pieces records why, which FailedScript carries, and raises
                // subscript-out-of-range.
                auto pieces = [&](int n, std::size_t needed) {
                    const std::string answer = askMain(index, n);
                    auto p = splitPieces(answer, '#');
                    if (p.size() < needed) {
                        why = "answered \"" + answer + "\", but the card back takes " + std::to_string(needed) +
                              (needed == 1 ? " piece of it" : " pieces of it, separated by \"#\"") +
                              mainIsSubSaid(index);
                        vbs::raise(vbs::err::SubscriptOutOfRange);
                    }
                    return p;
                };
                // Pieces are joined without their separators: "a#b" gives "ab".
                auto joined = [&](int n) {
                    std::string all;
                    for (const auto& piece : splitPieces(askMain(index, n), '#')) all += piece;
                    return all;
                };
                auto put = [&](int layer, const std::string& value) { info.at(side, slot, cell::kSkillGroup, skill, layer) = value; };
                put(1, pieces(3, 1)[0]);
                if (active) {
                    // Example: main(4) answering "2#5" puts "2" in layer 2 and "5" in layer 8;
                    // pieces past the second are dropped.
                    auto phase = pieces(4, 2);
                    put(2, phase[0]);
                    put(8, phase[1]);
                    auto distance = pieces(5, 2);
                    put(3, distance[0]);
                    put(9, distance[1]);
                    auto card = pieces(6, 2);
                    put(4, card[0]);
                    put(10, card[1]);
                    put(5, joined(7));
                } else {
                    put(2, joined(4));
                }
            },
            [&] {
                return FailedScript{index, side, slot, -1, why};
            });
    }
}

void ScriptCatalogue::ReadBuffScriptNames() {
    buffNames_.assign(buffFiles_.size(), "");
    // A buff's name is its main(1) answer, and trapScript's result fills the list.
    for (std::size_t k = 1; k < buffFiles_.size(); ++k)
        buffNames_[k] = fatal_.trapScript(
            FailedWhile::Loading, [&] { return "5[" + buffFiles_[k] + "]"; },
            [&] { return askMain(buffEngineIndex(static_cast<int>(k)), 1); },
            [&] { return FailedScript{buffEngineIndex(static_cast<int>(k))}; });
}

void ScriptCatalogue::ReadActualStatusScriptNames() {
    // Status scripts are loaded one at a time into the engine just past the passive skills. Each
    // is asked its name, checked for an ActualStatus procedure, then reset.
    constexpr int kScratch = kPassiveEnginesEnd + 1;
    statusNames_.assign(statusFiles_.size(), "");
    statusesWithoutEntry_.clear();
    for (std::size_t k = 1; k < statusFiles_.size(); ++k) {
        statusNames_[k] = fatal_.trapScript(
            FailedWhile::Loading, [&] { return "7[" + statusFiles_[k] + "]"; },
            [&] {
                loadScript(kScratch, statusFiles_[k]);
                std::string name = askMain(kScratch, 1);
                if (const vbs::Engine* e = engine(kScratch); e && !e->HasProcedure("ActualStatus"))
                    statusesWithoutEntry_.push_back(statusFiles_[k]);
                resetEngine(kScratch);
                return name;
            },
            [&] { return FailedScript{kScratch}; });
        // The reset after the trap also clears the engine when loading or asking failed inside it.
        resetEngine(kScratch);
    }
}

}  // namespace quorvel::scripting
