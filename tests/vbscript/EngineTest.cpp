#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "vbscript/Engine.h"
#include "platform/ScriptClock.h"

using namespace quorvel::vbs;
using quorvel::ScriptClock;

namespace {

std::string text(const Variant& v) { return v.toUtf8(); }

Variant num(int n) { return Variant::integer(static_cast<std::int16_t>(n)); }

// The twelve input arrays a skill script receives, with the game's bounds.
struct GameArrays {
    Variant personVS = Variant::newArray({{1, 2}, {1, 3}, {1, 4}, {1, 30}, {1, 11}});
    Variant pageCardNumVS = Variant::newArray({{1, 4}, {1, 6}});
    Variant pagetotVS = Variant::newArray({{1, 2}, {1, 5}});
    Variant buffVSF = Variant::newArray({{1, 2}, {1, 3}, {1, 1}, {1, 2}});
    Variant buffVSS = Variant::newArray({{1, 2}, {1, 3}, {1, 1}});
    Variant ckVSS = Variant::newArray({{1, 8}, {1, 3}});
    Variant ckVSF = Variant::newArray({{1, 8}, {1, 1}});
    Variant atkingVSF = Variant::newArray({{1, 2}, {1, 3}, {1, 2}});
    Variant atkingVSS = Variant::newArray({{0, 20}});
    Variant statusVS = Variant::newArray({{1, 2}, {1, 3}, {1, 2}});
    Variant buffNum = Variant::newArray({{1, 2}});
    Variant stageNum = Variant::newArray({{1, 1}});

    // In the order of the atking entry function, after oNs.
    std::vector<Variant*> atkingOrder() {
        return {&personVS, &pageCardNumVS, &pagetotVS, &buffVSF, &buffVSS, &ckVSS, &ckVSF, &atkingVSF, &atkingVSS,
                &statusVS, &stageNum};
    }
    Variant* byName(const std::string& n) {
        static const char* names[] = {"ZRTPersonVS", "ZRTPageCardNumVS", "AtkingPagetotVS", "ZRTPersonBuffVSF",
                                      "ZRTPersonBuffVSS", "AtkingckVSS", "AtkingckVSF", "ZRTAtkingVSF",
                                      "ZRTAtkingVSS", "ZRTActualStatusVS", "ZRTVSBuffNum", "ZRTVSStageNum"};
        Variant* all[] = {&personVS, &pageCardNumVS, &pagetotVS, &buffVSF, &buffVSS, &ckVSS, &ckVSF, &atkingVSF,
                          &atkingVSS, &statusVS, &buffNum, &stageNum};
        for (int i = 0; i < 12; ++i) {
            if (n == names[i]) return all[i];
        }
        return nullptr;
    }
};

// A host object in the single-object convention: two properties and GetArray by exact name.
class WineObj final : public Object {
public:
    explicit WineObj(GameArrays& a) : arrays(a) {}
    std::string typeName() const override { return "clsWineobj"; }
    bool invoke(Invoke kind, std::string_view name, std::span<Variant> args, Variant& result) override {
        if (name == "ons" || name == "opersontype") {
            Variant& slot = name == "ons" ? oNs : oPersonType;
            if (kind == Invoke::Let) slot = args.back();
            else result = slot;
            return true;
        }
        if (name == "getarray" && args.size() == 1) {
            Variant* a = arrays.byName(args[0].toUtf8());
            if (a) result = *a;
            return true;
        }
        return false;
    }
    GameArrays& arrays;
    Variant oNs = num(0);
    Variant oPersonType = num(0);

protected:
    void lastRelease() noexcept override {}
};

std::string crlf(const std::string& lf) {
    std::string out;
    for (char c : lf) {
        if (c == '\n') out += "\r\n";
        else out += c;
    }
    return out;
}

const char* kSkillScript = R"(
Dim runs
Function main(n)
  Select Case n
    Case 1: main = "SKILL-A"
    Case 2: main = "1#99"
    Case 3: main = "猛擊#"
    Case Else: main = ""
  End Select
End Function
Function atking(oNs, ZRTPersonVS, ZRTPageCardNumVS, AtkingPagetotVS, ZRTPersonBuffVSF, ZRTPersonBuffVSS, AtkingckVSS, AtkingckVSF, ZRTAtkingVSF, ZRTAtkingVSS, ZRTActualStatusVS, ZRTVSStageNum)
  runs = runs + 1
  ZRTAtkingVSS(20) = "seen"
  atking = "ATKADD,1," & ZRTAtkingVSF(1, 1, 1) & "," & AtkingPagetotVS(2, 5) & "," & UBound(ZRTPersonVS, 5) & "," & runs & "," & oNs
End Function
)";

const char* kWineWrapper =
    "Function WineEntryPoint(wineObj)\r\n"
    "WineEntryPoint = atking(wineObj.oNs, wineObj.GetArray(\"ZRTPersonVS\"), wineObj.GetArray(\"ZRTPageCardNumVS\"), "
    "wineObj.GetArray(\"AtkingPagetotVS\"), wineObj.GetArray(\"ZRTPersonBuffVSF\"), "
    "wineObj.GetArray(\"ZRTPersonBuffVSS\"), wineObj.GetArray(\"AtkingckVSS\"), wineObj.GetArray(\"AtkingckVSF\"), "
    "wineObj.GetArray(\"ZRTAtkingVSF\"), wineObj.GetArray(\"ZRTAtkingVSS\"), wineObj.GetArray(\"ZRTActualStatusVS\"), "
    "wineObj.GetArray(\"ZRTVSStageNum\"))\r\n"
    "End Function";

}  // namespace

