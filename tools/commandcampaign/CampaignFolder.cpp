#include "CampaignFolder.h"

#include <fstream>

namespace quorvel::campaign {

namespace fs = std::filesystem;

namespace {

enum class Kind { Active, Passive, Buff, Status };

void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Every third event code from `offset` on, or every code: each skill listens to a third of them,
// so that the eight skills of a character between them answer every code while a battle costs a
// third of the script runs.
std::string codes(int offset, int every) {
    std::string out;
    for (int code = offset % every; code <= 99; code += every) out += (out.empty() ? "" : "#") + std::to_string(code);
    return out;
}

// Objects the scripts answer with and leave in the arrays they are handed: their default member
// gives the text, and for a hostile script now and then (Odd) it or the terminator never ends, which
// the game must stop with the time-out's report like any runaway run.
const char* const kObjects =
    "Class Said\r\n  Public Text, Spin\r\n  Public Default Property Get Value()\r\n"
    "    If Spin = 1 Then\r\n      Do\r\n      Loop\r\n    End If\r\n    Value = Text\r\n  End Property\r\n"
    "  Sub Class_Terminate()\r\n    If Spin = 2 Then\r\n      Do\r\n      Loop\r\n    End If\r\n  End Sub\r\n"
    "End Class\r\n"
    "Function Say(t)\r\n  Dim o\r\n  Set o = New Said\r\n  o.Text = t\r\n  o.Spin = Odd()\r\n  Set Say = o\r\n"
    "End Function\r\n";

// The run function of `entry`: its answer is the text of Answer(`cards`), as it is, as an object, or
// with objects left in a cell of `cell` or an array of them put in place of `stage`.
std::string runFunction(const std::string& entry, const std::string& parameters, const std::string& cards,
                        const std::string& cell, const std::string& stage) {
    return "Function " + entry + "(oNs, " + parameters + ")\r\n  Dim t\r\n  t = Answer(" + cards + ")\r\n" +
           "  " + entry + " = t\r\n  Select Case Pick(8)\r\n    Case 0: Set " + entry + " = Say(t)\r\n" +
           "    Case 1: " + stage + " = Array(Say(\"\"), Say(oNs))\r\n" +
           "    Case 2: If IsArray(" + cell + ") Then Set " + cell + "(LBound(" + cell + ")) = Say(oNs)\r\n" +
           "  End Select\r\nEnd Function\r\n";
}

// The script of one skill, buff or status: main's answers, a pool of commands and a run function
// that answers each event with up to four of them, chosen by the script's own generator, after
// lighting its own lamp most of the time (skills only).
std::string script(Kind kind, const std::string& id, const std::string& listens, CommandPool& pool, int poolSize) {
    pool.setRowsKnown(kind != Kind::Buff);
    std::string text = "Dim P(" + std::to_string(poolSize) + "), S, Ready\r\n" + kObjects;
    // A hostile script's objects now and then loop in their default member (1) or terminator (2).
    text += pool.hostile() && pool.chance(25) ? "Function Odd()\r\n  Odd = 0\r\n  If Pick(40) = 0 Then Odd = 1 + Pick(2)\r\n"
                                                "End Function\r\n"
                                              : "Function Odd()\r\n  Odd = 0\r\nEnd Function\r\n";
    text += "Sub Fill()\r\n";
    for (int i = 0; i < poolSize; ++i) text += "  P(" + std::to_string(i) + ") = " + vbsString(pool.command()) + "\r\n";
    text += "  S = " + std::to_string(1 + pool.below(2147483646)) + "\r\n  Ready = True\r\nEnd Sub\r\n";
    text +=
        "Function Pick(m)\r\n  S = S * 16807\r\n  S = S - Int(S / 2147483647) * 2147483647\r\n"
        "  Pick = Int((S / 2147483647) * m)\r\nEnd Function\r\n";
    // A card row for the tame commands: a card that has been dealt (it has an owner and a place),
    // 0 when there is none yet; the list is then left out.
    text +=
        "Function Row(c)\r\n  Dim r, n, first\r\n  Row = 0\r\n  n = UBound(c, 1)\r\n  first = Pick(n)\r\n"
        "  For r = 1 To n\r\n    If c(1 + (first + r) Mod n, 5) >= 1 And c(1 + (first + r) Mod n, 6) >= 1 Then\r\n"
        "      Row = 1 + (first + r) Mod n\r\n      Exit Function\r\n    End If\r\n  Next\r\nEnd Function\r\n";
    text += "Function Answer(c)\r\n  Dim t, k\r\n  If Not Ready Then Fill\r\n  t = \"\"\r\n";
    if (kind == Kind::Active || kind == Kind::Passive)
        text += "  If Pick(3) > 0 Then t = \"AtkingTurnOnOff#1=AtkingLineLight#1=\"\r\n";
    text += "  For k = 1 To Pick(5)\r\n    t = t & P(Pick(" + std::to_string(poolSize) +
            ")) & \"=\"\r\n  Next\r\n"
            "  If IsArray(c) And InStr(t, \"" +
            std::string(CommandPool::kRowMark) +
            "\") > 0 Then\r\n"
            "    k = Row(c)\r\n    If k = 0 Then t = \"\" Else t = Replace(t, \"" +
            std::string(CommandPool::kRowMark) +
            "\", k)\r\n"
            "  End If\r\n"
            "  Answer = t\r\nEnd Function\r\n";
    text += "Function main(n)\r\n  main = \"\"\r\n  Select Case n\r\n";
    text += "    Case 1: main = \"" + id + "\"\r\n";
    text += "    Case 2: main = \"" + listens + "\"\r\n";
    text += "    Case 3: main = \"" + id + "\"\r\n";
    text += kind == Kind::Buff ? "    Case 4: main = \"\\gif\\system\\status\\seal.png\"\r\n"
                               : "    Case 4: main = \"p#1\"\r\n";
    text += "    Case 5: main = \"d#001\"\r\n    Case 6: main = \"c#A21\"\r\n    Case 7: main = \"a#b#c\"\r\n";
    text += "    Case 8: main = \"ON\"\r\n  End Select\r\nEnd Function\r\n";
    switch (kind) {
        case Kind::Active:
            return text + runFunction("atking", "a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11", "a2", "a9", "a11");
        case Kind::Passive:
            return text + runFunction("passive", "a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12", "a2", "a9", "a12");
        case Kind::Buff:
            return text + runFunction("buff", "a1, a2, a3, a4, a5, a6", "Empty", "a4", "a6");
        case Kind::Status:
            break;
    }
    return text + runFunction("ActualStatus", "a1, a2, a3, a4, a5, a6, a7, a8, a9", "a2", "a7", "a9");
}

// The character file: four active and four passive skills, values in the usual range and now and
// then a large one.
std::string characterFile(const std::string& name, const std::string& folder, CommandPool& pool) {
    const auto value = [&](int low, int high) {
        return pool.chance(8) ? std::to_string(100 + pool.below(30000))
                              : std::to_string(low + pool.below(high - low + 1));
    };
    std::string text = "Q4VX435S\r\nMenuName=" + name + "\r\nMenuList=LV1\r\nEndFirst\r\n";
    text += "personname=" + name + "\r\npersonengname=" + folder + "\r\npersonpname=" + name + "\r\n";
    text += "cardInfisNewType=1\r\ncardid=QV09" + std::to_string(10 + pool.below(90)) + "\r\npersontg=112300\r\n";
    text += "smalldownleftus=0\r\nsmalldowntopus=-480\r\nsmalldownleftcom=0\r\nsmalldowntopcom=-480\r\n";
    text += "atkingjpgleftallzero=0\r\natkingfontck=1\r\n";
    for (int k = 1; k <= 8; ++k)
        text += "atkingname(" + std::to_string(k) + ")=" + name + "_" + std::to_string(k) + "=" + folder + "_" +
                std::to_string(k) + ".qvevs\r\n";
    text += "personlevel1=LV1\r\npersonlevel2=1\r\n";
    text += "personhp=" + std::to_string(3 + pool.below(13)) + "\r\npersonatk=" + value(1, 5) +
            "\r\npersondef=" + value(1, 4) + "\r\n";
    return text;
}

}  // namespace

std::string vbsString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"')
            out += "\"\"";
        else if (c < 0x20 || c == 0x7f)
            out += "\" & Chr(" + std::to_string(c) + ") & \"";
        else
            out += static_cast<char>(c);
    }
    return out + "\"";
}

