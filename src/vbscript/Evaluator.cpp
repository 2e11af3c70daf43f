// The evaluator: runs the resolved tree. Names are slots, so nothing here looks a name up,
// except member names on objects (cached per site for script classes).
#include <cmath>
#include <cstdint>

#include "vbscript/Builtins.h"
#include "vbscript/ClassInstance.h"
#include "vbscript/Convert.h"
#include "vbscript/ErrObject.h"
#include "vbscript/Interp.h"
#include "vbscript/Operators.h"

namespace quorvel::vbs {

namespace {

// Frame variables and argument buffers come from the interpreter's stack and go back to it
// however the scope ends.
struct StackScope {
    // The stack and mark handed back to pop on the way out; base points at the count Variants that
    // push gave out.
    VariantStack& stack;
    VariantStack::Mark mark{};
    Variant* base;
    std::size_t n;
    // push records in mark where the stack stood, and the destructor pops back to it whether the
    // scope ends by return or by a raise. So slots never outlive the call or the buffer they
    // serve.
    StackScope(VariantStack& s, std::size_t count) : stack(s), n(count) { base = s.push(count, mark); }
    ~StackScope() { stack.pop(mark, base, n); }
};

// Counts nested script calls in depth. It raises OutOfStackSpace past kMaxCallDepth calls, or when
// the native stack used since the outermost call exceeds kMaxNativeStackBytes.
struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) {
        // The outermost call of a run marks where the stack starts; later calls measure from it.
        // The highest mark seen on this thread is kept, so that a run nested in another
        // engine's run does not hide the stack the outer one already took.
        thread_local std::uintptr_t base = 0;
        // The address of this constructor's frame stands for the current stack depth.
        std::uintptr_t here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        if (depth == 0 && here > base) base = here;
        // Stack use is measured as base minus here, taking a deeper frame to lie at a lower
        // address; when here is above base, nothing is measured.
        if (++depth > kMaxCallDepth || (base > here && base - here > kMaxNativeStackBytes)) {
            // A constructor that throws gets no destructor call, so the count is undone before
            // raising.
            --depth;
            raise(err::OutOfStackSpace);
        }
    }
    ~DepthGuard() { --depth; }
};

// Named constants count as literals alongside literal nodes. The flag travels with each operand to
// compareValues and compareOp.
bool isLiteral(const Expr* e) {
    return e->kind == ExprKind::Literal ||
           (e->kind == ExprKind::Name && static_cast<const NameExpr*>(e)->where == NameKind::Constant);
}

// The value that evalArgs and evalValues put in the slot of an omitted argument; Interp::callProc
// turns a slot holding it into Empty.
const Variant kMissing = Variant::errorValue(static_cast<std::int32_t>(0x80020004));

}  // namespace

// Resolves a writable element. The holder is dereferenced, so a ByRef array parameter works, and a
// non-array raises TypeMismatch. More than 64 indexes, a count that differs from the number of
// dimensions, or an index outside the bounds raises SubscriptOutOfRange. Each index goes through
// toLong.
Variant& arrayElement(Variant& holder, const Variant* index, int count) {
    ArrayData* a = holder.deref().mutableArray();
    if (!a) raise(err::TypeMismatch);
    int idx[64];
    if (count > 64 || static_cast<std::size_t>(count) != a->bounds.size()) raise(err::SubscriptOutOfRange);
    for (int k = 0; k < count; ++k) idx[k] = toLong(index[k]);
    long off = a->offset(idx, static_cast<std::size_t>(count));
    if (off < 0) raise(err::SubscriptOutOfRange);
    return a->items[static_cast<std::size_t>(off)];
}

// The read-only counterpart: each index is dereferenced, an Integer or Long taken as it is and
// anything else converted through toLong.
const Variant& arrayElementRead(const Variant& holder, const Variant* index, int count) {
    const Variant& h = holder.deref();
    if (!h.isArray()) raise(err::TypeMismatch);
    const ArrayData* a = h.rawArray();
    int idx[64];
    if (count > 64 || static_cast<std::size_t>(count) != a->bounds.size()) raise(err::SubscriptOutOfRange);
    for (int k = 0; k < count; ++k) {
        const Variant& v = index[k].deref();
        idx[k] = (v.type() == VarType::Integer || v.type() == VarType::Long) ? v.rawInt() : toLong(v);
    }
    long off = a->offset(idx, static_cast<std::size_t>(count));
    if (off < 0) raise(err::SubscriptOutOfRange);
    return a->items[static_cast<std::size_t>(off)];
}

// The evaluator's internals, kept out of the header.
class Evaluator {
public:
    // Resolves a name to the Variant that holds its value. A local is dereferenced, so a ByRef
    // parameter reaches the caller's variable. A global procedure or class has no storage and
    // gives nullptr, as do the kinds not listed. An undeclared global raises VariableUndefined
    // when its name is strict; otherwise a write declares it and a read leaves it undeclared.
    // Writing a constant raises IllegalAssignment.
    static Variant* storage(Interp&, const NameExpr* n, Frame& f, bool forWrite) {
        switch (n->where) {
        case NameKind::Local: return &f.locals[n->index].deref();
        case NameKind::Field: return &f.me->fields[static_cast<std::size_t>(n->index)];
        case NameKind::Global: {
            GlobalSlot& s = (*n->global);
            if (s.proc || s.cls) return nullptr;
            if (!s.declared) {
                if (n->strict) throw ScriptError(err::VariableUndefined, errorDescription(err::VariableUndefined));
                if (forWrite) s.declared = true;
            }
            if (forWrite && s.isConst) raise(err::IllegalAssignment);
            return &s.value;
        }
        default: return nullptr;
        }
    }

    // Arguments of a call to script code: plain variables go by reference.
    static void evalArgs(Interp& in, const std::vector<Expr*>& args, Frame& f, Variant* out) {
        for (std::size_t i = 0; i < args.size(); ++i) {
            const Expr* a = args[i];
            if (!a) {
                out[i] = kMissing;
                continue;
            }
            if (a->kind == ExprKind::Name) {
                auto* n = static_cast<const NameExpr*>(a);
                if (n->where == NameKind::Local || n->where == NameKind::Field ||
                    (n->where == NameKind::Global && !(*n->global).proc && !(*n->global).cls &&
                     !(*n->global).isConst)) {
                    out[i] = Variant::ref(storage(in, n, f, true));
                    continue;
                }
            }
            out[i] = in.eval(a, f);
        }
    }

    // Like evalArgs, but always by value; builtins and array indexes take their arguments this
    // way.
    static void evalValues(Interp& in, const std::vector<Expr*>& args, Frame& f, Variant* out) {
        for (std::size_t i = 0; i < args.size(); ++i) out[i] = args[i] ? in.eval(args[i], f) : kMissing;
    }

    // The argument count is checked against the builtin's range before any argument is evaluated.
    // While the builtin runs, in.current_ points at the calling frame, and Restore puts the
    // previous frame back even when the builtin raises.
    static Variant callBuiltin(Interp& in, int index, const std::vector<Expr*>& args, Frame& f) {
        const BuiltinDef& b = builtin(index);
        int n = static_cast<int>(args.size());
        if (n < b.minArgs || n > b.maxArgs) raise(err::WrongArgCount);
        StackScope buf(in.stack_, args.size());
        evalValues(in, args, f, buf.base);
        Frame* saved = in.current_;
        in.current_ = &f;
        struct Restore {
            Interp& in;
            Frame* saved;
            ~Restore() { in.current_ = saved; }
        } restore{in, saved};
        return b.fn(in, buf.base, n);
    }

    // Raises error 505 when no With block is open; otherwise gives the innermost With object.
    static Variant withObject(Interp& in) {
        if (in.withStack_.empty()) raise(505);
        return in.withStack_.back();
    }

    // A member without an object expression, written `.x`, belongs to the innermost With.
    static Variant memberObject(Interp& in, const MemberExpr* m, Frame& f) {
        return m->object ? in.eval(m->object, f) : withObject(in);
    }

    // The object is evaluated before the arguments, and extra, an assignment's value, goes after
    // them: `o.Size(2) = 5` passes 2, then 5. For a script class instance, the member's index is
    // cached on the MemberExpr by class definition. A site that keeps meeting the same class skips
    // the map lookup, and meeting another class refills the cache. fromInside is true when the
    // instance calls its own member. Every other object goes to invokeMember by name.
    static Variant callMember(Interp& in, const MemberExpr* m, Invoke kind, const std::vector<Expr*>& args, Frame& f,
                              const Variant* extra) {
        Variant obj = memberObject(in, m, f);
        std::size_t n = args.size() + (extra ? 1 : 0);
        StackScope buf(in.stack_, n);
        evalArgs(in, args, f, buf.base);
        if (extra) buf.base[args.size()] = *extra;
        const Variant& o = obj.deref();
        if (o.isObject() && o.rawObject()) {
            if (auto* ci = dynamic_cast<ClassInstance*>(o.rawObject())) {
                int entry;
                if (m->cacheClass == ci->def) {
                    entry = m->cacheEntry;
                } else {
                    auto it = ci->def->memberIndex.find(m->name);
                    if (it == ci->def->memberIndex.end()) raise(err::NoSuchMember);
                    entry = it->second;
                    m->cacheClass = ci->def;
                    m->cacheEntry = entry;
                }
                Variant result;
                Variant keep = obj;  // the instance lives until its method returns
                if (!ci->invokeEntry(entry, kind, buf.base, static_cast<int>(n), result, f.me == ci)) raise(err::NoSuchMember);
                return result;
            }
        }
        return in.invokeMember(obj, kind, m->name, buf.base, static_cast<int>(n), false);
    }

    // `target(args)` read as a value: a call, an element or a default member.
    static Variant call(Interp& in, const CallExpr* c, Frame& f, Invoke kind) {
        const Expr* t = c->target;
        if (t->kind == ExprKind::Name) {
            auto* n = static_cast<const NameExpr*>(t);
            switch (n->where) {
            case NameKind::Global: {
                GlobalSlot& s = (*n->global);
                if (s.proc) return callProc(in, s.proc, nullptr, c->args, f);
                if (s.cls) raise(err::TypeMismatch);
                if (!s.declared) {
                    if (n->strict) throw ScriptError(err::VariableUndefined, errorDescription(err::VariableUndefined));
                    throw ScriptError(err::TypeMismatch, errorDescription(err::TypeMismatch));
                }
                return indexValue(in, s.value, c->args, f);
            }
            case NameKind::Local: return indexValue(in, f.locals[n->index].deref(), c->args, f);
            case NameKind::Field: return indexValue(in, f.me->fields[static_cast<std::size_t>(n->index)], c->args, f);
            case NameKind::Builtin: return callBuiltin(in, n->index, c->args, f);
            case NameKind::Method: {
                StackScope buf(in.stack_, c->args.size());
                evalArgs(in, c->args, f, buf.base);
                Variant result;
                Variant keep = Variant::object(f.me);
                if (!f.me->invokeEntry(n->index, kind, buf.base, static_cast<int>(c->args.size()), result, true)) raise(err::NoSuchMember);
                return result;
            }
            case NameKind::ErrObj: {
                Variant e = Variant::object(&in.err());
                return indexValue(in, e, c->args, f);
            }
            default: raise(err::TypeMismatch);
            }
        }
        if (t->kind == ExprKind::Member) return callMember(in, static_cast<const MemberExpr*>(t), kind, c->args, f, nullptr);
        Variant v = in.eval(t, f);
        return indexValue(in, v, c->args, f);
    }

