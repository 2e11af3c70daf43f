/*
 * Builds a battle out of its parts and forwards the public and private operations to them. Parts
 * constructs each part after the ones it holds and wires what a part reports through listener
 * lambdas that call into TurnFlow or broadcast to the attached hooks. Every timer goes through
 * makeTimer, which gives ranked rows a scheduler rank reserved before any timer exists and records
 * each timer so resetMatch can disable them all. A match starts with startMatch: resetMatch clears
 * the parts and loads the teams, createCards sets up the deck, and screenSetup writes the opening
 * labels, hand limits, card places and time bar.
 */
#include "battle/Battle.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "battle/ActionCards.h"
#include "battle/BattleDistance.h"
#include "battle/BattleTimers.h"
#include "battle/BoardLayout.h"
#include "battle/CardBoard.h"
#include "battle/CardOneSteps.h"
#include "battle/CardPlay.h"
#include "battle/ChangeChain.h"
#include "battle/Dice.h"
#include "battle/Dispatcher.h"
#include "battle/EndSequence.h"
#include "battle/EventRaiser.h"
#include "battle/FightTotals.h"
#include "battle/LayerHooks.h"
#include "battle/LayerSteps.h"
#include "battle/Life.h"
#include "battle/PlanOperations.h"
#include "battle/PlayerInput.h"
#include "battle/QueueCodes.h"
#include "battle/Totals.h"
#include "battle/TurnFlow.h"
#include "battle/TurnTimeBar.h"
#include "characters/PersonInfo.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"

namespace quorvel::battle {

namespace {
// Every fighter's HP and maximum HP in a brawl match, in place of the record's HP; the red
// threshold then becomes 99 / 3 = 33.
constexpr int kBrawlHp = 99;
}  // namespace

// The battle's parts, each made after the parts it holds; what a part tells a part made after it
// goes through its listener. Which of the parts' timers ticks first when two are due at once is
// their rank (BattleTimers.h), whatever the order they are made in here.
struct Battle::Parts {
    // Only the battle builds its parts. The listener lambdas capture this and may name flow, which
    // is built last, so they must not fire while the parts are still being constructed.
    explicit Parts(Battle& battle);
    // Not copyable: every listener lambda captures this, so a copy's parts would call back into
    // the original's.
    Parts(const Parts&) = delete;
    Parts& operator=(const Parts&) = delete;

    // Every timer of the battle is made here, at its rank, so that a new match can stop them all.
    std::unique_ptr<ScopedTimer> makeTimer(BattleTimer which, int intervalMs, std::function<void()> tick);
    // Runs f on each attached hook as LayerHooks visits them; the listeners use it to pass board,
    // change and turn events on to the layers.
    template <typename F>
    void eachHook(F f) {
        hooks.each(f);
    }
    // The board's hand closed up with a finish word it does not own.
    void handAligned(int side, HandAlignFinish word);

