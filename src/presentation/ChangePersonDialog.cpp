#include "presentation/ChangePersonDialog.h"

#include <QMouseEvent>
#include <stdexcept>
#include <utility>

#include "battle/NumberText.h"

#include "characters/PersonInfo.h"
#include "presentation/DataPicture.h"
#include "presentation/WidgetPictures.h"
#include "presentation/Twips.h"
#include "presentation/WindowWait.h"

namespace quorvel {

namespace {
constexpr int kPlayer = 1;
constexpr std::array<int, 2> kCardLefts{360, 3480};
constexpr std::array<int, 2> kOkLefts{480, 3600};
// How much of a fallen character's OK picture shows: dim, as a button that does nothing.
constexpr int kUnavailableOpacity = 35;
}  // namespace

ChangePersonDialog::ChangePersonDialog(QWidget& mainWindow, const AppFolder& folder)
    : QDialog(&mainWindow), main_(mainWindow), folder_(folder) {
    setWindowTitle(QStringLiteral("交換角色"));
    setFixedSize(twipsToPixels(6450), twipsToPixels(4845));
    // It takes the player's input alone while it is shown, yet leaves the main window's close box
    // answering.
    WindowWait::answerWhileShown(*this);
    setMouseTracking(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(20, 24, 31));
    setPalette(ground);
    setAutoFillBackground(true);
    for (int j = 0; j < 2; ++j) {
        cards_[j] = new CharacterCardPanel(folder, this);
        cards_[j]->move(twipsToPixels(kCardLefts[j]), twipsToPixels(480));
        ok_[j] = new PictureButton(QStringLiteral("OK"), this);
        ok_[j]->setGeometry(twipsRect(kOkLefts[j], 4200, 2250, 345));
        loadDataPicture(*ok_[j], folder, widgetPictures::kChangeOk);
        QObject::connect(ok_[j], &AlphaImage::clicked, this, [this, j] { accept(j + 1); });
        QObject::connect(ok_[j], &AlphaImage::mouseMoved, this, [this, j] { hoverOk(j + 1); });
    }
}

void ChangePersonDialog::fillCard(int j, int slot) {
    CharacterCardPanel& c = card(j);
    const battle::BattleState& s = battle_->state();
    const PersonInfo* info = battle_->personInfo();
    // Each opening shows the cards as new: face up, without the turn-over button, and opening
    // on the active page, whatever page the player left them on last time.
    c.closeBackPage();
    c.faceHovered(false);
    c.resetStatusIcons();
    c.resetCardBack();
    if (info) {
        c.setPortrait(info->at(kPlayer, slot, cell::cardjpg));
    }
    c.setHp(s.hp[kPlayer][slot]);
    c.setHpMax(s.hpMax[kPlayer][slot]);
    c.setAtk(s.atk[kPlayer][slot]);
    c.setDef(s.def[kPlayer][slot]);
    c.setNewStyle(info && battle::textToInt(info->at(kPlayer, slot, cell::cardInfisNewType)) == 1);
    if (info) c.writeCardBack(battle::personSkillText(*info, kPlayer, slot));
    std::vector<battle::StatusIcon> statuses;
    if (statusesOf) {
        statuses = statusesOf(kPlayer, slot);
    } else {
        for (const auto& held : events_->buffsOf(kPlayer, slot))
            statuses.push_back({held.imagePath, held.value, held.total, true});
    }
    c.showStatuses(battle::statusIconPlaces(statuses));
}

void ChangePersonDialog::open(const battle::Battle& battle, battle::PlayerInput input) {
    battle_ = &battle;
    input_.emplace(input);
    events_ = &battle.events();
    choiceMade_ = false;
    const battle::BattleState& s = battle_->state();
    for (int j = 1; j <= 2; ++j) {
        // A standby place the team does not fill shows nothing.
        const bool filled = j + 1 <= s.teamState[kPlayer].members;
        card(j).setVisible(filled);
        okPicture(j).setVisible(filled);
        if (filled) fillCard(j, s.slotAt(kPlayer, j + 1));
        // A fallen character cannot be chosen: its OK looks it and does not light up.
        const bool living = available(j);
        shownAvailable_.at(j - 1) = living;
        okPicture(j).setOpacity(living ? 100 : kUnavailableOpacity);
        okPicture(j).setCursor(living ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    hoverBackground();
    const QRect frame = main_.frameGeometry();
    move(frame.left() + twipsToPixels(2430), frame.top() + twipsToPixels(1655));
    show();
}

bool ChangePersonDialog::available(int j) const {
    if (!battle_ || (j != 1 && j != 2)) return false;
    const battle::BattleState& s = battle_->state();
    return j + 1 <= s.teamState[kPlayer].members && s.hp[kPlayer][s.slotAt(kPlayer, j + 1)] > 0;
}

void ChangePersonDialog::accept(int j) {
    if (!battle_ || choiceMade_ || (j != 1 && j != 2) || !isVisible()) return;
    if (!available(j)) return;  // fallen: ignored
    choiceMade_ = true;
    finish(j + 1);
}

void ChangePersonDialog::acceptAutomatically(const battle::Battle& battle, battle::PlayerInput, int position) {
    if (&battle != battle_) return;
    accept(position - 1);
}

void ChangePersonDialog::reject() {
    if (!isVisible()) return;
    if (choiceMade_ || !battle_) {
        QDialog::reject();
        return;
    }
    choiceMade_ = true;  // the close is this opening's one answer
    finish(0);
}

void ChangePersonDialog::finish(int position) {
    hide();
    battle_ = nullptr;
    battle::PlayerInput input = *std::exchange(input_, std::nullopt);
    guard_.run([&] {
        if (battle::OpResult r = input.changeChosen(position); !r.ok()) throw std::logic_error(r.error);
    });
}

void ChangePersonDialog::hoverOk(int j) {
    // The pointer may come while a script's command is half done: it reads what the dialog shows,
    // not the battle.
    if ((j != 1 && j != 2) || !shownAvailable_.at(j - 1)) return;
    loadDataPicture(okPicture(j), folder_, widgetPictures::kChangeOkHover);
}

void ChangePersonDialog::hoverBackground() {
    for (int j = 1; j <= 2; ++j) loadDataPicture(okPicture(j), folder_, widgetPictures::kChangeOk);
}

void ChangePersonDialog::mouseMoveEvent(QMouseEvent* event) {
    hoverBackground();
    QDialog::mouseMoveEvent(event);
}

}  // namespace quorvel
