/*
 * Plays one roll as a chain of timers, each handing on to the next: start lays out every die at
 * opacity 0 and starts the portrait timer; once the portrait arrives, the small dice appear index
 * by index, a pause follows while they dim, the success dice fade in, cancelled pairs fade out,
 * everything left fades, and the same portrait timer slides the portrait out, unloads the roll and
 * calls `stopped`. The counters shared by the ticks are reset by whichever tick starts the next
 * timer. Pictures arrive asynchronously, so rolls_ and personAsked_ act as generation counts that
 * turn away answers meant for an earlier roll or portrait.
 */
#include "presentation/DiceDisplay.h"

#include <algorithm>
#include <map>

#include "battle/DiceTiming.h"
#include "presentation/DataPicture.h"
#include "presentation/PictureMemory.h"
#include "presentation/Twips.h"

namespace quorvel {

namespace dice = battle::dice;

namespace {
// Layout sizes in twips; the width is dice::kDisplayWidth.
constexpr int kDisplayHeight = 9910;
constexpr int kPortraitTop = 960;
constexpr int kPortraitHeight = 5190;
constexpr int kSmallDie = 375;
constexpr int kSuccessDie = 750;

// A success is a '1' in the dice string: "0110" gives 2.
int successes(const QString& dice) { return static_cast<int>(dice.count(QLatin1Char('1'))); }
}  // namespace

DiceDisplay::DiceDisplay(Scheduler& scheduler, Audio& audio, const AppFolder& folder, QWidget* parent)
    : QWidget(parent),
      scheduler_(scheduler),
      audio_(audio),
      folder_(folder),
      person_(new AlphaImage(this)),
      trpersonshowoff_(scheduler, dice::kTickMs, [this] { personTick(); }),
      trdiceshowTot_(scheduler, dice::kTickMs, [this] { revealTick(); }),
      trdiceoffTot_(scheduler, dice::kTickMs, [this] { pauseTick(); }),
      trdiceonTrue_(scheduler, dice::kTickMs, [this] { fadeInTick(); }),
      trdiceoffTrue_(scheduler, dice::kTickMs, [this] { pairTick(); }),
      trdiceoffAll_(scheduler, dice::kTickMs, [this] { finalTick(); }) {
    // Between rolls the board beneath shows through and takes the clicks.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(twipsToPixels(dice::kDisplayWidth), twipsToPixels(kDisplayHeight));
    person_->setDisplayMode(AlphaImage::Stretch);
    person_->hide();
}

DiceDisplay::~DiceDisplay() { unloadAll(); }

void DiceDisplay::setDiceStrings(const QString& us, const QString& com) {
    usStr_ = us;
    comStr_ = com;
}

void DiceDisplay::setPersonImage(const QString& path, AlphaImage::Shown shown) {
    person_->reset();
    // The portrait stands 5190 twips high, as wide as its picture allows at that height, and is read
    // for that box; one that cannot be shown takes no width. Its size comes from its header, read off
    // the window's thread: until then it takes none either.
    const int h = twipsToPixels(kPortraitHeight);
    person_->resize(0, h);
    const int asked = ++personAsked_;
    if (path.isEmpty()) {
        if (shown) shown(false);
        return;
    }
    PictureMemory::askSize(path, this, [this, asked, path, h, shown = std::move(shown)](QSize picture) {
        if (asked != personAsked_) return;
        // Width follows the picture's proportions at height h: a 300x600 picture with h = 346
        // gives 300*346/600 = 173. The product is taken in 64 bits so large widths cannot
        // overflow, and a zero height gives width 0.
        const int w = picture.height() > 0 ? static_cast<int>(static_cast<std::int64_t>(picture.width()) * h / picture.height()) : 0;
        person_->resize(w, h);
        // A roll that began without it: the portrait waits where a roll begins.
        if (start_ && phase_ == 1 && atkMode_ == 1 && personLeft_ == 0) {
            personLeft_ = -portraitWidthTwips();
            placePortrait();
        }
        if (w == 0) {
            if (shown) shown(false);
            return;
        }
        person_->loadFile(path, [this, h, shown](bool on) {
            // A picture whose header was read but which cannot be shown goes back to taking no
            // width.
            if (!on) person_->resize(0, h);
            if (shown) shown(on);
        });
    });
}

int DiceDisplay::portraitWidthTwips() const { return person_->width() * kTwipsPerPixel; }

// Volume + 10 is kept when it lies in 0..100; anything outside becomes 100: -5 gives 5, 95 gives
// 100, -20 gives 100.
void DiceDisplay::setDicevoice(int volume) { dicevoice_ = (volume + 10 >= 0 && volume + 10 <= 100) ? volume + 10 : 100; }

void DiceDisplay::placePortrait() {
    person_->move(twipsToPixels(personLeft_), twipsToPixels(kPortraitTop));
}

void DiceDisplay::start(std::function<void()> stopped) {
    // A roll still running is ended first: its dice would otherwise be left behind.
    if (start_) unloadAll();
    // Set after unloadAll, which leaves stopped_ alone, so the earlier roll's callback is dropped
    // without being run.
    stopped_ = std::move(stopped);
    start_ = true;
    stop_ = false;
    clickedIndexes.clear();
    const int width = portraitWidthTwips();
    // The player's attacker starts just off the left edge and faces as drawn; the computer's
    // starts just past the right edge and is mirrored.
    personLeft_ = atkMode_ == 1 ? -width : dice::kDisplayWidth;
    person_->setFlipMode(atkMode_ == 1 ? AlphaImage::AsDrawn : AlphaImage::Mirrored);
    person_->setOpacity(100);
    placePortrait();
    person_->show();
    phase_ = 1;
    index_ = 0;
    // With step_ at 10, index 0 lasts five ticks (10, 35, 60, 85, 110) before its click; each
    // later index takes five ticks too: four that add 25 opacity (0 to 100) and one that clicks.
    step_ = 10;
    usTotal_ = static_cast<int>(usStr_.size());
    comTotal_ = static_cast<int>(comStr_.size());
    usTrue_ = successes(usStr_);
    comTrue_ = successes(comStr_);
    createDice();
    raise();
    trpersonshowoff_.setEnabled(true);
}

// Dice start invisible but shown, so every later tick only changes their opacity; unloadAll
// deletes them explicitly.
AlphaImage* DiceDisplay::makeDie(const QImage& face, int leftTwips, int topTwips, int sizeTwips) {
    auto* die = new AlphaImage(this);
    die->setDisplayMode(AlphaImage::Stretch);
    die->setPicture(face);
    die->setGeometry(twipsRect(leftTwips, topTwips, sizeTwips, sizeTwips));
    die->setOpacity(0);
    die->show();
    return die;
}

void DiceDisplay::createDice() {
    // Each face is read once a roll and shared by its dice: a large roll lays out over a thousand.
    // The dice are laid out at once; their faces show when they come.
    std::map<const char*, std::vector<AlphaImage*>> faces;
    const auto makeDie = [&](const char* face, int leftTwips, int topTwips, int sizeTwips) {
        AlphaImage* die = this->makeDie(QImage(), leftTwips, topTwips, sizeTwips);
        faces[face].push_back(die);
        return die;
    };
    // The player's dice lie in the lower half and grow downwards, the computer's in the upper half
    // and grow upwards, whoever attacks; only the faces follow the roles.
    for (int side = 1; side <= 2; ++side) {
        const QString& str = side == 1 ? usStr_ : comStr_;
        const bool attacker = side == atkMode_;
        auto& small = side == 1 ? mini1_ : mini2_;
        const int shown = std::min(static_cast<int>(str.size()), dice::kMaxSmallDice);
        for (int j = 1; j <= shown; ++j) {
            // Ten per row, 411 twips apart: die 23 has c = 2, r = 2, so its left is 4542, and its
            // top is 5860 for the player or 3620 for the computer.
            const int c = (j - 1) % 10, r = (j - 1) / 10;
            const bool success = str[j - 1] == QLatin1Char('1');
            const char* file = attacker ? (success ? kAttackSuccess : kAttackFailure)
                                        : (success ? kDefenceSuccess : kDefenceFailure);
            small.push_back(makeDie(file, 3720 + 411 * c, side == 1 ? 5040 + 410 * r : 4440 - 410 * r, kSmallDie));
        }
    }
    for (int side = 1; side <= 2; ++side) {
        // Success dice run five per row, 840 twips apart, the player's downwards from 5040 and the
        // computer's upwards from 4080.
        const int count = dice::successDiceLaidOut(side == 1 ? usTrue_ : comTrue_);
        auto& large = side == 1 ? dice1_ : dice2_;
        for (int l = 1; l <= count; ++l) {
            const int c = (l - 1) % 5, r = (l - 1) / 5;
            large.push_back(makeDie(side == atkMode_ ? kAttackSuccess : kDefenceSuccess, 3720 + 840 * c,
                                    side == 1 ? 5040 + 840 * r : 4080 - 840 * r, kSuccessDie));
        }
    }
    // Faces arriving after another roll has started, or after unloadAll, find rolls_ changed and
    // are dropped.
    const int roll = ++rolls_;
    for (auto& [file, dice] : faces)
        readDataPicture(folder_, file, this, [this, roll, dice = dice](const QImage& face) {
            if (roll != rolls_) return;
            for (AlphaImage* die : dice) die->setPicture(face);
        });
    // A missing click sound leaves the players an empty path.
    const auto click = folder_.resolve(kClick).value_or(std::filesystem::path{});
    // The reveal uses the players in turn (index % 4), so a click can still ring while the next
    // one starts.
    for (int i = 0; i < kClickPlayers; ++i) {
        auto player = std::make_unique<MusicPlayer>(audio_, scheduler_);
        player->setFilepath(click);
        player->setLoop(false);
        player->setVolume(dicevoice_);
        player->setMute(clickMute_);
        clicks_.push_back(std::move(player));
    }
}

void DiceDisplay::unloadAll() {
    ++rolls_;  // faces still to come find no dice
    for (auto* list : {&mini1_, &dice1_, &mini2_, &dice2_}) {
        for (AlphaImage* die : *list) delete die;
        list->clear();
    }
    clicks_.clear();
    for (ScopedTimer* t : {&trpersonshowoff_, &trdiceshowTot_, &trdiceoffTot_, &trdiceonTrue_, &trdiceoffTrue_,
                           &trdiceoffAll_})
        t->setEnabled(false);
}

void DiceDisplay::personTick() {
    // Target and step depend on the attacker, the portrait's width and leftZero_.
    const dice::PortraitPath path = dice::portraitPath(atkMode_, portraitWidthTwips(), leftZero_);
    const int c = path.target, d = path.step;
    const int width = portraitWidthTwips();
    if (phase_ == 1) {
        const bool arrived = atkMode_ == 1 ? personLeft_ >= c : personLeft_ <= c;
        if (arrived) {
            trpersonshowoff_.setEnabled(false);
            trdiceshowTot_.setEnabled(true);
            return;
        }
        // The last step is clamped onto the target: with left 500, target 600 and step 300 the
        // portrait lands at 600, not 800.
        if (atkMode_ == 1) personLeft_ = (c - personLeft_ < d) ? c : personLeft_ + d;
        else personLeft_ = (personLeft_ - c < d) ? c : personLeft_ - d;
        placePortrait();
        return;
    }
    // Phase 2: the portrait is gone once it is fully past the edge it came from.
    const bool gone = atkMode_ == 1 ? personLeft_ <= -width : personLeft_ >= dice::kDisplayWidth;
    if (gone) {
        trpersonshowoff_.setEnabled(false);
        unloadAll();
        stop_ = true;
        start_ = false;
        // stopped_ is emptied before the call, so a start made inside the callback keeps its own
        // callback and this one runs only once.
        if (auto stopped = std::move(stopped_)) stopped();
        return;
    }
    personLeft_ += atkMode_ == 1 ? -d : d;
    placePortrait();
    if (person_->opacity() > 0) person_->setOpacity(person_->opacity() - 10);
}

void DiceDisplay::revealTick() {
    if (step_ < 100) {
        for (int side = 1; side <= 2; ++side) {
            const auto& small = side == 1 ? mini1_ : mini2_;
            // Index 0 is the design's hidden template: nothing appears for it.
            if (index_ >= 1 && index_ <= static_cast<int>(small.size()))
                small[index_ - 1]->setOpacity(small[index_ - 1]->opacity() + 25);
        }
        step_ += 25;
    } else {
        step_ = 0;
        // Index 0 always clicks; later indexes click only while index_ + 3 is at most the larger
        // total, so with totals of 5 the clicks fall on indexes 0, 1 and 2.
        if (index_ == 0 || index_ + 3 <= std::max(usTotal_, comTotal_)) {
            MusicPlayer& player = *clicks_[index_ % kClickPlayers];
            player.musicStop();
            player.musicPlay();
            clickedIndexes.push_back(index_);
        }
        ++index_;
    }
    if (index_ > dice::revealLastIndex(usTotal_, comTotal_)) {
        trdiceshowTot_.setEnabled(false);
        pause_ = 0;
        dim_ = 0;
        trdiceoffTot_.setEnabled(true);
    }
}

void DiceDisplay::pauseTick() {
    // After kPauseTicks idle ticks the success dice start fading in; pause_ then jumps past
    // kPauseTicks so the next five ticks dim the small dice by 10 each, from 100 to 50.
    if (pause_ < dice::kPauseTicks) {
        ++pause_;
    } else if (pause_ == dice::kPauseTicks) {
        fadeIn_ = 0;
        trdiceonTrue_.setEnabled(true);
        pause_ = dice::kPauseTicks + 1;
    } else if (dim_ < 5) {
        for (auto* list : {&mini1_, &mini2_})
            for (AlphaImage* die : *list) die->setOpacity(die->opacity() - 10);
        ++dim_;
        ++pause_;
    } else {
        trdiceoffTot_.setEnabled(false);
    }
}

void DiceDisplay::fadeInTick() {
    // fadeIn_ goes 0, 2, … 10: five ticks of +20 bring the success dice from 0 to 100.
    if (fadeIn_ < 10) {
        for (auto* list : {&dice1_, &dice2_})
            for (AlphaImage* die : *list) die->setOpacity(die->opacity() + 20);
        fadeIn_ += 2;
        return;
    }
    trdiceonTrue_.setEnabled(false);
    pair_ = 1;
    pairStep_ = 0;
    trdiceoffTrue_.setEnabled(true);
}

void DiceDisplay::pairTick() {
    if (pairStep_ < 100) {
        // Each cancelled pair fades over seven ticks (pairStep_ 0 to 90): six of 15 and a last of
        // 10 make 100; the tick where pairStep_ reaches 105 moves on to the next pair.
        if (pair_ <= dice::cancelledPairs(usTrue_, comTrue_)) {
            const int fade = pairStep_ == 90 ? 10 : 15;
            for (AlphaImage* die : {dice1_[pair_ - 1], dice2_[pair_ - 1]}) die->setOpacity(die->opacity() - fade);
        }
        pairStep_ += 15;
    } else {
        pairStep_ = 0;
        ++pair_;
    }
    // With no cancelled pairs, pair_ is 1 > 0, so this stage ends on its first tick.
    if (dice::cancelledPairs(usTrue_, comTrue_) < pair_) {
        trdiceoffTrue_.setEnabled(false);
        hold_ = 0;
        fadeA_ = 1;
        fadeB_ = 0;
        trdiceoffAll_.setEnabled(true);
    }
}

void DiceDisplay::finalTick() {
    if (hold_ < dice::kHoldTicks) {
        ++hold_;
        return;
    }
    // fadeB_ runs from 0 to 10, so this takes ten ticks of -10 each, enough to take a die at 100
    // to 0; each die is hidden once its opacity reads 0.
    if (fadeA_ < 10 || fadeB_ < 10) {
        for (auto* list : {&mini1_, &mini2_, &dice1_, &dice2_})
            for (AlphaImage* die : *list) {
                die->setOpacity(die->opacity() - 10);
                if (die->opacity() == 0) die->hide();
            }
        ++fadeA_;
        ++fadeB_;
        ++hold_;
        return;
    }
    trdiceoffAll_.setEnabled(false);
    // Phase 2 makes personTick slide the portrait back out and end the roll.
    phase_ = 2;
    trpersonshowoff_.setEnabled(true);
}

}  // namespace quorvel
