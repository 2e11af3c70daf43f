#include "vbscript/Interp.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <cstring>
#include <new>
#include <stdexcept>

#include "vbscript/ClassInstance.h"
#include "vbscript/CompiledProgram.h"
#include "vbscript/Convert.h"
#include "vbscript/Engine.h"
#include "vbscript/ErrObject.h"
#include "vbscript/Lexer.h"
#include "vbscript/NativeStack.h"
#include "vbscript/Parser.h"
#include "vbscript/Program.h"
#include "vbscript/Resolver.h"
#include "vbscript/RunCharge.h"

namespace quorvel::vbs {

namespace {
thread_local Interp* running = nullptr;
std::atomic<std::uint64_t> calledOutside{0};

// The clock the runs' time-outs read (Engine::UseClock).
using SteadyPoint = std::chrono::steady_clock::time_point;
SteadyPoint steadyNow() { return std::chrono::steady_clock::now(); }
constexpr RunClock kSteadyClock{&steadyNow, &steadyNow};
std::atomic<const RunClock*> clockInUse{&kSteadyClock};
const RunClock& runClock() { return *clockInUse.load(std::memory_order_relaxed); }

// The host's look-in on this thread (Engine::LookInDuringRuns).
struct LookIn {
    std::function<void()> call;
    std::chrono::steady_clock::duration every{};
    std::chrono::steady_clock::time_point next{};
    bool inside = false;
};
thread_local LookIn tLookIn;
// Whether the thread has a look-in: all that a run of a thread without one pays for the feature.
thread_local bool tLookInSet = false;
}  // namespace

std::uint64_t Interp::callsOutsideRuns() { return calledOutside.load(std::memory_order_relaxed); }

void Interp::useClock(const RunClock* clock) { clockInUse.store(clock ? clock : &kSteadyClock, std::memory_order_relaxed); }

void Interp::setLookIn(std::function<void()> lookIn, std::chrono::milliseconds every) {
    tLookInSet = static_cast<bool>(lookIn);
    tLookIn.call = std::move(lookIn);
    tLookIn.every = every;
    tLookIn.next = std::chrono::steady_clock::now() + every;
}

void Interp::lookInIfDue() {
    // Its time is the host's to keep off the runs' clock (see Engine::LookInDuringRuns).
    if (!tLookInSet || tLookIn.inside || std::chrono::steady_clock::now() < tLookIn.next) return;
    {
        struct Inside {
            Inside() { tLookIn.inside = true; }
            ~Inside() { tLookIn.inside = false; }
        } inside;
        tLookIn.call();
    }
    tLookIn.next = std::chrono::steady_clock::now() + tLookIn.every;
}

void chargeWork(std::size_t units) {
    if (running) running->work(units);
}

Variant* VariantStack::pushChunk(std::size_t n) {
    if (n >= kChunk) raise(err::OutOfStackSpace);
    if (used_ == chunks_.size() || chunks_[used_].size <= n) [[unlikely]] addChunk(n);
    Chunk& chunk = chunks_[used_++];
    chunk.below = top_;
    first_ = chunk.slots.get();
    end_ = first_ + chunk.size;
    // Even an empty push takes a slot here, so that no later push in the chunk gets its base.
    top_ = first_ + std::max<std::size_t>(n, 1);
    return first_;
}

void VariantStack::addChunk(std::size_t n) {
    // Only the small first chunk is ever replaced by a larger one, and only while it is unused.
    const std::size_t size = used_ == 0 && n < kFirstChunk ? kFirstChunk : kChunk;
    Chunk fresh{std::make_unique<Variant[]>(size), size, nullptr};
    const std::size_t replaced = used_ < chunks_.size() ? bytesFor(chunks_[used_].size) : 0;
    memory_.set(memory_.bytes() - replaced + bytesFor(size));
    if (used_ == chunks_.size()) {
        chunks_.push_back(std::move(fresh));
        deep_ = chunks_.size() > kKeptChunks;
    } else {
        chunks_[used_] = std::move(fresh);
    }
}

void VariantStack::popChunk() {
    top_ = chunks_[--used_].below;
    first_ = used_ > 0 ? chunks_[used_ - 1].slots.get() : nullptr;
    end_ = first_ ? first_ + chunks_[used_ - 1].size : nullptr;
}

void VariantStack::trimSlow() {
    if (used_ > 0) return;
    std::size_t freed = 0;
    for (std::size_t i = kKeptChunks; i < chunks_.size(); ++i) freed += bytesFor(chunks_[i].size);
    chunks_.resize(kKeptChunks);
    deep_ = false;
    memory_.set(memory_.bytes() - freed);
}

namespace {
// Engines are made and compiled into on several threads (the window's and the computer's): the
// stamps stay unique across them.
std::uint64_t newCodeStamp() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}
}  // namespace

