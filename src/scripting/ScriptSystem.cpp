#include "scripting/ScriptSystem.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "battle/Battle.h"
#include "battle/ScriptOperations.h"
#include "characters/PersonInfo.h"
#include "platform/Scheduler.h"
#include "platform/VisibleText.h"
#include "scripting/CommandWaits.h"
#include "vbscript/Engine.h"

namespace quorvel::scripting {

namespace {
// The script clock, for the engines' time-outs: one clock for every measure of script time.
constexpr vbs::RunClock kScriptClock{&ScriptClock::now, &ScriptClock::runStarts};
}  // namespace

ScriptSystem::ScriptSystem(AppFolder folder, Dialogs& dialogs, PersonInfo& info, const PersonSkillFiles& files,
                           ScriptOptions options)
    : folder_(folder),
      fatal_(dialogs, options.testMode),
      info_(info),
      files_(files),
      options_(options),
      catalogue_(folder, fatal_, options.wineMode, options.scriptMemory, options.compiledScripts, options.scriptTimeout),
      runs_(catalogue_, arrays_, state_, fatal_),
      notes_([](const std::string& line) {
          std::fprintf(stderr, "%s\n", line.c_str());
          std::fflush(stderr);
      }) {
    fatal_.setFailureNote(
        [this](const FailedScript& script, const vbs::ScriptError& error) { noteScriptFailure(script, error); });
    catalogue_.onMessageBox([this](int engine, const std::string& text) { noteMessageBox(engine, text); });
    vbs::Engine::UseClock(&kScriptClock);
}

ScriptSystem::~ScriptSystem() {
    // The engines go first, as when a battle's engines are unloaded: what the host still holds of
    // their scripts (the arrays a last run wrote into) then goes without running script code.
    catalogue_.CreateScriptControls(0);
}

void ScriptSystem::attach(battle::Battle& battle, battle::BattleView& view, Scheduler& scheduler) {
    if (hookHost_) {
        hookHost_->removeHooks(frontHooks_);
        if (resumes_) hookHost_->removeHooks(*resumes_);
    }
    hookHost_ = &battle;
    battle_ = &battle;
    battleState_ = &std::as_const(battle).state();
    ops_ = std::make_unique<battle::ScriptOperations>(battle);
    view_ = &view;
    scheduler_ = &scheduler;
    battle.addHooks(frontHooks_);
    if (!resumes_) resumes_ = makeCommandResumes(*this);
    battle.addHooks(*resumes_);
}

void ScriptSystem::ScriptSystemInit() {
    // The scripts' start-up takes none of the battle's time, as headless.
    std::optional<Scheduler::Instant> instant;
    if (scheduler_) instant.emplace(*scheduler_);
    state_.reset();
    chain_.reset();
    listClocks_.clear();
    // The screen loads a new front character's own figure when it hears of the change; this
    // layer's look (an actual status's) must come after it, so it is told last.
    if (hookHost_) {
        hookHost_->removeHooks(frontHooks_);
        hookHost_->addHooks(frontHooks_);
    }
    catalogue_.ScriptSystemInit(info_, files_);
    for (const std::string& file : catalogue_.filesOfOtherCase())
        note("script file passed over: " + file + " (extensions are compared exactly, case included)");
    // A status's file is read at the match start for its name alone, in an engine of nobody's.
    for (const auto& [engine, file, said] : catalogue_.filesWithStrayBytes())
        note("script note: " +
             (engine > kPassiveEnginesEnd && engine <= kStatusEnginesEnd ? "actual status, file " + file
                                                                          : describeScript(FailedScript{engine})) +
             ": " + said);
    noteScriptsThatNeverRun();
}

void ScriptSystem::trace(const std::string& line) {
    if (!trace_) return;
    writeHeldTrace();
    // A script's texts reach the trace (a command's name and fields, a message): a line break in
    // one must not start a line that reads as the battle's own.
    trace_(std::string(static_cast<std::size_t>(std::max(state_.depth() - 1, 0)) * 2, ' ') + visibleText(line));
}

void ScriptSystem::writeHeldTrace() {
    if (auto write = std::exchange(held_, {})) write();
}

int ScriptSystem::openFrame() {
    // A nested event's scripts each have their own time-out: the list that raised it does not pay.
    pauseList();
    state_.frames.emplace_back();
    // An outermost event starts a new chain of nested ones.
    if (state_.depth() == 1) state_.nestingLimitTold = false;
    return state_.depth();
}

void ScriptSystem::closeFrame() {
    if (state_.frames.size() > 1) state_.frames.pop_back();
    resumeList();
}

int ScriptSystem::CommandFrameFind(const std::string& name) const {
    // The innermost waiting frame: a nested command of the same name is the one whose animation
    // has just ended.
    for (int depth = state_.depth(); depth >= 1; --depth)
        if (state_.frames[static_cast<std::size_t>(depth)].command == name) return depth;
    return 0;
}

void ScriptSystem::BuildScriptArrays(int side, const std::vector<int>& arguments, int position) {
    std::string root = folder_.root().string();
    root += '\\';
    ScriptArrays::Sources from{battleState(), battle_->totals(), info_, state_, root};
    arrays_.build(from, side, arguments, arguments.empty(), position);
}

}  // namespace quorvel::scripting
