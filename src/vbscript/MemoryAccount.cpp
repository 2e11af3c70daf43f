/*
 * Keeps an engine's memory account and the shared budget it draws on consistent: the budget's used
 * is always the sum of what its accounts have drawn. grow draws more when a charge would pass
 * limit, settle returns the slack beyond what is held, share moves the drawn amount from one
 * budget to another, and release returns it all when the last holder drops. MemoryBudget is the
 * host's handle on a budget, holding bytes directly against it.
 */
#include "vbscript/MemoryAccount.h"

#include <algorithm>

#include "vbscript/Error.h"
#include "vbscript/MemoryBudget.h"

namespace quorvel::vbs {

namespace {
std::size_t slackFor(std::size_t bytes) {
    // An eighth of the size, clamped: a need of 16 KiB gets the 4 KiB minimum, 80 KiB gets 10 KiB,
    // and 64 MiB is capped at 1 MiB.
    return std::clamp(bytes / 8, MemoryAccount::kMinSlack, MemoryAccount::kMaxSlack);
}
}  // namespace

void MemoryCharge::refuse() { raise(err::OutOfMemory); }

bool MemoryAccount::grow(std::size_t more) noexcept {
    const std::size_t need = used + more;
    // With no budget, limit already equals ownLimit, so there is no more room to find.
    if (need > ownLimit || !shared) return false;
    // Some slack besides, so that the next values are charged without coming here; at worst only
    // what is needed.
    const std::size_t want = std::min(ownLimit, need + slackFor(need));
    const std::size_t room = shared->limit > shared->used ? shared->limit - shared->used : 0;
    // Tries need plus slack, then exactly need. E.g. need 80 KiB, drawn 64 KiB, want 90 KiB: with
    // 30 KiB free in the budget it draws 90 KiB; with 20 KiB free it draws 80 KiB; with 10 KiB
    // free it counts a refusal.
    if (want - drawn <= room) {
        redraw(want);
    } else if (need - drawn <= room) {
        redraw(need);
    } else {
        ++shared->refusals;
        return false;
    }
    return true;
}

void MemoryAccount::settleSlow() noexcept {
    const std::size_t keep = used + slackFor(used);
    if (keep < drawn) redraw(keep);
}

void MemoryAccount::redraw(std::size_t bytes) noexcept {
    // Swaps the account's old draw for the new one in the budget's total.
    shared->used = shared->used - drawn + bytes;
    drawn = bytes;
    limit = std::min(ownLimit, drawn);
}

void MemoryAccount::share(MemoryAccount* budget) noexcept {
    if (budget == shared) return;
    if (shared) {
        shared->used -= drawn;
        shared->drop();
    }
    shared = budget;
    drawn = 0;
    limit = ownLimit;
    if (!shared) return;
    ++shared->holders;
    // What the account holds already is drawn whether or not the budget has the room: nothing is
    // taken back from a value that exists.
    redraw(used);
}

void MemoryAccount::setLimit(std::size_t bytes) noexcept {
    ownLimit = bytes;
    // While drawing on a budget, limit stays within what is drawn so charges still pass through
    // grow.
    limit = shared ? std::min(ownLimit, drawn) : ownLimit;
}

void MemoryAccount::release() noexcept {
    if (shared) {
        shared->used -= drawn;
        shared->drop();
    }
    delete this;
}

MemoryBudget::MemoryBudget(std::size_t limit) : account_(new MemoryAccount(limit)) {}
MemoryBudget::~MemoryBudget() {
    // Gives back what Hold took; the budget itself goes when its last account drops it.
    account_->used -= held_;
    account_->drop();
}

bool MemoryBudget::Hold(std::size_t bytes) {
    // Hold never draws: it checks the budget's own limit against everything its accounts have
    // drawn.
    const std::size_t room = account_->limit > account_->used ? account_->limit - account_->used : 0;
    if (bytes > room) {
        ++account_->refusals;
        return false;
    }
    account_->used += bytes;
    held_ += bytes;
    return true;
}
std::size_t MemoryBudget::used() const { return account_->used; }
std::size_t MemoryBudget::refusals() const { return account_->refusals; }

}  // namespace quorvel::vbs
