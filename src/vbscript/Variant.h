#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vbscript/Limits.h"
#include "vbscript/MemoryAccount.h"
#include "vbscript/ReadMark.h"

namespace quorvel::vbs {

// VBScript's subtype codes, as VarType reports them.
enum class VarType : std::uint16_t {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Object = 9,
    Error = 10,
    Boolean = 11,
    Byte = 17,
    Array = 8204,  // vbArray + vbVariant: every script array holds variants
    Ref = 0x4000,  // internal: a by-reference parameter pointing at the caller's variable
};

// Intrusive reference count: strings, arrays and objects are shared between variants without
// a separate control block, which keeps a Variant at 16 bytes.
class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted() = default;
    void retain() noexcept { ++refs_; }
    void release() noexcept {
        if (--refs_ == 0) lastRelease();
    }
    int refCount() const noexcept { return refs_; }

protected:
    // Called when the last reference goes. The default disposes of the object without nesting:
    // a release that comes while another object is being disposed of waits in a list the outer
    // call empties, so freeing a long chain (a linked list of objects, arrays inside arrays) runs
    // as a loop instead of one native stack frame per link.
    virtual void lastRelease() noexcept;
    // Frees the object; script classes run Class_Terminate first.
    virtual void dispose() noexcept { delete this; }

private:
    int refs_ = 0;
};

// Strings are UTF-16, as VBScript's Len, Mid and InStr count UTF-16 units.
struct StringData final : RefCounted {
    explicit StringData(std::u16string t) : text(std::move(t)), room(std::min(text.capacity(), kMaxStringLength)) {}
    std::u16string text;
    MemoryCharge memory;
    // Units the text may reach in place: its capacity, at most the longest string. Appends
    // within it need neither a length check nor a new charge.
    std::size_t room = 0;

    static std::size_t bytesFor(std::size_t capacity) noexcept {
        return sizeof(StringData) + 2 * kHeapBlockBytes + (capacity + 1) * sizeof(char16_t);
    }

protected:
    void lastRelease() noexcept override { delete this; }  // holds nothing that could nest
};

class Object;
struct ArrayData;

class Variant {
public:
    Variant() noexcept : type_(VarType::Empty) { u_.i64 = 0; }
    Variant(const Variant& o) noexcept : type_(o.type_), u_(o.u_) { retainPayload(); }
    Variant(Variant&& o) noexcept : type_(o.type_), u_(o.u_) { o.type_ = VarType::Empty; }
    Variant& operator=(const Variant& o) noexcept {
        if (this != &o) {
            Variant tmp(o);
            swap(tmp);
        }
        return *this;
    }
    // The old value is released only once the new one is in place: releasing it may run a
    // Class_Terminate that resizes the array or dictionary holding this very variant.
    Variant& operator=(Variant&& o) noexcept {
        if (this != &o) {
            Variant old;
            old.type_ = type_;
            old.u_ = u_;
            type_ = o.type_;
            u_ = o.u_;
            o.type_ = VarType::Empty;
        }
        return *this;
    }
    ~Variant() { releasePayload(); }
    void swap(Variant& o) noexcept {
        std::swap(type_, o.type_);
        std::swap(u_, o.u_);
    }

    // Construction of each subtype.
    static Variant null() { Variant v; v.type_ = VarType::Null; return v; }
    static Variant boolean(bool b) { Variant v; v.type_ = VarType::Boolean; v.u_.i32 = b ? -1 : 0; return v; }
    static Variant byte(std::uint8_t b) { Variant v; v.type_ = VarType::Byte; v.u_.i32 = b; return v; }
    static Variant integer(std::int16_t i) { Variant v; v.type_ = VarType::Integer; v.u_.i32 = i; return v; }
    static Variant longValue(std::int32_t i) { Variant v; v.type_ = VarType::Long; v.u_.i32 = i; return v; }
    static Variant singleValue(float f) { Variant v; v.type_ = VarType::Single; v.u_.d = f; return v; }
    static Variant doubleValue(double d) { Variant v; v.type_ = VarType::Double; v.u_.d = d; return v; }
    // Currency is held scaled by 10 000, as VBScript holds it.
    static Variant currencyScaled(std::int64_t c) { Variant v; v.type_ = VarType::Currency; v.u_.i64 = c; return v; }
    static Variant date(double d) { Variant v; v.type_ = VarType::Date; v.u_.d = d; return v; }
    static Variant errorValue(std::int32_t code) { Variant v; v.type_ = VarType::Error; v.u_.i32 = code; return v; }
    static Variant string(std::u16string s);
    static Variant fromUtf8(std::string_view s);
    static Variant object(Object* o);  // nullptr is Nothing
    static Variant nothing() { return object(nullptr); }
    static Variant array(ArrayData* a);
    // An array with the given (lower, upper) bounds per dimension, first index fastest.
    static Variant newArray(const std::vector<std::pair<int, int>>& bounds);
    static Variant ref(Variant* target) { Variant v; v.type_ = VarType::Ref; v.u_.ref = target; return v; }

