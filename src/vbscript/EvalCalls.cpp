// Calls and frames: arguments, script procedures, built-ins, members of objects, call statements.
#include <new>

#include "vbscript/Builtins.h"
#include "vbscript/ErrObject.h"
#include "vbscript/Evaluator.h"
#include "vbscript/NativeStack.h"

namespace quorvel::vbs {

namespace {

struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) {
        if (++depth > kMaxCallDepth) {
            --depth;
            raise(err::OutOfStackSpace);
        }
    }
    ~DepthGuard() { --depth; }
};

// A script procedure's frame while it runs: its slots come from the interpreter's stack, and go
// back emptied however the call ends.
struct CallFrame : Frame {
    VariantStack& stack;
    CallFrame(VariantStack& s, const Procedure* p, ClassInstance* instance) : stack(s) {
        me = instance;
        proc = p;
        locals = s.push(static_cast<std::size_t>(p->numLocals));
    }
    CallFrame(const CallFrame&) = delete;
    CallFrame& operator=(const CallFrame&) = delete;
    ~CallFrame() { stack.pop(locals, static_cast<std::size_t>(proc->numLocals)); }
};

}  // namespace

const Variant Evaluator::kMissingArgument = Variant::errorValue(static_cast<std::int32_t>(0x80020004));

// Arguments of a call to script code: plain variables go by reference.
int Evaluator::evalArgs(Interp& in, const std::vector<Expr*>& args, Frame& f, Variant* out, ElementArg* elements) {
    int elementCount = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Expr* a = args[i];
        if (!a) {
            out[i] = kMissingArgument;
            continue;
        }
        if (a->kind == ExprKind::Name) {
            auto* n = static_cast<const NameExpr*>(a);
            if (n->where == NameKind::Global && n->global->isPlainVariable()) {
                out[i] = Variant::ref(&n->global->value);
                continue;
            }
            if (n->where == NameKind::Local || n->where == NameKind::Field ||
                (n->where == NameKind::Global && n->global->isVariable() && !n->global->isConst())) {
                out[i] = Variant::ref(storage(in, n, f, true));
                continue;
            }
        }
        if (elements && elementCount < kMaxElementArgs && elementArg(in, a, f, elements[elementCount])) {
            ElementArg& e = elements[elementCount++];
            e.param = static_cast<int>(i);
            out[i] = elementValue(e, f);
            continue;
        }
        out[i] = in.eval(a, f);
    }
    return elementCount;
}

const Variant& Evaluator::elementValue(const ElementArg& e, Frame& f) {
    const Variant* holder = variableOf(e.array, f);
    long off = holder && holder->isArray() ? holder->rawArray()->readOffset(e.idx, e.count) : -1;
    if (off < 0) raise(err::SubscriptOutOfRange);
    return holder->rawArray()->items[static_cast<std::size_t>(off)];
}

// Member `entry` of a script instance called with a call site's arguments. An array element
// handed to a ByRef parameter goes as a link to a copy that is written back after the call, as
// Sub and Function calls do.
Variant Evaluator::invokeEntry(Interp& in, ClassInstance* ci, int entry, Invoke kind, const std::vector<Expr*>& args,
                               const Variant* extra, bool inside, Frame& f) {
    std::size_t n = args.size() + (extra ? 1 : 0);
    std::size_t spare = std::min<std::size_t>(args.size(), kMaxElementArgs);
    StackScope buf(in.stack_, n + spare);
    ElementArg elements[kMaxElementArgs];
    int elementCount = evalArgs(in, args, f, buf.base, elements);
    if (extra) buf.base[args.size()] = *extra;
    for (int k = 0; k < elementCount; ++k) {
        Variant& copy = buf.base[n + static_cast<std::size_t>(k)];
        copy = std::move(buf.base[elements[k].param]);
        buf.base[elements[k].param] = Variant::ref(&copy);
    }
    Variant result;
    Variant keep = Variant::object(ci);  // the instance lives until its method returns
    if (!ci->invokeEntry(entry, kind, buf.base, static_cast<int>(n), result, inside)) raise(err::NoSuchMember);
    if (elementCount > 0) {
        const Procedure* p = ci->procedureFor(entry, kind);
        for (int k = 0; k < elementCount; ++k) {
            auto param = static_cast<std::size_t>(elements[k].param);
            if (p && param < p->params.size() && !p->params[param].byVal)
                writeBack(elements[k], buf.base[n + static_cast<std::size_t>(k)], f);
        }
    }
    return result;
}