    // An array with up to four indexes evaluates them into a small local buffer, and an omitted
    // one raises SubscriptOutOfRange. More indexes go through the interpreter stack, where an
    // omitted one becomes kMissing. An object is asked for its default member, with the arguments
    // by reference, and a null object raises ObjectRequired. A plain value with no arguments is
    // returned as it is, so `x()` reads x; with arguments, it raises TypeMismatch.
    static Variant indexValue(Interp& in, const Variant& holder, const std::vector<Expr*>& args, Frame& f) {
        const Variant& h = holder.deref();
        if (h.isArray()) {
            if (args.size() <= 4) {
                Variant idx[4];
                for (std::size_t k = 0; k < args.size(); ++k) {
                    if (!args[k]) raise(err::SubscriptOutOfRange);
                    idx[k] = in.eval(args[k], f);
                }
                return arrayElementRead(h, idx, static_cast<int>(args.size()));
            }
            StackScope buf(in.stack_, args.size());
            evalValues(in, args, f, buf.base);
            return arrayElementRead(h, buf.base, static_cast<int>(args.size()));
        }
        if (h.isObject()) {
            if (!h.rawObject()) raise(err::ObjectRequired);
            Variant keep = h;
            StackScope buf(in.stack_, args.size());
            evalArgs(in, args, f, buf.base);
            return in.invokeMember(keep, Invoke::Get, std::string(), buf.base, static_cast<int>(args.size()), false);
        }
        if (args.empty()) return h;
        raise(err::TypeMismatch);
    }

    // An array element handed to a ByRef parameter: the callee works on a copy that is
    // written back when it returns, so the caller sees the change without the callee ever
    // holding a pointer into an array that it might resize.
    struct ElementArg {
        // The callee's local slot, one more than the argument's position, since slot 0 holds the
        // result.
        int param;
        const NameExpr* array;
        // The indexes evaluated before the call; count says how many of the four are used.
        int idx[4];
        std::size_t count;
    };

    // Accepts only `name(...)` with one to four indexes, where name is a local, global or field
    // holding an array. The indexes are evaluated here, once, and serve both the read and the
    // write-back. Anything else gives false and is passed the general way.
    static bool elementArg(Interp& in, const Expr* a, Frame& f, ElementArg& out) {
        if (a->kind != ExprKind::Call) return false;
        auto* c = static_cast<const CallExpr*>(a);
        if (c->target->kind != ExprKind::Name || c->args.empty() || c->args.size() > 4) return false;
        auto* n = static_cast<const NameExpr*>(c->target);
        if (n->where != NameKind::Local && n->where != NameKind::Global && n->where != NameKind::Field) return false;
        const Variant* v = variableOf(n, f);
        if (!v || !v->isArray()) return false;
        out.array = n;
        out.count = c->args.size();
        indexes(in, c->args, f, out.idx);
        return true;
    }

    // The variable is looked up again after the call. If it no longer holds an array, or the
    // stored indexes fall outside its new bounds, nothing is written.
    static void writeBack(const ElementArg& e, const Variant& value, Frame& f) {
        Variant* holder = const_cast<Variant*>(variableOf(e.array, f));
        if (!holder || !holder->isArray()) return;
        ArrayData* a = holder->mutableArray();
        long off = a->offset(e.idx, e.count);
        if (off >= 0) a->items[static_cast<std::size_t>(off)] = value;
    }

    // A call from script code: the arguments go straight into the new frame's slots.
    static Variant callProc(Interp& in, const Procedure* p, ClassInstance* me, const std::vector<Expr*>& args, Frame& f) {
        // The argument count must match the parameter count exactly. DepthGuard limits recursion,
        // and the frame's locals come from the interpreter stack: slot 0 for the result and slot i
        // + 1 for parameter i. An omitted argument leaves its slot Empty. For a Sub S(a, b), the
        // call `S x, arr(2)` puts a reference to x in slot 1 and a copy of arr(2) in slot 2, which
        // is written back afterwards.
        if (args.size() != p->params.size()) raise(err::WrongArgCount);
        DepthGuard depth(in.depth_);
        in.tick();
        StackScope locals(in.stack_, static_cast<std::size_t>(p->numLocals));
        ElementArg elements[8];
        int elementCount = 0;
        for (std::size_t i = 0; i < args.size(); ++i) {
            const Expr* a = args[i];
            if (!a) continue;
            Variant& slot = locals.base[i + 1];
            // A ByRef parameter takes the caller's variable itself when the argument is a local, a
            // field or a writable global.
            if (!p->params[i].byVal && a->kind == ExprKind::Name) {
                auto* n = static_cast<const NameExpr*>(a);
                if (n->where == NameKind::Local || n->where == NameKind::Field ||
                    (n->where == NameKind::Global && !n->global->proc && !n->global->cls && !n->global->isConst)) {
                    slot = Variant::ref(storage(in, n, f, true));
                    continue;
                }
            }
            // Up to eight ByRef array elements go as copies; a ninth and any later one are
            // evaluated as plain values.
            if (!p->params[i].byVal && elementCount < 8 && elementArg(in, a, f, elements[elementCount])) {
                ElementArg& e = elements[elementCount++];
                e.param = static_cast<int>(i) + 1;
                const Variant* holder = variableOf(e.array, f);
                // An index outside the array raises SubscriptOutOfRange before the callee runs.
                long off = holder && holder->isArray() ? holder->rawArray()->offset(e.idx, e.count) : -1;
                if (off < 0) raise(err::SubscriptOutOfRange);
                slot = holder->rawArray()->items[static_cast<std::size_t>(off)];
                continue;
            }
            slot = in.eval(a, f);
        }
        int callerLine = in.line;
        Variant result = in.runFrame(p, me, locals.base);
        // An error the caller raises after the call belongs to the caller's line.
        in.line = callerLine;
        // Write-backs run after the callee has returned, in argument order, each taking whatever
        // its parameter slot holds by then.
        for (int k = 0; k < elementCount; ++k) {
            writeBack(elements[k], locals.base[elements[k].param].deref(), f);
        }
        return result;
    }

    // Reads a name as a value. A global procedure named bare is called with no arguments, a method
    // of the current instance is asked for its Get, and a bare builtin is called with no
    // arguments. A non-strict undeclared global reads its stored value. The Err name yields the
    // interpreter's Err object, and any other kind raises VariableUndefined.
    static Variant name(Interp& in, const NameExpr* n, Frame& f) {
        switch (n->where) {
        case NameKind::Local: return f.locals[n->index].deref();
        case NameKind::Field: return f.me->fields[static_cast<std::size_t>(n->index)];
        case NameKind::Global: {
            GlobalSlot& s = (*n->global);
            if (s.proc) return in.callProc(s.proc, nullptr, nullptr, 0);
            if (s.cls) raise(err::TypeMismatch);
            if (!s.declared && n->strict) throw ScriptError(err::VariableUndefined, errorDescription(err::VariableUndefined));
            return s.value;
        }
        case NameKind::Method: {
            Variant result;
            Variant keep = Variant::object(f.me);
            if (!f.me->invokeEntry(n->index, Invoke::Get, nullptr, 0, result, true)) raise(err::NoSuchMember);
            return result;
        }
        case NameKind::Builtin: {
            static const std::vector<Expr*> none;
            return callBuiltin(in, n->index, none, f);
        }
        case NameKind::Constant: return n->constant;
        case NameKind::ErrObj: return Variant::object(&in.err());
        default: raise(err::VariableUndefined);
        }
    }

    // A double result must be finite: a NaN raises InvalidCall and an infinity raises Overflow, as
    // 1E308 * 10 would.
    static Variant finite(double d) {
        if (!std::isfinite(d)) raise(std::isnan(d) ? err::InvalidCall : err::Overflow);
        return Variant::doubleValue(d);
    }

    template <BinOp Op>
    static Variant binaryNode(Interp& in, const Expr* e, Frame& f) {
        auto* b = static_cast<const BinaryExpr*>(e);
        // The left operand is evaluated before the right, and both before the operator is applied.
        Variant l = in.eval(b->lhs, f);
        Variant r = in.eval(b->rhs, f);
        return combine(Op, l, r, b);
    }

    // Operands read without a call when they are a literal or a variable (most operands are).
    enum Leaf { AnyLeaf, LocalLeaf, GlobalLeaf, LiteralLeaf };
    // Picks the read at compile time for the kind leafKind found. A literal gives its value and a
    // local reads through deref. A global gives its value unless it is a procedure, class or
    // strict undeclared name, which go through name to be called or raised. Anything else goes
    // through in.eval.
    template <Leaf K>
    __attribute__((always_inline)) static inline Variant leaf(Interp& in, const Expr* e, Frame& f) {
        if constexpr (K == LiteralLeaf) {
            return static_cast<const LiteralExpr*>(e)->value;
        } else if constexpr (K == LocalLeaf) {
            return f.locals[static_cast<const NameExpr*>(e)->index].deref();
        } else if constexpr (K == GlobalLeaf) {
            auto* n = static_cast<const NameExpr*>(e);
            const GlobalSlot* g = n->global;
            if (!g->proc && !g->cls && (g->declared || !n->strict)) return g->value;
            return name(in, n, f);
        } else {
            return in.eval(e, f);
        }
    }
    // Only literals, locals and globals are leaves; constants and every other node count as
    // AnyLeaf and run through in.eval.
    static Leaf leafKind(const Expr* e) {
        if (e->kind == ExprKind::Literal) return LiteralLeaf;
        if (e->kind == ExprKind::Name) {
            NameKind w = static_cast<const NameExpr*>(e)->where;
            if (w == NameKind::Local) return LocalLeaf;
            if (w == NameKind::Global) return GlobalLeaf;
        }
        return AnyLeaf;
    }

    template <BinOp Op, Leaf L, Leaf R>
    static Variant binaryLeafNode(Interp& in, const Expr* e, Frame& f) {
        auto* b = static_cast<const BinaryExpr*>(e);
        // Left before right, each with the read specialised for its kind, then combine applies the
        // operator.
        Variant l = leaf<L>(in, b->lhs, f);
        Variant r = leaf<R>(in, b->rhs, f);
        return combine(Op, l, r, b);
    }

    template <BinOp Op, Leaf L>
    static EvalFn pickRight(const BinaryExpr* b) {
        switch (leafKind(b->rhs)) {
        case LiteralLeaf: return binaryLeafNode<Op, L, LiteralLeaf>;
        case LocalLeaf: return binaryLeafNode<Op, L, LocalLeaf>;
        case GlobalLeaf: return binaryLeafNode<Op, L, GlobalLeaf>;
        default: return binaryLeafNode<Op, L, AnyLeaf>;
        }
    }

