// Statements and the blocks they hold.
#include "vbscript/ParserState.h"

namespace quorvel::vbs {

void Parser::statementLine(Block& body) {
    // A blank line or a bare colon separator is consumed without making a statement.
    if (at(Tok::Newline)) {
        next();
        return;
    }
    statement(body);
    // A statement must stop at a newline or the text end, and that newline is consumed here.
    endOfStatement();
    if (at(Tok::Newline)) next();
}

// Counts every node made since mark, the loop's header nodes included. When the units exceed
// kWorkUnitsPerStep, a WorkStmt holding them goes first in the body, on the line of the body's
// first statement or, for an empty body, on ln.
void Parser::countLargeBody(Block& body, std::size_t mark, int ln) {
    const std::size_t units = (nodesMade() - mark) * kUnitsPerNode;
    if (units <= kWorkUnitsPerStep) return;
    body.insert(body.begin(), u_.stmt<WorkStmt>(body.empty() ? ln : body.front()->line, units));
}

// Statements inside a block until one of the end words begins a statement.
Block Parser::block(std::initializer_list<const char*> endWords) {
    Nest nest(*this);
    Block body;
    while (true) {
        // Newlines and colon separators are skipped before the end check, so an end word after `:`
        // still closes the block.
        skipNewlines();
        if (atBlockEnd(endWords)) break;
        // Only the top level accepts these declarations. Public and Private pass in a block
        // outside a procedure, where statement() parses them as Dim or Const.
        if (isWord("function") || isWord("sub") || isWord("class") || isWord("property")) error(err::ExpectedStatement);
        if ((isWord("public") || isWord("private")) && inProc_) error(err::ExpectedStatement);
        statementLine(body);
    }
    return body;
}

void Parser::statement(Block& body) {
    int ln = line();
    // For `.x = 1` the word stays empty and falls through to assignOrCall.
    if (!at(Tok::Ident) && !at(Tok::WithDot)) error(err::ExpectedStatement);
    const std::string w = at(Tok::Ident) ? cur().name : std::string();
    if (w == "dim") {
        next();
        body.push_back(dimList(ln));
    } else if (w == "redim") {
        next();
        body.push_back(redim(ln));
    } else if (w == "erase") {
        next();
        body.push_back(u_.stmt<EraseStmt>(ln, nameExpr()));
    } else if (w == "const") {
        body.push_back(constStmt());
    } else if (w == "set") {
        next();
        Expr* target = callee(false);
        expect(Tok::Eq, err::ExpectedEquals);
        // The last argument is true for Set and false for Let and for plain assignment.
        body.push_back(u_.stmt<AssignStmt>(ln, target, expr(), true));
    } else if (w == "let") {
        next();
        Expr* target = callee(false);
        expect(Tok::Eq, err::ExpectedEquals);
        body.push_back(u_.stmt<AssignStmt>(ln, target, expr(), false));
    } else if (w == "call") {
        next();
        Expr* e = callee(false);
        auto* s = u_.stmt<CallStmt>(ln, e);
        // `Call f(a, b)` is split into callee f and its arguments. `Call f` without a list keeps
        // the whole expression as callee, with no arguments.
        if (e->kind == ExprKind::Call) {
            auto* c = static_cast<CallExpr*>(e);
            s->callee = c->target;
            s->args = c->args;
        }
        body.push_back(s);
    } else if (w == "if") {
        body.push_back(ifStmt());
    } else if (w == "select") {
        body.push_back(selectStmt());
    } else if (w == "for") {
        body.push_back(forStmt());
    } else if (w == "do") {
        body.push_back(doStmt());
    } else if (w == "while") {
        next();
        // mark is taken before the loop's nodes, so the count includes its condition.
        const std::size_t mark = nodesMade();
        auto* s = u_.stmt<DoStmt>(ln);
        s->cond = DoStmt::PreWhile;
        s->test = expr();
        endOfStatement();
        // doDepth_ and forDepth_ are left unchanged here, so Exit Do or Exit For in this body is
        // checked against the enclosing loops.
        s->body = block({"wend"});
        expectWord("wend", err::ExpectedWend);
        countLargeBody(s->body, mark, ln);
        body.push_back(s);
    } else if (w == "exit") {
        next();
        ExitKind k;
        // Each Exit form is checked against its context: Do needs doDepth_ > 0, For needs
        // forDepth_ > 0, and Function and Sub need inProc_ and a matching procKind_.
        if (acceptWord("do")) { k = ExitKind::Do; if (!doDepth_) error(err::InvalidExit); }
        else if (acceptWord("for")) { k = ExitKind::For; if (!forDepth_) error(err::InvalidExit); }
        else if (acceptWord("function")) { k = ExitKind::Function; if (procKind_ != ProcKind::Function || !inProc_) error(err::InvalidExit); }
        else if (acceptWord("sub")) { k = ExitKind::Sub; if (procKind_ != ProcKind::Sub || !inProc_) error(err::InvalidExit); }
        else if (acceptWord("property")) {
            k = ExitKind::Property;
            // Exit Property is accepted in any procedure whose kind is neither Sub nor Function.
            if (!inProc_ || procKind_ == ProcKind::Sub || procKind_ == ProcKind::Function) error(err::InvalidExit);
        } else error(err::InvalidExit);
        body.push_back(u_.stmt<ExitStmt>(ln, k));
    } else if (w == "on") {
        next();
        // Only `On Error Resume Next` (true) and `On Error GoTo 0` (false) are accepted. The
        // target must be the number 0, so `GoTo 1` or a label raises SyntaxError.
        expectWord("error", err::SyntaxError);
        if (acceptWord("resume")) {
            expectWord("next", err::SyntaxError);
            body.push_back(u_.stmt<OnErrorStmt>(ln, true));
        } else {
            expectWord("goto", err::SyntaxError);
            if (!at(Tok::Number) || toLong(cur().value) != 0) error(err::SyntaxError);
            next();
            body.push_back(u_.stmt<OnErrorStmt>(ln, false));
        }
    } else if (w == "with") {
        next();
        auto* s = u_.stmt<WithStmt>(ln, expr());
        endOfStatement();
        // The body stops at the first statement starting with End; anything other than `End With`
        // then fails the next two checks.
        s->body = block({"end"});
        expectWord("end", err::ExpectedEnd);
        expectWord("with", err::ExpectedWith);
        body.push_back(s);
    } else if (w == "option") {
        // program() takes Option only before the first statement, so any Option reaching here is
        // misplaced.
        error(err::MustBeFirstStatement);
    } else if (w == "end" || w == "next" || w == "loop" || w == "wend" || w == "else" || w == "elseif" ||
               w == "case") {
        // Stray closing words raise an error: Loop and Next have their own numbers, and the rest
        // raise ExpectedStatement.
        if (w == "loop") error(err::LoopWithoutDo);
        if (w == "next") error(err::UnexpectedNext);
        error(err::ExpectedStatement);
    } else if (w == "public" || w == "private") {
        // Outside a procedure, Public and Private declare variables or constants.
        if (inProc_) error(err::ExpectedStatement);
        next();
        if (isWord("const")) body.push_back(constStmt());
        else body.push_back(dimList(ln));
    } else if (w == "function" || w == "sub" || w == "class" || w == "property") {
        error(err::ExpectedStatement);
    } else {
        assignOrCall(body, ln);
    }
}

void Parser::assignOrCall(Block& body, int ln) {
    // A reserved word cannot begin an assignment or call, except Me, which callee() parses.
    if (at(Tok::Ident) && isReserved(cur().name) && cur().name != "me") error(err::ExpectedStatement);
    Expr* target = callee(true);
    if (at(Tok::Eq)) {
        next();
        // Only a plain-name target is flagged as assigned; member and indexed targets are not.
        markAssigned(target);
        body.push_back(u_.stmt<AssignStmt>(ln, target, expr(), false));
        return;
    }
    auto* s = u_.stmt<CallStmt>(ln, target);
    if (!atStatementEnd()) {
        // `f a, b`: arguments without parentheses.
        if (target->kind == ExprKind::Call) error(err::ExpectedEndOfStatement);
        while (true) {
            if (at(Tok::Comma)) {
                s->args.push_back(nullptr);
            } else {
                s->args.push_back(expr());
            }
            if (!at(Tok::Comma)) break;
            next();
        }
    } else if (target->kind == ExprKind::Call) {
        auto* c = static_cast<CallExpr*>(target);
        // As a statement, `f(a, b)` raises ParenthesesCallingSub, while `f(a)` and `f()` are
        // accepted.
        if (c->args.size() > 1) error(err::ParenthesesCallingSub);
        s->callee = c->target;
        // `f(x)` as a statement passes the parenthesised x by value.
        for (Expr* a : c->args) s->args.push_back(a ? u_.expr<UnaryExpr>(a->line, UnOp::Paren, a) : nullptr);
    }
    body.push_back(s);
}

void Parser::markAssigned(Expr* target) {
    if (target->kind == ExprKind::Name) static_cast<NameExpr*>(target)->assigned = true;
}

IfStmt* Parser::ifStmt() {
    auto* s = u_.stmt<IfStmt>(line());
    expectWord("if", err::ExpectedIf);
    Expr* cond = expr();
    expectWord("then", err::ExpectedThen);
    // Text after Then on the same line, or a colon right after it, makes this a one-line If.
    if (!at(Tok::Newline) || cur().colon) {
        // One-line If: statements up to the end of the line, an optional Else part.
        if (at(Tok::Newline)) next();
        // The flag is saved and restored so an If nested in another keeps the outer setting. While
        // it is set, a newline or Else ends a statement.
        bool saved = singleLineIf_;
        singleLineIf_ = true;
        Block thenBlock;
        singleLineStatements(thenBlock);
        s->branches.emplace_back(cond, std::move(thenBlock));
        if (acceptWord("else")) singleLineStatements(s->elseBlock);
        singleLineIf_ = saved;
        // A closing `End If` on the same line is accepted and consumed.
        if (isWord("end") && peekWord(1, "if")) {
            next();
            next();
        }
        return s;
    }
    Block body = block({"elseif", "else", "end"});
    s->branches.emplace_back(cond, std::move(body));
    while (true) {
        if (acceptWord("elseif")) {
            Expr* c = expr();
            expectWord("then", err::ExpectedThen);
            Block b;
            if (!at(Tok::Newline) || cur().colon) {
                if (at(Tok::Newline)) next();
            }
            b = block({"elseif", "else", "end"});
            s->branches.emplace_back(c, std::move(b));
            continue;
        }
        if (acceptWord("else")) {
            // The Else block also stops at a second Else or ElseIf, so these raise ExpectedIf
            // rather than a stray-statement error.
            s->elseBlock = block({"end", "elseif", "else"});
            if (isWord("else") || isWord("elseif")) error(err::ExpectedIf);
        }
        // block() stops at any End, so `End Sub` here reaches expectWord("if") and raises
        // ExpectedIf.
        if (!isWord("end")) error(err::ExpectedEnd);
        next();
        expectWord("if", err::ExpectedIf);
        break;
    }
    return s;
}

// Collects statements until a line-ending newline, the text end, Else or `End If`; colon newlines
// only separate statements.
void Parser::singleLineStatements(Block& body) {
    while (true) {
        if (at(Tok::Newline) && !cur().colon) break;
        if (at(Tok::End) || isWord("else")) break;
        if (at(Tok::Newline)) {
            next();
            continue;
        }
        if (isWord("end") && peekWord(1, "if")) break;
        statement(body);
        if (at(Tok::Newline) && cur().colon) {
            next();
            continue;
        }
        // After each statement only a colon or one of those ends may follow.
        if (!at(Tok::Newline) && !at(Tok::End) && !isWord("else") && !(isWord("end") && peekWord(1, "if"))) error(err::ExpectedEndOfStatement);
    }
}

SelectStmt* Parser::selectStmt() {
    auto* s = u_.stmt<SelectStmt>(line());
    expectWord("select", err::ExpectedSelect);
    expectWord("case", err::ExpectedCase);
    s->subject = expr();
    endOfStatement();
    skipNewlines();
    while (true) {
        skipNewlines();
        if (isWord("end")) {
            next();
            expectWord("select", err::ExpectedSelect);
            break;
        }
        int ln = line();
        expectWord("case", err::ExpectedCase);
        if (acceptWord("else")) {
            // A second Case Else is a syntax error.
            if (s->hasElse) error(err::SyntaxError);
            s->hasElse = true;
            if (at(Tok::Newline)) next();
            // The Case Else body also stops at Case, so a Case written after Case Else still
            // parses as a further case.
            s->elseBlock = block({"case", "end"});
            continue;
        }
        SelectStmt::Case c;
        c.line = ln;
        // Items are plain expressions separated by commas: `Case 1, 2, x` gives three items.
        while (true) {
            CaseItem item;
            // VBScript has neither `Case Is > x` nor `Case a To b`.
            if (isWord("is")) error(err::ExpectedExpression);
            item.a = expr();
            if (isWord("to")) error(err::ExpectedEndOfStatement);
            c.items.push_back(item);
            if (!at(Tok::Comma)) break;
            next();
        }
        if (at(Tok::Newline)) next();
        c.body = block({"case", "end"});
        s->cases.push_back(std::move(c));
    }
    return s;
}

Stmt* Parser::forStmt() {
    int ln = line();
    expectWord("for", err::SyntaxError);
    const std::size_t mark = nodesMade();
    if (acceptWord("each")) {
        auto* s = u_.stmt<ForEachStmt>(ln);
        s->var = nameExpr();
        // The loop variable is flagged as assigned, like an assignment target.
        s->var->assigned = true;
        expectWord("in", err::ExpectedIn);
        s->collection = expr();
        endOfStatement();
        // forDepth_ is raised only around the body, which makes Exit For valid inside it.
        ++forDepth_;
        s->body = block({"next"});
        --forDepth_;
        expectWord("next", err::ExpectedNext);
        // A name after Next is skipped without being compared with the loop variable. Else is left
        // for an enclosing one-line If.
        if (at(Tok::Ident) && !isWord("else")) next();
        countLargeBody(s->body, mark, ln);
        return s;
    }
    auto* s = u_.stmt<ForStmt>(ln);
    s->var = nameExpr();
    s->var->assigned = true;
    expect(Tok::Eq, err::ExpectedEquals);
    s->from = expr();
    expectWord("to", err::ExpectedTo);
    s->to = expr();
    if (acceptWord("step")) s->step = expr();
    endOfStatement();
    ++forDepth_;
    s->body = block({"next"});
    --forDepth_;
    expectWord("next", err::ExpectedNext);
    if (at(Tok::Ident) && !isWord("else")) next();
    countLargeBody(s->body, mark, ln);
    return s;
}

DoStmt* Parser::doStmt() {
    const std::size_t mark = nodesMade();
    auto* s = u_.stmt<DoStmt>(line());
    expectWord("do", err::SyntaxError);
    if (acceptWord("while")) {
        s->cond = DoStmt::PreWhile;
        s->test = expr();
    } else if (acceptWord("until")) {
        s->cond = DoStmt::PreUntil;
        s->test = expr();
    }
    endOfStatement();
    ++doDepth_;
    s->body = block({"loop"});
    --doDepth_;
    expectWord("loop", err::ExpectedLoop);
    // Only one condition is kept. After `Do While a`, a trailing `Until b` is not read here, and
    // the statement-end check that follows raises ExpectedEndOfStatement.
    if (s->cond == DoStmt::None) {
        if (acceptWord("while")) {
            s->cond = DoStmt::PostWhile;
            s->test = expr();
        } else if (acceptWord("until")) {
            s->cond = DoStmt::PostUntil;
            s->test = expr();
        }
    }
    countLargeBody(s->body, mark, s->line);
    return s;
}
}  // namespace quorvel::vbs