void Evaluator::evalValues(Interp& in, const std::vector<Expr*>& args, Frame& f, Variant* out) {
    for (std::size_t i = 0; i < args.size(); ++i) out[i] = args[i] ? in.eval(args[i], f) : kMissingArgument;
}

Variant Evaluator::callBuiltin(Interp& in, int index, const std::vector<Expr*>& args, Frame& f) {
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

Variant Evaluator::callMember(Interp& in, const MemberExpr* m, Invoke kind, const std::vector<Expr*>& args, Frame& f,
                              const Variant* extra) {
    return callMemberOn(in, m, memberObject(in, m, f), kind, args, f, extra);
}

// A member of a script class instance seen at this place before, reached without the general
// call: a variable member read or written in place, or a method or Property Get whose arguments
// go straight into its frame. False when the general call must take it (another object, a
// first sight, a private member from outside, a wrong argument count, an error to raise).
bool Evaluator::cachedMember(Interp& in, const MemberExpr* m, const Variant& obj, Invoke kind,
                             const std::vector<Expr*>& args, Frame& f, const Variant* extra, Variant& result) {
    // A site that never met a script class (a Dictionary's, most often) is told at once.
    if (!m->cacheClass || !obj.isObject() || !obj.rawObject()) return false;
    ClassInstance* ci = obj.rawObject()->scriptInstance();
    if (!ci || m->cacheClass != ci->def) return false;
    const ClassMember& cm = ci->def->members[static_cast<std::size_t>(m->cacheEntry)];
    const bool inside = f.me == ci;
    if (!cm.isPublic && !inside) return false;
    if (cm.field >= 0) {
        if (!args.empty()) return false;
        Variant& field = ci->fields[static_cast<std::size_t>(cm.field)];
        if (!extra) {
            result = field;
            return true;
        }
        if (kind == Invoke::Set && !extra->deref().isObject()) return false;
        field = extra->deref();  // obj keeps the instance while the old value goes
        return true;
    }
    if (extra || (kind != Invoke::Get && kind != Invoke::Call)) return false;
    const Procedure* p = cm.get;
    if (!p || (!p->isPublic && !inside) || args.size() != p->arity || !ci->madeBy(in)) return false;
    result = callMethod(in, p, ci, args, f);
    return true;
}

Variant Evaluator::callMemberOn(Interp& in, const MemberExpr* m, Variant obj, Invoke kind,
                                const std::vector<Expr*>& args, Frame& f, const Variant* extra) {
    if (obj.isRef()) obj = Variant(obj.deref());
    if (obj.isObject() && obj.rawObject()) {
        if (Dictionary* d = obj.rawObject()->dictionary()) {
            Variant result;
            if (dictionaryMember(in, *d, Dictionary::memberOf(m->name), kind, args, f, extra, result)) return result;
        }
    }
    const Variant& o = obj.deref();
    if (o.isObject() && o.rawObject()) {
        if (ClassInstance* ci = o.rawObject()->scriptInstance()) {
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
            return invokeEntry(in, ci, entry, kind, args, extra, f.me == ci, f);
        }
    }
    std::size_t n = args.size() + (extra ? 1 : 0);
    StackScope buf(in.stack_, n);
    evalArgs(in, args, f, buf.base);
    if (extra) buf.base[args.size()] = *extra;
    return in.invokeMember(obj, kind, m->name, buf.base, static_cast<int>(n), false);
}

Variant Evaluator::memberNode(Interp& in, const Expr* e, Frame& f) {
    auto* m = static_cast<const MemberExpr*>(e);
    // Reading a variable member runs no script code, so an object that a variable holds is read
    // where it is, without a reference taken for the call.
    const ClassMember* seen = m->cacheClass ? &m->cacheClass->members[static_cast<std::size_t>(m->cacheEntry)] : nullptr;
    if (seen && seen->field >= 0 && m->object) {
        const Variant* held = declaredVariable(m->object, f);
        if (held && held->isObject() && held->rawObject()) {
            ClassInstance* ci = held->rawObject()->scriptInstance();
            if (ci && m->cacheClass == ci->def && (seen->isPublic || f.me == ci))
                return ci->fields[static_cast<std::size_t>(seen->field)];
        }
    }
    return memberGeneral(in, m, f);
}

// Out of line, so that the field read above saves no registers for it.
Variant Evaluator::memberGeneral(Interp& in, const MemberExpr* m, Frame& f) {
    static const std::vector<Expr*> none;
    // A Property Get (or a method without arguments) read through a variable, as a call takes it.
    const Variant* held;
    if (const Procedure* p = m->cacheClass ? siteMethod(in, m, 0, f, held) : nullptr) {
        Variant keep = *held;  // the instance lives until its method returns
        return callMethod(in, p, keep.rawObject()->scriptInstance(), none, f);
    }
    Variant obj = memberObject(in, m, f);
    Variant result;
    if (cachedMember(in, m, obj, Invoke::Get, none, f, nullptr, result)) return result;
    return callMemberOn(in, m, std::move(obj), Invoke::Get, none, f, nullptr);
}

// The method or Property Get a call site met last, when a variable holds an instance of the same
// class and the call may go to it as cachedMember would take it; nullptr otherwise. The variable
// is only read, so declining leaves nothing done.
const Procedure* Evaluator::siteMethod(Interp& in, const MemberExpr* m, std::size_t argc, Frame& f,
                                      const Variant*& held) {
    const ClassDef* cls = m->cacheClass;
    if (!cls || !m->object) return nullptr;
    held = declaredVariable(m->object, f);
    if (!held || !held->isObject() || !held->rawObject()) return nullptr;
    ClassInstance* ci = held->rawObject()->scriptInstance();
    if (!ci || ci->def != cls || !ci->madeBy(in)) return nullptr;
    const ClassMember& cm = cls->members[static_cast<std::size_t>(m->cacheEntry)];
    const Procedure* p = cm.get;
    if (cm.field >= 0 || !p || argc != p->arity) return nullptr;
    if ((!cm.isPublic || !p->isPublic) && f.me != ci) return nullptr;
    return p;
}

Variant Evaluator::memberCallNode(Interp& in, const Expr* e, Frame& f) {
    auto* c = static_cast<const CallExpr*>(e);
    auto* m = static_cast<const MemberExpr*>(c->target);
    const Variant* held;
    if (const Procedure* p = m->cacheClass ? siteMethod(in, m, c->args.size(), f, held) : nullptr) {
        Variant keep = *held;  // the instance lives until its method returns
        return callMethod(in, p, keep.rawObject()->scriptInstance(), c->args, f);
    }
    Variant obj = memberObject(in, m, f);
    Variant result;
    if (cachedMember(in, m, obj, Invoke::Get, c->args, f, nullptr, result)) return result;
    return callMemberOn(in, m, std::move(obj), Invoke::Get, c->args, f, nullptr);
}

Flow Evaluator::memberCallStmt(Interp& in, const Stmt* s, Frame& f) {
    auto* c = static_cast<const CallStmt*>(s);
    auto* m = static_cast<const MemberExpr*>(c->callee);
    const Variant* held;
    if (const Procedure* p = m->cacheClass ? siteMethod(in, m, c->args.size(), f, held) : nullptr) {
        Variant keep = *held;  // the instance lives until its method returns
        callMethod(in, p, keep.rawObject()->scriptInstance(), c->args, f);
        return Flow::Normal;
    }
    Variant obj = memberObject(in, m, f);
    Variant result;
    if (!cachedMember(in, m, obj, Invoke::Call, c->args, f, nullptr, result))
        callMemberOn(in, m, std::move(obj), Invoke::Call, c->args, f, nullptr);
    return Flow::Normal;
}

// The value first, then the object, as the general assignment takes them.
Flow Evaluator::assignMemberStmt(Interp& in, const Stmt* s, Frame& f) {
    static const std::vector<Expr*> none;
    auto* a = static_cast<const AssignStmt*>(s);
    auto* m = static_cast<const MemberExpr*>(a->target);
    Variant value = in.eval(a->value, f);
    if (a->isSet) {
        if (!value.isObject()) raise(err::ObjectRequired);
    } else if (value.isObject()) {
        value = defaultValue(value);
    }
    const Invoke kind = a->isSet ? Invoke::Set : Invoke::Let;
    Variant obj = memberObject(in, m, f);
    Variant ignored;
    if (!cachedMember(in, m, obj, kind, none, f, &value, ignored))
        callMemberOn(in, m, std::move(obj), kind, none, f, &value);
    return Flow::Normal;
}

const Variant* Evaluator::declaredVariable(const Expr* a, Frame& f) {
    if (a->kind != ExprKind::Name) return nullptr;
    auto* n = static_cast<const NameExpr*>(a);
    if (n->where == NameKind::Local) return &f.locals[n->index].deref();
    if (n->where == NameKind::Global && n->global->isDeclaredVariable()) return &n->global->value;
    return nullptr;
}

bool Evaluator::dictionaryMember(Interp& in, Dictionary& d, Dictionary::Member member, Invoke kind,
                                 const std::vector<Expr*>& args, Frame& f, const Variant* extra, Variant& result) {
    using Member = Dictionary::Member;
    bool write = kind == Invoke::Let || kind == Invoke::Set;
    if (write != (extra != nullptr)) return false;
    std::size_t wanted = member == Member::Add ? 2 : member == Member::Count ? 0 : 1;
    if (member == Member::Other || (write && member != Member::Item) || args.size() != wanted) return false;
    for (const Expr* a : args) {
        if (!a) return false;
    }
    // As in the general call, a variable passed goes by reference and is read once every
    // argument has been evaluated; a key that is a variable alone is simply read where it is.
    Variant v[2];
    const Variant* key = args.size() == 1 ? declaredVariable(args[0], f) : nullptr;
    if (!key) {
        evalArgs(in, args, f, v);
        key = &v[0].deref();
    }
    switch (member) {
    case Member::Item:
        if (write) d.setItem(*key, extra->deref());
        else result = d.item(*key);
        return true;
    case Member::Exists: result = Variant::boolean(d.exists(*key)); return true;
    case Member::Add: d.add(*key, v[1].deref()); return true;
    case Member::Remove: d.remove(*key); return true;
    case Member::Count: result = Variant::longValue(d.count()); return true;
    case Member::Other: break;
    }
    return false;
}

// `target(args)` read as a value: a call, an element or a default member.
Variant Evaluator::call(Interp& in, const CallExpr* c, Frame& f, Invoke kind) {
    const Expr* t = c->target;
    if (t->kind == ExprKind::Name) {
        auto* n = static_cast<const NameExpr*>(t);
        switch (n->where) {
        case NameKind::Global: {
            GlobalSlot& s = (*n->global);
            if (s.proc()) return callProc(in, s.proc(), nullptr, c->args, f);
            if (s.cls()) raise(err::TypeMismatch);
            if (!s.declared()) {
                if (n->strict) throw ScriptError(err::VariableUndefined, errorDescription(err::VariableUndefined));
                throw ScriptError(err::TypeMismatch, errorDescription(err::TypeMismatch));
            }
            return indexValue(in, s.value, c->args, f);
        }
        case NameKind::Local: return indexValue(in, f.locals[n->index].deref(), c->args, f);
        case NameKind::Field: return indexValue(in, f.me->fields[static_cast<std::size_t>(n->index)], c->args, f);
        case NameKind::Builtin: return callBuiltin(in, n->index, c->args, f);
        case NameKind::Method: return invokeEntry(in, f.me, n->index, kind, c->args, nullptr, true, f);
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

bool Evaluator::elementArg(Interp& in, const Expr* a, Frame& f, ElementArg& out) {
    const NameExpr* n = elementTarget(a);
    if (!n) return false;
    auto* c = static_cast<const CallExpr*>(a);
    const Variant* v = variableOf(n, f);
    if (!v || !v->isArray()) return false;
    out.array = n;
    out.count = c->args.size();
    indexes(in, n, c->args, f, out.idx);
    return true;
}

void Evaluator::writeBack(const ElementArg& e, const Variant& value, Frame& f) {
    Variant* holder = const_cast<Variant*>(variableOf(e.array, f));
    if (!holder || !holder->isArray()) return;
    ArrayData* a = holder->mutableArray();
    long off = a->offset(e.idx, e.count);
    if (off >= 0) a->items[static_cast<std::size_t>(off)] = value;
}

// A variable or an array element handed to a ByRef parameter: its link goes in the slot.
// False when the argument is a value after all. Kept apart so a call's usual arguments run
// through a short loop.
bool Evaluator::byRefArg(Interp& in, const Expr* a, Frame& f, Variant& slot, ElementArg* elements, int& elementCount,
                         int param) {
    if (a->kind == ExprKind::Name) {
        auto* n = static_cast<const NameExpr*>(a);
        // A local or a declared global variable, the usual ones, are linked where they are.
        if (n->where == NameKind::Local) {
            slot = Variant::ref(&f.locals[n->index].deref());
            return true;
        }
        if (n->where == NameKind::Global && n->global->isPlainVariable()) {
            slot = Variant::ref(&n->global->value);
            return true;
        }
        if (n->where == NameKind::Field ||
            (n->where == NameKind::Global && n->global->isVariable() && !n->global->isConst())) {
            slot = Variant::ref(storage(in, n, f, true));
            return true;
        }
        return false;
    }
    if (elementCount < kMaxElementArgs && elementArg(in, a, f, elements[elementCount])) {
        ElementArg& e = elements[elementCount++];
        e.param = param;
        slot = elementValue(e, f);
        return true;
    }
    return false;
}

// A call from script code: the arguments go straight into the new frame's slots, and the
// body runs here (the frame needs no more than its slots, the instance and the procedure).
// The hot path keeps little alive across the body, so that it saves and restores little.
// A method (Method) links every variable argument first and copies those of its ByVal
// parameters once all arguments are in, as the general member call does.
// With Linked, every argument is a variable of the caller's and every parameter ByRef (the
// call site and the procedure are checked first): each parameter is linked to its variable.
template <bool Method, bool Linked>
Variant Evaluator::callScript(Interp& in, const Procedure* p, ClassInstance* me, const std::vector<Expr*>& args,
                              Frame& f) {
    const std::size_t argc = args.size();
    if (argc != p->arity) [[unlikely]] raise(err::WrongArgCount);
    if (!NativeStack::hasRoom(in.depth_)) [[unlikely]] {
        return NativeStack::onNewSegment([&] { return callScript<Method, Linked>(in, p, me, args, f); });
    }
    DepthGuard depth(in.depth_);
    in.tick();
    CallFrame callee(in.stack_, p, me);
    Variant* locals = callee.locals;
    ElementArg elements[kMaxElementArgs];
    int elementCount = 0;
    const Param* params = p->params.data();
    const Param* param = params;
    Variant* slot = locals + 1;
    Expr* const* argv = args.data();
    Expr* const* argEnd = argv + argc;
    // The slots are fresh, so nothing they hold needs releasing as the arguments go in.
    for (Expr* const* at = argv; at != argEnd; ++at, ++param, ++slot) {
        const Expr* a = *at;
        if constexpr (Linked) {
            slot->takeOverPlain(Variant::ref(&f.locals[static_cast<const NameExpr*>(a)->index].deref()));
            continue;
        }
        if (!a) continue;
        bool byRef = Method || !param->byVal;
        switch (a->bind) {
        case ArgBind::Literal: slot->takeOverPlain(Variant(static_cast<const LiteralExpr*>(a)->value)); continue;
        case ArgBind::Local: {
            Variant& v = f.locals[static_cast<const NameExpr*>(a)->index].deref();
            slot->takeOverPlain(byRef ? Variant::ref(&v) : Variant(v));
            continue;
        }
        case ArgBind::Global: {
            GlobalSlot* g = static_cast<const NameExpr*>(a)->global;
            if (byRef && g->isPlainVariable()) {
                slot->takeOverPlain(Variant::ref(&g->value));
                continue;
            }
            break;
        }
        case ArgBind::Temporary: slot->takeOverPlain(in.eval(a, f)); continue;
        case ArgBind::WholeTemporary: {
            WholeValue w = a->whole(a, f);
            if (w.kind != kNotWhole) slot->setWholeOverPlain(w.kind != 0, w.v);
            else slot->takeOverPlain(in.eval(a, f));
            continue;
        }
        case ArgBind::Element:
            // A call of a procedure or of an object's default member is a temporary.
            byRef = byRef && holdsArray(static_cast<const NameExpr*>(static_cast<const CallExpr*>(a)->target), f);
            break;
        case ArgBind::General: break;
        }
        if (byRef && (a->kind == ExprKind::Name || a->kind == ExprKind::Call) &&
            byRefArg(in, a, f, *slot, elements, elementCount, static_cast<int>(at - argv)))
            continue;
        if (a->whole) {
            WholeValue w = a->whole(a, f);
            if (w.kind != kNotWhole) {
                slot->setWholeOverPlain(w.kind != 0, w.v);
                continue;
            }
        }
        slot->takeOverPlain(in.eval(a, f));
    }
    if constexpr (Method) {
        if (p->anyByVal) {
            for (std::size_t i = 0; i < argc; ++i) {
                if (params[i].byVal && locals[i + 1].isRef()) locals[i + 1] = Variant(locals[i + 1].deref());
            }
        }
    }
    int callerLine = in.line;
    // A fresh frame is not under On Error Resume Next: a body of one statement runs alone.
    if (const Stmt* st = p->only) {
        in.line = st->line;
        st->fn(in, st, callee);
    } else {
        in.execBlock(p->body, callee);
    }
    // An error the caller raises after the call belongs to the caller's line.
    in.line = callerLine;
    for (int k = 0; k < elementCount; ++k) {
        if (Method && params[elements[k].param].byVal) continue;
        writeBack(elements[k], callee.locals[elements[k].param + 1].deref(), f);
    }
    if (!p->hasResult()) return Variant();
    return std::move(callee.locals[0].deref());
}

template Variant Evaluator::callScript<false, false>(Interp&, const Procedure*, ClassInstance*,
                                                     const std::vector<Expr*>&, Frame&);
template Variant Evaluator::callScript<true, false>(Interp&, const Procedure*, ClassInstance*,
                                                    const std::vector<Expr*>&, Frame&);
template Variant Evaluator::callScript<false, true>(Interp&, const Procedure*, ClassInstance*,
                                                    const std::vector<Expr*>&, Frame&);

const Expr* Evaluator::answeredTest(const Procedure* p) {
    if (p->kind != ProcKind::Function || p->cls || !p->only || p->only->kind != StmtKind::Assign) return nullptr;
    auto* a = static_cast<const AssignStmt*>(p->only);
    if (a->isSet || a->target->kind != ExprKind::Name) return nullptr;
    auto* t = static_cast<const NameExpr*>(a->target);
    if (t->where != NameKind::Local || t->index != 0) return nullptr;
    return a->value->test ? a->value : nullptr;
}

bool Evaluator::inlineAnswer(Interp& in, const CallExpr* c, Frame& f, bool& answer) {
    // Under On Error Resume Next an error inside the call must go on in the caller as a real call's
    // does: the ordinary call takes it.
    const Procedure* p = c->inlined;
    if (f.resumeNext || static_cast<const NameExpr*>(c->target)->global->proc() != p || in.depth_ >= kMaxCallDepth)
        return false;
    in.tick();
    // The function's slots hold only links and Empty, which need no release: they are made in
    // place here and left as they are.
    alignas(Variant) unsigned char room[kMaxInlineLocals * sizeof(Variant)];
    Variant* locals = reinterpret_cast<Variant*>(room);
    const std::size_t n = static_cast<std::size_t>(p->numLocals);
    new (locals) Variant();
    std::size_t k = 1;
    for (const Expr* a : c->args)
        new (locals + k++) Variant(Variant::ref(&f.locals[static_cast<const NameExpr*>(a)->index].deref()));
    for (; k < n; ++k) new (locals + k) Variant();
    Frame g;
    g.locals = locals;
    g.proc = p;
    const Expr* test = static_cast<const AssignStmt*>(p->only)->value;
    const int t = test->test(test, g);
    if (t < 0) return false;
    answer = t != 0;
    return true;
}

void Evaluator::callStmt(Interp& in, const CallStmt* s, Frame& f) {
    const Expr* c = s->callee;
    if (c->kind == ExprKind::Name) {
        auto* n = static_cast<const NameExpr*>(c);
        switch (n->where) {
        case NameKind::Global: {
            GlobalSlot& g = (*n->global);
            if (g.proc()) {
                callProc(in, g.proc(), nullptr, s->args, f);
                return;
            }
            if (g.declared() && g.value.isObject() && g.value.rawObject()) {
                Variant obj = g.value;
                StackScope buf(in.stack_, s->args.size());
                evalArgs(in, s->args, f, buf.base);
                in.invokeMember(obj, Invoke::Call, std::string(), buf.base, static_cast<int>(s->args.size()), false);
                return;
            }
            if (!g.declared() && n->strict) throw ScriptError(err::VariableUndefined, errorDescription(err::VariableUndefined));
            throw ScriptError(err::TypeMismatch, errorDescription(err::TypeMismatch));
        }
        case NameKind::Builtin: callBuiltin(in, n->index, s->args, f); return;
        case NameKind::Method: invokeEntry(in, f.me, n->index, Invoke::Call, s->args, nullptr, true, f); return;
        default: {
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
    Variant v = in.eval(c, f);
    if (!s->args.empty()) indexValue(in, v, s->args, f);
}
Variant Interp::callProc(const Procedure* p, ClassInstance* me, Variant* args, int argc) {
    if (static_cast<std::size_t>(argc) != p->params.size()) raise(err::WrongArgCount);
    if (!NativeStack::hasRoom(depth_)) {
        return NativeStack::onNewSegment([&] { return callProc(p, me, args, argc); });
    }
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
    int callerLine = line;
    Variant result = runFrame(p, me, locals.base);
    line = callerLine;
    return result;
}

Variant Interp::runFrame(const Procedure* p, ClassInstance* me, Variant* locals) {
    // Only Eval and Execute look at the current frame, and the built-in call sets it for them.
    Frame f;
    f.locals = locals;
    f.me = me;
    f.proc = p;
    execBlock(p->body, f);
    if (p->hasResult()) return std::move(locals[0].deref());
    return Variant();
}

Variant Interp::invokeMember(const Variant& target, Invoke kind, const std::string& name, Variant* args, int argc,
                             bool fromInside) {
    const Variant& t = target.deref();
    if (!t.isObject() || !t.rawObject()) raise(err::ObjectRequired);
    Object* o = t.rawObject();
    Variant keep = t;
    Variant result;
    if (ClassInstance* ci = o->scriptInstance()) {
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
