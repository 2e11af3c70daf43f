#pragma once

#include <string>
#include <vector>

#include "ScriptWorld.h"
#include "scripting/ScriptIndex.h"
#include "support/BattleInternals.h"

namespace quorvel::scripting::testing {

// Scripts' small helper: the text when the condition holds, else nothing.
inline const char* kIIfText = "Function IIfText(c, t)\r\n  If c Then IIfText = t Else IIfText = \"\"\r\nEnd Function\r\n";

// A buff script: answers its name, codes and icon, and returns `body` (a VBScript expression over
// oNs and the event arguments st) as its command list.
inline std::string buffScript(const std::string& id, const std::string& codes, const std::string& body = "\"\"",
                              const std::string& icon = "\\gif\\buff\\icon.png") {
    return "Function main(n)\r\n"
           "  Select Case n\r\n"
           "    Case 1: main = \"" + id + "\"\r\n"
           "    Case 2: main = \"" + codes + "\"\r\n"
           "    Case 3: main = \"name " + id + "\"\r\n"
           "    Case 4: main = \"" + icon + "\"\r\n"
           "  End Select\r\n"
           "End Function\r\n"
           + std::string(kIIfText) +
           "Function buff(oNs, a1, a2, a3, bn, pt, st)\r\n"
           "  buff = " + body + "\r\n"
           "End Function\r\n";
}

// An actual-status script, likewise; main(3) is its text.
inline std::string statusScript(const std::string& name, const std::string& codes, const std::string& body = "\"\"") {
    return "Function main(n)\r\n"
           "  Select Case n\r\n"
           "    Case 1: main = \"" + name + "\"\r\n"
           "    Case 2: main = \"" + codes + "\"\r\n"
           "    Case 3: main = \"text of " + name + "\"\r\n"
           "  End Select\r\n"
           "End Function\r\n"
           + std::string(kIIfText) +
           "Function ActualStatus(oNs, a1, a2, a3, a4, a5, a6, a7, pt, st)\r\n"
           "  ActualStatus = " + body + "\r\n"
           "End Function\r\n";
}

// A world whose player front character has an active skill 1 ("Act", lit, run at event 9 with the
// list it is given) and a passive skill 5 that reports every event 76 and 77 it hears as
// "code:name" in a message command the trace shows.
struct StatusWorld : ScriptWorld {
    explicit StatusWorld(ScriptOptions options = {}) : ScriptWorld(options) {}
    void seat(int members = 3) {
        skill(1, 1, 1, "Act", activeScript("Act", "9"));
        skill(1, 1, 5, "Ear", passiveScript("Ear", "76#77", "\"BattleSendMessage#\" & oNs & \":\" & st(3) & \"=\""));
        start(members);
        internals(battle).state().skillLamp[1][1][1][1] = 1;
    }
    // The active skill returns `list` at event 9.
    void act(const std::string& list) {
        scripts.catalogue().resetEngine(activeEngineIndex(1, 1, 1));
        scripts.catalogue().addCode(activeEngineIndex(1, 1, 1), activeScript("Act", "9", "\"" + list + "\""));
        if (scripts.catalogue().wineMode()) scripts.catalogue().AddWineEntryPoint(activeEngineIndex(1, 1, 1));
        raise(1, 9, 1);
    }
    // What happened, in order: "72 Guard" for a buff's or status's own run, "76:Guard" for what the
    // listener heard.
    std::vector<std::string> happened() const {
        std::vector<std::string> out;
        for (auto line : trace) {
            line.erase(0, line.find_first_not_of(' '));
            if (line.rfind("run ", 0) == 0) {
                const auto code = line.substr(4, line.find(' ', 4) - 4);
                for (const char* kind : {" buff ", " status "}) {
                    const auto at = line.find(kind);
                    if (at != std::string::npos) out.push_back(code + " " + line.substr(at + std::string(kind).size()));
                }
            }
            const auto said = line.find("BattleSendMessage(");
            if (said != std::string::npos && line.find(" side ") == std::string::npos) {
                const auto from = said + std::string("BattleSendMessage(").size();
                out.push_back(line.substr(from, line.find(')', from) - from));
            }
        }
        return out;
    }
    std::vector<std::string> buffIds(int side = 1, int slot = 1) {
        std::vector<std::string> ids;
        for (const auto& b : scripts.state().statusCollections[side][slot])
            ids.push_back(b.identifier + "=" + std::to_string(b.value) + "/" + std::to_string(b.total));
        return ids;
    }
};

}  // namespace quorvel::scripting::testing