TEST(EngineTest, MainAnswersTextsAndAtkingSeesArraysByReference) {
    Engine e;
    e.AddCode(crlf(kSkillScript));
    EXPECT_EQ(text(e.Run("main", {num(1)})), "SKILL-A");
    EXPECT_EQ(text(e.Run("MAIN", {num(3)})), "猛擊#");
    EXPECT_EQ(text(e.Run("main", {num(7)})), "");

    GameArrays g;
    g.atkingVSF.at({1, 1, 1}) = num(12);
    g.pagetotVS.at({2, 5}) = Variant::doubleValue(2.5);
    std::vector<Variant> args{num(99)};
    for (Variant* a : g.atkingOrder()) args.push_back(*a);
    EXPECT_EQ(text(e.Run("atking", args)), "ATKADD,1,12,2.5,11,1,99");
    // The script wrote into the caller's array, and its module-level counter survives the run.
    EXPECT_EQ(text(args[9].at({20})), "seen");
    EXPECT_EQ(text(e.Run("atking", args)), "ATKADD,1,12,2.5,11,2,99");
}

TEST(EngineTest, WineWrapperCallsTheEntryThroughTheHostObject) {
    Engine e;
    e.AddCode(crlf(kSkillScript));
    e.AddCode(kWineWrapper);
    GameArrays g;
    g.atkingVSF.at({1, 1, 1}) = num(7);
    WineObj obj(g);
    obj.oNs = num(45);
    Variant arg = Variant::object(&obj);
    std::vector<Variant> args{arg};
    EXPECT_EQ(text(e.Run("WineEntryPoint", args)), "ATKADD,1,7,,11,1,45");
}

TEST(EngineTest, ArraysWithAnyBoundsAndRanksAreWrittenInPlace) {
    Engine e;
    e.AddCode("Sub Fill(a, b)\n a(-2, 5) = \"x\"\n b(1, 1, 1, 1, 1) = a(-2, 5) & LBound(a, 1) & UBound(a, 2)\nEnd Sub\n"
              "Sub Grow(a)\n ReDim Preserve a(3)\n a(3) = 9\nEnd Sub\n");
    std::vector<Variant> args{Variant::newArray({{-2, 0}, {5, 7}}), Variant::newArray({{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}})};
    e.Run("Fill", args);
    EXPECT_EQ(text(args[0].at({-2, 5})), "x");
    EXPECT_EQ(text(args[1].at({1, 1, 1, 1, 1})), "x-27");
    std::vector<Variant> one{Variant::newArray({{0, 1}})};
    e.Run("Grow", one);
    EXPECT_EQ(text(one[0].at({3})), "9");
}

TEST(EngineTest, ErrorsCarryNumberDescriptionAndLine) {
    Engine e;
    try {
        e.AddCode("Dim x\nx = 1\nIf x Then\n");
        FAIL() << "compiled";
    } catch (const ScriptError& err) {
        EXPECT_TRUE(err.isCompileError());
        EXPECT_GT(err.number(), 1000);
    }
    e.AddCode("Function f(n)\n  f = 10 / n\nEnd Function\nFunction g(a)\n  g = a(5)\nEnd Function\n");
    struct Case {
        const char* name;
        Variant arg;
        int number;
        std::string description;
        int line;
    } cases[] = {
        {"f", num(0), 11, "Division by zero", 2},
        {"f", Variant::fromUtf8("abc"), 13, "Type mismatch", 2},
        {"g", Variant::newArray({{0, 2}}), 9, "Subscript out of range", 5},
    };
    for (auto& c : cases) {
        try {
            e.Run(c.name, {c.arg});
            ADD_FAILURE() << c.name << " did not fail";
        } catch (const ScriptError& err) {
            EXPECT_FALSE(err.isCompileError());
            EXPECT_EQ(err.number(), c.number);
            EXPECT_EQ(err.description(), c.description);
            EXPECT_EQ(err.line(), c.line);
        }
    }
    EXPECT_THROW(e.Run("missing"), ScriptError);
    EXPECT_THROW(e.Run("f", {num(1), num(2)}), ScriptError);
}

TEST(EngineTest, StateLastsUntilResetAndCodeAccumulates) {
    Engine e;
    e.AddCode("Dim count\nFunction Bump()\n count = count + 1\n Bump = count\nEnd Function\n");
    e.AddCode("Function Twice()\n Twice = Bump() * 2\nEnd Function\n");
    EXPECT_EQ(text(e.Run("Bump")), "1");
    EXPECT_EQ(text(e.Run("Twice")), "4");
    e.Reset();
    EXPECT_THROW(e.Run("Bump"), ScriptError);
    e.AddCode("Function Bump()\n Bump = count\nEnd Function\n");
    EXPECT_EQ(text(e.Run("Bump")), "");
}

