/*
 * Builds the attack page's board (background, status panel, log, dice, bars, labels, status
 * strips, step pictures) as children of one page, and keeps their stacking order. restack raises
 * the listed widgets back to front, then raises the cards in their present child order, and then
 * calls raiseOverCards, which puts the log's ground, the lifted card and the front layer on top;
 * raiseFrontLayer ends by calling onRestacked. Cards are made on first request by card(row) and
 * kept in cards_ by row. Each card-ordering method ends in showUncoveredStrips, which uses lifted_
 * and logOverCards_ to tell each visible card how much of its picture lies clear.
 */
#include "presentation/BattleBoard.h"

#include "presentation/DataPicture.h"
#include "presentation/DesignLabel.h"
#include "presentation/GameFonts.h"
#include "presentation/Twips.h"

namespace quorvel {

namespace {
// The style used by the count labels and the strip labels.
const QString kWhiteText = QStringLiteral("color: white; background: transparent;");

// With a null file the picture is left empty; the background is made this way and loaded later by
// setBackground.
AlphaImage* picture(QWidget* parent, const AppFolder& folder, const char* file, QRect place) {
    auto* p = new AlphaImage(parent);
    p->setDisplayMode(AlphaImage::Stretch);
    if (file) loadDataPicture(*p, folder, file);
    p->setGeometry(place);
    return p;
}
}  // namespace

BattleBoard::BattleBoard(MainWindow& window, Scheduler& scheduler, Audio& audio, const AppFolder& folder)
    : window(window), page_(window.page(MainWindow::Page::Attacking)), scheduler_(scheduler), folder_(folder) {
    background = picture(&page_, folder, nullptr, page_.rect());
    panel = new StatusPanel(folder, &page_);
    panel->move(0, 0);
    // The log is the panel's, but the board stacks it: over the cards when the hand's second line
    // lies on its place. The pointer goes through it to the cards under it.
    MessageLog* log = panel->messagetext;
    // The place is read before reparenting because it is in the panel's coordinates; the panel
    // sits at (0, 0), so the same numbers hold on the page.
    const QRect logPlace = log->geometry();
    log->setParent(&page_);
    log->setGeometry(logPlace);
    log->setAttribute(Qt::WA_TransparentForMouseEvents);
    log->show();
    // Its ground reaches on to the OK picture, over the lower halves of the whole second line: no
    // card shows half of its other face there.
    logGround = new BarShape(&page_);
    // The ground is hidden until setLogOverCards(true) shows it.
    logGround->setGeometry(logPlace.united(twipsRect(2640, 8100, 8040 - 2640, 1200)));
    logGround->setFill(QColor(14, 18, 32));
    logGround->hide();
    dice = new DiceDisplay(scheduler, audio, folder, &page_);
    dice->move(0, 0);
    strip = new DistanceStrip(scheduler, folder, &page_);
    strip->setGeometry(twipsRect(0, 3520, 11415, 1215));
    strip->hide();
    help = new SkillHelpFrame(&page_);
    bnok = new PictureButton(QStringLiteral("OK"), &page_);
    bnok->setDisplayMode(AlphaImage::Stretch);
    loadDataPicture(*bnok, folder, kOkReady);
    bnok->setGeometry(twipsRect(8040, 8280, 1500, 1050));
    bnok->hide();
    bloodback1 = picture(&page_, folder, "gif\\system\\hpbackus.png", twipsRect(0, 5440, 1290, 690));
    bloodback2 = picture(&page_, folder, "gif\\system\\hpbackcom.png", twipsRect(10080, 5440, 1275, 690));
    timeup = picture(&page_, folder, "gif\\system\\timeup.png", twipsRect(5290, 4720, 750, 105));
    cardpagejpg = picture(&page_, folder, "gif\\system\\deckpile.png", twipsRect(0, 960, 1125, 915));
    cardpagejpg->hide();
    timeup->hide();
    // restack raises the widgets these builders make, so it has to run after all of them.
    buildBars();
    buildLabels();
    buildStrips();
    buildSteps();
    // Each front HP number ends where its smaller maximum ("/18") begins.
    window.bloodnumus1->setGeometry(twipsRect(30, 5600, 560, 600));
    window.bloodnumus2->setGeometry(twipsRect(590, 5820, 600, 400));
    window.bloodnumcom1->setGeometry(twipsRect(10080, 5600, 900, 600));
    window.bloodnumcom2->setGeometry(twipsRect(10980, 5820, 360, 400));
    // A right-aligned front number meets its left-aligned maximum at the shared edge, for example
    // 590 twips on the player's side.
    for (QLabel* l : {window.bloodnumus1, window.bloodnumcom1}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* l : {window.bloodnumus2, window.bloodnumcom2}) l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    window.pageqv->hide();  // shown with the old interface at the board reset
    restack();
}

void BattleBoard::buildBars() {
    // Each bar is created on the page with its place and colours; restack later puts all bars into
    // their stacking order.
    auto bar = [this](QRect place, QColor fill, QColor border) {
        auto* b = new BarShape(&page_);
        b->setGeometry(place);
        b->setFill(fill);
        b->setBorder(border);
        return b;
    };
    bloodlineout1 = bar(twipsRect(0, 6160, 5295, 80), QColor(60, 10, 10), QColor(0, 0, 0, 0));
    bloodlinein1 = bar(twipsRect(0, 6150, 5295, 90), QColor(220, 40, 40), QColor(255, 230, 200));
    bloodlineout2 = bar(twipsRect(6060, 6160, 5295, 75), QColor(60, 10, 10), QColor(0, 0, 0, 0));
    bloodlinein2 = bar(twipsRect(6060, 6150, 5295, 90), QColor(220, 40, 40), QColor(255, 230, 200));
    // The outer shape is the background of the full bar; the inner one shows the HP.
    bloodlineout1->setGeometry(twipsRect(0, 6150, 5295, 90));
    bloodlineout2->setGeometry(twipsRect(6060, 6150, 5295, 90));
    timelineout1 = bar(twipsRect(0, 4770, 5250, 15), QColor(180, 180, 180), QColor(0, 0, 0, 0));
    timelineout2 = bar(twipsRect(6060, 4770, 5250, 15), QColor(180, 180, 180), QColor(0, 0, 0, 0));
    timelinein1 = bar(twipsRect(0, 4720, 5295, 90), QColor(111, 251, 50), Qt::black);
    timelinein2 = bar(twipsRect(6050, 4720, 5295, 90), QColor(111, 251, 50), Qt::black);
    // The time bars start hidden; only the HP bars show from the start.
    for (BarShape* b : {timelineout1, timelineout2, timelinein1, timelinein2}) b->hide();
}

void BattleBoard::buildLabels() {
    const QFont count = GameFonts::font(GameFonts::kDisplay, 12);
    pageusglead = designLabel(&page_, QStringLiteral("0"), twipsRect(2520, 6600, 360, 300), count, kWhiteText);
    pagecomglead = designLabel(&page_, QStringLiteral("0"), twipsRect(9120, 720, 360, 300), count, kWhiteText);
    pageusqlead = designLabel(&page_, QStringLiteral("0"), twipsRect(2040, 5880, 360, 300), count, kWhiteText);
    pagecomqlead = designLabel(&page_, QStringLiteral("0"), twipsRect(8880, 2160, 360, 300), count, kWhiteText);
    // The counts are the engine's bookkeeping; the board shows the cards themselves.
    for (QLabel* l : {pageusglead, pagecomglead, pageusqlead, pagecomqlead}) l->hide();
    const QFont skill = GameFonts::font(GameFonts::kJhengHei, 10, true);
    constexpr std::array<int, 4> usLefts{2520, 4730, 6930, 9140};
    // The player's four skill labels run left to right and the computer's right to left, so n = 1
    // is leftmost for one side and rightmost for the other.
    constexpr std::array<int, 4> comLefts{6960, 4920, 2880, 840};
    // The label arrays are used from index 1 to 4.
    for (int n = 1; n <= 4; ++n) {
        personatk[n] = designLabel(&page_, QStringLiteral("人物技能"), twipsRect(usLefts[n - 1], 6240, 2205, 375), skill,
                                   skillLabelStyle(false));
        comaiatk[n] = designLabel(&page_, QStringLiteral("人物技能"), twipsRect(comLefts[n - 1], 600, 2055, 375), skill,
                                  skillLabelStyle(false));
        for (QLabel* l : {personatk[n], comaiatk[n]}) {
            l->setAlignment(Qt::AlignCenter);
            // With mouse tracking on, the labels receive moves without a button held.
            l->setMouseTracking(true);
        }
    }
}

// Returns the style sheet for a skill label: yellow on teal when lit, grey on black otherwise.
QString BattleBoard::skillLabelStyle(bool lit) {
    return lit ? QStringLiteral("color: rgb(255, 255, 0); background: rgb(47, 94, 94);")
               : QStringLiteral("color: rgb(192, 192, 192); background: black;");
}

void BattleBoard::buildStrips() {
    const QFont name = GameFonts::font(GameFonts::kJhengHei, 9, true);
    const QFont small = GameFonts::font(GameFonts::kJhengHei, 7);
    const QString strip = QStringLiteral("background: rgba(8, 10, 18, 200);");
    for (int i = 1; i <= 3; ++i) {
        for (int side = 1; side <= 2; ++side) {
            QWidget* box = side == 1 ? window.uspiin[i] : window.compiin[i];
            // A plain QWidget paints a style sheet's background only with this attribute set.
            box->setAttribute(Qt::WA_StyledBackground);
            box->setStyleSheet(strip);
            box->setMouseTracking(true);
            // The references pick the us… arrays for side 1 and the com… arrays for side 2, so one
            // body fills both sides.
            auto& n = side == 1 ? uspi1 : compi1;
            auto& lv = side == 1 ? uspi2 : compi2;
            auto& mx = side == 1 ? uspi5 : compi5;
            auto& atk = side == 1 ? uspiatk : compiatk;
            auto& def = side == 1 ? uspidef : compidef;
            n[i] = designLabel(box, QString(), twipsRect(60, 0, 1500, 270), name, kWhiteText);
            lv[i] = designLabel(box, QString(), twipsRect(60, 255, 480, 240), small, kWhiteText);
            atk[i] = designLabel(box, QString(), twipsRect(540, 255, 510, 240), small, kWhiteText);
            def[i] = designLabel(box, QString(), twipsRect(1050, 255, 510, 240), small, kWhiteText);
            mx[i] = designLabel(box, QString(), twipsRect(2130, 255, 390, 240), small, kWhiteText);
            n[i]->setMouseTracking(true);
            QLabel* hp = side == 1 ? window.uspi4[i] : window.compi4[i];
            hp->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The HP label fills the gap between the defence label's end (1050 + 510 = 1560) and
            // the max label (2130 = 1560 + 570).
            hp->setGeometry(twipsRect(1560, 0, 570, 495));
            hp->setMouseTracking(true);
        }
    }
}

void BattleBoard::buildSteps() {
    // The current-step pictures sit a little higher, start further left (9120 against 9360) and
    // are larger than the plain ones.
    constexpr std::array<int, 4> plainTops{1080, 1340, 1610, 1880};
    constexpr std::array<int, 4> currentTops{1080, 1320, 1590, 1860};
    constexpr std::array<const char*, 4> plainFiles{"gif\\system\\stepdraw.png", "gif\\system\\stepmove.png",
                                                    "gif\\system\\move3.gif", "gif\\system\\move4.gif"};
    constexpr std::array<const char*, 4> currentFiles{"gif\\system\\draw2.gif", "gif\\system\\move1-2.gif",
                                                      "gif\\system\\atk2.gif", "gif\\system\\def2.gif"};
    for (int r = 1; r <= 4; ++r) {
        stepPlain[r] = picture(&page_, folder_, plainFiles[r - 1], twipsRect(9360, plainTops[r - 1], 2040, 240));
        stepCurrent[r] = picture(&page_, folder_, currentFiles[r - 1], twipsRect(9120, currentTops[r - 1], 2280, 270));
        stepPlain[r]->hide();
        stepCurrent[r]->hide();
    }
}

void BattleBoard::setBackground(const QString& path) {
    // The reset comes first, so an empty path leaves no background rather than the old one.
    background->reset();
    if (!path.isEmpty()) background->loadFile(path);
}

// The first request for a row creates its view hidden at (240, 960) twips; later requests return
// that same view.
ActionCardView& BattleBoard::card(int row) {
    auto it = cards_.find(row);
    if (it != cards_.end()) return *it->second;
    auto* c = new ActionCardView(folder_, &page_);
    c->move(twipsToPixels(240), twipsToPixels(960));
    c->hide();
    cards_[row] = c;
    // New cards lie with the other cards: behind the OK picture, the dice and what is above them.
    c->stackUnder(bnok);
    return *c;
}

void BattleBoard::removeCards() {
    // Every view is deleted, and lifted_ is cleared so no removed row stays marked as lifted.
    for (auto& [row, c] : cards_) delete c;
    cards_.clear();
    lifted_ = 0;
}

void BattleBoard::bringCardToFront(int row) {
    if (!hasCard(row)) return;
    // In front of the other cards, still behind the OK picture and everything stacked above it;
    // the computer's status strips stay above it.
    cards_[row]->raise();
    // raiseOverCards puts the log's ground, the lifted card and the front layer back over the card
    // just raised.
    raiseOverCards();
    showUncoveredStrips();
}

void BattleBoard::putInRow(int row, const std::vector<int>& after) {
    if (!hasCard(row)) return;
    cards_[row]->raise();
    // Each raise goes in front of the last, so putInRow(2, {3, 4}) leaves rows 2, 3 and 4 back to
    // front.
    for (int r : after)
        if (hasCard(r)) cards_[r]->raise();
    raiseOverCards();
    showUncoveredStrips();
}

void BattleBoard::liftCard(int row) {
    if (!hasCard(row)) return;
    // Keeping lifted_ lets raiseOverCards hold this card over later ones, and keeps
    // showUncoveredStrips from cutting it at the log's ground.
    lifted_ = row;
    cards_[row]->raise();
    // The front layer is raised directly, skipping raiseOverCards, so the lifted card stays above
    // the log and its ground.
    raiseFrontLayer();
    showUncoveredStrips();
}

void BattleBoard::lowerCard(int row, int under) {
    if (!hasCard(row)) return;
    letGo(row);
    // When under is the card itself or has no card, the card goes to the front of the cards
    // instead.
    if (under != row && hasCard(under)) {
        cards_[row]->stackUnder(cards_[under]);
        showUncoveredStrips();
    } else {
        bringCardToFront(row);
    }
}

void BattleBoard::showUncoveredStrips() {
    // The cards in sight, back to front: a widget's place among its parent's children is its place
    // in the stacking.
    std::vector<ActionCardView*> shown;
    for (QObject* child : page_.children())
        if (auto* c = qobject_cast<ActionCardView*>(child); c && c->isVisibleTo(&page_)) shown.push_back(c);
    // The log's ground lies over a second line of the hand but under the card standing up.
    const QRect ground = logOverCards_ ? logGround->geometry() : QRect();
    const ActionCardView* up = hasCard(lifted_) ? cards_.at(lifted_) : nullptr;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        ActionCardView& card = *shown[i];
        // The clear area starts as the whole picture; only cards in front and the ground shrink
        // it.
        QSize uncovered = card.picture().size();
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const ActionCardView& front = *shown[j];
            // A card in front on the same row that starts inside the clear width cuts the width to
            // the gap. A card at x = 100 with width 60 and one in front at x = 130 gives 30; a
            // later one at x = 120 then gives 20.
            if (front.y() == card.y() && front.x() > card.x() && front.x() < card.x() + uncovered.width())
                uncovered.setWidth(front.x() - card.x());
        }
        const QRect place(card.pos(), uncovered);
        // The height is cut only where the ground begins below the card's top: a card at y = 400
        // with the ground's top at 450 keeps a height of 50.
        if (&card != up && ground.intersects(place) && ground.top() > card.y())
            uncovered.setHeight(ground.top() - card.y());
        card.setUncovered(uncovered);
    }
}