Interp::Interp() : errHolder_(std::make_unique<ErrObject>()), alive_(std::make_shared<bool>(true)) {
    codeStamp_ = newCodeStamp();
    err_ = errHolder_.get();
    err_->retain();
    stack_.chargeTo(account_.account);
    // The engine itself counts too: a match keeps one per buff file, however many there are.
    self_.chargeTo(account_.account);
    self_.set(sizeof(Interp) + sizeof(ErrObject) + 3 * kHeapBlockBytes);
}

Interp::~Interp() {
    *alive_ = false;  // no Class_Terminate runs from here on
    globals_.clear();
    withStack_.clear();
    objects_.breakCycles();
}

void Interp::reset() {
    // One time-out for everything the reset lets go of: each Class_Terminate that runs now does
    // not get a time-out of its own.
    const RunScope scope(*this);
    codeStamp_ = newCodeStamp();
    globals_.clear();
    for (auto& u : units_) retired_.push_back(std::move(u));
    units_.clear();
    std::vector<Variant> with;
    with.swap(withStack_);  // released after the engine's state is reset, like the globals' values
    with.clear();
    err_->clear();
    // Objects that only hold each other are unreachable now; so are those their terminators make.
    objects_.breakCycles();
    objects_.breakCycles();
    // A terminator that ran out of time here fails nothing: the engine starts afresh.
    timedOut_ = false;
}

std::unique_ptr<CodeUnit> Interp::compile(std::string_view text, ParseMode mode, Frame* scope, bool shared) {
    // Code counts against the engine's memory like its values, also the host's AddCode outside
    // a run: the tokens while they live, the nodes and their literals as long as the unit.
    struct Charging {
        MemoryAccount* outer = tRunAccount;
        ~Charging() { tRunAccount = outer; }
    } charging;
    tRunAccount = account_.account;
    // Whatever this compile declares or defines, also when it fails halfway, is new code.
    codeStamp_ = newCodeStamp();
    const UseGlobals use(globals_);
    auto unit = std::make_unique<CodeUnit>();
    unit->shared = shared;
    {
        MemoryCharge tokenRoom;
        parse(tokenize(text, 1, &tokenRoom), *unit, mode);
    }
    unit->memory.set(unit->bytes);
    // Resolution declares names in the global table: undo nothing on failure, as VBScript
    // keeps what an earlier text declared.
    resolve(*unit, globals_, scope ? scope->proc : nullptr);
    specialize(*unit);
    return unit;
}

// A text that Eval or Execute cannot compile is a run-time error of the statement that ran it.
// Compiling counts towards the time-out as it goes (the lexer by the token, the parser by the
// node), so that the clock is read while a huge text compiles; the time-out ends the run as it is.
std::unique_ptr<CodeUnit> Interp::compileAtRunTime(std::string_view text, ParseMode mode, Frame* scope) {
    work(text.size());
    try {
        return compile(text, mode, scope);
    } catch (const ScriptError& e) {
        if (e.number() == err::ScriptTimeout) throw;
        ScriptError runtime(e.number(), e.description(), 0, false);
        runtime.source = "Microsoft VBScript compilation error";
        throw runtime;
    }
}

void Interp::checkClock() {
    budget_ = kClockCheckBudget;
    if (runDepth_ <= 0) return;
    if (timedOut_) throwTimeOut();
    if (tLookInSet) [[unlikely]]
        lookInIfDue();
    if (runClock().now() > deadline_) throwTimeOut();
}

void Interp::throwTimeOut() {
    // From here on every step reads the clock: whatever script code the unwinding reaches stops at once.
    timedOut_ = true;
    budget_ = 0;
    throw ScriptError(err::ScriptTimeout, errorDescription(err::ScriptTimeout), line);
}

