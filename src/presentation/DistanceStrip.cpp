/*
 * Builds the move-and-fight strip from image and label children and animates its arrows with two
 * scheduler timers. The constructor makes the children, wires hover and click, stacks them and
 * ends in prepare(), which loads the button pictures and clears buttons, choice and arrows. A
 * battle calls setMoveValues before startArrows. The show timer then adds one arrow per side each
 * tick until both rows are full, and the hide timer cancels opposite pairs, waits, deletes every
 * arrow and runs the done callback.
 */
#include "presentation/DistanceStrip.h"

#include <QFontInfo>

#include "presentation/DataPicture.h"
#include "presentation/DesignLabel.h"
#include "presentation/GameFonts.h"
#include "presentation/Twips.h"

namespace quorvel {

namespace {
// Indexed by choice code, so entry n is button n's picture; prepare() loads only entries 1 to 4.
constexpr std::array<const char*, 5> kButtonFiles{"", "gif\\system\\left_1.png", "gif\\system\\rest_1.png",
                                                  "gif\\system\\right_1.png", "gif\\system\\change_1.png"};
constexpr std::array<const char*, 5> kLitFiles{"", "gif\\system\\left_2.png", "gif\\system\\rest_2.png",
                                               "gif\\system\\right_2.png", "gif\\system\\change_2.png"};
constexpr const char* kArrowIn = "gif\\system\\movein.gif";
constexpr const char* kArrowOut = "gif\\system\\moveout.gif";
// Arrow i stands at 2400 + 300·i twips for the player and 8520 − 300·i for the computer, so the
// rows grow away from these edges: 2700, 3000, … and 8220, 7920, ….
constexpr int kUsArrowLeft = 2400;
constexpr int kComArrowLeft = 8520;
constexpr int kArrowTop = 120;
constexpr int kArrowGap = 300;

void naturalSize(AlphaImage& image) {
    image.setLoadOptionA(true);
    image.setLoadOptionB(true);
}
}  // namespace

DistanceStrip::DistanceStrip(Scheduler& scheduler, const AppFolder& folder, QWidget* parent)
    : QWidget(parent),
      folder_(folder),
      trmoveshow_(scheduler, kShowArrowMs, [this] { showTick(); }),
      trmovehide_(scheduler, kHideArrowMs, [this] { hideTick(); }) {
    setAttribute(Qt::WA_TranslucentBackground);
    resize(twipsToPixels(11415), twipsToPixels(1215));
    const QFont total = GameFonts::font(GameFonts::kSansBlack, 36);
    const QString white = QStringLiteral("color: white; background: transparent;");
    g1 = designLabel(this, QStringLiteral("0"), twipsRect(2440, 0, 1400, 975), total, white);
    g2 = designLabel(this, QStringLiteral("0"), twipsRect(7590, 0, 1400, 975), total, white);
    for (QLabel* g : {g1, g2}) {
        g->setAlignment(Qt::AlignCenter);
        g->hide();
    }
    for (int n = 1; n <= 4; ++n) {
        litButtons[n] = new AlphaImage(this);
        litButtons[n]->hide();
        // Only lit buttons take clicks: hovering a plain button shows its lit twin in front of it,
        // and a click there sets choice_ before onChoice runs, so the callback already sees
        // choice().
        connect(litButtons[n], &AlphaImage::clicked, this, [this, n] {
            setChoice(n);
            if (onChoice) onChoice(n);
        });
    }
    for (int n = 1; n <= 4; ++n) {
        buttons[n] = new AlphaImage(this);
        buttons[n]->hide();
        connect(buttons[n], &AlphaImage::mouseMoved, this, [this, n] { litButtons[n]->show(); });
    }
    image1 = new AlphaImage(this);
    image2 = new AlphaImage(this);
    aie1 = new AlphaImage(this);
    for (AlphaImage* a : {image1, image2, aie1}) naturalSize(*a);
    // Moving over the background redraws the lit buttons from choice_, which takes back a hover
    // highlight on any button that is not chosen.
    connect(aie1, &AlphaImage::mouseMoved, this, [this] { lightChoice(); });
    // Front to back: totals, lit buttons, buttons, figures, background.
    std::vector<QWidget*> order{g1, g2};
    for (int n = 1; n <= 4; ++n) order.push_back(litButtons[n]);
    for (int n = 1; n <= 4; ++n) order.push_back(buttons[n]);
    order.insert(order.end(), {image1, image2, aie1});
    for (auto it = order.rbegin(); it != order.rend(); ++it) (*it)->raise();
    prepare();
}

void DistanceStrip::prepare() {
    for (int n = 1; n <= 4; ++n) {
        for (auto [image, file] : {std::pair{buttons[n], kButtonFiles[n]}, std::pair{litButtons[n], kLitFiles[n]}}) {
            naturalSize(*image);
            loadDataPicture(*image, folder_, file);
        }
    }
    setButtonsShown(false);
    setChoice(None);
    removeArrows();
    // Stopping both timers here ends any animation under way without its done callback running;
    // arrowsDone_ keeps that callback until startArrows replaces it.
    trmoveshow_.setEnabled(false);
    trmovehide_.setEnabled(false);
    arrowsShowing_ = false;
}

void DistanceStrip::setFighters(int perSide) {
    fighters_ = perSide;
    auto place = [this](int n, int left) {
        buttons[n]->move(twipsToPixels(left), twipsToPixels(100));
        litButtons[n]->move(twipsToPixels(left), twipsToPixels(100));
    };
    // One fighter gives three buttons at 4200, 5340 and 6480 twips; three fighters put button 4
    // between 2 and 3, giving the order 1, 2, 4, 3. Any other count only records fighters_.
    if (perSide == 1) {
        place(1, 4200);
        place(2, 5340);
        place(3, 6480);
        buttons[4]->hide();
        litButtons[4]->hide();
    } else if (perSide == 3) {
        place(1, 4080);
        place(2, 4920);
        place(4, 5760);
        place(3, 6600);
        buttons[4]->show();
        litButtons[4]->show();
    }
}

void DistanceStrip::setBackground(const QString& path) {
    if (path.isEmpty()) return;
    aie1->reset();
    aie1->loadFile(path);
    aie1->move(0, 0);
}

void DistanceStrip::setUsFigure(std::string_view dataPath, std::function<void(int width)> sized) {
    if (dataPath.empty()) return;
    image1->move(0, 0);
    image1->setFlipMode(AlphaImage::AsDrawn);
    showDataPicture(*image1, folder_, dataPath, {}, [this, sized = std::move(sized)](bool shown) {
        // Width is the pixel width times kTwipsPerPixel; until the picture comes, usFigureWidth()
        // keeps its previous value.
        usFigureWidth_ = shown ? image1->width() * kTwipsPerPixel : 0;
        if (sized) sized(usFigureWidth_);
    });
}

void DistanceStrip::setComFigure(std::string_view dataPath, std::function<void(int width)> sized) {
    if (dataPath.empty()) return;
    image2->move(twipsToPixels(7680), 0);
    image2->setFlipMode(AlphaImage::Mirrored);
    showDataPicture(*image2, folder_, dataPath, {}, [this, sized = std::move(sized)](bool shown) {
        comFigureWidth_ = shown ? image2->width() * kTwipsPerPixel : 0;
        if (sized) sized(comFigureWidth_);
    });
}

void DistanceStrip::setUsFigureLeft(int twips) {
    usFigureLeft_ = twips;
    image1->move(twipsToPixels(twips), image1->y());
}

void DistanceStrip::setComFigureLeft(int twips) {
    comFigureLeft_ = twips;
    image2->move(twipsToPixels(twips), image2->y());
}

void DistanceStrip::setButtonsShown(bool shown) {
    if (!shown) {
        for (int n = 1; n <= 4; ++n) {
            buttons[n]->hide();
            litButtons[n]->hide();
        }
        return;
    }
    for (int n = 1; n <= 3; ++n) buttons[n]->show();
    // Button 4 shows only with three fighters per side, and setChoice(None) then hides every lit
    // button.
    buttons[4]->setVisible(fighters_ == 3);
    setChoice(None);
}

void DistanceStrip::setChoice(int choice) {
    choice_ = choice;
    lightChoice();
}

void DistanceStrip::lightChoice() {
    // Values outside 0..4 leave the lit buttons as they are; 0 hides all four, since no n equals
    // it.
    if (choice_ < 0 || choice_ > 4) return;
    for (int n = 1; n <= 4; ++n) litButtons[n]->setVisible(n == choice_);
}

void DistanceStrip::setTotal(int side, int value) { (side == 1 ? g1 : g2)->setText(QString::number(value)); }

void DistanceStrip::setTotalShown(int side, bool shown) {
    QLabel* g = side == 1 ? g1 : g2;
    if (!shown) {
        g->hide();
        return;
    }
    g->show();
    // The heavy face sits higher and larger than its stand-in.
    const bool heavyFace = QFontInfo(g->font()).family().startsWith(QStringLiteral("Noto Sans"));
    QFont f = g->font();
    // The size is set outright rather than stepped, so showing the total again never grows it.
    f.setPointSize(heavyFace ? 40 : 36);
    g->setFont(f);
    g->move(g->x(), twipsToPixels(heavyFace ? -160 : 0));
}

void DistanceStrip::setMoveValues(int usValue, battle::MoveDirection usDirection, int comValue,
                                  battle::MoveDirection comDirection) {
    values_ = {{usValue, comValue}};
    directions_ = {{usDirection, comDirection}};
    // arrowsLeft_ counts down as hideTick cancels pairs, while values_ keeps the counts the rows
    // were built from.
    arrowsLeft_ = {{usValue, comValue}};
}

AlphaImage* DistanceStrip::arrow(int leftTwips) {
    auto* a = new AlphaImage(this);
    naturalSize(*a);
    a->move(twipsToPixels(leftTwips), twipsToPixels(kArrowTop));
    a->hide();
    return a;
}

void DistanceStrip::startArrows(std::function<void()> done) {
    removeArrows();
    arrowsDone_ = std::move(done);
    arrowsShowing_ = true;
    nextArrow_ = {{1, 1}};
    arrowDone_ = {};
    for (int i = 1; i <= values_[battle::kPlayer]; ++i) usArrows.push_back(arrow(kUsArrowLeft + kArrowGap * i));
    for (int i = 1; i <= values_[battle::kComputer]; ++i) comArrows.push_back(arrow(kComArrowLeft - kArrowGap * i));
    hideTick_ = 1;
    trmoveshow_.setEnabled(true);
}

void DistanceStrip::showTick() {
    for (int side = battle::kPlayer; side <= battle::kComputer; ++side) {
        int& next = nextArrow_[side];
        // With player 2 and computer 0: tick one shows player arrow 1 and marks the computer done,
        // tick two shows arrow 2, tick three marks the player done and hands over to the hide
        // timer.
        if (arrowsLeft_[side] < next) {
            arrowDone_[side] = true;
            continue;
        }
        AlphaImage* a = (side == battle::kPlayer ? usArrows : comArrows)[next - 1];
        // The player's arrows point the way the player moves; the computer's are the mirror.
        const bool inwards = directions_[side] == battle::MoveDirection::In;
        loadDataPicture(*a, folder_, (side == battle::kPlayer) == inwards ? kArrowIn : kArrowOut);
        a->show();
        a->raise();
        ++next;
    }
    if (arrowDone_[battle::kPlayer] && arrowDone_[battle::kComputer]) {
        trmoveshow_.setEnabled(false);
        arrowDone_ = {};
        trmovehide_.setEnabled(true);
    }
}

void DistanceStrip::hideTick() {
    if (hideTick_ == 2) {
        // While the sides move opposite ways, each tick hides the last standing arrow of both rows
        // together; the first tick with nothing to cancel sets 3.
        const bool opposite = battle::arrows::opposite(directions_[battle::kPlayer], directions_[battle::kComputer]);
        int& usLeft = arrowsLeft_[battle::kPlayer];
        int& comLeft = arrowsLeft_[battle::kComputer];
        if (opposite && usLeft > 0 && comLeft > 0 && usArrows[usLeft - 1]->isVisibleTo(this) &&
            comArrows[comLeft - 1]->isVisibleTo(this)) {
            usArrows[usLeft - 1]->hide();
            comArrows[comLeft - 1]->hide();
            --usLeft;
            --comLeft;
        } else {
            hideTick_ = 3;
        }
        return;
    }
    // From 3 the counter climbs once per tick, and the tick that finds 10 ends it: eight ticks,
    // 960 ms, after cancelling stops.
    if (hideTick_ == 10) {
        trmovehide_.setEnabled(false);
        removeArrows();
        arrowsShowing_ = false;
        // The callback is moved into a local and arrowsShowing_ is already false, so it may call
        // startArrows again without overwriting the running function.
        if (auto done = std::move(arrowsDone_)) done();
        return;
    }
    ++hideTick_;
}

void DistanceStrip::removeArrows() {
    for (auto* list : {&usArrows, &comArrows}) {
        for (AlphaImage* a : *list) delete a;
        list->clear();
    }
}

}  // namespace quorvel
