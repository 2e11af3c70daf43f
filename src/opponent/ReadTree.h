#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "vbscript/Variant.h"

namespace quorvel::opponent {

// Whether two cell values are the same to any script: the same subtype and the same bits (so 0
// and -0, which a division tells apart, differ). Arrays and objects are never the same.
bool sameCellValue(const vbs::Variant& a, const vbs::Variant& b);

// A value that no payload is counted for, as its subtype and bits: two such values are the same
// cell value exactly when both are equal. Nothing for strings, arrays and objects.
struct PlainValue {
    vbs::VarType type{};
    std::uint64_t bits = 0;
    bool operator==(const PlainValue&) const = default;
};
// Inline: a tree lookup asks it at every node it passes.
inline std::optional<PlainValue> plainValue(const vbs::Variant& v) {
    using vbs::VarType;
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Null:
        return PlainValue{v.type(), 0};
    case VarType::Integer:
    case VarType::Long:
    case VarType::Error:
    case VarType::Boolean:
    case VarType::Byte:
        return PlainValue{v.type(), static_cast<std::uint32_t>(v.rawInt())};
    case VarType::Single:
    case VarType::Double:
    case VarType::Date:
        return PlainValue{v.type(), std::bit_cast<std::uint64_t>(v.rawDouble())};
    case VarType::Currency:
        return PlainValue{v.type(), static_cast<std::uint64_t>(v.rawCurrency())};
    default:
        return std::nullopt;
    }
}

// Answers kept by the values of exactly the cells the runs that gave them read. Such a run hangs
// on nothing else: the first cell it reads is always the same, each value it reads decides the
// cell it reads next, and the values it read decide its answer. So the kept runs form a tree: a
// node names the cell read next, a branch leaves it for each value seen there, and a leaf holds
// an answer. A lookup follows the values a pattern shows; where no branch fits, it takes a run.
// Runs that read more than kDeepest cells are not kept (a walk over many cards seldom shows the
// same values again, and following its path costs about as much as the run): their path ends
// in a node that sends every lookup to a run.
template <typename Answer>
class ReadTree {
public:
    static constexpr std::size_t kDeepest = 8;

    struct Cell {
        std::uint8_t array = 0;
        std::uint32_t offset = 0;
        bool operator==(const Cell&) const = default;
    };

    std::size_t nodeCount() const { return nodes_.size(); }
    std::size_t size() const { return answers_.size(); }
    // How many finds found an answer.
    std::size_t hits() const { return hits_; }
    // Forgets every answer, keeping the room they took for the next ones.
    void clear() {
        nodes_.clear();
        branches_.clear();
        answers_.clear();
        hits_ = 0;
    }

    // The answer kept for the values `valueOf(cell)` shows, or null; `deep` tells whether the
    // run would read more cells than are kept.
    template <typename ValueOf>
    const Answer* find(const ValueOf& valueOf, bool& deep) {
        deep = false;
        if (nodes_.empty()) return nullptr;
        int at = 0;
        for (;;) {
            const Node& node = nodes_[static_cast<std::size_t>(at)];
            if (node.leaf >= 0) {
                ++hits_;
                return &answers_[static_cast<std::size_t>(node.leaf)];
            }
            deep = node.deep;
            if (!node.read) return nullptr;  // left unfinished by a keep that gave up, or deep
            const vbs::Variant value = valueOf(node.cell);
            int b = node.firstBranch;
            // A number is told apart by its bits alone, without a look at each branch's variant.
            if (const auto plain = plainValue(value)) {
                while (b >= 0 && branches_[static_cast<std::size_t>(b)].plain != plain)
                    b = branches_[static_cast<std::size_t>(b)].next;
            } else {
                while (b >= 0 && !sameCellValue(branches_[static_cast<std::size_t>(b)].value, value))
                    b = branches_[static_cast<std::size_t>(b)].next;
            }
            if (b < 0) return nullptr;
            at = branches_[static_cast<std::size_t>(b)].child;
        }
    }

    // Keeps the answer of runs that first read `cells` in this order, the values valueOf shows
    // (for a run that read too many, notes that runs that get so far are not kept, and gives the
    // answer back). Null, keeping nothing, when the cells go against what the tree knows (a run
    // that read something else, which the host must then stop keeping) or a value cannot be told
    // apart.
    template <typename ValueOf>
    const Answer* keep(std::span<const Cell> cells, const ValueOf& valueOf, const Answer& answer) {
        if (nodes_.empty()) nodes_.emplace_back();
        std::size_t at = 0;
        const bool deep = cells.size() > kDeepest;
        for (const Cell& cell : deep ? cells.first(kDeepest) : cells) {
            if (nodes_[at].leaf >= 0 || nodes_[at].deep) return nullptr;
            if (!nodes_[at].read) {
                nodes_[at].read = true;
                nodes_[at].cell = cell;
            } else if (!(nodes_[at].cell == cell)) {
                return nullptr;
            }
            vbs::Variant value = valueOf(cell);
            if (value.isArray() || value.isObject()) return nullptr;
            int b = nodes_[at].firstBranch;
            while (b >= 0 && !sameCellValue(branches_[static_cast<std::size_t>(b)].value, value))
                b = branches_[static_cast<std::size_t>(b)].next;
            if (b >= 0) {
                at = static_cast<std::size_t>(branches_[static_cast<std::size_t>(b)].child);
                continue;
            }
            const int next = static_cast<int>(nodes_.size());
            nodes_.emplace_back();
            const auto plain = plainValue(value);
            branches_.push_back({std::move(value), plain, next, nodes_[at].firstBranch});
            nodes_[at].firstBranch = static_cast<int>(branches_.size() - 1);
            at = static_cast<std::size_t>(next);
        }
        Node& end = nodes_[at];
        if (end.read || end.leaf >= 0 || end.deep) return nullptr;
        if (deep) {
            end.deep = true;
            return &answer;
        }
        end.leaf = static_cast<int>(answers_.size());
        answers_.push_back(answer);
        return &answers_.back();
    }

private:
    struct Node {
        bool read = false;  // `cell` is read here; else, with no leaf, nothing is known yet
        bool deep = false;  // runs that get here read more than kDeepest cells
        Cell cell;
        int leaf = -1;
        int firstBranch = -1;
    };
    // A value seen at a node: the node it leads to, and the node's next branch.
    struct Branch {
        vbs::Variant value;
        std::optional<PlainValue> plain;  // of the value, when it has one
        int child = -1;
        int next = -1;
    };
    std::vector<Node> nodes_;  // [0] the root
    std::vector<Branch> branches_;
    std::deque<Answer> answers_;  // their places stay while more come
    std::size_t hits_ = 0;
};

}  // namespace quorvel::opponent