    template <BinOp Op>
    static EvalFn pickBinary(const BinaryExpr* b) {
        // A literal on the left gets no read of its own and takes the AnyLeaf path; the right side
        // may be any of the four kinds.
        switch (leafKind(b->lhs)) {
        case LocalLeaf: return pickRight<Op, LocalLeaf>(b);
        case GlobalLeaf: return pickRight<Op, GlobalLeaf>(b);
        default: return pickRight<Op, AnyLeaf>(b);
        }
    }

    // Whole-number arithmetic over literals, variables and array elements, computed without a
    // variant per node. Each node carries its own whole function, picked for its operator and
    // operand kinds. The shapes accepted read nothing but variables, so when a value turns out
    // not to be an Integer or Long (or a result leaves the Long range, or an index is out of
    // bounds) the general path simply evaluates the expression again and reports any error.
    static constexpr std::int32_t kNotWhole = 2;
    // A WholeValue pairs the number v with a kind: 0 for Integer, 1 for Long, and kNotWhole when
    // the value cannot take this path.
    static WholeValue notWhole() { return {0, kNotWhole}; }
    // Only Integer and Long qualify; a Byte, Boolean, Double or text gives notWhole.
    __attribute__((always_inline)) static inline WholeValue wholeOf(const Variant& v) {
        if (v.type() == VarType::Integer) return {v.rawInt(), 0};
        if (v.type() == VarType::Long) return {v.rawInt(), 1};
        return notWhole();
    }
    // Decides once, when specialize runs, whether a node gets a whole function. Accepted are
    // Integer or Long literals, local and global names, and element reads `name(...)` with one to
    // four whole-shaped indexes. So are Add, Sub, Mul, IntDiv and Mod over whole-shaped operands,
    // while division and comparisons are left out. Nesting deeper than 32 levels is refused.
    static bool wholeShape(const Expr* e, int depth) {
        if (depth > 32) return false;
        switch (e->kind) {
        case ExprKind::Literal: {
            VarType t = static_cast<const LiteralExpr*>(e)->value.type();
            return t == VarType::Integer || t == VarType::Long;
        }
        case ExprKind::Name: {
            NameKind w = static_cast<const NameExpr*>(e)->where;
            return w == NameKind::Local || w == NameKind::Global;
        }
        case ExprKind::Call: {
            auto* c = static_cast<const CallExpr*>(e);
            if (c->target->kind != ExprKind::Name || c->args.empty() || c->args.size() > 4) return false;
            auto* n = static_cast<const NameExpr*>(c->target);
            if (n->where != NameKind::Local && n->where != NameKind::Global) return false;
            // A call of a procedure known now is never an element read: spare it the attempt.
            if (n->where == NameKind::Global && (!n->global || n->global->proc || n->global->cls)) return false;
            for (const Expr* a : c->args) {
                if (!a || !wholeShape(a, depth + 1)) return false;
            }
            return true;
        }
        case ExprKind::Binary: {
            auto* b = static_cast<const BinaryExpr*>(e);
            if (b->op != BinOp::Add && b->op != BinOp::Sub && b->op != BinOp::Mul && b->op != BinOp::IntDiv &&
                b->op != BinOp::Mod)
                return false;
            return wholeShape(b->lhs, depth + 1) && wholeShape(b->rhs, depth + 1);
        }
        default: return false;
        }
    }
    template <Leaf K>
    __attribute__((always_inline)) static inline WholeValue wholeLeaf(const Expr* e, Frame& f) {
        if constexpr (K == LiteralLeaf) {
            return wholeOf(static_cast<const LiteralExpr*>(e)->value);
        } else if constexpr (K == LocalLeaf) {
            return wholeOf(f.locals[static_cast<const NameExpr*>(e)->index].deref());
        } else if constexpr (K == GlobalLeaf) {
            const GlobalSlot* g = static_cast<const NameExpr*>(e)->global;
            if (g->proc || g->cls || !g->declared) return notWhole();
            return wholeOf(g->value);
        } else {
            return e->whole(e, f);
        }
    }
    template <Leaf K>
    static WholeValue wholeLeafNode(const Expr* e, Frame& f) {
        return wholeLeaf<K>(e, f);
    }
    // The array a whole-shaped `name(...)` reads, or nullptr when the name holds something else.
    __attribute__((always_inline)) static inline const Variant* wholeHolder(const NameExpr* n, Frame& f) {
        // Only called on names that wholeShape accepted, so a name that is not a local is a
        // global.
        const Variant* h;
        if (n->where == NameKind::Local) {
            h = &f.locals[n->index].deref();
        } else {
            const GlobalSlot* g = n->global;
            if (g->proc || g->cls || !g->declared) return nullptr;
            h = &g->value;
        }
        return h->isArray() ? h : nullptr;
    }
    // Indexes are mostly plain variables: read those without the call.
    __attribute__((always_inline)) static inline WholeValue wholeIndex(const Expr* x, Frame& f) {
        // Comparing the function pointer lets a plain variable index be read inline instead of
        // through an indirect call.
        if (x->whole == wholeLeafNode<GlobalLeaf>) return wholeLeaf<GlobalLeaf>(x, f);
        if (x->whole == wholeLeafNode<LocalLeaf>) return wholeLeaf<LocalLeaf>(x, f);
        return x->whole(x, f);
    }
    // The offset of the element that N whole-shaped indexes name, or -1 when an index is not a
    // whole number or is out of bounds (the general path then reports it).
    template <std::size_t N>
    __attribute__((always_inline)) static inline long wholeOffset(const ArrayData* a, const std::vector<Expr*>& args,
                                                                  Frame& f) {
        // Strides grow from the first index: it has stride 1, and each later one the product of
        // the counts before it. For example, counts 3 and 4 with lower bounds 0 turn (2, 1) into 2
        // + 1 * 3 = 5. A dimension count other than N, a non-whole index, or one outside its
        // bounds gives -1.
        if (a->bounds.size() != N) return -1;
        const ArrayBound* bounds = a->bounds.data();
        long off = 0;
        long stride = 1;
        for (std::size_t k = 0; k < N; ++k) {
            WholeValue w = wholeIndex(args[k], f);
            if (w.kind == kNotWhole) return -1;
            long i = static_cast<long>(w.v) - bounds[k].lower;
            if (i < 0 || i >= bounds[k].count) return -1;
            off += i * stride;
            stride *= bounds[k].count;
        }
        return off;
    }
    template <std::size_t N>
    static WholeValue wholeElement(const Expr* e, Frame& f) {
        // An element read: the array is found and the offset computed, and the element itself must
        // be an Integer or Long, or the node reports notWhole.
        auto* c = static_cast<const CallExpr*>(e);
        const Variant* h = wholeHolder(static_cast<const NameExpr*>(c->target), f);
        if (!h) return notWhole();
        const ArrayData* a = h->rawArray();
        long off = wholeOffset<N>(a, c->args, f);
        if (off < 0) return notWhole();
        return wholeOf(a->items[static_cast<std::size_t>(off)]);
    }
    template <BinOp Op, Leaf L, Leaf R>
    static WholeValue wholeBinary(const Expr* e, Frame& f) {
        // Each operand must be whole before the operation, which runs in 64 bits. IntDiv and Mod
        // by 0 or -1 give notWhole, so the general path raises DivisionByZero or handles the
        // division by -1. The kind is Long when either operand is a Long, and an Integer result
        // outside -32768..32767 becomes a Long; a result outside the Long range gives notWhole. So
        // the Integers 30000 + 30000 give the Long 60000.
        auto* b = static_cast<const BinaryExpr*>(e);
        WholeValue x = wholeLeaf<L>(b->lhs, f);
        if (x.kind == kNotWhole) return x;
        WholeValue y = wholeLeaf<R>(b->rhs, f);
        if (y.kind == kNotWhole) return y;
        long long r;
        if constexpr (Op == BinOp::Add) {
            r = static_cast<long long>(x.v) + y.v;
        } else if constexpr (Op == BinOp::Sub) {
            r = static_cast<long long>(x.v) - y.v;
        } else if constexpr (Op == BinOp::Mul) {
            r = static_cast<long long>(x.v) * y.v;
        } else if constexpr (Op == BinOp::IntDiv) {
            if (y.v == 0 || y.v == -1) return notWhole();
            r = x.v / y.v;
        } else {
            if (y.v == 0 || y.v == -1) return notWhole();
            r = x.v % y.v;
        }
        std::int32_t kind = x.kind | y.kind;
        if (r < INT32_MIN || r > INT32_MAX) return notWhole();
        if (kind == 0 && (r < -32768 || r > 32767)) kind = 1;
        return {static_cast<std::int32_t>(r), kind};
    }
    template <BinOp Op, Leaf L>
    static WholeFn pickWholeRight(const BinaryExpr* b) {
        switch (leafKind(b->rhs)) {
        case LiteralLeaf: return wholeBinary<Op, L, LiteralLeaf>;
        case LocalLeaf: return wholeBinary<Op, L, LocalLeaf>;
        case GlobalLeaf: return wholeBinary<Op, L, GlobalLeaf>;
        default: return wholeBinary<Op, L, AnyLeaf>;
        }
    }
    template <BinOp Op>
    static WholeFn pickWholeBinary(const BinaryExpr* b) {
        switch (leafKind(b->lhs)) {
        case LiteralLeaf: return pickWholeRight<Op, LiteralLeaf>(b);
        case LocalLeaf: return pickWholeRight<Op, LocalLeaf>(b);
        case GlobalLeaf: return pickWholeRight<Op, GlobalLeaf>(b);
        default: return pickWholeRight<Op, AnyLeaf>(b);
        }
    }
    // Called only on nodes whose shape wholeShape accepted.
    static WholeFn pickWhole(const Expr* e) {
        // The default case takes the node to be a Binary with one of the five operators wholeShape
        // allows, with Mod as the fallback.
        switch (e->kind) {
        case ExprKind::Literal: return wholeLeafNode<LiteralLeaf>;
        case ExprKind::Name:
            return static_cast<const NameExpr*>(e)->where == NameKind::Local ? wholeLeafNode<LocalLeaf>
                                                                              : wholeLeafNode<GlobalLeaf>;
        case ExprKind::Call:
            switch (static_cast<const CallExpr*>(e)->args.size()) {
            case 1: return wholeElement<1>;
            case 2: return wholeElement<2>;
            case 3: return wholeElement<3>;
            default: return wholeElement<4>;
            }
        default: {
            auto* b = static_cast<const BinaryExpr*>(e);
            switch (b->op) {
            case BinOp::Add: return pickWholeBinary<BinOp::Add>(b);
            case BinOp::Sub: return pickWholeBinary<BinOp::Sub>(b);
            case BinOp::Mul: return pickWholeBinary<BinOp::Mul>(b);
            case BinOp::IntDiv: return pickWholeBinary<BinOp::IntDiv>(b);
            default: return pickWholeBinary<BinOp::Mod>(b);
            }
        }
        }
    }
    static Variant wholeNode(Interp& in, const Expr* e, Frame& f) {
        // Installed by specialize on compound arithmetic, with the node's own function saved in
        // general. A whole result comes back as a Long, or as an Integer for kind 0. Otherwise
        // general evaluates the expression from the start and reports any error.
        WholeValue w = e->whole(e, f);
        if (w.kind != kNotWhole) {
            return w.kind ? Variant::longValue(w.v) : Variant::integer(static_cast<std::int16_t>(w.v));
        }
        return static_cast<const BinaryExpr*>(e)->general(in, e, f);
    }