// Each level of this recursion sits inside an expression nested nearly as deeply as the compiler
// allows, so it takes far more native stack per level than plain recursion: it must still end
// in "Out of stack space", whether by the depth limit or by the stack the engine owns, also when
// the recursion goes through Eval or Execute.
TEST(EngineTest, DeepRecursionThroughNestedExpressionsEndsInOutOfStackSpace) {
    std::string nested = "Down(n + 1)";
    for (int k = 0; k < 40; ++k) nested = "(1 + " + nested + ")";
    const std::string codes[] = {
        "Function Down(n)\n Down = " + nested + "\nEnd Function\n",
        // Inside its own Eval or Execute text a function's name is its result: the text calls
        // back through a second function.
        "Function Down(n)\n Down = Twin(n)\nEnd Function\n"
        "Function Twin(n)\n Twin = Eval(\"" + nested + "\")\nEnd Function\n",
        "Function Down(n)\n Down = Twin(n)\nEnd Function\n"
        "Function Twin(n)\n Execute \"Twin = " + nested + "\"\nEnd Function\n",
    };
    for (const std::string& code : codes) {
        Engine e;
        e.SetTimeout(std::chrono::minutes(10));  // the depth is the point here, not the clock
        e.AddCode(code);
        try {
            e.Run("Down", {num(0)});
            ADD_FAILURE() << code << " returned";
        } catch (const ScriptError& err) {
            EXPECT_EQ(err.number(), 28) << code;
        }
        // The engine is still usable afterwards, at ordinary depths.
        e.AddCode("Function Sum(n)\n If n = 0 Then Sum = 0 Else Sum = n + Sum(n - 1)\nEnd Function\n");
        EXPECT_EQ(text(e.Run("Sum", {num(100)})), "5050");
    }
}

TEST(EngineTest, EndlessLoopAndDeepRecursionEndInErrors) {
    Engine e;
    e.SetTimeout(std::chrono::milliseconds(50));
    e.AddCode("Sub Spin()\n On Error Resume Next\n Do\n Loop\nEnd Sub\nFunction Down(n)\n Down = Down(n + 1)\nEnd Function\n"
              "Function Grow()\n Dim s\n s = \"x\"\n Do\n s = s & s\n Loop\nEnd Function\n");
    try {
        e.Run("Spin");
        FAIL();
    } catch (const ScriptError& err) {
        EXPECT_EQ(err.number(), 6000);
    }
    // These two must end in their own errors, not the time-out: a generous one keeps a loaded
    // machine from turning them into time-outs.
    e.SetTimeout(std::chrono::milliseconds(120000));
    try {
        e.Run("Down", {num(0)});
        FAIL();
    } catch (const ScriptError& err) {
        EXPECT_EQ(err.number(), 28);
    }
    try {
        e.Run("Grow");
        FAIL();
    } catch (const ScriptError& err) {
        EXPECT_EQ(err.number(), 14);
    }
    // The engine is still usable afterwards.
    e.AddCode("Function One()\n One = 1\nEnd Function\n");
    EXPECT_EQ(text(e.Run("one")), "1");
}

TEST(EngineTest, OnlyTheDictionaryCanBeCreatedAndMsgBoxGoesToTheHost) {
    Engine e;
    std::vector<std::string> shown;
    e.SetMessageBoxHandler([&](const std::string& s) { shown.push_back(s); });
    e.AddCode("Function Probe(id)\n Set o = CreateObject(id)\n Probe = TypeName(o)\nEnd Function\n"
              "Sub Say()\n MsgBox \"hi\"\nEnd Sub\n");
    EXPECT_EQ(text(e.Run("Probe", {Variant::fromUtf8("Scripting.Dictionary")})), "Dictionary");
    for (const char* id : {"Scripting.FileSystemObject", "WScript.Shell", "MSXML2.XMLHTTP", "ADODB.Stream"}) {
        try {
            e.Run("Probe", {Variant::fromUtf8(id)});
            ADD_FAILURE() << id;
        } catch (const ScriptError& err) {
            EXPECT_EQ(err.number(), 429) << id;
        }
    }
    e.Run("Say");
    EXPECT_EQ(shown, std::vector<std::string>{"hi"});
}

