#include "battle/Battle.h"

#include <algorithm>

#include "battle/ActionCards.h"
#include "battle/BoardLayout.h"
#include "battle/PlanOperations.h"
#include "battle/PlayerInput.h"
#include "characters/PersonInfo.h"

namespace quorvel::battle {

namespace {
constexpr int kBrawlHp = 99;
}  // namespace

Battle::Battle(Scheduler& scheduler, Random& random, BattleView& view, PhaseEvents& events, GameOptions options)
    : scheduler_(scheduler),
      random_(random),
      view_(view),
      events_(events),
      options_(std::move(options)),
      firstTimerRank_(scheduler.reserveRanks(kRankedBattleTimers)),
      timerMaker_([this](BattleTimer which, int intervalMs, std::function<void()> tick) {
          return makeTimer(which, intervalMs, std::move(tick));
      }) {
    // Each part is handed the parts it holds, all made before it; what a part tells a part made
    // after it goes through its listener. Which of the parts' timers ticks first when two are
    // due at once is their rank (BattleTimers.h), whatever the order they are made in here.
    board_ = std::make_unique<CardBoard>(state_, view_, random_, timerMaker_,
                                         CardBoard::Listener{[this] { addAction(Action::DealDone); },
                                                             [this](SlideFinish code) { eachHook([code](BattleHooks& h) { h.slideFinished(code); }); },
                                                             [this](int side, HandAlignFinish word) { handAligned(side, word); }});
    timeBar_ = std::make_unique<TurnTimeBar>(timerMaker_, view_, [this] { flow_->timeUp(); });
    end_ = std::make_unique<EndSequence>(state_, view_, timerMaker_);
    changeChain_ = std::make_unique<ChangeChain>(state_, view_, options_, random_, *timeBar_, life_, raiser_, distance_,
                                                 timerMaker_,
                                                 ChangeChain::Listener{[this] { flow_->moveFigures(FigureMove::Out, FigureMove::Out); },
                                                                       [this](int side) { eachHook([side](BattleHooks& h) { h.frontChanged(side); }); },
                                                                       [this](Action code) { addAction(code); }});
    oneSteps_ = std::make_unique<CardOneSteps>(*board_, state_, view_, timerMaker_);
    cardPlay_ = std::make_unique<CardPlay>(state_, view_, *board_, totals_, fightTotals_, raiser_,
                                           CardPlay::Listener{[this](bool armed) { flow_->armClicks(armed); },
                                                              [this](bool settle) { flow_->rearmWhenSettled(settle); }},
                                           hooks_);
    planOperations_ = std::make_unique<PlanOperations>(*this);
    flow_ =
        std::make_unique<TurnFlow>(timerMaker_, state_, view_, options_, random_, events_, raiser_, totals_,
                                   fightTotals_, dice_, life_, distance_, hooks_,
                                   TurnFlow::Parts{*board_, *timeBar_, *end_, *changeChain_, *cardPlay_, *planOperations_},
                                   TurnFlow::Listener{[this] { eachHook([](BattleHooks& h) { h.eventCardDeal(); }); },
                                                      [this] { eachHook([](BattleHooks& h) { h.commandDiceDone(); }); },
                                                      [this](int code) { layerSteps_.run(code); },
                                                      [this] { eachHook([](BattleHooks& h) { h.turnEnded(); }); },
                                                      [this] { eachHook([](BattleHooks& h) { h.timeUp(); }); }});
}

Battle::~Battle() = default;

std::unique_ptr<ScopedTimer> Battle::makeTimer(BattleTimer which, int intervalMs, std::function<void()> tick) {
    const int row = static_cast<int>(which);
    auto timer = row < kRankedBattleTimers
                     ? std::make_unique<ScopedTimer>(scheduler_, firstTimerRank_ + static_cast<Scheduler::Rank>(row),
                                                     intervalMs, std::move(tick))
                     : std::make_unique<ScopedTimer>(scheduler_, intervalMs, std::move(tick));
    timers_.push_back(timer.get());
    return timer;
}

void Battle::startMatch(const TeamSetup& teams) {
    resetMatch(teams);
    createCards(options_.stageDeck ? options_.stageEntry : 0);
    screenSetup();
}

void Battle::resetMatch(const TeamSetup& teams) {
    BattleState& s = state_;
    // Nothing of an earlier battle keeps running into this one: every timer the battle made stops.
    for (ScopedTimer* timer : timers_) timer->setEnabled(false);
    oneSteps_->reset();
    // A match begun while another still runs (the queues are otherwise left alone by the reset)
    // starts from empty queues.
    flow_->reset();
    board_->reset();
    dice_.reset();
    gameStateReset(s);
    flow_->clearWords();
    board_->clearWords();
    timeBar_->matchStart();
    totals_.matchStart();
    end_->reset();
    changeChain_->reset();

    const std::vector<Fighter>* sides[3] = {nullptr, &teams.us, &teams.com};
    for (int side = 1; side <= 2; ++side) {
        const auto& team = *sides[side];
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
            s.hpRedThreshold[side][slot] = hp / 3;
        }
    }

}