    static Variant binary(Interp& in, const BinaryExpr* b, Frame& f) {
        Variant l = in.eval(b->lhs, f);
        Variant r = in.eval(b->rhs, f);
        return combine(b->op, l, r, b);
    }

    __attribute__((always_inline)) static inline Variant combine(BinOp op, const Variant& l, const Variant& r,
                                                                 const BinaryExpr* b) {
        // Two whole numbers are computed in 64 bits, and `whole` narrows the result. It is an
        // Integer when both operands were Integers and it fits in 16 bits, a Long when it fits in
        // 32 bits, and a Double beyond that. So the Integers 32767 + 1 give the Long 32768.
        VarType lt = l.type(), rt = r.type();
        // Fast paths: whole numbers and doubles, the bulk of what scripts compute.
        if ((lt == VarType::Integer || lt == VarType::Long) && (rt == VarType::Integer || rt == VarType::Long)) {
            long long x = l.rawInt(), y = r.rawInt();
            bool isLong = lt == VarType::Long || rt == VarType::Long;
            auto whole = [isLong](long long v) {
                if (!isLong && v >= -32768 && v <= 32767) return Variant::integer(static_cast<std::int16_t>(v));
                if (v >= INT32_MIN && v <= INT32_MAX) return Variant::longValue(static_cast<std::int32_t>(v));
                return Variant::doubleValue(static_cast<double>(v));
            };
            switch (op) {
            case BinOp::Add: return whole(x + y);
            case BinOp::Sub: return whole(x - y);
            case BinOp::Mul: return whole(x * y);
            // 32-bit division is several times cheaper than 64-bit; only MIN / -1 needs the wide one.
            case BinOp::IntDiv:
                if (y == 0) raise(err::DivisionByZero);
                if (y == -1) return whole(-x);
                return whole(static_cast<std::int32_t>(x) / static_cast<std::int32_t>(y));
            case BinOp::Mod:
                if (y == 0) raise(err::DivisionByZero);
                if (y == -1) return whole(0);
                return whole(static_cast<std::int32_t>(x) % static_cast<std::int32_t>(y));
            case BinOp::Div:
                // 0 / 0 raises Overflow and any other number over zero raises DivisionByZero.
                // Otherwise `/` always yields a Double, so 6 / 3 gives 2.0.
                if (y == 0) raise(x == 0 ? err::Overflow : err::DivisionByZero);
                return Variant::doubleValue(static_cast<double>(x) / static_cast<double>(y));
            case BinOp::Eq: return Variant::boolean(x == y);
            case BinOp::Ne: return Variant::boolean(x != y);
            case BinOp::Lt: return Variant::boolean(x < y);
            case BinOp::Gt: return Variant::boolean(x > y);
            case BinOp::Le: return Variant::boolean(x <= y);
            case BinOp::Ge: return Variant::boolean(x >= y);
            // And and Or work bit by bit on the two's-complement values.
            case BinOp::And: return whole(x & y);
            case BinOp::Or: return whole(x | y);
            default: break;
            }
        } else if ((lt == VarType::Double || lt == VarType::Integer || lt == VarType::Long) &&
                   (rt == VarType::Double || rt == VarType::Integer || rt == VarType::Long)) {
            // A Double mixed with an Integer or Long, or two Doubles: the whole number widens to
            // double, and arithmetic results pass through finite.
            double x = lt == VarType::Double ? l.rawDouble() : l.rawInt();
            double y = rt == VarType::Double ? r.rawDouble() : r.rawInt();
            switch (op) {
            case BinOp::Add: return finite(x + y);
            case BinOp::Sub: return finite(x - y);
            case BinOp::Mul: return finite(x * y);
            case BinOp::Div:
                if (y == 0) raise(x == 0 ? err::Overflow : err::DivisionByZero);
                return finite(x / y);
            case BinOp::Eq: return Variant::boolean(x == y);
            case BinOp::Ne: return Variant::boolean(x != y);
            case BinOp::Lt: return Variant::boolean(x < y);
            case BinOp::Gt: return Variant::boolean(x > y);
            case BinOp::Le: return Variant::boolean(x <= y);
            case BinOp::Ge: return Variant::boolean(x >= y);
            default: break;
            }
        } else if (lt == VarType::String && rt == VarType::String && op == BinOp::Concat) {
            // Two texts joined by & go straight to concat.
            return concat(l, r);
        }
        // Whatever the fast paths left unanswered lands here. Comparisons go to compareOp with
        // each side's literal flag. Is compares object identity and raises ObjectRequired unless
        // both sides are objects. All other operators go to binaryOp.
        switch (op) {
        case BinOp::Eq:
        case BinOp::Ne:
        case BinOp::Lt:
        case BinOp::Gt:
        case BinOp::Le:
        case BinOp::Ge: return compareOp(op, l, r, isLiteral(b->lhs), isLiteral(b->rhs));
        case BinOp::Is: {
            if (!l.isObject() || !r.isObject()) raise(err::ObjectRequired);
            return Variant::boolean(l.rawObject() == r.rawObject());
        }
        default: return binaryOp(op, l, r);
        }
    }

    static Variant literalNode(Interp&, const Expr* e, Frame&) { return static_cast<const LiteralExpr*>(e)->value; }
    static Variant localNode(Interp&, const Expr* e, Frame& f) {
        // A local is dereferenced, so a ByRef parameter reads the caller's variable.
        return f.locals[static_cast<const NameExpr*>(e)->index].deref();
    }
    static Variant constantNode(Interp&, const Expr* e, Frame&) { return static_cast<const NameExpr*>(e)->constant; }
    static Variant nameNode(Interp& in, const Expr* e, Frame& f) { return name(in, static_cast<const NameExpr*>(e), f); }
    static Variant callNode(Interp& in, const Expr* e, Frame& f) {
        return call(in, static_cast<const CallExpr*>(e), f, Invoke::Get);
    }
    // Falls back to eval's switch on the node kind.
    static Variant genericNode(Interp& in, const Expr* e, Frame& f) { return eval(in, e, f); }

    // The variable behind a name, when it is a plain variable; nullptr otherwise.
    static const Variant* variableOf(const NameExpr* n, Frame& f) {
        // Unlike storage, it never declares and never raises. A procedure, a class or a strict
        // undeclared global gives nullptr, while a non-strict undeclared global gives its value
        // slot. The name kinds not listed give nullptr.
        switch (n->where) {
        case NameKind::Local: return &f.locals[n->index].deref();
        case NameKind::Field: return &f.me->fields[static_cast<std::size_t>(n->index)];
        case NameKind::Global: {
            const GlobalSlot* g = n->global;
            if (g->proc || g->cls || (!g->declared && n->strict)) return nullptr;
            return &g->value;
        }
        default: return nullptr;
        }
    }

    // Up to four indexes evaluated straight into integers.
    __attribute__((always_inline)) static inline bool indexes(Interp& in, const std::vector<Expr*>& args, Frame& f,
                                                              int* idx) {
        // An Integer or Long index held by a local, or by a declared global, is read inline, found
        // by comparing the node's function with localNode and globalNode. Anything else is
        // evaluated and converted with toLong. An omitted index raises SubscriptOutOfRange, and
        // the result is always true.
        for (std::size_t k = 0; k < args.size(); ++k) {
            if (!args[k]) raise(err::SubscriptOutOfRange);
            const Expr* a = args[k];
            if (a->fn == localNode) {
                const Variant& v = f.locals[static_cast<const NameExpr*>(a)->index].deref();
                if (v.type() == VarType::Integer || v.type() == VarType::Long) {
                    idx[k] = v.rawInt();
                    continue;
                }
            } else if (a->fn == globalNode) {
                auto* n = static_cast<const NameExpr*>(a);
                const Variant& v = n->global->value;
                if (n->global->declared && (v.type() == VarType::Integer || v.type() == VarType::Long)) {
                    idx[k] = v.rawInt();
                    continue;
                }
            }
            Variant v = in.eval(a, f);
            idx[k] = (v.type() == VarType::Integer || v.type() == VarType::Long) ? v.rawInt() : toLong(v);
        }
        return true;
    }

    // `name(i, j)`: an element read when the name holds an array, else the general call.
    static Variant indexNode(Interp& in, const Expr* e, Frame& f) {
        // A known global procedure is called at once. A variable holding an array, with up to four
        // indexes, is read by offset. The variable is looked up again after the indexes, because
        // evaluating one, a function call say, may have reassigned it; a variable that no longer
        // holds an array raises TypeMismatch. Everything else goes to call.
        auto* c = static_cast<const CallExpr*>(e);
        const NameExpr* target = static_cast<const NameExpr*>(c->target);
        if (target->where == NameKind::Global && target->global->proc) {
            return callProc(in, target->global->proc, nullptr, c->args, f);
        }
        const Variant* v = variableOf(static_cast<const NameExpr*>(c->target), f);
        if (v && v->isArray() && c->args.size() <= 4) {
            int idx[4];
            indexes(in, c->args, f, idx);
            const Variant* again = variableOf(static_cast<const NameExpr*>(c->target), f);
            if (!again->isArray()) raise(err::TypeMismatch);
            const ArrayData* a = again->rawArray();
            long off = a->offset(idx, c->args.size());
            if (off < 0) raise(err::SubscriptOutOfRange);
            return a->items[static_cast<std::size_t>(off)];
        }
        return call(in, c, f, Invoke::Get);
    }

