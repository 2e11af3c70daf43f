#pragma once

// The VBScript engine's host interface: one Engine per script.
//
//   Engine e;
//   e.AddCode(text);                       // compiles and runs the text's top-level code
//   Variant arrays[2] = {...};
//   Variant r = e.Run("atking", arrays);    // arguments go by reference: the caller sees writes
//
// Errors (compile and run time, a missing function, the time-out) are thrown as ScriptError,
// carrying VBScript's number and description and the script line.

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "vbscript/Error.h"
#include "vbscript/MemoryBudget.h"
#include "vbscript/Object.h"
#include "vbscript/Program.h"
#include "vbscript/SelfContained.h"
#include "vbscript/Variant.h"

namespace quorvel::vbs {

class Interp;
struct Procedure;

// The clock the runs' time-outs read (Engine::UseClock): `now` for the checks on the way, and
// `runStarts` as a run starts (a host's clock may take note that script code runs from there on).
struct RunClock {
    std::chrono::steady_clock::time_point (*now)();
    std::chrono::steady_clock::time_point (*runStarts)();
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Discards all code and all script-level variables.
    void Reset();

    // Compiles the text (UTF-8) and adds it to the engine's code, then runs its top-level
    // statements. Procedures and variables added earlier stay. A text that does not compile
    // throws a ScriptError whose isCompileError() is true.
    void AddCode(std::string_view text);
    // Takes code compiled once (Program::Compile) as AddCode takes a text, without compiling it
    // again, and runs its top-level statements. Only into an engine that has held no code yet
    // (objects added before are the script's names, as for AddCode); the engine keeps the program
    // while it holds its code. The text is compiled as into an engine that holds nothing, so a
    // procedure's undeclared name that it assigns is the procedure's own even where an object
    // of that name was added.
    void AddProgram(std::shared_ptr<const Program> program);

    // Calls a procedure by name (case-insensitive) and returns its value (Empty for a Sub).
    // The arguments are passed by reference: the procedure reads and writes the caller's
    // variants, so arrays handed in are neither copied nor lost.
    Variant Run(std::string_view name, std::span<Variant> args);
    // What the host does with a run's answer while the run is still under way: a callable taking
    // the answer (Variant*), or nullptr when the run failed; held by reference for the call of Run
    // it is handed to.
    class Answered {
    public:
        template <typename F>
            requires(!std::is_same_v<std::remove_cvref_t<F>, Answered>)
        Answered(F&& f)  // NOLINT(google-explicit-constructor): a lambda is handed as it is
            : call_([](void* c, Variant* answer) { (*static_cast<std::remove_reference_t<F>*>(c))(answer); }),
              context_(const_cast<void*>(static_cast<const void*>(&f))) {}
        void operator()(Variant* answer) const { call_(context_, answer); }

    private:
        friend class Engine;  // hands the call on to the interpreter as it is
        void (*call_)(void*, Variant*);
        void* context_;
    };
    // The same, and while the run is still under way hands its answer to `answered`: whatever
    // script code that calls (converting an object to a value reads its default member; letting go
    // of an object the script left in the arguments runs its Class_Terminate) belongs to the run,
    // under its time-out and memory limit, and fails as the run would. The host reads and lets go
    // of the answer and the arguments there, and so runs no script code outside a run. A run that
    // fails (the reading included) hands nullptr, still inside the run, for the letting go alone;
    // what that runs fails nothing further.
    Variant Run(std::string_view name, std::span<Variant> args, Answered answered);
    // The same with arguments that are all references (Variant::ref) already, as a host keeps them
    // for a run it repeats thousands of times: they are handed on without a look at each.
    Variant RunRefs(std::string_view name, std::span<Variant> refs, Answered answered);
    // Lets go of values the host kept of the engine's scripts (what a run left in its arguments)
    // as a run of the engine: the Class_Terminate of an object that goes runs under the time-out,
    // and a time-out there fails as a run's does. The values are empty afterwards.
    void LetGo(std::span<Variant> values);
    // The same with arguments passed by value.
    Variant Run(std::string_view name, std::initializer_list<Variant> args);
    Variant Run(std::string_view name);

