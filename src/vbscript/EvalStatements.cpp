// Statements: assignments, control flow, loops, declarations.
#include <algorithm>

#include "vbscript/ErrObject.h"
#include "vbscript/Evaluator.h"

namespace quorvel::vbs {

// Evaluates the right side before anything on the left, so a target's indexes or object are only
// evaluated later, inside assignTo. A Set needs an object and raises ObjectRequired otherwise. A
// Let that yields an object stores that object's default value instead.
void Evaluator::assign(Interp& in, const AssignStmt* s, Frame& f) {
    Variant value = in.eval(s->value, f);
    if (s->isSet) {
        if (!value.isObject()) raise(err::ObjectRequired);
    } else if (value.isObject()) {
        value = defaultValue(value);
    }
    assignTo(in, s->target, std::move(value), s->isSet, f);
}

// Dispatches on the target's shape: a plain name, `obj.member`, or `name(args)` and
// `obj.member(args)`. The Let or Set choice travels on as the Invoke kind, so property procedures
// and host objects receive the matching request. Any other target shape raises IllegalAssignment.
void Evaluator::assignTo(Interp& in, const Expr* target, Variant value, bool isSet, Frame& f) {
    Invoke kind = isSet ? Invoke::Set : Invoke::Let;
    switch (target->kind) {
    case ExprKind::Name: {
        auto* n = static_cast<const NameExpr*>(target);
        // A bare name bound to a member of the current class instance is a property assignment,
        // and the value goes as its single argument. Holding f.me in `keep` keeps the instance
        // referenced until invokeEntry returns, even if the property code drops every other
        // reference to it.
        if (n->where == NameKind::Method) {
            Variant result;
            Variant keep = Variant::object(f.me);
            if (!f.me->invokeEntry(n->index, kind, &value, 1, result, true)) raise(err::NoSuchMember);
            return;
        }
        // With forWrite set, storage declares an undeclared global on its first write, or raises
        // VariableUndefined when the name is strict. It raises IllegalAssignment for a constant
        // and gives nullptr for a name that is a procedure or class.
        Variant* slot = storage(in, n, f, true);
        if (!slot) raise(err::IllegalAssignment);
        *slot = std::move(value);
        return;
    }
    // `obj.prop = v` has no arguments of its own; callMember appends the value as the extra last
    // argument, so the member sees exactly one argument.
    case ExprKind::Member: {
        static const std::vector<Expr*> none;
        callMember(in, static_cast<const MemberExpr*>(target), kind, none, f, &value);
        return;
    }
    case ExprKind::Call: {
        auto* c = static_cast<const CallExpr*>(target);
        // `obj.prop(i) = v`: the indexes become the arguments and the value is appended after
        // them.
        if (c->target->kind == ExprKind::Member) {
            callMember(in, static_cast<const MemberExpr*>(c->target), kind, c->args, f, &value);
            return;
        }
        if (c->target->kind == ExprKind::Name) {
            auto* n = static_cast<const NameExpr*>(c->target);
            // A member of the current instance with arguments gets a buffer one slot longer than
            // its arguments, with the value last. For example, `Item(1, 2) = v` fills slots 0 and
            // 1 with the indexes and slot 2 with v. The arguments go through evalArgs, so plain
            // variables reach the property by reference.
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
            // This lookup does not use forWrite, so `x(1) = v` on an undeclared global does not
            // declare it. A procedure or class name gives nullptr and raises TypeMismatch.
            Variant* slot = storage(in, n, f, false);
            if (!slot) raise(err::TypeMismatch);
            // The indexes are taken by value, and only after the assigned value was evaluated.
            // arrayElement raises SubscriptOutOfRange when their count differs from the array's
            // dimensions or when one falls outside its bounds.
            if (slot->isArray()) {
                StackScope buf(in.stack_, c->args.size());
                evalValues(in, c->args, f, buf.base);
                arrayElement(*slot, buf.base, static_cast<int>(c->args.size())) = std::move(value);
                return;
            }
            // The object is copied out of the slot first, so it stays referenced even if
            // evaluating the arguments reassigns the variable. A Dictionary gets its Item written
            // by dictionaryMember. When that reports false, the call below runs instead, with the
            // value as last argument; its empty name selects a class instance's default member.
            if (slot->isObject()) {
                Variant obj = *slot;
                if (Dictionary* d = obj.rawObject() ? obj.rawObject()->dictionary() : nullptr) {
                    Variant result;
                    if (dictionaryMember(in, *d, Dictionary::Member::Item, kind, c->args, f, &value, result)) return;
                }
                StackScope buf(in.stack_, c->args.size() + 1);
                evalArgs(in, c->args, f, buf.base);
                buf.base[c->args.size()] = std::move(value);
                in.invokeMember(obj, kind, std::string(), buf.base, static_cast<int>(c->args.size() + 1), false);
                return;
            }
            // A variable holding neither an array nor an object cannot take indexes.
            raise(err::TypeMismatch);
        }
        raise(err::IllegalAssignment);
    }
    default: raise(err::IllegalAssignment);
    }
}

// From, To and Step are each evaluated once, in that order, before the loop variable is touched,
// and a Null in any of them raises InvalidUseOfNull. When all three are Integer, Long or Byte, the
// counter runs as a native integer. Any other numeric type sends the loop down the double path
// below.
Flow Evaluator::forLoop(Interp& in, const ForStmt* s, Frame& f) {
    Variant from = toNumeric(in.eval(s->from, f));
    Variant to = toNumeric(in.eval(s->to, f));
    Variant step = s->step ? toNumeric(in.eval(s->step, f)) : Variant::integer(1);
    if (from.isNull() || to.isNull() || step.isNull()) raise(err::InvalidUseOfNull);
    auto isInt = [](const Variant& v) {
        return v.type() == VarType::Integer || v.type() == VarType::Long || v.type() == VarType::Byte;
    };
    // The variable's slot is looked up once for the whole loop. With forWrite, this declares an
    // undeclared global and rejects a constant or a procedure name.
    Variant* var = storage(in, s->var, f, true);
    if (!var) raise(err::IllegalAssignment);
    if (isInt(from) && isInt(to) && isInt(step)) {
        // The counter is a Long when any of the three values is a Long, and an Integer otherwise,
        // even when all three are Bytes. For example, a Long To value makes the counter a Long
        // even when From and Step are Integers.
        bool isLong = from.type() == VarType::Long || to.type() == VarType::Long || step.type() == VarType::Long;
        long long i = from.rawInt();
        long long end = to.rawInt();
        long long st = step.rawInt();
        *var = isLong ? Variant::longValue(static_cast<std::int32_t>(i)) : Variant::integer(static_cast<std::int16_t>(i));
        // A counter that leaves its type ends the loop with its last value, or overflows when the
        // body moved it back past the start.
        const WholeRange range = wholeRange(isLong ? WholeType::Long : WholeType::Integer);
        // onlyStatement is asked once, before the loop rather than on every pass, and its answer
        // goes to runBodyOf together with the body.
        const Stmt* single = onlyStatement(s->body);
        // The direction is a compile-time argument, std::true_type counting up and std::false_type
        // counting down, so each instantiation of the lambda has only one comparison in its test.
        auto count = [&](auto up) {
            while (up ? i <= end : i >= end) {
                in.tick();
                Flow fl = runBodyOf(in, single, s->body, f);
                if (fl == Flow::ExitFor) break;
                if (fl != Flow::Normal) return fl;
                const Variant& cur = *var;
                i = (cur.type() == VarType::Integer || cur.type() == VarType::Long) ? cur.rawInt() : static_cast<long long>(toDouble(cur));
                i += st;
                // Example with an Integer counter in `For i = 32760 To 32767`: after the pass with
                // 32767, i becomes 32768, which the range does not hold. Since 32768 is past the
                // end, the loop stops and the variable keeps 32767.
                if (!range.holds(i)) {
                    if (up ? i <= end : i >= end) raise(err::Overflow);
                    break;
                }
                var->setWhole(isLong, static_cast<std::int32_t>(i));
            }
            return Flow::Normal;
        };
        // A Step of 0 counts up, so with From <= To the loop keeps running until the body changes
        // the variable or exits.
        return st >= 0 ? count(std::true_type{}) : count(std::false_type{});
    }
    // This path keeps the variable in its own type: it starts as From itself, and each pass adds
    // Step with binaryOp's general addition. The test reads the variable afresh before each pass.
    // For example, `For x = 0 To 1 Step 0.5` runs with 0, 0.5 and 1, and stops when 1.5 exceeds
    // the end.
    double st = toDouble(step);
    double end = toDouble(to);
    *var = from;
    while (true) {
        double i = toDouble(var->deref());
        if (st >= 0 ? i > end : i < end) break;
        in.tick();
        // On this path the body runs through execBlock on every pass, whatever its size.
        Flow fl = in.execBlock(s->body, f);
        if (fl == Flow::ExitFor) break;
        if (fl != Flow::Normal) return fl;
        *var = binaryOp(BinOp::Add, *var, step);
    }
    return Flow::Normal;
}

// The items are copied before the first pass, so assignments to the array or collection inside the
// body do not change what is visited; an array's copy is charged as work by its element count. An
// object whose enumerate fails, or any other value, raises NotACollection. An empty collection
// runs the body zero times and leaves the variable untouched.
Flow Evaluator::forEach(Interp& in, const ForEachStmt* s, Frame& f) {
    Variant coll = in.eval(s->collection, f);
    std::vector<Variant> items;
    if (coll.isArray()) {
        in.work(coll.rawArray()->items.size() * kUnitsPerElement);
        items = coll.rawArray()->items;
    } else if (coll.isObject() && coll.rawObject()) {
        if (!coll.rawObject()->enumerate(items)) raise(err::NotACollection);
    } else {
        raise(err::NotACollection);
    }
    for (auto& item : items) {
        in.tick();
        // Unlike in forLoop, the variable's slot is looked up afresh on each pass.
        Variant* var = storage(in, s->var, f, true);
        if (!var) raise(err::IllegalAssignment);
        *var = item;
        Flow fl = in.execBlock(s->body, f);
        if (fl == Flow::ExitFor) break;
        if (fl != Flow::Normal) return fl;
    }
    return Flow::Normal;
}

// Pre-tests are checked before the body and post-tests after it, with tick running at the top of
// every pass before any test. A loop with neither test ends only through Exit Do or through
// another non-Normal flow, such as Exit For or Exit Sub, which is passed up to the caller.
Flow Evaluator::doLoop(Interp& in, const DoStmt* s, Frame& f) {
    while (true) {
        in.tick();
        if (s->cond == DoStmt::PreWhile && !holds(in, s->test, f)) break;
        if (s->cond == DoStmt::PreUntil && holds(in, s->test, f)) break;
        Flow fl = in.execBlock(s->body, f);
        if (fl == Flow::ExitDo) break;
        if (fl != Flow::Normal) return fl;
        if (s->cond == DoStmt::PostWhile && !holds(in, s->test, f)) break;
        if (s->cond == DoStmt::PostUntil && holds(in, s->test, f)) break;
    }
    return Flow::Normal;
}

namespace {

// Whole numbers and texts, what scripts select on, compare without the general conversion;
// both give what compareValues gives for them.
int caseCompare(const Variant& x, const Variant& y, bool xLit, bool yLit) {
    // Both sides are dereferenced, so a ByRef parameter compares by the value it refers to.
    const Variant& a = x.deref();
    const Variant& b = y.deref();
    auto whole = [](const Variant& v) { return v.type() == VarType::Integer || v.type() == VarType::Long; };
    if (whole(a) && whole(b)) return a.rawInt() < b.rawInt() ? -1 : a.rawInt() > b.rawInt() ? 1 : 0;
    if (a.isString() && b.isString()) {
        // Work is charged by the shorter length, the most that compare can examine before the
        // lengths decide. The comparison goes by UTF-16 code units and is case-sensitive.
        chargeWork(std::min(a.rawString().size(), b.rawString().size()));
        int r = a.rawString().compare(b.rawString());
        return r < 0 ? -1 : r > 0 ? 1 : 0;
    }
    // Anything else goes to compareValues with the literal flags. In a Range, select treats a
    // result of 2 as no match.
    return compareValues(x, y, xLit, yLit);
}

}  // namespace

// Walks the cases in order, and within each case its items in order, running the body of the first
// item that hits. Items after a hit are never evaluated. The subject was evaluated once, by the
// caller.
Flow Evaluator::select(Interp& in, const SelectStmt* s, Frame& f, const Variant& subject, bool wholeCases) {
    bool subjectLit = isLiteral(s->subject);
    // Event codes: a whole-number subject against whole-number literals compares the numbers.
    bool wholeSubject = wholeCases && (subject.type() == VarType::Integer || subject.type() == VarType::Long);
    for (auto& c : s->cases) {
        for (auto& item : c.items) {
            // With wholeSubject set, a literal Integer or Long item matches by its raw number,
            // without being evaluated. A literal of any other type, and every non-literal item,
            // takes the general comparison below.
            if (wholeSubject && item.kind == CaseItem::Value && item.a->kind == ExprKind::Literal) {
                const Variant& v = static_cast<const LiteralExpr*>(item.a)->value;
                if (v.type() == VarType::Integer || v.type() == VarType::Long) {
                    if (v.rawInt() == subject.rawInt()) return runBody(in, c.body, f);
                    continue;
                }
            }
            bool hit = false;
            Variant a = in.eval(item.a, f);
            switch (item.kind) {
            case CaseItem::Value: hit = caseCompare(subject, a, subjectLit, isLiteral(item.a)) == 0; break;
            case CaseItem::Compare: {
                Variant r = compareOp(item.op, subject, a, subjectLit, isLiteral(item.a));
                // A Null result counts as no hit.
                hit = !r.isNull() && r.rawInt() != 0;
                break;
            }
            case CaseItem::Range: {
                Variant b = in.eval(item.b, f);
                int lo = caseCompare(subject, a, subjectLit, isLiteral(item.a));
                int hi = caseCompare(subject, b, subjectLit, isLiteral(item.b));
                // A Range hits when a <= subject <= b. For example, `Case 1 To 5` with subject 3
                // gives lo = 1 and hi = -1, which is a hit. A result of 2 from either comparison
                // means no hit.
                hit = lo != 2 && hi != 2 && lo >= 0 && hi <= 0;
                break;
            }
            }
            if (hit) return runBody(in, c.body, f);
        }
    }
    // The Else body runs only when no item of any case hit.
    if (s->hasElse) return runBody(in, s->elseBlock, f);
    return Flow::Normal;
}

// Each bound is an upper bound over lower bound 0, so a dimension holds ub + 1 elements and ub =
// -1 gives an empty one. For example, bounds 2 and 3 give counts 3 and 4, 12 elements in all. The
// holder Variant owns the array while the bounds are evaluated, so a raise partway through frees
// it. The retain before returning leaves the caller one reference once holder lets go of its own.
ArrayData* Evaluator::makeArray(Interp& in, const std::vector<Expr*>& bounds, Frame& f) {
    auto* a = new ArrayData;
    Variant holder = Variant::array(a);
    std::size_t total = 1;
    for (Expr* b : bounds) {
        int ub = toLong(in.eval(b, f));
        if (ub < -1) raise(err::SubscriptOutOfRange);
        // Checking ub before adding 1 keeps ub + 1 from overflowing int, and rejects a single
        // oversized dimension before it enters the product.
        if (ub >= 0 && static_cast<std::size_t>(ub) >= kMaxArrayElements) raise(err::OutOfMemory);
        a->bounds.push_back({0, ub + 1});
        total *= static_cast<std::size_t>(ub + 1);
        if (total > kMaxArrayElements) raise(err::OutOfMemory);
    }
    // With no bounds the loop leaves total at 1, yet `Dim a()` must give an array of no elements.
    if (bounds.empty()) total = 0;
    in.work(total * kUnitsPerElement);
    a->chargeFor(total);
    a->items.resize(total);
    a->retain();  // handed to the caller with one reference
    return a;
}

// Only array items do anything here. An array with bounds is fixed in size, so a later ReDim on it
// raises ArrayLocked, while `Dim a()` gives a resizable one. Once the slot holds its own
// reference, release drops the one makeArray handed over.
void Evaluator::dim(Interp& in, const DimStmt* s, Frame& f) {
    for (auto& item : s->items) {
        if (!item.isArray) continue;
        Variant* slot = storage(in, item.name, f, true);
        if (!slot) raise(err::IllegalAssignment);
        ArrayData* a = makeArray(in, item.bounds, f);
        a->fixedSize = !item.bounds.empty();
        *slot = Variant::array(a);
        a->release();
    }
}

// The new array is built completely before the slot changes, so a raise in a bound or in a
// Preserve check leaves the old array in place.
void Evaluator::redim(Interp& in, const DimStmt* s, Frame& f) {
    for (auto& item : s->items) {
        Variant* slot = storage(in, item.name, f, true);
        if (!slot) raise(err::IllegalAssignment);
        if (slot->isArray() && slot->rawArray()->fixedSize) raise(err::ArrayLocked);
        ArrayData* a = makeArray(in, item.bounds, f);
        Variant fresh = Variant::array(a);
        a->release();
        // Preserve needs the same number of dimensions, with equal counts in all but the last. For
        // example, an old a(1, 2) of 6 elements redimmed to a(1, 4) of 10 copies the 6 by
        // position. An old array with no dimensions copies nothing, and a variable that held no
        // array is simply replaced.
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

// A name that does not hold an array raises TypeMismatch. A fixed-size array keeps its bounds and
// gets empty elements; a dynamic one is replaced by a fresh array without dimensions.
void Evaluator::erase(Interp& in, const EraseStmt* s, Frame& f) {
    Variant* slot = storage(in, s->name, f, true);
    if (!slot || !slot->isArray()) raise(err::TypeMismatch);
    ArrayData* a = slot->mutableArray();
    if (a->fixedSize) {
        // The elements leave the array before they are released: a Class_Terminate run by the
        // release may reach the array again.
        in.work(a->items.size() * kUnitsPerElement);
        // The new vector has as many empty elements as the old one, so the bounds still describe
        // items. The old elements are destroyed when `old` leaves this block.
        std::vector<Variant> old(a->items.size());
        old.swap(a->items);
    } else {
        auto* empty = new ArrayData;
        *slot = Variant::array(empty);
    }
}

// Statements without a function of their own run through exec's switch.
Flow Evaluator::genericStmt(Interp& in, const Stmt* s, Frame& f) { return exec(in, s, f); }

// A Let to a local. The deref writes through a ByRef parameter to the caller's variable, and an
// object value is replaced by its default value.
Flow Evaluator::assignLocalStmt(Interp& in, const Stmt* s, Frame& f) {
    auto* a = static_cast<const AssignStmt*>(s);
    Variant value = in.eval(a->value, f);
    if (value.isObject()) value = defaultValue(value);
    f.locals[static_cast<const NameExpr*>(a->target)->index].deref() = std::move(value);
    return Flow::Normal;
}

// `x = y` of two locals (a Function's `F = n` most often): a whole number is stored as it is.
Flow Evaluator::assignLocalFromLocalStmt(Interp& in, const Stmt* s, Frame& f) {
    auto* a = static_cast<const AssignStmt*>(s);
    const Variant& v = f.locals[static_cast<const NameExpr*>(a->value)->index].deref();
    // Anything but an Integer or Long takes the general local assignment, which evaluates the
    // source again.
    if (v.type() != VarType::Integer && v.type() != VarType::Long) return assignLocalStmt(in, s, f);
    f.locals[static_cast<const NameExpr*>(a->target)->index].deref().setWhole(v.type() == VarType::Long, v.rawInt());
    return Flow::Normal;
}

// `t = a(i)` with a local array and a local index: the element is copied straight into the
// variable. An object (whose default value is taken), or anything localElementNode would not read
// in place, takes assignLocalStmt; nothing has been read or noted by then.
Flow Evaluator::assignLocalFromElementStmt(Interp& in, const Stmt* s, Frame& f) {
    auto* as = static_cast<const AssignStmt*>(s);
    auto* c = static_cast<const CallExpr*>(as->value);
    const Variant& h = f.locals[static_cast<const NameExpr*>(c->target)->index].deref();
    const Variant& x = f.locals[static_cast<const NameExpr*>(c->args[0])->index].deref();
    // The unsigned difference is below 2 only for VarType::Integer and the enumerator right after
    // it. Any type numbered below Integer wraps around to a large value and fails the test.
    if (h.isArray() && static_cast<unsigned>(x.type()) - static_cast<unsigned>(VarType::Integer) < 2) {
        const ArrayData* a = h.rawArray();
        unsigned long at = a->bounds.singleOffset(x.rawInt());
        // An index outside the array, or an object element whose default value must be taken, goes
        // to assignLocalStmt, which reads the element again.
        if (at < a->bounds.singleCount() && !a->items[at].isObject()) {
            a->noteRead(static_cast<long>(at));
            f.locals[static_cast<const NameExpr*>(as->target)->index].deref() = a->items[at];
            return Flow::Normal;
        }
    }
    return assignLocalStmt(in, s, f);
}

// A Let to a field of the current instance, written by the field's index, with an object replaced
// by its default value.
Flow Evaluator::assignFieldStmt(Interp& in, const Stmt* s, Frame& f) {
    auto* a = static_cast<const AssignStmt*>(s);
    Variant value = in.eval(a->value, f);
    if (value.isObject()) value = defaultValue(value);
    f.me->fields[static_cast<std::size_t>(static_cast<const NameExpr*>(a->target)->index)] = std::move(value);
    return Flow::Normal;
}

// The value an append operand holds, read in place: a literal, a constant or a variable other
// than the one appended to (an operand that is the same storage by a ByRef parameter would see
// the text change under it). nullptr for anything else, and for an array or an object, whose text
// may fail or run a default property: the general assignment takes those, so that an error
// leaves the variable as it was.
static const Variant* appendOperand(const Expr* e, const Variant* slot, Frame& f) {
    const Variant* v;
    if (e->kind == ExprKind::Literal) {
        v = &static_cast<const LiteralExpr*>(e)->value;
    } else {
        // Any operand that is not a literal is read as a name.
        auto* n = static_cast<const NameExpr*>(e);
        if (n->where == NameKind::Local) {
            v = &f.locals[n->index].deref();
        } else if (n->where == NameKind::Global && n->global->isDeclaredVariable()) {
            v = &n->global->value;
        } else if (n->where == NameKind::Constant) {
            v = &n->constant;
        } else {
            return nullptr;
        }
    }
    // Comparing against the target's slot also catches a ByRef parameter and the variable it
    // refers to, since both dereference to the same Variant.
    if (v == slot || v->isArray() || v->isObject()) return nullptr;
    return v;
}

// Only a local, or a global that isPlainVariable, that already holds a string takes this path;
// anything else runs the general assignment. Operands are collected from the outermost binary node
// inward. So for `s = s & a & b`, parsed as (s & a) & b, values[0] is b and values[1] is a, and
// the loop below appends a, then b.
Flow Evaluator::appendStmt(Interp& in, const Stmt* s, Frame& f) {
    auto* a = static_cast<const AssignStmt*>(s);
    auto* t = static_cast<const NameExpr*>(a->target);
    Variant* slot = t->where == NameKind::Local ? &f.locals[t->index].deref() : nullptr;
    if (t->where == NameKind::Global) {
        GlobalSlot* g = t->global;
        if (g->isPlainVariable()) slot = &g->value;
    }
    if (!slot || !slot->isString()) return assignStmt(in, s, f);
    const Variant* values[16];
    int n = 0;
    for (const Expr* e = a->value; e->kind == ExprKind::Binary; e = static_cast<const BinaryExpr*>(e)->lhs) {
        values[n] = appendOperand(static_cast<const BinaryExpr*>(e)->rhs, slot, f);
        // Every operand is checked before any text changes, so falling back to the general
        // assignment repeats nothing.
        if (!values[n++]) return assignStmt(in, s, f);
    }
    // A text the variable shares with another holder must not be changed in place.
    if (!slot->uniqueString()) return appendToShared(in, s, *slot, values, n, f);
    for (int k = n - 1; k >= 0; --k) {
        char16_t digits[12];
        std::u16string_view plain;
        // plainText gives the operand's characters as a view when it can, using digits as room to
        // write them. A Null adds nothing, and any other value goes through toText.
        if (plainText(*values[k], digits, plain)) {
            slot->appendToUniqueString(plain);
        } else if (!values[k]->isNull()) {
            std::u16string piece = toText(*values[k]);
            slot->appendToUniqueString(piece);
        }
    }
    return Flow::Normal;
}

// The first append to a text the variable shares (`s = ""` gave it the literal's): made as the
// general concatenation makes it (one new text of the first two, the rest appended to it, the
// same charges), without copies of the operands. Only when every operand is a text or a whole
// number; anything else takes the general assignment.
Flow Evaluator::appendToShared(Interp& in, const Stmt* s, Variant& slot, const Variant* const* values, int n,
                               Frame& f) {
    // Every operand must be a string, Integer or Long before anything is built.
    for (int k = 0; k < n; ++k) {
        VarType t = values[k]->type();
        if (!values[k]->isString() && t != VarType::Integer && t != VarType::Long) return assignStmt(in, s, f);
    }
    Variant joined;
    // values[n - 1] is the first operand in source order, so for `s = s & a & b`, joined starts as
    // s & a and b is appended to it. The slot takes joined only at the end.
    concatPlain(slot, *values[n - 1], joined);
    for (int k = n - 2; k >= 0; --k) appendInPlace(joined, *values[k]);
    slot = std::move(joined);
    return Flow::Normal;
}

Flow Evaluator::assignGlobalStmt(Interp& in, const Stmt* s, Frame& f) {
    auto* a = static_cast<const AssignStmt*>(s);
    return storeGlobal(in, a, in.eval(a->value, f), f);
}

// A Set to a name. A non-object raises ObjectRequired before anything is stored. A local is
// written through deref and a plain global directly; a target that is not a local is read as a
// global here. Any other global goes through assignTo, which raises for constants and procedure
// names.
Flow Evaluator::setVariableStmt(Interp& in, const Stmt* s, Frame& f) {
    auto* a = static_cast<const AssignStmt*>(s);
    auto* n = static_cast<const NameExpr*>(a->target);
    Variant value = in.eval(a->value, f);
    if (!value.isObject()) raise(err::ObjectRequired);
    if (n->where == NameKind::Local) {
        f.locals[n->index].deref() = std::move(value);
    } else if (n->global->isPlainVariable()) {
        n->global->value = std::move(value);
    } else {
        assignTo(in, a->target, std::move(value), true, f);
    }
    return Flow::Normal;
}

// A plain global takes a non-object value directly. A global that is not plain, or any object
// value, goes through assignTo as a Let with the object's default value, so constants and
// procedure names raise there.
Flow Evaluator::storeGlobal(Interp& in, const AssignStmt* a, Variant value, Frame& f) {
    auto* n = static_cast<const NameExpr*>(a->target);
    GlobalSlot* g = n->global;
    if (!g->isPlainVariable() || value.isObject()) {
        assignTo(in, a->target, value.isObject() ? defaultValue(value) : std::move(value), false, f);
        return Flow::Normal;
    }
    g->value = std::move(value);
    return Flow::Normal;
}

Flow Evaluator::assignStmt(Interp& in, const Stmt* s, Frame& f) {
    assign(in, static_cast<const AssignStmt*>(s), f);
    return Flow::Normal;
}

Flow Evaluator::callStmtNode(Interp& in, const Stmt* s, Frame& f) {
    callStmt(in, static_cast<const CallStmt*>(s), f);
    return Flow::Normal;
}

// `Name args` naming a global: a Sub or Function goes straight to its frame.
Flow Evaluator::callGlobalStmt(Interp& in, const Stmt* s, Frame& f) {
    // A global that is not a procedure takes the general call, which handles an object's default
    // member and an undeclared name.
    auto* c = static_cast<const CallStmt*>(s);
    const Procedure* p = static_cast<const NameExpr*>(c->callee)->global->proc();
    if (!p) return callStmtNode(in, s, f);
    callProc(in, p, nullptr, c->args, f);
    return Flow::Normal;
}

Flow Evaluator::callGlobalLinkedStmt(Interp& in, const Stmt* s, Frame& f) {
    auto* c = static_cast<const CallStmt*>(s);
    const Procedure* p = static_cast<const NameExpr*>(c->callee)->global->proc();
    // A procedure with any ByVal parameter, or a global that is not a procedure, goes through
    // callGlobalStmt.
    if (!p || p->anyByVal) return callGlobalStmt(in, s, f);
    callScript<false, true>(in, p, nullptr, c->args, f);
    return Flow::Normal;
}

// Branch conditions are tried in order, and the first that holds runs its body. Under On Error
// Resume Next, branchTaken decides, so a failing condition runs its branch. An empty Else yields
// Normal without running anything.
Flow Evaluator::ifStmt(Interp& in, const Stmt* s, Frame& f) {
    auto* i = static_cast<const IfStmt*>(s);
    for (auto& br : i->branches) {
        if (f.resumeNext ? branchTaken(in, br.first, f) : holds(in, br.first, f)) return runBody(in, br.second, f);
    }
    return i->elseBlock.empty() ? Flow::Normal : runBody(in, i->elseBlock, f);
}

// `If <call> Then ... [Else ...] End If` whose call is answered in place when it can be.
Flow Evaluator::ifInlineCallStmt(Interp& in, const Stmt* s, Frame& f) {
    // Only the first branch is looked at, so this serves an If with one condition and an optional
    // Else. When inlineAnswer cannot decide, ifStmt evaluates the condition the general way.
    auto* i = static_cast<const IfStmt*>(s);
    const auto& branch = i->branches.front();
    bool answer;
    if (!inlineAnswer(in, static_cast<const CallExpr*>(branch.first), f, answer)) [[unlikely]]
        return ifStmt(in, s, f);
    return ifBranch(in, answer ? branch.second : i->elseBlock, f);
}

// `If <test> Then ... [Else ...] End If` whose one condition has a whole-number test but is not a
// single comparison (those take `ifCompareStmt`), e.g. comparisons joined by And or Or: decided
// without a Variant when its values are whole numbers.
Flow Evaluator::ifTestStmt(Interp& in, const Stmt* s, Frame& f) {
    auto* i = static_cast<const IfStmt*>(s);
    const auto& branch = i->branches.front();
    // test answers -1 when it cannot decide, 0 for false and anything else for true. Under On
    // Error Resume Next the general ifStmt runs instead, so an error in the condition is caught
    // and recorded.
    int t = f.resumeNext ? -1 : branch.first->test(branch.first, f);
    if (t < 0) [[unlikely]] return ifStmt(in, s, f);
    return ifBranch(in, t ? branch.second : i->elseBlock, f);
}

// Under On Error Resume Next a failing condition goes on with the next statement, and that is
// the first one of the branch it guards: the branch runs, as in VBScript.
bool Evaluator::branchTaken(Interp& in, const Expr* cond, Frame& f) {
    // Without Resume Next, an error in the condition propagates. A caught error is recorded in
    // Err, stamped with the current line when it carries none, and ScriptTimeout is always
    // rethrown.
    if (!f.resumeNext) return holds(in, cond, f);
    try {
        return conditionTrue(in.eval(cond, f));
    } catch (ScriptError& e) {
        if (e.number() == err::ScriptTimeout) throw;
        if (e.line() == 0) e.setLine(in.line);
        in.err().set(e);
        return true;
    }
}

Flow Evaluator::selectStmt(Interp& in, const Stmt* s, Frame& f) {
    auto* sel = static_cast<const SelectStmt*>(s);
    // The subject is evaluated once, here, and wholeCases lets literal whole-number items match by
    // their raw value.
    return select(in, sel, f, in.eval(sel->subject, f), true);
}

Flow Evaluator::selectTableStmt(Interp& in, const Stmt* s, Frame& f) {
    auto* sel = static_cast<const SelectStmt*>(s);
    Variant subject = in.eval(sel->subject, f);
    // A subject that is not an Integer or Long takes the general select. wholeCases holds (value,
    // case index) pairs that lower_bound needs sorted by value. For example, subject 7 with pairs
    // (1, 0) and (7, 2) runs the body of cases[2]; a value not listed runs Else when there is one.
    if (subject.type() != VarType::Integer && subject.type() != VarType::Long) return select(in, sel, f, subject, false);
    auto it = std::lower_bound(sel->wholeCases.begin(), sel->wholeCases.end(), subject.rawInt(),
                               [](const std::pair<std::int32_t, int>& c, std::int32_t v) { return c.first < v; });
    if (it != sel->wholeCases.end() && it->first == subject.rawInt())
        return runBody(in, sel->cases[static_cast<std::size_t>(it->second)].body, f);
    if (sel->hasElse) return runBody(in, sel->elseBlock, f);
    return Flow::Normal;
}

Flow Evaluator::forStmt(Interp& in, const Stmt* s, Frame& f) { return forLoop(in, static_cast<const ForStmt*>(s), f); }

Flow Evaluator::workStmt(Interp& in, const Stmt* s, Frame&) {
    // Charges the statement's units of work and does nothing else.
    in.work(static_cast<const WorkStmt*>(s)->units);
    return Flow::Normal;
}

Flow Evaluator::exec(Interp& in, const Stmt* s, Frame& f) {
    // The line is set before the statement runs, so an error raised inside it reports this
    // statement's line.
    in.line = s->line;
    switch (s->kind) {
    case StmtKind::Call: callStmt(in, static_cast<const CallStmt*>(s), f); return Flow::Normal;
    case StmtKind::Assign: assign(in, static_cast<const AssignStmt*>(s), f); return Flow::Normal;
    case StmtKind::If: {
        auto* i = static_cast<const IfStmt*>(s);
        for (auto& br : i->branches) {
            // Each If branch goes through branchTaken, and its body through execBlock whatever its
            // size.
            if (branchTaken(in, br.first, f)) return in.execBlock(br.second, f);
        }
        return in.execBlock(i->elseBlock, f);
    }
    case StmtKind::Select: {
        auto* sel = static_cast<const SelectStmt*>(s);
        return select(in, sel, f, in.eval(sel->subject, f), false);
    }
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
    // Each constant's value is evaluated and stored through storage with forWrite, which declares
    // a global, and only then does the global become constant.
    case StmtKind::Const: {
        for (auto& item : static_cast<const ConstStmt*>(s)->items) {
            Variant v = in.eval(item.second, f);
            Variant* slot = storage(in, item.first, f, true);
            if (slot) *slot = v;
            if (item.first->where == NameKind::Global) item.first->global->makeConstant();
        }
        return Flow::Normal;
    }
    case StmtKind::OnError:
        // On Error sets or clears Resume Next for this frame only, and clears Err either way.
        f.resumeNext = static_cast<const OnErrorStmt*>(s)->resumeNext;
        in.err().clear();
        return Flow::Normal;
    case StmtKind::With: {
        auto* w = static_cast<const WithStmt*>(s);
        Variant obj = in.eval(w->object, f);
        // The object is pushed so that `.member` inside the body finds it through withObject. The
        // Pop guard shrinks the stack back to its size before the push however the body ends, a
        // raise included.
        in.withStack_.push_back(obj);
        struct Pop {
            std::vector<Variant>& st;
            std::size_t size;
            ~Pop() { st.resize(size); }
        } pop{in.withStack_, in.withStack_.size() - 1};
        return in.execBlock(w->body, f);
    }
    case StmtKind::Nop: return Flow::Normal;
    case StmtKind::Work: return workStmt(in, s, f);
    }
    return Flow::Normal;
}

// A Let or Set to `name(args)`. The value is evaluated and checked before any index, then the
// indexes are evaluated, and the variable is looked up again, because either step may have
// reassigned it. An array with up to four indexes has its element written by offset. An object
// name tries the Dictionary path first, and everything else goes through assign, which evaluates
// the value itself.
Flow Evaluator::assignIndexedStmt(Interp& in, const Stmt* s, Frame& f) {
    auto* as = static_cast<const AssignStmt*>(s);
    auto* c = static_cast<const CallExpr*>(as->target);
    auto* n = static_cast<const NameExpr*>(c->target);
    const Variant* v = variableOf(n, f);
    auto assignedValue = [&] {
        Variant value = in.eval(as->value, f);
        if (as->isSet) {
            if (!value.isObject()) raise(err::ObjectRequired);
        } else if (value.isObject()) {
            value = defaultValue(value);
        }
        return value;
    };
    if (v && v->isArray() && c->args.size() <= 4) {
        Variant value = assignedValue();
        int idx[4];
        indexes(in, n, c->args, f, idx);
        Variant* slot = const_cast<Variant*>(variableOf(n, f));
        ArrayData* a = slot->mutableArray();
        if (!a) raise(err::TypeMismatch);
        long off = a->offset(idx, c->args.size());
        if (off < 0) raise(err::SubscriptOutOfRange);
        a->items[static_cast<std::size_t>(off)] = std::move(value);
        return Flow::Normal;
    }
    if (v && v->isObject()) {
        // A Dictionary's item is written without the general call, in its order: the value,
        // then the dictionary the name holds by then, then the key.
        Variant value = assignedValue();
        const Variant* again = variableOf(n, f);
        if (again && again->isObject() && again->rawObject()) {
            Variant keep = *again;
            if (Dictionary* d = keep.rawObject()->dictionary()) {
                Variant result;
                Invoke kind = as->isSet ? Invoke::Set : Invoke::Let;
                if (dictionaryMember(in, *d, Dictionary::Member::Item, kind, c->args, f, &value, result)) return Flow::Normal;
            }
        }
        // When dictionaryMember reports false, or the object is not a Dictionary, the general
        // assignTo runs with the value already evaluated.
        assignTo(in, as->target, std::move(value), as->isSet, f);
        return Flow::Normal;
    }
    assign(in, as, f);
    return Flow::Normal;
}
// Each statement runs through the function specialize picked for it. Under Resume Next, an error
// in a statement is recorded in Err, stamped with this statement's line when it has none, and the
// next statement runs; ScriptTimeout always propagates. The first non-Normal flow, such as an
// Exit, ends the block and is returned.
Flow Interp::execBlock(const Block& b, Frame& f) {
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


}  // namespace quorvel::vbs
