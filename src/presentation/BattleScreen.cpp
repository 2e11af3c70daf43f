#include "presentation/BattleScreen.h"

#include <QCursor>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "battle/BoardLayout.h"
#include "characters/PersonInfo.h"
#include "presentation/DataPicture.h"
#include "presentation/PointerRecheck.h"
#include "presentation/Twips.h"

namespace quorvel {

namespace {
constexpr int kSmallCardTwips = 720;
constexpr int kHpBarRight = 6060 + BattleBoard::kFullBarTwips;
constexpr const char* kEndTune = "mp3\\qvse15.mp3";

QString beforeHash(const std::string& text) {
    const QString t = QString::fromStdString(text);
    return t.left(t.indexOf(QLatin1Char('#')) < 0 ? t.size() : t.indexOf(QLatin1Char('#')));
}

// A character's portrait-edge flag as a truth value: any number but 0. A cell that is empty or no
// number at all is no truth value; it leaves the portrait centred.
bool portraitAtEdge(const std::string& flag) {
    bool number = false;
    const double value = QString::fromStdString(flag).trimmed().toDouble(&number);
    return number && std::isfinite(value) && value != 0;
}

// The player's attack names its range: close at distance 1, middle or long beyond.
const char* stripBackground(battle::BattlePhaseCode phase, int distance) {
    switch (phase) {
        case battle::kPhasePlayerAttacks: return distance == 1 ? "gif\\system\\lineusatk1.png" : "gif\\system\\lineusatk2.png";
        case battle::kPhaseComputerAttacks: return "gif\\system\\lineusdef.png";
        case battle::kPhaseMove: return "gif\\system\\linemove.png";
        case battle::kPhaseChange: return "gif\\system\\linechange.png";
        default: return "gif\\system\\DRAW.png";
    }
}
}  // namespace

BattleScreen::BattleScreen(BattleBoard& board, SoundBoard& sounds, Scheduler& scheduler)
    : board_(board),
      sounds_(sounds),
      scheduler_(scheduler),
      animator_(board, scheduler),
      hover_(std::make_unique<BoardHover>(board)),
      characters_(std::make_unique<CharacterSide>(board.page(), scheduler, board.folder())),
      cutIns_(std::make_unique<CutInScreens>(board.window, scheduler, board.folder())),
      stripFigures_(scheduler, MainWindow::kPageWidthTwips) {
    connectInput();
    stripFigures_.moved = [this](int side, int left) {
        if (side == battle::kPlayer) board_.strip->setUsFigureLeft(left);
        else board_.strip->setComFigureLeft(left);
    };
    cutIns_->setSound([this] { sounds_.soundEffectPlay(battle::Sound::CutIn); });
    // The character cards lie in front of everything on the board; the figures and the distance
    // picture behind the strip, the bars and the cards.
    board_.onRestacked = [this] {
        for (int side = 1; side <= 2; ++side) {
            characters_->figure(side).stackUnder(board_.strip);
            for (int slot = 1; slot <= 3; ++slot)
                if (CharacterCardPanel* card = characters_->card(side, slot)) card->raise();
        }
        characters_->distancePicture().stackUnder(board_.strip);
    };
}

BattleScreen::~BattleScreen() = default;

void BattleScreen::Hooks::frontChanged(int side) {
    if (!screen.battle_) return;
    const battle::BattleState& s = screen.battle_->state();
    screen.characters_->frontChanged(side, s, screen.info_);
    screen.showSlotPlaces(side);
    if (screen.info_) screen.showStripFigure(side, screen.info_->at(side, s.frontSlot(side), cell::personf));
    if (screen.info_) screen.showCardBack(side, s.frontSlot(side), battle::personSkillText(*screen.info_, side, s.frontSlot(side)));
    // The player's skill labels show the new front character's lit skills.
    if (side == battle::kPlayer)
        for (int n = 1; n <= 4; ++n) screen.showSkillLamp(side, battle::SkillKind::Active, n, s.skillLamp[side][s.frontSlot(side)][n][1] == 1);
}

void BattleScreen::attach(battle::Battle& battle, const PersonInfo* info, battle::ChangeDialog* changeDialog) {
    if (hooked_) hooked_->removeHooks(door_.hooks());
    hooked_ = &battle;
    battle_ = &battle;
    input_.emplace(battle);
    battle.addHooks(door_.hooks());
    if (changeDialog) battle.setChangeDialog(&door_.changeDialog(*changeDialog));
    info_ = info;
    animator_.stopAll();
    board_.setLogOverCards(false);
    board_.removeCards();
    board_.panel->messageClear();
    BoardHover& h = *hover_;
    h.settled = [this] { return !battle_ || settledState(); };
    // The handlers run only while the battle is settled (above); the HP labels' colours are the
    // battle's own view calls, which may come half-way through its command.
    h.skillHelpOf = [this](int side, int skill) {
        if (!info_ || !battle_) return battle::SkillHelp{};
        return battle::skillHelp(*info_, side, battle_->state().frontSlot(side), skill);
    };
    h.clickArmed = [this] { return battle_ ? battle_->state().cardClickArmed : 0; };
    h.frontSlotUs = [this] { return battle_ ? battle_->state().frontSlot(battle::kPlayer) : 1; };
    h.hpMax = [this](int side, int slot) { return battle_ ? battle_->state().hpMax[side][slot] : 0; };
    h.redThreshold = [this](int side, int slot) { return battle_ ? battle_->state().hpRedThreshold[side][slot] : 0; };
    h.characterCard = [this](int side, int slot) -> QWidget* { return characters_->card(side, slot); };
    h.cardOverlaysOff = [this] {
        for (auto& [row, card] : board_.cards()) {
            (void)row;
            card->setCardEventType(false);
            card->cardMouseExit();
        }
    };
}

void BattleScreen::detach() {
    if (hooked_) hooked_->removeHooks(door_.hooks());
    hooked_ = nullptr;
    battle_ = nullptr;
    input_.reset();
    info_ = nullptr;
    board_.letGo(board_.liftedCard());
    animator_.stopAll();
    stripFigures_.stop();
}

void BattleScreen::playerInput(const std::function<void(battle::PlayerInput&)>& input) {
    if (!input_) return;
    battle::PlayerInput held = *input_;  // the input may end the match and detach the screen
    guard_.run([&] { input(held); });
}

void BattleScreen::connectInput() {
    QObject::connect(board_.bnok, &AlphaImage::clicked, board_.bnok, [this] {
        if (okEnabled_) playerInput([](battle::PlayerInput& in) { in.pressOk(); });
    });
    board_.strip->onChoice = [this](int choice) {
        // The strip offers only the move choices.
        playerInput([choice](battle::PlayerInput& in) { (void)in.setPlayerMoveChoice(choice); });
    };
}

bool BattleScreen::CardPointer::eventFilter(QObject*, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseMove || type == QEvent::Enter || type == QEvent::Leave) screen.liftCardUnderPointer();
    return false;
}

