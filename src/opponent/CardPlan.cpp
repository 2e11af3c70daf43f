/*
 * Enumerates every up/down turning of up to kMaxPlanSize hand cards as a bit pattern and scores
 * each one. toPlanCards interns faces into ids, and load keeps the first cards. run fills
 * per-pattern tables, lets skills rescore them, then picks a best pattern with a random tie-break;
 * bestScore only tallies. walk prepares per-bit deltas so each pattern follows from the last by
 * one counter increment. When faces repeat, walk also sizes a stamped hash set that firstSeen uses
 * to recognise a face multiset met before.
 */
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

// Mixes the key's two halves into one 64-bit hash; only the bits under seenMask_ pick a slot.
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
    // Faces with equal kind and value text share an id in first-seen order; hands (A/B),(B/C) give
    // ids 0,1,1,2.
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
        // source points into `hand`, which must outlive the returned cards.
        planned.source = &card;
        cards.push_back(planned);
    }
    return cards;
}

void CardPlan::load(std::span<const PlanCard> cards) {
    // Cards past kMaxPlanSize are dropped, which keeps 1 << n_ within the pattern tables.
    n_ = static_cast<int>(std::min<std::size_t>(cards.size(), kMaxPlanSize));
    cards_.assign(cards.begin(), cards.begin() + n_);
}

void CardPlan::run(std::span<const PlanCard> cards, const PlanRequest& request, Random& random,
                   SkillScoring* skills) {
    load(cards);
    buildPatterns(request);
    if (skills) skills->score(*this, request);
    choose(random);
}

int CardPlan::bestScore(std::span<const PlanCard> cards, const PlanRequest& request, Random& random,
                        SkillScoring* skills) {
    load(cards);
    PlanTally tally;
    // Without skills the walk is only tallied; a skill scorer that declines to tally forces the
    // full table and choice.
    if (!skills) {
        for (Walk w = walk(request); w.next();) tally.add(w.score());
    } else if (!skills->tally(*this, request, tally)) {
        buildPatterns(request);
        skills->score(*this, request);
        choose(random);
        return best_;
    }
    patterns_.clear();
    sums_.clear();
    used_.clear();
    scores_.clear();
    best_ = tally.best();
    candidates_ = tally.candidates();
    chosen_ = kNoChoice;
    // The draw is discarded, but it advances the random source exactly as choose would, so later
    // draws match a full plan.
    if (candidates_ > 1) random.choose(candidates_);  // the pick among equals a full plan makes
    return best_;
}

CardPlan::Walk CardPlan::walk(const PlanRequest& request) {
    Walk w(*this);
    // When no two faces of the plan are alike, every way shows a set of faces of its own and
    // needs no key.
    std::uint64_t facesSeen = 0;
    bool distinct = true;
    for (int k = 0; k < n_ && distinct; ++k) {
        for (const PlanFace& face : cards_[k].face) {
            // An id of 64 or more has no bit, so it clears `distinct` and forces keyed
            // deduplication.
            const std::uint64_t bit = face.id >= 0 && face.id < 64 ? std::uint64_t{1} << face.id : 0;
            distinct = distinct && bit != 0 && !(facesSeen & bit);
            facesSeen |= bit;
        }
    }
    // Faces renumbered densely for this plan, so the multiset fits the counters.
    int localIds = 0;
    std::array<int, 2 * kMaxPlanSize> globalOf{};
    auto local = [&](int global) {
        for (int i = 0; i < localIds; ++i)
            if (globalOf[i] == global) return i;
        globalOf[localIds] = global;
        return localIds++;
    };
    using Totals = Walk::Totals;
    auto faceTotals = [&](const PlanFace& face) {
        Totals t;
        if (!distinct) t.key = nibble(local(face.id));
        if (counts(face, request)) t.score = face.value;
        t.sums[static_cast<int>(face.kind)] = face.value;
        return t;
    };

    Totals prefix;  // the turns the increments to bit b undo
    // Counter bit b is card n_-1-b, and current_ starts all-up. Moving from 011 to 100 turns card
    // bit 2 down and bits 0 and 1 back up, so step_[b] is delta_b minus the deltas of all lower
    // bits.
    for (int b = 0; b < n_; ++b) {
        const PlanCard& card = cards_[n_ - 1 - b];
        const Totals up = faceTotals(card.face[0]);
        const Totals down = faceTotals(card.face[1]);
        Walk::add(w.current_, up, 1);
        Totals delta = down;
        Walk::add(delta, up, -1);
        w.step_[b] = delta;
        Walk::add(w.step_[b], prefix, -1);
        Walk::add(prefix, delta, 1);
    }
    w.total_ = 1U << n_;
    // Dense ids equal to 2·n_ mean every face is its own, so no two patterns share a multiset.
    w.allDistinct_ = distinct || localIds == 2 * n_;
    w.attackBonus_ = request.mode == PlanMode::Attack ? request.frontAtk : 0;
    if (w.allDistinct_) return w;

    // The capacity is a power of two, at least 64 and at least twice the pattern count; n_=6 gives
    // 64 patterns and capacity 128. The tables only grow, and the mask uses just their front.
    std::size_t capacity = 64;
    while (capacity < 2 * static_cast<std::size_t>(w.total_)) capacity *= 2;
    if (seenKeys_.size() < capacity) {
        seenKeys_.assign(capacity, 0);
        seenStamp_.assign(capacity, 0);
        stamp_ = 0;
    }
    // Bumping the stamp empties the set without clearing; only a wrap to 0 resets every stamp.
    if (++stamp_ == 0) {
        std::fill(seenStamp_.begin(), seenStamp_.end(), 0);
        stamp_ = 1;
    }
    seenMask_ = std::min(capacity, seenKeys_.size()) - 1;
    return w;
}

