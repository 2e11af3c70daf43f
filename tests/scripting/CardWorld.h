#pragma once

#include <string>
#include <vector>

#include "ScriptWorld.h"
#include "battle/CardBoard.h"
#include "battle/CardOneSteps.h"
#include "scripting/ScriptIndex.h"
#include "support/BattleInternals.h"

namespace quorvel::scripting::testing {

// One character a side whose lit active skill 1 runs the lists of a test, with a board of cards
// dealt through the battle's own card moves. The messages a list sends ("BattleSendMessage") are
// kept with their virtual time, so a test sees when (and how often) the list went on after a
// waiting command.
struct CardWorld : ScriptWorld {
    // `followUp`: the skill's answer to the follow-up codes 61 and 62 (a VBScript expression).
    explicit CardWorld(const std::string& followUp = "\"\"") {
        for (int side = 1; side <= 2; ++side)
            skill(side, 1, 1, "card" + std::to_string(side), activeScript("card" + std::to_string(side), "61#62", followUp));
        start(1);
        for (int side = 1; side <= 2; ++side) internals(battle).state().skillLamp[side][1][1][1] = 1;
        said.clear();
    }

    battle::BattleState& s() { return internals(battle).state(); }

    // Runs `list` as side's skill 1 (or a buff of its front character) at `code` and returns when
    // the list has ended.
    void run(int side, const std::string& list, int code = 9, ScriptKind issuer = ScriptKind::ActiveSkill) {
        const int depth = scripts.openFrame();
        scripts.state().frames[static_cast<std::size_t>(depth)].position = 1;
        const ScriptId script = issuer == ScriptKind::Buff ? ScriptId::ofBuff(side, 1, 1) : ScriptId::active(side, 1, 1);
        scripts.RunCommandList(list, script, code, depth);
        scripts.closeFrame();
    }

    // Lets every running slide and alignment end.
    void settle() {
        scheduler.runUntil(
            [this] {
                return !internals(battle).board().slideRunning() && !internals(battle).board().aligning() &&
                       !internals(battle).oneSteps().pending();
            },
            10'000);
    }

    // Deals one card from the deck into side's hand; returns its row.
    int deal(int side) {
        const int row = internals(battle).board().pickDeckRow();
        internals(battle).board().cardDealFromDeck(side, row);
        settle();
        return row;
    }

    int onField(int side) {
        const int row = deal(side);
        if (side == battle::kPlayer) {
            s().cardClickArmed = 1;
            internals(battle).cardClick(row);
            s().cardClickArmed = 0;
        } else {
            internals(battle).cardPlayCom(row);
        }
        settle();
        return row;
    }

    int owner(int row) { return s().cards[row].owner; }
    int place(int row) { return s().cards[row].place; }

    // Every dealt action card lies in exactly one place, and the labels count them.
    void expectCardsConserved() {
        std::array<int, 2> hands{}, fields{};
        for (int row = 1; row <= s().cardRows.last; ++row) {
            const int p = place(row), o = owner(row);
            if ((o == 1 || o == 2) && p == battle::kInHand) ++hands[static_cast<std::size_t>(o - 1)];
            if ((o == 1 || o == 2) && p == battle::kOnField) ++fields[static_cast<std::size_t>(o - 1)];
        }
        EXPECT_EQ(hands, s().handCount.values);
        EXPECT_EQ(fields, s().fieldCount.values);
    }

    std::vector<MessageClockView::Said>& said = view.said;
};

}  // namespace quorvel::scripting::testing
