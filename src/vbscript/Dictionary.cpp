#include "vbscript/Dictionary.h"

#include <algorithm>
#include <cstdio>

#include "vbscript/Convert.h"
#include "vbscript/Error.h"
#include "vbscript/Limits.h"
#include "vbscript/RunCharge.h"

namespace quorvel::vbs {

std::u16string Dictionary::keyOf(const Variant& k0) const {
    const Variant& k = k0.deref();
    if (k.isString()) chargeWork(k.rawString().size());
    if (k.isString()) return u"s" + (compareMode_ == 1 ? lower(k.rawString()) : k.rawString());
    if (k.isObject()) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "o%p", static_cast<void*>(k.rawObject()));
        return asciiToUtf16(buf);
    }
    if (k.isEmpty()) return u"e";
    if (k.isNull()) return u"z";
    if (k.isArray()) raise(err::TypeMismatch);
    char buf[40];
    std::snprintf(buf, sizeof buf, "n%.17g", toDouble(k));
    return asciiToUtf16(buf);
}

namespace {
constexpr std::size_t kProbeKeyUnits = 256;
}  // namespace

int Dictionary::find(const Variant& key) const {
    // Short text keys, the common kind, are looked up through one buffer kept for it: a lookup
    // then allocates nothing. Long keys go the allocating way, so the buffer stays small beside
    // the memory budget.
    const Variant& k = key.deref();
    if (k.isString() && compareMode_ != 1 && k.rawString().size() < kProbeKeyUnits) {
        chargeWork(k.rawString().size());
        probe_.assign(1, u's');
        probe_.append(k.rawString());
        auto it = index_.find(probe_);
        return it == index_.end() ? -1 : it->second;
    }
    auto it = index_.find(keyOf(key));
    return it == index_.end() ? -1 : it->second;
}

namespace {
// An entry's room: its key and item, its place in the index and the index's copy of the key.
std::size_t entryBytes(const std::u16string& indexKey) noexcept {
    return 2 * sizeof(Variant) + 64 + indexKey.size() * sizeof(char16_t);
}
}  // namespace

void Dictionary::charge(const std::u16string& indexKey) { memory.set(memory.bytes() + entryBytes(indexKey)); }

void Dictionary::credit(const std::u16string& indexKey) noexcept {
    // Entries added outside a run were never charged: the charge never goes below nothing.
    std::size_t b = entryBytes(indexKey);
    memory.set(memory.bytes() > b ? memory.bytes() - b : 0);
}

int Dictionary::insert(const Variant& key, Variant item) {
    if (count_ >= kMaxArrayElements) raise(err::OutOfMemory);
    if (keys_.size() >= kMaxArrayElements) compact();
    int i = static_cast<int>(keys_.size());
    std::u16string indexKey = keyOf(key);
    charge(indexKey);
    index_.emplace(std::move(indexKey), i);
    keys_.push_back(key.deref());
    items_.push_back(std::move(item));
    alive_.push_back(true);
    ++count_;
    return i;
}

void Dictionary::removeAt(int i) {
    // The key and item leave the dictionary before they are released: a Class_Terminate that
    // runs on their release may add, remove or clear entries.
    const auto k = static_cast<std::size_t>(i);
    std::u16string indexKey = keyOf(keys_[k]);
    index_.erase(indexKey);
    credit(indexKey);
    Variant key = std::move(keys_[k]);
    Variant item = std::move(items_[k]);
    alive_[k] = false;
    --count_;
    if (keys_.size() > 64 && count_ < keys_.size() / 2) compact();
}

void Dictionary::compact() {
    chargeWork(keys_.size());
    std::size_t out = 0;
    for (std::size_t k = 0; k < keys_.size(); ++k) {
        if (!alive_[k]) continue;
        if (out != k) {
            keys_[out] = std::move(keys_[k]);
            items_[out] = std::move(items_[k]);
        }
        ++out;
    }
    keys_.resize(out);
    items_.resize(out);
    alive_.assign(out, true);
    index_.clear();
    for (std::size_t k = 0; k < keys_.size(); ++k) index_.emplace(keyOf(keys_[k]), static_cast<int>(k));
}

