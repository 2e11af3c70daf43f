/*
 * Builds one process-wide registry of built-in functions and constants on first use and answers
 * lookups against it. The six family tables are merged into one list with a name-to-position map,
 * so a builtin's number is its position in that merged list. findBuiltin and findConstant expect
 * names already folded to lower case, and builtin expects an index findBuiltin returned.
 */
#include "vbscript/Builtins.h"

#include <unordered_map>
#include <vector>

#include "vbscript/Convert.h"

namespace quorvel::vbs {
namespace {

struct Registry {
    std::vector<BuiltinDef> defs;
    std::unordered_map<std::string, int> index;
    std::unordered_map<std::string, Variant> constants;

    // Run once, through the function-local static in registry(), on the first lookup from any
    // engine.
    Registry() {
        // The table is the process's, not the engine's whose code first needs it: its texts are
        // charged to no engine (else that engine's account, and its budget, would never go).
        struct Uncharged {
            // Uncharged saves the running account, clears it for the build and restores it when
            // the constructor ends, also when an exception leaves it.
            MemoryAccount* running = tRunAccount;
            Uncharged() { tRunAccount = nullptr; }
            ~Uncharged() { tRunAccount = running; }
        } uncharged;
        for (BuiltinTable t : {stringBuiltins(), mathBuiltins(), conversionBuiltins(), dateBuiltins(), arrayBuiltins(),
                               runtimeBuiltins()}) {
            for (std::size_t i = 0; i < t.count; ++i) {
                // emplace keeps the first entry for a name, so if two tables listed the same name,
                // lookups would find the earlier one while defs holds both.
                index.emplace(t.defs[i].name, static_cast<int>(defs.size()));
                defs.push_back(t.defs[i]);
            }
        }
        // i makes 16-bit Integers, and every value passed to it fits, the largest being 8192;
        // constants beyond that range, such as the colours and vbObjectError, use l for Long.
        auto i = [](int v) { return Variant::integer(static_cast<std::int16_t>(v)); };
        auto l = [](int v) { return Variant::longValue(v); };
        auto s = [](const char16_t* v) { return Variant::string(v); };
        constants = {
            {"vbcrlf", s(u"\r\n")}, {"vbcr", s(u"\r")}, {"vblf", s(u"\n")}, {"vbnewline", s(u"\r\n")},
            {"vbtab", s(u"\t")}, {"vbnullstring", s(u"")}, {"vbnullchar", Variant::string(std::u16string(1, u'\0'))},
            {"vbformfeed", s(u"\f")}, {"vbverticaltab", s(u"\v")},
            {"vbempty", i(0)}, {"vbnull", i(1)}, {"vbinteger", i(2)}, {"vblong", i(3)}, {"vbsingle", i(4)},
            {"vbdouble", i(5)}, {"vbcurrency", i(6)}, {"vbdate", i(7)}, {"vbstring", i(8)}, {"vbobject", i(9)},
            {"vberror", i(10)}, {"vbboolean", i(11)}, {"vbvariant", i(12)}, {"vbdataobject", i(13)},
            {"vbdecimal", i(14)}, {"vbbyte", i(17)}, {"vbarray", i(8192)},
            {"vbbinarycompare", i(0)}, {"vbtextcompare", i(1)}, {"vbdatabasecompare", i(2)},
            {"vbsunday", i(1)}, {"vbmonday", i(2)}, {"vbtuesday", i(3)}, {"vbwednesday", i(4)},
            {"vbthursday", i(5)}, {"vbfriday", i(6)}, {"vbsaturday", i(7)}, {"vbusesystemdayofweek", i(0)},
            {"vbfirstjan1", i(1)}, {"vbfirstfourdays", i(2)}, {"vbfirstfullweek", i(3)}, {"vbusesystem", i(0)},
            {"vbgeneraldate", i(0)}, {"vblongdate", i(1)}, {"vbshortdate", i(2)}, {"vblongtime", i(3)},
            {"vbshorttime", i(4)},
            {"vbtrue", i(-1)}, {"vbfalse", i(0)}, {"vbusedefault", i(-2)},
            {"vbokonly", i(0)}, {"vbokcancel", i(1)}, {"vbabortretryignore", i(2)}, {"vbyesnocancel", i(3)},
            {"vbyesno", i(4)}, {"vbretrycancel", i(5)}, {"vbcritical", i(16)}, {"vbquestion", i(32)},
            {"vbexclamation", i(48)}, {"vbinformation", i(64)}, {"vbdefaultbutton1", i(0)},
            {"vbdefaultbutton2", i(256)}, {"vbdefaultbutton3", i(512)}, {"vbdefaultbutton4", i(768)},
            {"vbapplicationmodal", i(0)}, {"vbsystemmodal", i(4096)},
            {"vbok", i(1)}, {"vbcancel", i(2)}, {"vbabort", i(3)}, {"vbretry", i(4)}, {"vbignore", i(5)},
            {"vbyes", i(6)}, {"vbno", i(7)},
            {"vbobjecterror", l(-2147221504)},
            {"vbblack", l(0)}, {"vbred", l(255)}, {"vbgreen", l(65280)}, {"vbyellow", l(65535)},
            {"vbblue", l(16711680)}, {"vbmagenta", l(16711935)}, {"vbcyan", l(16776960)}, {"vbwhite", l(16777215)},
        };
    }
};

// C++ runs this static's initialisation once, even when several threads call at the same time.
const Registry& registry() {
    static const Registry r;
    return r;
}

}  // namespace

// Returns the position in the merged defs list, or -1 when the name is unknown.
int findBuiltin(const std::string& name) {
    const Registry& r = registry();
    auto it = r.index.find(name);
    return it == r.index.end() ? -1 : it->second;
}

const BuiltinDef& builtin(int index) { return registry().defs[static_cast<std::size_t>(index)]; }

// value is written only when the name is found; non-string constants are copied as they stand.
bool findConstant(const std::string& name, Variant& value) {
    const Registry& r = registry();
    auto it = r.constants.find(name);
    if (it == r.constants.end()) return false;
    // A fresh copy: the table is shared by every engine, its strings must not be.
    value = it->second.isString() ? Variant::string(it->second.rawString()) : it->second;
    return true;
}

}  // namespace quorvel::vbs
