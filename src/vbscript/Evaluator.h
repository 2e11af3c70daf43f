#pragma once

// The evaluator's internals, shared by the files that run expressions, calls and statements
// and by the compile-time specialisation that picks each node's function. Internal to the
// engine: the rest of the code goes through Interp.

#include <cmath>
#include <cstdint>
#include <vector>

#include "vbscript/ClassInstance.h"
#include "vbscript/Convert.h"
#include "vbscript/Dictionary.h"
#include "vbscript/Interp.h"
#include "vbscript/Operators.h"
#include "vbscript/RunCharge.h"
#include "vbscript/WholeArithmetic.h"

namespace quorvel::vbs {

// Frame variables and argument buffers come from the interpreter's stack and go back to it
// however the scope ends.
struct StackScope {
    VariantStack& stack;
    Variant* base;
    std::size_t n;
    StackScope(VariantStack& s, std::size_t count) : stack(s), base(s.push(count)), n(count) {}
    ~StackScope() { stack.pop(base, n); }
};

inline bool isLiteral(const Expr* e) {
    return e->kind == ExprKind::Literal ||
           (e->kind == ExprKind::Name && static_cast<const NameExpr*>(e)->where == NameKind::Constant);
}

// Operands read without a call when they are a literal or a variable (most operands are).
// FieldLeaf (a variable of the running method's instance) is specialised in whole-number
// arithmetic only; elsewhere it is read through its node's functions.
// TableLeaf is only a comparison's left operand: `t(k, 1)`, a local two-dimensional array read by a
// local row and a literal column.
enum Leaf { AnyLeaf, LocalLeaf, GlobalLeaf, LiteralLeaf, FieldLeaf, TableLeaf };

class Evaluator {
public:
    // An array element handed to a ByRef parameter: the callee works on a copy that is
    // written back when it returns, so the caller sees the change without the callee ever
    // holding a pointer into an array that it might resize.
    static constexpr std::size_t kMaxIndexes = 4;  // of an element handed to a ByRef parameter
    struct ElementArg {
        int param;  // the argument's position
        const NameExpr* array;
        int idx[kMaxIndexes];
        std::size_t count;
    };

    // ---- Expressions (EvalExpressions.cpp). ----

    static Variant* storage(Interp&, const NameExpr* n, Frame& f, bool forWrite);
    static Variant withObject(Interp& in);
    static Variant memberObject(Interp& in, const MemberExpr* m, Frame& f);
    static Variant indexValue(Interp& in, const Variant& holder, const std::vector<Expr*>& args, Frame& f);
    static Variant name(Interp& in, const NameExpr* n, Frame& f);
    static Variant wholeNode(Interp& in, const Expr* e, Frame& f);
    static Variant binary(Interp& in, const BinaryExpr* b, Frame& f);
    static Variant literalNode(Interp&, const Expr* e, Frame&);
    static Variant localNode(Interp&, const Expr* e, Frame& f);
    static Variant fieldNode(Interp&, const Expr* e, Frame& f);
    static Variant constantNode(Interp&, const Expr* e, Frame&);
    static Variant nameNode(Interp& in, const Expr* e, Frame& f);
    static Variant callNode(Interp& in, const Expr* e, Frame& f);
    static Variant genericNode(Interp& in, const Expr* e, Frame& f);
    // The variable behind a name, when it is a plain variable; nullptr otherwise.
    static const Variant* variableOf(const NameExpr* n, Frame& f);
    // variableOf for a global name that is no declared variable. Out of line, so that the usual
    // read saves no registers for it.
    [[gnu::noinline]] static const Variant* readableGlobal(const NameExpr* n);
    // `name(i, j)`: an element read when the name holds an array, else the general call.
    static Variant indexNode(Interp& in, const Expr* e, Frame& f);
    [[gnu::noinline]] static Variant objectCall(Interp& in, const CallExpr* c, const Variant& object, Frame& f);
    static Variant globalNode(Interp& in, const Expr* e, Frame& f);
    static Variant globalCallNode(Interp& in, const Expr* e, Frame& f);
    // globalCallNode for arguments that are all the caller's variables (linkedArgs).
    static Variant globalCallLinkedNode(Interp& in, const Expr* e, Frame& f);
    // The test a function of one statement, `F = <test>`, answers with when its test of whole
    // numbers decides it (Expr::test), else nullptr.
    static const Expr* answeredTest(const Procedure* p);
    // A call of such a function (CallExpr::inlined) answered in place, on links to the caller's
    // variables: false under On Error Resume Next, where the name reaches another procedure now,
    // the call would go too deep or the test cannot decide (having read only what the call reads again).
    static bool inlineAnswer(Interp& in, const CallExpr* c, Frame& f, bool& answer);
    // globalCallLinkedNode for a call answered in place when it can be (CallExpr::inlined).
    static Variant globalCallInlineNode(Interp& in, const Expr* e, Frame& f);
    static constexpr int kMaxInlineLocals = 8;
    static Variant parenNode(Interp& in, const Expr* e, Frame& f);
    static Variant negNode(Interp& in, const Expr* e, Frame& f);
    static Variant notNode(Interp& in, const Expr* e, Frame& f);
    static Variant eval(Interp& in, const Expr* e, Frame& f);

    // ---- Calls and frames (EvalCalls.cpp). ----

