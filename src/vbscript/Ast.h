#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "vbscript/RunCharge.h"
#include "vbscript/Variant.h"

namespace quorvel::vbs {

struct Procedure;
struct ClassDef;
struct Stmt;
struct Expr;
struct GlobalSlot;
class Globals;
class Interp;
struct Frame;
// Each node carries the function that evaluates it, picked for its kind and operator once it
// is compiled: a direct call per node instead of one shared dispatch.
using EvalFn = Variant (*)(Interp& in, const Expr* e, Frame& f);
enum class Flow : unsigned char { Normal, ExitDo, ExitFor, ExitProc };
using ExecFn = Flow (*)(Interp& in, const Stmt* s, Frame& f);
using Block = std::vector<Stmt*>;
// A whole number computed without a Variant. kind: 0 Integer, 1 Long, 2 not a whole number
// (the caller then takes the general path). Eight bytes, so it comes back in one register.
struct WholeValue {
    std::int32_t v;
    std::int32_t kind;
};
using WholeFn = WholeValue (*)(const Expr* e, Frame& f);
// A condition decided without a Variant: 1 true, 0 false, -1 when its values are not whole
// numbers (the caller then evaluates the expression the general way).
using TestFn = int (*)(const Expr* e, Frame& f);

enum class BinOp : unsigned char {
    Pow, Mul, Div, IntDiv, Mod, Add, Sub, Concat,
    Eq, Ne, Lt, Gt, Le, Ge, Is,
    And, Or, Xor, Eqv, Imp,
};
enum class UnOp : unsigned char { Neg, Not, Paren };

enum class ExprKind : unsigned char { Literal, Name, Call, Member, Unary, Binary, New, Me };

// Where a name lives, decided once when the code is compiled.
enum class NameKind : unsigned char {
    Unresolved,
    Local,    // a slot of the running procedure's frame
    Global,   // a slot of the engine's global table (variables, procedures, classes)
    Field,    // a variable of the class instance the method runs on
    Method,   // a procedure of that class, called on Me
    Builtin,  // a built-in function
    ErrObj,   // the Err object
    Constant, // a built-in constant such as vbCrLf
};

// How an argument of a call to script code binds, read from its shape once it is compiled: a
// literal is copied, a local variable is linked (or copied for a ByVal parameter), any other
// expression that is no variable is a temporary; General looks at the argument again on each
// call (a member's variable). A global is linked while it is a plain variable, and `name(...)`
// of a variable's name is an element only while the name holds an array, else a temporary.
enum class ArgBind : unsigned char { General, Literal, Local, Global, Element, Temporary, WholeTemporary };

struct Expr {
    ExprKind kind;
    ArgBind bind = ArgBind::General;  // as an argument of a call
    int line;
    EvalFn fn = nullptr;
    WholeFn whole = nullptr;  // set when the node only reads variables through whole-number operators
    TestFn test = nullptr;    // set when the node compares such values (or joins such comparisons)
    Expr(ExprKind k, int l) : kind(k), line(l) {}
    virtual ~Expr() = default;
};

struct LiteralExpr : Expr {
    Variant value;
    LiteralExpr(int l, Variant v) : Expr(ExprKind::Literal, l), value(std::move(v)) {}
};

// A global name in compiled code: its slot in the global table of the engine whose code runs.
// Code an engine compiled for itself points at that engine's slot for good (slots never move);
// code several engines share (Program), each with its own variables, is pointed at the slots of
// whichever of them is about to run it (Globals::bindShared), so both read a slot by its address.
class GlobalRef {
public:
    GlobalRef() = default;
    explicit GlobalRef(GlobalSlot* slot) : slot_(slot) {}
    GlobalSlot* operator->() const { return slot_; }
    GlobalSlot& operator*() const { return *slot_; }
    // Null for a name that is not global.
    operator GlobalSlot*() const { return slot_; }
    void bind(GlobalSlot* slot) { slot_ = slot; }