    // Whether the code defines a procedure of that name (case-insensitive).
    bool HasProcedure(std::string_view name) const { return procedure(name) != nullptr; }
    // Whether the named procedure is a Sub, whose calls answer nothing (Empty): a host that asks
    // it for an answer can tell its author why none came. False for a name that is no procedure.
    bool IsSub(std::string_view name) const;
    // The lines where the named function gives its answer (`name = …`): those whose value is an
    // array made there (Array, Split, Filter) when there are such, else all. None for a name that is
    // no function. For a host told that an answer was an array, which names no line of its own.
    std::vector<int> AnswerLines(std::string_view name) const;
    // Whether the named procedure reads and changes nothing but its arguments and its own
    // variables (see SelfContained.h): a host may then reuse an answer instead of asking again.
    // False for a name that is no procedure.
    bool IsSelfContained(std::string_view name) const;
    // For a self-contained procedure that changes none of its arguments, what it reads of each
    // (see SelfContained.h); nothing otherwise.
    std::optional<std::vector<ArgumentReads>> ArgumentsRead(std::string_view name) const;
    // A number that is new whenever the engine's code may have changed (code added by the host or
    // compiled at run time by Execute, ExecuteGlobal or Eval, or a Reset) and that no other engine
    // in the process has had: what a host learnt of the code, such as IsSelfContained's answer,
    // holds as long as the number stays.
    std::uint64_t CodeStamp() const;

    // How often, in this process, script code ran while no run was under way: the host read an
    // object's default member, or let go of an object whose class has a Class_Terminate, outside
    // every run (such code is bounded by one time-out in all, see Run). A host that reads and lets
    // go of what its scripts hand it inside runs (Run with an Answered, LetGo) keeps it at 0; the
    // fuzz targets and tests check that the game does.
    static std::uint64_t CallsOutsideRuns();

    // The procedures (functions, subs, properties, class methods) the engine's code defines.
    std::size_t ProcedureCount() const;

    // Makes an object a script-level name, e.g. a host object the script calls.
    void AddObject(std::string_view name, Object* object);

    // A Run or AddCode longer than this stops with an error (default 10 000 ms).
    void SetTimeout(std::chrono::milliseconds timeout);
    // Runs (and AddCode) started from now on stop with the time-out's error at `latest` (a time on
    // the runs' clock, see UseClock), however much of their own time-out is left; one started after
    // it stops at once. Nothing: no such bound.
    void EndRunsBy(std::optional<std::chrono::steady_clock::time_point> latest);
    // The most memory the engine's scripts may hold at once in texts, arrays, class instances,
    // dictionaries, compiled code and call frames (default kMaxScriptMemoryBytes); beyond it a
    // run, or an AddCode, fails with error 7 "Out of memory".
    void SetMemoryLimit(std::size_t bytes);
    // Memory the engine's scripts hold now, as the limit counts it.
    std::size_t MemoryInUse() const;
    // Counts the engine's memory against a budget it shares with other engines as well, from
    // now on and with what it holds already.
    void ShareMemoryBudget(MemoryBudget& budget);
    // Where MsgBox goes; without a handler MsgBox shows nothing.
    void SetMessageBoxHandler(std::function<void(const std::string&)> handler);

    // The clock that every engine's runs read for their time-outs, on every thread, from now on
    // (the process's script clock); null: the steady clock, as when none was given. A run's
    // time-out is the time it takes on that clock, so a host whose clock stands still while it
    // looks in on its own affairs (LookInDuringRuns) keeps that time off the runs. The clock must
    // stay valid while runs may read it.
    static void UseClock(const RunClock* clock);

    // The host's look at its own affairs while script code runs on the calling thread, such as a
    // window that handles its events so that it still answers while a long run is under way:
    // `lookIn` is called on this thread between two steps of a run (or as a run starts) once
    // `every` of real time has passed since it last returned. The runs under way go on after it
    // with the time left on their clock (UseClock): a look-in that is no script's time stands that
    // clock still. It must run no script code and throw nothing. Empty: none.
    static void LookInDuringRuns(std::function<void()> lookIn, std::chrono::milliseconds every);
    // The look-in now, if its time has come and none is under way: for the host's own long work
    // between runs on the thread (the reading of a long command list), which answers as a run does.
    static void LookInIfDue();

private:
    const Procedure* procedure(std::string_view name) const;

    std::unique_ptr<Interp> interp_;
};

}  // namespace quorvel::vbs
