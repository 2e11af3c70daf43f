#include "opponent/CardPlan.h"

#include <algorithm>
#include <bit>

#include "battle/NumberText.h"
#include "opponent/PlanSize.h"
#include "opponent/SkillScoring.h"
#include "platform/Random.h"

namespace quorvel::opponent {

namespace {

using Key = unsigned __int128;

// A face multiset is a row of 4-bit counters, one per face id of the plan: a plan has at most 14
// cards, so at most 28 distinct faces and no counter above 14.
Key nibble(int id) { return static_cast<Key>(1) << (4 * id); }

std::uint64_t hashKey(Key key) {
    const auto lo = static_cast<std::uint64_t>(key);
    const auto hi = static_cast<std::uint64_t>(key >> 64);
    std::uint64_t h = lo ^ (hi * 0x9e3779b97f4a7c15ULL);
    h ^= h >> 31;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 29;
    return h;
}

bool counts(const PlanFace& face, const PlanRequest& request) {
    return faceCounts(face.kind, request.mode, request.distance);
}

}  // namespace

std::vector<PlanCard> toPlanCards(std::span<const HandCard> hand) {
    std::vector<const CardFace*> known;
    known.reserve(hand.size() * 2);
    auto intern = [&known](const CardFace& face) {
        for (std::size_t i = 0; i < known.size(); ++i)
            if (known[i]->kind == face.kind && known[i]->value == face.value) return static_cast<int>(i);
        known.push_back(&face);
        return static_cast<int>(known.size() - 1);
    };
    std::vector<PlanCard> cards;
    cards.reserve(hand.size());
    for (const HandCard& card : hand) {
        PlanCard planned;
        const CardFace* faces[2] = {&card.up, &card.down};
        for (int side = 0; side < 2; ++side) {
            planned.face[side].kind = cardKindOf(faces[side]->kind);
            planned.face[side].value = clampCardValue(battle::textToInt(faces[side]->value));
            planned.face[side].id = intern(*faces[side]);
        }
        planned.row = card.row;
        planned.source = &card;
        cards.push_back(planned);
    }
    return cards;
}

void CardPlan::run(std::span<const PlanCard> cards, const PlanRequest& request, Random& random,
                   SkillScoring* skills) {
    n_ = static_cast<int>(std::min<std::size_t>(cards.size(), kMaxPlanSize));
    cards_.assign(cards.begin(), cards.begin() + n_);
    buildPatterns(request);
    if (skills) skills->score(*this, request);
    choose(random);
}

// Walks the 2^n ways in counting order. Everything a way adds up (its face multiset, kind sums and
// raw score) changes by a fixed step per counter increment, so each way costs O(1) plus one look
// into the set of multisets already seen.
void CardPlan::buildPatterns(const PlanRequest& request) {
    // Faces renumbered densely for this plan, so the multiset fits the counters.
    int localIds = 0;
    std::array<int, 2 * kMaxPlanSize> globalOf{};
    auto local = [&](int global) {
        for (int i = 0; i < localIds; ++i)
            if (globalOf[i] == global) return i;
        globalOf[localIds] = global;
        return localIds++;
    };

    struct Totals {
        Key key = 0;
        int score = 0;
        std::array<int, kCountedKinds + 1> sums{};
    };
    auto add = [](Totals& to, const Totals& from, int sign) {
        to.key += sign > 0 ? from.key : -from.key;  // wraps; every finished total is exact
        to.score += sign * from.score;
        for (int k = 0; k <= kCountedKinds; ++k) to.sums[k] += sign * from.sums[k];
    };
    auto faceTotals = [&](const PlanFace& face) {
        Totals t;
        t.key = nibble(local(face.id));
        if (counts(face, request)) t.score = face.value;
        t.sums[static_cast<int>(face.kind)] = face.value;  // slot 0 collects the kinds not summed
        return t;
    };

    Totals current;                              // all cards as they lie
    std::array<Totals, kMaxPlanSize> step{};     // by counter bit b, hand position n-1-b
    std::uint32_t countsUp = 0, countsDown = 0;  // by counter bit
    Totals prefix;                               // the turns the increments to bit b undo
    for (int b = 0; b < n_; ++b) {
        const PlanCard& card = cards_[n_ - 1 - b];
        const Totals up = faceTotals(card.face[0]);
        const Totals down = faceTotals(card.face[1]);
        add(current, up, 1);
        Totals delta = down;
        add(delta, up, -1);
        step[b] = delta;
        add(step[b], prefix, -1);
        add(prefix, delta, 1);
        if (counts(card.face[0], request)) countsUp |= 1U << b;
        if (counts(card.face[1], request)) countsDown |= 1U << b;
    }

    const std::uint32_t total = 1U << n_;
    std::size_t capacity = 64;
    while (capacity < 2 * static_cast<std::size_t>(total)) capacity *= 2;
    if (seenKeys_.size() < capacity) {
        seenKeys_.assign(capacity, 0);
        seenStamp_.assign(capacity, 0);
        stamp_ = 0;
    }
    if (++stamp_ == 0) {
        std::fill(seenStamp_.begin(), seenStamp_.end(), 0);
        stamp_ = 1;
    }
    const std::size_t mask = std::min(capacity, seenKeys_.size()) - 1;

    patterns_.clear();
    sums_.clear();
    used_.clear();
    scores_.clear();
    patterns_.reserve(total);
    sums_.reserve(total);
    used_.reserve(total);
    scores_.reserve(total);
    const bool marks = request.mode != PlanMode::Move;
    // When no two faces of the plan are alike, every way shows a set of faces of its own.
    const bool allDistinct = localIds == 2 * n_;
    for (std::uint32_t v = 0; v < total; ++v) {
        if (v != 0) add(current, step[std::countr_zero(v)], 1);
        if (!allDistinct) {
            std::size_t slot = hashKey(current.key) & mask;
            bool seen = false;
            while (seenStamp_[slot] == stamp_) {
                if (seenKeys_[slot] == current.key) {
                    seen = true;
                    break;
                }
                slot = (slot + 1) & mask;
            }
            if (seen) continue;
            seenStamp_[slot] = stamp_;
            seenKeys_[slot] = current.key;
        }
        patterns_.push_back(v);
        sums_.push_back(current.sums);
        used_.push_back(marks ? ((countsUp & ~v) | (countsDown & v)) : 0);
        int score = current.score;
        if (request.mode == PlanMode::Attack && score > 0) score += request.frontAtk;
        scores_.push_back(score);
    }
}

void CardPlan::choose(Random& random) {
    int top = 0;
    for (int s : scores_) top = std::max(top, s);
    best_ = top;
    candidates_ = static_cast<int>(std::count(scores_.begin(), scores_.end(), best_));
    chosen_ = kNoChoice;
    if (candidates_ == 0) return;
    // Equal plans are taken in pattern order, one draw among them when there is a choice.
    const int pick = candidates_ > 1 ? random.choose(candidates_) : 1;
    int seen = 0;
    for (int i = 0; i < patternCount(); ++i) {
        if (scores_[i] == best_ && ++seen == pick) {
            chosen_ = i;
            return;
        }
    }
}

void CardPlan::appendChosen(bool everyCard, std::vector<CardOrder>& out) const {
    if (chosen_ == kNoChoice) return;
    for (int k = 0; k < n_; ++k)
        if (everyCard || used(chosen_, k)) out.push_back({cards_[k].row, turned(chosen_, k)});
}

}  // namespace quorvel::opponent