std::vector<std::string> CampaignFolder::write(const fs::path& root, CommandPool& pool) const {
    std::vector<std::string> names;
    for (int b = 1; b <= buffs; ++b) {
        pool.setHostile(b > 1);
        const std::string id = "CGBUFF" + std::to_string(b);
        campaign::write(root / "Buff" / ("cgbuff" + std::to_string(b) + ".qvevsbf"),
                        script(Kind::Buff, id, codes(0, 1), pool, poolSize));
    }
    for (int s = 1; s <= statuses; ++s) {
        pool.setHostile(s > 1);
        const std::string id = "CGST" + std::to_string(s);
        campaign::write(root / "CharacterActualStatus" / ("cgst" + std::to_string(s) + ".qvevsc"),
                        script(Kind::Status, id, codes(0, 1), pool, poolSize));
    }
    for (int c = 1; c <= characters; ++c) {
        pool.setHostile(c > tame);
        const std::string name = "CG" + std::to_string(c), folder = "cg" + std::to_string(c);
        campaign::write(root / "character" / (folder + ".qveci"), characterFile(name, folder, pool));
        for (int k = 1; k <= 8; ++k)
            campaign::write(root / "character" / folder / (folder + "_" + std::to_string(k) + ".qvevs"),
                            script(k <= 4 ? Kind::Active : Kind::Passive, name + "_" + std::to_string(k),
                                   codes(c + k, 3), pool, poolSize));
        names.push_back(name);
    }
    pool.setHostile(false);
    return names;
}

}  // namespace quorvel::campaign