    VarType type() const noexcept { return type_; }
    bool isEmpty() const noexcept { return type_ == VarType::Empty; }
    bool isNull() const noexcept { return type_ == VarType::Null; }
    bool isString() const noexcept { return type_ == VarType::String; }
    bool isObject() const noexcept { return type_ == VarType::Object; }
    bool isArray() const noexcept { return type_ == VarType::Array; }
    bool isRef() const noexcept { return type_ == VarType::Ref; }

    // Raw payloads; valid only for the matching subtype.
    std::int32_t rawInt() const noexcept { return u_.i32; }
    double rawDouble() const noexcept { return u_.d; }
    std::int64_t rawCurrency() const noexcept { return u_.i64; }
    const std::u16string& rawString() const noexcept { return u_.s->text; }
    Object* rawObject() const noexcept { return u_.o; }
    ArrayData* rawArray() const noexcept { return u_.a; }

    // Stores an Integer (isLong false) or a Long in place, without a temporary variant. The
    // payload goes in one 8-byte store (upper half zero, as a fresh variant has it): a 4-byte
    // store over an 8-byte one would make the next 8-byte read of the variable wait for both,
    // which a loop counter pays every turn.
    void setWhole(bool isLong, std::int32_t i) noexcept {
        if (counted(type_)) [[unlikely]] {
            replaceWithWhole(isLong, i);
            return;
        }
        setWholeOverPlain(isLong, i);
    }

    // setWhole over a value known to hold no counted payload, such as a fresh frame slot.
    void setWholeOverPlain(bool isLong, std::int32_t i) noexcept {
        type_ = isLong ? VarType::Long : VarType::Integer;
        u_.i64 = static_cast<std::int64_t>(static_cast<std::uint32_t>(i));
    }

    // Move assignment over a value known to hold no counted payload, such as a fresh frame slot.
    void takeOverPlain(Variant&& o) noexcept {
        type_ = o.type_;
        u_ = o.u_;
        o.type_ = VarType::Empty;
    }

    // Empties the variant; as with assignment, the old value is released once it has left.
    void clear() noexcept {
        if (counted(type_)) {
            Variant old(std::move(*this));
        } else {
            type_ = VarType::Empty;
        }
    }

    // Follows a by-reference link.
    const Variant& deref() const noexcept { return type_ == VarType::Ref ? *u_.ref : *this; }
    Variant& deref() noexcept { return type_ == VarType::Ref ? *u_.ref : *this; }

    // The text of a string this variant alone owns (to append in place), else nullptr.
    std::u16string* uniqueString() noexcept {
        return type_ == VarType::String && u_.s->refCount() == 1 ? &u_.s->text : nullptr;
    }
    // Appends to the text uniqueString() gave; "Out of string space" past the longest string.
    void appendToUniqueString(std::u16string_view piece) {
        StringData* d = u_.s;
        if (d->text.size() + piece.size() > d->room) growString(d->text.size() + piece.size());
        d->text.append(piece);
    }
    // An array that this variant alone owns, copied first when it is shared (arrays are values).
    inline ArrayData* mutableArray();

    // Conversions for the host (the script's own conversions live in Convert.h).
    std::string toUtf8() const;  // the text VBScript's CStr gives; raises on objects and arrays
    double toDouble() const;
    std::int32_t toInt32() const;