void BattleBoard::setLogOverCards(bool over) {
    // A repeated value does nothing; otherwise the ground is shown or hidden and the whole page
    // restacked.
    if (over == logOverCards_) return;
    logOverCards_ = over;
    logGround->setVisible(over);
    restack();
}

void BattleBoard::raiseOverCards() {
    // Without logOverCards_, the ground and log keep the low place restack gave them, under the
    // cards.
    if (logOverCards_) {
        logGround->raise();
        panel->messagetext->raise();
    }
    // A card put in place or landing lies over those before it, but not over the lifted one.
    if (hasCard(lifted_)) cards_[lifted_]->raise();
    raiseFrontLayer();
}

void BattleBoard::restack() {
    // Back to front; each raise puts the widget in front of those before it.
    std::vector<QWidget*> backToFront{background, panel, logGround, panel->messagetext, cardpagejpg, window.pageqv};
    backToFront.insert(backToFront.end(), {strip});
    for (BarShape* b : {bloodlineout1, bloodlineout2, bloodlinein1, bloodlinein2, timelineout1, timelineout2,
                        timelinein1, timelinein2})
        backToFront.push_back(b);
    backToFront.push_back(timeup);
    for (QLabel* l : {pageusqlead, pagecomqlead}) backToFront.push_back(l);
    for (int r = 1; r <= 4; ++r) backToFront.insert(backToFront.end(), {stepPlain[r], stepCurrent[r]});
    for (int n = 1; n <= 4; ++n) backToFront.insert(backToFront.end(), {personatk[n], comaiatk[n]});
    backToFront.push_back(pagecomglead);
    // Each raise puts the widget over all raised before it, so the list's last entry ends in
    // front.
    for (QWidget* w : backToFront) w->raise();
    // Cards keep their own order among themselves, above what is listed so far.
    std::vector<QWidget*> cardsBackToFront;
    // Cards are collected in their present child order, so raising them in turn keeps their order
    // among themselves.
    for (QObject* child : page_.children())
        if (auto* c = qobject_cast<ActionCardView*>(child)) cardsBackToFront.push_back(c);
    for (QWidget* c : cardsBackToFront) c->raise();
    raiseOverCards();
    showUncoveredStrips();
}

void BattleBoard::raiseFrontLayer() {
    // These are raised in list order, so the status boxes, the command widgets and shadowSetting
    // end over the OK picture, the dice and the HP pictures.
    std::vector<QWidget*> front{pageusglead, bnok, dice, bloodback1, bloodback2, window.bloodnumus1,
                                window.bloodnumus2, window.bloodnumcom1, window.bloodnumcom2, help};
    for (int i = 1; i <= 3; ++i) front.insert(front.end(), {window.uspiin[i], window.compiin[i]});
    front.insert(front.end(), {window.command1, window.command2, window.shadowSetting});
    for (QWidget* w : front) w->raise();
    // The callback runs after every front-layer raise, which includes each restack and each lift.
    if (onRestacked) onRestacked();
}

}  // namespace quorvel