const battle::BattleState* BattleScreen::settledState() {
    if (!battle_) return nullptr;
    if (scheduler_.inInstant()) {
        // Looked at again once the command is done: the window's next turn after the instant.
        cardHoverChanged();
        return nullptr;
    }
    return &battle_->state();
}

void BattleScreen::liftCardUnderPointer() {
    const battle::BattleState* settled = settledState();
    if (!settled) return;
    const battle::BattleState& s = *settled;
    QWidget& page = board_.page();
    const QPoint at = page.mapFromGlobal(QCursor::pos());
    const int lifted = board_.liftedCard();
    if (lifted) {
        // Its turn-over button lies over the cards to its right: on the way to it, and on it, the
        // card stays up.
        ActionCardView& up = board_.card(lifted);
        for (AlphaImage* button : {&up.handTurnButton(), &up.playedTurnButton()}) {
            if (!button->isVisibleTo(&up)) continue;
            const QRect band(up.x(), up.y() + button->y(), button->x() + button->width(), button->height());
            if (band.contains(at)) return;
        }
    }
    // Of the player's cards under the pointer, the one laid last on its row (its order number the
    // highest): the card the pointer reaches with none standing up.
    int target = 0;
    for (const auto& [row, card] : board_.cards()) {
        const battle::CardRecord& c = s.cards[row];
        if (c.owner != battle::kPlayer || (c.place != battle::kInHand && c.place != battle::kOnField)) continue;
        if (!card->isVisibleTo(&page) || !QRect(card->pos(), card->picture().size()).contains(at)) continue;
        if (target == 0 || c.order > s.cards[target].order) target = row;
    }
    if (target == lifted) return;
    lowerLiftedCard();
    if (target) board_.liftCard(target);
    // The pointer now stands over another card: that card shows its hover, the other no longer.
    cardHoverChanged();
}

