#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "vbscript/ObjectRegistry.h"

namespace quorvel::vbs {

// "Scripting.Dictionary": keys in insertion order, compared by value (binary or text mode).
class Dictionary final : public OwnedObject {
public:
    Dictionary() { memory.set(sizeof(Dictionary) + kHeapBlockBytes); }
    std::string typeName() const override { return "Dictionary"; }
    bool invoke(Invoke kind, std::string_view name, std::span<Variant> args, Variant& result) override;
    bool enumerate(std::vector<Variant>& items) override;
    void dropContents(std::vector<Variant>& out) override;

private:
    std::u16string keyOf(const Variant& key) const;
    int find(const Variant& key) const;
    int insert(const Variant& key, Variant item);
    void removeAt(int index);
    void compact();
    void charge(const std::u16string& indexKey);
    void credit(const std::u16string& indexKey) noexcept;

    // Removed entries stay as holes (alive_ false) until they are many, so Remove costs O(1).
    std::vector<Variant> keys_;
    std::vector<Variant> items_;
    std::vector<bool> alive_;
    std::size_t count_ = 0;
    std::unordered_map<std::u16string, int> index_;
    mutable std::u16string probe_;  // the index key of the text key being looked up
    int compareMode_ = 0;
};

}  // namespace quorvel::vbs
