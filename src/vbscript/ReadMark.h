#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quorvel::vbs {

struct ArrayData;

// One element a run read of an array the host tagged: the array's tag and the element's offset
// (its place in the items, the first index counting fastest).
struct ElementRead {
    std::uint8_t tag = 0;
    std::uint32_t offset = 0;
};

// The element reads of tagged arrays, in the order they came (a cell read twice is there twice).
// It holds at most the number it was made for and never allocates while a run reads: past that
// it only notes that it overflowed, and the host can trust it no more.
class ElementReads {
public:
    explicit ElementReads(std::size_t most) { reads_.reserve(most); }
    std::span<const ElementRead> reads() const { return reads_; }
    bool overflowed() const { return overflowed_; }
    void clear() {
        reads_.clear();
        overflowed_ = false;
    }
    void note(std::uint8_t tag, long offset) noexcept {
        if (reads_.size() < reads_.capacity()) {
            reads_.push_back({tag, static_cast<std::uint32_t>(offset)});
        } else {
            overflowed_ = true;
        }
    }

private:
    std::vector<ElementRead> reads_;
    bool overflowed_ = false;
};

// While one lives, every element read of the arrays marked through it, on this thread, goes into
// its log: a host finds out which cells of the arrays it handed over a run looked at. An array
// that no mark tags costs a read one test of a byte it loads anyway. What a run reads of an
// array in any other way than by an element (For Each, Join, passing it on whole) is not seen:
// the host must know from the procedure that it does nothing of the kind (ArgumentReads).
// A copy a run makes of a marked array (to write into it) is not marked, nor an array held in an
// element of one.
class ReadMarks {
public:
    explicit ReadMarks(ElementReads& log);
    ~ReadMarks();
    ReadMarks(const ReadMarks&) = delete;
    ReadMarks& operator=(const ReadMarks&) = delete;

    static constexpr std::size_t kMost = 8;
    // Tags an array (tag 1..255) until this goes; at most kMost of them, false for more.
    bool mark(ArrayData& array, std::uint8_t tag);

private:
    ElementReads* previous_;
    std::array<ArrayData*, kMost> marked_{};
    std::size_t count_ = 0;
};

// Where the engine reports a read of a tagged array; out of line, so the read paths stay small.
void noteElementRead(std::uint8_t tag, long offset) noexcept;

}  // namespace quorvel::vbs
