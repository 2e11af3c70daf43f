#include "vbscript/ReadMark.h"

#include "vbscript/Variant.h"

namespace quorvel::vbs {

namespace {
// Each thread runs its own engines: a mark on one thread logs nothing of another's reads.
thread_local ElementReads* currentLog = nullptr;
}  // namespace

ReadMarks::ReadMarks(ElementReads& log) : previous_(currentLog) { currentLog = &log; }

ReadMarks::~ReadMarks() {
    for (std::size_t k = 0; k < count_; ++k) marked_[k]->readTag = 0;
    currentLog = previous_;
}

bool ReadMarks::mark(ArrayData& array, std::uint8_t tag) {
    if (count_ == kMost) return false;
    array.readTag = tag;
    marked_[count_++] = &array;
    return true;
}

void noteElementRead(std::uint8_t tag, long offset) noexcept {
    if (currentLog) currentLog->note(tag, offset);
}

}  // namespace quorvel::vbs