    // Arguments of a call to script code: plain variables go by reference.
    // With `elements`, array elements are passed as copies and listed there (at most
    // kMaxElementArgs) for writeBack; returns how many were listed.
    static int evalArgs(Interp& in, const std::vector<Expr*>& args, Frame& f, Variant* out,
                        ElementArg* elements = nullptr);
    static constexpr int kMaxElementArgs = 8;
    [[gnu::noinline]] static bool byRefArg(Interp& in, const Expr* a, Frame& f, Variant& slot, ElementArg* elements,
                                           int& elementCount, int param);
    static void evalValues(Interp& in, const std::vector<Expr*>& args, Frame& f, Variant* out);
    // What an argument left out (`f(, 1)`) passes: an Error value, as in VBScript.
    static const Variant kMissingArgument;
    static Variant callBuiltin(Interp& in, int index, const std::vector<Expr*>& args, Frame& f);
    static Variant callMember(Interp& in, const MemberExpr* m, Invoke kind, const std::vector<Expr*>& args, Frame& f,
                              const Variant* extra);
    // callMember on the object the member expression has already given.
    static Variant callMemberOn(Interp& in, const MemberExpr* m, Variant obj, Invoke kind,
                                const std::vector<Expr*>& args, Frame& f, const Variant* extra);
    static bool cachedMember(Interp& in, const MemberExpr* m, const Variant& obj, Invoke kind,
                             const std::vector<Expr*>& args, Frame& f, const Variant* extra, Variant& result);
    static const Procedure* siteMethod(Interp& in, const MemberExpr* m, std::size_t argc, Frame& f, const Variant*& held);
    // `obj.name` read, `obj.name(args)` called as a value or a statement, `obj.name = value`.
    static Variant memberNode(Interp& in, const Expr* e, Frame& f);
    [[gnu::noinline]] static Variant memberGeneral(Interp& in, const MemberExpr* m, Frame& f);
    static Variant memberCallNode(Interp& in, const Expr* e, Frame& f);
    static Flow memberCallStmt(Interp& in, const Stmt* s, Frame& f);
    static Flow assignMemberStmt(Interp& in, const Stmt* s, Frame& f);
    // The variable a local or declared global name reads, else nullptr.
    static const Variant* declaredVariable(const Expr* a, Frame& f);
    // Item, Exists, Add, Remove and Count of a dictionary, called directly; false when the
    // call takes the general path (another member, a missing argument or a wrong count).
    static bool dictionaryMember(Interp& in, Dictionary& d, Dictionary::Member member, Invoke kind,
                                 const std::vector<Expr*>& args, Frame& f, const Variant* extra, Variant& result);
    // `target(args)` read as a value: a call, an element or a default member.
    static Variant call(Interp& in, const CallExpr* c, Frame& f, Invoke kind);
    [[gnu::noinline]] static bool elementArg(Interp& in, const Expr* a, Frame& f, ElementArg& out);
    // The name of a local, field or global variable that `a` indexes with one to four indexes:
    // the shapes of an element a ByRef parameter can write back to. nullptr for any other shape.
    static const NameExpr* elementTarget(const Expr* a) {
        if (a->kind != ExprKind::Call) return nullptr;
        auto* c = static_cast<const CallExpr*>(a);
        if (c->target->kind != ExprKind::Name || c->args.empty() || c->args.size() > kMaxIndexes) return nullptr;
        auto* n = static_cast<const NameExpr*>(c->target);
        const bool variable = n->where == NameKind::Local || n->where == NameKind::Global || n->where == NameKind::Field;
        return variable ? n : nullptr;
    }
    // Whether the variable a local, field or global name reads holds an array, as elementArg
    // asks before it takes an element.
    static bool holdsArray(const NameExpr* n, Frame& f) {
        switch (n->where) {
        case NameKind::Local: return f.locals[n->index].deref().isArray();
        case NameKind::Field: return f.me->fields[static_cast<std::size_t>(n->index)].isArray();
        case NameKind::Global: return n->global->isReadable(n->strict) && n->global->value.isArray();
        default: return false;
        }
    }
    static void writeBack(const ElementArg& e, const Variant& value, Frame& f);
    // The element an ElementArg names; "Subscript out of range" when it is gone.
    static const Variant& elementValue(const ElementArg& e, Frame& f);
    static Variant invokeEntry(Interp& in, ClassInstance* ci, int entry, Invoke kind, const std::vector<Expr*>& args,
                               const Variant* extra, bool inside, Frame& f);
    template <bool Method, bool Linked = false>
    static Variant callScript(Interp& in, const Procedure* p, ClassInstance* me, const std::vector<Expr*>& args,
                              Frame& f);
    // Whether a call's arguments are all variables of the caller's, which a procedure whose
    // parameters are all ByRef takes linked (callScript's Linked).
    static bool linkedArgs(const std::vector<Expr*>& args) {
        for (const Expr* a : args)
            if (!a || a->bind != ArgBind::Local) return false;
        return true;
    }
    // A call from script code: the arguments go straight into the new frame's slots.
    static Variant callProc(Interp& in, const Procedure* p, ClassInstance* me, const std::vector<Expr*>& args,
                            Frame& f) {
        return callScript<false>(in, p, me, args, f);
    }
    // A method of a script class whose member and visibility the caller has checked.
    static Variant callMethod(Interp& in, const Procedure* p, ClassInstance* me, const std::vector<Expr*>& args,
                              Frame& f) {
        return callScript<true>(in, p, me, args, f);
    }
    static void callStmt(Interp& in, const CallStmt* s, Frame& f);

    // ---- Statements (EvalStatements.cpp). ----

    static Flow assignIndexedStmt(Interp& in, const Stmt* s, Frame& f);
    static void assign(Interp& in, const AssignStmt* s, Frame& f);
    static void assignTo(Interp& in, const Expr* target, Variant value, bool isSet, Frame& f);
    static Flow forLoop(Interp& in, const ForStmt* s, Frame& f);
    static Flow forEach(Interp& in, const ForEachStmt* s, Frame& f);
    static Flow doLoop(Interp& in, const DoStmt* s, Frame& f);
    // wholeCases: compare a whole-number subject with whole-number literals directly (a fast path).
    static Flow select(Interp& in, const SelectStmt* s, Frame& f, const Variant& subject, bool wholeCases);
    static Flow selectStmt(Interp& in, const Stmt* s, Frame& f);
    // A Select Case whose cases list whole-number literals only (SelectStmt::wholeCases).
    static Flow selectTableStmt(Interp& in, const Stmt* s, Frame& f);
    static ArrayData* makeArray(Interp& in, const std::vector<Expr*>& bounds, Frame& f);
    static void dim(Interp& in, const DimStmt* s, Frame& f);
    static void redim(Interp& in, const DimStmt* s, Frame& f);
    static void erase(Interp& in, const EraseStmt* s, Frame& f);
    static Flow genericStmt(Interp& in, const Stmt* s, Frame& f);
    static Flow assignLocalStmt(Interp& in, const Stmt* s, Frame& f);
    static Flow assignLocalFromLocalStmt(Interp& in, const Stmt* s, Frame& f);
    static Flow assignLocalFromElementStmt(Interp& in, const Stmt* s, Frame& f);
    static Flow assignFieldStmt(Interp& in, const Stmt* s, Frame& f);
    static Flow appendStmt(Interp& in, const Stmt* s, Frame& f);
    static Flow appendToShared(Interp& in, const Stmt* s, Variant& slot, const Variant* const* values, int n, Frame& f);
    static Flow assignGlobalStmt(Interp& in, const Stmt* s, Frame& f);
    // `Set x = object` into a local or a declared global variable.
    static Flow setVariableStmt(Interp& in, const Stmt* s, Frame& f);
    static Flow storeGlobal(Interp& in, const AssignStmt* a, Variant value, Frame& f);
    static Flow assignStmt(Interp& in, const Stmt* s, Frame& f);
    static Flow callStmtNode(Interp& in, const Stmt* s, Frame& f);
    static Flow callGlobalStmt(Interp& in, const Stmt* s, Frame& f);
    // callGlobalStmt for arguments that are all the caller's variables (linkedArgs).
    static Flow callGlobalLinkedStmt(Interp& in, const Stmt* s, Frame& f);
    static Flow ifStmt(Interp& in, const Stmt* s, Frame& f);
    static Flow ifTestStmt(Interp& in, const Stmt* s, Frame& f);
    // An If of one call answered in place (inlineAnswer) when it can be.
    static Flow ifInlineCallStmt(Interp& in, const Stmt* s, Frame& f);
    // Under On Error Resume Next a failing condition goes on with the next statement, and that is
    // the first one of the branch it guards: the branch runs, as in VBScript.
    static bool branchTaken(Interp& in, const Expr* cond, Frame& f);
    static Flow forStmt(Interp& in, const Stmt* s, Frame& f);
    static Flow workStmt(Interp& in, const Stmt* s, Frame& f);
    static Flow exec(Interp& in, const Stmt* s, Frame& f);

