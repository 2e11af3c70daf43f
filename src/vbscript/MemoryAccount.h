#pragma once

#include <cstddef>

namespace quorvel::vbs {

// What one engine's scripts hold in texts, arrays, class instances, dictionaries, compiled code
// and call frames. Each value is charged to the engine whose run made it and credited when it is
// freed; a value that would take the account past its limit is refused with "Out of memory".
// Values the host made outside a run are charged nowhere. The account lives as long as the
// engine or the last value charged to it, whichever goes later: the host may keep a value after
// the engine is gone.
//
// An account may also count against a budget that several engines share (the scripts of one
// match together): a charge then needs room in both, and the budget lives as long as the last
// account that counts against it.
struct MemoryAccount {
    std::size_t used = 0;
    std::size_t limit = 0;
    long holders = 1;  // the engine and every value charged to the account (a budget: its accounts)
    MemoryAccount* shared = nullptr;

    bool fits(std::size_t more) const noexcept {
        return used + more <= limit && (!shared || shared->used + more <= shared->limit);
    }
    void change(std::size_t from, std::size_t to) noexcept {
        used = used - from + to;
        if (shared) shared->used = shared->used - from + to;
    }
    // Counts the account against `budget` from now on, with what it holds already.
    void share(MemoryAccount* budget) noexcept {
        if (budget == shared) return;
        if (budget) {
            ++budget->holders;
            budget->used += used;
        }
        if (shared) {
            shared->used -= used;
            shared->drop();
        }
        shared = budget;
    }
    void drop() noexcept {
        if (--holders == 0) {
            if (shared) shared->drop();
            delete this;
        }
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
            account_->change(bytes_, 0);
            account_->drop();
        }
    }

    // Charges the value to `account` instead of the running engine's (the engine's own room,
    // taken outside a run). Only before the first charge.
    void chargeTo(MemoryAccount* account) noexcept {
        if (account_ || !account) return;
        account_ = account;
        ++account_->holders;
    }

    // Makes the value's charge `bytes`; raises "Out of memory" and keeps the old charge when
    // the account has not the room.
    void set(std::size_t bytes) {
        if (!account_) {
            if (!tRunAccount) return;
            account_ = tRunAccount;
            ++account_->holders;
        }
        if (bytes > bytes_ && !account_->fits(bytes - bytes_)) refuse();
        account_->change(bytes_, bytes);
        bytes_ = bytes;
    }
    std::size_t bytes() const noexcept { return bytes_; }

private:
    [[noreturn]] static void refuse();

    MemoryAccount* account_ = nullptr;
    std::size_t bytes_ = 0;
};

}  // namespace quorvel::vbs