// The four wrapper lines the game adds in the single-object convention, each calling an entry
// of its kind with the arrays taken out of the host object by name.
TEST(EngineTest, EveryWrapperKindCompilesAndPassesItsArguments) {
    const std::string get = "wineObj.GetArray(\"";
    auto arr = [&](const char* n) { return get + n + "\")"; };
    struct Kind {
        std::string entry;
        std::string line;
    } kinds[] = {
        {"Function passive(oNs, a, b, c, d, e, f, g, h, i, j, oPersonType, k)\r\n passive = oNs & \",\" & oPersonType & \",\" & UBound(i) & \",\" & k(1)\r\nEnd Function\r\n",
         "WineEntryPoint = passive(wineObj.oNs, " + arr("ZRTPersonVS") + ", " + arr("ZRTPageCardNumVS") + ", " +
             arr("AtkingPagetotVS") + ", " + arr("ZRTPersonBuffVSF") + ", " + arr("ZRTPersonBuffVSS") + ", " +
             arr("AtkingckVSS") + ", " + arr("AtkingckVSF") + ", " + arr("ZRTAtkingVSF") + ", " + arr("ZRTAtkingVSS") +
             ", " + arr("ZRTActualStatusVS") + ", wineObj.oPersonType, " + arr("ZRTVSStageNum") + ")"},
        {"Function ActualStatus(oNs, a, b, c, d, e, f, g, oPersonType, k)\r\n ActualStatus = oNs & \",\" & oPersonType & \",\" & UBound(g) & \",\" & k(1)\r\nEnd Function\r\n",
         "WineEntryPoint = ActualStatus(wineObj.oNs, " + arr("ZRTPersonVS") + ", " + arr("ZRTPageCardNumVS") + ", " +
             arr("AtkingPagetotVS") + ", " + arr("ZRTPersonBuffVSF") + ", " + arr("ZRTPersonBuffVSS") + ", " +
             arr("ZRTAtkingVSF") + ", " + arr("ZRTAtkingVSS") + ", wineObj.oPersonType, " + arr("ZRTVSStageNum") + ")"},
        {"Function buff(oNs, a, b, g, n, oPersonType, k)\r\n buff = oNs & \",\" & oPersonType & \",\" & UBound(g) & \",\" & k(1) & n(2)\r\nEnd Function\r\n",
         "WineEntryPoint = buff(wineObj.oNs, " + arr("AtkingPagetotVS") + ", " + arr("ZRTAtkingVSF") + ", " +
             arr("ZRTAtkingVSS") + ", " + arr("ZRTVSBuffNum") + ", wineObj.oPersonType, " + arr("ZRTVSStageNum") + ")"},
    };
    for (auto& k : kinds) {
        Engine e;
        e.AddCode(k.entry);
        e.AddCode("Function WineEntryPoint(wineObj)\r\n" + k.line + "\r\nEnd Function");
        GameArrays g;
        g.stageNum.at({1}) = num(46);
        g.buffNum.at({2}) = num(3);
        WineObj obj(g);
        obj.oNs = num(12);
        obj.oPersonType = num(2);
        std::vector<Variant> args{Variant::object(&obj)};
        std::string want = "12,2,20,46" + std::string(k.entry.rfind("Function buff", 0) == 0 ? "3" : "");
        EXPECT_EQ(text(e.Run("WineEntryPoint", args)), want) << k.entry;
    }
}

TEST(EngineTest, HostObjectErrorsAndUnknownMembersReachTheScript) {
    GameArrays g;
    WineObj obj(g);
    Engine e;
    e.AddCode("Function Probe(o)\r\n On Error Resume Next\r\n x = o.NoSuchThing\r\n Probe = Err.Number & \" \" & IsEmpty(o.GetArray(\"zrtpersonvs\"))\r\nEnd Function\r\n");
    std::vector<Variant> args{Variant::object(&obj)};
    // An unknown member is error 438; a name in other letter case is not one of the twelve.
    EXPECT_EQ(text(e.Run("Probe", args)), "438 True");
}

// The game hands in 16-bit Integers, Longs, Doubles, texts and Empty; each keeps its subtype in the
// script, a scalar argument is by reference like an array, and Integer arithmetic still grows
// into Long.
TEST(EngineTest, ScalarArgumentsKeepTheirSubtypesAndAreByReference) {
    Engine e;
    e.AddCode("Function Kinds(i, l, d, s, m)\n"
              " Kinds = VarType(i) & VarType(l) & VarType(d) & VarType(s) & VarType(m) & \" \" & TypeName(i + 1) & \" \" & (i + 1) & \" \" & (l + d) & s & IsEmpty(m)\n"
              " i = -1\n s = s & s\n m = \"set\"\nEnd Function\n");
    std::vector<Variant> args{num(32767), Variant::longValue(70000), Variant::doubleValue(0.5), Variant::fromUtf8("猛"),
                              Variant()};
    EXPECT_EQ(text(e.Run("Kinds", args)), "23580 Long 32768 70000.5猛True");
    EXPECT_EQ(args[0].type(), VarType::Integer);
    EXPECT_EQ(text(args[0]), "-1");
    EXPECT_EQ(text(args[3]), "猛猛");
    EXPECT_EQ(text(args[4]), "set");
}