    static Flow assignIndexedStmt(Interp& in, const Stmt* s, Frame& f) {
        // The value comes first, converted for Let or checked for Set, then the indexes, then the
        // variable again, since both evaluations may have replaced the array; one that no longer
        // holds an array raises TypeMismatch. Other targets go to assign, which evaluates the
        // value itself.
        auto* as = static_cast<const AssignStmt*>(s);
        auto* c = static_cast<const CallExpr*>(as->target);
        auto* n = static_cast<const NameExpr*>(c->target);
        const Variant* v = variableOf(n, f);
        if (v && v->isArray() && c->args.size() <= 4) {
            Variant value = in.eval(as->value, f);
            if (as->isSet) {
                if (!value.isObject()) raise(err::ObjectRequired);
            } else if (value.isObject()) {
                value = defaultValue(value);
            }
            int idx[4];
            indexes(in, c->args, f, idx);
            Variant* slot = const_cast<Variant*>(variableOf(n, f));
            ArrayData* a = slot->mutableArray();
            if (!a) raise(err::TypeMismatch);
            long off = a->offset(idx, c->args.size());
            if (off < 0) raise(err::SubscriptOutOfRange);
            a->items[static_cast<std::size_t>(off)] = std::move(value);
            return Flow::Normal;
        }
        assign(in, as, f);
        return Flow::Normal;
    }
    // `name(i, j) = value` with whole-shaped indexes: the indexes go straight to an offset.
    template <std::size_t N>
    static Flow assignElementStmt(Interp& in, const Stmt* s, Frame& f) {
        auto* as = static_cast<const AssignStmt*>(s);
        auto* c = static_cast<const CallExpr*>(as->target);
        auto* n = static_cast<const NameExpr*>(c->target);
        // A Set, or a name that holds no array at the start, takes assignIndexedStmt. A value with
        // a whole function is computed without a Variant. Otherwise it is evaluated, and an object
        // is replaced by its default value.
        if (as->isSet || !wholeHolder(n, f)) return assignIndexedStmt(in, s, f);
        Variant value;
        WholeValue w = as->value->whole ? as->value->whole(as->value, f) : notWhole();
        if (w.kind == kNotWhole) {
            value = in.eval(as->value, f);
            if (value.isObject()) value = defaultValue(value);
        }
        // The value may have been a call that changed the variable: look it up again.
        Variant* holder = const_cast<Variant*>(wholeHolder(n, f));
        if (holder) {
            ArrayData* a = holder->mutableArray();
            long off = wholeOffset<N>(a, c->args, f);
            // A valid offset writes the element in place: setWhole for a whole result, a move
            // otherwise.
            if (off >= 0) {
                Variant& item = a->items[static_cast<std::size_t>(off)];
                if (w.kind != kNotWhole) item.setWhole(w.kind != 0, w.v);
                else item = std::move(value);
                return Flow::Normal;
            }
        }
        // The general path below stores a Variant, so a whole result has to become one first.
        if (w.kind != kNotWhole) value.setWhole(w.kind != 0, w.v);
        // An index that is not a whole number, out of bounds, or no array any more: the
        // general path converts or reports it (the indexes only read variables).
        int idx[4];
        indexes(in, c->args, f, idx);
        Variant* slot = const_cast<Variant*>(variableOf(n, f));
        ArrayData* a = slot ? slot->mutableArray() : nullptr;
        if (!a) raise(err::TypeMismatch);
        long off = a->offset(idx, c->args.size());
        if (off < 0) raise(err::SubscriptOutOfRange);
        a->items[static_cast<std::size_t>(off)] = std::move(value);
        return Flow::Normal;
    }
    static Variant globalNode(Interp& in, const Expr* e, Frame& f) {
        // A declared global variable, or a non-strict undeclared one, is returned directly;
        // procedures, classes and strict undeclared names go through name.
        auto* n = static_cast<const NameExpr*>(e);
        const GlobalSlot* s = n->global;
        if (!s->proc && !s->cls && (s->declared || !n->strict)) return s->value;
        return name(in, n, f);
    }
    static Variant parenNode(Interp& in, const Expr* e, Frame& f) {
        // Parentheses give the operand's value unchanged.
        return in.eval(static_cast<const UnaryExpr*>(e)->operand, f);
    }
    static Variant negNode(Interp& in, const Expr* e, Frame& f) {
        Variant v = in.eval(static_cast<const UnaryExpr*>(e)->operand, f);
        // Negating an Integer stays an Integer, except for -32768, whose negation leaves the
        // range, so it goes to negate. A Double flips its sign, and anything else goes to negate.
        if (v.type() == VarType::Integer && v.rawInt() != -32768) return Variant::integer(static_cast<std::int16_t>(-v.rawInt()));
        if (v.type() == VarType::Double) return Variant::doubleValue(-v.rawDouble());
        return negate(v);
    }
    static Variant notNode(Interp& in, const Expr* e, Frame& f) {
        Variant v = in.eval(static_cast<const UnaryExpr*>(e)->operand, f);
        // A Boolean is flipped directly; everything else goes to logicalNot.
        if (v.type() == VarType::Boolean) return Variant::boolean(v.rawInt() == 0);
        return logicalNot(v);
    }

    // Picks the function each node runs. Locals, constants and globals read their slot, and other
    // names go through name. Parentheses, negation and Not get their own nodes. `name(args)` on a
    // local, global or field goes through indexNode, and other calls go through call. Each listed
    // operator gets a version specialised for its operand kinds, and anything else falls back to
    // eval.
    static EvalFn pick(const Expr* e) {
        switch (e->kind) {
        case ExprKind::Literal: return literalNode;
        case ExprKind::Name: {
            auto* n = static_cast<const NameExpr*>(e);
            if (n->where == NameKind::Local) return localNode;
            if (n->where == NameKind::Constant) return constantNode;
            if (n->where == NameKind::Global) return globalNode;
            return nameNode;
        }
        case ExprKind::Unary:
            switch (static_cast<const UnaryExpr*>(e)->op) {
            case UnOp::Paren: return parenNode;
            case UnOp::Neg: return negNode;
            case UnOp::Not: return notNode;
            }
            return genericNode;
        case ExprKind::Call: {
            auto* c = static_cast<const CallExpr*>(e);
            if (c->target->kind == ExprKind::Name) {
                NameKind w = static_cast<const NameExpr*>(c->target)->where;
                if (w == NameKind::Local || w == NameKind::Global || w == NameKind::Field) return indexNode;
            }
            return callNode;
        }
        case ExprKind::Binary:
            switch (static_cast<const BinaryExpr*>(e)->op) {
            case BinOp::Add: return pickBinary<BinOp::Add>(static_cast<const BinaryExpr*>(e));
            case BinOp::Sub: return pickBinary<BinOp::Sub>(static_cast<const BinaryExpr*>(e));
            case BinOp::Mul: return pickBinary<BinOp::Mul>(static_cast<const BinaryExpr*>(e));
            case BinOp::Div: return pickBinary<BinOp::Div>(static_cast<const BinaryExpr*>(e));
            case BinOp::IntDiv: return pickBinary<BinOp::IntDiv>(static_cast<const BinaryExpr*>(e));
            case BinOp::Mod: return pickBinary<BinOp::Mod>(static_cast<const BinaryExpr*>(e));
            case BinOp::Concat: return pickBinary<BinOp::Concat>(static_cast<const BinaryExpr*>(e));
            case BinOp::Eq: return pickBinary<BinOp::Eq>(static_cast<const BinaryExpr*>(e));
            case BinOp::Ne: return pickBinary<BinOp::Ne>(static_cast<const BinaryExpr*>(e));
            case BinOp::Lt: return pickBinary<BinOp::Lt>(static_cast<const BinaryExpr*>(e));
            case BinOp::Gt: return pickBinary<BinOp::Gt>(static_cast<const BinaryExpr*>(e));
            case BinOp::Le: return pickBinary<BinOp::Le>(static_cast<const BinaryExpr*>(e));
            case BinOp::Ge: return pickBinary<BinOp::Ge>(static_cast<const BinaryExpr*>(e));
            case BinOp::And: return pickBinary<BinOp::And>(static_cast<const BinaryExpr*>(e));
            case BinOp::Or: return pickBinary<BinOp::Or>(static_cast<const BinaryExpr*>(e));
            default: return genericNode;
            }
        default: return genericNode;
        }
    }

    static Variant eval(Interp& in, const Expr* e, Frame& f) {
        // The general evaluator, by node kind. A Member expression is read with no arguments, and
        // a unary node's operand is evaluated first, Paren returning it unchanged. New raises
        // error 506 unless the name's global slot holds a class, and Me raises ObjectRequired
        // outside a class instance. A kind not handled raises SyntaxError.
        switch (e->kind) {
        case ExprKind::Literal: return static_cast<const LiteralExpr*>(e)->value;
        case ExprKind::Name: return name(in, static_cast<const NameExpr*>(e), f);
        case ExprKind::Call: return call(in, static_cast<const CallExpr*>(e), f, Invoke::Get);
        case ExprKind::Member: {
            static const std::vector<Expr*> none;
            return callMember(in, static_cast<const MemberExpr*>(e), Invoke::Get, none, f, nullptr);
        }
        case ExprKind::Unary: {
            auto* u = static_cast<const UnaryExpr*>(e);
            Variant v = in.eval(u->operand, f);
            if (u->op == UnOp::Neg) return negate(v);
            if (u->op == UnOp::Not) return logicalNot(v);
            return v;
        }
        case ExprKind::Binary: return binary(in, static_cast<const BinaryExpr*>(e), f);
        case ExprKind::New: {
            auto* n = static_cast<const NewExpr*>(e);
            GlobalSlot& s = (*n->cls->global);
            if (!s.cls) throw ScriptError(506, errorDescription(506));
            return in.newInstance(s.cls);
        }
        case ExprKind::Me:
            if (!f.me) raise(err::ObjectRequired);
            return Variant::object(f.me);
        }
        raise(err::SyntaxError);
    }

    // ---- statements ----

    static void assign(Interp& in, const AssignStmt* s, Frame& f) {
        // The value is evaluated before the target, converted for Let or checked for Set, then
        // handed to assignTo.
        Variant value = in.eval(s->value, f);
        if (s->isSet) {
            if (!value.isObject()) raise(err::ObjectRequired);
        } else if (value.isObject()) {
            value = defaultValue(value);
        }
        assignTo(in, s->target, std::move(value), s->isSet, f);
    }

    static void assignTo(Interp& in, const Expr* target, Variant value, bool isSet, Frame& f) {
        Invoke kind = isSet ? Invoke::Set : Invoke::Let;
        switch (target->kind) {
        case ExprKind::Name: {
            auto* n = static_cast<const NameExpr*>(target);
            if (n->where == NameKind::Method) {
                Variant result;
                Variant keep = Variant::object(f.me);
                if (!f.me->invokeEntry(n->index, kind, &value, 1, result, true)) raise(err::NoSuchMember);
                return;
            }
            Variant* slot = storage(in, n, f, true);
            if (!slot) raise(err::IllegalAssignment);
            *slot = std::move(value);
            return;
        }
        case ExprKind::Member: {
            static const std::vector<Expr*> none;
            callMember(in, static_cast<const MemberExpr*>(target), kind, none, f, &value);
            return;
        }
        case ExprKind::Call: {
            auto* c = static_cast<const CallExpr*>(target);
            if (c->target->kind == ExprKind::Member) {
                callMember(in, static_cast<const MemberExpr*>(c->target), kind, c->args, f, &value);
                return;
            }
            if (c->target->kind == ExprKind::Name) {
                auto* n = static_cast<const NameExpr*>(c->target);
                if (n->where == NameKind::Method) {
                    StackScope buf(in.stack_, c->args.size() + 1);
                    evalArgs(in, c->args, f, buf.base);
                    buf.base[c->args.size()] = std::move(value);
                    Variant result;
                    Variant keep = Variant::object(f.me);
                    if (!f.me->invokeEntry(n->index, kind, buf.base, static_cast<int>(c->args.size() + 1), result, true))
                        raise(err::NoSuchMember);
                    return;
                }
                Variant* slot = storage(in, n, f, false);
                if (!slot) raise(err::TypeMismatch);
                if (slot->isArray()) {
                    StackScope buf(in.stack_, c->args.size());
                    evalValues(in, c->args, f, buf.base);
                    arrayElement(*slot, buf.base, static_cast<int>(c->args.size())) = std::move(value);
                    return;
                }
                // An object variable with arguments is copied out first, then gets its default
                // member called with the indexes and, last, the value.
                if (slot->isObject()) {
                    Variant obj = *slot;
                    StackScope buf(in.stack_, c->args.size() + 1);
                    evalArgs(in, c->args, f, buf.base);
                    buf.base[c->args.size()] = std::move(value);
                    in.invokeMember(obj, kind, std::string(), buf.base, static_cast<int>(c->args.size() + 1), false);
                    return;
                }
                raise(err::TypeMismatch);
            }
            raise(err::IllegalAssignment);
        }
        default: raise(err::IllegalAssignment);
        }
    }

