/*
 * Plans which cards an opponent plays by trying every choice. runPlan writes each way of turning
 * the cards of a window as a text and drops turnings whose faces repeat an earlier one. It scores
 * the rest for the mode, lets the optional Scoring callback change scores and used marks, and
 * draws one of the best. decide runs this over consecutive windows of the hand and applies each
 * choice, except in move mode: there the first window with a choice goes to movePlan, which weighs
 * which free movement cards to spend by looking ahead at the attack left in the other cards. Every
 * draw comes from the shared Random, so the order of runPlan calls, look-aheads included, fixes
 * the draws.
 */
#include "ReferencePlanner.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "battle/NumberText.h"
#include "opponent/PlanSize.h"

namespace quorvel::opponent::reference {

namespace {

int number(const std::string& text) { return battle::textToInt(text); }

// Maps the five kinds to 1..5 in the listed order and anything else to 0, which the sums skip, so
// index 0 of each sums row stays zero.
int kindIndex(const std::string& kind) {
    static const char* const kinds[] = {"ATK-劍", "DEF", "MOV", "SPE", "ATK-槍"};
    for (int k = 0; k < 5; ++k)
        if (kind == kinds[k]) return k + 1;
    return 0;
}

// One window's tables, each indexed by a pattern's 1-based position minus one; chosen stays -10
// when no pattern was picked.
struct Plan {
    std::vector<HandCard> hand;
    std::vector<std::string> patterns;
    std::vector<std::array<int, 6>> sums;
    std::vector<std::vector<int>> used;
    std::vector<int> scores;
    int best = 0;
    int chosen = -10;  // 1-based