void BattleScreen::lowerLiftedCard() {
    const int lifted = board_.liftedCard();
    if (!lifted || !battle_) return;
    // Back under the card laid after it on its row, if any.
    const std::vector<int> after = cardsAfter(lifted);
    board_.lowerCard(lifted, after.empty() ? 0 : after.front());
}

std::vector<int> BattleScreen::cardsAfter(int row) const {
    std::vector<int> after;
    if (!battle_) return after;
    const battle::BattleState& s = battle_->state();
    const battle::CardRecord& card = s.cards[row];
    for (const auto& shown : board_.cards()) {
        const int r = shown.first;
        const battle::CardRecord& c = s.cards[r];
        if (r != row && c.owner == card.owner && c.place == card.place && c.order > card.order) after.push_back(r);
    }
    std::sort(after.begin(), after.end(), [&](int a, int b) { return s.cards[a].order < s.cards[b].order; });
    return after;
}

void BattleScreen::connectCard(int row) {
    ActionCardView& card = board_.card(row);
    if (card.property("connected").toBool()) return;
    card.setProperty("connected", true);
    card.installEventFilter(&cardPointer_);
    for (QWidget* part : card.findChildren<QWidget*>()) part->installEventFilter(&cardPointer_);
    QObject::connect(&card, &ActionCardView::cardClick, &card, [this, row] {
        // A card widget is always one of the attached battle's rows.
        playerInput([row](battle::PlayerInput& in) { (void)in.screenClick(row); });
    });
    auto turned = [this, row] { playerInput([row](battle::PlayerInput& in) { (void)in.screenTurnOver(row); }); };
    QObject::connect(&card, &ActionCardView::cardButtonClickin, &card, turned);
    QObject::connect(&card, &ActionCardView::cardButtonClickout, &card, turned);
    QObject::connect(&card, &ActionCardView::cardMouseMove, &card, [this, row, &card] {
        const battle::BattleState* s = settledState();
        card.setCardEventType(s && battle::cardHoverable(*s, row));
    });
}

QString BattleScreen::cardPicture(int row) const {
    if (!battle_) return {};
    const std::string& picture = battle_->state().cards[row].picture;
    return dataFilePath(board_.folder(), "card\\" + picture + ".png");
}

void BattleScreen::showBoard() {
    MainWindow& w = board_.window;
    if (battle_) {
        const battle::BattleState& s = battle_->state();
        for (int side = 1; side <= 2; ++side) {
            const int count = s.teamState[side].members;
            for (int slot = 1; slot <= 3; ++slot) {
                QWidget* strip = side == 1 ? w.uspiin[slot] : w.compiin[slot];
                strip->setVisible(slot <= count);
                if (slot > count) continue;
                showStripLabels(side, slot);
                (side == 1 ? w.uspi4 : w.compi4)[slot]->clear();
                showHp(side, slot, s.hpLabel[side][slot], s.cardPanelHp[side][slot]);
            }
            showFrontHp(side, s.frontHpNumber[side], s.hpBar[side]);
            if (info_) showCardBack(side, s.frontSlot(side), battle::personSkillText(*info_, side, s.frontSlot(side)));
        }
        for (int n = 1; n <= 4; ++n) showSkillLamp(battle::kPlayer, battle::SkillKind::Active, n, false);
        showDeckCount(s.deckCardsLeft);
        showTurn(s.turnNumber < 1 ? 1 : s.turnNumber);
        board_.strip->setFighters(s.teamState[1].members < 2 && s.teamState[2].members < 2 ? 1 : 3);
        characters_->setupMatch(s, info_, battle_->options().hiddenOpponents);
        for (int side = 1; side <= 2; ++side) showSlotPlaces(side);
        // The test controls stand on the board in test mode; the tuning button also for the shadows.
        const battle::GameOptions& o = battle_->options();
        for (QWidget* t : {static_cast<QWidget*>(board_.pageusglead), static_cast<QWidget*>(board_.pageusqlead),
                           static_cast<QWidget*>(board_.pagecomglead), static_cast<QWidget*>(board_.pagecomqlead),
                           static_cast<QWidget*>(w.command1), static_cast<QWidget*>(w.command2),
                           static_cast<QWidget*>(w.shadowSetting)})
            t->setVisible(o.testMode);
        if (o.customShadows) w.shadowSetting->show();
        stripFigures_.stop();
        for (int side = 1; side <= 2; ++side)
            showStripFigure(side, info_ ? info_->at(side, std::max(1, s.frontSlot(side)), cell::personf) : std::string());
    }
    // The old interface keeps the deck on the board and the steps on their plates, and clears the
    // status panel's deck, step and passive rows (the plates stand over those rows); the new one
    // shows them on the panel instead.
    board_.panel->setInterfaceShown(stepOnPanel());
    board_.cardpagejpg->setVisible(!stepOnPanel());
    board_.window.pageqv->setVisible(!stepOnPanel());
    board_.strip->prepare();
    board_.strip->setBackground(dataFilePath(board_.folder(), stripBackground(battle::kPhaseDeal, 0)));
    board_.strip->show();
    // The totals of an earlier match's last fight must not stand over the first deal.
    board_.strip->setTotalShown(1, false);
    board_.strip->setTotalShown(2, false);
    // An earlier match may have ended in a fight, its attacker's plates lit.
    showNeutralFightPlates();
    showStepPlate(0);
    board_.restack();
    w.showPage(MainWindow::Page::Attacking);
}