    static void callStmt(Interp& in, const CallStmt* s, Frame& f) {
        // Results are discarded. A global procedure is called. A declared global holding an object
        // gets a Call of its default member. An undeclared global raises VariableUndefined when
        // strict, and TypeMismatch otherwise, as does any other global.
        const Expr* c = s->callee;
        if (c->kind == ExprKind::Name) {
            auto* n = static_cast<const NameExpr*>(c);
            switch (n->where) {
            case NameKind::Global: {
                GlobalSlot& g = (*n->global);
                if (g.proc) {
                    callProc(in, g.proc, nullptr, s->args, f);
                    return;
                }
                if (g.declared && g.value.isObject() && g.value.rawObject()) {
                    Variant obj = g.value;
                    StackScope buf(in.stack_, s->args.size());
                    evalArgs(in, s->args, f, buf.base);
                    in.invokeMember(obj, Invoke::Call, std::string(), buf.base, static_cast<int>(s->args.size()), false);
                    return;
                }
                if (!g.declared && n->strict) throw ScriptError(err::VariableUndefined, errorDescription(err::VariableUndefined));
                throw ScriptError(err::TypeMismatch, errorDescription(err::TypeMismatch));
            }
            case NameKind::Builtin: callBuiltin(in, n->index, s->args, f); return;
            case NameKind::Method: {
                StackScope buf(in.stack_, s->args.size());
                evalArgs(in, s->args, f, buf.base);
                Variant result;
                Variant keep = Variant::object(f.me);
                if (!f.me->invokeEntry(n->index, Invoke::Call, buf.base, static_cast<int>(s->args.size()), result, true))
                    raise(err::NoSuchMember);
                return;
            }
            default: {
                // Other names, such as locals, fields, constants and Err, are read first. An
                // object gets a Call of its default member. An array with arguments has the
                // element read and dropped, so a bad index still raises. Anything else raises
                // TypeMismatch.
                Variant v = name(in, n, f);
                if (v.isObject() && v.rawObject()) {
                    StackScope buf(in.stack_, s->args.size());
                    evalArgs(in, s->args, f, buf.base);
                    in.invokeMember(v, Invoke::Call, std::string(), buf.base, static_cast<int>(s->args.size()), false);
                    return;
                }
                if (v.isArray() && !s->args.empty()) {
                    indexValue(in, v, s->args, f);
                    return;
                }
                throw ScriptError(err::TypeMismatch, errorDescription(err::TypeMismatch));
            }
            }
        }
        if (c->kind == ExprKind::Member) {
            callMember(in, static_cast<const MemberExpr*>(c), Invoke::Call, s->args, f, nullptr);
            return;
        }
        // Any other callee is evaluated; with arguments, its value is indexed and the result
        // dropped.
        Variant v = in.eval(c, f);
        if (!s->args.empty()) indexValue(in, v, s->args, f);
    }

    // A loop body of one statement runs without the block loop around it.
    __attribute__((always_inline)) static inline Flow runBody(Interp& in, const Block& body, Frame& f) {
        // Under Resume Next even a single statement goes through execBlock, so its error is caught
        // and recorded; otherwise the line is set here just as execBlock would set it.
        if (body.size() == 1 && !f.resumeNext) {
            const Stmt* st = body.front();
            in.line = st->line;
            return st->fn(in, st, f);
        }
        return in.execBlock(body, f);
    }

    static Flow forLoop(Interp& in, const ForStmt* s, Frame& f) {
        Variant from = toNumeric(in.eval(s->from, f));
        Variant to = toNumeric(in.eval(s->to, f));
        Variant step = s->step ? toNumeric(in.eval(s->step, f)) : Variant::integer(1);
        if (from.isNull() || to.isNull() || step.isNull()) raise(err::InvalidUseOfNull);
        auto isInt = [](const Variant& v) {
            return v.type() == VarType::Integer || v.type() == VarType::Long || v.type() == VarType::Byte;
        };
        Variant* var = storage(in, s->var, f, true);
        if (!var) raise(err::IllegalAssignment);
        if (isInt(from) && isInt(to) && isInt(step)) {
            bool isLong = from.type() == VarType::Long || to.type() == VarType::Long || step.type() == VarType::Long;
            long long i = from.rawInt();
            long long end = to.rawInt();
            long long st = step.rawInt();
            *var = isLong ? Variant::longValue(static_cast<std::int32_t>(i)) : Variant::integer(static_cast<std::int16_t>(i));
            while (st >= 0 ? i <= end : i >= end) {
                in.tick();
                Flow fl = runBody(in, s->body, f);
                if (fl == Flow::ExitFor) break;
                if (fl != Flow::Normal) return fl;
                const Variant& cur = *var;
                i = (cur.type() == VarType::Integer || cur.type() == VarType::Long) ? cur.rawInt() : static_cast<long long>(toDouble(cur));
                i += st;
                // The counter's range is checked in two steps: outside 16 bits for an Integer
                // counter, then outside 32 bits for either type. In each case a value still inside
                // the loop's bound raises Overflow, and one past it ends the loop, the variable
                // keeping its last value.
                if (!isLong && (i < -32768 || i > 32767)) {
                    if (st >= 0 ? i <= end : i >= end) raise(err::Overflow);
                    break;
                }
                if (i < INT32_MIN || i > INT32_MAX) {
                    if (st >= 0 ? i <= end : i >= end) raise(err::Overflow);
                    break;
                }
                var->setWhole(isLong, static_cast<std::int32_t>(i));
            }
            return Flow::Normal;
        }
        double st = toDouble(step);
        double end = toDouble(to);
        *var = from;
        while (true) {
            double i = toDouble(var->deref());
            if (st >= 0 ? i > end : i < end) break;
            in.tick();
            Flow fl = in.execBlock(s->body, f);
            if (fl == Flow::ExitFor) break;
            if (fl != Flow::Normal) return fl;
            *var = binaryOp(BinOp::Add, *var, step);
        }
        return Flow::Normal;
    }

    static Flow forEach(Interp& in, const ForEachStmt* s, Frame& f) {
        Variant coll = in.eval(s->collection, f);
        std::vector<Variant> items;
        if (coll.isArray()) {
            // The array's elements are copied before the first pass, so the body cannot change
            // what is visited.
            items = coll.rawArray()->items;
        } else if (coll.isObject() && coll.rawObject()) {
            if (!coll.rawObject()->enumerate(items)) raise(err::NotACollection);
        } else {
            raise(err::NotACollection);
        }
        for (auto& item : items) {
            in.tick();
            Variant* var = storage(in, s->var, f, true);
            if (!var) raise(err::IllegalAssignment);
            *var = item;
            Flow fl = in.execBlock(s->body, f);
            if (fl == Flow::ExitFor) break;
            if (fl != Flow::Normal) return fl;
        }
        return Flow::Normal;
    }

    static Flow doLoop(Interp& in, const DoStmt* s, Frame& f) {
        while (true) {
            in.tick();
            // Each test goes through conditionTrue, so a Null test counts as false: `Do While
            // Null` ends at once.
            if (s->cond == DoStmt::PreWhile && !conditionTrue(in.eval(s->test, f))) break;
            if (s->cond == DoStmt::PreUntil && conditionTrue(in.eval(s->test, f))) break;
            Flow fl = in.execBlock(s->body, f);
            if (fl == Flow::ExitDo) break;
            if (fl != Flow::Normal) return fl;
            if (s->cond == DoStmt::PostWhile && !conditionTrue(in.eval(s->test, f))) break;
            if (s->cond == DoStmt::PostUntil && conditionTrue(in.eval(s->test, f))) break;
        }
        return Flow::Normal;
    }

    static bool conditionTrue(const Variant& v) {
        // Null counts as false; any other value goes through toBool.
        if (v.isNull()) return false;
        return toBool(v);
    }

    static Flow select(Interp& in, const SelectStmt* s, Frame& f) {
        // Items are evaluated only when reached, in case order, and the chosen body runs through
        // execBlock. A comparison result of 2 never hits.
        Variant subject = in.eval(s->subject, f);
        bool subjectLit = isLiteral(s->subject);
        for (auto& c : s->cases) {
            for (auto& item : c.items) {
                bool hit = false;
                Variant a = in.eval(item.a, f);
                switch (item.kind) {
                case CaseItem::Value: hit = compareValues(subject, a, subjectLit, isLiteral(item.a)) == 0; break;
                case CaseItem::Compare: {
                    Variant r = compareOp(item.op, subject, a, subjectLit, isLiteral(item.a));
                    hit = !r.isNull() && r.rawInt() != 0;
                    break;
                }
                case CaseItem::Range: {
                    Variant b = in.eval(item.b, f);
                    int lo = compareValues(subject, a, subjectLit, isLiteral(item.a));
                    int hi = compareValues(subject, b, subjectLit, isLiteral(item.b));
                    hit = lo != 2 && hi != 2 && lo >= 0 && hi <= 0;
                    break;
                }
                }
                if (hit) return in.execBlock(c.body, f);
            }
        }
        if (s->hasElse) return in.execBlock(s->elseBlock, f);
        return Flow::Normal;
    }

    static ArrayData* makeArray(Interp& in, const std::vector<Expr*>& bounds, Frame& f) {
        // Each bound is an upper bound over lower bound 0; with no bounds the array has no
        // elements. The retain hands the array back with one reference.
        auto* a = new ArrayData;
        Variant holder = Variant::array(a);
        std::size_t total = 1;
        for (Expr* b : bounds) {
            int ub = toLong(in.eval(b, f));
            if (ub < -1) raise(err::SubscriptOutOfRange);
            if (ub >= 0 && static_cast<std::size_t>(ub) >= kMaxArrayElements) raise(err::OutOfMemory);
            a->bounds.push_back({0, ub + 1});
            total *= static_cast<std::size_t>(ub + 1);
            if (total > kMaxArrayElements) raise(err::OutOfMemory);
        }
        if (bounds.empty()) total = 0;
        a->items.resize(total);
        a->retain();  // handed to the caller with one reference
        return a;
    }

    static void dim(Interp& in, const DimStmt* s, Frame& f) {
        for (auto& item : s->items) {
            if (!item.isArray) continue;
            Variant* slot = storage(in, item.name, f, true);
            if (!slot) raise(err::IllegalAssignment);
            ArrayData* a = makeArray(in, item.bounds, f);
            // A Dim with bounds fixes the size, so a later ReDim on the name raises ArrayLocked.
            a->fixedSize = !item.bounds.empty();
            *slot = Variant::array(a);
            a->release();
        }
    }