    // The owning battle, reached here for its scheduler when a timer is made.
    Battle& battle;
    // The first of the ranks of the battle's timers, taken before any of them is made.
    Scheduler::Rank firstTimerRank;
    // makeTimer appends each new timer; resetMatch disables every entry at the start of a match.
    std::vector<ScopedTimer*> timers;  // every timer made by makeTimer, owned by the parts
    // Indexed by BattleTimer row. Rows at or past kRankedBattleTimers never enter it, and a slot
    // stays null until its timer is made, which rankedTimer reports as a logic_error.
    std::array<ScopedTimer*, kRankedBattleTimers> ranked{};  // the timer of each ranked row
    // Handed to the parts in place of makeTimer itself, so every part's timers pass through the
    // bookkeeping above.
    TimerMaker timerMaker;
    // Members are constructed in declaration order, so each constructor below may be given only
    // the members declared above it; firstTimerRank precedes timerMaker, so the ranks exist before
    // any timer can be made.
    EventRaiser raiser;
    BattleDistance distance;
    LayerHooks hooks;
    LayerSteps layerSteps;
    Totals totals;
    FightTotals fightTotals;
    Life life;
    Dice dice;
    CardBoard board;
    TurnTimeBar timeBar;
    EndSequence end;
    ChangeChain changeChain;
    CardOneSteps oneSteps;
    CardPlay cardPlay;
    PlanOperations plan;
    // Last: it drives all the others.
    TurnFlow flow;
};

Battle::Parts::Parts(Battle& b)
    : battle(b),
      firstTimerRank(b.scheduler_.reserveRanks(kRankedBattleTimers)),
      timerMaker([this](BattleTimer which, int intervalMs, std::function<void()> tick) {
          // The layer steps get TurnFlow::ownsAction2 and a function that pushes a code onto the
          // turn flow's second queue, so a layer's step codes run on that queue.
          return makeTimer(which, intervalMs, std::move(tick));
      }),
      raiser(b.events_),
      distance(b.state_, b.view_, raiser),
      layerSteps(&TurnFlow::ownsAction2, [this](int code) { flow.queue2().add(code); }),
      totals(b.view_),
      fightTotals(b.state_, totals, raiser),
      life(b.state_, b.view_, raiser),
      dice(b.state_, b.view_, b.random_, totals, timerMaker, [this] { flow.fightDiceStopped(); }),
      board(b.state_, b.view_, b.random_, timerMaker,
            CardBoard::Listener{[this] { flow.addAction(Action::DealDone); },
                                [this](SlideFinish code) {
                                    // A finished slide is only passed on to every hook with its
                                    // code; the battle itself takes no step on it.
                                    eachHook([code](BattleHooks& h) { h.slideFinished(code); });
                                },
                                [this](int side, HandAlignFinish word) { handAligned(side, word); }}),
      timeBar(timerMaker, b.view_, [this] { flow.timeUp(); }),
      end(b.state_, b.view_, timerMaker),
      changeChain(b.state_, b.view_, b.options_, b.random_, timeBar, life, raiser, distance, timerMaker,
                  ChangeChain::Listener{[this] { flow.moveFigures(FigureMove::Out, FigureMove::Out); },
                                        [this](int side) {
                                            // A front change is only broadcast here; moving the
                                            // figures out reaches flow through the first listener.
                                            eachHook([side](BattleHooks& h) { h.frontChanged(side); });
                                        },
                                        [this](Action code) { flow.addAction(code); }}),
      oneSteps(board, b.state_, b.view_, timerMaker),
      cardPlay(b.state_, b.view_, board, totals, fightTotals, raiser,
               CardPlay::Listener{[this](bool armed) { flow.armClicks(armed); },
                                  [this](bool settle) { flow.rearmWhenSettled(settle); }},
               hooks),
      plan(b),
      flow(timerMaker, b.state_, b.view_, b.options_, b.random_, b.events_, raiser, totals, fightTotals, dice, life,
           distance, hooks, TurnFlow::Parts{board, timeBar, end, changeChain, cardPlay, plan},
           TurnFlow::Listener{[this] { eachHook([](BattleHooks& h) { h.eventCardDeal(); }); },
                              [this] { eachHook([](BattleHooks& h) { h.commandDiceDone(); }); },
                              [this](int code) { layerSteps.run(code); },
                              [this] { eachHook([](BattleHooks& h) { h.turnEnded(); }); },
                              [this] { eachHook([](BattleHooks& h) { h.timeUp(); }); }}) {}

// Example: with firstTimerRank at 40, row 2 gets rank 42 and is recorded in ranked[2]; a row at or
// past kRankedBattleTimers gets a timer without a rank and is recorded only in timers.
std::unique_ptr<ScopedTimer> Battle::Parts::makeTimer(BattleTimer which, int intervalMs, std::function<void()> tick) {
    const int row = static_cast<int>(which);
    Scheduler& scheduler = battle.scheduler_;
    auto timer = row < kRankedBattleTimers
                     ? std::make_unique<ScopedTimer>(scheduler, firstTimerRank + static_cast<Scheduler::Rank>(row),
                                                     intervalMs, std::move(tick))
                     : std::make_unique<ScopedTimer>(scheduler, intervalMs, std::move(tick));
    // Recorded before the timer is handed to its caller, so a later resetMatch can disable it.
    timers.push_back(timer.get());
    if (row < kRankedBattleTimers) ranked[static_cast<std::size_t>(row)] = timer.get();
    return timer;
}

// Only a computer hand whose finish word flow accepts resumes the computer's card play; every
// closing, the player's included, still reaches the hooks.
void Battle::Parts::handAligned(int side, HandAlignFinish word) {
    if (side == kComputer && flow.computerPlaySettles(word)) {
        // The computer's card play goes on once no card is sliding.
        if (board.slideRunning()) board.afterRunningSlide([this] { flow.computerPlayGoesOn(); });
        else flow.computerPlayGoesOn();
    }
    // The layers hear every closing: another card that left the same hand may have written its
    // own word over theirs meanwhile.
    eachHook([side, word](BattleHooks& h) { h.handAligned(side, word); });
}

// parts_ is the last member, so Parts' constructor, which reads the scheduler, random, view,
// events, options and state through b, sees them already set.
Battle::Battle(Scheduler& scheduler, Random& random, BattleView& view, PhaseEvents& events, GameOptions options)
    : scheduler_(scheduler),
      random_(random),
      view_(view),
      events_(events),
      options_(std::move(options)),
      parts_(std::make_unique<Parts>(*this)) {}

Battle::~Battle() = default;

// --- the public side ---------------------------------------------------------------------------

void Battle::setPlanner(CardPlanner* planner) { parts_->flow.setPlanner(planner); }

// Kept here for screenSetup's portraits and card backs, and handed to the change chain for its own
// use.
void Battle::setPersonInfo(const PersonInfo* info) {
    personInfo_ = info;
    parts_->changeChain.setPersonInfo(info);
}

void Battle::addHooks(BattleHooks& hooks) { parts_->hooks.add(hooks); }
void Battle::removeHooks(BattleHooks& hooks) { parts_->hooks.remove(hooks); }
LayerSteps& Battle::layerSteps() { return parts_->layerSteps; }

// The first watcher sees the first queue's codes, the second watcher the second queue's.
void Battle::watchQueues(QueueWatcher first, QueueWatcher second) {
    parts_->flow.queue().setWatcher(std::move(first));
    parts_->flow.queue2().setWatcher(std::move(second));
}

const Totals& Battle::totals() const { return parts_->totals; }
bool Battle::endPageShown() const { return parts_->end.pageShown(); }
bool Battle::slideRunning() const { return parts_->board.slideRunning(); }
bool Battle::playerTurnOpen() const { return parts_->flow.playerTurnOpen(); }

// --- the private side: the parts, as the operations and the tests' accessor reach them -----------

CardPlanner* Battle::planner() { return parts_->flow.planner(); }
Dispatcher& Battle::queue() { return parts_->flow.queue(); }
Dispatcher& Battle::queue2() { return parts_->flow.queue2(); }
TurnFlow& Battle::turnFlow() { return parts_->flow; }
CardBoard& Battle::board() { return parts_->board; }
CardOneSteps& Battle::oneSteps() { return parts_->oneSteps; }

// A row at or past kRankedBattleTimers makes at() throw out_of_range; a ranked row whose timer is
// not made yet throws logic_error.
int Battle::rankedTimer(BattleTimer which) const {
    const ScopedTimer* timer = parts_->ranked.at(static_cast<std::size_t>(which));
    if (!timer) throw std::logic_error("no timer was made for a row of the battle's timer table");
    return timer->id();
}
Totals& Battle::totals() { return parts_->totals; }
Life& Battle::life() { return parts_->life; }
TurnTimeBar& Battle::timeBar() { return parts_->timeBar; }
EndSequence& Battle::endSequence() { return parts_->end; }
ChangeChain& Battle::changeChain() { return parts_->changeChain; }
PendingVerdicts& Battle::pendingVerdicts() { return parts_->raiser.pending(); }
Dice& Battle::dice() { return parts_->dice; }

void Battle::cardClick(int row) { parts_->cardPlay.cardClick(row); }
void Battle::cardButtonClickin(int row) { parts_->cardPlay.cardButtonClickin(row); }
void Battle::cardButtonClickout(int row) { parts_->cardPlay.cardButtonClickout(row); }
void Battle::cardPlayCom(int row) { parts_->cardPlay.cardPlayCom(row); }
void Battle::cardUnplayCom(int row) { parts_->cardPlay.cardUnplayCom(row); }
void Battle::cardFlip(int row) { parts_->cardPlay.cardFlip(row); }

void Battle::addAction(Action code) { parts_->flow.addAction(code); }
void Battle::addAction2(Action2 code) { parts_->flow.addAction2(code); }
void Battle::battleTotalsCompute() { parts_->fightTotals.compute(); }
void Battle::defenceBaseAdd(int side) { parts_->fightTotals.addDefenceBase(side); }
void Battle::showTotals() { parts_->totals.show(); }
void Battle::bnokClick() { parts_->flow.bnokClick(); }
void Battle::eventCardFinished(int side) { parts_->flow.eventCardFinished(side); }
void Battle::battleDistanceSet(int distance, DistanceHook hook) { parts_->distance.set(distance, hook); }
bool Battle::battleTurnLimitCheck() { return parts_->flow.battleTurnLimitCheck(); }
void Battle::battleDefeatCheck() { parts_->flow.battleDefeatCheck(); }
void Battle::raise(PhaseEvent event, int side, RunMode mode, std::initializer_list<int> args) {
    parts_->raiser.raise(event, side, mode, args);
}

// --- match start -------------------------------------------------------------------------------

void Battle::startFirstTurn() { parts_->flow.startFirstTurn(); }

// Order matters: resetMatch loads HP that screenSetup copies into the labels, and createCards sets
// the deck up before screenSetup puts every card row in the deck and counts it. Without
// options_.stageDeck the entry is 0, which stageDeck turns into the default deck.
void Battle::startMatch(const TeamSetup& teams) {
    resetMatch(teams);
    createCards(options_.stageDeck ? options_.stageEntry : 0);
    screenSetup();
}

void Battle::resetMatch(const TeamSetup& teams) {
    BattleState& s = state_;
    // Nothing of an earlier battle keeps running into this one: every timer the battle made stops.
    for (ScopedTimer* timer : parts_->timers) timer->setEnabled(false);
    parts_->oneSteps.reset();
    // A match begun while another still runs (the queues are otherwise left alone by the reset)
    // starts from empty queues.
    parts_->flow.reset();
    parts_->board.reset();
    parts_->dice.reset();
    // The state is wiped after flow, board and dice have stopped, and the teams are loaded into it
    // below.
    gameStateReset(s);
    parts_->flow.clearWords();
    parts_->board.clearWords();
    parts_->timeBar.matchStart();
    parts_->totals.matchStart();
    parts_->end.reset();
    parts_->changeChain.reset();

    // Index 0 is unused, so side 1 reads the player's team and side 2 the computer's.
    const std::vector<Fighter>* sides[3] = {nullptr, &teams.us, &teams.com};
    for (int side = 1; side <= 2; ++side) {
        const auto& team = *sides[side];
        // The member count is clamped to 1..3: an empty team still counts one member with no slot
        // filled, and a team of five keeps its first three.
        const int members = std::clamp(static_cast<int>(team.size()), 1, 3);
        s.teamState[side].members = members;
        for (int slot = 1; slot <= 3; ++slot) {
            if (slot > static_cast<int>(team.size())) continue;
            const Fighter& f = team[slot - 1];
            const int hp = options_.brawl ? kBrawlHp : f.hp;
            s.hp[side][slot] = hp;
            s.hpMax[side][slot] = hp;
            s.atk[side][slot] = f.atk;
            s.def[side][slot] = f.def;
            s.level[side][slot] = f.level;
            s.name[side][slot] = f.name;
            // The red threshold is a third of the starting HP rounded down; 50 HP gives 16.
            s.hpRedThreshold[side][slot] = hp / 3;
        }
    }

}

void Battle::createCards(int stageDeckEntry) {
    parts_->board.stageDeckSet(stageDeckEntry);
    parts_->board.cardControlsCreate();
}

void Battle::screenSetup() {
    BattleState& s = state_;
    parts_->totals.allowDefenceBase(kPlayer);
    s.battleDistance = 2;
    view_.showDistance(2);
    s.cardClickArmed = 0;
    s.endSequenceCounter = 0;
    s.interfaceStyle = options_.newInterface ? 2 : 1;
    for (int side = 1; side <= 2; ++side) {
        for (int slot = 1; slot <= 3; ++slot) {
            // Hidden opponents blank only the computer's standby slots 2 and 3; its front slot and
            // every card panel HP stay visible.
            const bool hidden = side == kComputer && slot >= 2 && options_.hiddenOpponents;
            s.nameLabel[side][slot] = hidden ? std::string() : s.name[side][slot];
            s.hpLabel[side][slot] = hidden ? 0 : s.hp[side][slot];
            s.cardPanelHp[side][slot] = s.hp[side][slot];
            // Labels of slots past the member count are still written, but only member slots are
            // drawn.
            if (slot <= s.teamState[side].members) view_.showHp(side, slot, s.hpLabel[side][slot], s.cardPanelHp[side][slot]);
        }
    }
    if (options_.brawl) {
        // A brawl gives both sides the same limit, at least 1 even when brawlCards is 0 or
        // negative.
        const int cards = std::max(1, options_.brawlCards);
        s.handLimit = {{cards, cards}};
    } else if (options_.challenge) {
        // The first entry keeps 5 and the second gets 5 plus challengeCards; 2 extra cards gives
        // {5, 7}.
        s.handLimit = {{5, 5 + options_.challengeCards}};
    } else {
        s.handLimit = {{5, 5}};
    }
    // Every row from 1 to the last card row starts in the deck before the board marks rows out of
    // play and the deck count is taken.
    for (int row = 1; row <= s.cardRows.last; ++row) s.cards.setPlace(row, kInDeck);
    parts_->board.cardRowsOutOfPlayMark();
    s.deckCardsLeft = s.deckSize();
    parts_->board.deckCountShow();
    // Without character records no portrait or card back is set.
    if (personInfo_) {
        for (int side = 1; side <= 2; ++side) {
            // The front character's portrait, as the dice display shows the attacker.
            s.battleImage[side] = personInfo_->at(side, 1, cell::personbig);
            for (int slot = 1; slot <= s.teamState[side].members; ++slot)
                view_.showCardBack(side, slot, personSkillText(*personInfo_, side, slot));
        }
    }
    for (int side = 1; side <= 2; ++side) {
        // Positions start in identity order, so position p holds slot p and slot 1 stands in front
        // until a change swaps them.
        for (int position = 1; position <= 3; ++position) s.slotOrder[side][position] = position;
        s.teamState[side].frontSlot = 1;
        parts_->life.placeHpBar(side);
    }
    parts_->timeBar.reset();
    s.turnNumber = 1;
    view_.showTurn(1);
}

void Battle::setChangeDialog(ChangeDialog* dialog) {
    if (!dialog) {
        parts_->changeChain.setDialog({});
        return;
    }
    // Both callbacks keep the dialog pointer, which must stay valid while the change chain can
    // call them; each builds a fresh PlayerInput on this battle.
    parts_->changeChain.setDialog(
        {[this, dialog] { dialog->open(*this, PlayerInput(*this)); },
         [this, dialog](int position) { dialog->acceptAutomatically(*this, PlayerInput(*this), position); }});
}

}  // namespace quorvel::battle
