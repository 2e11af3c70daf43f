// Code compiled once and taken by many engines: each engine keeps its own variables, and runs as
// it would had it compiled the text itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "vbscript/Engine.h"
#include "vbscript/Program.h"

using namespace quorvel::vbs;

namespace {

std::string text(const Variant& v) { return v.toUtf8(); }

const char* const kCounter =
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
// variables, whatever the other engine's code declared under the same numbers.
TEST(ProgramTest, AnObjectRunsInItsOwnEnginesVariablesWhenAnotherEngineCallsIt) {
    Engine maker;
    maker.AddProgram(Program::Compile(kCounter));
    maker.AddCode("Function TheBox() : Set TheBox = held : End Function\r\n");
    Engine caller;
    caller.AddProgram(
        Program::Compile("Dim first, second, count, fourth, fifth, sixth\r\ncount = 500\r\n"
                         "Function Ask(o) : Ask = o.Bump() & \" \" & count : End Function\r\n"));
    Variant args[] = {maker.Run("TheBox")};
    EXPECT_EQ(text(caller.Run("Ask", args)), "2/11 500");
    EXPECT_EQ(text(maker.Run("Tick")), "12");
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