KindSums CardPlan::sumsOf(std::uint32_t turns) const {
    KindSums sums{};
    for (int k = 0; k < n_; ++k) {
        // Bit n_-1-k holds card k's turn, and 1 takes the down face; with n_=3, turns 0b100 turns
        // card 0 down.
        const PlanFace& face = cards_[k].face[(turns >> (n_ - 1 - k)) & 1U];
        sums[static_cast<std::size_t>(face.kind)] += face.value;
    }
    return sums;
}

bool CardPlan::firstSeen(Key key) {
    // Linear probing within the current stamp; the half-empty table guarantees a free slot ends
    // the loop.
    std::size_t slot = hashKey(key) & seenMask_;
    while (seenStamp_[slot] == stamp_) {
        if (seenKeys_[slot] == key) return false;
        slot = (slot + 1) & seenMask_;
    }
    seenStamp_[slot] = stamp_;
    seenKeys_[slot] = key;
    return true;
}

void CardPlan::buildPatterns(const PlanRequest& request) {
    std::uint32_t countsUp = 0, countsDown = 0;  // by counter bit
    for (int b = 0; b < n_; ++b) {
        const PlanCard& card = cards_[n_ - 1 - b];
        if (counts(card.face[0], request)) countsUp |= 1U << b;
        if (counts(card.face[1], request)) countsDown |= 1U << b;
    }
    const std::size_t total = std::size_t{1} << n_;
    patterns_.clear();
    sums_.clear();
    used_.clear();
    scores_.clear();
    patterns_.reserve(total);
    sums_.reserve(total);
    used_.reserve(total);
    scores_.reserve(total);
    const bool marks = request.mode != PlanMode::Move;
    for (Walk w = walk(request); w.next();) {
        const std::uint32_t v = w.turns();
        patterns_.push_back(v);
        sums_.push_back(w.sums());
        // A card's mark is used when its counting face is the one showing: up while not turned, or
        // down while turned. Move plans use none.
        used_.push_back(marks ? ((countsUp & ~v) | (countsDown & v)) : 0);
        scores_.push_back(w.score());
    }
}

void CardPlan::choose(Random& random) {
    int top = 0;
    // An empty table leaves best_ 0, no candidates, and chosen_ at kNoChoice.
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
    // everyCard lists the whole hand; otherwise only the cards whose marks the chosen pattern uses
    // are listed.
    for (int k = 0; k < n_; ++k)
        if (everyCard || used(chosen_, k)) out.push_back({cards_[k].row, turned(chosen_, k)});
}

}  // namespace quorvel::opponent
