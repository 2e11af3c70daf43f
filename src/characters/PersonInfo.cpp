/*
 * Builds the out-of-range report, the change numbering that every PersonInfo shares, and the
 * clears of both record tables. Clears write cells directly rather than through at(), then mark
 * the whole table changed instead of logging each cell; PersonSkillFiles keeps no numbering.
 */
#include "characters/PersonInfo.h"

#include <atomic>
#include <string>

namespace quorvel {

void detail::throwOutsideRecord(int value, int last, const char* what) {
    // Reads, for example, "character record slot 4 outside 1..3".
    throw std::out_of_range(std::string("character record ") + what + " " + std::to_string(value) + " outside 1.." +
                            std::to_string(last));
}

std::uint64_t PersonInfo::nextRevision() {
    // One counter serves every table in the process, so no two changes anywhere share a number;
    // the first call returns 1, and 0 is never handed out.
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void PersonInfo::noteChange(std::size_t i) {
    // Past a table's worth of changes, converting everything again is no dearer than reading them.
    if (changes_.size() >= kCells) {
        noteChangedAll();
        return;
    }
    // Logging the index rather than the text lets changedSince tell a reader which cells to
    // convert again.
    revision_ = nextRevision();
    changes_.emplace_back(revision_, i);
}

void PersonInfo::noteChangedAll() {
    revision_ = nextRevision();
    // With the log start moved to the new revision, changedSince returns false for any reader that
    // saw an earlier number.
    logStart_ = revision_;
    changes_.clear();
}

void PersonInfo::clearSlot(int side, int slot) {
    // A slot's cells are contiguous, 4 * 30 * 11 = 1320 of them: side 2, slot 1 starts at 3 * 1320
    // = 3960.
    const std::size_t first = index(side, slot, 1, 1, 1);
    for (std::size_t i = first; i < first + kCellsPerSlot; ++i) cells_[i].clear();
    noteChangedAll();
}

void PersonInfo::clear() {
    for (auto& c : cells_) c.clear();
    noteChangedAll();
}

void PersonSkillFiles::clearSlot(int side, int slot) {
    for (int skill = 1; skill <= kSkills; ++skill)
        for (int field = 1; field <= kFields; ++field) at(side, slot, skill, field).clear();
}

void PersonSkillFiles::clear() {
    for (auto& c : cells_) c.clear();
}

}  // namespace quorvel