// The player's front character shows its card at the bottom left and the standbys their strips
// beside it, in the order of their positions; the computer's strips stand in that order too.
void BattleScreen::showSlotPlaces(int side) {
    const battle::BattleState& s = battle_->state();
    MainWindow& w = board_.window;
    for (int position = 1; position <= std::min(3, s.teamState[side].members); ++position) {
        const int slot = s.slotAt(side, position);
        if (slot < 1 || slot > 3) continue;
        QWidget* strip = side == battle::kPlayer ? w.uspiin[slot] : w.compiin[slot];
        strip->move(twipsToPixels((position - 1) * 2520), strip->y());
        if (side != battle::kPlayer) continue;
        strip->setVisible(position != 1);
        if (CharacterCardPanel* card = characters_->card(side, slot)) {
            card->setVisible(position == 1);
            if (position != 1) continue;
            card->move(0, twipsToPixels(6240));
            card->raise();
        }
    }
    // A card moved to the front place under a still pointer, or away from under it.
    recheckPointer(board_.page());
}

// --- messages and counts ------------------------------------------------------------------

void BattleScreen::showMessage(const std::string& text) {
    board_.panel->message(QString::fromStdString(text));
}

void BattleScreen::showDeckCount(int cards) {
    board_.panel->setCardnum(cards);
    board_.window.pageqv->setText(QString::number(cards));
}

void BattleScreen::showHandCount(int side, int cards) {
    (side == 1 ? board_.pageusglead : board_.pagecomglead)->setText(QString::number(cards));
    if (side == battle::kPlayer) board_.setLogOverCards(battle::handOverLog(cards));
}

void BattleScreen::showFieldCount(int side, int cards) {
    (side == 1 ? board_.pageusqlead : board_.pagecomqlead)->setText(QString::number(cards));
}

void BattleScreen::showTurn(int turn) {
    board_.panel->setTurn(turn);
}

void BattleScreen::showDistance(int distance) {
    characters_->showDistance(distance);
}

// --- cards --------------------------------------------------------------------------------

void BattleScreen::showCard(int row, battle::CardLook look, int rotation) {
    ActionCardView& card = board_.card(row);
    connectCard(row);
    if (look == battle::CardLook::Hidden) {
        card.hide();
        card.cardMouseExit();
        board_.showUncoveredStrips();
        return;
    }
    if (look == battle::CardLook::FaceDownSmall) {
        card.resize(twipsToPixels(kSmallCardTwips * ActionCardView::kWidthTwips / 810),
                    twipsToPixels(kSmallCardTwips * ActionCardView::kHeightTwips / 810));
        card.setLocationType(ActionCardView::FaceDown);
    } else {
        card.resize(twipsToPixels(ActionCardView::kWidthTwips), twipsToPixels(ActionCardView::kHeightTwips));
        const QString picture = cardPicture(row);
        if (card.cardImage() != picture) card.setCardImage(picture);
        const bool playedByPlayer = battle_ && battle_->state().cards[row].owner == battle::kPlayer &&
                                    battle_->state().cards[row].place == battle::kOnField;
        card.setLocationType(playedByPlayer ? ActionCardView::Played : ActionCardView::FaceUp);
        card.setCardRotationType(rotation);
    }
    card.show();
    board_.showUncoveredStrips();
}

void BattleScreen::placeCard(int row, battle::CardPosition at) {
    connectCard(row);
    animator_.place(row, at);
    // A card put in place lies over the cards before it on its row and under those after it, so
    // that a row too long for its places, whose cards overlap, shows each card's left strip, also
    // where the row's newest card landed before the others were put in their places.
    board_.putInRow(row, cardsAfter(row));
}