    // Element access for the host: indexes as the script writes them.
    Variant& at(std::initializer_list<int> index);
    const Variant& at(std::initializer_list<int> index) const;

private:
    // setWhole over a counted payload, which is released after the write, as assignment does.
    void replaceWithWhole(bool isLong, std::int32_t i) noexcept;
    // Only strings, objects and arrays hold a counted payload; the test keeps copies of numbers
    // free of calls.
    static bool counted(VarType t) noexcept {
        // Numbers, the bulk of what is copied and dropped, are below String: one compare.
        static_assert(static_cast<int>(VarType::Object) == static_cast<int>(VarType::String) + 1);
        return t >= VarType::String && (t <= VarType::Object || t == VarType::Array);
    }
    void retainPayload() const noexcept {
        if (counted(type_)) retainSlow();
    }
    void releasePayload() noexcept {
        if (counted(type_)) releaseSlow();
        type_ = VarType::Empty;
    }
    ArrayData* unshareArray();
    void growString(std::size_t length);
    void retainSlow() const noexcept;
    void releaseSlow() noexcept;

    VarType type_;
    union Payload {
        std::int32_t i32;
        std::int64_t i64;
        double d;
        StringData* s;
        Object* o;
        ArrayData* a;
        Variant* ref;
    } u_;
};

struct ArrayBound {
    int lower;
    int count;
};

// The bounds of an array's dimensions. A one-dimensional array's bound is also kept in place, so
// that reading an element by one index loads nothing through the list: the loops that walk the
// arrays a script is handed pay that on every element.
class ArrayBounds {
public:
    void push_back(ArrayBound b) {
        all_.push_back(b);
        single_ = all_.size() == 1 ? ArrayBound{all_[0].lower, std::max(all_[0].count, 0)} : ArrayBound{0, 0};
    }
    std::size_t size() const noexcept { return all_.size(); }
    bool empty() const noexcept { return all_.empty(); }
    const ArrayBound* data() const noexcept { return all_.data(); }
    const ArrayBound& operator[](std::size_t k) const noexcept { return all_[k]; }
    auto begin() const noexcept { return all_.begin(); }
    auto end() const noexcept { return all_.end(); }

    // The offset of index i in a one-dimensional array, as an unsigned number that is below
    // singleCount() only when i is within the bounds. An array of any other number of dimensions
    // has a count of 0 here, so one compare rules out both.
    unsigned long singleOffset(std::int32_t i) const noexcept {
        return static_cast<unsigned long>(static_cast<long>(i) - single_.lower);
    }
    unsigned long singleCount() const noexcept { return static_cast<unsigned long>(single_.count); }

private:
    std::vector<ArrayBound> all_;
    ArrayBound single_{0, 0};
};

// A script array: any number of dimensions with any lower bounds, first index fastest in memory.
struct ArrayData final : RefCounted {
    ArrayBounds bounds;
    std::vector<Variant> items;
    int locks = 0;  // a For Each over the array holds it fixed
    bool fixedSize = false;  // declared with Dim a(n): ReDim refuses it
    std::uint8_t readTag = 0;  // set by a host's ReadMarks: its element reads are reported
    MemoryCharge memory;

    // Charges the room for `count` elements; call it before the elements are made.
    void chargeFor(std::size_t count) {
        memory.set(sizeof(ArrayData) + 3 * kHeapBlockBytes + count * sizeof(Variant));  // object, bounds, items
    }

    // Offset of an element, or -1 when an index is outside its bounds. Writes use it as it is;
    // reads go through readOffset, which a host's ReadMarks see.
    long offset(const int* index, std::size_t n) const noexcept {
        // No index names no element, also of an array without dimensions, which holds none.
        if (n == 0 || n != bounds.size()) return -1;
        long off = 0;
        long stride = 1;
        for (std::size_t k = 0; k < n; ++k) {
            long i = static_cast<long>(index[k]) - bounds[k].lower;
            if (i < 0 || i >= bounds[k].count) return -1;
            off += i * stride;
            stride *= bounds[k].count;
        }
        return off;
    }
    long readOffset(const int* index, std::size_t n) const noexcept {
        long off = offset(index, n);
        if (off >= 0) noteRead(off);
        return off;
    }
    void noteRead(long off) const noexcept {
        if (readTag) [[unlikely]]
            noteElementRead(readTag, off);
    }
};

inline ArrayData* Variant::mutableArray() {
    if (type_ != VarType::Array) return nullptr;
    return u_.a->refCount() > 1 ? unshareArray() : u_.a;
}

}  // namespace quorvel::vbs
