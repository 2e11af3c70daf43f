/*
 * Runs the intro as ten ScopedTimers on one Scheduler, each firing every kTickMs and calling one
 * step method that moves positions kept in twips; place() then turns every position into pixels.
 * start() resets the positions and enables start1, and each later stage is enabled by an earlier
 * one: the lower strip's arrival starts the cards, a side's landed cards start its portrait, and
 * the player's portrait arrival starts the bubble. timelineTick_, counted by start2, is the shared
 * clock: each slide compares it with 400 to choose coming in or going out, and at kBoardTick the
 * page hides and the HP bars grow until firstTurn.
 */
#include "presentation/VersusIntro.h"

#include <algorithm>

#include "battle/NumberText.h"
#include "presentation/DataPicture.h"
#include "presentation/GameFonts.h"
#include "presentation/Twips.h"
#include "presentation/WidgetPictures.h"

namespace quorvel {

namespace {
// The upper strip starts this far above the page and comes down kStripStep a tick: from -1900 it
// reaches -40 after 31 ticks, passes 0 on the 32nd and is pinned at 0 on the 33rd.
constexpr int kUpperStripHeight = 1900;
constexpr int kLowerStripLeft = 45;
constexpr int kLowerStripHeight = 1455;
// Top of the lower strip at rest. From the page's bottom edge, for example 11400 twips for a
// 760-pixel window, it rises in 50 steps of 60, and on the 51st tick it stops and starts both card
// timers.
constexpr int kLowerStripRest = 8400;
constexpr int kStripStep = 60;
constexpr int kCardStep = 200;
constexpr int kCardHeight = 3615;
// Portraits stand with their bottom edge on this line: a picture 6000 twips tall gets its top at
// 2400.
constexpr int kPortraitFoot = 8400;
// Horizontal centres the front portraits aim for, unless a portrait would cross the page edge or
// asks to stand flush with it.
constexpr int kUsCentre = 2580;
constexpr int kComCentre = 8760;
// The HP bars move this many twips a tick; only the last step is shortened so that each bar lands
// exactly.
constexpr int kBarStep = 106;
// Left edges of the slot cards in twips, by side and slot. The name and title labels use the same
// columns, shifted into the lower strip's own coordinates.
constexpr battle::SideSlots<int> kCardLefts{{{{{2805, 1485, 360}}, {{6285, 7485, 8565}}}}};
// The name rows' columns are only this far apart (the slot cards overlap): a longer name is set
// smaller so that it never runs into its neighbour.
constexpr int kNameRoom = 1080;
// fitToRoom stops shrinking a font once its size is no longer above this, even if the text is
// still too wide.
constexpr double kSmallestPoints = 7.5;
using battle::kComputer;
using battle::kPlayer;
}  // namespace

// Binds each timer to one step method. The lambdas hold the intro by reference, and the intro
// keeps this struct in timers_.
struct VersusIntro::Timers {
    Timers(Scheduler& s, VersusIntro& v)
        : start1(s, kTickMs, [&v] { v.start1Tick(); }),
          start2(s, kTickMs, [&v] { v.start2Tick(); }),
          down(s, kTickMs, [&v] { v.lowerStripTick(); }),
          up(s, kTickMs, [&v] { v.upperStripTick(); }),
          cardsUs(s, kTickMs, [&v] { v.cardsTick(kPlayer); }),
          cardsCom(s, kTickMs, [&v] { v.cardsTick(kComputer); }),
          portraitUs(s, kTickMs, [&v] { v.usPortraitTick(); }),
          portraitCom(s, kTickMs, [&v] { v.comPortraitTick(); }),
          talk(s, kTickMs, [&v] { v.bubbleTick(); }),
          hpBars(s, kTickMs, [&v] { v.hpBarsTick(); }) {}
    ScopedTimer start1, start2, down, up, cardsUs, cardsCom, portraitUs, portraitCom, talk, hpBars;
    // The card timer for a side; any side other than kPlayer gets the computer's timer.
    ScopedTimer& cards(int side) { return side == kPlayer ? cardsUs : cardsCom; }
};

// Builds the intro's widgets on the AttackingStart page: the fixed upper picture, the lower strip
// with its picture and six title and name label pairs, the two portraits, the sliding strip and
// the bubble. It then sets the stacking order that place() and the step methods rely on.
VersusIntro::VersusIntro(MainWindow& window, Scheduler& scheduler, const AppFolder& folder)
    : window_(window), folder_(folder), timers_(std::make_unique<Timers>(scheduler, *this)) {
    QWidget& page = window.page(MainWindow::Page::AttackingStart);
    up_ = new AlphaImage(&page);
    up_->setDisplayMode(AlphaImage::Stretch);
    up_->setGeometry(twipsRect(0, 0, 11415, kUpperStripHeight));
    loadDataPicture(*up_, folder, widgetPictures::kIntroUpper);

    down_ = new QWidget(&page);
    down_->setGeometry(twipsRect(kLowerStripLeft, 8160, 11415, kLowerStripHeight));
    auto* downPicture = new AlphaImage(down_);
    downPicture->setDisplayMode(AlphaImage::Stretch);
    downPicture->setGeometry(down_->rect());
    loadDataPicture(*downPicture, folder, widgetPictures::kIntroLower);
    nameFont_ = GameFonts::font(GameFonts::kSansBold, 14.25, true);
    titleFont_ = GameFonts::font(GameFonts::kSansMedium, 9.75);
    const QFont& nameFont = nameFont_;
    const QFont& titleFont = titleFont_;
    for (int side = kPlayer; side <= kComputer; ++side) {
        for (int slot = 1; slot <= 3; ++slot) {
            // The labels are children of down_, so their columns are the card lefts minus the
            // strip's own left.
            const int left = kCardLefts[side][slot] - kLowerStripLeft;
            auto* title = new QLabel(down_);
            title->setGeometry(twipsRect(left, 180, 2535, 360));
            title->setFont(titleFont);
            title->setStyleSheet(QStringLiteral("background: transparent; color: rgb(232, 200, 120);"));
            auto* name = new QLabel(down_);
            name->setGeometry(twipsRect(left, 540, 2535, 600));
            name->setFont(nameFont);
            name->setStyleSheet(QStringLiteral("background: transparent; color: white;"));
            for (QLabel* l : {title, name}) {
                l->setAlignment(Qt::AlignCenter);
                // With PlainText, any markup in a name is shown as literal characters.
                l->setTextFormat(Qt::PlainText);  // names come from character files
            }
            names_[side][slot] = name;
            titles_[side][slot] = title;
        }
    }
    // The strip stays hidden until start1 has finished waiting.
    down_->hide();

    for (int side = kPlayer; side <= kComputer; ++side) {
        portraits_[side] = new PortraitView(folder, &page);
        // Parks the portraits well off the page, at -9960 and 20040 twips, until start() places
        // them by their picture size.
        portraits_[side]->move(twipsToPixels(side == kPlayer ? -9960 : 20040), twipsToPixels(-480));
    }
    upStrip_ = new PortraitView(folder, &page);
    upStrip_->move(0, twipsToPixels(-480));
    upStrip_->hide();
    bubble_ = new SpeechBubble(folder, &page);
    bubble_->move(0, twipsToPixels(-120));
    bubble_->hide();
    // Front to back: the bubble, the sliding strip, the portraits, the lower strip, the cards.
    for (int slot = 3; slot >= 1; --slot) {
        window.introCardCom[slot]->raise();
        window.introCardUs[slot]->raise();
    }
    down_->raise();
    for (int side = kPlayer; side <= kComputer; ++side) portraits_[side]->raise();
    upStrip_->raise();
    bubble_->raise();
}

VersusIntro::~VersusIntro() = default;

SlotCardView& VersusIntro::card(int side, int slot) {
    return side == 1 ? *window_.introCardUs.at(slot) : *window_.introCardCom.at(slot);
}

// Page size in twips, taken from the window's pixel size: a 760-pixel window is 11400 twips tall.
int VersusIntro::pageHeight() const { return window_.height() * kTwipsPerPixel; }
int VersusIntro::pageWidth() const { return window_.width() * kTwipsPerPixel; }

// True while any of the ten timers is enabled.
bool VersusIntro::running() const {
    const Timers& t = *timers_;
    for (const ScopedTimer* timer : {&t.start1, &t.start2, &t.down, &t.up, &t.cardsUs, &t.cardsCom, &t.portraitUs,
                                     &t.portraitCom, &t.talk, &t.hpBars})
        if (timer->isEnabled()) return true;
    return false;
}

// Integer division by 15 turns twips into pixels: downTop_ 8400 becomes 560 pixels and -480
// becomes -32. up_ is lowered on every call, so the fixed upper picture stays behind its siblings.
void VersusIntro::place() {
    up_->lower();
    upStrip_->move(0, twipsToPixels(upTop_));
    down_->move(twipsToPixels(kLowerStripLeft), twipsToPixels(downTop_));
    bubble_->move(0, twipsToPixels(bubbleTop_));
    for (int side = kPlayer; side <= kComputer; ++side) {
        for (int slot = 1; slot <= 3; ++slot)
            card(side, slot).move(twipsToPixels(kCardLefts[side][slot]), twipsToPixels(cardTop_[side][slot]));
        portraits_[side]->move(twipsToPixels(portraitLeft_[side]), twipsToPixels(portraitTop_[side]));
    }
}

// Resets every position to its start: the lower strip just below the page, the sliding strip its
// own height above, every card one card height above. It starts only the first timer.
void VersusIntro::start(const Setup& setup) {
    setup_ = setup;
    bubble_->hide();
    downTop_ = pageHeight();
    upStrip_->setPicture(widgetPictures::kIntroStrip);
    upTop_ = -kUpperStripHeight;
    for (int side = kPlayer; side <= kComputer; ++side)
        for (int& top : cardTop_[side]) top = -kCardHeight;
    const battle::PerSide<const std::string*> pictures{{&setup.usPortrait, &setup.comPortrait}};
    for (int side = kPlayer; side <= kComputer; ++side) {
        PortraitView& p = *portraits_[side];
        p.setMirrored(side == kComputer);
        // The portrait stands on its foot and waits out of sight, by its size; one that comes (it
        // is read off the window's thread) after its slide began keeps its slide.
        p.setPicture(*pictures[side], [this, alive = std::weak_ptr<char>(alive_), side, &p,
                                       picture = *pictures[side]](bool shown) {
            // The callback may come after the intro is gone; this is used only while alive_ still
            // lives.
            if (alive.expired()) return;
            if (!shown) noteUnshownPicture(folder_, picture);
            // The top is recomputed from the picture's real height. The left is reset only before
            // the exit and while no slide is running, so a slide or an exit already under way
            // keeps its position.
            portraitTop_[side] = kPortraitFoot - p.pictureHeight();
            const bool sliding = (side == kPlayer ? timers_->portraitUs : timers_->portraitCom).isEnabled();
            if (!sliding && timelineTick_ < kExitTick) portraitLeft_[side] = side == kPlayer ? -p.pictureWidth() : pageWidth();
            place();
        });
        // Initial placement from whatever size the view reports before its picture has arrived.
        portraitTop_[side] = kPortraitFoot - p.pictureHeight();
        portraitLeft_[side] = side == kPlayer ? -p.pictureWidth() : pageWidth();
    }
    // The player's bar grows from width 1 to kFullBar, while the computer's bar moves its left
    // edge from 11325 down to kComBarLeft.
    usBar_ = 1;
    comBar_ = 11325;
    barStep_ = {{kBarStep, kBarStep}};
    barDone_ = {};
    waitTick_ = 0;
    timelineTick_ = 0;
    talkTick_ = 0;
    place();
    timers_->start1.setEnabled(true);
}

namespace {
// Starts from the given font each time and shrinks a copy by half a point while the size is still
// above kSmallestPoints and the text is wider than the room. The room is 1080 / 15 = 72 pixels.
void fitToRoom(QLabel& label, const QFont& font) {
    QFont f = font;
    const int room = twipsToPixels(kNameRoom);
    while (f.pointSizeF() > kSmallestPoints && QFontMetrics(f).horizontalAdvance(label.text()) > room)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    label.setFont(f);
}
}  // namespace

// Counts kWaitTicks ticks first: 201 ticks return early, and the 202nd, about two seconds after
// start(), launches both strips and the timeline.
void VersusIntro::start1Tick() {
    if (waitTick_ < kWaitTicks) {
        ++waitTick_;
        return;
    }
    timers_->up.setEnabled(true);
    timers_->down.setEnabled(true);
    timers_->start1.setEnabled(false);
    timers_->start2.setEnabled(true);
    // A slot card whose HP reads "0" is an empty slot.
    for (int side = 1; side <= 2; ++side) {
        for (int slot = 1; slot <= 3; ++slot) {
            SlotCardView& c = card(side, slot);
            // A hidden card also hides its name and title, so an empty slot leaves no text on the
            // strip.
            const bool filled = c.figure(1).text() != QLatin1String("0");
            c.setVisible(filled);
            if (!filled) {
                nameLabel(side, slot).hide();
                titleLabel(side, slot).hide();
            }
        }
    }
    // Only slots 2 and 3 of the computer are masked; its front slot 1 stays readable.
    if (setup_.maskComputer) {
        for (int slot = 2; slot <= 3; ++slot) {
            SlotCardView& c = card(2, slot);
            for (int n = 1; n <= 3; ++n) c.figure(n).setText(QStringLiteral("?"));
            loadDataPicture(c, folder_, widgetPictures::kUnknownPerson);
            nameLabel(2, slot).setText(QStringLiteral("UnKnown"));
            titleLabel(2, slot).hide();
        }
    }
    // Fitting runs after masking has changed the texts. It covers every label, hidden ones too.
    for (int side = 1; side <= 2; ++side)
        for (int slot = 1; slot <= 3; ++slot) {
            fitToRoom(nameLabel(side, slot), nameFont_);
            fitToRoom(titleLabel(side, slot), titleFont_);
        }
    down_->show();
    upStrip_->show();
}

// Counts timelineTick_ up once per tick. At kExitTick it starts both portraits' exits and steps
// on, so the slides already see values above 400 from tick 401. At kBoardTick it stops, and
// timelineTick_ stays at 500.
void VersusIntro::start2Tick() {
    if (timelineTick_ == kExitTick) {
        timers_->portraitUs.setEnabled(true);
        timers_->portraitCom.setEnabled(true);
        ++timelineTick_;
    } else if (timelineTick_ == kBoardTick) {
        // The board is shown before the intro page is hidden.
        if (hooks_.showBoard) hooks_.showBoard();
        window_.page(MainWindow::Page::AttackingStart).hide();
        timers_->start2.setEnabled(false);
        timers_->hpBars.setEnabled(true);
    } else {
        ++timelineTick_;
    }
}

// Going out, the strip drops back to the page's height. The player's portrait re-enables this
// timer once it has left the page.
void VersusIntro::lowerStripTick() {
    if (timelineTick_ <= 400) {
        if (downTop_ > kLowerStripRest) {
            downTop_ -= kStripStep;
        } else {
            downTop_ = kLowerStripRest;
            timers_->down.setEnabled(false);
            timers_->cardsUs.setEnabled(true);
            timers_->cardsCom.setEnabled(true);
        }
    } else if (downTop_ < pageHeight()) {
        downTop_ += kStripStep;
    } else {
        downTop_ = pageHeight();
        timers_->down.setEnabled(false);
    }
    place();
}

void VersusIntro::upperStripTick() {
    if (timelineTick_ <= 400) {
        if (upTop_ >= 0) {
            upTop_ = 0;
            timers_->up.setEnabled(false);
        } else {
            upTop_ += kStripStep;
        }
    } else {
        // Going out, the strip climbs by its picture's height and carries the bubble up with it.
        // At the end the bubble is set its own height in twips above the page.
        const int height = upStrip_->pictureHeight();
        if (upTop_ > -height) {
            upTop_ -= kStripStep;
            bubbleTop_ -= kStripStep;
        } else {
            upTop_ = -height;
            bubbleTop_ = -bubble_->height() * kTwipsPerPixel;
            timers_->up.setEnabled(false);
        }
    }
    place();
}

// Only comes in; after tick 400 the cards stay where they are until the page is hidden.
void VersusIntro::cardsTick(int side) {
    if (timelineTick_ > 400) return;
    auto& top = cardTop_[side];
    // isVisibleTo(parent) follows the setVisible calls of start1Tick whether or not the page
    // itself is shown.
    auto visible = [&](int slot) { return card(side, slot).isVisibleTo(card(side, slot).parentWidget()); };
    // Slot 3 first, then each lower slot once the card after it is far enough down.
    if (visible(3)) {
        if (top[3] <= 4400) top[3] += kCardStep;
        if (top[3] >= 4440) top[3] = 4440;
    }
    for (int slot = 2; slot >= 1; --slot) {
        if (!visible(slot)) continue;
        const int next = top[slot + 1];
        // A hidden card above never holds a slot back. When both cards start at -3615 and move 200
        // a tick, the 4000-twip gap opens on the 20th tick, so each lower slot follows 20 ticks
        // behind.
        const bool go = !visible(slot + 1) || next >= 3000 || next - top[slot] >= 4000;
        if (!go) continue;
        int& t = top[slot];
        if (slot == 2) {
            if (t <= 4000) t += kCardStep;
            if (t >= 4080) t = 4080;
        } else if (t <= 3700) {
            t += kCardStep;
        }
    }
    // The cards rest as a staircase, 360 twips apart: slot 3 at 4440, slot 2 at 4080 and slot 1 at
    // 3720. Slot 1's landing ends the side's cards and starts its portrait.
    if (top[1] >= 3720) {
        top[1] = 3720;
        timers_->cards(side).setEnabled(false);
        (side == kPlayer ? timers_->portraitUs : timers_->portraitCom).setEnabled(true);
    }
    place();
}

void VersusIntro::usPortraitTick() {
    const int w = portraits_[kPlayer]->pictureWidth();
    const int h = battle::roundHalfEven(w / 2.0);
    // The portrait is centred on 2580, or put at 0 when asked or when half its width would pass
    // the left edge.
    const int target = (setup_.usPortraitAtEdge || h > kUsCentre) ? 0 : kUsCentre - h;
    // A step of at least one, so a tiny picture still arrives.
    const int step = std::max(1, battle::roundHalfEven((w + target) / 30.0));
    int& left = portraitLeft_[kPlayer];
    if (timelineTick_ <= 400) {
        // The tick after the portrait arrives, it stops and starts the bubble with talkTick_ at 0.
        if (left >= target) {
            left = target;
            timers_->portraitUs.setEnabled(false);
            talkTick_ = 0;
            timers_->talk.setEnabled(true);
        } else if (target - left < step) {
            left = target;
        } else {
            left += step;
        }
    } else if (left > -w) {
        left -= step;
    } else {
        left = -w;
        timers_->portraitUs.setEnabled(false);
        // Once the player's portrait has left the page, both strips go out.
        timers_->up.setEnabled(true);
        timers_->down.setEnabled(true);
    }
    place();
}

void VersusIntro::comPortraitTick() {
    const int w = portraits_[kComputer]->pictureWidth();
    const int width = pageWidth();
    const double centred = kComCentre - w / 2.0;
    // For width 11400 and w 3000, centred is 7260, which fits before the right edge at 8400, so
    // the target is 7260. The step is round(4140 / 30) = 138, covering the slide from 11400 in 30
    // ticks.
    const int target = battle::roundHalfEven((centred > width - w || setup_.comPortraitAtEdge) ? width - w : centred);
    const int step = std::max(1, battle::roundHalfEven((width - target) / 30.0));
    int& left = portraitLeft_[kComputer];
    if (timelineTick_ <= 400) {
        if (left > target) {
            left = left - target < step ? target : left - step;
        } else {
            left = target;
            timers_->portraitCom.setEnabled(false);
        }
    } else if (left < width) {
        left += step;
    } else {
        left = width;
        timers_->portraitCom.setEnabled(false);
    }
    place();
}

void VersusIntro::bubbleTick() {
    // At tick 10 the bubble is placed at its resting top and shown without text. An empty line, or
    // a missing talkPick hook, keeps it hidden.
    if (talkTick_ == 10) {
        bubbleTop_ = -120;
        bubble_->setText(hooks_.talkPick ? QString::fromStdString(hooks_.talkPick()) : QString());
        if (!bubble_->text().isEmpty()) {
            bubble_->show();
            bubble_->setTextShown(false);
            bubble_->raise();
        }
        ++talkTick_;
        place();
    } else if (talkTick_ == 35) {
        timers_->talk.setEnabled(false);
        if (!bubble_->text().isEmpty()) bubble_->setTextShown(true);
    } else {
        ++talkTick_;
    }
}

void VersusIntro::hpBarsTick() {
    // From 1, the bar grows to 5195 in 49 ticks; on the 50th the remaining 100 is taken as the
    // step and the bar reaches 5295.
    if (!barDone_[kPlayer]) {
        if (usBar_ >= kFullBar) {
            barDone_[kPlayer] = true;
        } else if (kFullBar - usBar_ <= kBarStep) {
            barStep_[kPlayer] = kFullBar - usBar_;
            usBar_ += barStep_[kPlayer];
            barDone_[kPlayer] = true;
        } else {
            usBar_ += barStep_[kPlayer];
        }
    }
    if (!barDone_[kComputer]) {
        // From 11325, the left edge falls to 6131 in 49 ticks and takes the last 71 on the 50th,
        // so both bars finish together.
        if (comBar_ > kComBarLeft) {
            if (comBar_ - kComBarLeft <= kBarStep) {
                barStep_[kComputer] = comBar_ - kComBarLeft;
                comBar_ -= barStep_[kComputer];
                barDone_[kComputer] = true;
            } else {
                comBar_ -= barStep_[kComputer];
            }
        } else {
            barDone_[kComputer] = true;
        }
    }
    // The hook is called on every tick, the last one included, with the player's width and the
    // computer's left edge.
    if (hooks_.hpBars) hooks_.hpBars(usBar_, comBar_);
    if (barDone_[kPlayer] && barDone_[kComputer]) {
        timers_->hpBars.setEnabled(false);
        if (hooks_.firstTurn) hooks_.firstTurn();
    }
}

}  // namespace quorvel