    // Never declared, never written: where shared code's names point while no engine runs it.
    static GlobalSlot noVariableSlot;

private:
    GlobalSlot* slot_ = nullptr;
};

struct NameExpr : Expr {
    std::string name;      // folded
    std::string spelling;  // as written, for messages
    NameKind where = NameKind::Unresolved;
    int index = -1;        // slot, builtin number or method entry
    bool assigned = false; // target of an assignment (decides implicit locals)
    GlobalRef global;      // the slot, for Global names
    bool strict = false;   // Option Explicit: reading or writing an undeclared global is an error
    Variant constant;      // the value of a built-in constant
    NameExpr(int l, std::string n, std::string s) : Expr(ExprKind::Name, l), name(std::move(n)), spelling(std::move(s)) {}
};

// `target(args)`: a call, an array index or a default-member access, told apart at run time.
struct CallExpr : Expr {
    Expr* target;
    std::vector<Expr*> args;  // nullptr for an omitted argument
    // The function of one statement, `F = <test>`, whose answer a call that hands it only the
    // caller's variables takes in place while the name still reaches it (Evaluator::inlineAnswer).
    const Procedure* inlined = nullptr;
    CallExpr(int l, Expr* t) : Expr(ExprKind::Call, l), target(t) {}
};

struct MemberExpr : Expr {
    Expr* object;  // nullptr: the object of the innermost With
    std::string name;
    int withSlot = -1;  // the With object's slot when object is nullptr
    bool withGlobal = false;
    // One-entry cache of the member's place in the last script class seen here.
    mutable const ClassDef* cacheClass = nullptr;
    mutable int cacheEntry = -1;
    MemberExpr(int l, Expr* o, std::string n) : Expr(ExprKind::Member, l), object(o), name(std::move(n)) {}
};

struct UnaryExpr : Expr {
    UnOp op;
    Expr* operand;
    UnaryExpr(int l, UnOp o, Expr* e) : Expr(ExprKind::Unary, l), op(o), operand(e) {}
};

struct BinaryExpr : Expr {
    BinOp op;
    Expr* lhs;
    Expr* rhs;
    EvalFn general = nullptr;  // used when the whole-number path does not apply
    BinaryExpr(int l, BinOp o, Expr* a, Expr* b) : Expr(ExprKind::Binary, l), op(o), lhs(a), rhs(b) {}
};

struct NewExpr : Expr {
    NameExpr* cls;
    NewExpr(int l, NameExpr* c) : Expr(ExprKind::New, l), cls(c) {}
};

enum class StmtKind : unsigned char {
    Call, Assign, If, Select, For, ForEach, Do, Exit, Dim, ReDim, Erase, Const,
    OnError, With, Nop, Work,
};

struct Stmt {
    StmtKind kind;
    int line;
    ExecFn fn = nullptr;
    Stmt(StmtKind k, int l) : kind(k), line(l) {}
    virtual ~Stmt() = default;
};

// A call statement: `f a, b`, `Call f(a, b)`, `o.m a`, `x(1)` ...
struct CallStmt : Stmt {
    Expr* callee;  // NameExpr or MemberExpr (or any expression for `Call (x)`)
    std::vector<Expr*> args;
    CallStmt(int l, Expr* c) : Stmt(StmtKind::Call, l), callee(c) {}
};

struct AssignStmt : Stmt {
    Expr* target;  // NameExpr, CallExpr (indexed) or MemberExpr
    Expr* value;
    bool isSet;
    AssignStmt(int l, Expr* t, Expr* v, bool set) : Stmt(StmtKind::Assign, l), target(t), value(v), isSet(set) {}
};

struct IfStmt : Stmt {
    std::vector<std::pair<Expr*, Block>> branches;
    Block elseBlock;
    explicit IfStmt(int l) : Stmt(StmtKind::If, l) {}
};

struct CaseItem {
    enum Kind { Value, Range, Compare } kind = Value;
    Expr* a = nullptr;
    Expr* b = nullptr;
    BinOp op = BinOp::Eq;
};

struct SelectStmt : Stmt {
    Expr* subject = nullptr;
    struct Case {
        std::vector<CaseItem> items;
        Block body;
        int line;
    };
    std::vector<Case> cases;
    Block elseBlock;
    bool hasElse = false;
    // When every case lists whole-number literals only: each value with the first case that
    // lists it, sorted by value, for a whole-number subject to find its case directly.
    std::vector<std::pair<std::int32_t, int>> wholeCases;
    explicit SelectStmt(int l) : Stmt(StmtKind::Select, l) {}
};

struct ForStmt : Stmt {
    NameExpr* var = nullptr;
    Expr* from = nullptr;
    Expr* to = nullptr;
    Expr* step = nullptr;
    Block body;
    explicit ForStmt(int l) : Stmt(StmtKind::For, l) {}
};

struct ForEachStmt : Stmt {
    NameExpr* var = nullptr;
    Expr* collection = nullptr;
    Block body;
    explicit ForEachStmt(int l) : Stmt(StmtKind::ForEach, l) {}
};

struct DoStmt : Stmt {
    enum Cond { None, PreWhile, PreUntil, PostWhile, PostUntil } cond = None;
    Expr* test = nullptr;
    Block body;
    explicit DoStmt(int l) : Stmt(StmtKind::Do, l) {}
};

enum class ExitKind : unsigned char { None, Do, For, Function, Sub, Property };

struct ExitStmt : Stmt {
    ExitKind what;
    ExitStmt(int l, ExitKind w) : Stmt(StmtKind::Exit, l), what(w) {}
};

struct DimItem {
    NameExpr* name;
    std::vector<Expr*> bounds;  // Dim a(3, 4): upper bounds; ReDim likewise
    bool isArray = false;
};

struct DimStmt : Stmt {
    std::vector<DimItem> items;
    bool preserve = false;  // ReDim Preserve
    DimStmt(int l, StmtKind k) : Stmt(k, l) {}
};

struct EraseStmt : Stmt {
    NameExpr* name;
    EraseStmt(int l, NameExpr* n) : Stmt(StmtKind::Erase, l), name(n) {}
};

// First in a large loop body or procedure: what its nodes count towards the time-out each time
// it runs, since the steps count only turns and calls and a body may hold thousands of statements.
struct WorkStmt : Stmt {
    std::size_t units;
    WorkStmt(int l, std::size_t u) : Stmt(StmtKind::Work, l), units(u) {}
};

struct ConstStmt : Stmt {
    std::vector<std::pair<NameExpr*, Expr*>> items;
    explicit ConstStmt(int l) : Stmt(StmtKind::Const, l) {}
};

struct OnErrorStmt : Stmt {
    bool resumeNext;
    OnErrorStmt(int l, bool r) : Stmt(StmtKind::OnError, l), resumeNext(r) {}
};

struct WithStmt : Stmt {
    Expr* object;
    int slot = -1;
    bool global = false;
    Block body;
    WithStmt(int l, Expr* o) : Stmt(StmtKind::With, l), object(o) {}
};

struct Param {
    std::string name;
    bool byVal = false;
    bool isArray = false;  // `a()`
};

enum class ProcKind : unsigned char { Sub, Function, PropertyGet, PropertyLet, PropertySet, Main };

struct Procedure {
    ProcKind kind = ProcKind::Sub;
    std::string name;      // folded
    std::string spelling;  // as written
    std::vector<Param> params;
    Block body;
    int line = 0;
    bool isPublic = true;
    bool isDefault = false;
    ClassDef* cls = nullptr;
    // Frame layout: slot 0 holds a Function's or Property Get's result, then the parameters,
    // then the procedure's own variables and hidden slots (With objects, For limits).
    int numLocals = 0;
    std::size_t arity = 0;  // params.size(), read on every call
    bool anyByVal = false;  // a ByVal parameter: a method call copies its argument once all are in
    const Stmt* only = nullptr;  // the body's statement when it has only one, read on every call
    bool hasResult() const { return kind == ProcKind::Function || kind == ProcKind::PropertyGet; }
    std::unordered_map<std::string, int> localNames;  // kept for Eval and Execute
    std::vector<DimItem> arrayDims;  // Dim a(n) inside the procedure: made on every call
};

// A member of a class, as a script reaches it with a dot.
struct ClassMember {
    std::string name;
    int field = -1;  // a variable member
    Procedure* get = nullptr;  // also a Function or Sub method
    Procedure* let = nullptr;
    Procedure* set = nullptr;
    bool isPublic = true;
};

struct ClassDef {
    std::string name;      // folded
    std::string spelling;  // TypeName's answer
    std::vector<std::string> fieldNames;
    std::vector<DimItem> fieldArrays;  // Dim a(3) members: made with each instance
    std::vector<ClassMember> members;
    std::unordered_map<std::string, int> memberIndex;
    Procedure* initialize = nullptr;
    Procedure* terminate = nullptr;
    int defaultMember = -1;
    int line = 0;
};

// Everything one AddCode, Execute or Eval compiled: the nodes live as long as the engine.
struct CodeUnit {
    std::vector<std::unique_ptr<Expr>> exprs;
    std::vector<std::unique_ptr<Stmt>> stmts;
    std::vector<std::unique_ptr<Procedure>> procs;
    std::vector<std::unique_ptr<ClassDef>> classes;
    Procedure* main = nullptr;  // the top-level statements
    bool optionExplicit = false;
    bool shared = false;  // compiled for many engines (Program)
    // Shared code's global names, which each engine points at its own slots before it runs the
    // code, and the table they point into now (Globals::bindShared).
    std::vector<NameExpr*> globalNames;
    mutable const Globals* boundTo = nullptr;