void Battle::createCards(int stageDeckEntry) {
    board_->stageDeckSet(stageDeckEntry);
    board_->cardControlsCreate();
}

void Battle::screenSetup() {
    BattleState& s = state_;
    totals_.allowDefenceBase(kPlayer);
    s.battleDistance = 2;
    view_.showDistance(2);
    s.cardClickArmed = 0;
    s.endSequenceCounter = 0;
    s.interfaceStyle = options_.newInterface ? 2 : 1;
    for (int side = 1; side <= 2; ++side) {
        for (int slot = 1; slot <= 3; ++slot) {
            const bool hidden = side == kComputer && slot >= 2 && options_.hiddenOpponents;
            s.nameLabel[side][slot] = hidden ? std::string() : s.name[side][slot];
            s.hpLabel[side][slot] = hidden ? 0 : s.hp[side][slot];
            s.cardPanelHp[side][slot] = s.hp[side][slot];
            if (slot <= s.teamState[side].members) view_.showHp(side, slot, s.hpLabel[side][slot], s.cardPanelHp[side][slot]);
        }
    }
    if (options_.brawl) {
        const int cards = std::max(1, options_.brawlCards);
        s.handLimit = {{cards, cards}};
    } else if (options_.challenge) {
        s.handLimit = {{5, 5 + options_.challengeCards}};
    } else {
        s.handLimit = {{5, 5}};
    }
    for (int row = 1; row <= s.cardRows.last; ++row) s.cards.setPlace(row, kInDeck);
    board_->cardRowsOutOfPlayMark();
    s.deckCardsLeft = s.deckSize();
    board_->deckCountShow();
    if (personInfo_) {
        for (int side = 1; side <= 2; ++side) {
            // The front character's portrait, as the dice display shows the attacker.
            s.battleImage[side] = personInfo_->at(side, 1, cell::personbig);
            for (int slot = 1; slot <= s.teamState[side].members; ++slot)
                view_.showCardBack(side, slot, personSkillText(*personInfo_, side, slot));
        }
    }
    for (int side = 1; side <= 2; ++side) {
        for (int position = 1; position <= 3; ++position) s.slotOrder[side][position] = position;
        s.teamState[side].frontSlot = 1;
        life_.placeHpBar(side);
    }
    timeBar_->reset();
    s.turnNumber = 1;
    view_.showTurn(1);
}

void Battle::setChangeDialog(ChangeDialog* dialog) {
    if (!dialog) {
        changeChain_->setDialog({});
        return;
    }
    changeChain_->setDialog(
        {[this, dialog] { dialog->open(*this, PlayerInput(*this)); },
         [this, dialog](int position) { dialog->acceptAutomatically(*this, PlayerInput(*this), position); }});
}

void Battle::handAligned(int side, HandAlignFinish word) {
    if (side == kComputer && word == HandAlignFinish::CardPlayed) {
        // The computer's card play goes on once no card is sliding.
        if (board_->slideRunning()) board_->afterRunningSlide([this] { flow_->computerPlayGoesOn(); });
        else flow_->computerPlayGoesOn();
    }
    // The layers hear every closing: another card that left the same hand may have written its
    // own word over theirs meanwhile.
    eachHook([side, word](BattleHooks& h) { h.handAligned(side, word); });
}

}  // namespace quorvel::battle