void BattleScreen::slideCard(int row, battle::CardPosition from, battle::CardPosition to, int ticks, Done done) {
    connectCard(row);
    // A card on its way lands in front; it no longer stands up for the pointer.
    board_.letGo(row);
    board_.card(row).show();
    animator_.slide(row, from, to, ticks, std::move(done));
}

void BattleScreen::alignCards(const std::vector<battle::CardSlide>& moves, int ticks, Done done) {
    animator_.align(moves, ticks, std::move(done));
}

// --- characters ---------------------------------------------------------------------------

void BattleScreen::showStripLabels(int side, int slot) {
    if (!battle_) return;
    const battle::BattleState& s = battle_->state();
    auto label = [&](std::array<QLabel*, 4>& us, std::array<QLabel*, 4>& com) { return side == 1 ? us[slot] : com[slot]; };
    label(board_.uspi1, board_.compi1)->setText(QString::fromStdString(s.nameLabel[side][slot]));
    const bool masked = s.nameLabel[side][slot].empty();
    label(board_.uspi2, board_.compi2)->setText(masked ? QString() : QStringLiteral("Lv%1").arg(s.level[side][slot]));
    label(board_.uspiatk, board_.compiatk)->setText(masked ? QString() : QStringLiteral("ATK %1").arg(s.atk[side][slot]));
    label(board_.uspidef, board_.compidef)->setText(masked ? QString() : QStringLiteral("DEF %1").arg(s.def[side][slot]));
    label(board_.uspi5, board_.compi5)->setText(masked ? QString() : QStringLiteral("/%1").arg(s.hpMax[side][slot]));
}

void BattleScreen::showHp(int side, int slot, int label, int panel) {
    if (slot < 1 || slot > 3) return;
    characters_->showHp(side, slot, panel);
    QLabel* l = side == 1 ? board_.window.uspi4[slot] : board_.window.compi4[slot];
    // A masked computer character's strip stays blank until it comes to the front; then its
    // values are shown like any other's.
    if (side == 2 && battle_) {
        const bool masked = battle_->state().nameLabel[side][slot].empty();
        if (masked) {
            l->clear();
            return;
        }
        if (board_.compi1[slot]->text().isEmpty()) showStripLabels(side, slot);
    }
    const QString text = QString::number(label);
    if (l->text() == text && !l->property("hpColour").toString().isEmpty()) return;
    l->setText(text);
    hover_->hpLabelChanged(side, slot);
}

void BattleScreen::showFrontHp(int side, int number, int bar) {
    MainWindow& w = board_.window;
    (side == 1 ? w.bloodnumus1 : w.bloodnumcom1)->setText(BoardHover::frontHpCaption(number));
    if (battle_) {
        const battle::BattleState& s = battle_->state();
        (side == 1 ? w.bloodnumus2 : w.bloodnumcom2)->setText(QStringLiteral("/%1").arg(s.hpMax[side][s.frontSlot(side)]));
    }
    if (side == 1) {
        board_.bloodlinein1->setGeometry(twipsRect(0, 6150, bar < 0 ? 0 : bar, 90));
    } else {
        const int left = bar > kHpBarRight ? kHpBarRight : bar;
        board_.bloodlinein2->setGeometry(twipsRect(left, 6150, kHpBarRight - left, 90));
    }
}

void BattleScreen::showStatuses(int side, int slot, const std::vector<battle::StatusIcon>& statuses) {
    characters_->showStatuses(side, slot, statuses);
}

void BattleScreen::showFigureLook(int side, const battle::FigureLook& look) {
    characters_->showLook(side, look);
    if (side == battle::kPlayer || side == battle::kComputer) showStripFigure(side, look.strip);
}

void BattleScreen::showCardBack(int side, int slot, const battle::CardBackRows& rows) {
    characters_->showCardBack(side, slot, rows);
    if (!battle_ || slot != battle_->state().frontSlot(side)) return;
    for (int n = 1; n <= 4; ++n) {
        const QString active = beforeHash(rows[n - 1][battle::kActiveName]);
        QLabel* label = side == 1 ? board_.personatk[n] : board_.comaiatk[n];
        // A skill without a name (its script gives none yet) leaves its label off the board.
        label->setText(active);
        label->setVisible(!active.isEmpty());
        const QString passive = beforeHash(rows[n - 1][battle::kPassiveName]);
        board_.panel->setPassiveShown(side, n, !passive.isEmpty());
        if (passive.isEmpty()) continue;
        board_.panel->setPassiveName(side, passive + QStringLiteral("#") + QString::number(n));
        board_.panel->setPassiveLamp(side, n, true);
    }
}

