/*
 * Each call is handed on to the one Interp the engine owns: code, runs and per-engine limits go to
 * that instance, while the clock, the look-in and the count of calls outside runs are static on
 * Interp and so shared by every engine in the process. The queries about a procedure (IsSub,
 * AnswerLines, IsSelfContained, ArgumentsRead) all find it through procedure() in the
 * interpreter's globals and then look at its compiled form, never running it.
 */
#include "vbscript/Engine.h"

#include <vector>

#include "vbscript/Interp.h"
#include "vbscript/Resolver.h"
#include "vbscript/SelfContained.h"

namespace quorvel::vbs {

Engine::Engine() : interp_(std::make_unique<Interp>()) {}
Engine::~Engine() = default;

void Engine::Reset() { interp_->reset(); }
void Engine::AddCode(std::string_view text) { interp_->addCode(text); }
void Engine::AddProgram(std::shared_ptr<const Program> program) { interp_->addProgram(std::move(program)); }

Variant Engine::Run(std::string_view name, std::span<Variant> args) { return interp_->run(name, args); }

Variant Engine::Run(std::string_view name, std::initializer_list<Variant> args) {
    // An initializer_list holds const elements, so the arguments are copied into variants the run
    // may write; those writes are dropped with the copies.
    std::vector<Variant> copies(args);
    return interp_->run(name, copies);
}

Variant Engine::Run(std::string_view name) { return interp_->run(name, {}); }

Variant Engine::Run(std::string_view name, std::span<Variant> args, Answered answered) {
    // The function pointer and context go on unchanged, so the callable behind them must stay
    // alive until the run returns.
    return interp_->run(name, args, answered.call_, answered.context_);
}

Variant Engine::RunRefs(std::string_view name, std::span<Variant> refs, Answered answered) {
    return interp_->runRefs(name, refs, answered.call_, answered.context_);
}

const Procedure* Engine::procedure(std::string_view name) const {
    // Only ASCII A to Z are lowered here, so any other letter must match the stored name as it is.
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    const int slot = interp_->globals().find(folded);
    // A negative slot means the globals hold no such name, which gives null.
    return slot < 0 ? nullptr : interp_->globals()[slot].proc();
}

bool Engine::IsSub(std::string_view name) const {
    const Procedure* p = procedure(name);
    return p && p->kind == ProcKind::Sub;
}

std::vector<int> Engine::AnswerLines(std::string_view name) const {
    const Procedure* p = procedure(name);
    if (!p || !p->hasResult()) return {};
    const auto isName = [](const Expr* e, NameKind where) {
        return e && e->kind == ExprKind::Name && static_cast<const NameExpr*>(e)->where == where;
    };
    std::vector<int> all, arrays;
    forEachStmt(p->body, [&](const Stmt* s) {
        if (s->kind != StmtKind::Assign) return;
        const auto* assign = static_cast<const AssignStmt*>(s);
        // The answer is the frame's slot 0.
        if (!isName(assign->target, NameKind::Local) || static_cast<const NameExpr*>(assign->target)->index != 0)
            return;
        all.push_back(s->line);
        // An assigned variable that merely holds an array counts only in all, not among the array
        // lines.
        if (assign->value->kind != ExprKind::Call) return;
        const Expr* called = static_cast<const CallExpr*>(assign->value)->target;
        if (!isName(called, NameKind::Builtin)) return;
        const std::string& builtin = static_cast<const NameExpr*>(called)->name;
        if (builtin == "array" || builtin == "split" || builtin == "filter") arrays.push_back(s->line);
    });
    return arrays.empty() ? all : arrays;
}

bool Engine::IsSelfContained(std::string_view name) const {
    const Procedure* p = procedure(name);
    return p && isSelfContained(*p, interp_->globals());
}

std::optional<std::vector<ArgumentReads>> Engine::ArgumentsRead(std::string_view name) const {
    const Procedure* p = procedure(name);
    if (!p) return std::nullopt;
    return argumentReads(*p, interp_->globals());
}

std::uint64_t Engine::CallsOutsideRuns() { return Interp::callsOutsideRuns(); }

std::uint64_t Engine::CodeStamp() const { return interp_->codeStamp(); }

std::size_t Engine::ProcedureCount() const { return interp_->procedureCount(); }

void Engine::AddObject(std::string_view name, Object* object) { interp_->addObject(name, object); }
void Engine::LetGo(std::span<Variant> values) { interp_->letGo(values); }
void Engine::SetTimeout(std::chrono::milliseconds timeout) { interp_->timeout = timeout; }
void Engine::UseClock(const RunClock* clock) { Interp::useClock(clock); }
void Engine::LookInIfDue() { Interp::lookInIfDue(); }
void Engine::LookInDuringRuns(std::function<void()> lookIn, std::chrono::milliseconds every) {
    Interp::setLookIn(std::move(lookIn), every);
}
// nullopt lifts the bound for later runs.
void Engine::EndRunsBy(std::optional<std::chrono::steady_clock::time_point> latest) { interp_->latestEnd = latest; }
void Engine::SetMemoryLimit(std::size_t bytes) { interp_->setMemoryLimit(bytes); }
std::size_t Engine::MemoryInUse() const { return interp_->memoryUsed(); }
void Engine::ShareMemoryBudget(MemoryBudget& budget) { interp_->shareMemoryBudget(budget.account_); }
void Engine::SetMessageBoxHandler(std::function<void(const std::string&)> handler) {
    interp_->messageBox = std::move(handler);
}

}  // namespace quorvel::vbs
