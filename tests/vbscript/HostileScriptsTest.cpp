// Scripts written to hurt the engine: work that grows with its operands, runaway terminators and
// objects that hold each other.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "vbscript/Engine.h"

using namespace quorvel::vbs;

namespace {

// A host object that counts the calls of its method Add.
class Tally final : public Object {
public:
    int count = 0;
    std::string typeName() const override { return "Tally"; }
    bool invoke(Invoke, std::string_view name, std::span<Variant>, Variant&) override {
        if (name != "add") return false;
        ++count;
        return true;
    }

protected:
    void lastRelease() noexcept override {}
};

// A host object that counts the references scripts hold to it.
class Probe final : public Object {
public:
    std::string typeName() const override { return "Probe"; }
    bool invoke(Invoke, std::string_view, std::span<Variant>, Variant&) override { return false; }

protected:
    void lastRelease() noexcept override {}
};

int errorOf(Engine& e, const std::string& code, const char* entry = nullptr) {
    try {
        e.AddCode(code);
        if (entry) e.Run(entry);
    } catch (const ScriptError& err) {
        return err.number();
    }
    return 0;
}

constexpr int kTimeout = 6000;

}  // namespace

// Each loop does a few dozen passes, each copying, comparing or compiling a million units, or
// running a body of thousands of statements: counted as script steps only, the passes never
// reach a clock check and the loop ends as if on time. The operands come from the host, so that
// building them costs the script nothing.
TEST(HostileScripts, WorkGrowingWithOperandsCountsTowardsTheTimeOut) {
    std::string longBody;
    for (int i = 0; i < 20000; ++i) longBody += " c = c + 1\n";
    struct Case {
        Case(const char* n, std::string b, int p = 600, std::string first = "", std::string procedures = "")
            : name(n), body(std::move(b)), passes(p), before(std::move(first)), more(std::move(procedures)) {}
        const char* name;
        std::string body;
        int passes;
        std::string before;  // run once before the passes
        std::string more;    // further procedures
    } cases[] = {
        {"array copied on write", "c = a\n c(0) = i"},
        {"array walked by For Each", "For Each c In a\n Exit For\n Next"},
        {"array made by ReDim", "ReDim c(1000000)"},
        {"huge texts compared", "c = (s = t)"},
        {"huge texts compared by Select Case", "Select Case s\n Case t\n End Select"},
        {"huge texts joined", "c = s & \"x\""},
        {"huge text appended in place", "c = ChrW(65)\n c = c & s"},
        {"huge text as a dictionary key", "Set c = CreateObject(\"Scripting.Dictionary\")\n c.Add s, 1"},
        {"array of empty texts filtered", "c = Filter(a, \"x\")"},
        {"huge text read as a number", "c = code + 1", 600, " code = Space(1000000) & \"1\"\n"},
        {"huge text copied by CStr", "c = CStr(s)"},
        {"text compiled again and again", "ExecuteGlobal code", 60, " code = String(200000, \":\")\n"},
        {"loop body of thousands of statements", longBody},
        {"procedure of thousands of statements", "Long", 600, "", "Sub Long()\n Dim c\n" + longBody + "End Sub\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        e.SetTimeout(std::chrono::milliseconds(20));
        e.AddCode(c.more + "Sub Passes(a, s, t)\n Dim c, i, code\n" + c.before + " For i = 1 To " +
                  std::to_string(c.passes) + "\n " + c.body + "\n Next\nEnd Sub\n");
        const std::u16string text(1000000, u'x');
        Variant args[] = {Variant::newArray({{0, 1000000}}), Variant::string(text), Variant::string(text)};
        int error = 0;
        try {
            e.Run("Passes", args);
        } catch (const ScriptError& err) {
            error = err.number();
        }
        EXPECT_EQ(error, kTimeout);
    }
}

// One call of a built-in over a huge text or array, or one compile of a huge text, reads the
// clock on its way: checked only before it starts, the call would run to its end however long
// it takes.
TEST(HostileScripts, OneLongCallStopsAtTheTimeOut) {
    std::u16string words;
    for (int i = 0; i < 1000000; ++i) words += u"abc ";
    struct Case {
        const char* name;
        const char* body;
        std::u16string text;
    } cases[] = {
        {"a long text put in two thousand places", "c = Replace(String(2000, \"x\"), \"x\", s)",
         std::u16string(10000, u'y')},
        {"a text split into a million parts", "c = Split(s)", words},
        {"a text searched", "c = InStr(s, \"ab\")", std::u16string(30000000, u'x')},
        {"a text of a million statements compiled", "Execute s", std::u16string(1000000, u':')},
        {"a million empty texts filtered", "c = Filter(a, \"x\")", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        e.SetTimeout(std::chrono::milliseconds(1));
        e.AddCode(std::string("Sub Once(a, s)\n Dim c\n ") + c.body + "\nEnd Sub\n");
        Variant args[] = {Variant::newArray({{0, 1000000}}), Variant::string(c.text)};
        int error = 0;
        try {
            e.Run("Once", args);
        } catch (const ScriptError& err) {
            error = err.number();
        }
        EXPECT_EQ(error, kTimeout);
    }
}

TEST(HostileScripts, TimeOutInsideClassTerminateEndsTheRun) {
    const std::string cls = "Class C\n Sub Class_Terminate()\n  Do\n  Loop\n End Sub\nEnd Class\n";
    {
        Engine e;
        e.SetTimeout(std::chrono::milliseconds(50));
        EXPECT_EQ(errorOf(e, cls + "Dim x\nSet x = New C\nSet x = Nothing\n"), kTimeout) << "top-level code";
    }
    {
        Engine e;
        e.SetTimeout(std::chrono::milliseconds(50));
        // The terminator runs when the procedure's local goes, after its last statement.
        EXPECT_EQ(errorOf(e, cls + "Function F()\n Dim x\n Set x = New C\n F = 1\nEnd Function\n", "F"), kTimeout);
    }
    {
        // Errors other than the time-out are still dropped, as VBScript drops them.
        Engine e;
        EXPECT_EQ(errorOf(e, "Class D\n Sub Class_Terminate()\n  Err.Raise 5\n End Sub\nEnd Class\n"
                             "Dim x\nSet x = New D\nSet x = Nothing\n"),
                  0);
    }
}

// A thousand objects with runaway terminators cost one time-out, not a thousand: the first
// terminator runs out of time and the others go without theirs. Counted by a host object rather
// than timed, so that a busy machine cannot fail it.
TEST(HostileScripts, ResetLetsGoOfRunawayTerminatorsWithinOneTimeOut) {
    Tally started;
    started.retain();
    {
        Engine e;
        e.SetTimeout(std::chrono::milliseconds(50));
        e.AddObject("started", &started);
        // Each object holds the tally itself: the reset lets go of the engine's names too.
        e.AddCode("Class C\n Public Tally\n Sub Class_Terminate()\n  Tally.Add\n  Do\n  Loop\n End Sub\nEnd Class\n"
                  "Dim keep(999), i\nFor i = 0 To 999\n Set keep(i) = New C\n Set keep(i).Tally = started\nNext\n");
        e.Reset();
        EXPECT_EQ(started.count, 1);
    }
}

TEST(HostileScripts, CyclesAreFreedWhenTheEngineIsResetOrDestroyed) {
    const std::string cycles =
        "Class Node\n Public Other, Host\nEnd Class\n"
        "Sub MakeCycles()\n Dim a, b, d, i\n For i = 1 To 50\n"
        "  Set a = New Node\n  Set b = New Node\n  Set a.Other = b\n  Set b.Other = a\n  Set a.Host = probe\n"
        "  Set d = CreateObject(\"Scripting.Dictionary\")\n  d.Add \"self\", d\n  d.Add \"probe\", probe\n"
        " Next\nEnd Sub\n";
    Probe probe;
    probe.retain();
    {
        Engine e;
        e.AddObject("probe", &probe);
        e.AddCode(cycles);
        e.Run("MakeCycles");
        EXPECT_EQ(probe.refCount(), 102) << "the cycles hold the probe after the run";
    }
    EXPECT_EQ(probe.refCount(), 1) << "destroying the engine frees its cycles";
    {
        Engine e;
        e.AddObject("probe", &probe);
        e.AddCode(cycles);
        e.Run("MakeCycles");
        e.Reset();
        EXPECT_EQ(probe.refCount(), 1) << "a reset frees them too";
        e.AddCode("Dim x\nx = 1\n");  // the engine goes on working after the reset
    }
    EXPECT_EQ(probe.refCount(), 1);
}

// Each script takes a few megabytes in its own way; the engine's limit is one megabyte.
TEST(HostileScripts, MemoryPastTheEnginesLimitIsOutOfMemory) {
    std::string deepFrames = "Function Deep(n)\n Dim v0";
    for (int i = 1; i < 200; ++i) deepFrames += ", v" + std::to_string(i);
    deepFrames += "\n Deep = Deep(n + 1)\nEnd Function\nDeep 1\n";
    struct Case {
        const char* name;
        const char* code;
    } cases[] = {
        {"texts kept in an array", "ReDim a(100)\nFor i = 0 To 100\n a(i) = Space(100000)\nNext\n"},
        {"a text grown in place", "s = \"\"\nDo\n s = s & Space(10000)\nLoop\n"},
        {"a text joined anew", "s = \"\"\nDo\n s = Space(10000) & s\nLoop\n"},
        {"a large array", "ReDim a(100000)\n"},
        {"an array copied on write", "ReDim a(40000)\nb = a\nb(0) = 1\n"},
        {"an array split from a text", "a = Split(Space(200000), \" \")\n"},
        {"a class's array field", "Class Big\n Dim f(100000)\nEnd Class\nSet x = New Big\n"},
        {"objects holding each other",
         "Class Node\n Public Other\nEnd Class\nDo\n Set x = New Node\n Set y = New Node\n"
         " Set x.Other = y\n Set y.Other = x\nLoop\n"},
        {"dictionary entries", "Set d = CreateObject(\"Scripting.Dictionary\")\nDo\n d.Add i, i\n i = i + 1\nLoop\n"},
        // Compiled code and call frames are memory the script takes too.
        {"a text of many tokens compiled", "Execute String(200000, \":\")\n"},
        {"procedures defined again and again",
         "Do\n ExecuteGlobal \"Sub S\" & i & \"()\" & vbLf & \"End Sub\"\n i = i + 1\nLoop\n"},
        {"a deep recursion of large frames", deepFrames.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        e.SetMemoryLimit(1024 * 1024);
        e.SetTimeout(std::chrono::minutes(10));  // the memory limit is the point, not the clock
        try {
            e.AddCode(c.code);
            ADD_FAILURE() << "the script ran to its end";
        } catch (const ScriptError& err) {
            EXPECT_EQ(err.number(), 7);
            EXPECT_EQ(err.description(), "Out of memory");
        }
        EXPECT_LE(e.MemoryInUse(), 1024u * 1024u);
    }
}

// The engines of a match share one budget besides their own limits.
TEST(HostileScripts, EnginesSharingABudgetRunOutOfItTogether) {
    MemoryBudget budget(2 * 1024 * 1024);
    const char* keep = "Dim keep\nkeep = Space(600000)\n";  // over a megabyte
    {
        Engine a, b;
        a.ShareMemoryBudget(budget);
        b.ShareMemoryBudget(budget);
        EXPECT_EQ(errorOf(a, keep), 0);
        EXPECT_EQ(budget.refusals(), 0u);
        EXPECT_EQ(errorOf(b, keep), 7) << "b's own limit is far, the budget is not";
        EXPECT_GT(budget.refusals(), 0u) << "the budget tells that the refusal was its own";
        EXPECT_EQ(errorOf(b, "Execute String(100000, \":\")\n"), 7) << "code counts against the budget too";
        // Each draws what it holds and a little slack.
        const std::size_t held = a.MemoryInUse() + b.MemoryInUse();
        EXPECT_GE(budget.used(), held);
        EXPECT_LE(budget.used(), held + held / 8 + 2 * MemoryAccount::kMinSlack);
        a.Reset();
        EXPECT_EQ(errorOf(b, keep), 0) << "what a let go of is b's to take";
        const std::size_t refusals = budget.refusals();
        a.SetMemoryLimit(64 * 1024);
        EXPECT_EQ(errorOf(a, "x = Space(100000)\n"), 7);
        EXPECT_EQ(budget.refusals(), refusals) << "a's own limit refused, not the budget";
        a.SetMemoryLimit(kMaxScriptMemoryBytes);

        // An engine joins with what it holds already.
        Engine c;
        EXPECT_EQ(errorOf(c, keep), 0);
        const std::size_t before = budget.used();
        c.ShareMemoryBudget(budget);
        EXPECT_EQ(budget.used(), before + c.MemoryInUse());
        EXPECT_EQ(errorOf(a, "x = Space(100000)\n"), 7);
    }
    EXPECT_EQ(budget.used(), 0u) << "engines that are gone hold nothing";
}

TEST(HostileScripts, FreedMemoryIsCreditedToTheEngine) {
    Engine e;
    e.SetMemoryLimit(1024 * 1024);
    // Some thirty megabytes made and let go of, a few hundred kilobytes at a time.
    EXPECT_EQ(errorOf(e, "For i = 1 To 100\n s = Space(100000)\n ReDim a(10000)\n"
                         " Set d = CreateObject(\"Scripting.Dictionary\")\n d.Add s, a\nNext\n"),
              0);
    // A script that catches the error goes on, and so does the engine.
    EXPECT_EQ(errorOf(e, "On Error Resume Next\nReDim big(1000000)\nr = Err.Number\nOn Error GoTo 0\n"
                         "If r <> 7 Then Err.Raise 5\nReDim small(1000)\n"),
              0);

    // Cycles are credited when a reset frees them.
    const std::size_t before = e.MemoryInUse();
    EXPECT_EQ(errorOf(e, "Class Node\n Public Other\nEnd Class\nFor i = 1 To 1000\n Set x = New Node\n"
                         " Set y = New Node\n Set x.Other = y\n Set y.Other = x\nNext\n"),
              0);
    const std::size_t withCycles = e.MemoryInUse();
    EXPECT_GT(withCycles, before + 1000 * 2 * 32);
    e.Reset();
    EXPECT_LT(e.MemoryInUse(), before + (withCycles - before) / 10);
}

// A value the host keeps may outlive the engine that made it.
TEST(HostileScripts, ValuesMayOutliveTheirEngine) {
    Variant kept;
    {
        Engine e;
        e.AddCode("Class Odd\n Public Default Property Get Value()\n  Value = 1\n End Property\n"
                  " Sub Class_Terminate()\n  Do\n  Loop\n End Sub\nEnd Class\n"
                  "Function Make()\n Dim a(3)\n a(0) = Space(1000)\n"
                  " Set a(1) = CreateObject(\"Scripting.Dictionary\")\n a(1).Add \"k\", a(0)\n Set a(2) = New Odd\n"
                  " Make = a\nEnd Function\n");
        kept = e.Run("Make");
    }
    EXPECT_EQ(kept.at({0}).toUtf8().size(), 1000u);
    // An object of a script class went empty with its engine, its class's code gone with it: it
    // answers nothing, and goes without running anything.
    int error = 0;
    try {
        kept.at({2}).toUtf8();
    } catch (const ScriptError& err) {
        error = err.number();
    }
    EXPECT_EQ(error, 438);
    kept = Variant();
}

namespace {

const char* const kLoopingDefault =
    "Class Odd\n Public Default Property Get Value()\n  Do\n  Loop\n End Property\nEnd Class\n"
    "Function Make()\n Set Make = New Odd\nEnd Function\n";
// Each terminator that starts counts itself, then never ends.
const char* const kLoopingTerminators =
    "Dim started\nstarted = 0\n"
    "Class Slow\n Sub Class_Terminate()\n  started = started + 1\n  Do\n  Loop\n End Sub\nEnd Class\n"
    "Function Make()\n Dim a(4), i\n For i = 0 To 4\n  Set a(i) = New Slow\n Next\n Make = a\nEnd Function\n"
    "Function Count()\n Count = started\nEnd Function\n";

int errorOfRun(Engine& e, const char* entry) {
    try {
        e.Run(entry);
    } catch (const ScriptError& err) {
        return err.number();
    }
    return 0;
}

}  // namespace

// The host reads an answer's default member while the run is under way: it is the run's work,
// stopped by its time-out and refused memory past its limit, as the script's own would be. Each
// case leaves the other limit out of reach: the loop never ends, and the memory case has a
// time-out far past its few allocations.
TEST(HostileScripts, AnAnswerReadInsideTheRunIsTheRunsWork) {
    struct Case {
        const char* name;
        const char* code;
        std::chrono::milliseconds timeOut;
        int error;
    } cases[] = {
        {"a looping default member", kLoopingDefault, std::chrono::milliseconds(50), kTimeout},
        {"a default member filling memory",
         "Dim kept(99)\nClass Odd\n Public Default Property Get Value()\n  Dim i\n  For i = 0 To 99\n"
         "   kept(i) = Space(100000)\n  Next\n End Property\nEnd Class\n"
         "Function Make()\n Set Make = New Odd\nEnd Function\n",
         std::chrono::minutes(10), 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        e.SetTimeout(c.timeOut);
        e.SetMemoryLimit(1024 * 1024);
        e.AddCode(c.code);
        int error = 0;
        try {
            e.Run("Make", {}, [](Variant* answer) {
                if (answer) *answer = Variant::fromUtf8(answer->toUtf8());
            });
        } catch (const ScriptError& err) {
            error = err.number();
        }
        EXPECT_EQ(error, c.error);
        EXPECT_LE(e.MemoryInUse(), 1024u * 1024u);
    }
}

// Script code reached while the engine runs nothing (the host reads a default member, another
// engine's run calls a method) runs as a run of its engine does, and does not run for ever.
TEST(HostileScripts, ScriptCodeCalledOutsideARunStopsAtTheTimeOut) {
    Engine maker;
    maker.SetTimeout(std::chrono::milliseconds(50));
    maker.AddCode(kLoopingDefault + std::string("Function Spin(o)\n Spin = o.Value\nEnd Function\n"));
    Variant held = maker.Run("Make");
    int error = 0;
    try {
        held.toUtf8();
    } catch (const ScriptError& err) {
        error = err.number();
    }
    EXPECT_EQ(error, kTimeout) << "read by the host";
    EXPECT_EQ(errorOfRun(maker, "Make"), kTimeout) << "the next run of its engine fails with the time-out";
    EXPECT_EQ(errorOfRun(maker, "Make"), 0) << "and the one after runs";

    Engine caller;
    caller.SetTimeout(std::chrono::milliseconds(50));
    caller.AddCode("Function Ask(o)\n Ask = o.Value\nEnd Function\n");
    Variant args[] = {maker.Run("Make")};
    try {
        caller.Run("Ask", args);
        error = 0;
    } catch (const ScriptError& err) {
        error = err.number();
    }
    EXPECT_EQ(error, kTimeout) << "called by another engine's run, the method ends that run";
}

// Objects the host lets go of outside any run cost one time-out in all, not one each, and the
// engine's next run fails with it; let go of as a run, they fail that run.
TEST(HostileScripts, ObjectsLetGoOutsideARunCostOneTimeOutInAll) {
    {
        Engine e;
        e.SetTimeout(std::chrono::milliseconds(50));
        e.AddCode(kLoopingTerminators);
        Variant held = e.Run("Make");
        held = Variant();
        EXPECT_EQ(errorOfRun(e, "Count"), kTimeout);
        EXPECT_EQ(e.Run("Count").toUtf8(), "1") << "the first ran out of time, the others went without theirs";
    }
    {
        Engine e;
        e.SetTimeout(std::chrono::milliseconds(50));
        e.AddCode(kLoopingTerminators);
        Variant held = e.Run("Make");
        int error = 0;
        try {
            e.LetGo(std::span<Variant>(&held, 1));
        } catch (const ScriptError& err) {
            error = err.number();
        }
        EXPECT_EQ(error, kTimeout);
        EXPECT_TRUE(held.isEmpty());
        EXPECT_EQ(e.Run("Count").toUtf8(), "1");
    }
}

// Once a run is out of time, the objects it lets go of on its way out go without their
// terminators: a million of them unwind at once instead of each failing on its own.
TEST(HostileScripts, ARunOutOfTimeLetsGoOfItsObjectsWithoutTheirTerminators) {
    Engine e;
    e.SetTimeout(std::chrono::milliseconds(50));
    e.AddCode("Dim ended\nended = 0\n"
              "Class Quiet\n Sub Class_Terminate()\n  ended = ended + 1\n End Sub\nEnd Class\n"
              "Sub Spin()\n Dim a(999), i\n For i = 0 To 999\n  Set a(i) = New Quiet\n Next\n Do\n Loop\nEnd Sub\n"
              "Function Count()\n Count = ended\nEnd Function\n");
    EXPECT_EQ(errorOfRun(e, "Spin"), kTimeout);
    EXPECT_EQ(e.Run("Count").toUtf8(), "0");
}

// A host that bounds the runs of one event by a common end: a run past it ends at once, however
// short; one under way ends there, however long its own time-out.
TEST(HostileScripts, RunsEndByTheEndTheHostSets) {
    Engine e;
    e.AddCode("Function Quick()\n Quick = 1\nEnd Function\nSub Spin()\n Do\n Loop\nEnd Sub\n");
    e.EndRunsBy(std::chrono::steady_clock::now() - std::chrono::milliseconds(1));
    EXPECT_EQ(errorOfRun(e, "Quick"), kTimeout);
    e.EndRunsBy(std::chrono::steady_clock::now() + std::chrono::milliseconds(50));
    EXPECT_EQ(errorOfRun(e, "Spin"), kTimeout);
    e.EndRunsBy(std::nullopt);
    EXPECT_EQ(errorOfRun(e, "Quick"), 0);
}