void Interp::startRun(RunKind kind) {
    // A look-in comes between two runs as well: many short runs in a row answer the host as one
    // long one does. Not inside another engine's run, which looks in for itself.
    if (tLookInSet && runDepth_ == 0 && !running) [[unlikely]]
        lookInIfDue();
    if (runDepth_++ > 0) return;
    outerRunning_ = running;
    running = this;
    outerAccount_ = tRunAccount;
    tRunAccount = account_.account;
    budget_ = kClockCheckBudget;
    depth_ = 0;
    runKind_ = kind;
    const auto now = runClock().runStarts();
    const auto capped = [this](std::chrono::steady_clock::time_point end) {
        return latestEnd && *latestEnd < end ? *latestEnd : end;
    };
    if (kind == RunKind::Own) {
        calledSpent_ = {};
        calledStopped_ = false;
        timedOut_ = timeOutPending_;
        timeOutPending_ = false;
        deadline_ = capped(now + timeout);
    } else if (outerRunning_) {
        deadline_ = outerRunning_->deadline_;
        timedOut_ = outerRunning_->timedOut_;
    } else {
        calledOutside.fetch_add(1, std::memory_order_relaxed);
        calledStart_ = now;
        deadline_ = capped(now + timeout - calledSpent_);
        timedOut_ = calledStopped_;
    }
    // A run that starts past its deadline ends at once, however few steps it would take.
    if (now >= deadline_) timedOut_ = true;
}

void Interp::endRun() {
    if (--runDepth_ > 0) return;
    if (runKind_ == RunKind::Called && !outerRunning_) calledSpent_ += runClock().now() - calledStart_;
    if (timedOut_) {
        calledStopped_ = true;
        if (runKind_ == RunKind::Called) {
            // The time-out of code called outside this engine's runs is the time-out of the run it
            // belongs to: the other engine's run under way, or else this engine's next own run.
            if (outerRunning_) {
                outerRunning_->timedOut_ = true;
                outerRunning_->budget_ = 0;
            } else {
                timeOutPending_ = true;
            }
        }
    }
    running = outerRunning_;
    tRunAccount = outerAccount_;
    stack_.trim();
    account_.account->settle();
}

void Interp::runMain(const CodeUnit& unit) {
    std::size_t n = static_cast<std::size_t>(unit.main->numLocals);
    Variant* locals = stack_.push(n);
    struct Pop {
        VariantStack& s;
        Variant* b;
        std::size_t n;
        ~Pop() { s.pop(b, n); }
    } pop{stack_, locals, n};
    Frame f;
    f.locals = locals;
    f.proc = unit.main;
    Frame* saved = current_;
    current_ = &f;
    struct Restore {
        Interp& in;
        Frame* saved;
        ~Restore() { in.current_ = saved; }
    } restore{*this, saved};
    execBlock(unit.main->body, f);
}

void Interp::addCode(std::string_view text) {
    units_.push_back(compile(text, ParseMode::Program, nullptr));
    runTopLevel(*units_.back());
}

std::unique_ptr<CodeUnit> Interp::compileProgram(std::string_view text) {
    if (!units_.empty() || globals_.size() != 0) throw std::logic_error("a program is compiled in an empty engine");
    return compile(text, ParseMode::Program, nullptr, true);
}

void Interp::addProgram(std::shared_ptr<const Program> program) {
    if (!units_.empty() || !retired_.empty()) throw std::logic_error("a program goes into an engine that holds no code");
    codeStamp_ = newCodeStamp();
    const CompiledProgram& compiled = program->compiled();
    // Each of the code's global names finds its slot here once, by name: a host object added
    // before keeps its own.
    std::vector<GlobalSlot*> slots;
    slots.reserve(compiled.globals.size());
    for (const GlobalName& name : compiled.globals) {
        GlobalSlot& slot = globals_[globals_.intern(name.name)];
        if (name.proc)
            slot.define(name.proc);
        else if (name.cls)
            slot.define(name.cls);
        else if (name.declared)
            slot.declare();
        if (name.isConst) slot.makeConstant();
        slots.push_back(&slot);
    }
    // The engine holds the program as long as it holds its code.
    std::shared_ptr<const CodeUnit> unit(program, compiled.unit.get());
    globals_.take(unit, std::move(slots));
    units_.push_back(std::move(unit));
    runTopLevel(*units_.back());
}

void Interp::runTopLevel(const CodeUnit& unit) {
    const UseGlobals use(globals_);
    line = 0;
    const RunScope scope(*this);
    try {
        throwIfTimedOut();
        runMain(unit);
        throwIfTimedOut();
    } catch (ScriptError& e) {
        if (e.line() == 0) e.setLine(line);
        err_->set(e);
        throw;
    } catch (const std::bad_alloc&) {
        throw ScriptError(err::OutOfMemory, errorDescription(err::OutOfMemory), line);
    } catch (const std::length_error&) {
        throw ScriptError(err::OutOfStringSpace, errorDescription(err::OutOfStringSpace), line);
    }
}

