/*
 * Implements the non-inline parts of Variant: the retain and release of shared payloads, disposal
 * of released objects without nesting, building strings and arrays with their memory charged,
 * copying a shared array before a write, and the host's conversions and element access. A counted
 * payload is released only after the variant holds its new value, and memory and time-out charges
 * are made before the work they pay for.
 */
#include "vbscript/Variant.h"

#include <algorithm>
#include <memory>

#include "vbscript/Convert.h"
#include "vbscript/Error.h"
#include "vbscript/Limits.h"
#include "vbscript/Object.h"
#include "vbscript/RunCharge.h"

namespace quorvel::vbs {

void RefCounted::lastRelease() noexcept {
    // These are per thread, so each thread drains its own chain. A release made while draining is
    // only queued. Disposing A releases B, which is queued; the loop disposes B, which queues C,
    // and so on, so the native stack never holds more than one dispose.
    thread_local bool draining = false;
    thread_local std::vector<RefCounted*> pending;
    if (draining) {
        pending.push_back(this);
        return;
    }
    draining = true;
    dispose();
    while (!pending.empty()) {
        RefCounted* next = pending.back();
        pending.pop_back();
        next->dispose();
    }
    draining = false;
}

void Variant::retainSlow() const noexcept {
    switch (type_) {
    case VarType::String: u_.s->retain(); break;
    case VarType::Object: if (u_.o) u_.o->retain(); break;
    case VarType::Array: u_.a->retain(); break;
    default: break;
    }
}

void Variant::releaseSlow() noexcept {
    VarType t = type_;
    // The variant is emptied before the release, so code the release runs finds it already empty
    // and cannot release it a second time.
    type_ = VarType::Empty;
    switch (t) {
    case VarType::String: u_.s->release(); break;
    case VarType::Object: if (u_.o) u_.o->release(); break;
    case VarType::Array: u_.a->release(); break;
    default: break;
    }
}

void Variant::replaceWithWhole(bool isLong, std::int32_t i) noexcept {
    // The counted payload moves into old and is released when old goes out of scope, after the new
    // value is written.
    Variant old(std::move(*this));
    type_ = isLong ? VarType::Long : VarType::Integer;
    // Going through uint32 zero-extends, so -1 is stored as 0x00000000FFFFFFFF with the upper half
    // zero.
    u_.i64 = static_cast<std::int64_t>(static_cast<std::uint32_t>(i));
}

Variant Variant::string(std::u16string s) {
    std::unique_ptr<StringData> data(new StringData(std::move(s)));
    // The charge follows capacity, not length, because capacity is what the heap holds.
    data->memory.set(StringData::bytesFor(data->text.capacity()));
    Variant v;
    v.type_ = VarType::String;
    v.u_.s = data.release();
    // A new StringData counts no references, so this retain makes it one. The unique_ptr frees it
    // if anything before the release raises.
    v.u_.s->retain();
    return v;
}

void Variant::growString(std::size_t length) {
    // Grows as the string itself would (doubling), so that appends stay amortised linear. The new
    // room is counted towards the time-out now, for the copy and for the appends that fill it:
    // appendToUniqueString counts nothing itself.
    if (length > kMaxStringLength) raise(err::OutOfStringSpace);
    std::u16string& text = u_.s->text;
    // For example, length 10 over capacity 8 gives max(10, 16) = 16, capped at the longest string.
    std::size_t room = std::min(std::max(length, 2 * text.capacity()), kMaxStringLength);
    chargeWork(room);
    u_.s->memory.set(StringData::bytesFor(std::max(room, text.capacity())));
    text.reserve(room);
    // Room is read back from the real capacity, since reserve may give more than was asked.
    u_.s->room = std::min(text.capacity(), kMaxStringLength);
}

Variant Variant::fromUtf8(std::string_view s) { return string(utf8ToUtf16(s)); }

Variant Variant::object(Object* o) {
    Variant v;
    v.type_ = VarType::Object;
    v.u_.o = o;
    if (o) o->retain();
    return v;
}

Variant Variant::array(ArrayData* a) {
    Variant v;
    v.type_ = VarType::Array;
    v.u_.a = a;
    a->retain();
    return v;
}

Variant Variant::newArray(const std::vector<std::pair<int, int>>& bounds) {
    auto* a = new ArrayData;
    std::size_t total = 1;
    for (auto [lo, hi] : bounds) {
        int count = hi - lo + 1;
        // An upper bound below the lower, as in ReDim a(-1), gives an empty dimension and a total
        // of 0.
        if (count < 0) count = 0;
        a->bounds.push_back({lo, count});
        total *= static_cast<std::size_t>(count);
    }
    // The holder owns the array before it is charged and filled, so if either step raises, the
    // holder's release frees it.
    Variant holder = array(a);
    a->chargeFor(total);
    a->items.resize(total);
    return holder;
}

ArrayData* Variant::unshareArray() {
    // The copy is charged per element before anything is copied.
    chargeWork(u_.a->items.size() * kUnitsPerElement);
    auto* copy = new ArrayData;
    Variant holder = array(copy);
    copy->chargeFor(u_.a->items.size());
    copy->bounds = u_.a->bounds;
    copy->items = u_.a->items;
    copy->fixedSize = u_.a->fixedSize;
    // After the swap this variant holds the copy. The holder takes the original, and when it goes
    // out of scope it drops one of the original's several references.
    swap(holder);  // the shared original goes with the holder
    return copy;
}

std::string Variant::toUtf8() const { return utf16ToUtf8(toText(*this)); }
double Variant::toDouble() const { return vbs::toDouble(*this); }
std::int32_t Variant::toInt32() const { return toLong(*this); }

Variant& Variant::at(std::initializer_list<int> index) {
    // mutableArray copies a shared array first, so a write through the returned reference reaches
    // no other variant.
    ArrayData* a = deref().mutableArray();
    if (!a) raise(err::TypeMismatch);
    long off = a->readOffset(index.begin(), index.size());
    if (off < 0) raise(err::SubscriptOutOfRange);
    return a->items[static_cast<std::size_t>(off)];
}

const Variant& Variant::at(std::initializer_list<int> index) const {
    const Variant& d = deref();
    if (!d.isArray()) raise(err::TypeMismatch);
    long off = d.rawArray()->readOffset(index.begin(), index.size());
    if (off < 0) raise(err::SubscriptOutOfRange);
    return d.rawArray()->items[static_cast<std::size_t>(off)];
}

}  // namespace quorvel::vbs
