#pragma once

#include <cstddef>

namespace quorvel::vbs {

// What one engine's scripts hold in texts, arrays, class instances and dictionaries. Each value
// is charged to the engine whose run made it and credited when it is freed; a value that would
// take the account past its limit is refused with "Out of memory". Values the host made outside a
// run are charged nowhere. The account lives as long as the engine or the last value charged to
// it, whichever goes later: the host may keep a value after the engine is gone.
struct MemoryAccount {
    std::size_t used = 0;
    std::size_t limit = 0;
    long holders = 1;  // the engine and every value charged to the account

    void drop() noexcept {
        if (--holders == 0) delete this;
    }
};

// What the allocator keeps beside each block it hands out: a value made of two blocks (an object
// and its buffer) is charged for both, so that the account follows what the process really takes.
inline constexpr std::size_t kHeapBlockBytes = 16;

// The account of the engine whose run is on this thread, or nullptr.
inline thread_local MemoryAccount* tRunAccount = nullptr;

// The part of the account one value holds. Charging raises before the value takes the memory
// wherever the size is known first; where it is not (a copy's size), the value is at most one
// array or one text past the limit before it is refused.
class MemoryCharge {
public:
    MemoryCharge() noexcept = default;
    MemoryCharge(const MemoryCharge&) = delete;
    MemoryCharge& operator=(const MemoryCharge&) = delete;
    ~MemoryCharge() {
        if (account_) {
            account_->used -= bytes_;
            account_->drop();
        }
    }

    // Makes the value's charge `bytes`; raises "Out of memory" and keeps the old charge when
    // the account has not the room.
    void set(std::size_t bytes) {
        if (!account_) {
            if (!tRunAccount) return;
            account_ = tRunAccount;
            ++account_->holders;
        }
        if (bytes > bytes_ && account_->used + (bytes - bytes_) > account_->limit) refuse();
        account_->used = account_->used - bytes_ + bytes;
        bytes_ = bytes;
    }
    std::size_t bytes() const noexcept { return bytes_; }

private:
    [[noreturn]] static void refuse();

    MemoryAccount* account_ = nullptr;
    std::size_t bytes_ = 0;
};

}  // namespace quorvel::vbs
