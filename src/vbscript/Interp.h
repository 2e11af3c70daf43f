#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vbscript/Ast.h"
#include "vbscript/Error.h"
#include "vbscript/Globals.h"
#include "vbscript/Limits.h"
#include "vbscript/MemoryAccount.h"
#include "vbscript/Parser.h"
#include "vbscript/Object.h"
#include "vbscript/ObjectRegistry.h"
#include "vbscript/Variant.h"

namespace quorvel::vbs {

class ClassInstance;
class ErrObject;
class Program;
struct RunClock;

// The state of one procedure activation.
struct Frame {
    Variant* locals = nullptr;
    ClassInstance* me = nullptr;
    const Procedure* proc = nullptr;
    bool resumeNext = false;
    // While `a(i) = <whole arithmetic>` computes its value: the element it writes, which a read
    // of the same element in the value takes from here instead of indexing again.
    const Variant* sameElement = nullptr;
};


// Frames' variables live in fixed chunks that never move, so calls allocate nothing once the
// chunks exist and a by-reference argument may point at a caller's variable.
class VariantStack {
public:
    Variant* push(std::size_t n) {
        if (static_cast<std::size_t>(end_ - top_) <= n) [[unlikely]] return pushChunk(n);
        Variant* base = top_;
        top_ += n;
        return base;
    }
    // Gives back the variables of the push that returned base, last pushed first. They are
    // emptied (releasing what they hold) before they go: a release may run script code that
    // takes the stack above them. Only the first push in a chunk gets the chunk's first slot,
    // so its base alone tells that the chunk is left.
    void pop(Variant* base, std::size_t n) {
        for (Variant *v = base, *end = base + n; v != end; ++v) v->clear();
        top_ = base;
        if (base == first_) [[unlikely]] popChunk();
    }
    // The chunks count against the engine's memory like its values.
    void chargeTo(MemoryAccount* account) noexcept { memory_.chargeTo(account); }
    // Lets go of the chunks only a deep recursion needed; the stack must be empty.
    void trim() {
        if (deep_) [[unlikely]] trimSlow();
    }

private:
    struct Chunk {
        std::unique_ptr<Variant[]> slots;
        std::size_t size = 0;
        Variant* below = nullptr;  // where the stack stood before the chunk
    };
    Variant* pushChunk(std::size_t n);
    void addChunk(std::size_t n);
    void popChunk();
    void trimSlow();
    static std::size_t bytesFor(std::size_t slots) { return slots * sizeof(Variant) + kHeapBlockBytes; }
    // The first chunk is small: a match keeps dozens of engines (thousands with many buff files)
    // whose scripts never go deep. The others are large, so that deep recursion seldom changes
    // chunk.
    static constexpr std::size_t kFirstChunk = 256;
    static constexpr std::size_t kChunk = 4096;
    static constexpr std::size_t kKeptChunks = 2;
    std::vector<Chunk> chunks_;
    std::size_t used_ = 0;  // chunks in use, the last one holding top_
    Variant* top_ = nullptr;
    Variant* end_ = nullptr;
    Variant* first_ = nullptr;  // the current chunk's first slot
    bool deep_ = false;         // holds more than the kept chunks
    MemoryCharge memory_;
};

// Runs compiled code: the evaluator. One per Engine.
class Interp {
public:
    Interp();
    ~Interp();
    Interp(const Interp&) = delete;
    Interp& operator=(const Interp&) = delete;

