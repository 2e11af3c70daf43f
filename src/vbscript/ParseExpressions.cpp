// Expressions: operators by precedence, calls, members and literals.
#include "vbscript/ParserState.h"

namespace quorvel::vbs {

// The target of an assignment or a call statement: a name or With member and its chain of
// members and argument lists. In a statement, `f (a) + 1, b` passes `(a) + 1` as the first
// argument: a parenthesised group is only part of the target when the statement ends (or
// an '=', '.' or '(' follows) right after it.
Expr* Parser::callee(bool statement) {
    // With statement false (the targets of Set, Let and Call), every '(' after the name is taken
    // as an argument or index list, so `Set a(1) = x` indexes a.
    Expr* e;
    int ln = line();
    // A With member has no object expression, so the MemberExpr gets a null object, as primary()
    // builds for the same token.
    if (at(Tok::WithDot)) {
        next();
        if (!at(Tok::Ident)) error(err::ExpectedIdentifier);
        e = u_.expr<MemberExpr>(ln, nullptr, next().name);
    } else if (isWord("me")) {
        next();
        e = u_.expr<Expr>(ExprKind::Me, ln);
    } else {
        e = nameExpr();
    }
    while (true) {
        if (at(Tok::Dot)) {
            next();
            if (!at(Tok::Ident)) error(err::ExpectedIdentifier);
            e = u_.expr<MemberExpr>(line(), e, next().name);
        } else if (at(Tok::LParen)) {
            // Breaking here leaves the group unread, so assignOrCall parses it as the start of the
            // first unparenthesised argument.
            if (statement && !groupEndsTarget()) break;
            e = callArgs(e);
        } else {
            break;
        }
    }
    return e;
}

// Looks ahead from the current '(' without consuming tokens, counting depth to find the matching
// ')'. A line end is a newline whose colon flag is clear, and such an end or the text end inside
// the group counts as ending the target. Else after the group ends the target only inside a
// one-line If, where `Then f (a) Else g` must stop before Else.
bool Parser::groupEndsTarget() const {
    int depth = 0;
    std::size_t k = p_;
    for (; k < t_.size(); ++k) {
        if (t_[k].kind == Tok::LParen) ++depth;
        else if (t_[k].kind == Tok::RParen && --depth == 0) break;
        else if (t_[k].kind == Tok::Newline && !t_[k].colon) return true;
        else if (t_[k].kind == Tok::End) return true;
    }
    // Reached when the scan ran out of tokens or the matching ')' is the last token; both count as
    // the end of the statement.
    if (k + 1 >= t_.size()) return true;
    const Token& after = t_[k + 1];
    return after.kind == Tok::Newline || after.kind == Tok::End || after.kind == Tok::Eq ||
           after.kind == Tok::Dot || after.kind == Tok::LParen ||
           (singleLineIf_ && after.kind == Tok::Ident && after.name == "else");
}

CallExpr* Parser::callArgs(Expr* target) {
    auto* c = u_.expr<CallExpr>(line(), target);
    expect(Tok::LParen, err::ExpectedLParen);
    // `f()` makes a call with no arguments rather than one omitted argument.
    if (!at(Tok::RParen)) {
        while (true) {
            // An empty position, as in `f(a, , b)` or `f(a,)`, stores nullptr for the omitted
            // argument.
            if (at(Tok::Comma) || at(Tok::RParen)) c->args.push_back(nullptr);
            else c->args.push_back(expr());
            if (!at(Tok::Comma)) break;
            next();
        }
    }
    expect(Tok::RParen, err::ExpectedRParen);
    return c;
}

Expr* Parser::expr() {
    Nest nest(*this);
    // Only the outermost call resets the count, so operators inside parenthesised groups and
    // argument lists add to the total of the expression that holds them.
    if (exprDepth_++ == 0) operators_ = 0;
    // The guard lowers exprDepth_ on every exit, including a thrown parse error.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{exprDepth_};
    // Level 0 is Imp, the loosest binding; each level takes its operands from the next tighter
    // level.
    return binaryLevel(0);
}

// A long run of operators builds a tree as deep as the run is long, and compiling and
// evaluating it recurse that deep: bound it like nesting.
Expr* Parser::binary(int ln, BinOp op, Expr* l, Expr* r) {
    // Each binary node, ^ included, adds one: `a + b * c` counts 2 against kMaxOperators.
    if (++operators_ > kMaxOperators) throw ScriptError(err::OutOfStackSpace, errorDescription(err::OutOfStackSpace), line(), true);
    return u_.expr<BinaryExpr>(ln, op, l, r);
}

namespace {

// The binary operators from the loosest binding to the tightest. Operators of one level
// group left to right; Not sits between And and the comparisons, and the unary minus and ^
// bind tighter than every level here.
struct BinaryOperator {
    Tok token;
    const char* word;  // for Tok::Ident: the folded keyword
    BinOp op;
    int level;
};
// binaryLevel passes level 5 to notExpr and level 12 to unaryExpr; no table entry uses either
// level.
constexpr int kNotLevel = 5;
constexpr int kCompareLevel = 6;
constexpr int kUnaryLevel = 12;
constexpr BinaryOperator kBinaryOperators[] = {
    {Tok::Ident, "imp", BinOp::Imp, 0},
    {Tok::Ident, "eqv", BinOp::Eqv, 1},
    {Tok::Ident, "xor", BinOp::Xor, 2},
    {Tok::Ident, "or", BinOp::Or, 3},
    {Tok::Ident, "and", BinOp::And, 4},
    {Tok::Eq, nullptr, BinOp::Eq, kCompareLevel},
    {Tok::Ne, nullptr, BinOp::Ne, kCompareLevel},
    {Tok::Lt, nullptr, BinOp::Lt, kCompareLevel},
    {Tok::Gt, nullptr, BinOp::Gt, kCompareLevel},
    {Tok::Le, nullptr, BinOp::Le, kCompareLevel},
    {Tok::Ge, nullptr, BinOp::Ge, kCompareLevel},
    {Tok::Ident, "is", BinOp::Is, kCompareLevel},
    {Tok::Amp, nullptr, BinOp::Concat, 7},
    {Tok::Plus, nullptr, BinOp::Add, 8},
    {Tok::Minus, nullptr, BinOp::Sub, 8},
    {Tok::Ident, "mod", BinOp::Mod, 9},
    {Tok::Backslash, nullptr, BinOp::IntDiv, 10},
    {Tok::Star, nullptr, BinOp::Mul, 11},
    {Tok::Slash, nullptr, BinOp::Div, 11},
};

}  // namespace

// An entry matches only at the requested level and current token kind, and a word entry also needs
// the folded word, so `is` matches only at the comparison level and a plain identifier matches
// nothing.
bool Parser::binaryOperatorAt(int level, BinOp& op) const {
    for (const BinaryOperator& o : kBinaryOperators) {
        if (o.level != level || o.token != cur().kind) continue;
        if (o.word && !isWord(o.word)) continue;
        op = o.op;
        return true;
    }
    return false;
}

// Left to right: `a - b - c` runs the loop twice and builds Sub(Sub(a, b), c).
Expr* Parser::binaryLevel(int level) {
    if (level == kNotLevel) return notExpr();
    if (level == kUnaryLevel) return unaryExpr();
    Expr* l = binaryLevel(level + 1);
    BinOp op;
    while (binaryOperatorAt(level, op)) {
        int ln = line();
        next();
        l = binary(ln, op, l, binaryLevel(level + 1));
    }
    return l;
}

// Not nests on itself, so `Not Not a` gives two UnaryExprs. Its operand is a whole comparison, so
// `Not a = b` is Not (a = b), and `a And Not b` works because And's operands come through this
// level.
Expr* Parser::notExpr() {
    if (isWord("not")) {
        // Nest bounds long chains such as `Not Not Not ...`.
        Nest nest(*this);
        int ln = line();
        next();
        return u_.expr<UnaryExpr>(ln, UnOp::Not, notExpr());
    }
    return binaryLevel(kCompareLevel);
}

// Unary minus binds looser than ^: `-2 ^ 2` becomes Neg(Pow(2, 2)). Unary plus builds no node.
Expr* Parser::unaryExpr() {
    Nest nest(*this);
    if (at(Tok::Minus)) {
        int ln = line();
        next();
        return u_.expr<UnaryExpr>(ln, UnOp::Neg, unaryExpr());
    }
    if (at(Tok::Plus)) {
        next();
        return unaryExpr();
    }
    return powExpr();
}

// ^ groups left to right: `2 ^ 3 ^ 2` becomes Pow(Pow(2, 3), 2).
Expr* Parser::powExpr() {
    Expr* l = postfixExpr();
    while (at(Tok::Caret)) {
        int ln = line();
        next();
        // powOperand lets the right operand carry its own sign: `2 ^ -1` becomes Pow(2, Neg(1)).
        l = binary(ln, BinOp::Pow, l, powOperand());
    }
    return l;
}

Expr* Parser::powOperand() {
    Nest nest(*this);
    if (at(Tok::Minus)) {
        int ln = line();
        next();
        return u_.expr<UnaryExpr>(ln, UnOp::Neg, powOperand());
    }
    if (at(Tok::Plus)) {
        next();
        return powOperand();
    }
    return postfixExpr();
}

Expr* Parser::postfixExpr() {
    Expr* e = primary();
    while (true) {
        if (at(Tok::Dot)) {
            next();
            if (!at(Tok::Ident)) error(err::ExpectedIdentifier);
            e = u_.expr<MemberExpr>(line(), e, next().name);
        } else if (at(Tok::LParen) && (e->kind == ExprKind::Name || e->kind == ExprKind::Member ||
                                       e->kind == ExprKind::Call || e->kind == ExprKind::Me)) {
            e = callArgs(e);
        } else {
            break;
        }
    }
    return e;
}

Expr* Parser::primary() {
    int ln = line();
    switch (cur().kind) {
    case Tok::Number:
    case Tok::String:
    case Tok::Date: return u_.expr<LiteralExpr>(ln, next().value);
    // The group keeps a Paren node, so later stages can tell `(x)` from `x`. assignOrCall wraps
    // arguments in the same node when it passes them by value.
    case Tok::LParen: {
        next();
        Expr* e = expr();
        expect(Tok::RParen, err::ExpectedRParen);
        return u_.expr<UnaryExpr>(ln, UnOp::Paren, e);
    }
    case Tok::WithDot: {
        next();
        if (!at(Tok::Ident)) error(err::ExpectedIdentifier);
        return u_.expr<MemberExpr>(ln, nullptr, next().name);
    }
    case Tok::Ident: {
        const std::string& w = cur().name;
        // Keyword literals are compared on the folded name; empty becomes a default-constructed
        // Variant.
        if (w == "true") { next(); return u_.expr<LiteralExpr>(ln, Variant::boolean(true)); }
        if (w == "false") { next(); return u_.expr<LiteralExpr>(ln, Variant::boolean(false)); }
        if (w == "empty") { next(); return u_.expr<LiteralExpr>(ln, Variant()); }
        if (w == "null") { next(); return u_.expr<LiteralExpr>(ln, Variant::null()); }
        if (w == "nothing") { next(); return u_.expr<LiteralExpr>(ln, Variant::nothing()); }
        if (w == "me") { next(); return u_.expr<Expr>(ExprKind::Me, ln); }
        // New takes a plain name only, so a reserved word after it raises ExpectedIdentifier.
        if (w == "new") {
            next();
            return u_.expr<NewExpr>(ln, nameExpr());
        }
        // Any other reserved word, such as `then`, cannot start an operand.
        if (isReserved(w)) error(err::ExpectedExpression);
        return nameExpr();
    }
    // error() is [[noreturn]], so control never leaves the switch without a value.
    default: error(err::ExpectedExpression);
    }
}
}  // namespace quorvel::vbs