Variant Interp::run(std::string_view name, std::span<Variant> args, Answered answered, void* context) {
    // The host's values go by reference: the script writes into the caller's arrays. A list of
    // references already (the host's own, made once) goes as it is.
    if (!std::all_of(args.begin(), args.end(), [](const Variant& a) { return a.isRef(); })) {
        constexpr std::size_t kInline = 16;
        Variant inlineRefs[kInline];
        std::vector<Variant> heapRefs;
        Variant* refs = inlineRefs;
        if (args.size() > kInline) {
            heapRefs.resize(args.size());
            refs = heapRefs.data();
        }
        for (std::size_t i = 0; i < args.size(); ++i) refs[i] = Variant::ref(&args[i].deref());
        return runRefs(name, std::span<Variant>(refs, args.size()), answered, context);
    }
    return runRefs(name, args, answered, context);
}

Variant Interp::runRefs(std::string_view name, std::span<Variant> args, Answered answered, void* context) {
    assert(std::all_of(args.begin(), args.end(), [](const Variant& a) { return a.isRef(); }));
    int slot = globals_.lastEntry(name);
    if (slot < 0) {
        // Entry names are short ASCII words: folding them in place keeps the lookup free of
        // allocation (the string stays in its small buffer).
        std::string folded(name);
        for (char& c : folded) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        }
        if (folded.size() != name.size() || std::any_of(folded.begin(), folded.end(), [](char c) { return c & 0x80; }))
            folded = utf16ToUtf8(lower(utf8ToUtf16(name)));
        slot = globals_.find(folded);
        if (slot >= 0) globals_.rememberEntry(name, slot);
    }
    if (slot < 0 || !globals_[slot].proc()) {
        throw ScriptError(err::SubNotDefined, errorDescription(err::SubNotDefined));
    }
    const Procedure* p = globals_[slot].proc();
    line = p->line;
    const UseGlobals use(globals_);
    const RunScope scope(*this);
    try {
        throwIfTimedOut();
        Variant result = callProc(p, nullptr, args.data(), static_cast<int>(args.size()));
        if (answered) answered(context, &result);
        throwIfTimedOut();
        return result;
    } catch (ScriptError& e) {
        if (e.line() == 0) e.setLine(line);
        err_->set(e);
        answerFailed(answered, context);
        throw;
    } catch (const std::bad_alloc&) {
        answerFailed(answered, context);
        throw ScriptError(err::OutOfMemory, errorDescription(err::OutOfMemory), line);
    } catch (const std::length_error&) {
        answerFailed(answered, context);
        throw ScriptError(err::OutOfStringSpace, errorDescription(err::OutOfStringSpace), line);
    }
}

void Interp::answerFailed(Answered answered, void* context) noexcept {
    // Still inside the failed run: the host lets go of what it handed in under the run's deadline
    // (a run out of time lets go without terminators). The run's own error is the one reported.
    if (!answered) return;
    try {
        answered(context, nullptr);
    } catch (...) {
    }
}

void Interp::letGo(std::span<Variant> values) {
    const RunScope scope(*this);
    try {
        for (Variant& v : values) v.clear();
        throwIfTimedOut();
    } catch (ScriptError& e) {
        err_->set(e);
        throw;
    }
}

void Interp::addObject(std::string_view name, Object* object) {
    std::string folded = utf16ToUtf8(lower(utf8ToUtf16(name)));
    int slot = globals_.intern(folded);
    globals_[slot].value = Variant::object(object);
    globals_[slot].declare();
    globals_[slot].makeConstant();
}

namespace {
// Eval and Execute nest like calls: a text that runs itself must end in "Out of stack space".
struct TextDepth {
    int& depth;
    explicit TextDepth(int& d) : depth(d) {
        if (++depth > kMaxCallDepth) {
            --depth;
            raise(err::OutOfStackSpace);
        }
    }
    ~TextDepth() { --depth; }
};
}  // namespace

Variant Interp::evalText(const std::u16string& text, Frame* scope) {
    if (!NativeStack::hasRoom(depth_)) return NativeStack::onNewSegment([&] { return evalText(text, scope); });
    TextDepth nested(depth_);
    int savedLine = line;
    // An Eval text defines nothing, so its code goes as soon as it has run: a script that
    // evaluates a new text on every call does not grow the engine.
    std::unique_ptr<CodeUnit> owned = compileAtRunTime(utf16ToUtf8(text), ParseMode::Expression, scope);
    CodeUnit& unit = *owned;
    auto* assign = static_cast<AssignStmt*>(unit.main->body.front());
    Variant result;
    if (scope && scope->proc && scope->proc->kind != ProcKind::Main) {
        Frame f = *scope;
        f.resumeNext = false;
        result = eval(assign->value, f);
    } else {
        Variant* locals = stack_.push(1);
        Frame f;
        f.locals = locals;
        f.proc = unit.main;
        try {
            result = eval(assign->value, f);
        } catch (...) {
            stack_.pop(locals, 1);
            throw;
        }
        stack_.pop(locals, 1);
    }
    line = savedLine;
    return result;
}