    void reset();
    void addCode(std::string_view text);
    // Takes code compiled once for many engines and runs its top-level statements; only into an
    // engine that has held no code yet, whose global table it sets up as compiling would have
    // (with the host's objects, if any).
    void addProgram(std::shared_ptr<const Program> program);
    // Compiles a text for addProgram, in this engine's global table (which must be empty).
    std::unique_ptr<CodeUnit> compileProgram(std::string_view text);
    // Runs a procedure; `answered`, when given, is handed the answer while the run is still under
    // way (see Engine::Run).
    using Answered = void (*)(void* context, Variant* answer);
    Variant run(std::string_view name, std::span<Variant> args, Answered answered = nullptr, void* context = nullptr);
    // The same with arguments that are all references (Variant::ref) already (Engine::RunRefs).
    Variant runRefs(std::string_view name, std::span<Variant> refs, Answered answered, void* context);
    void addObject(std::string_view name, Object* object);
    // See Engine::LetGo.
    void letGo(std::span<Variant> values);
    // See Engine::CallsOutsideRuns.
    static std::uint64_t callsOutsideRuns();
    // See Engine::UseClock.
    static void useClock(const RunClock* clock);
    // See Engine::LookInDuringRuns.
    static void setLookIn(std::function<void()> lookIn, std::chrono::milliseconds every);
    // The host's look-in, when one is due on this thread and none is under way (Engine::LookInIfDue).
    static void lookInIfDue();

    // Eval, Execute and ExecuteGlobal from script text.
    Variant evalText(const std::u16string& text, Frame* scope);
    void executeText(const std::u16string& text, Frame* scope);

    std::chrono::milliseconds timeout{kDefaultTimeoutMs};
    // See Engine::EndRunsBy.
    std::optional<std::chrono::steady_clock::time_point> latestEnd;
    void setMemoryLimit(std::size_t bytes) { account_.account->setLimit(bytes); }
    void shareMemoryBudget(MemoryAccount* budget) { account_.account->share(budget); }
    std::size_t procedureCount() const {
        std::size_t n = 0;
        for (const auto& unit : units_) n += unit->procs.size() - 1;  // all but the top-level code
        return n;
    }
    std::size_t memoryUsed() const { return account_.account->used; }
    // See Engine::CodeStamp.
    std::uint64_t codeStamp() const { return codeStamp_; }
    std::function<void(const std::string&)> messageBox;

    // Run-time services for built-ins.
    ErrObject& err() { return *err_; }
    double nextRandom(double arg);
    void randomize(double seed, bool useSeed);
    // A step: a loop's turn or a call.
    void tick() {
        budget_ -= static_cast<long>(kWorkUnitsPerStep);
        if (budget_ <= 0) checkClock();
    }
    // Counts `units` of work (see chargeWork) towards the time-out.
    void work(std::size_t units) {
        budget_ -= static_cast<long>(units);
        if (budget_ <= 0) checkClock();
    }

    // Calls a script procedure; args may hold by-reference links.
    Variant callProc(const Procedure* p, ClassInstance* me, Variant* args, int argc);
    // Whether a run of this engine is under way (on this thread).
    bool inRun() const { return runDepth_ > 0; }
    // callProc for a procedure of one of this engine's objects that is called while the engine
    // runs nothing: by the host (reading a default member to convert a value) or by another
    // engine's run. It runs as a run of this engine would, with the deadline it belongs to.
    Variant callOutside(const Procedure* p, ClassInstance* me, Variant* args, int argc);
    // Runs a procedure whose frame (result, parameters, variables) is already filled.
    Variant runFrame(const Procedure* p, ClassInstance* me, Variant* locals);
    // Member access on any object, used by the evaluator and by class instances.
    Variant invokeMember(const Variant& target, Invoke kind, const std::string& name, Variant* args, int argc,
                         bool fromInside);
    Variant newInstance(const ClassDef* cls);
    // Runs a Class_Terminate under the time-out of the run it belongs to (see RunKind::Called);
    // its errors are dropped, as VBScript drops them. Once that run is out of time, terminators
    // no longer run: its objects go without them.
    void runTerminate(const Procedure* p, ClassInstance* me) noexcept;
    const std::shared_ptr<bool>& aliveFlag() const { return alive_; }
    // The objects the script created, for breaking their cycles.
    ObjectRegistry& objects() { return objects_; }
    Frame* currentFrame() { return current_; }

