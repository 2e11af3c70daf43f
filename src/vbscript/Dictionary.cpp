#include "vbscript/Dictionary.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <random>

#include "vbscript/Convert.h"
#include "vbscript/Error.h"
#include "vbscript/Limits.h"
#include "vbscript/RunCharge.h"

namespace quorvel::vbs {

namespace {

std::uint64_t mix(std::uint64_t h, std::uint64_t w) {
    h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 31);
}

std::uint32_t finish(std::uint64_t h) {
    h *= 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

// Every hash starts from a number drawn once per process: keys cannot be chosen beforehand so
// that their hashes meet and every lookup walks past all of them. The order of a dictionary's
// keys is their order of insertion, so nothing a script sees depends on the number.
std::uint64_t hashSeed() {
    static const std::uint64_t seed = [] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }();
    return seed;
}

// Four UTF-16 units a step; under text comparison each unit is folded first, so keys that
// compare equal hash alike. The length goes in last, so that no choice of a first word makes up
// for another length.
template <bool Fold>
std::uint32_t hashText(const std::u16string& s) {
    const char16_t* p = s.data();
    const std::size_t n = s.size();
    std::uint64_t h = hashSeed();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        std::uint64_t w;
        if constexpr (Fold) {
            w = 0;
            for (std::size_t k = 0; k < 4; ++k) w |= static_cast<std::uint64_t>(foldCase(p[i + k])) << (16 * k);
        } else {
            std::memcpy(&w, p + i, sizeof w);
        }
        h = mix(h, w);
    }
    std::uint64_t w = 0;
    if constexpr (Fold) {
        for (std::size_t k = 0; i + k < n; ++k) w |= static_cast<std::uint64_t>(foldCase(p[i + k])) << (16 * k);
    } else if (n - i >= 2) {
        std::uint32_t pair;
        std::memcpy(&pair, p + i, sizeof pair);
        w = pair;
        if (n - i == 3) w |= static_cast<std::uint64_t>(p[i + 2]) << 32;
    } else if (n - i == 1) {
        w = p[i];
    }
    return finish(mix(mix(h, w), n));
}

std::uint32_t numberHash(std::uint64_t bits) { return finish(mix(hashSeed() ^ 4, bits)); }

bool isWholeKey(const Variant& k) { return k.type() == VarType::Integer || k.type() == VarType::Long; }

// The bits of a number key's value, by which keys of any numeric subtype match; whole numbers,
// the usual keys, without the general conversion.
std::uint64_t numberBits(const Variant& v) {
    if (v.type() == VarType::Integer || v.type() == VarType::Long)
        return std::bit_cast<std::uint64_t>(static_cast<double>(v.rawInt()));
    return std::bit_cast<std::uint64_t>(toDouble(v));
}

bool isNumberKey(const Variant& k) { return !k.isString() && !k.isObject() && !k.isEmpty() && !k.isNull(); }

// An entry's room: its key and item, its place in the index and the key's text.
std::size_t entryBytes(const Variant& key) noexcept {
    std::size_t keyUnits = key.isString() ? key.rawString().size() + 1 : 24;
    return 2 * sizeof(Variant) + 64 + keyUnits * sizeof(char16_t);
}

}  // namespace

Dictionary::Member Dictionary::memberOf(std::string_view name) {
    if (name.empty() || name == "item") return Member::Item;
    if (name == "exists") return Member::Exists;
    if (name == "add") return Member::Add;
    if (name == "remove") return Member::Remove;
    if (name == "count") return Member::Count;
    return Member::Other;
}

std::uint32_t Dictionary::hashOf(const Variant& key) const {
    const Variant& k = key.deref();
    if (k.isString()) {
        const std::u16string& s = k.rawString();
        if (s.size() >= kWorkUnitsPerStep) chargeWork(s.size());
        return compareMode_ == 1 ? hashText<true>(s) : hashText<false>(s);
    }
    if (isWholeKey(k)) return numberHash(numberBits(k));
    if (k.isObject()) return finish(mix(hashSeed() ^ 1, reinterpret_cast<std::uintptr_t>(k.rawObject())));
    if (k.isEmpty()) return 2;
    if (k.isNull()) return 3;
    if (k.isArray()) raise(err::TypeMismatch);
    return numberHash(numberBits(k));
}