namespace {
Variant listArray(const std::vector<Variant>& v, const std::vector<bool>& alive, std::size_t count) {
    chargeWork(v.size());
    auto* a = new ArrayData;
    Variant r = Variant::array(a);
    a->bounds.push_back({0, static_cast<int>(count)});
    a->chargeFor(count);
    a->items.reserve(count);
    for (std::size_t k = 0; k < v.size(); ++k) {
        if (alive[k]) a->items.push_back(v[k]);
    }
    return r;
}
}  // namespace

bool Dictionary::invoke(Invoke kind, std::string_view name, std::span<Variant> args, Variant& result) {
    bool write = kind == Invoke::Let || kind == Invoke::Set;
    if (name.empty() || name == "item") {
        if (write) {
            if (args.size() != 2) raise(err::WrongArgCount);
            int i = find(args[0]);
            Variant v = args[1].deref();
            if (i < 0) insert(args[0], std::move(v));
            else items_[static_cast<std::size_t>(i)] = std::move(v);
            return true;
        }
        if (args.size() != 1) raise(err::WrongArgCount);
        int i = find(args[0]);
        if (i < 0) i = insert(args[0], Variant());  // reading a missing key adds it, as VBScript does
        result = items_[static_cast<std::size_t>(i)];
        return true;
    }
    if (name == "add") {
        if (args.size() != 2) raise(err::WrongArgCount);
        if (find(args[0]) >= 0) raise(err::KeyExists);
        insert(args[0], args[1].deref());
        return true;
    }
    if (name == "exists") {
        if (args.size() != 1) raise(err::WrongArgCount);
        result = Variant::boolean(find(args[0]) >= 0);
        return true;
    }
    if (name == "count") {
        if (write) return false;
        result = Variant::longValue(static_cast<std::int32_t>(count_));
        return true;
    }
    if (name == "keys") {
        result = listArray(keys_, alive_, count_);
        return true;
    }
    if (name == "items") {
        result = listArray(items_, alive_, count_);
        return true;
    }
    if (name == "remove") {
        if (args.size() != 1) raise(err::WrongArgCount);
        int i = find(args[0]);
        if (i < 0) throw ScriptError(err::ElementNotFound, "Element not found");
        removeAt(i);
        return true;
    }
    if (name == "removeall") {
        // Emptied first, released after, for the same reason as in removeAt.
        std::vector<Variant> keys, items;
        keys.swap(keys_);
        items.swap(items_);
        alive_.clear();
        count_ = 0;
        index_.clear();
        memory.set(std::min(memory.bytes(), sizeof(Dictionary)));
        return true;
    }
    if (name == "key") {
        if (!write || args.size() != 2) raise(err::WrongArgCount);
        int i = find(args[0]);
        if (i < 0) throw ScriptError(err::ElementNotFound, "Element not found");
        if (find(args[1]) >= 0) raise(err::KeyExists);
        Variant newKey = args[1].deref();
        std::u16string newIndex = keyOf(newKey);
        std::u16string oldIndex = keyOf(keys_[static_cast<std::size_t>(i)]);
        charge(newIndex);
        credit(oldIndex);
        index_.erase(oldIndex);
        index_.emplace(std::move(newIndex), i);
        keys_[static_cast<std::size_t>(i)] = std::move(newKey);  // the old key goes after the write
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
    for (Variant& k : keys_) out.push_back(std::move(k));
    for (Variant& v : items_) out.push_back(std::move(v));
    keys_.clear();
    items_.clear();
    alive_.clear();
    count_ = 0;
    index_.clear();
    memory.set(std::min(memory.bytes(), sizeof(Dictionary)));
}

bool Dictionary::enumerate(std::vector<Variant>& items) {
    chargeWork(keys_.size());
    items.clear();
    for (std::size_t k = 0; k < keys_.size(); ++k) {
        if (alive_[k]) items.push_back(keys_[k]);
    }
    return true;
}

}  // namespace quorvel::vbs
