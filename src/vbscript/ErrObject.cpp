/*
 * Backs the script's Err object. set copies a ScriptError into the number, description and source
 * fields, and clear resets them. invoke serves property reads and Let writes, plus the Clear and
 * Raise methods; Raise records the new error before throwing it.
 */
#include "vbscript/ErrObject.h"

#include "vbscript/Convert.h"

namespace quorvel::vbs {

namespace {
// An omitted argument arrives as an Error-typed value, so Raise treats it as not given.
bool missing(const Variant& v) { return v.type() == VarType::Error; }
}  // namespace

void ErrObject::set(const ScriptError& e) {
    number = e.number();
    description = utf8ToUtf16(e.description());
    // A ScriptError with no source, as raise builds them, shows the runtime default here.
    source = e.source.empty() ? u"Microsoft VBScript runtime error" : utf8ToUtf16(e.source);
}

void ErrObject::clear() {
    number = 0;
    description.clear();
    source.clear();
}

bool ErrObject::invoke(Invoke kind, std::string_view name, std::span<Variant> args, Variant& result) {
    bool write = kind == Invoke::Let;
    // An empty name is the default member, so Err alone reads Number. A written value is always
    // the last argument.
    if (name.empty() || name == "number") {
        if (write) {
            number = toLong(args.back());
            return true;
        }
        // Number takes no arguments; false leaves the caller to report no such member.
        if (!args.empty()) return false;
        result = Variant::longValue(number);
        return true;
    }
    if (name == "description") {
        if (write) description = toText(args.back());
        else result = Variant::string(description);
        return true;
    }
    if (name == "source") {
        if (write) source = toText(args.back());
        else result = Variant::string(source);
        return true;
    }
    if (name == "helpfile") {
        // HelpFile and HelpContext read fixed values; a write is accepted and dropped.
        if (!write) result = Variant::string(u"");
        return true;
    }
    if (name == "helpcontext") {
        if (!write) result = Variant::longValue(0);
        return true;
    }
    if (name == "clear") {
        if (!args.empty()) raise(err::WrongArgCount);
        clear();
        return true;
    }
    if (name == "raise") {
        if (args.empty() || args.size() > 5) raise(err::WrongArgCount);
        std::int32_t n = toLong(args[0]);
        // Only 0 is refused here, as Invalid procedure call (5); other numbers, negative ones too,
        // go on.
        if (n == 0 || n > 65535 || n < -2147483647) {
            if (n == 0 || (n > 65535)) {
                // VBScript refuses these numbers the way it refuses a bad argument.
                if (n == 0) raise(err::InvalidCall);
            }
        }
        // Err.Raise 11 reads "Division by zero"; Err.Raise 9999 reads "Unknown runtime error".
        std::string desc = errorDescription(n);
        std::string src = "Microsoft VBScript runtime error";
        // Argument two replaces the source and argument three the description; four and five are
        // only counted.
        if (args.size() > 1 && !missing(args[1])) src = utf16ToUtf8(toText(args[1]));
        if (args.size() > 2 && !missing(args[2])) desc = utf16ToUtf8(toText(args[2]));
        else if (n > 1000 && n < 1100) desc = errorDescription(n);
        else if (desc == "Unknown runtime error" && n >= 65536) desc = "Unknown runtime error";
        ScriptError e(n, desc);
        e.source = src;
        set(e);
        // set ran first, so Err holds this error wherever the exception is caught.
        throw e;
    }
    return false;
}

}  // namespace quorvel::vbs