// Texts compare as texts (folded in text mode), objects by identity, and numbers of any subtype
// by value, so 1, 1.0 and True-as--1 name one entry each as in VBScript.
bool Dictionary::sameKey(const Variant& stored, const Variant& key) const {
    const Variant& k = key.deref();
    if (k.isString()) {
        if (!stored.isString()) return false;
        const std::u16string& a = stored.rawString();
        const std::u16string& b = k.rawString();
        if (a.size() != b.size()) return false;
        // Counted like any work that grows with its operands: whatever keys a script makes up, a
        // lookup that compares them stops on time.
        chargeWork(a.size());
        if (compareMode_ != 1) return std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (foldCase(a[i]) != foldCase(b[i])) return false;
        }
        return true;
    }
    // Two whole numbers are equal as numbers when they are equal as doubles.
    if (isWholeKey(k) && isWholeKey(stored)) return stored.rawInt() == k.rawInt();
    if (k.isObject()) return stored.isObject() && stored.rawObject() == k.rawObject();
    if (k.isEmpty() || k.isNull()) return stored.type() == k.type();
    return isNumberKey(stored) && numberBits(stored) == numberBits(k);
}

int Dictionary::findHashed(const Variant& key, std::uint32_t hash) const {
    if (slots_.empty()) return -1;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.entry < 0) return -1;
        if (s.hash == hash && sameKey(entries_[static_cast<std::size_t>(s.entry)].key, key)) return s.entry;
    }
}

void Dictionary::placeInIndex(std::uint32_t hash, int entry) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i].entry >= 0) i = (i + 1) & mask;
    slots_[i] = {hash, entry};
}

void Dictionary::eraseFromIndex(int entry) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = entries_[static_cast<std::size_t>(entry)].hash & mask;
    while (slots_[i].entry != entry) i = (i + 1) & mask;
    // Later slots of the same run move back over the hole when their home allows it, so a
    // lookup never stops early at an empty slot and no tombstones pile up.
    for (std::size_t j = (i + 1) & mask; slots_[j].entry >= 0; j = (j + 1) & mask) {
        std::size_t home = slots_[j].hash & mask;
        if (((j - home) & mask) >= ((j - i) & mask)) {
            slots_[i] = slots_[j];
            i = j;
        }
    }
    slots_[i] = {0, -1};
}

void Dictionary::rebuildIndex(std::size_t slots) {
    slots_.assign(slots, Slot{0, -1});
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        if (entries_[k].alive) placeInIndex(entries_[k].hash, static_cast<int>(k));
    }
}

void Dictionary::charge(const Variant& key) { memory.set(memory.bytes() + entryBytes(key)); }

void Dictionary::credit(const Variant& key) noexcept {
    // Entries added outside a run were never charged: the charge never goes below nothing.
    std::size_t b = entryBytes(key);
    memory.set(memory.bytes() > b ? memory.bytes() - b : 0);
}

int Dictionary::insert(const Variant& key, std::uint32_t hash, Variant item) {
    if (count_ >= kMaxArrayElements) raise(err::OutOfMemory);
    if (entries_.size() >= kMaxArrayElements) compact();
    const Variant& k = key.deref();
    charge(k);
    if ((count_ + 1) * 2 > slots_.size()) rebuildIndex(std::max<std::size_t>(8, slots_.size() * 2));
    int i = static_cast<int>(entries_.size());
    entries_.push_back(Entry{k, std::move(item), hash, true});
    placeInIndex(hash, i);
    ++count_;
    return i;
}

void Dictionary::removeAt(int i) {
    // The key and item leave the dictionary before they are released: a Class_Terminate that
    // runs on their release may add, remove or clear entries.
    Entry& e = entries_[static_cast<std::size_t>(i)];
    eraseFromIndex(i);
    credit(e.key);
    Variant key = std::move(e.key);
    Variant item = std::move(e.item);
    e.alive = false;
    --count_;
    if (entries_.size() > 64 && count_ < entries_.size() / 2) compact();
}

void Dictionary::compact() {
    chargeWork(entries_.size() * kUnitsPerElement);
    std::size_t out = 0;
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        if (!entries_[k].alive) continue;
        if (out != k) entries_[out] = std::move(entries_[k]);
        ++out;
    }
    entries_.resize(out);
    rebuildIndex(std::max<std::size_t>(8, slots_.size()));
}

// findHashed for a whole-number key, the usual key of a script's tables: the key's hash and the
// equal whole keys are had without the general conversions.
int Dictionary::findWhole(const Variant& key, std::uint32_t& hash) const {
    const std::int32_t v = key.rawInt();
    hash = numberHash(std::bit_cast<std::uint64_t>(static_cast<double>(v)));
    if (slots_.empty()) return -1;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.entry < 0) return -1;
        if (s.hash != hash) continue;
        const Variant& stored = entries_[static_cast<std::size_t>(s.entry)].key;
        // As sameKey compares a whole key: by value with whole keys, as a number with other numbers.
        if (isWholeKey(stored) ? stored.rawInt() == v : isNumberKey(stored) && numberBits(stored) == numberBits(key))
            return s.entry;
    }
}

const Variant& Dictionary::wholeItem(const Variant& key) {
    std::uint32_t h;
    int i = findWhole(key, h);
    if (i < 0) i = insert(key, h, Variant());
    return entries_[static_cast<std::size_t>(i)].item;
}