void BattleScreen::showSkillLamp(int side, battle::SkillKind kind, int number, bool lit) {
    if (number < 1 || number > 4) return;
    if (kind == battle::SkillKind::Passive) board_.panel->setPassiveLamp(side, number, lit);
    else if (side == battle::kPlayer) {
        // Restyling a label polishes it again, however often a list lights the same lamp.
        const QString style = BattleBoard::skillLabelStyle(lit);
        if (board_.personatk[number]->styleSheet() != style) board_.personatk[number]->setStyleSheet(style);
    }
}

void BattleScreen::showTotal(int side, int value) {
    board_.strip->setTotal(side, value);
}

namespace {
// Where the two time bars are drawn, in pixels: they close in from the ends towards the gap in
// the middle, the right one as the mirror image of the left, so that both move on the same step.
std::pair<QRect, QRect> timeBarRects(int barStart, int barEnd) {
    constexpr int kTop = 4720, kBottom = 4720 + 90;
    constexpr int kLeftInner = 5295, kRightInner = 6050;
    const int leftStart = twipsToPixels(std::min(barStart, kLeftInner));
    const int rightEnd = twipsToPixels(battle::TimeBar::kEnd) - twipsToPixels(battle::TimeBar::kEnd - barEnd);
    const int top = twipsToPixels(kTop), height = twipsToPixels(kBottom) - top;
    return {QRect(leftStart, top, twipsToPixels(kLeftInner) - leftStart, height),
            QRect(twipsToPixels(kRightInner), top, std::max(0, rightEnd - twipsToPixels(kRightInner)), height)};
}
}  // namespace

void BattleScreen::showTimeBar(const battle::TimeBar& bar, bool visible) {
    timeBarLook_.follow(bar);
    for (BarShape* b : {board_.timelineout1, board_.timelineout2, board_.timelinein1, board_.timelinein2})
        b->setVisible(visible);
    const auto rgb = timeBarLook_.colour();
    const QColor fill(rgb[0], rgb[1], rgb[2]);
    const QColor frame(timeBarLook_.frameRed(), 0, 0);
    const auto [left, right] = timeBarRects(bar.barStart, bar.barEnd);
    for (BarShape* b : {board_.timelinein1, board_.timelinein2}) {
        b->setFill(fill);
        b->setBorder(frame);
    }
    board_.timelinein1->setDrawn(left);
    board_.timelinein2->setDrawn(right);
}

int BattleScreen::timeBarChangesAt(const battle::TimeBar& bar) const {
    // The running bar moves a pixel every seven or eight steps: it is drawn when it does, and its
    // colours, which step slowly, follow then, as do its blinking frames in the last third.
    constexpr int kStep = battle::TimeBar::kStepPerTick;
    const auto shown = timeBarRects(bar.barStart, bar.barEnd);
    int start = bar.barStart;
    for (int steps = 1; start < battle::TimeBar::kTimeUpAt; ++steps) {
        start += kStep;
        if (timeBarRects(start, bar.barEnd - steps * kStep) != shown) break;
    }
    return start;
}

void BattleScreen::showStripFigures(int perSide) {
    board_.strip->setFighters(perSide);
}

void BattleScreen::moveFigures(battle::FigureMove us, battle::FigureMove com, std::function<void(int)> arrived) {
    stripFigures_.start(us, com, std::move(arrived));
}

void BattleScreen::showStripFigure(int side, const std::string& picture) {
    DistanceStrip& strip = *board_.strip;
    // A new picture stands where the old one stood, in its bay or out of sight, once it has come: the
    // side's next slide takes as long as it would have, as it does headless.
    const auto takeWidth = [this, side](int width) { stripFigures_.takeWidth(side, width); };
    if (side == battle::kPlayer) strip.setUsFigure(picture, takeWidth);
    else strip.setComFigure(picture, takeWidth);
}

void BattleScreen::fadeFigure(int side, bool out, Done done) {
    characters_->fadeFigure(side, out, std::move(done));
}

void BattleScreen::showMoveDirection(battle::MoveDirection usDirection, int usValue, battle::MoveDirection comDirection,
                                     int comValue, Done done) {
    board_.strip->show();
    board_.strip->setButtonsShown(false);
    board_.strip->setMoveValues(usValue, usDirection, comValue, comDirection);
    board_.strip->startArrows(std::move(done));
}

