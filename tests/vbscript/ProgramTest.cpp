// Code compiled once and taken by many engines: each engine keeps its own variables, and runs as
// it would had it compiled the text itself.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "vbscript/Engine.h"
#include "vbscript/Program.h"

using namespace quorvel::vbs;

namespace {

std::string text(const Variant& v) { return v.toUtf8(); }

const std::string kCounter =
    "Option Explicit\r\n"
    "Dim count, held\r\n"
    "Const Stride = 2\r\n"
    "count = 10\r\n"
    "Class Box\r\n"
    "  Public n\r\n"
    "  Public Function Bump()\r\n"
    "    n = n + Stride : count = count + 1 : Bump = n & \"/\" & count\r\n"
    "  End Function\r\n"
    "End Class\r\n"
    "Set held = New Box : held.n = 0\r\n"
    "Function Tick() : count = count + 1 : Tick = count : End Function\r\n"
    "Function Bump() : Bump = held.Bump() : End Function\r\n";

TEST(ProgramTest, EnginesSharingCodeKeepTheirOwnVariables) {
    std::shared_ptr<const Program> program = Program::Compile(kCounter);
    auto a = std::make_unique<Engine>();
    Engine b;
    a->AddProgram(program);
    b.AddProgram(program);
    EXPECT_EQ(text(a->Run("Tick")), "11");
    EXPECT_EQ(text(a->Run("Tick")), "12");
    EXPECT_EQ(text(a->Run("Bump")), "2/13");
    EXPECT_EQ(text(b.Run("Tick")), "11");
    EXPECT_EQ(text(b.Run("Bump")), "2/12");
    // Code added to one engine afterwards is that engine's alone.
    a->AddCode("Function Twice() : Twice = Tick() + Tick() : End Function\r\nExecuteGlobal \"Dim extra\"\r\n");
    EXPECT_EQ(text(a->Run("Twice")), "29");
    EXPECT_THROW(b.Run("Twice"), ScriptError);
    // The code outlives the engines that took it and the handle it was made with.
    a.reset();
    program.reset();
    EXPECT_EQ(text(b.Run("Tick")), "13");
}

// An object made by one engine's code and called from another's reads its own engine's
// variables, whatever the other engine's code declared under the same numbers, and however often
// the same place calls it: from other code, from code of its own next to the object's text, and
// from the one program both engines took, which reads the caller's variables again once the
// object's method is done.
TEST(ProgramTest, AnObjectRunsInItsOwnEnginesVariablesWhenAnotherEngineCallsIt) {
    const std::string ask =
        "Function Pass(o) : Set Pass = o : End Function\r\n"
        "Function Ask(o)\r\n"
        "  Dim k : For k = 1 To 2 : Ask = Ask & o.Bump() & \" \" & Pass(o).Bump() & \" \" & count & \";\" : Next\r\n"
        "End Function\r\n";
    enum Caller { OtherCode, OwnCodeBesideTheText, OneProgram };
    for (const Caller kind : {OtherCode, OwnCodeBesideTheText, OneProgram}) {
        SCOPED_TRACE(kind);
        std::shared_ptr<const Program> counter = Program::Compile(kCounter + (kind == OneProgram ? ask : ""));
        Engine maker;
        maker.AddProgram(counter);
        maker.AddCode("Function TheBox() : Set TheBox = held : End Function\r\n");
        Engine caller;
        if (kind == OtherCode) {
            caller.AddProgram(
                Program::Compile("Dim first, second, count, fourth, fifth, sixth\r\ncount = 500\r\n" + ask));
        } else {
            caller.AddProgram(kind == OneProgram ? counter : Program::Compile(kCounter));
            caller.AddCode("count = 500\r\n" + (kind == OneProgram ? "" : ask));
        }
        Variant args[] = {maker.Run("TheBox")};
        EXPECT_EQ(text(caller.Run("Ask", args)), "2/11 4/12 500;6/13 8/14 500;");
        EXPECT_EQ(text(maker.Run("Tick")), "15");
        if (kind != OtherCode) {
            EXPECT_EQ(text(caller.Run("Tick")), "501");
        }
    }
}

// Global names in the shapes the engine's own code reads in place (whole-number arithmetic,
// elements, comparisons, loop counters, constants, undeclared names) give shared code the same
// answers, each engine on its own variables.
TEST(ProgramTest, SharedCodeReadsAndWritesGlobalsAsCodeCompiledInTheEngine) {
    const char* const texts[] = {
        "Dim s, i, j\r\n"
        "Function Main()\r\n"
        "  For i = 1 To 30 : For j = 1 To 7\r\n"
        "    s = (s + i * 3 + (j Mod 7) + (i \\ 5)) Mod 1003\r\n"
        "  Next : Next\r\n"
        "  Main = s & \" \" & i\r\n"
        "End Function\r\n",
        "Dim g(6, 6), r, i, j, s\r\n"
        "Function Main()\r\n"
        "  For r = 1 To 3 : For i = 1 To 6 : For j = 1 To 6\r\n"
        "    g(i, j) = (g(i, j) * 3 + i * j + r) Mod 97\r\n"
        "  Next : Next : Next\r\n"
        "  For i = 1 To 6 : s = s + g(i, i) + g(i, 7 - i) : Next\r\n"
        "  Main = s & \" \" & g(2, 3)\r\n"
        "End Function\r\n",
        "Dim s, code\r\n"
        "Const Top = 50\r\n"
        "Function Main()\r\n"
        "  Dim k\r\n"
        "  For k = 1 To 40\r\n"
        "    code = k Mod 5\r\n"
        "    Select Case code\r\n"
        "      Case 0: s = s + 1\r\n"
        "      Case 1, 2: s = s + code * 7\r\n"
        "      Case Else: s = s - 1\r\n"
        "    End Select\r\n"
        "    If s > Top Then s = s - Top\r\n"
        "  Next\r\n"
        "  Main = s & \" \" & (code = Top Mod 5)\r\n"
        "End Function\r\n",
        // A text where a number is expected, a procedure's name read as a value, a name never
        // declared, an array grown.
        "Dim t, kept()\r\n"
        "t = \"7\" : ReDim kept(4)\r\n"
        "Function Main()\r\n"
        "  t = t + 1 : ReDim Preserve kept(UBound(kept) + 1) : kept(1) = kept(1) + t\r\n"
        "  Main = t * 3 & \" \" & (Ask + 1) & \" \" & kept(1) & \" \" & UBound(kept) & \" \" & IsEmpty(never)\r\n"
        "End Function\r\n"
        "Function Ask() : Ask = t : End Function\r\n",
        // Objects and texts held by globals, globals passed by reference, a dictionary's keys.
        "Dim d, key, s, o, n\r\n"
        "Set d = CreateObject(\"Scripting.Dictionary\")\r\n"
        "Class Box\r\n"
        "  Public v\r\n"
        "  Public Function Twice() : Twice = v * 2 : End Function\r\n"
        "End Class\r\n"
        "Sub Bump(x) : x = x + 1 : End Sub\r\n"
        "Function Main()\r\n"
        "  key = \"k\" & n : If Not d.Exists(key) Then d.Add key, n\r\n"
        "  s = s & key & \"=\" & d(key) & \";\"\r\n"
        "  Set o = New Box : o.v = n : n = n + o.Twice() + 1\r\n"
        "  Bump n : Bump o.v\r\n"
        "  Main = s & \" \" & n & \" \" & o.v & \" \" & d.Count & \" \" & o.Twice\r\n"
        "End Function\r\n",
    };
    for (const char* source : texts) {
        SCOPED_TRACE(source);
        Engine own;
        own.AddCode(source);
        std::shared_ptr<const Program> program = Program::Compile(source);
        Engine a, b;
        a.AddProgram(program);
        b.AddProgram(program);
        const std::string first = text(own.Run("Main"));
        EXPECT_EQ(text(a.Run("Main")), first);
        const std::string second = text(own.Run("Main"));
        EXPECT_EQ(text(a.Run("Main")), second);
        EXPECT_EQ(text(b.Run("Main")), first);
    }
}

// Engines made one after another (where a new one may take the place of one gone) and engines
// that take turns each run the shared code on their own variables; an object the host added
// before is one of the code's names.
TEST(ProgramTest, EnginesTakingTurnsAndEnginesMadeAnewRunOnTheirOwnVariables) {
    std::shared_ptr<const Program> program = Program::Compile(kCounter);
    for (int k = 0; k < 8; ++k) {
        auto e = std::make_unique<Engine>();
        e->AddProgram(program);
        EXPECT_EQ(text(e->Run("Tick")), "11");
        EXPECT_EQ(text(e->Run("Bump")), "2/12");
    }
    Engine a, b;
    a.AddProgram(program);
    b.AddProgram(program);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(text(a.Run("Tick")), std::to_string(10 + 2 * k - 1));
        EXPECT_EQ(text(a.Run("Tick")), std::to_string(10 + 2 * k));
        EXPECT_EQ(text(b.Run("Tick")), std::to_string(10 + k));
    }