const Variant& Dictionary::item(const Variant& key) {
    std::uint32_t h = hashOf(key);
    int i = findHashed(key, h);
    if (i < 0) i = insert(key, h, Variant());
    return entries_[static_cast<std::size_t>(i)].item;
}

void Dictionary::setItem(const Variant& key, Variant value) {
    std::uint32_t h = hashOf(key);
    int i = findHashed(key, h);
    if (i < 0) insert(key, h, std::move(value));
    else entries_[static_cast<std::size_t>(i)].item = std::move(value);  // the old item goes after the write
}

void Dictionary::add(const Variant& key, Variant value) {
    std::uint32_t h = hashOf(key);
    if (findHashed(key, h) >= 0) raise(err::KeyExists);
    insert(key, h, std::move(value));
}

void Dictionary::remove(const Variant& key) {
    int i = find(key);
    if (i < 0) throw ScriptError(err::ElementNotFound, "Element not found");
    removeAt(i);
}

namespace {
template <typename Part>
Variant listArray(std::size_t size, std::size_t count, Part part) {
    chargeWork(size * kUnitsPerElement);
    auto* a = new ArrayData;
    Variant r = Variant::array(a);
    a->bounds.push_back({0, static_cast<int>(count)});
    a->chargeFor(count);
    a->items.reserve(count);
    for (std::size_t k = 0; k < size; ++k) {
        if (const Variant* v = part(k)) a->items.push_back(*v);
    }
    return r;
}
}  // namespace

bool Dictionary::invoke(Invoke kind, std::string_view name, std::span<Variant> args, Variant& result) {
    bool write = kind == Invoke::Let || kind == Invoke::Set;
    switch (memberOf(name)) {
    case Member::Item:
        if (write) {
            if (args.size() != 2) raise(err::WrongArgCount);
            setItem(args[0], args[1].deref());
            return true;
        }
        if (args.size() != 1) raise(err::WrongArgCount);
        result = item(args[0]);
        return true;
    case Member::Add:
        if (args.size() != 2) raise(err::WrongArgCount);
        add(args[0], args[1].deref());
        return true;
    case Member::Exists:
        if (args.size() != 1) raise(err::WrongArgCount);
        result = Variant::boolean(exists(args[0]));
        return true;
    case Member::Count:
        if (write) return false;
        result = Variant::longValue(count());
        return true;
    case Member::Remove:
        if (args.size() != 1) raise(err::WrongArgCount);
        remove(args[0]);
        return true;
    case Member::Other: break;
    }
    if (name == "keys") {
        result = listArray(entries_.size(), count_,
                           [&](std::size_t k) { return entries_[k].alive ? &entries_[k].key : nullptr; });
        return true;
    }
    if (name == "items") {
        result = listArray(entries_.size(), count_,
                           [&](std::size_t k) { return entries_[k].alive ? &entries_[k].item : nullptr; });
        return true;
    }
    if (name == "removeall") {
        // Emptied first, released after, for the same reason as in removeAt.
        chargeWork(entries_.size() * kUnitsPerElement);
        std::vector<Entry> old;
        old.swap(entries_);
        slots_.clear();
        count_ = 0;
        memory.set(std::min(memory.bytes(), sizeof(Dictionary)));
        return true;
    }
    if (name == "key") {
        if (!write || args.size() != 2) raise(err::WrongArgCount);
        int i = find(args[0]);
        if (i < 0) throw ScriptError(err::ElementNotFound, "Element not found");
        std::uint32_t h = hashOf(args[1]);
        if (findHashed(args[1], h) >= 0) raise(err::KeyExists);
        Variant newKey = args[1].deref();
        Entry& e = entries_[static_cast<std::size_t>(i)];
        charge(newKey);
        credit(e.key);
        eraseFromIndex(i);
        e.hash = h;
        placeInIndex(h, i);
        e.key = std::move(newKey);  // the old key goes after the write
        return true;
    }
    if (name == "comparemode") {
        if (write) {
            if (count_ != 0) raise(err::InvalidCall);
            compareMode_ = toLong(args.back());
        } else {
            result = Variant::longValue(compareMode_);
        }
        return true;
    }
    return false;
}

void Dictionary::dropContents(std::vector<Variant>& out) {
    for (Entry& e : entries_) {
        out.push_back(std::move(e.key));
        out.push_back(std::move(e.item));
    }
    entries_.clear();
    slots_.clear();
    count_ = 0;
    memory.set(std::min(memory.bytes(), sizeof(Dictionary)));
}

bool Dictionary::enumerate(std::vector<Variant>& items) {
    chargeWork(entries_.size() * kUnitsPerElement);
    items.clear();
    for (const Entry& e : entries_) {
        if (e.alive) items.push_back(e.key);
    }
    return true;
}

}  // namespace quorvel::vbs
