/*
 * Builds a Scoring callback through which the front character's active skill scripts rescore each
 * pattern. For every pattern, each of the four skill slots that is enabled, matches the plan's
 * mode and fires its trigger gets fresh script arrays for that pattern, and its script runs with
 * 99. The record it answers may add to, recompute or sink the score and mark extra cards used. All
 * runs for one plan sit inside one openFrame and closeFrame pair.
 */
#include "ReferenceSkillScoring.h"

#include "battle/Battle.h"
#include "characters/LeadingNumber.h"
#include "characters/PersonInfo.h"
#include "opponent/SkillAnswers.h"
#include "scripting/ScriptSystem.h"

namespace quorvel::opponent::reference {

using scripting::ScriptArrays;
using vbs::Variant;

namespace {

// Clamps to the 16-bit range before making an integer variant, so 40000 is stored as 32767.
Variant whole(int v) { return Variant::integer(static_cast<std::int16_t>(std::clamp(v, -32768, 32767))); }

// Starts from the arrays BuildScriptArrays makes for the side, then overwrites the card table with
// pattern i: columns 1-2 hold the shown face's kind and leading number, columns 3-4 the hidden
// face's, swapped for a turned card.
void buildArrays(scripting::ScriptSystem& scripts, const ScoringPlan& plan, int i) {
    const battle::BattleState& b = scripts.battle().state();
    const int side = plan.side;
    const int n = static_cast<int>(plan.hand.size());
    scripts.BuildScriptArrays(side, {}, 1);
    ScriptArrays& a = scripts.arrays();

    Variant cards = Variant::newArray({{1, n}, {1, 6}});
    for (int c = 1; c <= n; ++c) {
        const HandCard& h = plan.hand[static_cast<std::size_t>(c - 1)];
        const bool turned = plan.patterns[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(c - 1)] == '1';
        const CardFace& up = turned ? h.down : h.up;
        const CardFace& down = turned ? h.up : h.down;
        cards.at({c, 1}) = whole(scripting::scriptCardKind(up.kind));
        cards.at({c, 2}) = Variant::doubleValue(leadingNumber(up.value));
        cards.at({c, 3}) = whole(scripting::scriptCardKind(down.kind));
        cards.at({c, 4}) = Variant::doubleValue(leadingNumber(down.value));
        cards.at({c, 5}) = whole(1);
        cards.at({c, 6}) = whole(1);
    }
    a[ScriptArrays::ZRTPageCardNumVS] = cards;
    // Row 1 of the totals gets the pattern's sums for kinds 1 to 5.
    for (int k = 1; k <= 5; ++k)
        a[ScriptArrays::AtkingPagetotVS].at({1, k}) = whole(plan.sums[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(k)]);

    Variant& vss = a[ScriptArrays::ZRTAtkingVSS];
    vss.at({0}) = whole(1);
    vss.at({1}) = whole(n);
    vss.at({2}) = whole(0);
    vss.at({6}) = whole(plan.distance);
    const int step = plan.mode == PlanMode::Attack ? 3 : plan.mode == PlanMode::Defence ? 4 : 2;
    const int role = plan.mode == PlanMode::Attack ? 1 : plan.mode == PlanMode::Defence ? 2 : 0;
    vss.at({12}) = whole(step);
    vss.at({13}) = whole(role);
    vss.at({16}) = whole(b.initiative == side ? 1 : 2);
    // Look-ahead plans clear these entries and set entry 16 to 1 whatever the initiative.
    if (plan.lookahead) {
        vss.at({5}) = whole(0);
        vss.at({7}) = whole(0);
        vss.at({8}) = whole(0);
        vss.at({14}) = whole(0);
        vss.at({15}) = whole(0);
        vss.at({16}) = whole(1);
    }
}

}  // namespace

Scoring skillScoring(scripting::ScriptSystem& scripts) {
    // Captures scripts by reference, so the ScriptSystem must outlive the returned Scoring.
    return [&scripts](ScoringPlan& plan) {
        const battle::BattleState& b = scripts.battle().state();
        const PersonInfo& info = scripts.personInfo();
        const int side = plan.side;
        const int front = b.frontSlot(side);
        scripts.openFrame();
        for (int i = 1; i <= static_cast<int>(plan.patterns.size()); ++i) {
            // Slots 1 to 4 act in turn on the same score and used marks, so a later skill sees an
            // earlier one's change.
            for (int s = 1; s <= 4; ++s) {
                if (scripts.state().skillDisabled[side][front][s] != 0) continue;
                if (leadingNumber(info.at(side, front, 3, s, 8)) != static_cast<int>(plan.mode)) continue;
                if (!scripts.IsScriptTriggered(scripting::ScriptId::active(side, front, s), 99, info.at(side, front, 3, s, 11))) continue;
                // Rebuilt for every pattern and skill pair, so each run starts from the arrays of
                // its own pattern.
                buildArrays(scripts, plan, i);
                int& score = plan.scores[static_cast<std::size_t>(i - 1)];
                const auto record = findScoreRecord(scripts.runs().RunAtkingScript(scripting::ScriptId::active(side, front, s), {99}));
                if (!record) continue;
                // An a of 3 sinks the pattern to -100 and, not being 1, marks no cards.
                if (record->a() == 3) score = -100;
                if (record->a() != 1 || (record->b() != 1 && record->b() != 2)) continue;
                // A b of 1 adds 10 within the clamp; a b of 2 runs the script again with 45 and
                // recomputes the score from that totals list and the front stats: own layer 3,
                // then the other side's layers 3 and 2.
                if (record->b() == 1) score = clampScore(score + 10.0);
                if (record->b() == 2) {
                    const std::string totals = scripts.runs().RunAtkingScript(scripting::ScriptId::active(side, front, s), {45});
                    const int other = side == 1 ? 2 : 1;
                    auto stat = [&](int who, int layer) {
                        return clampScore(leadingNumber(info.at(who, b.frontSlot(who), 1, 3, layer)));
                    };
                    score = applyTotalsChanges(clampScore(score), totals, plan.mode, {stat(side, 3), stat(other, 3), stat(other, 2)});
                }
                // Fields after the first two name 1-based cards to mark used, and numbers outside
                // the hand are ignored: fields 1,1,2,9 on a three-card hand add 10 and mark card 2
                // only.
                for (std::size_t k = 2; k < record->fields.size(); ++k) {
                    const int p = record->fields[k];
                    if (p >= 1 && p <= static_cast<int>(plan.hand.size()))
                        plan.used[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(p - 1)] = 1;
                }
            }
        }
        scripts.closeFrame();
    };
}

}  // namespace quorvel::opponent::reference