    // ---- Compile-time specialisation (Specialize.cpp). ----

    static Leaf leafKind(const Expr* e);
    // leafKind, and FieldLeaf for a variable of the running method's instance.
    static Leaf wholeLeafKind(const Expr* e);
    template <BinOp Op, Leaf L>
    static EvalFn pickRight(const BinaryExpr* b);
    template <BinOp Op>
    static EvalFn pickBinary(const BinaryExpr* b);
    static bool wholeShape(const Expr* e, int depth);
    static bool tableShape(const Expr* e);
    template <BinOp Op, Leaf L>
    static WholeFn pickWholeRight(const BinaryExpr* b);
    template <BinOp Op>
    static WholeFn pickWholeBinary(const BinaryExpr* b);
    // What a comparison of two whole-shaped operands compiles to: its test, or an If of it alone.
    struct CompareTest {
        template <BinOp Op, Leaf L, Leaf R>
        static constexpr TestFn get() { return wholeCompare<Op, L, R>; }
    };
    struct IfCompare {
        template <BinOp Op, Leaf L, Leaf R>
        static constexpr ExecFn get() { return ifCompareStmt<Op, L, R>; }
    };
    template <class Make, BinOp Op, Leaf L>
    static auto pickCompareRight(const BinaryExpr* b);
    template <class Make, BinOp Op>
    static auto pickCompare(const BinaryExpr* b);
    // By b's operator; nullptr for an operator that is no comparison.
    template <class Make>
    static auto pickComparison(const BinaryExpr* b) -> decltype(Make::template get<BinOp::Eq, AnyLeaf, AnyLeaf>());
    // The test function of a condition that can be decided on whole numbers, else nullptr.
    static TestFn pickTest(const Expr* e, int depth);
    // Called only on nodes whose shape wholeShape accepted.
    static WholeFn pickWhole(const Expr* e);
    static EvalFn pick(const Expr* e);
    // `s = s & a & b`: appends to the string in place when the variable alone holds it, so
    // building a command list in a loop is linear instead of quadratic.
    static bool sameVariable(const Expr* a, const NameExpr* target);
    static bool simpleOperand(const Expr* e);
    // `x = x + k` or `x = x - k` into a local, k a whole literal (stepLocalStmt).
    static bool stepShape(const AssignStmt* a);
    static bool appendShape(const AssignStmt* a);
    // Fills SelectStmt::wholeCases when every case lists whole-number literals only.
    static void tabulateCases(SelectStmt& s);
    static void markSameElement(Expr* e, const CallExpr* target);
    static ExecFn pickStmt(const Stmt* s);
    // How an argument binds when it is handed to a script procedure.
    static ArgBind pickBind(const Expr* a);

    // ---- Fast paths shared by the files above: operands, whole numbers, elements. ----


    static Variant finite(double d) {
        if (!std::isfinite(d)) raise(std::isnan(d) ? err::InvalidCall : err::Overflow);
        return Variant::doubleValue(d);
    }

    template <Leaf K>
    __attribute__((always_inline)) static inline Variant leaf(Interp& in, const Expr* e, Frame& f) {
        if constexpr (K == LiteralLeaf) {
            return static_cast<const LiteralExpr*>(e)->value;
        } else if constexpr (K == LocalLeaf) {
            return f.locals[static_cast<const NameExpr*>(e)->index].deref();
        } else if constexpr (K == GlobalLeaf) {
            auto* n = static_cast<const NameExpr*>(e);
            const GlobalSlot* g = n->global;
            if (g->isDeclaredVariable()) return g->value;
            return name(in, n, f);
        } else {
            return in.eval(e, f);
        }
    }

    template <BinOp Op, Leaf L, Leaf R>
    static Variant binaryLeafNode(Interp& in, const Expr* e, Frame& f) {
        auto* b = static_cast<const BinaryExpr*>(e);
        Variant l = leaf<L>(in, b->lhs, f);
        Variant r = leaf<R>(in, b->rhs, f);
        if constexpr (Op == BinOp::Concat) {
            if (appendInPlace(l, r)) return l;
            Variant joined;
            if (concatPlain(l, r, joined)) return joined;
        }
        return combine(Op, l, r, b);
    }

    // The digits of a whole number, as its text reads.
    static std::u16string_view wholeDigits(std::int32_t v, char16_t (&buf)[12]) {
        char16_t* end = buf + 12;
        char16_t* p = end;
        std::uint32_t u = v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
        do {
            *--p = static_cast<char16_t>(u'0' + u % 10);
            u /= 10;
        } while (u != 0);
        if (v < 0) *--p = u'-';
        return {p, static_cast<std::size_t>(end - p)};
    }

    // The text of a text or a whole number, the operands of & that need no conversion.
    static bool plainText(const Variant& v, char16_t (&buf)[12], std::u16string_view& out) {
        if (v.isString()) {
            out = v.rawString();
            return true;
        }
        if (v.type() != VarType::Integer && v.type() != VarType::Long) return false;
        out = wholeDigits(v.rawInt(), buf);
        return true;
    }

    // `a & b` of texts and whole numbers, made in one piece without converted copies.
    static bool concatPlain(const Variant& l, const Variant& r, Variant& out) {
        char16_t lb[12], rb[12];
        std::u16string_view a, b;
        if (!plainText(l, lb, a) || !plainText(r, rb, b)) return false;
        if (a.size() + b.size() > kMaxStringLength) raise(err::OutOfStringSpace);
        chargeWork(a.size() + b.size());
        std::u16string text;
        text.reserve(a.size() + b.size());
        text.append(a).append(b);
        out = Variant::string(std::move(text));
        return true;
    }

    // `a & b & c`: the text an inner & has just made belongs to no one else, so the outer ones
    // append to it instead of copying it again. Only texts and whole numbers are appended here.
    static bool appendInPlace(Variant& l, const Variant& r) {
        if (!l.uniqueString()) return false;
        char16_t buf[12];
        std::u16string_view text;
        if (!plainText(r, buf, text)) return false;
        if (r.isString()) chargeWork(text.size());
        l.appendToUniqueString(text);
        return true;
    }

    // Whole-number arithmetic over literals, variables and array elements, computed without a
    // variant per node. Each node carries its own whole function, picked for its operator and
    // operand kinds. The shapes accepted read nothing but variables, so when a value turns out
    // not to be an Integer or Long (or a result leaves the Long range, or an index is out of
    // bounds) the general path simply evaluates the expression again and reports any error.
    static constexpr std::int32_t kNotWhole = 2;

    static WholeValue notWhole() { return {0, kNotWhole}; }

    __attribute__((always_inline)) static inline WholeValue wholeOf(const Variant& v) {
        if (v.type() == VarType::Integer) return {v.rawInt(), 0};
        if (v.type() == VarType::Long) return {v.rawInt(), 1};
        return notWhole();
    }

