// Expressions: names, operators, element reads and the general evaluation of any node.
#include "vbscript/Builtins.h"
#include "vbscript/ErrObject.h"
#include "vbscript/Evaluator.h"

namespace quorvel::vbs {

// Returns a writable reference to one element of the array inside holder, after following any
// reference with deref. A non-array raises TypeMismatch. The number of subscripts must equal the
// array's rank and be at most 64, or SubscriptOutOfRange is raised. Each subscript is converted
// with toLong, and a negative result from offset also means SubscriptOutOfRange.
Variant& arrayElement(Variant& holder, const Variant* index, int count) {
    ArrayData* a = holder.deref().mutableArray();
    if (!a) raise(err::TypeMismatch);
    int idx[64];
    // This check runs before idx is filled, so the loop below never writes past the 64 slots.
    if (count > 64 || static_cast<std::size_t>(count) != a->bounds.size()) raise(err::SubscriptOutOfRange);
    for (int k = 0; k < count; ++k) idx[k] = toLong(index[k]);
    long off = a->offset(idx, static_cast<std::size_t>(count));
    if (off < 0) raise(err::SubscriptOutOfRange);
    return a->items[static_cast<std::size_t>(off)];
}

// The read-only counterpart of arrayElement: it takes a const holder, uses rawArray and readOffset
// instead of mutableArray and offset, and applies the same rank and out-of-range checks.
const Variant& arrayElementRead(const Variant& holder, const Variant* index, int count) {
    const Variant& h = holder.deref();
    if (!h.isArray()) raise(err::TypeMismatch);
    const ArrayData* a = h.rawArray();
    int idx[64];
    if (count > 64 || static_cast<std::size_t>(count) != a->bounds.size()) raise(err::SubscriptOutOfRange);
    for (int k = 0; k < count; ++k) {
        const Variant& v = index[k].deref();
        // Integer and Long subscripts are taken straight from rawInt; only other types pay for the
        // toLong conversion.
        idx[k] = (v.type() == VarType::Integer || v.type() == VarType::Long) ? v.rawInt() : toLong(v);
    }
    long off = a->readOffset(idx, static_cast<std::size_t>(count));
    if (off < 0) raise(err::SubscriptOutOfRange);
    return a->items[static_cast<std::size_t>(off)];
}

// Finishes the subscripts of target(args) from position k on, where the caller has already
// evaluated the subscript at k as first. held has room for four values. The converted subscripts
// are written into idx from k onward.
void Evaluator::indexesRest(Interp& in, const NameExpr* target, const std::vector<Expr*>& args, Frame& f, int* idx,
                            std::size_t k, const Variant& first) {
    Variant held[4];
    held[k] = first;
    // An omitted argument, as in a(1, ), is evaluated as kMissingArgument rather than skipped.
    for (std::size_t j = k + 1; j < args.size(); ++j) held[j] = args[j] ? in.eval(args[j], f) : kMissingArgument;
    const Variant* h = variableOf(target, f);
    // The variable is looked up after the remaining subscripts have been evaluated, so the rank
    // check sees what it holds now. A wrong count raises SubscriptOutOfRange before any conversion
    // happens.
    if (h && h->isArray() && h->rawArray()->bounds.size() != args.size()) raise(err::SubscriptOutOfRange);
    for (std::size_t j = k; j < args.size(); ++j) idx[j] = toLong(held[j]);
}

// Gives the slot a name stands for, for writing or reading by address, or nullptr when the name is
// not a variable slot. For a global that is not declared: strict mode raises VariableUndefined, a
// write declares it, and a read returns the value without declaring it. Writing to a constant
// raises IllegalAssignment.
Variant* Evaluator::storage(Interp&, const NameExpr* n, Frame& f, bool forWrite) {
    switch (n->where) {
    case NameKind::Local: return &f.locals[n->index].deref();
    case NameKind::Field: return &f.me->fields[static_cast<std::size_t>(n->index)];
    case NameKind::Global: {
        GlobalSlot& s = (*n->global);
        if (!s.isVariable()) return nullptr;
        if (!s.declared()) {
            if (n->strict) throw ScriptError(err::VariableUndefined, errorDescription(err::VariableUndefined));
            if (forWrite) s.declare();
        }
        if (forWrite && s.isConst()) raise(err::IllegalAssignment);
        return &s.value;
    }
    default: return nullptr;
    }
}

// Evaluates a bare name. A global that names a procedure is called with no arguments, and a class
// name raises TypeMismatch. A method name does a Get on the current object, raising NoSuchMember
// when invokeEntry reports failure.
Variant Evaluator::name(Interp& in, const NameExpr* n, Frame& f) {
    switch (n->where) {
    case NameKind::Local: return f.locals[n->index].deref();
    case NameKind::Field: return f.me->fields[static_cast<std::size_t>(n->index)];
    case NameKind::Global: {
        GlobalSlot& s = (*n->global);
        if (s.proc()) return in.callProc(s.proc(), nullptr, nullptr, 0);
        if (s.cls()) raise(err::TypeMismatch);
        if (!s.declared() && n->strict) throw ScriptError(err::VariableUndefined, errorDescription(err::VariableUndefined));
        return s.value;
    }
    case NameKind::Method: {
        Variant result;
        // keep holds f.me in a Variant for as long as its member runs.
        Variant keep = Variant::object(f.me);
        if (!f.me->invokeEntry(n->index, Invoke::Get, nullptr, 0, result, true)) raise(err::NoSuchMember);
        return result;
    }
    case NameKind::Builtin: {
        // A shared empty argument list, so the builtin is called with no arguments.
        static const std::vector<Expr*> none;
        return callBuiltin(in, n->index, none, f);
    }
    case NameKind::Constant: return n->constant;
    case NameKind::ErrObj: return Variant::object(&in.err());
    default: raise(err::VariableUndefined);
    }
}

// The object of the innermost With block is the last entry of withStack_. Outside any With block,
// UnqualifiedReference is raised.
Variant Evaluator::withObject(Interp& in) {
    if (in.withStack_.empty()) raise(err::UnqualifiedReference);
    return in.withStack_.back();
}

// A member expression with no object, written .x, refers to the current With object.
Variant Evaluator::memberObject(Interp& in, const MemberExpr* m, Frame& f) {
    return m->object ? in.eval(m->object, f) : withObject(in);
}

// Applies holder(args) to a value that has already been evaluated. Arrays of up to four subscripts
// use a local buffer, and larger ones use a StackScope on the interpreter stack. Objects go to a
// Dictionary's Item or to the default member. A plain value with no arguments, as in x(), is
// returned unchanged; with arguments it raises TypeMismatch.
Variant Evaluator::indexValue(Interp& in, const Variant& holder, const std::vector<Expr*>& args, Frame& f) {
    const Variant& h = holder.deref();
    if (h.isArray()) {
        if (args.size() <= 4) {
            Variant idx[4];
            for (std::size_t k = 0; k < args.size(); ++k) idx[k] = args[k] ? in.eval(args[k], f) : kMissingArgument;
            return arrayElementRead(h, idx, static_cast<int>(args.size()));
        }
        StackScope buf(in.stack_, args.size());
        evalValues(in, args, f, buf.base);
        return arrayElementRead(h, buf.base, static_cast<int>(args.size()));
    }
    if (h.isObject()) {
        // An object Variant holding no object, that is Nothing, cannot be indexed.
        if (!h.rawObject()) raise(err::ObjectRequired);
        // From here on the copy in keep is used instead of h. A change to the original variable
        // while the arguments are evaluated therefore cannot change which object is called.
        Variant keep = h;
        if (Dictionary* d = keep.rawObject()->dictionary()) {
            Variant result;
            // When dictionaryMember returns false the call is not handled here and falls through
            // to the general default-member Get.
            if (dictionaryMember(in, *d, Dictionary::Member::Item, Invoke::Get, args, f, nullptr, result)) return result;
        }
        StackScope buf(in.stack_, args.size());
        evalArgs(in, args, f, buf.base);
        return in.invokeMember(keep, Invoke::Get, std::string(), buf.base, static_cast<int>(args.size()), false);
    }
    if (args.empty()) return h;
    raise(err::TypeMismatch);
}

// First tries e->whole, the integer-only evaluation. A kind of zero builds an Integer and any
// other kind except kNotWhole builds a Long; for example kind 0 with v 5 gives Integer 5.
// kNotWhole hands the node to the BinaryExpr's general routine.
Variant Evaluator::wholeNode(Interp& in, const Expr* e, Frame& f) {
    WholeValue w = e->whole(e, f);
    if (w.kind != kNotWhole) {
        return w.kind ? Variant::longValue(w.v) : Variant::integer(static_cast<std::int16_t>(w.v));
    }
    return static_cast<const BinaryExpr*>(e)->general(in, e, f);
}

Variant Evaluator::binary(Interp& in, const BinaryExpr* b, Frame& f) {
    // The left operand is evaluated before the right, so any side effects happen in source order.
    Variant l = in.eval(b->lhs, f);
    Variant r = in.eval(b->rhs, f);
    // Reached only for operators that have no fast path, or with the fast paths switched off.
    return combineGeneral(b->op, l, r, b);
}

// The *Node handlers share one signature, and each casts e to the node type it serves, so each
// must only be called with a node of that type.
Variant Evaluator::literalNode(Interp&, const Expr* e, Frame&) { return static_cast<const LiteralExpr*>(e)->value; }

Variant Evaluator::fieldNode(Interp&, const Expr* e, Frame& f) {
    return f.me->fields[static_cast<std::size_t>(static_cast<const NameExpr*>(e)->index)];
}

Variant Evaluator::localNode(Interp&, const Expr* e, Frame& f) {
    return f.locals[static_cast<const NameExpr*>(e)->index].deref();
}

Variant Evaluator::constantNode(Interp&, const Expr* e, Frame&) { return static_cast<const NameExpr*>(e)->constant; }

Variant Evaluator::nameNode(Interp& in, const Expr* e, Frame& f) { return name(in, static_cast<const NameExpr*>(e), f); }

Variant Evaluator::callNode(Interp& in, const Expr* e, Frame& f) {
    return call(in, static_cast<const CallExpr*>(e), f, Invoke::Get);
}

// Falls back to the switch-based eval for node kinds without a dedicated handler.
Variant Evaluator::genericNode(Interp& in, const Expr* e, Frame& f) { return eval(in, e, f); }

// The variable behind a name, when it is a plain variable; nullptr otherwise.
const Variant* Evaluator::variableOf(const NameExpr* n, Frame& f) {
    switch (n->where) {
    case NameKind::Local: return &f.locals[n->index].deref();
    case NameKind::Field: return &f.me->fields[static_cast<std::size_t>(n->index)];
    case NameKind::Global: {
        // A declared variable, the usual case.
        const GlobalSlot* g = n->global;
        if (g->isDeclaredVariable()) return &g->value;
        // Any other global is returned only when isReadable allows it under the name's strict
        // setting.
        return readableGlobal(n);
    }
    default: return nullptr;
    }
}

const Variant* Evaluator::readableGlobal(const NameExpr* n) {
    const GlobalSlot* g = n->global;
    if (!g->isReadable(n->strict)) return nullptr;
    return &g->value;
}

// `name(i, j)`: an element read when the name holds an array, else the general call.
Variant Evaluator::indexNode(Interp& in, const Expr* e, Frame& f) {
    auto* c = static_cast<const CallExpr*>(e);
    const NameExpr* target = static_cast<const NameExpr*>(c->target);
    // A global naming a procedure is called with the arguments before any variable lookup.
    if (target->where == NameKind::Global && target->global->proc()) {
        return callProc(in, target->global->proc(), nullptr, c->args, f);
    }
    const Variant* v = variableOf(static_cast<const NameExpr*>(c->target), f);
    // The fast element read applies only to an array with at most four subscripts, matching the
    // size of idx.
    if (v && v->isArray() && c->args.size() <= 4) {
        int idx[4];
        indexes(in, target, c->args, f, idx);
        // The variable is fetched again because evaluating the subscripts can run script code that
        // reassigns it. If it no longer holds an array, TypeMismatch is raised.
        const Variant* again = variableOf(static_cast<const NameExpr*>(c->target), f);
        if (!again->isArray()) raise(err::TypeMismatch);
        const ArrayData* a = again->rawArray();
        long off = a->readOffset(idx, c->args.size());
        if (off < 0) raise(err::SubscriptOutOfRange);
        return a->items[static_cast<std::size_t>(off)];
    }
    if (v && v->isObject()) return objectCall(in, c, *v, f);
    return call(in, c, f, Invoke::Get);
}

// `name(args)` on a variable holding an object: a Dictionary's default member is read without
// the general call. Apart from indexNode, whose array reads it would otherwise slow. An
// undeclared global goes to the general call for its error.
Variant Evaluator::objectCall(Interp& in, const CallExpr* c, const Variant& object, Frame& f) {
    auto* n = static_cast<const NameExpr*>(c->target);
    // The shortcuts apply only when the object is not Nothing and the name is not an undeclared
    // global.
    if (object.rawObject() &&
        (n->where != NameKind::Global || n->global->declared())) {
        // `d(key)` with a variable for the key, the usual read: nothing runs before the item is
        // read, so neither the object nor the key needs holding.
        if (c->args.size() == 1 && c->args[0]) {
            if (Dictionary* d = object.rawObject()->dictionary()) {
                // declaredVariable yields the key's storage when the single argument is a declared
                // variable; the item is then read without evaluating or copying anything.
                if (const Variant* key = declaredVariable(c->args[0], f)) return d->item(*key);
            }
        }
        Variant keep = object;
        if (Dictionary* d = keep.rawObject()->dictionary()) {
            Variant result;
            if (dictionaryMember(in, *d, Dictionary::Member::Item, Invoke::Get, c->args, f, nullptr, result)) return result;
        }
    }
    // Nothing, undeclared globals, non-Dictionary objects and Dictionary calls that
    // dictionaryMember declines all end in the general call.
    return call(in, c, f, Invoke::Get);
}

// `name(args)` on a global name: mostly a call of a Sub or Function.
Variant Evaluator::globalCallNode(Interp& in, const Expr* e, Frame& f) {
    // A procedure is called directly. Anything else takes the indexNode path, which handles
    // arrays, objects and the general call.
    auto* c = static_cast<const CallExpr*>(e);
    if (const Procedure* p = static_cast<const NameExpr*>(c->target)->global->proc())
        return callProc(in, p, nullptr, c->args, f);
    return indexNode(in, e, f);
}

Variant Evaluator::globalCallInlineNode(Interp& in, const Expr* e, Frame& f) {
    // When inlineAnswer can produce the result it returns true and the Boolean answer is used;
    // otherwise the linked call is made.
    if (bool answer; inlineAnswer(in, static_cast<const CallExpr*>(e), f, answer))
        return Variant::boolean(answer);
    return globalCallLinkedNode(in, e, f);
}

Variant Evaluator::globalCallLinkedNode(Interp& in, const Expr* e, Frame& f) {
    auto* c = static_cast<const CallExpr*>(e);
    const Procedure* p = static_cast<const NameExpr*>(c->target)->global->proc();
    // callScript is used only for a procedure with no ByVal parameters. Everything else takes
    // globalCallNode.
    if (!p || p->anyByVal) return globalCallNode(in, e, f);
    return callScript<false, true>(in, p, nullptr, c->args, f);
}

Variant Evaluator::globalNode(Interp& in, const Expr* e, Frame& f) {
    auto* n = static_cast<const NameExpr*>(e);
    const GlobalSlot* s = n->global;
    // A declared variable is read directly. Other globals go through name, which handles
    // procedures, classes and strict-mode errors.
    if (s->isDeclaredVariable()) return s->value;
    return name(in, n, f);
}

Variant Evaluator::parenNode(Interp& in, const Expr* e, Frame& f) {
    return in.eval(static_cast<const UnaryExpr*>(e)->operand, f);
}

Variant Evaluator::negNode(Interp& in, const Expr* e, Frame& f) {
    Variant v = in.eval(static_cast<const UnaryExpr*>(e)->operand, f);
    // -32768 is excluded because 32768 does not fit in an int16; negating it is left to negate.
    // For example, -(5) gives Integer -5 here.
    if (v.type() == VarType::Integer && v.rawInt() != -32768) return Variant::integer(static_cast<std::int16_t>(-v.rawInt()));
    if (v.type() == VarType::Double) return Variant::doubleValue(-v.rawDouble());
    return negate(v);
}

Variant Evaluator::notNode(Interp& in, const Expr* e, Frame& f) {
    Variant v = in.eval(static_cast<const UnaryExpr*>(e)->operand, f);
    // A Boolean is stored as an integer with zero meaning False, so Not yields True exactly when
    // the raw value is zero.
    if (v.type() == VarType::Boolean) return Variant::boolean(v.rawInt() == 0);
    return logicalNot(v);
}

// Evaluates any expression node by its kind. A member with no arguments is read with Get. New
// looks up the class through the global slot and raises ClassNotDefined when the slot holds no
// class. Me with no current object raises ObjectRequired. An unrecognised kind raises SyntaxError.
Variant Evaluator::eval(Interp& in, const Expr* e, Frame& f) {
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
        // Any unary operator other than Neg and Not passes the operand's value through unchanged.
        return v;
    }
    case ExprKind::Binary: return binary(in, static_cast<const BinaryExpr*>(e), f);
    case ExprKind::New: {
        auto* n = static_cast<const NewExpr*>(e);
        GlobalSlot& s = (*n->cls->global);
        if (!s.cls()) throw ScriptError(err::ClassNotDefined, errorDescription(err::ClassNotDefined));
        return in.newInstance(s.cls());
    }
    case ExprKind::Me:
        if (!f.me) raise(err::ObjectRequired);
        return Variant::object(f.me);
    }
    raise(err::SyntaxError);
}

}  // namespace quorvel::vbs