void Interp::executeText(const std::u16string& text, Frame* scope) {
    if (!NativeStack::hasRoom(depth_)) return NativeStack::onNewSegment([&] { executeText(text, scope); });
    TextDepth nested(depth_);
    int savedLine = line;
    std::unique_ptr<CodeUnit> owned = compileAtRunTime(utf16ToUtf8(text), ParseMode::Program, scope);
    CodeUnit& unit = *owned;
    // Code that defines procedures or classes stays; plain statements go once they have run.
    if (unit.procs.size() > 1 || !unit.classes.empty()) units_.push_back(std::move(owned));
    if (scope && scope->proc && scope->proc->kind != ProcKind::Main) {
        Frame f = *scope;
        f.resumeNext = false;
        execBlock(unit.main->body, f);
    } else {
        runMain(unit);
    }
    line = savedLine;
}

void Interp::runTerminate(const Procedure* p, ClassInstance* me) noexcept {
    if (timedOut_ && runDepth_ > 0) return;
    const int savedLine = line;
    const UseGlobals use(globals_);
    try {
        const RunScope scope(*this, RunKind::Called);
        // Errors are dropped, as VBScript drops them; a time-out was marked where it was thrown,
        // and ends the run the terminator belongs to.
        if (!timedOut_) callProc(p, me, nullptr, 0);
    } catch (...) {
    }
    line = savedLine;
}

Variant Interp::callOutside(const Procedure* p, ClassInstance* me, Variant* args, int argc) {
    const RunScope scope(*this, RunKind::Called);
    try {
        throwIfTimedOut();
        Variant result = callProc(p, me, args, argc);
        throwIfTimedOut();
        return result;
    } catch (const std::bad_alloc&) {
        throw ScriptError(err::OutOfMemory, errorDescription(err::OutOfMemory), line);
    } catch (const std::length_error&) {
        throw ScriptError(err::OutOfStringSpace, errorDescription(err::OutOfStringSpace), line);
    }
}

Variant Interp::newInstance(const ClassDef* cls) {
    auto* obj = new ClassInstance(*this, cls);
    objects_.add(obj);
    Variant v = Variant::object(obj);
    if (!cls->fieldArrays.empty()) {
        Frame f;
        for (auto& item : cls->fieldArrays) {
            auto* a = new ArrayData;
            Variant holder = Variant::array(a);
            std::size_t total = 1;
            for (Expr* b : item.bounds) {
                int ub = toLong(eval(b, f));
                if (ub < -1) raise(err::SubscriptOutOfRange);
                if (ub >= 0 && static_cast<std::size_t>(ub) >= kMaxArrayElements) raise(err::OutOfMemory);
                a->bounds.push_back({0, ub + 1});
                total *= static_cast<std::size_t>(ub + 1);
                if (total > kMaxArrayElements) raise(err::OutOfMemory);
            }
            if (item.bounds.empty()) total = 0;
            work(total * kUnitsPerElement);
            a->chargeFor(total);
            a->items.resize(total);
            a->fixedSize = !item.bounds.empty();
            int field = cls->members[static_cast<std::size_t>(cls->memberIndex.at(item.name->name))].field;
            obj->fields[static_cast<std::size_t>(field)] = holder;
        }
    }
    if (cls->initialize) callProc(cls->initialize, obj, nullptr, 0);
    return v;
}

// VBScript's own generator: a 24-bit linear congruential sequence.
double Interp::nextRandom(double arg) {
    if (arg < 0) {
        float f = static_cast<float>(arg);
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        rndSeed_ = (bits + (bits >> 24)) & 0xFFFFFF;
    }
    if (arg != 0) rndSeed_ = (rndSeed_ * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    return static_cast<double>(rndSeed_) / 16777216.0;
}

void Interp::randomize(double seed, bool useSeed) {
    if (!useSeed) seed = static_cast<double>(std::chrono::steady_clock::now().time_since_epoch().count() % 86400000) / 1000.0;
    std::uint64_t bits;
    std::memcpy(&bits, &seed, sizeof bits);
    std::uint32_t hi = static_cast<std::uint32_t>(bits >> 32);
    hi ^= hi >> 16;
    rndSeed_ = (rndSeed_ & 0xFF) | ((hi & 0xFFFF) << 8);
    rndSeed_ &= 0xFFFFFF;
}

}  // namespace quorvel::vbs