    // The room the nodes take, charged to the compiling engine while they are made, so that a
    // text too large for the engine's memory is refused before it has taken it all. Each node
    // counts with what comes with it: its heap block, its place in the unit's list and the lists
    // and names it holds (on average).
    MemoryCharge memory;
    std::size_t bytes = 0;
    static constexpr std::size_t kNodeExtraBytes = 64;
    // A procedure's or class's name in the engine's global table.
    static constexpr std::size_t kNameEntryBytes = 256;
    static constexpr std::size_t kChargeStep = 64 * 1024;
    void count(std::size_t nodeBytes) {
        bytes += nodeBytes + kNodeExtraBytes;
        if (bytes - memory.bytes() >= kChargeStep) {
            chargeWork((bytes - memory.bytes()) * kUnitsPerNodeByte);
            memory.set(bytes);
        }
    }

    template <class T, class... A>
    T* expr(A&&... a) {
        count(sizeof(T));
        auto p = std::make_unique<T>(std::forward<A>(a)...);
        T* r = p.get();
        exprs.push_back(std::move(p));
        return r;
    }
    template <class T, class... A>
    T* stmt(A&&... a) {
        count(sizeof(T));
        auto p = std::make_unique<T>(std::forward<A>(a)...);
        T* r = p.get();
        stmts.push_back(std::move(p));
        return r;
    }
};

}  // namespace quorvel::vbs