void BattleScreen::rollDice(int attacker, const std::string& usDice, const std::string& comDice, Done done) {
    DiceDisplay& d = *board_.dice;
    d.setAttacker(attacker);
    d.setDiceStrings(QString::fromStdString(usDice), QString::fromStdString(comDice));
    // A skill may roll while no fight is on (its dice at card play): then no side attacks, and the
    // roll goes by without a portrait.
    const bool fight = attacker == battle::kPlayer || attacker == battle::kComputer;
    const battle::BattleState* s = battle_ && fight ? &battle_->state() : nullptr;
    QString portrait;
    if (s) portrait = dataFilePath(board_.folder(), s->battleImage[attacker]);
    d.setPersonImage(portrait, [this, picture = s ? s->battleImage[attacker] : std::string()](bool shown) {
        if (!shown && !picture.empty()) noteUnshownPicture(board_.folder(), picture);
    });
    // The attacker's own front character says whether its portrait stands against its edge.
    const int front = s ? s->frontSlot(attacker) : 0;
    d.setPersonImageLeftZero(info_ && front >= 1 && front <= 3 &&
                             portraitAtEdge(info_->at(attacker, front, cell::atkingjpgleftallzero)));
    if (battle_) d.setDicevoice(battle_->options().effectVolume);
    board_.restack();
    d.start(std::move(done));
}

void BattleScreen::showCutIn(int side, const std::string& picture, const std::string& secondPicture,
                             const std::string& origin, std::function<void(int)> step) {
    cutIns_->show(side, picture, secondPicture, origin, std::move(step));
}

// --- steps, OK, sounds, end ----------------------------------------------------------------

bool BattleScreen::stepOnPanel() const { return battle_ && battle_->state().interfaceStyle == 2; }

// The new interface shows only the current step, on the status panel, where the passive skills'
// rows under it stay clear; the old one lists all four steps on plates of their own.
// Row 0: no step is current (the panel shows its black plate).
void BattleScreen::showStepPlate(int row) {
    const bool onPanel = stepOnPanel();
    for (int r = 1; r <= 4; ++r) {
        board_.stepPlain[r]->setVisible(!onPanel && r != row);
        board_.stepCurrent[r]->setVisible(!onPanel && r == row);
    }
    if (!onPanel) return;
    const bool usFirst = firstAttacker_ == battle::kPlayer;
    const char* picture = row == 0   ? "gif\\system\\stageblack.gif"
                          : row == 1 ? "gif\\system\\draw2.gif"
                          : row == 2 ? "gif\\system\\move1-2.gif"
                          : (row == 3) == usFirst ? "gif\\system\\atk2.gif"
                                                  : "gif\\system\\def2.gif";
    board_.panel->setStagejpg(dataFilePath(board_.folder(), picture));
}

// Until the move step decides the initiative the fight plates say only "first" and "second".
void BattleScreen::showNeutralFightPlates() {
    loadDataPicture(*board_.stepPlain[3], board_.folder(), "gif\\system\\move3.gif");
    loadDataPicture(*board_.stepPlain[4], board_.folder(), "gif\\system\\move4.gif");
}

void BattleScreen::showNextTurn() {
    showNeutralFightPlates();
    showStepPlate(0);
    board_.strip->setBackground(dataFilePath(board_.folder(), stripBackground(battle::kPhaseDeal, 0)));
    board_.strip->setTotalShown(1, false);
    board_.strip->setTotalShown(2, false);
}

void BattleScreen::showTurnStart() {
    board_.strip->show();
    showStepPlate(1);
}

void BattleScreen::showInitiative(int side) {
    firstAttacker_ = side;
    const bool usFirst = side == battle::kPlayer;
    const AppFolder& f = board_.folder();
    loadDataPicture(*board_.stepPlain[3], f, usFirst ? "gif\\system\\atk1.gif" : "gif\\system\\def1.gif");
    loadDataPicture(*board_.stepPlain[4], f, usFirst ? "gif\\system\\def1.gif" : "gif\\system\\atk1.gif");
    loadDataPicture(*board_.stepCurrent[3], f, usFirst ? "gif\\system\\atk2.gif" : "gif\\system\\def2.gif");
    loadDataPicture(*board_.stepCurrent[4], f, usFirst ? "gif\\system\\def2.gif" : "gif\\system\\atk2.gif");
}

