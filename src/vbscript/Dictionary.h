#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vbscript/ObjectRegistry.h"

namespace quorvel::vbs {

// "Scripting.Dictionary": keys in insertion order, compared by value (binary or text mode).
class Dictionary final : public OwnedObject {
public:
    // The members scripts reach most, which the evaluator calls without a name lookup.
    enum class Member : std::uint8_t { Other, Item, Exists, Add, Remove, Count };
    static Member memberOf(std::string_view lowerName);

    Dictionary() { memory.set(sizeof(Dictionary) + kHeapBlockBytes); }
    std::string typeName() const override { return "Dictionary"; }
    bool invoke(Invoke kind, std::string_view name, std::span<Variant> args, Variant& result) override;
    bool enumerate(std::vector<Variant>& items) override;
    void dropContents(std::vector<Variant>& out) override;
    Dictionary* dictionary() noexcept override { return this; }

    bool exists(const Variant& key) const { return find(key) >= 0; }
    // Reading a missing key adds it with an empty item, as VBScript does.
    const Variant& item(const Variant& key);
    // item for an Integer or Long key (not a link), the usual key of a script's tables.
    const Variant& wholeItem(const Variant& key);
    void setItem(const Variant& key, Variant value);
    void add(const Variant& key, Variant value);
    void remove(const Variant& key);
    std::int32_t count() const noexcept { return static_cast<std::int32_t>(count_); }

private:
    struct Entry {
        Variant key;
        Variant item;
        std::uint32_t hash = 0;
        bool alive = true;
    };
    // An open-addressed index over the entries: the key's hash beside the entry's place, so a
    // probe that meets another key mostly looks no further than the slot.
    struct Slot {
        std::uint32_t hash;
        std::int32_t entry;  // -1: empty
    };

    std::uint32_t hashOf(const Variant& key) const;
    bool sameKey(const Variant& stored, const Variant& key) const;
    int find(const Variant& key) const { return findHashed(key, hashOf(key)); }
    int findHashed(const Variant& key, std::uint32_t hash) const;
    // findHashed for wholeItem's key, which also gives the key's hash.
    int findWhole(const Variant& key, std::uint32_t& hash) const;
    int insert(const Variant& key, std::uint32_t hash, Variant item);
    void removeAt(int index);
    void compact();
    void placeInIndex(std::uint32_t hash, int entry);
    void eraseFromIndex(int entry);
    void rebuildIndex(std::size_t slots);
    void clearAll(std::vector<Variant>& out);
    void charge(const Variant& key);
    void credit(const Variant& key) noexcept;

    // Removed entries stay as holes (alive false) until they are many, so Remove costs O(1).
    std::vector<Entry> entries_;
    std::size_t count_ = 0;
    std::vector<Slot> slots_;  // a power of two in size, at most half full
    int compareMode_ = 0;
};

}  // namespace quorvel::vbs