// A host object as the script sees it: property reads and writes, Set of an object, method calls
// with arguments in an expression and as a statement.
TEST(EngineTest, HostObjectPropertiesAndMethodsReachTheHost) {
    struct Recorder final : Object {
        std::vector<std::string> calls;
        Variant value = num(1);
        std::string typeName() const override { return "Recorder"; }
        bool invoke(Invoke kind, std::string_view name, std::span<Variant> args, Variant& result) override {
            static const char* kinds[] = {"get", "let", "set", "call"};
            std::string line = std::string(kinds[static_cast<int>(kind)]) + " " + std::string(name);
            for (auto& a : args) line += " " + (a.type() == VarType::Object ? std::string("object") : a.toUtf8());
            calls.push_back(line);
            if (name == "value") {
                if (kind == Invoke::Let) value = args.back();
                result = value;
                return true;
            }
            if (name == "add" && args.size() == 2) {
                result = Variant::longValue(static_cast<std::int32_t>(args[0].toUtf8().size() + args[1].toUtf8().size()));
                return true;
            }
            return name == "link" || name == "ping";
        }

    protected:
        void lastRelease() noexcept override {}
    } host;
    Engine e;
    e.AddObject("Host", &host);
    e.AddCode("Function Use()\n Host.Value = Host.Value + 41\n Set Host.Link = Host\n Host.Ping 7, \"x\"\n"
              " Use = Host.Add(\"ab\", 123) & \" \" & TypeName(Host) & \" \" & Host.VALUE\nEnd Function\n");
    EXPECT_EQ(text(e.Run("Use")), "5 Recorder 42");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"get value", "let value 42", "set link object", "call ping 7 x",
                                                    "get add ab 123", "get value"}));
}

// The time-out also ends top-level code that never returns, and the engine stays usable.
TEST(EngineTest, TimeOutStopsTopLevelCodeToo) {
    Engine e;
    e.SetTimeout(std::chrono::milliseconds(20));
    try {
        e.AddCode("Dim n\nDo\n n = n + 1\nLoop\n");
        FAIL() << "returned";
    } catch (const ScriptError& err) {
        EXPECT_EQ(err.number(), 6000);
        EXPECT_EQ(err.description(), "Script timed out");
    }
    e.AddCode("Function Two()\n Two = 2\nEnd Function\n");
    EXPECT_EQ(text(e.Run("Two")), "2");
}

// The host looks in on its own affairs while script code runs on its thread (a window answering
// its close box): again and again while a run computes, and as one short run follows another. The
// runs' time-outs are on the clock the host hands the engines, the script clock, which stands
// still while the host looks in: here its first look takes twice the run's time-out, and the run,
// which works until six and a half seconds have passed on the wall clock, still ends with its
// answer.
TEST(EngineTest, TheHostLooksInWhileScriptsRunOnItsOwnTime) {
    static constexpr RunClock kScriptClock{&ScriptClock::now, &ScriptClock::runStarts};
    // Process-wide: taken back however the test ends, for the tests after it.
    struct TakenBack {
        ~TakenBack() {
            Engine::UseClock(nullptr);
            Engine::LookInDuringRuns(nullptr, {});
        }
    } takenBack;
    Engine::UseClock(&kScriptClock);
    Engine e;
    e.SetTimeout(std::chrono::seconds(3));
    e.AddCode("Function Work(s)\n Dim t\n t = Timer\n Do While Timer >= t And Timer < t + s\n Loop\n Work = 1\n"
              "End Function\n");
    int looks = 0;
    Engine::LookInDuringRuns(
        [&] {
            const ScriptClock::StandStill hostsOwn;
            if (++looks == 1) std::this_thread::sleep_for(std::chrono::seconds(6));
        },
        std::chrono::milliseconds(1));
    EXPECT_EQ(text(e.Run("Work", {Variant::doubleValue(6.5)})), "1");
    EXPECT_GT(looks, 1);
    // Between short runs too, once its time has come.
    const int before = looks;
    for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_EQ(text(e.Run("Work", {num(0)})), "1");
    }
    EXPECT_EQ(looks, before + 3);
    Engine::LookInDuringRuns(nullptr, {});
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    e.Run("Work", {num(0)});
    EXPECT_EQ(looks, before + 3) << "no look-in once the host has taken it back";
    // A run that starts while the host's clock stands still (script code reached from inside the
    // host's own affair) counts its time from there on: it still ends at its time-out.
    e.SetTimeout(std::chrono::milliseconds(300));
    {
        const ScriptClock::StandStill hostsOwn;
        EXPECT_THROW(e.Run("Work", {Variant::doubleValue(5)}), ScriptError);
    }
    e.SetTimeout(std::chrono::seconds(3));
    Engine::UseClock(nullptr);
    // On the steady clock a look-in's time is the runs' like any other.
    Engine::LookInDuringRuns([] { std::this_thread::sleep_for(std::chrono::seconds(4)); }, std::chrono::milliseconds(1));
    EXPECT_THROW(e.Run("Work", {Variant::doubleValue(0.1)}), ScriptError);
    Engine::LookInDuringRuns(nullptr, {});
}

// A text that does not compile names the line and the fault, and adds nothing to the engine.
TEST(EngineTest, CompileErrorCarriesLineAndDescription) {
    Engine e;
    try {
        e.AddCode("Function Ok()\r\n Ok = 1\r\nEnd Function\r\ny = (2\r\n");
        FAIL() << "compiled";
    } catch (const ScriptError& err) {
        EXPECT_TRUE(err.isCompileError());
        EXPECT_EQ(err.number(), 1006);
        EXPECT_EQ(err.description(), "Expected ')'");
        EXPECT_EQ(err.line(), 4);
    }
    EXPECT_THROW(e.Run("Ok"), ScriptError);
}

