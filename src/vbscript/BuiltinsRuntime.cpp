/*
 * Implements the array, type-test and script-host built-ins and publishes them as two tables. The
 * array functions work on ArrayData, where a bound holds a lower index and an element count. The
 * type tests read the variant's subtype, and VarType can call an object's default member to report
 * the type of its value. The host functions hand work to the interpreter: message display, object
 * creation, and running text through eval and execute.
 */
#include "vbscript/BuiltinArgs.h"
#include "vbscript/Builtins.h"
#include "vbscript/Dictionary.h"
#include "vbscript/Interp.h"

namespace quorvel::vbs {
namespace {

// ---- arrays ----

Variant fArray(Interp&, Variant* a, int n) {
    auto* arr = new ArrayData;
    Variant v = Variant::array(arr);
    // The new array has one dimension with lower bound 0 and n elements, so Array() with no
    // arguments yields UBound -1.
    arr->bounds.push_back({0, n});
    arr->chargeFor(static_cast<std::size_t>(n));
    arr->items.assign(a, a + n);
    return v;
}

Variant bound(Variant* a, int n, bool upper) {
    if (!a[0].isArray()) raise(err::TypeMismatch);
    const ArrayData* arr = a[0].rawArray();
    long dim = isMissing(a, n, 1) ? 1 : toLong(a[1]);
    // The dimension is 1-based and defaults to 1; 0 or a number above the array's rank raises
    // SubscriptOutOfRange.
    if (dim < 1 || static_cast<std::size_t>(dim) > arr->bounds.size()) raise(err::SubscriptOutOfRange);
    const ArrayBound& b = arr->bounds[static_cast<std::size_t>(dim - 1)];
    // The upper bound is lower plus count minus 1, so {0, 3} gives 2 and an empty {0, 0} gives -1.
    return Variant::longValue(upper ? b.lower + b.count - 1 : b.lower);
}
Variant fUBound(Interp&, Variant* a, int n) { return bound(a, n, true); }
Variant fLBound(Interp&, Variant* a, int n) { return bound(a, n, false); }

// ---- tests ----

Variant fIsArray(Interp&, Variant* a, int) { return Variant::boolean(a[0].isArray()); }
Variant fIsEmpty(Interp&, Variant* a, int) { return Variant::boolean(a[0].isEmpty()); }
Variant fIsNull(Interp&, Variant* a, int) { return Variant::boolean(a[0].isNull()); }
Variant fIsObject(Interp&, Variant* a, int) { return Variant::boolean(a[0].isObject()); }
Variant fIsNumeric(Interp&, Variant* a, int) {
    const Variant& v = a[0];
    // Empty counts as numeric, a string counts only if parseNumber accepts it, and Date, Null,
    // objects and arrays fall to false.
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency: return Variant::boolean(true);
    case VarType::String: {
        double d;
        return Variant::boolean(parseNumber(v.rawString(), d));
    }
    default: return Variant::boolean(false);
    }
}
Variant fIsDate(Interp&, Variant* a, int) {
    const Variant& v = a[0];
    if (v.type() == VarType::Date) return Variant::boolean(true);
    if (v.isString()) {
        double d;
        return Variant::boolean(parseDate(v.rawString(), d));
    }
    return Variant::boolean(false);
}
Variant fTypeName(Interp&, Variant* a, int) { return Variant::string(typeName(a[0])); }
Variant varTypeOf(const Variant& v) {
    // An object variable holding no object skips this branch and reports the variant's own subtype
    // number.
    if (v.isObject() && v.rawObject()) {
        // An object with a default value reports that value's type, as VBScript does.
        Variant d;
        try {
            // Reads the default member through an unnamed Get. If that fails or returns another
            // object, the type stays 9.
            if (v.rawObject()->invoke(Invoke::Get, "", {}, d) && !d.deref().isObject()) return varTypeOf(d.deref());
        } catch (const ScriptError& e) {
            // Errors from the default member are swallowed except the time-out, which must still
            // end the script.
            if (e.number() == err::ScriptTimeout) throw;
        }
        return Variant::integer(9);
    }
    return Variant::integer(static_cast<std::int16_t>(static_cast<int>(v.type())));
}
Variant fVarType(Interp&, Variant* a, int) { return varTypeOf(a[0]); }

// ---- the script host ----

Variant fMsgBox(Interp& in, Variant* a, int) {
    // Null is shown as the word "Null". Without a host callback nothing is shown, but the result
    // is still 1.
    std::u16string text = a[0].isNull() ? u"Null" : toText(a[0]);
    if (in.messageBox) in.messageBox(utf16ToUtf8(text));
    return Variant::integer(1);
}

Variant fInputBox(Interp&, Variant*, int) { return Variant::string(u""); }

Variant fCreateObject(Interp& in, Variant* a, int) {
    // The ProgID is lower-cased before comparing, so any letter case works; only the dictionary is
    // recognised.
    std::u16string id = lower(toText(a[0]));
    if (id == u"scripting.dictionary") {
        auto* d = new Dictionary;
        // The new dictionary is registered with the interpreter's object list before it is handed
        // to the script.
        in.objects().add(d);
        return Variant::object(d);
    }
    throw ScriptError(err::CannotCreateObject, errorDescription(err::CannotCreateObject));
}

Variant fGetObject(Interp&, Variant*, int) { raise(err::CannotCreateObject); }

// Eval and Execute run in the caller's current frame, so they see its local variables;
// ExecuteGlobal passes no frame.
Variant fEval(Interp& in, Variant* a, int) { return in.evalText(toText(a[0]), in.currentFrame()); }
Variant fExecute(Interp& in, Variant* a, int) {
    in.executeText(toText(a[0]), in.currentFrame());
    return Variant();
}
Variant fExecuteGlobal(Interp& in, Variant* a, int) {
    in.executeText(toText(a[0]), nullptr);
    return Variant();
}

Variant fScriptEngine(Interp&, Variant*, int) { return Variant::string(u"VBScript"); }
Variant fMajor(Interp&, Variant*, int) { return Variant::longValue(5); }
Variant fMinor(Interp&, Variant*, int) { return Variant::longValue(8); }
Variant fBuild(Interp&, Variant*, int) { return Variant::longValue(16384); }

const BuiltinDef kArrays[] = {
    {"array", 0, 1 << 20, fArray}, {"ubound", 1, 2, fUBound}, {"lbound", 1, 2, fLBound}, {"isarray", 1, 1, fIsArray},
};

const BuiltinDef kRuntime[] = {
    {"isempty", 1, 1, fIsEmpty},     {"isnull", 1, 1, fIsNull},           {"isobject", 1, 1, fIsObject},
    {"isnumeric", 1, 1, fIsNumeric}, {"isdate", 1, 1, fIsDate},           {"typename", 1, 1, fTypeName},
    {"vartype", 1, 1, fVarType},     {"msgbox", 1, 5, fMsgBox},           {"inputbox", 1, 7, fInputBox},
    {"createobject", 1, 2, fCreateObject}, {"getobject", 0, 2, fGetObject}, {"eval", 1, 1, fEval},
    {"execute", 1, 1, fExecute},     {"executeglobal", 1, 1, fExecuteGlobal},
    {"scriptengine", 0, 0, fScriptEngine}, {"scriptenginemajorversion", 0, 0, fMajor},
    {"scriptengineminorversion", 0, 0, fMinor}, {"scriptenginebuildversion", 0, 0, fBuild},
};

}  // namespace

BuiltinTable arrayBuiltins() { return {kArrays, sizeof kArrays / sizeof kArrays[0]}; }
BuiltinTable runtimeBuiltins() { return {kRuntime, sizeof kRuntime / sizeof kRuntime[0]}; }

}  // namespace quorvel::vbs
