#include "vbscript/ObjectRegistry.h"

namespace quorvel::vbs {

OwnedObject::~OwnedObject() {
    if (registry_) registry_->remove(this);
}

ObjectRegistry::~ObjectRegistry() {
    for (OwnedObject* o = head_; o;) {
        OwnedObject* next = o->next_;
        o->registry_ = nullptr;
        o->prev_ = o->next_ = nullptr;
        o = next;
    }
}

void ObjectRegistry::add(OwnedObject* o) noexcept {
    o->registry_ = this;
    o->prev_ = nullptr;
    o->next_ = head_;
    if (head_) head_->prev_ = o;
    head_ = o;
    ++count_;
}

void ObjectRegistry::remove(OwnedObject* o) noexcept {
    if (o->prev_) o->prev_->next_ = o->next_;
    else head_ = o->next_;
    if (o->next_) o->next_->prev_ = o->prev_;
    o->registry_ = nullptr;
    o->prev_ = o->next_ = nullptr;
    --count_;
}

void ObjectRegistry::breakCycles() {
    // Every object is held while the others are emptied, so none is freed half-way through.
    std::vector<Variant> held;
    held.reserve(count_);
    for (OwnedObject* o = head_; o; o = o->next_) {
        if (o->refCount() > 0) held.push_back(Variant::object(o));
    }
    std::vector<Variant> contents;
    for (Variant& v : held) static_cast<OwnedObject*>(v.rawObject())->dropContents(contents);
    // Released one by one from a vector nobody else can reach.
    while (!contents.empty()) contents.pop_back();
    while (!held.empty()) held.pop_back();
}

}  // namespace quorvel::vbs
