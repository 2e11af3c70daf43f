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
// An account may also draw on a budget that several engines share (the scripts of one match
// together). It draws what it holds and some slack at a time, so that charging a value stays one
// compare against `limit` whether or not a budget is shared; it gives the slack back when a run
// ends and everything when it goes. A budget is an account too: its `used` is what its accounts
// have drawn, and it lives as long as the last account that draws on it.
struct MemoryAccount {
    std::size_t used = 0;
    std::size_t limit = 0;  // what `used` may reach before grow() is asked: the own limit, or what is drawn
    long holders = 1;       // the engine and every value charged to the account (a budget: its accounts)
    std::size_t ownLimit = 0;
    MemoryAccount* shared = nullptr;
    std::size_t drawn = 0;  // taken from the shared budget
    std::size_t refusals = 0;  // a budget: how often an account asked for room it had no more of

    explicit MemoryAccount(std::size_t bytes) : limit(bytes), ownLimit(bytes) {}

    // Makes room for `more` bytes past `limit`; false when neither the account nor its budget has it.
    bool grow(std::size_t more) noexcept;
    // Gives back to the budget what was drawn beyond the slack of what is held now.
    void settle() noexcept {
        if (shared && drawn > used + kMinSlack) settleSlow();
    }
    // Draws on `budget` from now on, for what the account holds already too.
    void share(MemoryAccount* budget) noexcept;
    void setLimit(std::size_t bytes) noexcept;
    void drop() noexcept {
        if (--holders == 0) release();
    }

    // Slack an account draws beyond what it needs: an eighth of it, within these bounds.
    static constexpr std::size_t kMinSlack = 4 * 1024;
    static constexpr std::size_t kMaxSlack = 1024 * 1024;

private:
    void settleSlow() noexcept;
    void release() noexcept;
    void redraw(std::size_t bytes) noexcept;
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
        if (bytes > bytes_ && account_->used + (bytes - bytes_) > account_->limit && !account_->grow(bytes - bytes_))
            refuse();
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