// Work on a huge text counts towards the time-out: a loop that searches one in every pass
// stops within a pass or two of the time-out, not after the thousands of passes that plain
// statement counting would let through between two looks at the clock.
TEST(EngineTest, TimeOutCountsWorkOnHugeTexts) {
    for (const char* pass : {"n = InStr(big, \"zz\")", "n = Space(8000000)", "n = UCase(big)", "n = Mid(big, 2, 1)",
                             "n = Split(big, \"zz\")"}) {
        Engine e;
        e.SetTimeout(std::chrono::milliseconds(1));
        e.AddCode(std::string("Dim passes\nFunction Scan()\n Dim big, n\n big = Space(8000000)\n Do\n  passes = passes + 1\n  ") +
                  pass + "\n Loop\nEnd Function\nFunction PassCount()\n PassCount = passes\nEnd Function\n");
        try {
            e.Run("Scan");
            ADD_FAILURE() << pass << " returned";
        } catch (const ScriptError& err) {
            EXPECT_EQ(err.number(), 6000) << pass;
        }
        e.SetTimeout(std::chrono::milliseconds(10000));
        EXPECT_LT(std::stoi(text(e.Run("PassCount"))), 500) << pass;
    }
}

// An array handed in by reference is the one the script reads and writes: the caller's storage
// stays the same block, however often the script writes into it.
TEST(EngineTest, ArrayArgumentsAreNotCopied) {
    Engine e;
    e.AddCode("Sub Fill(a)\n Dim i\n For i = 1 To UBound(a)\n  a(i) = i * 2\n Next\nEnd Sub\n");
    std::vector<Variant> args{Variant::newArray({{1, 1000}})};
    const void* storage = args[0].rawArray();
    e.Run("Fill", args);
    EXPECT_EQ(static_cast<const void*>(args[0].rawArray()), storage);
    EXPECT_EQ(text(args[0].at({1000})), "2000");
}

