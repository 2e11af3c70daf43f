// Top-level code, procedures, classes and the declaration statements (Dim, ReDim, Const).
#include "vbscript/ParserState.h"

namespace quorvel::vbs {

// A leading Public or Private is consumed here, with Default after it. Outside a class, procedure
// only records Default, since it takes effect through addClassProc alone.
void Parser::topLevel(Block& body) {
    bool isPublic = true;
    bool isDefault = false;
    bool hadVisibility = false;
    if (isWord("public") || isWord("private")) {
        isPublic = isWord("public");
        hadVisibility = true;
        next();
        if (acceptWord("default")) isDefault = true;
    }
    if (isWord("function") || isWord("sub")) {
        procedure(nullptr, isPublic, isDefault);
        return;
    }
    if (isWord("class")) {
        // A Class statement takes no visibility keyword, so Public Class X is Expected statement.
        if (hadVisibility) error(err::ExpectedStatement);
        classDef();
        return;
    }
    // Property outside a class is refused before procedure is reached.
    if (isWord("property")) error(err::MustBeInsideClass);
    // After a visibility keyword the rest is a declaration. Public Const x = 1 leaves Const for
    // constStmt to read, while Public x, y is parsed as a Dim list because the keyword is already
    // consumed.
    if (hadVisibility) {
        if (isWord("const")) {
            body.push_back(constStmt());
        } else {
            body.push_back(dimList(line()));
        }
        endOfStatement();
        return;
    }
    statementLine(body);
}

void Parser::procedure(ClassDef* cls, bool isPublic, bool isDefault) {
    // The line is taken at the keyword, so the errors addClassProc raises after the body point at
    // the procedure's first line.
    int ln = line();
    ProcKind kind;
    const char* endWord;
    if (acceptWord("function")) {
        kind = ProcKind::Function;
        endWord = "function";
    } else if (acceptWord("sub")) {
        kind = ProcKind::Sub;
        endWord = "sub";
    } else {
        // Only Property remains, and it must be followed by Get, Let or Set.
        expectWord("property", err::ExpectedProperty);
        endWord = "property";
        if (acceptWord("get")) kind = ProcKind::PropertyGet;
        else if (acceptWord("let")) kind = ProcKind::PropertyLet;
        else if (acceptWord("set")) kind = ProcKind::PropertySet;
        else error(err::ExpectedLetSetGet);
    }
    // The name must be a non-reserved identifier. Both the folded name and the spelling as written
    // go to newProc.
    if (!at(Tok::Ident) || isReserved(cur().name)) error(err::ExpectedIdentifier);
    const Token& nt = next();
    Procedure* proc = newProc(kind, nt.name, nt.spelling, ln);
    proc->cls = cls;
    proc->isPublic = isPublic;
    proc->isDefault = isDefault;
    // Parentheses are optional: Sub f without them has no parameters, as does Sub f().
    if (at(Tok::LParen)) {
        next();
        if (!at(Tok::RParen)) {
            while (true) {
                Param prm;
                // ByRef is accepted and leaves byVal at Param's default. A parameter written as
                // a() is marked as an array.
                if (acceptWord("byval")) prm.byVal = true;
                else acceptWord("byref");
                prm.name = identifier();
                if (at(Tok::LParen)) {
                    next();
                    expect(Tok::RParen, err::ExpectedRParen);
                    prm.isArray = true;
                }
                proc->params.push_back(prm);
                if (!at(Tok::Comma)) break;
                next();
            }
        }
        expect(Tok::RParen, err::ExpectedRParen);
    }
    // Property Let and Set need at least one parameter, checked once the whole list is read.
    if ((kind == ProcKind::PropertyLet || kind == ProcKind::PropertySet) && proc->params.empty()) error(err::PropertyNeedsArgument);
    endOfStatement();
    // mark is the node count before the body, handed to countLargeBody once the body is parsed.
    const std::size_t mark = nodesMade();
    // inProc_ is set only while the body is parsed and is put back afterwards.
    bool saved = inProc_;
    inProc_ = true;
    procKind_ = kind;
    while (true) {
        skipNewlines();
        // Input that ends before the matching End is Expected End.
        if (at(Tok::End)) error(err::ExpectedEnd);
        if (isWord("end") && peekWord(1, endWord)) break;
        // An End for another procedure kind raises the error named after the kind being parsed, so
        // End Sub inside a Function raises Expected Function.
        if (isWord("end") && (peekWord(1, "function") || peekWord(1, "sub") || peekWord(1, "property"))) {
            error(kind == ProcKind::Function ? err::ExpectedFunction : kind == ProcKind::Sub ? err::ExpectedSub : err::ExpectedProperty);
        }
        // Procedures and classes cannot nest. A Function, Sub or Class keyword inside the body is
        // refused the same way, and so is Public or Private followed by Function or Sub.
        if (isWord("function") || isWord("sub") || isWord("class") ||
            ((isWord("public") || isWord("private")) && (peekWord(1, "function") || peekWord(1, "sub")))) {
            error(kind == ProcKind::Function ? err::ExpectedFunction : kind == ProcKind::Sub ? err::ExpectedSub : err::ExpectedProperty);
        }
        statementLine(proc->body);
    }
    // These two calls consume End and the closing keyword matched by the loop.
    next();
    next();
    endOfStatement();
    countLargeBody(proc->body, mark, ln);
    inProc_ = saved;
    // Class procedures are checked and filed by addClassProc only once their body is parsed.
    if (cls) {
        addClassProc(cls, proc);
    } else {
        if (kind != ProcKind::Function && kind != ProcKind::Sub) error(err::MustBeInsideClass);
        if (!isPublic) {
            // Private procedures at the top level behave like public ones.
        }
    }
}

void Parser::addClassProc(ClassDef* cls, Procedure* proc) {
    // Class_Initialize and Class_Terminate Subs become the class's events and must take no
    // arguments. They are still filed as ordinary members below.
    if (proc->name == "class_initialize" && proc->kind == ProcKind::Sub) {
        if (!proc->params.empty()) error(err::ClassEventWithArguments);
        cls->initialize = proc;
    } else if (proc->name == "class_terminate" && proc->kind == ProcKind::Sub) {
        if (!proc->params.empty()) error(err::ClassEventWithArguments);
        cls->terminate = proc;
    }
    // Members are found by folded name, so a Property Get, Let and Set of one name share one
    // ClassMember, each in its own slot. A Function or Sub takes the get slot.
    int idx;
    auto it = cls->memberIndex.find(proc->name);
    if (it == cls->memberIndex.end()) {
        idx = static_cast<int>(cls->members.size());
        cls->members.push_back({proc->name, -1, nullptr, nullptr, nullptr, proc->isPublic});
        cls->memberIndex.emplace(proc->name, idx);
    } else {
        idx = it->second;
    }
    ClassMember& m = cls->members[static_cast<std::size_t>(idx)];
    // These errors are thrown with proc->line because the parser has already moved past the
    // procedure. A name already used by a field counts as redefined.
    if (m.field >= 0) throw ScriptError(err::NameRedefined, errorDescription(err::NameRedefined), proc->line, true);
    Procedure** slot = proc->kind == ProcKind::PropertyLet ? &m.let
                     : proc->kind == ProcKind::PropertySet ? &m.set : &m.get;
    // A filled slot means a second definition, such as two Property Gets or a Function after a
    // Property Get of the same name. A Function or Sub after a Let or Set is refused as well.
    if (*slot) throw ScriptError(err::NameRedefined, errorDescription(err::NameRedefined), proc->line, true);
    if ((proc->kind == ProcKind::Function || proc->kind == ProcKind::Sub) && (m.let || m.set)) {
        throw ScriptError(err::NameRedefined, errorDescription(err::NameRedefined), proc->line, true);
    }
    *slot = proc;
    // A member is public when any one of its procedures is.
    if (proc->isPublic) m.isPublic = true;
    // Only one member may be the default, and only through a public Get, Function or Sub. Public
    // Default Function A after Public Default Property Get B raises Multiple defaults.
    if (proc->isDefault) {
        if (!proc->isPublic) throw ScriptError(err::DefaultMustBePublic, errorDescription(err::DefaultMustBePublic), proc->line, true);
        if (proc->kind == ProcKind::PropertyLet || proc->kind == ProcKind::PropertySet) {
            throw ScriptError(err::DefaultOnlyOnGet, errorDescription(err::DefaultOnlyOnGet), proc->line, true);
        }
        if (cls->defaultMember >= 0 && cls->defaultMember != idx) {
            throw ScriptError(err::MultipleDefaults, errorDescription(err::MultipleDefaults), proc->line, true);
        }
        cls->defaultMember = idx;
    }
}

void Parser::classDef() {
    int ln = line();
    expectWord("class", err::ExpectedClass);
    if (!at(Tok::Ident) || isReserved(cur().name)) error(err::ExpectedIdentifier);
    const Token& nt = next();
    // The class's room is counted in the code unit before the ClassDef is made.
    u_.count(sizeof(ClassDef) + CodeUnit::kNameEntryBytes);
    auto c = std::make_unique<ClassDef>();
    ClassDef* cls = c.get();
    // The unit owns the ClassDef. cls stays valid because moving the unique_ptr does not move the
    // object it points to.
    u_.classes.push_back(std::move(c));
    cls->name = nt.name;
    cls->spelling = nt.spelling;
    cls->line = ln;
    endOfStatement();
    while (true) {
        skipNewlines();
        if (at(Tok::End)) error(err::ExpectedEnd);
        // Inside a class, End must be followed by Class, so End Sub at class level is Expected
        // Class.
        if (isWord("end")) {
            next();
            expectWord("class", err::ExpectedClass);
            endOfStatement();
            break;
        }
        bool isPublic = true;
        bool isDefault = false;
        bool hadVisibility = false;
        if (isWord("public") || isWord("private")) {
            isPublic = isWord("public");
            hadVisibility = true;
            next();
            // A Private Default member is refused here already, before procedure runs.
            if (acceptWord("default")) {
                isDefault = true;
                if (!isPublic) error(err::DefaultMustBePublic);
            }
        }
        if (isWord("function") || isWord("sub") || isWord("property")) {
            procedure(cls, isPublic, isDefault);
            continue;
        }
        // Anything else declares fields. Default on a field is refused, Dim is optional after
        // Public or Private and required without them, and Const is not allowed.
        if (isDefault) error(err::DefaultOnlyOnGet);
        if (isWord("dim")) next();
        else if (!hadVisibility) error(err::ExpectedStatement);
        if (isWord("const")) error(err::ExpectedStatement);
        // Each name in Dim a, b(3) becomes a field with the next index in fieldNames. Only arrays
        // also go into fieldArrays with their bounds, which are empty for b().
        while (true) {
            NameExpr* n = nameExpr();
            DimItem item{n, {}, false};
            if (at(Tok::LParen)) {
                next();
                item.isArray = true;
                if (!at(Tok::RParen)) {
                    while (true) {
                        item.bounds.push_back(expr());
                        if (!at(Tok::Comma)) break;
                        next();
                    }
                }
                expect(Tok::RParen, err::ExpectedRParen);
            }
            // A field cannot reuse a name taken by an earlier field or procedure; a procedure
            // declared after the field is refused in addClassProc.
            if (cls->memberIndex.count(n->name)) throw ScriptError(err::NameRedefined, errorDescription(err::NameRedefined), n->line, true);
            int field = static_cast<int>(cls->fieldNames.size());
            cls->fieldNames.push_back(n->name);
            if (item.isArray) cls->fieldArrays.push_back(item);
            cls->memberIndex.emplace(n->name, static_cast<int>(cls->members.size()));
            cls->members.push_back({n->name, field, nullptr, nullptr, nullptr, isPublic});
            if (!at(Tok::Comma)) break;
            next();
        }
        endOfStatement();
    }
}

// The caller has already consumed Dim or the visibility keyword and passes the line. Each name may
// carry bounds, and a() with none marks an array without bounds.
DimStmt* Parser::dimList(int ln) {
    auto* s = u_.stmt<DimStmt>(ln, StmtKind::Dim);
    while (true) {
        DimItem item{nameExpr(), {}, false};
        if (at(Tok::LParen)) {
            next();
            item.isArray = true;
            if (!at(Tok::RParen)) {
                while (true) {
                    item.bounds.push_back(expr());
                    if (!at(Tok::Comma)) break;
                    next();
                }
            }
            expect(Tok::RParen, err::ExpectedRParen);
        }
        s->items.push_back(item);
        if (!at(Tok::Comma)) break;
        next();
    }
    return s;
}

DimStmt* Parser::redim(int ln) {
    auto* s = u_.stmt<DimStmt>(ln, StmtKind::ReDim);
    // Preserve is read once and applies to every item of the statement.
    if (acceptWord("preserve")) s->preserve = true;
    while (true) {
        // Every ReDim item is an array and counts as an assignment to its name. Unlike Dim, it
        // needs parentheses with at least one bound, as in ReDim Preserve a(10), b(2, 3).
        DimItem item{nameExpr(), {}, true};
        item.name->assigned = true;
        expect(Tok::LParen, err::ExpectedLParen);
        while (true) {
            item.bounds.push_back(expr());
            if (!at(Tok::Comma)) break;
            next();
        }
        expect(Tok::RParen, err::ExpectedRParen);
        s->items.push_back(item);
        if (!at(Tok::Comma)) break;
        next();
    }
    return s;
}

ConstStmt* Parser::constStmt() {
    // The line is taken before Const is read, and a missing Const is a Syntax error.
    auto* s = u_.stmt<ConstStmt>(line());
    expectWord("const", err::SyntaxError);
    while (true) {
        NameExpr* n = nameExpr();
        // Each constant's name is marked assigned and must be followed by = and an expression;
        // commas separate further constants.
        n->assigned = true;
        expect(Tok::Eq, err::ExpectedEquals);
        s->items.emplace_back(n, expr());
        if (!at(Tok::Comma)) break;
        next();
    }
    return s;
}
}  // namespace quorvel::vbs