    // Character k of the pattern picks card k's face: '0' its up face, '1' its down face.
    const CardFace& face(int i, int k) const {
        return patterns[i - 1][k] == '0' ? hand[k].up : hand[k].down;
    }
};

Plan runPlan(const std::vector<HandCard>& hand, PlanMode mode, int distance, int atk, Random& random,
             const Scoring& scoring, int side, bool lookahead) {
    Plan plan;
    plan.hand = hand;
    const int n = static_cast<int>(hand.size());
    // bits[1..n] is a binary counter with bits[1] lowest, and each text writes bits[n] first, so
    // its last character flips fastest: for n = 2 the texts are 00, 01, 10, 11, and text[k]
    // belongs to hand[k].
    std::vector<int> bits(n + 1, 0);
    for (int p = 0; p < (1 << n); ++p) {
        std::string text;
        for (int d = n; d >= 1; --d) text += static_cast<char>('0' + bits[d]);
        plan.patterns.push_back(text);
        // One ascending carry pass is enough because a carry only moves upward; the increment past
        // all ones is never written as a text.
        bits[1] += 1;
        for (int c = 1; c <= n - 1; ++c)
            if (bits[c] == 2) {
                bits[c] = 0;
                bits[c + 1] += 1;
            }
    }
    auto faceOf = [&](const std::string& pattern, int k) -> const CardFace& {
        return pattern[k] == '0' ? hand[k].up : hand[k].down;
    };
    std::vector<std::string> kept;
    // A pattern is dropped when some earlier pattern shows the same multiset of kind and value
    // faces, matched greedily face to unmatched face. Two cards that both show ATK-劍 2 up and DEF
    // 1 down make 01 and 10 the same faces, so 10 is dropped and the first of each set stays.
    for (std::size_t i = 0; i < plan.patterns.size(); ++i) {
        bool dropped = false;
        for (int j = static_cast<int>(i) - 1; j >= 0 && !dropped; --j) {
            // The 16 flags bound a window to at most 16 cards.
            std::array<bool, 16> matched{};
            int found = 0;
            for (int k = 0; k < n; ++k) {
                const CardFace& a = faceOf(plan.patterns[i], k);
                for (int m = 0; m < n; ++m) {
                    const CardFace& b = faceOf(plan.patterns[j], m);
                    if (!matched[m] && a.kind == b.kind && a.value == b.value) {
                        matched[m] = true;
                        ++found;
                        break;
                    }
                }
            }
            dropped = found == n;
        }
        if (!dropped) kept.push_back(plan.patterns[i]);
    }
    plan.patterns = kept;
    const int count = static_cast<int>(kept.size());
    plan.sums.assign(count, {});
    plan.used.assign(count, std::vector<int>(n, 0));
    plan.scores.assign(count, 0);
    // A face counts only if its kind fits the mode: ATK-劍 at distance 1, ATK-槍 beyond it, DEF for
    // defence, MOV for moving. Counted faces are marked used except in move mode, where movePlan
    // picks the MOV cards itself.
    for (int i = 1; i <= count; ++i) {
        int s = 0;
        for (int k = 0; k < n; ++k) {
            const CardFace& f = plan.face(i, k);
            const int kind = kindIndex(f.kind);
            if (kind) plan.sums[i - 1][kind] += number(f.value);
            bool counts = false;
            if (mode == PlanMode::Attack)
                counts = (f.kind == "ATK-劍" && distance == 1) || (f.kind == "ATK-槍" && distance > 1);
            if (mode == PlanMode::Defence) counts = f.kind == "DEF";
            if (mode == PlanMode::Move) counts = f.kind == "MOV";
            if (counts) {
                s += number(f.value);
                if (mode != PlanMode::Move) plan.used[i - 1][k] = 1;
            }
        }
        plan.scores[i - 1] = s;
        // A scoring attack adds the front atk once: at distance 1, faces ATK-劍 3 and ATK-槍 2 with
        // atk 4 give 3 + 4 = 7, while a pattern with no fitting face stays 0.
        if (mode == PlanMode::Attack && s > 0) plan.scores[i - 1] += atk;
    }
    // The callback sees the tables after the built-in scores and may rewrite any pattern's score
    // and used marks before the sort.
    if (scoring) {
        ScoringPlan view{side, mode, distance, lookahead, plan.hand, plan.patterns, plan.sums, plan.used, plan.scores};
        scoring(view);
    }
    // Bubble sort, descending, stable.
    std::vector<std::pair<int, int>> sorted;
    for (int i = 1; i <= count; ++i) sorted.push_back({plan.scores[i - 1], i});
    // Swaps only on a strictly greater score, so equal scores keep pattern order, which fixes the
    // order of candidates the draw indexes.
    for (int a = count; a >= 1; --a)
        for (int b = 1; b <= a - 1; ++b)
            if (sorted[b].first > sorted[b - 1].first) std::swap(sorted[b], sorted[b - 1]);
    // Negative scores never become the best: if every pattern scored below zero, no row equals 0
    // and the candidates stay empty.
    plan.best = std::max(0, sorted.front().first);
    std::string candidates;
    for (const auto& row : sorted)
        if (row.first == plan.best) candidates += "=" + std::to_string(row.second);
    // This text splits into -10 and -10, so chosen becomes -10 and apply plays nothing.
    if (candidates.empty()) candidates = "-10=-10";
    // Candidates begin with '=', so list[0] is the empty text before it and the pattern numbers
    // sit at 1..upper.
    std::vector<std::string> list;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = candidates.find('=', start);
        list.push_back(candidates.substr(start, at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    const int upper = static_cast<int>(list.size()) - 1;
    // Draws only when more than one pattern ties, so a single best spends no draw: scores 5, 7, 7
    // sort to (7,2), (7,3), (5,1), give candidates =2=3 and draw with choose(2).
    plan.chosen = std::stoi(upper > 1 ? list[random.choose(upper)] : list[1]);
    return plan;
}

// Plays each card the chosen pattern marked used, or every card of the window on the last fight,
// each with its row and whether the pattern turned it.
void apply(const Plan& plan, bool lastFight, Decision& out) {
    if (plan.chosen == -10) return;
    for (std::size_t k = 0; k < plan.hand.size(); ++k)
        if (lastFight || plan.used[plan.chosen - 1][k] == 1)
            out.play.push_back({plan.hand[k].row, plan.patterns[plan.chosen - 1][k] == '1'});
}

// Adjusts the chosen pattern's movement sum by the front's statuses in list order: two identifiers
// subtract or add their value, and the other two force -100, one of them only at 1 hp, so a later
// status still shifts a forced value.
int feasibleValue(int l, const PlanInput& input) {
    for (const MoveStatus& s : input.frontStatuses) {
        if (s.identifier == "BUFFN00302") l -= s.value;
        if (s.identifier == "BUFFN00301") l += s.value;
        if (s.identifier == "BUFFN00801") l = -100;
        if (s.identifier == "BUFFN00501" && input.frontHp == 1) l = -100;
    }
    return l;
}

// The same adjustment as a bonus for each option's movement sum, without the hp case.
int choiceBonus(const PlanInput& input) {
    int bonus = 0;
    for (const MoveStatus& s : input.frontStatuses) {
        if (s.identifier == "BUFFN00302") bonus -= s.value;
        if (s.identifier == "BUFFN00301") bonus += s.value;
        if (s.identifier == "BUFFN00801") bonus = -100;
    }
    return bonus;
}

// One way to spend movement: subset holds one character per movable card, plays one per hand card
// ('1' played, 'n' kept), near and far the best attack left at distance 1 and 3, sum and count the
// MOV values and cards played, y whether sum plus bonus reaches 2.
struct Option {
    std::string subset, plays;
    int near = 0, far = 0, sum = 0, count = 0;
    bool y = false;
};

void movePlan(const Plan& step, const PlanInput& input, Random& random, const Scoring& scoring, Decision& out,
              DecisionTrace* trace) {
    const int n = static_cast<int>(step.hand.size());
    const std::string chosen = step.patterns[step.chosen - 1];
    const std::vector<int>& usedMarks = step.used[step.chosen - 1];
    // Index 3 is MOV in kindIndex; below 2 after statuses the planner rests and plays the chosen
    // pattern as any other mode would.
    if (feasibleValue(step.sums[step.chosen - 1][3], input) < 2) {
        out.moveChoice = kMoveRest;
        apply(step, input.lastFight, out);
        return;
    }
    auto faceOf = [&](int c) -> const CardFace& { return chosen[c] == '0' ? step.hand[c].up : step.hand[c].down; };
    std::vector<bool> movable(n);
    int m = 0;
    for (int c = 0; c < n; ++c) {
        // Movable cards show MOV in the chosen pattern and carry no used mark, which in move mode
        // only the scoring callback can set.
        movable[c] = faceOf(c).kind == "MOV" && usedMarks[c] == 0;
        m += movable[c];
    }
    std::vector<Option> rows(1 << m);
    int r = 0;
    // Fills rows with every non-empty subset, ordered by how many cards it takes and then by
    // binary value, and leaves the last of the 2^m rows empty as staying put: for m = 2 the rows
    // are 01, 10, 11, then stay.
    for (int k = 1; k <= m; ++k)
        for (int p = 0; p < (1 << m); ++p) {
            std::string text;
            for (int d = m - 1; d >= 0; --d) text += static_cast<char>('0' + ((p >> d) & 1));
            if (std::count(text.begin(), text.end(), '1') == k) rows[r++].subset = text;
        }
    for (int row = 0; row < (1 << m); ++row) {
        Option& o = rows[row];
        int t = 0;
        for (int c = 0; c < n; ++c) {
            // The stay row never plays a movable card; every row plays the used cards, and used
            // MOV cards add to its sum and count.
            if (row < (1 << m) - 1 && movable[c]) {
                ++t;
                // t counts the movable cards seen so far, so the subset's first character belongs
                // to the first movable card in the hand.
                if (o.subset[t - 1] == '1') {
                    o.plays += '1';
                    o.sum += number(faceOf(c).value);
                    ++o.count;
                } else {
                    o.plays += 'n';
                }
            } else if (usedMarks[c] == 1) {
                o.plays += '1';
                if (faceOf(c).kind == "MOV") {
                    o.sum += number(faceOf(c).value);
                    ++o.count;
                }
            } else {
                o.plays += 'n';
            }
        }
    }
    // Plans the cards a row keeps, with look-ahead set for the scoring; each call may draw, so the
    // order of rows and of near, far and stay fixes the draws.
    auto look = [&](const Option& o, PlanMode mode, int distance) {
        std::vector<HandCard> kept;
        for (int c = 0; c < n; ++c)
            if (o.plays[c] == 'n') kept.push_back(step.hand[c]);
        if (kept.empty()) return 0;
        return runPlan(kept, mode, distance, input.frontAtk, random, scoring, input.side, true).best;
    };
    int stay = 0;
    for (int row = 0; row < (1 << m); ++row) {
        rows[row].near = look(rows[row], PlanMode::Attack, 1);
        rows[row].far = look(rows[row], PlanMode::Attack, 3);
        if (row == (1 << m) - 1) stay = look(rows[row], PlanMode::Defence, input.distance);
        if (trace) trace->lookahead.push_back({rows[row].near, rows[row].far});
    }
    if (trace) trace->stayDefence = stay;
    int near = 0, far = 0;
    bool any = false;
    for (Option& o : rows) {
        // Only rows whose movement reaches 2 with the bonus compete, and near and far become their
        // best look-ahead scores.
        o.y = o.sum + choiceBonus(input) >= 2;
        if (!o.y) continue;
        any = true;
        near = std::max(near, o.near);
        far = std::max(far, o.far);
    }
    // Unless a move wins, the decision is to rest and play the stay row's cards.
    std::string plays = rows.back().plays;
    out.moveChoice = kMoveRest;
    // Among eligible rows with the winning score, keeps those spending the most cards, then those
    // with the largest sum, and draws only if several remain.
    auto pick = [&](int Option::*col, int score) {
        std::vector<Option*> c;
        for (Option& o : rows)
            if (o.y && o.*col == score) c.push_back(&o);
        if (c.size() > 1) {
            int most = -1;
            for (auto* o : c) most = std::max(most, o->count);
            std::erase_if(c, [&](Option* o) { return o->count != most; });
        }
        if (c.size() > 1) {
            int largest = -1000000;
            for (auto* o : c) largest = std::max(largest, o->sum);
            std::erase_if(c, [&](Option* o) { return o->sum != largest; });
        }
        return c.size() > 1 ? c[random.choose(static_cast<int>(c.size())) - 1]->plays : c.front()->plays;
    };
    if (any) {
        // Moving closer wins ties with moving away and with staying's defence; moving away must at
        // least match both; otherwise resting stands.
        if (near >= far && near >= stay) {
            out.moveChoice = kMoveCloser;
            plays = pick(&Option::near, near);
        } else if (far >= near && far >= stay) {
            out.moveChoice = kMoveAway;
            plays = pick(&Option::far, far);
        }
    }
    // Each played card keeps the turning the chosen pattern gave it.
    for (int c = 0; c < n; ++c)
        if (plays[c] == '1') out.play.push_back({step.hand[c].row, chosen[c] == '1'});
}

}  // namespace

// Windows take the normalised size in hand order, the last one shorter: 7 cards in windows of 3
// plan cards 1-3, 4-6, then 7. In move mode the first window with a chosen pattern settles the
// decision and later windows are never planned, while a window whose scores were all negative
// plays nothing and the next is tried.
Decision decide(const PlanInput& input, Random& random, const Scoring& scoring, DecisionTrace* trace) {
    Decision out;
    const int n = static_cast<int>(input.hand.size());
    if (n < 1) return out;
    const int size = normalisePlanSize(input.planSize);
    for (int t = 0; t < n; t += size) {
        const std::vector<HandCard> window(input.hand.begin() + t, input.hand.begin() + std::min(n, t + size));
        const Plan plan = runPlan(window, input.mode, input.distance, input.frontAtk, random, scoring,
                                  input.side, false);
        // Overwritten each window, so the trace keeps the last planned window's best.
        if (trace) trace->lastBest = plan.best;
        if (input.mode == PlanMode::Move && plan.chosen > 0) {
            movePlan(plan, input, random, scoring, out, trace);
            return out;
        }
        apply(plan, input.lastFight, out);
    }
    return out;
}

}  // namespace quorvel::opponent::reference
