// How long what the scripts cause may go on: the reading of a list shares its run's time-out, on
// the script clock (platform/ScriptClock.h); all that a run the battle starts causes is bounded
// as a whole by counts (ScriptChain.h), as is one decision of the computer, so that a battle ends
// the same on every machine. Waits for the screen count on the battle's clock.
#include <utility>

#include "platform/Scheduler.h"
#include "platform/ScriptClock.h"
#include "scripting/ScriptLimits.h"
#include "scripting/ScriptSystem.h"
#include "vbscript/Error.h"

namespace quorvel::scripting {

ScriptSystem::ChainScope::ChainScope(ScriptSystem& system, const ScriptId& script, int code)
    : system_(system), opens_(!system.chain_) {
    if (opens_) {
        system_.chain_.emplace(script, code);
    } else if (!system_.weighing_) {
        system_.chain_->countRuns(1);
        system_.checkChain();
    }
}

ScriptSystem::ChainScope::~ChainScope() {
    if (opens_) system_.chain_.reset();
}

ChainLimits ScriptSystem::chainLimits() const { return {options_.chainRuns, kMaxChainScreenMs}; }

void ScriptSystem::chainRuns(int n) {
    if (!chain_ || weighing_) return;
    chain_->countRuns(n);
    checkChain();
}

void ScriptSystem::checkChain() {
    if (!chain_) return;
    if (const auto bound = chain_->pastBound(chainLimits())) [[unlikely]]
        chainPastBound(*bound);
}

void ScriptSystem::chainPastBound(const std::string& bound) {
    const ScriptChain chain = *chain_;
    const ScriptId& starter = chain.starter();
    const std::string description = "the chain of events this run started went past its bound of " + bound;
    const vbs::ScriptError error(0, description);
    if (fatal_.testMode()) throw error;
    // Written here, not as a run's failure: the engine's last work may be a run of the chain that
    // took little of it.
    const ChainLimits limits = chainLimits();
    note("script error: " + describeScript(FailedScript{starter.engine(), starter.side, starter.slot, chain.event()}) +
         ": its run at event " + std::to_string(chain.event()) +
         " started a chain that went past its bound: all that its list caused (nested events, their scripts "
         "and lists, and the waits for the screen) came to " +
         chain.caused() + ", where one chain may make " + std::to_string(limits.runs) + " script runs and " +
         std::to_string(limits.screenMs / 60000) +
         " minutes of waits for the screen; each run keeps its own time-out besides");
    fatal_.scriptError(FailedWhile::Battling, runs_.locationOf(starter), error.number(), error.description());
}

void ScriptSystem::decisionRan(const ScriptId& script, int code, int runs) {
    if (!decision_) return;
    decision_->countRuns(runs);
    if (const auto bound = decision_->pastBound(options_.decisionRuns)) [[unlikely]]
        decisionPastBound(script, code, *bound);
}

void ScriptSystem::decisionPastBound(const ScriptId& script, int code, const std::string& bound) {
    const std::string description = "the computer's decision went past its bound of " + bound;
    const vbs::ScriptError error(0, description);
    if (fatal_.testMode()) throw error;
    // The run named is the one that took the decision past its bound; the others it asked are
    // counted in the trace's summary of the decision, written first.
    note("script error: " + describeScript(FailedScript{script.engine(), script.side, script.slot, code}) +
         ": its run at event " + std::to_string(code) +
         " took the computer's decision past its bound: the questions and runs the computer asked of the skills "
         "it weighed came to " +
         std::to_string(decision_->runs()) + " script runs, where one decision may make " +
         std::to_string(options_.decisionRuns) + "; each run keeps its own time-out besides");
    fatal_.scriptError(FailedWhile::Battling, runs_.locationOf(script), error.number(), error.description());
}

void ScriptSystem::pauseList() {
    if (listClocks_.empty()) return;
    ListClock& clock = listClocks_.back();
    if (clock.paused++ == 0) clock.since = ScriptClock::now();
}

void ScriptSystem::resumeList() {
    if (listClocks_.empty()) return;
    ListClock& clock = listClocks_.back();
    if (clock.paused > 0 && --clock.paused == 0) clock.end += ScriptClock::now() - clock.since;
}

bool ScriptSystem::waitOffTheClock(const std::function<bool()>& done) {
    if (chain_) {
        chain_->countWait();
        checkChain();
    }
    // Waiting for an animation is no work of the scripts (in the window it takes the animation's
    // time); an event the battle raises meanwhile starts chains of its own.
    struct PutAside {
        ScriptSystem& system;
        std::optional<ScriptChain> chain;
        const std::int64_t shownFrom = system.scheduler().now();
        ~PutAside() {
            if (chain) chain->waited(system.scheduler().now() - shownFrom);
            system.chain_ = std::move(chain);
            system.resumeList();
        }
    } aside{*this, std::exchange(chain_, std::nullopt)};
    pauseList();
    return scheduler().pumpUntil(done);
}

}  // namespace quorvel::scripting
