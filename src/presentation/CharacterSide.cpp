/*
 * Holds the battle board's character cards, the two front figures and the distance picture.
 * setupMatch rebuilds up to three cards per side from BattleState and PersonInfo, then loads each
 * side's front figure and the distance. Later updates reach a card by side and slot through
 * card(). The figures' places depend on both the distance layout and the sizes of their pictures,
 * so placeFigures runs both when the distance changes and when a figure's picture arrives.
 */
#include "presentation/CharacterSide.h"

#include <array>

#include "battle/NumberText.h"
#include "presentation/DataPicture.h"
#include "presentation/Twips.h"
#include "presentation/WidgetPictures.h"

namespace quorvel {

namespace {
// The figures' bottom edge: each figure's top is this foot minus its picture height.
constexpr int kFigureFoot = 5880;
constexpr int kCardTop = 6240;
// For each distance, the picture and its position, plus the horizontal centres of the player's and
// the computer's figures.
struct DistanceLayout {
    const char* picture;
    int left, top;
    int usCentre, comCentre;
};
constexpr std::array<DistanceLayout, 3> kDistances{{
    {"\\gif\\system\\short.png", 4440, 2520, 4320, 7080},
    {"\\gif\\system\\middle.png", 2880, 2000, 2640, 8680},
    {"\\gif\\system\\long.png", 1080, 2360, 1040, 10320},
}};
}  // namespace

CharacterSide::CharacterSide(QWidget& board, Scheduler& scheduler, const AppFolder& folder)
    : board_(board), folder_(folder) {
    distance_ = new FigureView(scheduler, folder, &board);
    distance_->setGeometry(twipsRect(120, 1080, 11175, 2535));
    figures_[battle::kPlayer] = new FigureView(scheduler, folder, &board);
    figures_[battle::kPlayer]->setGeometry(twipsRect(0, 1320, 5775, 4935));
    figures_[battle::kComputer] = new FigureView(scheduler, folder, &board);
    figures_[battle::kComputer]->setGeometry(twipsRect(5520, 1320, 5895, 4935));
}

CharacterSide::~CharacterSide() = default;

// Null outside sides 1–2 and slots 1–3, and for a slot that setupMatch did not create.
CharacterCardPanel* CharacterSide::card(int side, int slot) {
    if (side < 1 || side > 2 || slot < 1 || slot > 3) return nullptr;
    return cards_[side][slot].get();
}

void CharacterSide::fillCard(CharacterCardPanel& c, int side, int slot, const battle::BattleState& s,
                             const PersonInfo* info) {
    if (info) c.setPortrait(info->at(side, slot, cell::cardjpg));
    // HP is set before the maximum, and setHpMax redraws, so the colour reflects both new values.
    c.setHp(s.cardPanelHp[side][slot]);
    c.setAtk(s.atk[side][slot]);
    c.setDef(s.def[side][slot]);
    c.setHpMax(s.hpMax[side][slot]);
    // The new style applies only when records exist and the cell reads 1.
    c.setNewStyle(info && battle::textToInt(info->at(side, slot, cell::cardInfisNewType)) == 1);
    c.resetStatusIcons();
    c.resetCardBack();
    if (info) c.writeCardBack(battle::personSkillText(*info, side, slot));
}

void CharacterSide::showFigure(FigureView& f, const std::string& figure, const std::string& shadow) {
    // A figure stands where the distance puts it once its picture has come (its size places it).
    const std::weak_ptr<char> alive = alive_;
    // Once the side is destroyed, the expired weak pointer makes the callback do nothing.
    // Placement runs even for a missing picture, because it uses whatever size the figure has.
    f.setPicture(figure, [this, alive, figure](bool shown) {
        if (alive.expired()) return;
        if (!shown) noteUnshownPicture(folder_, figure);
        placeFigures();
    });
    f.setShadowPicture(shadow, [this, alive, shadow](bool shown) {
        if (!alive.expired() && !shown) noteUnshownPicture(folder_, shadow);
    });
}

void CharacterSide::loadFigure(int side, int slot, const PersonInfo* info) {
    FigureView& f = figure(side);
    // The look is reset even without records, so an old figure does not remain.
    f.resetLook();
    if (!info) return;
    showFigure(f, info->at(side, slot, cell::personmini), info->at(side, slot, cell::personsmalldown));
    f.setShadowLeft(battle::textToInt(info->at(side, slot, cell::smalldownleft)));
    f.setShadowTopOffset(battle::textToInt(info->at(side, slot, cell::smalldowntop)));
    f.setMirrored(side == 2);
}

void CharacterSide::setupMatch(const battle::BattleState& s, const PersonInfo* info, bool maskComputer) {
    // The old cards are destroyed before the new ones are made.
    unload();
    for (int side = 1; side <= 2; ++side) {
        for (int slot = 1; slot <= s.teamState[side].members && slot <= 3; ++slot) {
            auto c = std::make_unique<CharacterCardPanel>(folder_, &board_);
            fillCard(*c, side, slot, s, info);
            // The player's front card stands under the board; the others show on hover.
            c->move(twipsToPixels(side == 1 ? 0 : 1080), twipsToPixels(kCardTop));
            // Only the player's first card is shown, and a shown card is raised above the board's
            // other widgets.
            c->setVisible(side == 1 && slot == 1);
            if (c->isVisibleTo(&board_)) c->raise();
            cards_[side][slot] = std::move(c);
        }
        // A front slot of 0 falls back to slot 1.
        loadFigure(side, s.frontSlot(side) > 0 ? s.frontSlot(side) : 1, info);
    }
    if (maskComputer) {
        // Only standby slots 2 and 3 are masked; their labels show "?" in white and their back
        // pages are emptied.
        for (int slot = 2; slot <= 3; ++slot) {
            CharacterCardPanel* c = card(2, slot);
            if (!c) continue;
            c->setHp(CharacterCardPanel::kUndisclosed);
            c->setAtk(CharacterCardPanel::kUndisclosed);
            c->setDef(CharacterCardPanel::kUndisclosed);
            c->setPortrait(widgetPictures::kUnknownPerson);
            c->resetCardBack();
        }
    }
    // A distance of 0 or less is shown as 2.
    showDistance(s.battleDistance > 0 ? s.battleDistance : 2);
}

void CharacterSide::unload() {
    for (int side = battle::kPlayer; side <= battle::kComputer; ++side)
        for (auto& c : cards_[side]) c.reset();
}

void CharacterSide::showHp(int side, int slot, int hp) {
    if (CharacterCardPanel* c = card(side, slot)) c->setHp(hp);
}

void CharacterSide::showCardBack(int side, int slot, const battle::CardBackRows& rows) {
    CharacterCardPanel* c = card(side, slot);
    if (!c) return;
    // The back page is cleared first so that no rows from an earlier text remain.
    c->resetCardBack();
    c->writeCardBack(rows);
}

void CharacterSide::showStatuses(int side, int slot, const std::vector<battle::StatusIcon>& statuses) {
    if (CharacterCardPanel* c = card(side, slot)) c->showStatuses(battle::statusIconPlaces(statuses));
}

void CharacterSide::showLook(int side, const battle::FigureLook& look) {
    if (side < 1 || side > 2) return;
    FigureView& f = figure(side);
    // The current fades are saved and restored around the new pictures, so a faded-out figure
    // stays faded.
    const int figureOpacity = f.figure().opacity();
    const int shadowOpacity = f.shadow().opacity();
    showFigure(f, look.figure, look.shadow);
    f.setShadowLeft(look.shadowLeft);
    f.setShadowTopOffset(look.shadowTop);
    f.figure().setOpacity(figureOpacity);
    f.shadow().setOpacity(shadowOpacity);
    showDistance(distanceShown_);
}

void CharacterSide::showDistance(int distance) {
    // An out-of-range distance is ignored and the distance shown is kept.
    if (distance < 1 || distance > 3) return;
    distanceShown_ = distance;
    const DistanceLayout& d = kDistances[distance - 1];
    distance_->setPicture(d.picture);
    distance_->move(twipsToPixels(d.left), twipsToPixels(d.top));
    placeFigures();
}

void CharacterSide::placeFigures() {
    const DistanceLayout& d = kDistances[distanceShown_ - 1];
    for (int side = 1; side <= 2; ++side) {
        FigureView& f = figure(side);
        // For example, at distance 2 a player figure 1001 wide and 3000 high gets half 500 (500.5
        // rounds to even), so it is placed at (2140, 2880).
        const int half = battle::roundHalfEven(f.pictureWidth() / 2.0);
        const int centre = side == 1 ? d.usCentre : d.comCentre;
        f.setPlace(centre - half, kFigureFoot - f.pictureHeight());
    }
}

void CharacterSide::fadeFigure(int side, bool out, Done done) {
    // For an out-of-range side, the function returns without calling done.
    if (side < 1 || side > 2) return;
    if (out)
        figure(side).fadeOut(std::move(done));
    else
        figure(side).fadeIn(std::move(done));
}

void CharacterSide::frontChanged(int side, const battle::BattleState& s, const PersonInfo* info) {
    const int slot = s.frontSlot(side);
    // Only the computer's card is refilled, replacing its masked values with the real ones.
    if (side == 2) {
        if (CharacterCardPanel* c = card(side, slot)) fillCard(*c, side, slot, s, info);
    }
    // The new figure comes in faded out; the battle fades it in.
    FigureView& f = figure(side);
    // loadFigure resets the look, so the fades are kept across it.
    const int figureOpacity = f.figure().opacity();
    const int shadowOpacity = f.shadow().opacity();
    loadFigure(side, slot, info);
    f.figure().setOpacity(figureOpacity);
    f.shadow().setOpacity(shadowOpacity);
    showDistance(distanceShown_);
}

}  // namespace quorvel