    template <Leaf K>
    __attribute__((always_inline)) static inline WholeValue wholeLeaf(const Expr* e, Frame& f) {
        if constexpr (K == LiteralLeaf) {
            // Only Integer and Long literals have whole shapes: no other type to rule out.
            const Variant& v = static_cast<const LiteralExpr*>(e)->value;
            return {v.rawInt(), v.type() == VarType::Long};
        } else if constexpr (K == LocalLeaf) {
            return wholeOf(f.locals[static_cast<const NameExpr*>(e)->index].deref());
        } else if constexpr (K == GlobalLeaf) {
            const GlobalSlot* g = static_cast<const NameExpr*>(e)->global;
            if (!g->isDeclaredVariable()) return notWhole();
            return wholeOf(g->value);
        } else if constexpr (K == FieldLeaf) {
            return wholeOf(f.me->fields[static_cast<std::size_t>(static_cast<const NameExpr*>(e)->index)]);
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
        const Variant* h;
        if (n->where == NameKind::Local) {
            h = &f.locals[n->index].deref();
        } else {
            const GlobalSlot* g = n->global;
            if (!g->isDeclaredVariable()) return nullptr;
            h = &g->value;
        }
        return h->isArray() ? h : nullptr;
    }

    // Indexes are mostly plain variables: read those without the call.
    __attribute__((always_inline)) static inline WholeValue wholeIndex(const Expr* x, Frame& f) {
        if (x->whole == wholeLeafNode<GlobalLeaf>) return wholeLeaf<GlobalLeaf>(x, f);
        if (x->whole == wholeLeafNode<LocalLeaf>) return wholeLeaf<LocalLeaf>(x, f);
        return x->whole(x, f);
    }

    // The offset of the element that N whole-shaped indexes name, or -1 when an index is not a
    // whole number or is out of bounds (the general path then reports it). Writes use it too, so
    // a host's read marks are noted by the callers that read.
    template <std::size_t N>
    __attribute__((always_inline)) static inline long wholeOffset(const ArrayData* a, const std::vector<Expr*>& args,
                                                                  Frame& f) {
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
        auto* c = static_cast<const CallExpr*>(e);
        const Variant* h = wholeHolder(static_cast<const NameExpr*>(c->target), f);
        if (!h) return notWhole();
        const ArrayData* a = h->rawArray();
        long off = wholeOffset<N>(a, c->args, f);
        if (off < 0) return notWhole();
        a->noteRead(off);
        return wholeOf(a->items[static_cast<std::size_t>(off)]);
    }

    // `a(i)` with a local array and a local index, the shape of loops over the arrays a script is
    // handed: read with one bounds test, without the general index dispatch. Anything else (no
    // array, no whole number, out of bounds, a host's read marks) takes wholeElement, which only
    // reads the same variables again.
    __attribute__((always_inline)) static inline WholeValue localElement(const Expr* e, Frame& f) {
        auto* c = static_cast<const CallExpr*>(e);
        const Variant& h = f.locals[static_cast<const NameExpr*>(c->target)->index].deref();
        const Variant& x = f.locals[static_cast<const NameExpr*>(c->args[0])->index].deref();
        auto wholeType = [](VarType t) { return static_cast<unsigned>(t) - static_cast<unsigned>(VarType::Integer); };
        if (h.isArray() && wholeType(x.type()) < 2) {
            const ArrayData* a = h.rawArray();
            unsigned long at = a->bounds.singleOffset(x.rawInt());
            if (at < a->bounds.singleCount() && !a->readTag) {
                const Variant& v = a->items[at];
                unsigned kind = wholeType(v.type());
                if (kind < 2) return {v.rawInt(), static_cast<std::int32_t>(kind)};
            }
        }
        return localElementMiss(e, f);
    }
    // Out of line, so that the callers of localElement save no registers for it.
    [[gnu::noinline]] static WholeValue localElementMiss(const Expr* e, Frame& f) { return wholeElement<1>(e, f); }

    static WholeValue wholeLocalElement(const Expr* e, Frame& f) { return localElement(e, f); }

    // `a(i, 1)` or `a(i, j)` with a local array and a local first index, the shape of the loops
    // over the tables a script is handed: the offset is worked out in place, without the general
    // index loop. The offset of the element, or -1 where wholeElement<2> would find none.
    template <Leaf J>
    __attribute__((always_inline)) static inline long localOffset2(const Expr* e, Frame& f, const ArrayData*& a) {
        auto* c = static_cast<const CallExpr*>(e);
        const Variant& h = f.locals[static_cast<const NameExpr*>(c->target)->index].deref();
        if (!h.isArray()) return -1;
        a = h.rawArray();
        if (a->bounds.size() != 2) return -1;
        WholeValue i = wholeLeaf<LocalLeaf>(c->args[0], f);
        WholeValue j = wholeLeaf<J>(c->args[1], f);
        if (i.kind == kNotWhole || j.kind == kNotWhole) return -1;
        const ArrayBound* b = a->bounds.data();
        long x = static_cast<long>(i.v) - b[0].lower;
        long y = static_cast<long>(j.v) - b[1].lower;
        if (x < 0 || x >= b[0].count || y < 0 || y >= b[1].count) return -1;
        return x + y * b[0].count;
    }

    // wholeElement<2> for that shape: the same reads, the same read marks.
    template <Leaf J>
    static WholeValue wholeLocalElement2(const Expr* e, Frame& f) {
        const ArrayData* a = nullptr;
        long off = localOffset2<J>(e, f, a);
        if (off < 0) return notWhole();
        a->noteRead(off);
        return wholeOf(a->items[static_cast<std::size_t>(off)]);
    }

    // The read a comparison of a TableLeaf takes itself: it declines an array a host marked, to be
    // read (and noted) once by wholeLocalElement2.
    template <Leaf J>
    __attribute__((always_inline)) static inline bool quickElement2(const Expr* e, Frame& f, WholeValue& out) {
        const ArrayData* a = nullptr;
        long off = localOffset2<J>(e, f, a);
        if (off < 0 || a->readTag) return false;
        out = wholeOf(a->items[static_cast<std::size_t>(off)]);
        return out.kind != kNotWhole;
    }

    // The element a statement writes, for the value to read without indexing again; none for an
    // array a host marked, whose reads go through wholeElement to be noted.
    static const Variant* sameElementOf(const ArrayData* a, long at) {
        return a->readTag ? nullptr : &a->items[static_cast<std::size_t>(at)];
    }

    // A read of the element the statement writes (`g(i, j) = g(i, j) * 3 + 1`).
    template <std::size_t N>
    static WholeValue wholeSameElement(const Expr* e, Frame& f) {
        if (f.sameElement) return wholeOf(*f.sameElement);
        return wholeElement<N>(e, f);
    }

    template <BinOp Op, Leaf L, Leaf R>
    static WholeValue wholeBinary(const Expr* e, Frame& f) {
        auto* b = static_cast<const BinaryExpr*>(e);
        WholeValue x = wholeLeaf<L>(b->lhs, f);
        if (x.kind == kNotWhole) return x;
        WholeValue y = wholeLeaf<R>(b->rhs, f);
        if (y.kind == kNotWhole) return y;
        long long r;
        if (!wholeArithmetic(Op, x.v, y.v, r)) return notWhole();
        std::int32_t kind = x.kind | y.kind;
        // A remainder is smaller than its divisor, so it fits the operands' type.
        if constexpr (Op == BinOp::Mod) return {static_cast<std::int32_t>(r), kind};
        WholeType t = wholeResultType(kind ? WholeType::Long : WholeType::Integer, r);
        if (t == WholeType::None) return notWhole();
        return {static_cast<std::int32_t>(r), t == WholeType::Long};
    }

    // Comparisons of whole-shaped operands, and And, Or, Not and parentheses over them, decided
    // without a Variant. Like the whole functions they only read variables, so a -1 (a value that
    // is not a whole number) lets the general path evaluate the condition again.
    // An operand taken without a call: a literal, a variable (or a class's own) holding a whole
    // number, or an element read by a local index (`a(i) < p`, the test of the loops that walk an array). It reads
    // nothing a host marked, so when it declines, the operand can be read again in full.
    template <Leaf K>
    __attribute__((always_inline)) static inline bool quickOperand(const Expr* e, Frame& f, WholeValue& out) {
        if constexpr (K == AnyLeaf) {
            if (e->whole != wholeLocalElement) {
                if (e->whole != wholeLeafNode<FieldLeaf>) return false;
                out = wholeLeaf<FieldLeaf>(e, f);  // a class's own variable (`If hits_ > 1000`)
                return out.kind != kNotWhole;
            }
            auto* c = static_cast<const CallExpr*>(e);
            const Variant& h = f.locals[static_cast<const NameExpr*>(c->target)->index].deref();
            const Variant& x = f.locals[static_cast<const NameExpr*>(c->args[0])->index].deref();
            auto wholeType = [](VarType t) { return static_cast<unsigned>(t) - static_cast<unsigned>(VarType::Integer); };
            if (!h.isArray() || wholeType(x.type()) >= 2) return false;
            const ArrayData* a = h.rawArray();
            unsigned long at = a->bounds.singleOffset(x.rawInt());
            if (at >= a->bounds.singleCount() || a->readTag) return false;
            const Variant& v = a->items[at];
            unsigned kind = wholeType(v.type());
            out = {v.rawInt(), static_cast<std::int32_t>(kind)};
            return kind < 2;
        } else if constexpr (K == TableLeaf) {
            return quickElement2<LiteralLeaf>(e, f, out);
        } else {
            out = wholeLeaf<K>(e, f);
            return out.kind != kNotWhole;
        }
    }

    template <BinOp Op>
    __attribute__((always_inline)) static inline int compareWhole(std::int32_t x, std::int32_t y) {
        if constexpr (Op == BinOp::Eq) return x == y;
        else if constexpr (Op == BinOp::Ne) return x != y;
        else if constexpr (Op == BinOp::Lt) return x < y;
        else if constexpr (Op == BinOp::Gt) return x > y;
        else if constexpr (Op == BinOp::Le) return x <= y;
        else return x >= y;
    }

    template <BinOp Op, Leaf L, Leaf R>
    __attribute__((always_inline)) static inline int wholeCompareInline(const Expr* e, Frame& f) {
        auto* b = static_cast<const BinaryExpr*>(e);
        WholeValue x, y;
        if (!quickOperand<L>(b->lhs, f, x)) [[unlikely]] {
            if (L != AnyLeaf && L != TableLeaf) return -1;  // a variable that holds no whole number
            return compareRead(b, f);
        }
        if (!quickOperand<R>(b->rhs, f, y)) [[unlikely]] {
            if (R != AnyLeaf) return -1;
            return compareReadRight(b, f, x);
        }
        return compareWhole<Op>(x.v, y.v);
    }

    template <BinOp Op, Leaf L, Leaf R>
    static int wholeCompare(const Expr* e, Frame& f) {
        return wholeCompareInline<Op, L, R>(e, f);
    }

    // What quickOperand declines, read in full by the operands' whole functions; out of line, so
    // that the comparisons above save no registers for it.
    [[gnu::noinline]] static int compareRead(const BinaryExpr* b, Frame& f) {
        WholeValue x = b->lhs->whole(b->lhs, f);
        if (x.kind == kNotWhole) return -1;
        return compareReadRight(b, f, x);
    }
    [[gnu::noinline]] static int compareReadRight(const BinaryExpr* b, Frame& f, WholeValue x) {
        WholeValue y = b->rhs->whole(b->rhs, f);
        if (y.kind == kNotWhole) return -1;
        switch (b->op) {
        case BinOp::Eq: return x.v == y.v;
        case BinOp::Ne: return x.v != y.v;
        case BinOp::Lt: return x.v < y.v;
        case BinOp::Gt: return x.v > y.v;
        case BinOp::Le: return x.v <= y.v;
        default: return x.v >= y.v;
        }
    }

    // An If of one comparison alone (`If n < 2 Then`): the comparison is made here rather than
    // called through the condition's test.
    template <BinOp Op, Leaf L, Leaf R>
    static Flow ifCompareStmt(Interp& in, const Stmt* s, Frame& f) {
        auto* i = static_cast<const IfStmt*>(s);
        const auto& branch = i->branches.front();
        int t = f.resumeNext ? -1 : wholeCompareInline<Op, L, R>(branch.first, f);
        if (t < 0) [[unlikely]] return ifStmt(in, s, f);
        return ifBranch(in, t ? branch.second : i->elseBlock, f);
    }
    // The branch an If without On Error Resume Next takes: one statement runs alone.
    __attribute__((always_inline)) static inline Flow ifBranch(Interp& in, const Block& body, Frame& f) {
        if (body.empty()) return Flow::Normal;
        if (body.size() == 1) {
            const Stmt* st = body.front();
            in.line = st->line;
            return st->fn(in, st, f);
        }
        return in.execBlock(body, f);
    }

    template <BinOp Op>
    static int joinTest(const Expr* e, Frame& f) {
        auto* b = static_cast<const BinaryExpr*>(e);
        int x = b->lhs->test(b->lhs, f);
        if (x < 0) return -1;
        int y = b->rhs->test(b->rhs, f);
        if (y < 0) return -1;
        return Op == BinOp::And ? (x & y) : (x | y);
    }

    static int notTest(const Expr* e, Frame& f) {
        const Expr* o = static_cast<const UnaryExpr*>(e)->operand;
        int x = o->test(o, f);
        return x < 0 ? -1 : !x;
    }

    static int parenTest(const Expr* e, Frame& f) {
        const Expr* o = static_cast<const UnaryExpr*>(e)->operand;
        return o->test(o, f);
    }

    // Whether a condition holds, as If, ElseIf and the Do loops read it.
    __attribute__((always_inline)) static inline bool holds(Interp& in, const Expr* cond, Frame& f) {
        if (cond->test) {
            int t = cond->test(cond, f);
            if (t >= 0) return t != 0;
        }
        Variant c = in.eval(cond, f);
        return c.type() == VarType::Boolean ? c.rawInt() != 0 : conditionTrue(c);
    }

    __attribute__((always_inline)) static inline Variant combine(BinOp op, const Variant& l, const Variant& r,
                                                                 const BinaryExpr* b) {
        VarType lt = l.type(), rt = r.type();
        // Fast paths: whole numbers and doubles, the bulk of what scripts compute.
        if ((lt == VarType::Integer || lt == VarType::Long) && (rt == VarType::Integer || rt == VarType::Long)) {
            long long x = l.rawInt(), y = r.rawInt();
            bool isLong = lt == VarType::Long || rt == VarType::Long;
            auto whole = [isLong](long long v) {
                switch (wholeResultType(isLong ? WholeType::Long : WholeType::Integer, v)) {
                case WholeType::Integer: return Variant::integer(static_cast<std::int16_t>(v));
                case WholeType::Long: return Variant::longValue(static_cast<std::int32_t>(v));
                default: return Variant::doubleValue(static_cast<double>(v));
                }
            };
            switch (op) {
            case BinOp::Add:
            case BinOp::Sub:
            case BinOp::Mul:
            case BinOp::IntDiv:
            case BinOp::Mod: {
                long long v;
                if (!wholeArithmetic(op, x, y, v)) raise(err::DivisionByZero);
                return whole(v);
            }
            case BinOp::Div:
                if (y == 0) raise(x == 0 ? err::Overflow : err::DivisionByZero);
                return Variant::doubleValue(static_cast<double>(x) / static_cast<double>(y));
            case BinOp::Eq: return Variant::boolean(x == y);
            case BinOp::Ne: return Variant::boolean(x != y);
            case BinOp::Lt: return Variant::boolean(x < y);
            case BinOp::Gt: return Variant::boolean(x > y);
            case BinOp::Le: return Variant::boolean(x <= y);
            case BinOp::Ge: return Variant::boolean(x >= y);
            case BinOp::And: return whole(x & y);
            case BinOp::Or: return whole(x | y);
            default: break;
            }
        } else if ((lt == VarType::Double || lt == VarType::Integer || lt == VarType::Long) &&
                   (rt == VarType::Double || rt == VarType::Integer || rt == VarType::Long)) {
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
            return concat(l, r);
        }
        return combineGeneral(op, l, r, b);
    }

    // Any operator on any values, by the general operators.
    static Variant combineGeneral(BinOp op, const Variant& l, const Variant& r, const BinaryExpr* b) {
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

    // Up to four indexes of the array `target` names, evaluated straight into integers. An index
    // that is no whole number, or missing, takes indexesRest: the language evaluates every index
    // before it converts any.
    __attribute__((always_inline)) static inline void indexes(Interp& in, const NameExpr* target,
                                                              const std::vector<Expr*>& args, Frame& f, int* idx) {
        for (std::size_t k = 0; k < args.size(); ++k) {
            const Expr* a = args[k];
            if (!a) return indexesRest(in, target, args, f, idx, k, kMissingArgument);
            if (a->fn == localNode) {
                const Variant& v = f.locals[static_cast<const NameExpr*>(a)->index].deref();
                if (v.type() == VarType::Integer || v.type() == VarType::Long) {
                    idx[k] = v.rawInt();
                    continue;
                }
            } else if (a->fn == globalNode) {
                const GlobalSlot* g = static_cast<const NameExpr*>(a)->global;
                const Variant& v = g->value;
                if (g->isDeclaredVariable() && (v.type() == VarType::Integer || v.type() == VarType::Long)) {
                    idx[k] = v.rawInt();
                    continue;
                }
            }
            Variant v = in.eval(a, f);
            if (v.type() != VarType::Integer && v.type() != VarType::Long) {
                return indexesRest(in, target, args, f, idx, k, v);
            }
            idx[k] = v.rawInt();
        }
    }
    // The indexes from `first` (index k's value) on: all evaluated, then, as arrayElement and
    // arrayElementRead do, a count that does not fit the array the name holds by now is out of
    // range before any index is converted.
    [[gnu::noinline]] static void indexesRest(Interp& in, const NameExpr* target, const std::vector<Expr*>& args,
                                              Frame& f, int* idx, std::size_t k, const Variant& first);

    // `name(i, j) = value` with whole-shaped indexes: the indexes go straight to an offset. The
    // usual case, a whole number into an element within bounds, is all this function does, so
    // that it saves and restores few registers; assignElementGeneral does the rest.
    template <std::size_t N>
    static Flow assignElementStmt(Interp& in, const Stmt* s, Frame& f) {
        auto* as = static_cast<const AssignStmt*>(s);
        auto* c = static_cast<const CallExpr*>(as->target);
        const Expr* value = as->value;
        if (value->whole && !as->isSet) {
            if (Variant* target = const_cast<Variant*>(wholeHolder(static_cast<const NameExpr*>(c->target), f))) {
                long at = wholeOffset<N>(target->rawArray(), c->args, f);
                if (at >= 0) {
                    f.sameElement = sameElementOf(target->rawArray(), at);
                    WholeValue w = value->whole(value, f);
                    f.sameElement = nullptr;
                    if (w.kind != kNotWhole) {
                        target->mutableArray()->items[static_cast<std::size_t>(at)].setWhole(w.kind != 0, w.v);
                        return Flow::Normal;
                    }
                }
            }
        }
        return assignElementGeneral<N>(in, s, f);
    }

    // `a(i) = <whole-shaped value>` with a local array and a local index (not Set): the element's
    // place is found with one bounds test. A value that is an element read by a local index, a
    // variable or a literal (the swaps of a sort) is taken here without a call, into an array
    // this variable alone holds; anything else takes assignLocalElementFull, before anything is
    // read or written, so that this path saves no registers.
    static Flow assignLocalElementStmt(Interp& in, const Stmt* s, Frame& f) {
        auto* as = static_cast<const AssignStmt*>(s);
        auto* c = static_cast<const CallExpr*>(as->target);
        const Variant& h = f.locals[static_cast<const NameExpr*>(c->target)->index].deref();
        const Variant& x = f.locals[static_cast<const NameExpr*>(c->args[0])->index].deref();
        if (h.isArray() && static_cast<unsigned>(x.type()) - static_cast<unsigned>(VarType::Integer) < 2) {
            ArrayData* a = h.rawArray();
            unsigned long at = a->bounds.singleOffset(x.rawInt());
            WholeValue w;
            if (at < a->bounds.singleCount() && a->refCount() == 1 && quickValue(as->value, f, w)) {
                a->items[at].setWhole(w.kind != 0, w.v);
                return Flow::Normal;
            }
        }
        return assignLocalElementFull(in, s, f);
    }

    // The values assignLocalElementStmt takes itself; like quickOperand, it reads nothing a host
    // marked, so declining leaves nothing done.
    __attribute__((always_inline)) static inline bool quickValue(const Expr* e, Frame& f, WholeValue& out) {
        if (e->whole == wholeLocalElement) return quickOperand<AnyLeaf>(e, f, out);
        if (e->whole == wholeLeafNode<LocalLeaf>) return quickOperand<LocalLeaf>(e, f, out);
        if (e->whole == wholeLeafNode<LiteralLeaf>) return quickOperand<LiteralLeaf>(e, f, out);
        return false;
    }

    // assignLocalElementStmt for any whole-shaped value, a shared array or a counted element: the
    // value is read by its whole function. Anything else takes assignElementGeneral, as
    // assignElementStmt does.
    [[gnu::noinline]] static Flow assignLocalElementFull(Interp& in, const Stmt* s, Frame& f) {
        auto* as = static_cast<const AssignStmt*>(s);
        auto* c = static_cast<const CallExpr*>(as->target);
        Variant& h = f.locals[static_cast<const NameExpr*>(c->target)->index].deref();
        const Variant& x = f.locals[static_cast<const NameExpr*>(c->args[0])->index].deref();
        if (h.isArray() && static_cast<unsigned>(x.type()) - static_cast<unsigned>(VarType::Integer) < 2) {
            const ArrayData* a = h.rawArray();
            unsigned long at = a->bounds.singleOffset(x.rawInt());
            if (at < a->bounds.singleCount()) {
                const Expr* value = as->value;
                WholeValue w;
                if (value->whole == wholeLocalElement) {
                    // `a(i) = a(j)`: a read of the element written would have been marked a read of
                    // the same element (markSameElement), so this one needs no mark.
                    w = localElement(value, f);
                } else {
                    f.sameElement = sameElementOf(a, static_cast<long>(at));
                    w = value->whole(value, f);
                    f.sameElement = nullptr;
                }
                if (w.kind != kNotWhole) {
                    h.mutableArray()->items[at].setWhole(w.kind != 0, w.v);
                    return Flow::Normal;
                }
            }
        }
        return assignElementGeneral<1>(in, s, f);
    }

    // Everything else of assignElementStmt: the whole-shaped parts only read variables, so taking
    // them again from the start changes nothing.
    template <std::size_t N>
    [[gnu::noinline]] static Flow assignElementGeneral(Interp& in, const Stmt* s, Frame& f) {
        auto* as = static_cast<const AssignStmt*>(s);
        auto* c = static_cast<const CallExpr*>(as->target);
        auto* n = static_cast<const NameExpr*>(c->target);
        if (as->isSet) return assignIndexedStmt(in, s, f);
        Variant* target = const_cast<Variant*>(wholeHolder(n, f));
        if (!target) return assignIndexedStmt(in, s, f);
        // The element's place first: whole-shaped indexes and values only read variables, so the
        // order changes nothing, and the value may read this element without indexing again.
        long at = wholeOffset<N>(target->rawArray(), c->args, f);
        WholeValue w = notWhole();
        if (as->value->whole) {
            if (at >= 0) f.sameElement = sameElementOf(target->rawArray(), at);
            w = as->value->whole(as->value, f);
            f.sameElement = nullptr;
        }
        if (w.kind != kNotWhole && at >= 0) {
            target->mutableArray()->items[static_cast<std::size_t>(at)].setWhole(w.kind != 0, w.v);
            return Flow::Normal;
        }
        Variant value;
        if (w.kind == kNotWhole) {
            value = in.eval(as->value, f);
            if (value.isObject()) value = defaultValue(value);
        }
        // The value may have been a call that changed the variable: look it up again.
        Variant* holder = const_cast<Variant*>(wholeHolder(n, f));
        if (holder) {
            ArrayData* a = holder->mutableArray();
            long off = wholeOffset<N>(a, c->args, f);
            if (off >= 0) {
                Variant& item = a->items[static_cast<std::size_t>(off)];
                if (w.kind != kNotWhole) item.setWhole(w.kind != 0, w.v);
                else item = std::move(value);
                return Flow::Normal;
            }
        }
        if (w.kind != kNotWhole) value.setWhole(w.kind != 0, w.v);
        // An index that is not a whole number, out of bounds, or no array any more: the
        // general path converts or reports it (the indexes only read variables).
        int idx[4];
        indexes(in, n, c->args, f, idx);
        Variant* slot = const_cast<Variant*>(variableOf(n, f));
        ArrayData* a = slot ? slot->mutableArray() : nullptr;
        if (!a) raise(err::TypeMismatch);
        long off = a->offset(idx, c->args.size());
        if (off < 0) raise(err::SubscriptOutOfRange);
        a->items[static_cast<std::size_t>(off)] = std::move(value);
        return Flow::Normal;
    }

    // A Do loop of one kind of condition, its body run as runBody runs it. The nodes stay as they
    // are while they run, so what each turn needs of them is read once: the test's function and
    // the body's statement when it has only one (the loops that step through an array).
    template <DoStmt::Cond C>
    static Flow doLoopStmt(Interp& in, const Stmt* s, Frame& f) {
        auto* d = static_cast<const DoStmt*>(s);
        const Expr* test = d->test;
        TestFn decide = nullptr;
        if constexpr (C != DoStmt::None) decide = test->test;
        const Stmt* only = onlyStatement(d->body);
        while (true) {
            in.tick();
            if constexpr (C == DoStmt::PreWhile) {
                if (!holdsBy(in, decide, test, f)) break;
            } else if constexpr (C == DoStmt::PreUntil) {
                if (holdsBy(in, decide, test, f)) break;
            }
            Flow fl = runBodyOf(in, only, d->body, f);
            if (fl == Flow::ExitDo) break;
            if (fl != Flow::Normal) return fl;
            if constexpr (C == DoStmt::PostWhile) {
                if (!holdsBy(in, decide, test, f)) break;
            } else if constexpr (C == DoStmt::PostUntil) {
                if (holdsBy(in, decide, test, f)) break;
            }
        }
        return Flow::Normal;
    }

    // holds, with the condition's test function already at hand.
    __attribute__((always_inline)) static inline bool holdsBy(Interp& in, TestFn decide, const Expr* cond, Frame& f) {
        if (decide) {
            int t = decide(cond, f);
            if (t >= 0) return t != 0;
        }
        return holdsGeneral(in, cond, f);
    }
    [[gnu::noinline]] static bool holdsGeneral(Interp& in, const Expr* cond, Frame& f) {
        Variant c = in.eval(cond, f);
        return c.type() == VarType::Boolean ? c.rawInt() != 0 : conditionTrue(c);
    }

    // `name(i, j)` read as a value with whole-shaped indexes: the indexes go straight to an
    // offset; anything else (no array, an index that is no whole number or out of bounds) takes
    // indexNode, which reports it. The indexes only read variables, so reading them again there
    // changes nothing.
    template <std::size_t N>
    static Variant elementNode(Interp& in, const Expr* e, Frame& f) {
        auto* c = static_cast<const CallExpr*>(e);
        if (const Variant* h = wholeHolder(static_cast<const NameExpr*>(c->target), f)) {
            const ArrayData* a = h->rawArray();
            long off = wholeOffset<N>(a, c->args, f);
            if (off >= 0) {
                a->noteRead(off);
                return a->items[static_cast<std::size_t>(off)];
            }
        } else if constexpr (N == 1) {
            if (const Variant* item = dictionaryItem(c, f)) return *item;
        }
        return indexNode(in, e, f);
    }

    // `d(key)` with a variable holding a Dictionary and a variable for the key, read where
    // indexNode and objectCall would read it, without going through them; nullptr otherwise.
    static const Variant* dictionaryItem(const CallExpr* c, Frame& f) {
        const Variant* h = declaredVariable(c->target, f);
        if (!h || !h->isObject() || !h->rawObject() || !c->args[0]) return nullptr;
        Dictionary* d = h->rawObject()->dictionary();
        if (!d) return nullptr;
        const Variant* key = declaredVariable(c->args[0], f);
        if (!key) return nullptr;
        if (key->type() == VarType::Integer || key->type() == VarType::Long) return &d->wholeItem(*key);
        return &d->item(*key);
    }

    // elementNode for `a(i)` with a local array and a local index (`t = a(i)`): any value, read
    // with one bounds test; anything else takes indexNode, which reports it.
    static Variant localElementNode(Interp& in, const Expr* e, Frame& f) {
        auto* c = static_cast<const CallExpr*>(e);
        const Variant& h = f.locals[static_cast<const NameExpr*>(c->target)->index].deref();
        const Variant& x = f.locals[static_cast<const NameExpr*>(c->args[0])->index].deref();
        if (h.isArray() && static_cast<unsigned>(x.type()) - static_cast<unsigned>(VarType::Integer) < 2) {
            const ArrayData* a = h.rawArray();
            unsigned long at = a->bounds.singleOffset(x.rawInt());
            if (at < a->bounds.singleCount()) {
                a->noteRead(static_cast<long>(at));
                return a->items[at];
            }
        }
        return indexNode(in, e, f);
    }

    // A loop body of one statement runs without the block loop around it.
    __attribute__((always_inline)) static inline Flow runBody(Interp& in, const Block& body, Frame& f) {
        if (body.size() == 1 && !f.resumeNext) {
            const Stmt* st = body.front();
            in.line = st->line;
            return st->fn(in, st, f);
        }
        return in.execBlock(body, f);
    }
    // The body's statement when it has only one, for a loop to look up once before its turns.
    static const Stmt* onlyStatement(const Block& body) { return body.size() == 1 ? body.front() : nullptr; }
    // The body run as runBody runs it, its only statement (or none) looked up before the loop.
    __attribute__((always_inline)) static inline Flow runBodyOf(Interp& in, const Stmt* only, const Block& body,
                                                                Frame& f) {
        if (only && !f.resumeNext) {
            in.line = only->line;
            return only->fn(in, only, f);
        }
        return in.execBlock(body, f);
    }

    static bool conditionTrue(const Variant& v) {
        if (v.isNull()) return false;
        return toBool(v);
    }

    // `x = a + b` into a local, whose operands are not whole-number arithmetic alone (calls, as
    // in `Fib = Fib(n - 1) + Fib(n - 2)`): combined and stored here, without a Variant passed back.
    template <BinOp Op>
    static Flow assignLocalBinaryStmt(Interp& in, const Stmt* s, Frame& f) {
        auto* a = static_cast<const AssignStmt*>(s);
        auto* b = static_cast<const BinaryExpr*>(a->value);
        Variant l = in.eval(b->lhs, f);
        Variant r = in.eval(b->rhs, f);
        Variant value = combine(Op, l, r, b);
        Variant& slot = f.locals[static_cast<const NameExpr*>(a->target)->index].deref();
        if (value.type() == VarType::Integer || value.type() == VarType::Long) {
            slot.setWhole(value.type() == VarType::Long, value.rawInt());
            return Flow::Normal;
        }
        slot = std::move(value);
        return Flow::Normal;
    }

    // `i = i + 1`, `j = j - 1`: a local stepped by a whole literal, the counter of Do loops, in
    // one function. Anything but a whole number in range goes on to assignWholeStmt.
    static Flow stepLocalStmt(Interp& in, const Stmt* s, Frame& f) {
        auto* a = static_cast<const AssignStmt*>(s);
        auto* b = static_cast<const BinaryExpr*>(a->value);
        Variant& slot = f.locals[static_cast<const NameExpr*>(a->target)->index].deref();
        const Variant& k = static_cast<const LiteralExpr*>(b->rhs)->value;
        unsigned kind = static_cast<unsigned>(slot.type()) - static_cast<unsigned>(VarType::Integer);
        if (kind < 2) {
            long long step = b->op == BinOp::Add ? k.rawInt() : -static_cast<long long>(k.rawInt());
            long long r = slot.rawInt() + step;
            bool isLong = kind != 0 || k.type() == VarType::Long;
            WholeType t = wholeResultType(isLong ? WholeType::Long : WholeType::Integer, r);
            if (t != WholeType::None) {
                slot.setWholeOverPlain(t == WholeType::Long, static_cast<std::int32_t>(r));
                return Flow::Normal;
            }
        }
        return stepLocalGeneral(in, s, f);
    }

    // Out of line, so that the step above saves no registers for it.
    [[gnu::noinline]] static Flow stepLocalGeneral(Interp& in, const Stmt* s, Frame& f) {
        return assignWholeStmt<NameKind::Local>(in, s, f);
    }

    // `x = <whole-number arithmetic>`: the result goes straight into the variable.
    template <NameKind Where>
    static Flow assignWholeStmt(Interp& in, const Stmt* s, Frame& f) {
        auto* a = static_cast<const AssignStmt*>(s);
        Variant* slot;
        if constexpr (Where == NameKind::Local) {
            slot = &f.locals[static_cast<const NameExpr*>(a->target)->index].deref();
        } else if constexpr (Where == NameKind::Field) {
            slot = &f.me->fields[static_cast<std::size_t>(static_cast<const NameExpr*>(a->target)->index)];
        } else {
            GlobalSlot* g = static_cast<const NameExpr*>(a->target)->global;
            if (!g->isPlainVariable()) return assignGlobalStmt(in, s, f);
            slot = &g->value;
        }
        WholeValue w = a->value->whole(a->value, f);
        if (w.kind == kNotWhole) {
            // Straight to the general evaluation: the whole attempt has just failed.
            auto* b = static_cast<const BinaryExpr*>(a->value);
            Variant value = (b->general ? b->general : b->fn)(in, a->value, f);
            if constexpr (Where == NameKind::Global) {
                return storeGlobal(in, a, std::move(value), f);
            } else {
                if (value.isObject()) value = defaultValue(value);
                *slot = std::move(value);  // a frame's slots and an instance's fields never move
                return Flow::Normal;
            }
        }
        slot->setWhole(w.kind != 0, w.v);
        return Flow::Normal;
    }
};

}  // namespace quorvel::vbs