    // The line of the statement running, for error reports.
    int line = 0;

private:
    friend class Evaluator;
    std::unique_ptr<CodeUnit> compile(std::string_view text, ParseMode mode, Frame* scope, bool shared = false);
    std::unique_ptr<CodeUnit> compileAtRunTime(std::string_view text, ParseMode mode, Frame* scope);
    void runMain(const CodeUnit& unit);
    void runTopLevel(const CodeUnit& unit);
    void checkClock();
    static void answerFailed(Answered answered, void* context) noexcept;
    [[noreturn]] void throwTimeOut();
    void throwIfTimedOut() {
        if (timedOut_) throwTimeOut();
    }
    // A run the host starts (Run, AddCode, Reset), or script code called while the engine runs
    // nothing (a default member the host reads, an object let go, a method another engine's run
    // calls). A called run belongs to the run under way on the thread, if any: its deadline, and
    // its time-out ends that run. Otherwise the called runs until the engine's next own run share
    // one time-out, so that however many objects the host lets go they cost one time-out in all;
    // once that is spent, nothing more is called and the next own run fails with the time-out.
    enum class RunKind { Own, Called };
    void startRun(RunKind kind = RunKind::Own);
    void endRun();
    // A run for as long as it lives.
    struct RunScope {
        Interp& in;
        explicit RunScope(Interp& interp, RunKind kind = RunKind::Own) : in(interp) { in.startRun(kind); }
        ~RunScope() { in.endRun(); }
        RunScope(const RunScope&) = delete;
        RunScope& operator=(const RunScope&) = delete;
    };

    // What the engine's scripts hold. Declared first, so that it goes last: every value below
    // is credited to it when freed (and values the host still holds keep it).
    struct AccountRef {
        MemoryAccount* account = new MemoryAccount(kMaxScriptMemoryBytes);
        AccountRef() = default;
        AccountRef(const AccountRef&) = delete;
        AccountRef& operator=(const AccountRef&) = delete;
        ~AccountRef() { account->drop(); }
    } account_;
    MemoryCharge self_;
    MemoryAccount* outerAccount_ = nullptr;  // the account that was charged before this run began
    // Declared next, so that it is destroyed after the rest: every member below may hold its objects.
    ObjectRegistry objects_;
    Globals globals_;
    // Compiled here, or shared with other engines (held through their Program).
    std::vector<std::shared_ptr<const CodeUnit>> units_;
    std::vector<std::shared_ptr<const CodeUnit>> retired_;  // code of before a Reset: objects may still use it
    std::vector<Variant> withStack_;
    VariantStack stack_;
    int depth_ = 0;
    int runDepth_ = 0;
    // Work units left before the clock is read again.
    long budget_ = kClockCheckBudget;
    std::chrono::steady_clock::time_point deadline_;  // on the runs' clock (Engine::UseClock)
    RunKind runKind_ = RunKind::Own;  // of the outermost run under way
    // Script code called outside any run since the engine's last own run: the time it took, and
    // when the one under way began.
    std::chrono::steady_clock::duration calledSpent_{};
    std::chrono::steady_clock::time_point calledStart_;
    // Nothing more is called outside the runs until the next own run (the last run, or a called
    // one, ran out of time); and, when a called run did, the next own run fails with the time-out.
    bool calledStopped_ = false;
    bool timeOutPending_ = false;
    std::unique_ptr<ErrObject> errHolder_;
    ErrObject* err_ = nullptr;
    std::shared_ptr<bool> alive_;
    std::uint32_t rndSeed_ = 0x50000;
    Frame* current_ = nullptr;
    // The run under way ran out of time (also inside a Class_Terminate, whose errors are dropped):
    // it ends with the time-out, and the objects it lets go meanwhile go without their terminators.
    bool timedOut_ = false;
    Interp* outerRunning_ = nullptr;  // the engine that ran on this thread before this run began
    std::uint64_t codeStamp_ = 0;

public:
    // Evaluator entry points (EvalExpressions.cpp, EvalStatements.cpp, Specialize.cpp).
    Variant eval(const Expr* e, Frame& f) { return e->fn(*this, e, f); }
    void specialize(CodeUnit& unit);
    // For tests: code compiled afterwards runs every node by the general evaluation, so that the
    // case suite can check the fast paths against it.
    static void setFastPaths(bool on);
    Flow execBlock(const Block& b, Frame& f);
    Globals& globals() { return globals_; }
    const Globals& globals() const { return globals_; }
    VariantStack& stack() { return stack_; }
};

}  // namespace quorvel::vbs