    static void redim(Interp& in, const DimStmt* s, Frame& f) {
        for (auto& item : s->items) {
            Variant* slot = storage(in, item.name, f, true);
            if (!slot) raise(err::IllegalAssignment);
            if (slot->isArray() && slot->rawArray()->fixedSize) raise(err::ArrayLocked);
            ArrayData* a = makeArray(in, item.bounds, f);
            // fresh owns the new array from here, so release drops the reference makeArray handed
            // over.
            Variant fresh = Variant::array(a);
            a->release();
            if (s->preserve && slot->isArray()) {
                const ArrayData* old = slot->rawArray();
                if (!old->bounds.empty()) {
                    if (old->bounds.size() != a->bounds.size()) raise(err::SubscriptOutOfRange);
                    for (std::size_t d = 0; d + 1 < a->bounds.size(); ++d) {
                        if (old->bounds[d].count != a->bounds[d].count) raise(err::SubscriptOutOfRange);
                    }
                    // Only the last dimension changes, so elements keep their offsets.
                    std::size_t n = std::min(old->items.size(), a->items.size());
                    for (std::size_t k = 0; k < n; ++k) a->items[k] = old->items[k];
                }
            }
            *slot = std::move(fresh);
        }
    }

    static void erase(Interp& in, const EraseStmt* s, Frame& f) {
        Variant* slot = storage(in, s->name, f, true);
        if (!slot || !slot->isArray()) raise(err::TypeMismatch);
        ArrayData* a = slot->mutableArray();
        if (a->fixedSize) {
            // A fixed-size array keeps its shape; each element is reset to Empty in place.
            for (auto& v : a->items) v = Variant();
        } else {
            auto* empty = new ArrayData;
            *slot = Variant::array(empty);
        }
    }

    static Flow genericStmt(Interp& in, const Stmt* s, Frame& f) { return exec(in, s, f); }
    static Flow assignLocalStmt(Interp& in, const Stmt* s, Frame& f) {
        auto* a = static_cast<const AssignStmt*>(s);
        Variant value = in.eval(a->value, f);
        if (value.isObject()) value = defaultValue(value);
        f.locals[static_cast<const NameExpr*>(a->target)->index].deref() = std::move(value);
        return Flow::Normal;
    }
    // `s = s & a & b`: appends to the string in place when the variable alone holds it, so
    // building a command list in a loop is linear instead of quadratic.
    static bool sameVariable(const Expr* a, const NameExpr* target) {
        // Compares kind and index, so a local and a global with the same index never match.
        if (a->kind != ExprKind::Name) return false;
        auto* n = static_cast<const NameExpr*>(a);
        return n->where == target->where && n->index == target->index;
    }
    static bool simpleOperand(const Expr* e) {
        // Literals, locals, globals and constants are the only operands the append shape takes.
        if (e->kind == ExprKind::Literal) return true;
        if (e->kind != ExprKind::Name) return false;
        NameKind w = static_cast<const NameExpr*>(e)->where;
        return w == NameKind::Local || w == NameKind::Global || w == NameKind::Constant;
    }
    static bool appendShape(const AssignStmt* a) {
        // Matches `t = t & a & b ...`, where t is a local or global assigned by Let. Up to 16
        // operands may be appended, each simple and other than t, with t itself innermost on the
        // left. `s = s & a & b` has 2 parts and is taken; `s = a & s` and `s = s & s` are not.
        if (a->isSet || a->target->kind != ExprKind::Name) return false;
        auto* t = static_cast<const NameExpr*>(a->target);
        if (t->where != NameKind::Local && t->where != NameKind::Global) return false;
        const Expr* e = a->value;
        int parts = 0;
        while (e->kind == ExprKind::Binary && static_cast<const BinaryExpr*>(e)->op == BinOp::Concat) {
            auto* b = static_cast<const BinaryExpr*>(e);
            if (!simpleOperand(b->rhs) || sameVariable(b->rhs, t)) return false;
            e = b->lhs;
            if (++parts > 16) return false;
        }
        return parts > 0 && sameVariable(e, t);
    }
    static Flow appendStmt(Interp& in, const Stmt* s, Frame& f) {
        // The text is appended in place only while the variable alone holds it. Operands are
        // collected from the outer `&` inward, then evaluated in source order.
        auto* a = static_cast<const AssignStmt*>(s);
        auto* t = static_cast<const NameExpr*>(a->target);
        Variant* slot = t->where == NameKind::Local ? &f.locals[t->index].deref() : nullptr;
        if (t->where == NameKind::Global) {
            GlobalSlot* g = t->global;
            if (!g->proc && !g->cls && g->declared && !g->isConst) slot = &g->value;
        }
        std::u16string* text = slot ? slot->uniqueString() : nullptr;
        if (!text) return assignStmt(in, s, f);
        const Expr* parts[16];
        int n = 0;
        for (const Expr* e = a->value; e->kind == ExprKind::Binary; e = static_cast<const BinaryExpr*>(e)->lhs) {
            parts[n++] = static_cast<const BinaryExpr*>(e)->rhs;
        }
        for (int k = n - 1; k >= 0; --k) {
            Variant v = in.eval(parts[k], f);
            // After each evaluation the text is checked again. If it is now shared, concat builds
            // a new text that the variable alone holds, and appending continues into that.
            text = slot->uniqueString();  // an operand may have read the variable and shared its text
            if (!text) {
                Variant joined = concat(*slot, v);
                *slot = std::move(joined);
                text = slot->uniqueString();
                continue;
            }
            if (v.isString()) {
                // The length limit is checked before appending, so OutOfStringSpace leaves the
                // text as it was; operands appended earlier stay.
                if (text->size() + v.rawString().size() > kMaxStringLength) raise(err::OutOfStringSpace);
                *text += v.rawString();
            } else if (!v.isNull()) {
                // A Null adds nothing; an object contributes the text of its default value.
                if (v.isObject()) v = defaultValue(v);
                std::u16string piece = toText(v);
                if (text->size() + piece.size() > kMaxStringLength) raise(err::OutOfStringSpace);
                *text += piece;
            }
        }
        return Flow::Normal;
    }

    // `x = <whole-number arithmetic>`: the result goes straight into the variable.
    template <bool Local>
    static Flow assignWholeStmt(Interp& in, const Stmt* s, Frame& f) {
        // Chosen when the value's function is wholeNode. A global that is not a declared, writable
        // plain variable takes the general global assignment. A whole result is written into the
        // slot with setWhole. Otherwise the value comes from general and is stored as the general
        // assignment would store it.
        auto* a = static_cast<const AssignStmt*>(s);
        Variant* slot;
        if constexpr (Local) {
            slot = &f.locals[static_cast<const NameExpr*>(a->target)->index].deref();
        } else {
            GlobalSlot* g = static_cast<const NameExpr*>(a->target)->global;
            if (!g->declared || g->isConst || g->proc || g->cls) return assignGlobalStmt(in, s, f);
            slot = &g->value;
        }
        WholeValue w = a->value->whole(a->value, f);
        if (w.kind == kNotWhole) {
            // Straight to the general evaluation: the whole attempt has just failed.
            Variant value = static_cast<const BinaryExpr*>(a->value)->general(in, a->value, f);
            if constexpr (Local) {
                if (value.isObject()) value = defaultValue(value);
                f.locals[static_cast<const NameExpr*>(a->target)->index].deref() = std::move(value);
                return Flow::Normal;
            } else {
                return storeGlobal(in, a, std::move(value), f);
            }
        }
        slot->setWhole(w.kind != 0, w.v);
        return Flow::Normal;
    }
    static Flow assignGlobalStmt(Interp& in, const Stmt* s, Frame& f) {
        auto* a = static_cast<const AssignStmt*>(s);
        return storeGlobal(in, a, in.eval(a->value, f), f);
    }
    static Flow storeGlobal(Interp& in, const AssignStmt* a, Variant value, Frame& f) {
        // An undeclared, constant, procedure or class global, or an object value, goes through
        // assignTo, which declares, raises or stores the default value; only a plain declared
        // variable takes the value directly.
        auto* n = static_cast<const NameExpr*>(a->target);
        GlobalSlot* g = n->global;
        if (!g->declared || g->isConst || g->proc || g->cls || value.isObject()) {
            assignTo(in, a->target, value.isObject() ? defaultValue(value) : std::move(value), false, f);
            return Flow::Normal;
        }
        g->value = std::move(value);
        return Flow::Normal;
    }

    static Flow assignStmt(Interp& in, const Stmt* s, Frame& f) {
        assign(in, static_cast<const AssignStmt*>(s), f);
        return Flow::Normal;
    }
    static Flow callStmtNode(Interp& in, const Stmt* s, Frame& f) {
        callStmt(in, static_cast<const CallStmt*>(s), f);
        return Flow::Normal;
    }
    static Flow ifStmt(Interp& in, const Stmt* s, Frame& f) {
        auto* i = static_cast<const IfStmt*>(s);
        for (auto& br : i->branches) {
            if (branchTaken(in, br.first, f)) return in.execBlock(br.second, f);
        }
        return in.execBlock(i->elseBlock, f);
    }
    // Under On Error Resume Next a failing condition goes on with the next statement, and that is
    // the first one of the branch it guards: the branch runs, as in VBScript.
    static bool branchTaken(Interp& in, const Expr* cond, Frame& f) {
        // Without Resume Next a Boolean condition is read directly, any other value goes through
        // conditionTrue, and errors propagate.
        if (!f.resumeNext) {
            Variant c = in.eval(cond, f);
            return c.type() == VarType::Boolean ? c.rawInt() != 0 : conditionTrue(c);
        }
        try {
            return conditionTrue(in.eval(cond, f));
        } catch (ScriptError& e) {
            if (e.number() == err::ScriptTimeout) throw;
            if (e.line() == 0) e.setLine(in.line);
            in.err().set(e);
            return true;
        }
    }
    static Flow forStmt(Interp& in, const Stmt* s, Frame& f) { return forLoop(in, static_cast<const ForStmt*>(s), f); }