    class Host final : public Object {
    public:
        std::string typeName() const override { return "Host"; }
        bool invoke(Invoke, std::string_view name, std::span<Variant>, Variant& result) override {
            if (name != "size") return false;
            result = Variant::integer(7);
            return true;
        }

    protected:
        void lastRelease() noexcept override {}
    } host;
    host.retain();
    Engine withHost;
    withHost.AddObject("Host", &host);
    withHost.AddProgram(Program::Compile("Dim n\r\nn = Host.Size * 2\r\nFunction Twice() : Twice = n + Host.Size : End Function\r\n"));
    EXPECT_EQ(text(withHost.Run("Twice")), "21");
    EXPECT_THROW(withHost.AddProgram(program), std::logic_error);
}

// Whether a procedure of shared code is self-contained is told by the procedures the engine asked
// holds under the names it calls, whichever engine ran the code last.
TEST(ProgramTest, EachEngineSeesThroughTheProceduresItHolds) {
    std::shared_ptr<const Program> program = Program::Compile(
        "Dim calls\r\nFunction g(x) : g = x(1) : End Function\r\nFunction f(a) : f = g(a) : End Function\r\n");
    Engine plain, redefined;
    plain.AddProgram(program);
    redefined.AddProgram(program);
    redefined.AddCode("Function g(x) : calls = calls + 1 : g = x(1) : End Function\r\n");
    Variant args[] = {Variant::newArray({{1, 2}})};
    redefined.Run("f", args);
    EXPECT_TRUE(plain.IsSelfContained("f"));
    ASSERT_TRUE(plain.ArgumentsRead("f"));
    EXPECT_EQ(plain.ArgumentsRead("f")->front().cells, std::vector<std::vector<int>>{{1}});
    EXPECT_FALSE(redefined.IsSelfContained("f"));
    EXPECT_FALSE(redefined.ArgumentsRead("f"));
}

TEST(ProgramTest, ATextThatDoesNotCompileFailsAsAddCodeFails) {
    for (const char* broken : {"Function f(\r\n", "x = 1\r\nIf x Then\r\n", "Dim a\r\nDim a\r\n"}) {
        SCOPED_TRACE(broken);
        int number = 0, line = 0;
        std::string description;
        try {
            Engine().AddCode(broken);
        } catch (const ScriptError& e) {
            number = e.number();
            line = e.line();
            description = e.description();
        }
        ASSERT_NE(number, 0);
        try {
            Program::Compile(broken);
            ADD_FAILURE() << "compiled";
        } catch (const ScriptError& e) {
            EXPECT_TRUE(e.isCompileError());
            EXPECT_EQ(e.number(), number);
            EXPECT_EQ(e.line(), line);
            EXPECT_EQ(e.description(), description);
        }
    }
}

}  // namespace
