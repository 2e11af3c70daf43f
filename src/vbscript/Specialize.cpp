// Compile-time specialisation: picks each node's evaluation function from its kind, operator
// and operands once the names are resolved.
#include <algorithm>
#include <unordered_set>

#include "vbscript/Evaluator.h"

namespace quorvel::vbs {

// Second stage of picking a binary node: pickBinary has fixed the left kind L, and the right
// operand's kind picks one of four instantiations, so `n - 1` with n local yields
// binaryLeafNode<Op, LocalLeaf, LiteralLeaf>.
template <BinOp Op, Leaf L>
EvalFn Evaluator::pickRight(const BinaryExpr* b) {
    switch (leafKind(b->rhs)) {
    case LiteralLeaf: return binaryLeafNode<Op, L, LiteralLeaf>;
    case LocalLeaf: return binaryLeafNode<Op, L, LocalLeaf>;
    case GlobalLeaf: return binaryLeafNode<Op, L, GlobalLeaf>;
    default: return binaryLeafNode<Op, L, AnyLeaf>;
    }
}

// Only a local or global left operand gets its own instantiation; a literal, field, constant or
// compound left side takes AnyLeaf.
template <BinOp Op>
EvalFn Evaluator::pickBinary(const BinaryExpr* b) {
    switch (leafKind(b->lhs)) {
    case LocalLeaf: return pickRight<Op, LocalLeaf>(b);
    case GlobalLeaf: return pickRight<Op, GlobalLeaf>(b);
    default: return pickRight<Op, AnyLeaf>(b);
    }
}

// Arithmetic reads a class's own variables in place too (`Atk * dist + Def` in a method).
template <BinOp Op, Leaf L>
WholeFn Evaluator::pickWholeRight(const BinaryExpr* b) {
    // Unlike pickRight this uses wholeLeafKind, so a field on either side gets FieldLeaf, and each
    // operator has five by five instantiations.
    switch (wholeLeafKind(b->rhs)) {
    case LiteralLeaf: return wholeBinary<Op, L, LiteralLeaf>;
    case LocalLeaf: return wholeBinary<Op, L, LocalLeaf>;
    case GlobalLeaf: return wholeBinary<Op, L, GlobalLeaf>;
    case FieldLeaf: return wholeBinary<Op, L, FieldLeaf>;
    default: return wholeBinary<Op, L, AnyLeaf>;
    }
}

template <BinOp Op>
WholeFn Evaluator::pickWholeBinary(const BinaryExpr* b) {
    switch (wholeLeafKind(b->lhs)) {
    case LiteralLeaf: return pickWholeRight<Op, LiteralLeaf>(b);
    case LocalLeaf: return pickWholeRight<Op, LocalLeaf>(b);
    case GlobalLeaf: return pickWholeRight<Op, GlobalLeaf>(b);
    case FieldLeaf: return pickWholeRight<Op, FieldLeaf>(b);
    default: return pickWholeRight<Op, AnyLeaf>(b);
    }
}

// Make is a policy whose static get<Op, L, R>() yields the function its caller needs: a test for
// CompareTest, a statement executor for IfCompare. One selection tree serves both.
template <class Make, BinOp Op, Leaf L>
auto Evaluator::pickCompareRight(const BinaryExpr* b) {
    switch (leafKind(b->rhs)) {
    case LiteralLeaf: return Make::template get<Op, L, LiteralLeaf>();
    case LocalLeaf: return Make::template get<Op, L, LocalLeaf>();
    case GlobalLeaf: return Make::template get<Op, L, GlobalLeaf>();
    default: return Make::template get<Op, L, AnyLeaf>();
    }
}

template <class Make, BinOp Op>
auto Evaluator::pickCompare(const BinaryExpr* b) {
    // The `t(k, 1)` table shape is tried before the plain leaf kinds, since as a call it would
    // otherwise fall to AnyLeaf.
    if (tableShape(b->lhs)) return pickCompareRight<Make, Op, TableLeaf>(b);
    switch (leafKind(b->lhs)) {
    case LiteralLeaf: return pickCompareRight<Make, Op, LiteralLeaf>(b);
    case LocalLeaf: return pickCompareRight<Make, Op, LocalLeaf>(b);
    case GlobalLeaf: return pickCompareRight<Make, Op, GlobalLeaf>(b);
    default: return pickCompareRight<Make, Op, AnyLeaf>(b);
    }
}

// The return type is that of the Eq, AnyLeaf, AnyLeaf instantiation, so every branch must convert
// to it.
template <class Make>
auto Evaluator::pickComparison(const BinaryExpr* b) -> decltype(Make::template get<BinOp::Eq, AnyLeaf, AnyLeaf>()) {
    switch (b->op) {
    case BinOp::Eq: return pickCompare<Make, BinOp::Eq>(b);
    case BinOp::Ne: return pickCompare<Make, BinOp::Ne>(b);
    case BinOp::Lt: return pickCompare<Make, BinOp::Lt>(b);
    case BinOp::Gt: return pickCompare<Make, BinOp::Gt>(b);
    case BinOp::Le: return pickCompare<Make, BinOp::Le>(b);
    case BinOp::Ge: return pickCompare<Make, BinOp::Ge>(b);
    // Any operator that is not one of the six comparisons, And and Or included, yields nullptr,
    // which callers read as no specialised form.
    default: return nullptr;
    }
}

// Returns a function that evaluates e straight to a truth value, or nullptr unless e is a tree of
// Not, parentheses, And, Or and comparisons of whole-number shapes. With locals, `Not (i < n And j
// >= 0)` qualifies at every level.
TestFn Evaluator::pickTest(const Expr* e, int depth) {
    // Nesting deeper than 32 levels gets no test function, which bounds the recursion.
    if (depth > 32) return nullptr;
    if (e->kind == ExprKind::Unary) {
        auto* u = static_cast<const UnaryExpr*>(e);
        // Negation is not a test form. Not and parentheses qualify only when their operand has a
        // test.
        if (u->op == UnOp::Neg || !pickTest(u->operand, depth + 1)) return nullptr;
        return u->op == UnOp::Not ? notTest : parenTest;
    }
    if (e->kind != ExprKind::Binary) return nullptr;
    auto* b = static_cast<const BinaryExpr*>(e);
    if (b->op == BinOp::And || b->op == BinOp::Or) {
        if (!pickTest(b->lhs, depth + 1) || !pickTest(b->rhs, depth + 1)) return nullptr;
        return b->op == BinOp::And ? joinTest<BinOp::And> : joinTest<BinOp::Or>;
    }
    // Both sides must have whole-number shape. pickComparison then keeps only comparisons, so `a +
    // b` on its own yields nullptr.
    if (!wholeShape(b->lhs, 0) || !wholeShape(b->rhs, 0)) return nullptr;
    return pickComparison<CompareTest>(b);
}

// Classifies an operand for the leaf-specialised binary nodes: literals and local or global names
// get their own kind, and everything else, fields and constants included, is AnyLeaf.
Leaf Evaluator::leafKind(const Expr* e) {
    if (e->kind == ExprKind::Literal) return LiteralLeaf;
    if (e->kind == ExprKind::Name) {
        NameKind w = static_cast<const NameExpr*>(e)->where;
        if (w == NameKind::Local) return LocalLeaf;
        if (w == NameKind::Global) return GlobalLeaf;
    }
    return AnyLeaf;
}

// Same as leafKind but separates fields, for which the whole-number arithmetic has its own form.
Leaf Evaluator::wholeLeafKind(const Expr* e) {
    if (e->kind == ExprKind::Name && static_cast<const NameExpr*>(e)->where == NameKind::Field) return FieldLeaf;
    return leafKind(e);
}

// Decides from syntax alone whether e may be computed as native whole numbers: Integer or Long
// literals; local, global or field names; element reads with one to four whole indexes; and Add,
// Sub, Mul, IntDiv and Mod over these. Values are not known here. Other literals, constants and
// Div never qualify.
bool Evaluator::wholeShape(const Expr* e, int depth) {
    if (depth > 32) return false;
    switch (e->kind) {
    case ExprKind::Literal: {
        VarType t = static_cast<const LiteralExpr*>(e)->value.type();
        return t == VarType::Integer || t == VarType::Long;
    }
    case ExprKind::Name: {
        NameKind w = static_cast<const NameExpr*>(e)->where;
        return w == NameKind::Local || w == NameKind::Global || w == NameKind::Field;
    }
    case ExprKind::Call: {
        auto* c = static_cast<const CallExpr*>(e);
        // A call shape needs a named target and one to four arguments, so `f()` or a call on a
        // member is never a whole shape.
        if (c->target->kind != ExprKind::Name || c->args.empty() || c->args.size() > 4) return false;
        auto* n = static_cast<const NameExpr*>(c->target);
        if (n->where != NameKind::Local && n->where != NameKind::Global) return false;
        // A call of a procedure known now is never an element read: spare it the attempt.
        if (n->where == NameKind::Global && (!n->global || !n->global->isVariable())) return false;
        for (const Expr* a : c->args) {
            if (!a || !wholeShape(a, depth + 1)) return false;
        }
        return true;
    }
    case ExprKind::Binary: {
        auto* b = static_cast<const BinaryExpr*>(e);
        // Div is left out, as are Concat, comparisons and logic, so `i / 2` keeps the general
        // path.
        if (b->op != BinOp::Add && b->op != BinOp::Sub && b->op != BinOp::Mul && b->op != BinOp::IntDiv &&
            b->op != BinOp::Mod)
            return false;
        return wholeShape(b->lhs, depth + 1) && wholeShape(b->rhs, depth + 1);
    }
    default: return false;
    }
}

// `t(k, 1)` of a whole shape: a local array, a local first index and a literal second one.
bool Evaluator::tableShape(const Expr* e) {
    if (e->kind != ExprKind::Call) return false;
    auto* c = static_cast<const CallExpr*>(e);
    auto local = [](const Expr* x) {
        return x->kind == ExprKind::Name && static_cast<const NameExpr*>(x)->where == NameKind::Local;
    };
    // Checking wholeShape on the whole call also requires the literal second index to be Integer
    // or Long.
    return c->args.size() == 2 && local(c->target) && local(c->args[0]) && c->args[1] &&
           c->args[1]->kind == ExprKind::Literal && wholeShape(e, 0);
}

// Called only on nodes whose shape wholeShape accepted.
WholeFn Evaluator::pickWhole(const Expr* e) {
    // Each branch mirrors a case wholeShape admits, so the default cases stand for the rest: a
    // name that is neither local nor field is global, a call beyond three arguments has four, and
    // anything else is one of the five binary operators.
    switch (e->kind) {
    case ExprKind::Literal: return wholeLeafNode<LiteralLeaf>;
    case ExprKind::Name:
        switch (static_cast<const NameExpr*>(e)->where) {
        case NameKind::Local: return wholeLeafNode<LocalLeaf>;
        case NameKind::Field: return wholeLeafNode<FieldLeaf>;
        default: return wholeLeafNode<GlobalLeaf>;
        }
    case ExprKind::Call: {
        auto* c = static_cast<const CallExpr*>(e);
        auto local = [](const Expr* x) {
            return x->kind == ExprKind::Name && static_cast<const NameExpr*>(x)->where == NameKind::Local;
        };
        // `a(i)`, `t(k, 1)` and `t(k, j)` on a local array with local indexes get dedicated
        // readers. pick later recognises wholeLocalElement to give such a read its own evaluation
        // node.
        if (c->args.size() == 1 && local(c->target) && local(c->args[0])) return wholeLocalElement;
        if (c->args.size() == 2 && local(c->target) && local(c->args[0])) {
            if (c->args[1]->kind == ExprKind::Literal) return wholeLocalElement2<LiteralLeaf>;
            if (local(c->args[1])) return wholeLocalElement2<LocalLeaf>;
        }
        switch (c->args.size()) {
        case 1: return wholeElement<1>;
        case 2: return wholeElement<2>;
        case 3: return wholeElement<3>;
        default: return wholeElement<4>;
        }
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

// Chooses the general evaluation function for e. For calls it reads e->whole, so pickWhole must
// already have run on e.
EvalFn Evaluator::pick(const Expr* e) {
    switch (e->kind) {
    case ExprKind::Literal: return literalNode;
    case ExprKind::Name: {
        auto* n = static_cast<const NameExpr*>(e);
        if (n->where == NameKind::Local) return localNode;
        if (n->where == NameKind::Field) return fieldNode;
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
    case ExprKind::Member: return memberNode;
    case ExprKind::Call: {
        auto* c = static_cast<const CallExpr*>(e);
        if (c->target->kind == ExprKind::Member) return memberCallNode;
        // A whole-shaped call is an element read of an array variable, because wholeShape rejects
        // calls of procedures already known. The exact reader wholeLocalElement marks `a(i)` on a
        // local array with a local index; other element reads get a node chosen by index count.
        if (e->whole == wholeLocalElement) return localElementNode;
        if (e->whole) {
            switch (c->args.size()) {
            case 1: return elementNode<1>;
            case 2: return elementNode<2>;
            case 3: return elementNode<3>;
            default: return elementNode<4>;
            }
        }
        if (c->target->kind == ExprKind::Name) {
            NameKind w = static_cast<const NameExpr*>(c->target)->where;
            if (w == NameKind::Global) return globalCallNode;
            if (w == NameKind::Local || w == NameKind::Field) return indexNode;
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

// `s = s & a & b`: appends to the string in place when the variable alone holds it, so
// building a command list in a loop is linear instead of quadratic.
bool Evaluator::sameVariable(const Expr* a, const NameExpr* target) {
    // Two names are the same variable when their scope kind and slot index both match. A non-name
    // such as `s(1)` never matches.
    if (a->kind != ExprKind::Name) return false;
    auto* n = static_cast<const NameExpr*>(a);
    return n->where == target->where && n->index == target->index;
}

// Recognises `i = i + 1` or `i = i - 2` with an Integer or Long literal step; `i = 1 + i` does not
// match. pickStmt calls it only with a name target and a binary value, which the casts rely on.
bool Evaluator::stepShape(const AssignStmt* a) {
    auto* b = static_cast<const BinaryExpr*>(a->value);
    if ((b->op != BinOp::Add && b->op != BinOp::Sub) || b->rhs->kind != ExprKind::Literal) return false;
    if (!sameVariable(b->lhs, static_cast<const NameExpr*>(a->target))) return false;
    VarType t = static_cast<const LiteralExpr*>(b->rhs)->value.type();
    return t == VarType::Integer || t == VarType::Long;
}

// An appended part may be a literal or a local, global or constant name. A field, call or nested
// expression is refused.
bool Evaluator::simpleOperand(const Expr* e) {
    if (e->kind == ExprKind::Literal) return true;
    if (e->kind != ExprKind::Name) return false;
    NameKind w = static_cast<const NameExpr*>(e)->where;
    return w == NameKind::Local || w == NameKind::Global || w == NameKind::Constant;
}

// Walks the left-leaning chain that `s = s & a & b` parses into, ((s & a) & b). Each right operand
// must be simple and not s itself, and the chain must end at s. Here parts is 2, while `s = a &
// s`, `s = s & s` and `s = s` fail, as does any Set.
bool Evaluator::appendShape(const AssignStmt* a) {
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

// Builds a value-to-case table only when every item of every Case is a single Integer or Long
// literal. Any other item returns early and leaves wholeCases as it was, so pickStmt keeps
// selectStmt.
void Evaluator::tabulateCases(SelectStmt& s) {
    std::vector<std::pair<std::int32_t, int>> table;
    for (std::size_t c = 0; c < s.cases.size(); ++c) {
        for (const CaseItem& item : s.cases[c].items) {
            if (item.kind != CaseItem::Value || item.a->kind != ExprKind::Literal) return;
            const Variant& v = static_cast<const LiteralExpr*>(item.a)->value;
            if (v.type() != VarType::Integer && v.type() != VarType::Long) return;
            // Each pair holds the literal's integer and the index of its Case. Integer and Long
            // literals of equal value share a key.
            table.emplace_back(v.rawInt(), static_cast<int>(c));
        }
    }
    // Sorted by value and then by case, so that the first case listing a value is the one kept.
    std::sort(table.begin(), table.end());
    // Keeps the first pair of each run of equal values. With `Case 3` first and `Case 2, 3`
    // second, the pairs (2,1), (3,0), (3,1) become (2,1), (3,0).
    table.erase(std::unique(table.begin(), table.end(),
                            [](const auto& x, const auto& y) { return x.first == y.first; }),
                table.end());
    s.wholeCases = std::move(table);
}

namespace {

// Two indexes that name the same element whenever both are whole numbers: one variable, or
// equal whole literals.
bool sameIndex(const Expr* a, const Expr* b) {
    // Literals must agree in type as well as value, so Integer 1 and Long 1 do not match. Any
    // other kind, such as `i + 1`, never matches.
    if (a->kind != b->kind) return false;
    if (a->kind == ExprKind::Literal) {
        const Variant& x = static_cast<const LiteralExpr*>(a)->value;
        const Variant& y = static_cast<const LiteralExpr*>(b)->value;
        return x.type() == y.type() && (x.type() == VarType::Integer || x.type() == VarType::Long) &&
               x.rawInt() == y.rawInt();
    }
    if (a->kind != ExprKind::Name) return false;
    auto* m = static_cast<const NameExpr*>(a);
    auto* n = static_cast<const NameExpr*>(b);
    return (m->where == NameKind::Local || m->where == NameKind::Global) && m->where == n->where &&
           m->index == n->index;
}

// Requires the same array name and the same number of indexes, each pair passing sameIndex. `a(i,
// 2)` matches `a(i, 2)`, while `a(i + 1)` matches nothing, not even itself.
bool sameElement(const CallExpr* a, const CallExpr* b) {
    if (a->target->kind != ExprKind::Name || b->target->kind != ExprKind::Name) return false;
    if (!sameIndex(a->target, b->target) || a->args.size() != b->args.size()) return false;
    for (std::size_t k = 0; k < a->args.size(); ++k) {
        if (!a->args[k] || !b->args[k] || !sameIndex(a->args[k], b->args[k])) return false;
    }
    return true;
}

}  // namespace

// In `a(i) = <whole arithmetic>`, reads of a(i) itself take the element the statement has
// already found (Frame::sameElement).
void Evaluator::markSameElement(Expr* e, const CallExpr* target) {
    // Descends through operators only, not into call arguments. In `a(i) = a(a(i)) + 1` the outer
    // read fails sameElement and the inner a(i) is never visited.
    if (e->kind == ExprKind::Binary) {
        auto* b = static_cast<BinaryExpr*>(e);
        markSameElement(b->lhs, target);
        markSameElement(b->rhs, target);
    } else if (e->kind == ExprKind::Unary) {
        markSameElement(static_cast<UnaryExpr*>(e)->operand, target);
    } else if (e->kind == ExprKind::Call && e->whole && sameElement(static_cast<const CallExpr*>(e), target)) {
        switch (target->args.size()) {
        case 1: e->whole = wholeSameElement<1>; break;
        case 2: e->whole = wholeSameElement<2>; break;
        case 3: e->whole = wholeSameElement<3>; break;
        case 4: e->whole = wholeSameElement<4>; break;
        default: break;
        }
    }
}

// The Assign tests run in order and the first match wins, so an append such as `s = s & x` never
// reaches the local-assignment forms below.
ExecFn Evaluator::pickStmt(const Stmt* s) {
    switch (s->kind) {
    case StmtKind::Work: return workStmt;
    case StmtKind::Assign: {
        auto* a = static_cast<const AssignStmt*>(s);
        if (appendShape(a)) return appendStmt;
        if (a->target->kind == ExprKind::Member) return assignMemberStmt;
        if (a->isSet && a->target->kind == ExprKind::Name) {
            NameKind w = static_cast<const NameExpr*>(a->target)->where;
            if (w == NameKind::Local || w == NameKind::Global) return setVariableStmt;
        }
        // a->value->whole comes from the expression pass, which specialize runs before any
        // statement is picked.
        if (!a->isSet && a->target->kind == ExprKind::Name && a->value->kind == ExprKind::Binary && a->value->whole) {
            NameKind w = static_cast<const NameExpr*>(a->target)->where;
            if (w == NameKind::Local && stepShape(a)) return stepLocalStmt;
            if (w == NameKind::Local) return assignWholeStmt<NameKind::Local>;
            if (w == NameKind::Global) return assignWholeStmt<NameKind::Global>;
            if (w == NameKind::Field) return assignWholeStmt<NameKind::Field>;
        }
        if (!a->isSet && a->target->kind == ExprKind::Name &&
            static_cast<const NameExpr*>(a->target)->where == NameKind::Field)
            return assignFieldStmt;
        if (!a->isSet && a->target->kind == ExprKind::Name &&
            static_cast<const NameExpr*>(a->target)->where == NameKind::Local) {
            // Only Add, Sub and Mul on a local target get dedicated forms. Other operators go on
            // to the checks below.
            if (a->value->kind == ExprKind::Binary) {
                switch (static_cast<const BinaryExpr*>(a->value)->op) {
                case BinOp::Add: return assignLocalBinaryStmt<BinOp::Add>;
                case BinOp::Sub: return assignLocalBinaryStmt<BinOp::Sub>;
                case BinOp::Mul: return assignLocalBinaryStmt<BinOp::Mul>;
                default: break;
                }
            }
            if (a->value->kind == ExprKind::Name && static_cast<const NameExpr*>(a->value)->where == NameKind::Local)
                return assignLocalFromLocalStmt;
            // Compares against localElementNode, so it relies on the value's own fn having been
            // picked already.
            if (a->value->fn == localElementNode) return assignLocalFromElementStmt;
            return assignLocalStmt;
        }
        if (!a->isSet && a->target->kind == ExprKind::Name &&
            static_cast<const NameExpr*>(a->target)->where == NameKind::Global)
            return assignGlobalStmt;
        // For the fast element forms, the target must have one to four indexes, each with a whole
        // function. Reads of that same element inside a whole value are marked before the form is
        // chosen.
        if (a->target->kind == ExprKind::Call &&
            static_cast<const CallExpr*>(a->target)->target->kind == ExprKind::Name) {
            NameKind w = static_cast<const NameExpr*>(static_cast<const CallExpr*>(a->target)->target)->where;
            if (w == NameKind::Local || w == NameKind::Global) {
                const auto& args = static_cast<const CallExpr*>(a->target)->args;
                bool whole = !args.empty() && args.size() <= 4;
                for (const Expr* x : args) whole = whole && x && x->whole;
                if (whole) {
                    if (a->value->whole) markSameElement(a->value, static_cast<const CallExpr*>(a->target));
                    auto local = [](const Expr* x) {
                        return x->kind == ExprKind::Name && static_cast<const NameExpr*>(x)->where == NameKind::Local;
                    };
                    // The single-index local form also needs a plain assignment of a whole value.
                    // Otherwise the count-based form serves, for Set and non-whole values alike.
                    if (w == NameKind::Local && args.size() == 1 && local(args[0]) && !a->isSet && a->value->whole)
                        return assignLocalElementStmt;
                    switch (args.size()) {
                    case 1: return assignElementStmt<1>;
                    case 2: return assignElementStmt<2>;
                    case 3: return assignElementStmt<3>;
                    default: return assignElementStmt<4>;
                    }
                }
            }
            // A target whose indexes lack whole functions, or whose array name is a field, takes
            // assignIndexedStmt.
            if (w == NameKind::Local || w == NameKind::Global || w == NameKind::Field) return assignIndexedStmt;
        }
        return assignStmt;
    }
    case StmtKind::Call: {
        const Expr* callee = static_cast<const CallStmt*>(s)->callee;
        if (callee->kind == ExprKind::Member) return memberCallStmt;
        bool global = callee->kind == ExprKind::Name && static_cast<const NameExpr*>(callee)->where == NameKind::Global;
        if (!global) return callStmtNode;
        return linkedArgs(static_cast<const CallStmt*>(s)->args) ? callGlobalLinkedStmt : callGlobalStmt;
    }
    // inlined is set in the expression pass, so an If with one branch whose condition is an
    // inlined call is recognised here.
    case StmtKind::If: {
        auto* i = static_cast<const IfStmt*>(s);
        if (i->branches.size() == 1 && i->branches.front().first->kind == ExprKind::Call &&
            static_cast<const CallExpr*>(i->branches.front().first)->inlined)
            return ifInlineCallStmt;
        if (i->branches.size() != 1 || !i->branches.front().first->test) return ifStmt;
        // A test made of one comparison was picked by pickComparison: the If makes it itself.
        const Expr* cond = i->branches.front().first;
        if (cond->kind == ExprKind::Binary) {
            // pickComparison yields nullptr for And and Or, and a non-binary condition such as Not
            // skips this step; both end at ifTestStmt.
            if (ExecFn fn = pickComparison<IfCompare>(static_cast<const BinaryExpr*>(cond))) return fn;
        }
        return ifTestStmt;
    }
    // wholeCases is filled by tabulateCases, which specialize runs before statements are picked.
    case StmtKind::Select: return static_cast<const SelectStmt*>(s)->wholeCases.empty() ? selectStmt : selectTableStmt;
    case StmtKind::For: return forStmt;
    case StmtKind::Do:
        switch (static_cast<const DoStmt*>(s)->cond) {
        case DoStmt::None: return doLoopStmt<DoStmt::None>;
        case DoStmt::PreWhile: return doLoopStmt<DoStmt::PreWhile>;
        case DoStmt::PreUntil: return doLoopStmt<DoStmt::PreUntil>;
        case DoStmt::PostWhile: return doLoopStmt<DoStmt::PostWhile>;
        case DoStmt::PostUntil: return doLoopStmt<DoStmt::PostUntil>;
        }
        return genericStmt;
    default: return genericStmt;
    }
}
namespace {
// A file-scope switch read by every Interp's specialize. Changing it affects units specialized
// afterwards, not those already done.
bool fastPaths = true;
}  // namespace

void Interp::setFastPaths(bool on) { fastPaths = on; }

// Chooses how a call argument is bound. Literals, local and global names and possible array
// elements get their own modes, and other names get General. Any other expression becomes a
// temporary, of the whole kind when a->whole is set.
ArgBind Evaluator::pickBind(const Expr* a) {
    switch (a->kind) {
    case ExprKind::Literal: return ArgBind::Literal;
    case ExprKind::Name:
        switch (static_cast<const NameExpr*>(a)->where) {
        case NameKind::Local: return ArgBind::Local;
        case NameKind::Global: return ArgBind::Global;
        default: return ArgBind::General;
        }
    case ExprKind::Call:
        // `name(...)` may be an array element, which a ByRef parameter writes back to.
        if (Evaluator::elementTarget(a)) return ArgBind::Element;
        break;
    default: break;
    }
    return a->whole ? ArgBind::WholeTemporary : ArgBind::Temporary;
}

namespace {

// A Dim of plain variables does nothing when it runs: a procedure's variables are its own from the
// start. Only a Dim that makes an array stays in the code.
bool plainDim(const Stmt* s) {
    if (s->kind != StmtKind::Dim) return false;
    for (const DimItem& item : static_cast<const DimStmt*>(s)->items) {
        if (item.isArray) return false;
    }
    return true;
}

// Erases plain Dims from this block, then recurses into every nested block of If, Select, For, For
// Each, Do and With.
void dropPlainDims(Block& b) {
    std::erase_if(b, plainDim);
    for (Stmt* s : b) {
        switch (s->kind) {
        case StmtKind::If: {
            auto* i = static_cast<IfStmt*>(s);
            for (auto& branch : i->branches) dropPlainDims(branch.second);
            dropPlainDims(i->elseBlock);
            break;
        }
        case StmtKind::Select: {
            auto* sel = static_cast<SelectStmt*>(s);
            for (auto& c : sel->cases) dropPlainDims(c.body);
            dropPlainDims(sel->elseBlock);
            break;
        }
        case StmtKind::For: dropPlainDims(static_cast<ForStmt*>(s)->body); break;
        case StmtKind::ForEach: dropPlainDims(static_cast<ForEachStmt*>(s)->body); break;
        case StmtKind::Do: dropPlainDims(static_cast<DoStmt*>(s)->body); break;
        case StmtKind::With: dropPlainDims(static_cast<WithStmt*>(s)->body); break;
        default: break;
        }
    }
}

}  // namespace

// Each pass reads what earlier passes set (whole before fn, fn before bindings and statements), so
// the order of the steps below matters.
void Interp::specialize(CodeUnit& unit) {
    // Parentheses inside an operator's operands change nothing once parsed: skip them.
    auto unwrap = [](Expr* e) {
        while (e->kind == ExprKind::Unary && static_cast<UnaryExpr*>(e)->op == UnOp::Paren)
            e = static_cast<UnaryExpr*>(e)->operand;
        return e;
    };
    // Only operands of operators are unwrapped. A parenthesised condition or call argument keeps
    // its Paren node, and a Paren directly inside a Paren is left as it is.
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
            if (n->where != NameKind::Global) continue;
            // Shared code is pointed at the compiling engine's slots for now, as the choices below
            // read them, and at the running engine's before each run.
            n->global = GlobalRef(&globals_[n->index]);
            if (unit.shared) unit.globalNames.push_back(n);
        }
    }
    // With fast paths off, every node gets the generic function, and case tables, Dim removal,
    // argument binding and inlining are all skipped.
    if (!fastPaths) {
        for (auto& e : unit.exprs) e->fn = Evaluator::genericNode;
        for (auto& s : unit.stmts) s->fn = Evaluator::genericStmt;
        return;
    }
    // pickWhole runs before pick because pick reads e->whole. A test function is computed for
    // every expression, whether or not it serves as a condition.
    for (auto& e : unit.exprs) {
        if (Evaluator::wholeShape(e.get(), 0)) e->whole = Evaluator::pickWhole(e.get());
        e->fn = Evaluator::pick(e.get());
        e->test = Evaluator::pickTest(e.get(), 0);
    }
    // Nested whole-number arithmetic (or arithmetic on array elements) runs in one native pass
    // when its values allow. Only the outermost operator tries it: when the values do not allow,
    // its operands are evaluated the general way without trying again each.
    std::unordered_set<const Expr*> inner;
    // Collects every operand of a whole binary operator, but not call arguments. So `i * 2 + 1`
    // inside `a(i * 2 + 1) + b` also counts as outermost.
    for (auto& e : unit.exprs) {
        if (e->kind != ExprKind::Binary || !e->whole) continue;
        inner.insert(static_cast<BinaryExpr*>(e.get())->lhs);
        inner.insert(static_cast<BinaryExpr*>(e.get())->rhs);
    }
    for (auto& e : unit.exprs) {
        if (e->kind != ExprKind::Binary || !e->whole || inner.count(e.get())) continue;
        auto* b = static_cast<BinaryExpr*>(e.get());
        auto compound = [](const Expr* x) { return x->kind == ExprKind::Binary || x->kind == ExprKind::Call; };
        // Only an operator with a binary or call operand gets wholeNode, since `i + 1` already has
        // a leaf-specialised function. b->general keeps the function picked above for the general
        // way.
        if (compound(b->lhs) || compound(b->rhs)) {
            b->general = b->fn;
            b->fn = Evaluator::wholeNode;
        }
    }
    for (auto& s : unit.stmts) {
        if (s->kind == StmtKind::Select) Evaluator::tabulateCases(*static_cast<SelectStmt*>(s.get()));
    }
    // A procedure's body without its plain Dims may be a single statement, which a call runs alone.
    for (auto& p : unit.procs) {
        // The main procedure is skipped, so its Dims stay and its only field is left unchanged.
        if (p.get() == unit.main) continue;
        dropPlainDims(p->body);
        // only points at the lone remaining statement, which may be an array Dim or any other
        // kind. It is nullptr when none or several remain.
        p->only = p->body.size() == 1 ? p->body.front() : nullptr;
    }
    // After the whole functions, which an argument's binding looks at.
    auto bindArgs = [](const std::vector<Expr*>& args) {
        for (Expr* a : args) {
            if (a) a->bind = Evaluator::pickBind(a);
        }
    };
    for (auto& e : unit.exprs) {
        if (e->kind == ExprKind::Call) bindArgs(static_cast<CallExpr*>(e.get())->args);
    }
    for (auto& s : unit.stmts) {
        if (s->kind == StmtKind::Call) bindArgs(static_cast<CallStmt*>(s.get())->args);
    }
    // Calls to global names whose arguments linkedArgs accepts are upgraded, and only these linked
    // calls are considered for inlining.
    for (auto& e : unit.exprs) {
        if (e->fn == Evaluator::globalCallNode && Evaluator::linkedArgs(static_cast<CallExpr*>(e.get())->args))
            e->fn = Evaluator::globalCallLinkedNode;
        if (e->fn != Evaluator::globalCallLinkedNode) continue;
        // A function that answers a test of whole numbers alone is answered in place while the name
        // reaches it (a function defined later in the same text is already in its slot).
        auto* c = static_cast<CallExpr*>(e.get());
        const Procedure* p = static_cast<const NameExpr*>(c->target)->global->proc();
        // Inlining needs the slot to hold a procedure that answeredTest accepts, with no ByVal
        // parameters, an arity equal to the argument count and no more locals than
        // kMaxInlineLocals. A call that fails any of these stays globalCallLinkedNode.
        if (p && Evaluator::answeredTest(p) && !p->anyByVal && p->arity == c->args.size() &&
            p->numLocals <= Evaluator::kMaxInlineLocals) {
            c->inlined = p;
            e->fn = Evaluator::globalCallInlineNode;
        }
    }
    // Statements last: some pick their function from their expressions' whole functions.
    for (auto& s : unit.stmts) s->fn = Evaluator::pickStmt(s.get());
}


}  // namespace quorvel::vbs
