#pragma once

namespace quorvel {

// Whether a keyed collection (the buffs and statuses of a character) holds an item under `key`.
// The collection decides how keys compare (the game's collections ignore letter case); nothing is
// changed and no error is left behind for a key that is not there.
template <typename Collection, typename Key>
bool CollectionHasKey(const Collection& collection, const Key& key) {
    return collection.find(key) != collection.end();
}

}  // namespace quorvel