void BattleScreen::showPhase(battle::BattlePhaseCode phase) {
    DistanceStrip& strip = *board_.strip;
    strip.setBackground(dataFilePath(board_.folder(), stripBackground(phase, battle_ ? battle_->state().battleDistance : 0)));
    strip.show();
    const bool fight = phase == battle::kPhasePlayerAttacks || phase == battle::kPhaseComputerAttacks;
    strip.setTotalShown(1, fight);
    strip.setTotalShown(2, fight);
    if (phase == battle::kPhaseMove) {
        strip.setButtonsShown(true);
    } else if (!strip.arrowsShowing()) {
        strip.setButtonsShown(false);
    }
    // The move chosen is done with: the pointer crossing the strip would light it again over the
    // fight's caption.
    if (fight) strip.setChoice(DistanceStrip::None);
    int row = 0;
    if (phase == battle::kPhaseDeal) row = 1;
    if (phase == battle::kPhaseMove) row = 2;
    if (phase == battle::kPhasePlayerAttacks) row = firstAttacker_ == battle::kPlayer ? 3 : 4;
    if (phase == battle::kPhaseComputerAttacks) row = firstAttacker_ == battle::kComputer ? 3 : 4;
    if (row) showStepPlate(row);
}

void BattleScreen::showOkButton(bool visible, bool enabled) {
    okEnabled_ = visible && enabled;
    loadDataPicture(*board_.bnok, board_.folder(), enabled ? BattleBoard::kOkReady : BattleBoard::kOkPressed);
    board_.bnok->setVisible(visible);
}

void BattleScreen::showOkPressed() {
    for (const auto& [row, card] : board_.cards()) {
        (void)row;
        card->cardMouseExit();
    }
    loadDataPicture(*board_.bnok, board_.folder(), BattleBoard::kOkPressed);
}

void BattleScreen::cardHoverChanged() {
    // Asked once the event that changed it has been handled, as it is often the player's own click
    // still being delivered; several changes in a row ask once.
    if (hoverRecheckPending_) return;
    hoverRecheckPending_ = true;
    QTimer::singleShot(0, hover_.get(), [this] {
        hoverRecheckPending_ = false;
        recheckPointer(board_.page());
    });
}

void BattleScreen::playSound(battle::Sound effect) {
    sounds_.soundEffectPlay(battle::code(effect));
}

void BattleScreen::setEffectsMuted(bool muted) {
    for (int i = 1; i <= sounds_.upperIndex(); ++i) sounds_.player(i).setMute(muted);
    board_.dice->setClickMute(muted);
}

void BattleScreen::stopMusic() {
    sounds_.music().musicStop();
}

void BattleScreen::playEndSound() {
    // The win or lose picture comes with the tune, a second after the page.
    if (!onEndPage) {
        QWidget& page = board_.window.page(MainWindow::Page::AttackingEnding);
        if (auto* picture = page.findChild<AlphaImage*>(QStringLiteral("endPicture"))) {
            loadDataPicture(*picture, board_.folder(),
                            winner_ == battle::kPlayer ? "gif\\system\\gamewin.jpg" : "gif\\system\\gamelose.jpg");
            picture->show();
        }
    }
    sounds_.load(0, kEndTune);
    sounds_.music().setLoop(false);
    sounds_.music().musicPlay();
}

void BattleScreen::showEndPage(int winner, bool buttons) {
    winner_ = winner;
    if (!buttons && matchEnded) matchEnded();
    if (onEndPage) {
        onEndPage(winner, buttons);
        return;
    }
    MainWindow& w = board_.window;
    QWidget& page = w.page(MainWindow::Page::AttackingEnding);
    auto* picture = page.findChild<AlphaImage*>(QStringLiteral("endPicture"));
    if (!picture) {
        picture = new AlphaImage(&page);
        picture->setObjectName(QStringLiteral("endPicture"));
        picture->setDisplayMode(AlphaImage::Stretch);
        picture->setGeometry(page.rect());
        picture->lower();
    }
    const std::initializer_list<QWidget*> endButtons{w.bn, w.bnreturn, w.bnt, w.bnreturnt};
    if (!buttons) {
        // The buttons come later; an earlier match's must not show before then.
        for (QWidget* b : endButtons) b->hide();
        picture->reset();
        w.showPage(MainWindow::Page::AttackingEnding);
        w.page(MainWindow::Page::Attacking).hide();
        return;
    }
    for (QWidget* b : endButtons) b->show();
    w.bnt->raise();
    w.bnreturnt->raise();
}

}  // namespace quorvel