namespace {

// A procedure counts as self-contained only when a repeated call can neither answer otherwise
// nor leave a trace another run could see.
TEST(EngineTest, SelfContainedProceduresReachOnlyTheirOwnVariables) {
    struct Case {
        const char* body;
        bool self;
    };
    const Case cases[] = {
        {"Select Case n\r\n Case 1: f = \"A\"\r\n Case 2: f = \"99#45\"\r\nEnd Select", true},
        {"Dim i, a(3)\r\nFor i = 0 To 3: a(i) = Len(CStr(i)) * n: Next\r\nf = Join(Array(a(1), UBound(a)), \"#\")", true},
        {"If n > 1 Then f = Mid(\"abc\", n) Else f = vbCrLf", true},
        {"calls = calls + 1\r\nf = n", false},         // a script-level variable
        {"f = calls", false},                          // read: another run may change it
        {"f = g(n) & seven", true},                    // procedures of its own that keep to the same
        {"f = r(n)", true},                            // one that calls itself
        {"Dim t\r\nt = n\r\ns t\r\nf = t", true},        // one that changes the caller's own variable
        {"f = h(n)", false},                           // one that reads a script-level variable
        {"f = g(h(n))", false},
        {"f = g(n, 1)", false},                        // not as many arguments as it takes
        {"f = Rnd() * n", false},                      // random numbers
        {"f = Now", false},                            // the clock
        {"f = Eval(\"1\")", false},                    // code compiled at run time
        {"On Error Resume Next\r\nf = 1 / 0", false},  // Err is shared
        {"Set d = CreateObject(\"Scripting.Dictionary\")\r\nf = d.Count", false},
        {"MsgBox n", false},
        {"f = Timer * n", false},                         // the clock
        {"Randomize n\r\nf = n", false},                  // the random numbers' seed
        {"Execute \"f = 1\"", false},                     // code compiled at run time
        {"ExecuteGlobal \"calls = 1\"\r\nf = n", false},  // likewise, at the script level
        {"Dim o\r\nSet o = New Box\r\nf = n", false},     // a class
        {"f = Limit * n", false},                         // the script's own constant
        {"f = UCase(CStr(Rnd()))", false},                // a pure function of an impure value
    };
    for (const Case& c : cases) {
        Engine e;
        e.AddCode(std::string("Dim calls\r\nConst Limit = 3\r\nClass Box\r\nEnd Class\r\n") +
                  "Function g(x)\r\n g = x\r\nEnd Function\r\n"
                  "Function seven()\r\n seven = 7\r\nEnd Function\r\n"
                  "Function h(x)\r\n h = x + calls\r\nEnd Function\r\n"
                  "Function r(x)\r\n If x > 0 Then r = r(x - 1) + g(x) Else r = 0\r\nEnd Function\r\n"
                  "Sub s(x)\r\n x = x + 1\r\nEnd Sub\r\n"
                  "Function f(n)\r\n" + c.body + "\r\nEnd Function\r\n");
        EXPECT_EQ(e.IsSelfContained("F"), c.self) << c.body;
    }
    Engine e;
    e.AddCode("Dim x\r\n");
    EXPECT_FALSE(e.IsSelfContained("x"));
    EXPECT_FALSE(e.IsSelfContained("missing"));
}

// A host that keeps what it learnt of an engine's code (a procedure's answers) keeps it under the
// code stamp: any code compiled since, by the host or by the script at run time, or a reset,
// gives a stamp never seen before, in this engine or another; runs that compile nothing keep it.
TEST(EngineTest, TheCodeStampChangesWithTheCodeAndNeverComesBack) {
    std::set<std::uint64_t> seen;
    Engine e;
    Engine other;
    const auto fresh = [&seen](const Engine& engine) { return seen.insert(engine.CodeStamp()).second; };
    EXPECT_TRUE(fresh(e));
    EXPECT_TRUE(fresh(other));
    e.AddCode(
        "Dim k\r\nFunction main(n)\r\n main = n\r\nEnd Function\r\n"
        "Sub Swap()\r\n ExecuteGlobal \"Function main(n): main = n * 2: End Function\"\r\nEnd Sub\r\n"
        "Sub Look()\r\n k = Eval(\"1 + 1\")\r\nEnd Sub\r\n");
    EXPECT_TRUE(fresh(e));
    const std::uint64_t loaded = e.CodeStamp();
    EXPECT_EQ(text(e.Run("main", {Variant::integer(2)})), "2");
    EXPECT_EQ(e.CodeStamp(), loaded);
    e.Run("Swap");
    EXPECT_TRUE(fresh(e));
    EXPECT_EQ(text(e.Run("main", {Variant::integer(2)})), "4");
    e.Run("Look");
    EXPECT_TRUE(fresh(e));
    EXPECT_THROW(e.AddCode("Function main(n)\r\n main = \r\nEnd Function\r\n"), ScriptError);
    EXPECT_TRUE(fresh(e));
    e.Reset();
    EXPECT_TRUE(fresh(e));
    EXPECT_TRUE(fresh(Engine()));
}

// A host keeps a self-contained procedure's answers by the values it read: every value a call
// may read must be named, on every path, and a procedure that writes into an argument is left out.
TEST(EngineTest, ArgumentsReadNameEveryValueACallMayRead) {
    struct Case {
        const char* body;
        // per parameter a, b, c: "*" read whole ("!" also used other than by elements and bounds),
        // then the constant cells; "-": none kept
        const char* reads;
    };
    const Case cases[] = {
        {"f = a(1, 2) + b", "(1,2) | *! | "},
        {"If c(3) > 0 Then f = UBound(a, 1) Else f = c(2)", "* |  | (3)(2)"},
        {"Dim i\r\nFor i = 1 To 3: f = f & a(i, 1): Next", "* |  | "},  // a changing index reads it all
        {"f = a(1.5) & b(1)(2)", "* | (1) | "},
        {"Dim x\r\nFor Each x In c: f = x: Next", " |  | *!"},
        {"f = Join(a) & LBound(b, 1)", "*! | * | "},
        {"Dim x\r\nx = c: f = x(1)", " |  | *!"},
        {"Dim t(2)\r\nt(1) = b(1): f = t(1)", " | (1) | "},
        {"a(1) = 2", "-"},
        {"b = 1", "-"},
        {"ReDim c(3)", "-"},
        {"For a = 1 To 2: Next", "-"},
        {"Erase b", "-"},
        {"calls = calls + 1\r\nf = a(1)", "-"},  // not self-contained
        // Through the script's own procedures, as they read what they are handed.
        {"f = first(b) + cell(a, 2)", "* | (1) | "},
        {"f = copy(c)", " |  | *!"},
        {"Dim t(1)\r\nclear t\r\nf = t(1) + first(a)", "(1) |  | "},
        {"clear b", "-"},             // a procedure that writes into it
        {"bump b(1)\r\nf = b(1)", "-"},  // or into an element handed to it
        {"f = bumped(a(1, 2))", "-"},
        {"f = deep(a, 2)", "-"},      // one that calls itself with it
    };
    for (const Case& c : cases) {
        Engine e;
        e.AddCode(std::string("Dim calls\r\n") +
                  "Function first(x)\r\n first = x(1)\r\nEnd Function\r\n"
                  "Function cell(x, i)\r\n cell = x(i, 1)\r\nEnd Function\r\n"
                  "Function copy(x)\r\n copy = x\r\nEnd Function\r\n"
                  "Sub clear(x)\r\n x(1) = 0\r\nEnd Sub\r\n"
                  "Sub bump(x)\r\n x = x + 1\r\nEnd Sub\r\n"
                  "Function bumped(x)\r\n x = x + 1 : bumped = x\r\nEnd Function\r\n"
                  "Function deep(x, i)\r\n If i > 0 Then deep = deep(x, i - 1) Else deep = x(1)\r\nEnd Function\r\n"
                  "Function f(a, b, c)\r\n" + c.body + "\r\nEnd Function\r\n");
        const auto reads = e.ArgumentsRead("F");
        std::string got = "-";
        if (reads) {
            got.clear();
            for (const ArgumentReads& r : *reads) {
                if (&r != &reads->front()) got += " | ";
                if (r.whole) got += "*";
                if (r.escapes) got += "!";
                for (const auto& cell : r.cells) {
                    got += "(";
                    for (std::size_t k = 0; k < cell.size(); ++k) got += (k ? "," : "") + std::to_string(cell[k]);
                    got += ")";
                }
            }
        }
        EXPECT_EQ(got, c.reads) << c.body;
    }
    EXPECT_FALSE(Engine().ArgumentsRead("missing"));
}

// A host learns which elements a run read of the arrays it tagged, in the order they came: by a
// constant or a computed index, handed to a function, or through a procedure it is passed to;
// an untagged array is not reported, nor what For Each reads (a host that keeps answers by the
// reads must know from ArgumentsRead that the procedure walks no argument so). The tags go when
// the marks do, and a log too small for a run says it overflowed.
TEST(EngineTest, ReadMarksReportTheElementsARunReads) {
    struct Case {
        const char* body;
        const char* reads;  // tag:offset; a(i, j) lies at (i - 1) + 2 * (j - 1), b(i) at i - 1
    };
    const Case cases[] = {
        {"f = a(1, 2) + a(2, 1) + a(1, 2)", "1:2 1:1 1:2"},
        {"Dim i\r\nFor i = 1 To UBound(a, 2): f = f + a(1, i): Next", "1:0 1:2 1:4"},
        {"Dim i\r\nFor i = 1 To 3\r\n If a(2, i) > 21 Then Exit For\r\nNext\r\nf = i", "1:1 1:3"},
        {"Dim i\r\nFor i = 1 To 2\r\n If a(i, 3) = 23 Then f = f & \",\" & i\r\nNext", "1:4 1:5"},
        {"Dim i, j\r\nj = 2\r\nFor i = 2 To 1 Step -1: f = f + a(i, j): Next", "1:3 1:2"},
        {"f = Len(CStr(a(2, 2))) + b(3) + c(1)", "1:3 2:2"},
        {"f = g(a)", "1:5"},
        {"Dim x\r\nFor Each x In a: f = f + x: Next", ""},
        // Writes are no reads; a value that reads the element it replaces is one.
        {"a(1, 1) = 5: b(2) = f: a(2, 1) = a(2, 1) * 2 + 1: a(1, 3) = a(1, 3) & \"\"", "1:1 1:4"},
    };
    for (const Case& c : cases) {
        Engine e;
        e.AddCode(std::string("Function g(x)\r\n g = x(2, 3)\r\nEnd Function\r\nFunction f(a, b, c)\r\n") + c.body +
                  "\r\nEnd Function\r\n");
        std::vector<Variant> args{Variant::newArray({{1, 2}, {1, 3}}), Variant::newArray({{1, 3}}),
                                  Variant::newArray({{1, 1}})};
        for (int i = 1; i <= 2; ++i)
            for (int j = 1; j <= 3; ++j) args[0].at({i, j}) = Variant::integer(static_cast<std::int16_t>(10 * i + j));
        ElementReads log(16);
        {
            ReadMarks marks(log);
            marks.mark(*args[0].rawArray(), 1);
            marks.mark(*args[1].rawArray(), 2);
            e.Run("F", args);
        }
        std::string got;
        for (const ElementRead& r : log.reads())
            got += (got.empty() ? "" : " ") + std::to_string(r.tag) + ":" + std::to_string(r.offset);
        EXPECT_EQ(got, c.reads) << c.body;
        EXPECT_FALSE(log.overflowed()) << c.body;
        EXPECT_EQ(args[0].rawArray()->readTag, 0) << c.body;
        EXPECT_EQ(args[1].rawArray()->readTag, 0) << c.body;
    }

    Engine e;
    e.AddCode("Function f(a)\r\n f = a(1) + a(2) + a(3)\r\nEnd Function\r\n");
    std::vector<Variant> args{Variant::newArray({{1, 3}})};
    ElementReads log(2);
    {
        ReadMarks marks(log);
        marks.mark(*args[0].rawArray(), 7);
        e.Run("f", args);
    }
    EXPECT_EQ(log.reads().size(), 2U);
    EXPECT_TRUE(log.overflowed());
    // Without marks the same reads go nowhere.
    log.clear();
    e.Run("f", args);
    EXPECT_TRUE(log.reads().empty());
}

// The loops that walk a one-dimensional array by a local index read it the short way; a tagged
// array's reads are still all reported, in order, and the swap's writes are none.
TEST(EngineTest, ReadMarksSeeTheReadsOfALoopByALocalIndex) {
    Engine e;
    e.AddCode(
        "Function f(b)\r\n Dim i, j, t\r\n i = 1\r\n Do While b(i) < 3\r\n  i = i + 1\r\n Loop\r\n j = 1\r\n"
        " t = b(i)\r\n b(i) = b(j)\r\n b(j) = t\r\n f = t & b(i) & b(j)\r\nEnd Function\r\n");
    std::vector<Variant> args{Variant::newArray({{1, 3}})};
    for (int i = 1; i <= 3; ++i) args[0].at({i}) = Variant::integer(static_cast<std::int16_t>(i == 3 ? 5 : i));
    ElementReads log(16);
    Variant result;
    {
        ReadMarks marks(log);
        marks.mark(*args[0].rawArray(), 1);
        result = e.Run("f", args);
    }
    std::string got;
    for (const ElementRead& r : log.reads()) got += (got.empty() ? "" : " ") + std::to_string(r.offset);
    EXPECT_EQ(got, "0 1 2 2 0 2 0");
    EXPECT_EQ(result.toUtf8(), "515");
}

}  // namespace