    static ExecFn pickStmt(const Stmt* s) {
        // The first matching shape wins, in this order: an append; whole-number arithmetic into a
        // local or global; a Let to a local or global; an element assignment whose indexes all
        // have whole functions; then any indexed assignment on a local, global or field.
        // Everything else is a general assignment. Calls, Ifs and Fors get their own functions,
        // and other statements run through exec.
        switch (s->kind) {
        case StmtKind::Assign: {
            auto* a = static_cast<const AssignStmt*>(s);
            if (appendShape(a)) return appendStmt;
            if (!a->isSet && a->target->kind == ExprKind::Name && a->value->fn == wholeNode) {
                NameKind w = static_cast<const NameExpr*>(a->target)->where;
                if (w == NameKind::Local) return assignWholeStmt<true>;
                if (w == NameKind::Global) return assignWholeStmt<false>;
            }
            if (!a->isSet && a->target->kind == ExprKind::Name &&
                static_cast<const NameExpr*>(a->target)->where == NameKind::Local)
                return assignLocalStmt;
            if (!a->isSet && a->target->kind == ExprKind::Name &&
                static_cast<const NameExpr*>(a->target)->where == NameKind::Global)
                return assignGlobalStmt;
            if (a->target->kind == ExprKind::Call &&
                static_cast<const CallExpr*>(a->target)->target->kind == ExprKind::Name) {
                NameKind w = static_cast<const NameExpr*>(static_cast<const CallExpr*>(a->target)->target)->where;
                if (w == NameKind::Local || w == NameKind::Global) {
                    const auto& args = static_cast<const CallExpr*>(a->target)->args;
                    // One to four indexes, each with a whole function, take the element path; a
                    // field target never reaches it.
                    bool whole = !args.empty() && args.size() <= 4;
                    for (const Expr* x : args) whole = whole && x && x->whole;
                    if (whole) {
                        switch (args.size()) {
                        case 1: return assignElementStmt<1>;
                        case 2: return assignElementStmt<2>;
                        case 3: return assignElementStmt<3>;
                        default: return assignElementStmt<4>;
                        }
                    }
                }
                if (w == NameKind::Local || w == NameKind::Global || w == NameKind::Field) return assignIndexedStmt;
            }
            return assignStmt;
        }
        case StmtKind::Call: return callStmtNode;
        case StmtKind::If: return ifStmt;
        case StmtKind::For: return forStmt;
        default: return genericStmt;
        }
    }

    static Flow exec(Interp& in, const Stmt* s, Frame& f) {
        // The line is set first, so an error raised by the statement carries it.
        in.line = s->line;
        switch (s->kind) {
        case StmtKind::Call: callStmt(in, static_cast<const CallStmt*>(s), f); return Flow::Normal;
        case StmtKind::Assign: assign(in, static_cast<const AssignStmt*>(s), f); return Flow::Normal;
        case StmtKind::If: {
            auto* i = static_cast<const IfStmt*>(s);
            for (auto& br : i->branches) {
                if (branchTaken(in, br.first, f)) return in.execBlock(br.second, f);
            }
            return in.execBlock(i->elseBlock, f);
        }
        case StmtKind::Select: return select(in, static_cast<const SelectStmt*>(s), f);
        case StmtKind::For: return forLoop(in, static_cast<const ForStmt*>(s), f);
        case StmtKind::ForEach: return forEach(in, static_cast<const ForEachStmt*>(s), f);
        case StmtKind::Do: return doLoop(in, static_cast<const DoStmt*>(s), f);
        case StmtKind::Exit: {
            switch (static_cast<const ExitStmt*>(s)->what) {
            case ExitKind::Do: return Flow::ExitDo;
            case ExitKind::For: return Flow::ExitFor;
            default: return Flow::ExitProc;
            }
        }
        case StmtKind::Dim: dim(in, static_cast<const DimStmt*>(s), f); return Flow::Normal;
        case StmtKind::ReDim: redim(in, static_cast<const DimStmt*>(s), f); return Flow::Normal;
        case StmtKind::Erase: erase(in, static_cast<const EraseStmt*>(s), f); return Flow::Normal;
        case StmtKind::Const: {
            for (auto& item : static_cast<const ConstStmt*>(s)->items) {
                Variant v = in.eval(item.second, f);
                Variant* slot = storage(in, item.first, f, true);
                if (slot) *slot = v;
                // The store comes before the global is marked constant, so storage does not refuse
                // it.
                if (item.first->where == NameKind::Global) (*item.first->global).isConst = true;
            }
            return Flow::Normal;
        }
        case StmtKind::OnError:
            f.resumeNext = static_cast<const OnErrorStmt*>(s)->resumeNext;
            in.err().clear();
            return Flow::Normal;
        case StmtKind::With: {
            auto* w = static_cast<const WithStmt*>(s);
            Variant obj = in.eval(w->object, f);
            in.withStack_.push_back(obj);
            struct Pop {
                std::vector<Variant>& st;
                std::size_t size;
                ~Pop() { st.resize(size); }
            } pop{in.withStack_, in.withStack_.size() - 1};
            return in.execBlock(w->body, f);
        }
        case StmtKind::Nop: return Flow::Normal;
        }
        return Flow::Normal;
    }
};

// Runs its passes in a fixed order. Operand parentheses are removed and global names bound to
// their slots. Then each expression gets its function and, when whole-shaped, its whole function,
// and compound whole arithmetic switches to wholeNode. Statements get their functions last.
// Binding comes before picking because wholeShape reads n->global.
void Interp::specialize(CodeUnit& unit) {
    // Parentheses inside an operator's operands change nothing once parsed: skip them.
    auto unwrap = [](Expr* e) {
        while (e->kind == ExprKind::Unary && static_cast<UnaryExpr*>(e)->op == UnOp::Paren)
            e = static_cast<UnaryExpr*>(e)->operand;
        return e;
    };
    // Only operands of binary nodes and of non-paren unary nodes are unwrapped; a Paren node in
    // any other position stays and is evaluated by parenNode.
    for (auto& e : unit.exprs) {
        if (e->kind == ExprKind::Binary) {
            auto* b = static_cast<BinaryExpr*>(e.get());
            b->lhs = unwrap(b->lhs);
            b->rhs = unwrap(b->rhs);
        } else if (e->kind == ExprKind::Unary && static_cast<UnaryExpr*>(e.get())->op != UnOp::Paren) {
            auto* u = static_cast<UnaryExpr*>(e.get());
            u->operand = unwrap(u->operand);
        }
    }
    for (auto& e : unit.exprs) {
        if (e->kind == ExprKind::Name) {
            auto* n = static_cast<NameExpr*>(e.get());
            // Each global name gets a pointer to its slot in globals_, indexed by the name's
            // index.
            if (n->where == NameKind::Global) n->global = &globals_[n->index];
        }
    }
    for (auto& e : unit.exprs) {
        e->fn = Evaluator::pick(e.get());
        if (Evaluator::wholeShape(e.get(), 0)) e->whole = Evaluator::pickWhole(e.get());
    }
    // Nested whole-number arithmetic (or arithmetic on array elements) runs in one native pass
    // when its values allow.
    for (auto& e : unit.exprs) {
        // Only compound nodes switch; a binary whose operands are both leaves keeps its
        // leaf-specialised function. So `a + b * c` switches, while `b * c` and `a + b` do not.
        if (e->kind != ExprKind::Binary || !e->whole) continue;
        auto* b = static_cast<BinaryExpr*>(e.get());
        auto compound = [](const Expr* x) { return x->kind == ExprKind::Binary || x->kind == ExprKind::Call; };
        if (compound(b->lhs) || compound(b->rhs)) {
            b->general = b->fn;
            b->fn = Evaluator::wholeNode;
        }
    }
    // Statements last: some pick their function from their expressions' whole functions.
    for (auto& s : unit.stmts) s->fn = Evaluator::pickStmt(s.get());
}

Flow Interp::execBlock(const Block& b, Frame& f) {
    // Statements run in order through the function each was given. With Resume Next a ScriptError
    // is recorded in Err and the next statement runs, except for ScriptTimeout.
    for (const Stmt* s : b) {
        Flow fl;
        if (!f.resumeNext) {
            line = s->line;
            fl = s->fn(*this, s, f);
        } else {
            try {
                line = s->line;
                fl = s->fn(*this, s, f);
            } catch (ScriptError& e) {
                if (e.number() == err::ScriptTimeout) throw;
                if (e.line() == 0) e.setLine(line);
                err_->set(e);
                continue;
            }
        }
        if (fl != Flow::Normal) return fl;
    }
    return Flow::Normal;
}

Variant Interp::callProc(const Procedure* p, ClassInstance* me, Variant* args, int argc) {
    // Takes calls whose arguments are already evaluated, such as a bare global procedure name, and
    // the count must match exactly. A ByVal parameter copies the dereferenced value. A ByRef
    // parameter keeps a reference it was given, and otherwise takes the value by move. A slot
    // holding the omitted-argument value becomes Empty.
    if (static_cast<std::size_t>(argc) != p->params.size()) raise(err::WrongArgCount);
    DepthGuard depth(depth_);
    tick();
    StackScope locals(stack_, static_cast<std::size_t>(p->numLocals));
    for (int i = 0; i < argc; ++i) {
        Variant& slot = locals.base[i + 1];
        if (p->params[static_cast<std::size_t>(i)].byVal) slot = args[i].deref();
        else if (args[i].isRef()) slot = args[i];
        else slot = std::move(args[i]);
        if (slot.type() == VarType::Error && slot.rawInt() == static_cast<std::int32_t>(0x80020004)) slot = Variant();
    }
    // The caller's line is restored after the callee, so an error the caller raises later reports
    // its own line.
    int callerLine = line;
    Variant result = runFrame(p, me, locals.base);
    line = callerLine;
    return result;
}

Variant Interp::runFrame(const Procedure* p, ClassInstance* me, Variant* locals) {
    // Builds the frame, makes it current for the body, and restores the previous one however the
    // body ends. The body's Flow is not looked at, so Exit Sub or Exit Function simply ends it. A
    // procedure with a result returns what slot 0 holds by then, through deref; one without
    // returns Empty.
    Frame f;
    f.locals = locals;
    f.me = me;
    f.proc = p;
    Frame* saved = current_;
    current_ = &f;
    struct Restore {
        Interp& in;
        Frame* saved;
        ~Restore() { in.current_ = saved; }
    } restore{*this, saved};
    execBlock(p->body, f);
    if (p->hasResult()) return std::move(locals[0].deref());
    return Variant();
}

Variant Interp::invokeMember(const Variant& target, Invoke kind, const std::string& name, Variant* args, int argc,
                             bool fromInside) {
    // Script class instances and host objects both pass through here, and keep holds the object
    // for the call. An empty name gives a class instance its default member. A class without one,
    // where the entry is negative, raises NoSuchMember, as does an unknown name.
    const Variant& t = target.deref();
    if (!t.isObject() || !t.rawObject()) raise(err::ObjectRequired);
    Object* o = t.rawObject();
    Variant keep = t;
    Variant result;
    if (auto* ci = dynamic_cast<ClassInstance*>(o)) {
        int entry = ci->def->defaultMember;
        if (!name.empty()) {
            auto it = ci->def->memberIndex.find(name);
            if (it == ci->def->memberIndex.end()) raise(err::NoSuchMember);
            entry = it->second;
        }
        if (entry < 0 || !ci->invokeEntry(entry, kind, args, argc, result, fromInside)) raise(err::NoSuchMember);
        return result;
    }
    // Host objects see plain values.
    for (int i = 0; i < argc; ++i) {
        if (args[i].isRef()) args[i] = Variant(args[i].deref());
    }
    if (!o->invoke(kind, name, std::span<Variant>(args, static_cast<std::size_t>(argc)), result)) raise(err::NoSuchMember);
    return Variant(result.deref());
}

}  // namespace quorvel::vbs
