/*
 * Builds one back page of a character card as a Qt widget: a background picture, four row
 * highlight bars and name labels, a description label at the foot and, on the active page only, a
 * phase, three distance and five cost sprite icons per row. Writers take 1-based rows and fill
 * these parts; setDescription only stores text, which selectRow later puts into the foot label.
 * Mouse moves and releases go through hitTest, which turns a point into a row, the background or
 * the switch strip. Moves light rows, and a left release selects a row or calls the switch or
 * close callback.
 */
#include "presentation/CardBackPage.h"

#include <QMouseEvent>

#include "battle/NumberText.h"
#include "presentation/DataPicture.h"
#include "presentation/WidgetPictures.h"
#include "presentation/GameFonts.h"
#include "presentation/Twips.h"

namespace quorvel {

namespace {

// Card size in twips; the constructor turns it into the widget's pixel size.
constexpr int kCardWidth = 2535;
constexpr int kCardHeight = 3615;

// Labels are transparent and let the mouse pass through, so the page's own handlers get every
// point and hitTest decides what lies under it.
QLabel* pageLabel(QWidget* parent, QRect place, const QFont& font, bool wrap) {
    auto* l = new QLabel(parent);
    l->setGeometry(place);
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("background: transparent; color: white;"));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setTextFormat(Qt::PlainText);  // skill texts come from scripts
    l->setWordWrap(wrap);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// Frame of a card-cost sheet from its middle character: 1..9, "a" 10, "b" 11 (lower case only),
// any other character its digit value, 0 when it is not a digit.
int costFrame(QChar y) {
    if (y == QLatin1Char('a')) return 10;
    if (y == QLatin1Char('b')) return 11;
    // The check below 128 limits digits to ASCII, so other Unicode digits give 0 like any
    // non-digit. For example '7' gives 7, 'c' gives 0, and '0' also gives 0.
    return y.isDigit() && y.unicode() < 128 ? y.digitValue() : 0;
}

}  // namespace

// QString::split always yields at least one piece, so value is never missing. "Fire#3" gives value
// "Fire" and row 3; "Fire" alone gives row 0, which every writer ignores; in "a#2#x" only "2" is
// read.
CardBackRowValue CardBackRowValue::parse(const QString& text) {
    const QStringList pieces = text.split(QLatin1Char('#'));
    CardBackRowValue v;
    v.value = pieces.value(0);
    v.row = pieces.size() > 1 ? battle::textToInt(pieces[1].toStdString()) : 0;
    return v;
}

CardBackPage::CardBackPage(Kind kind, const AppFolder& folder, QWidget* parent)
    : QWidget(parent), kind_(kind), folder_(folder) {
    // Must come before background_->setGeometry(rect()), which reads the size set here.
    resize(twipsToPixels(kCardWidth), twipsToPixels(kCardHeight));
    setMouseTracking(true);
    // The active page has a dark grey ground under its picture.
    QPalette p = palette();
    p.setColor(QPalette::Window, kind == Active ? QColor(64, 64, 64) : QColor(0, 0, 0));
    setPalette(p);
    setAutoFillBackground(true);
    background_ = new AlphaImage(this);
    background_->setDisplayMode(AlphaImage::Stretch);
    background_->setGeometry(rect());
    background_->setAttribute(Qt::WA_TransparentForMouseEvents);
    loadDataPicture(*background_, folder_,
                    kind == Active ? widgetPictures::kCardBackActive : widgetPictures::kCardBackPassive);
    // The strip runs along the top edge, on the right half of the active page and the left half of
    // the passive one. hitTest checks it first, so it wins over any row beneath.
    switchStrip_ = kind == Active ? twipsRect(1250, 0, 1260, 300) : twipsRect(0, 0, 1260, 300);
    if (kind == Active) buildActiveRows();
    else buildPassiveRows();
    // Created after the rows and raised, so it lies above the highlights; hitTest also checks it
    // before any row.
    main_ = pageLabel(this, twipsRect(120, 2280, 2295, 1215), GameFonts::font(GameFonts::kSansDemiLight, 8.25), true);
    main_->raise();
}

void CardBackPage::buildActiveRows() {
    constexpr std::array<int, kRows> nameTops{315, 780, 1245, 1680};
    constexpr std::array<int, kRows> lightTops{340, 800, 1280, 1710};
    constexpr std::array<int, kRows> phaseTops{630, 1080, 1530, 1960};
    constexpr std::array<int, kRows> iconTops{600, 1080, 1520, 1950};
    const QFont nameFont = GameFonts::font(GameFonts::kSansDemiLight, 9.75);
    // A small flat bar, stretched by each highlight over its row's geometry.
    const QImage bar = flatPicture(158, 29, QColor(0, 206, 246, 38));
    for (int r = 0; r < kRows; ++r) {
        highlights_[r] = new AlphaImage(this);
        highlights_[r]->setDisplayMode(AlphaImage::Stretch);
        highlights_[r]->setGeometry(twipsRect(120, lightTops[r], 2370, 435));
        highlights_[r]->setPicture(bar);
        highlights_[r]->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    for (int r = 0; r < kRows; ++r) {
        phase_[r] = new SpriteIcon(this);
        phase_[r]->setGeometry(twipsRect(100, phaseTops[r], 495, 135));
        const std::array<int, 3> distanceLefts{580, 740, r >= 2 ? 880 : 885};
        for (int i = 0; i < 3; ++i) {
            distance_[r][i] = new SpriteIcon(this);
            distance_[r][i]->setGeometry(twipsRect(distanceLefts[i], iconTops[r], 135, 255));
        }
        const std::array<int, kCostIcons> costLefts{1040, 1340, r == 3 ? 1635 : 1630, 1930, 2240};
        for (int k = 0; k < kCostIcons; ++k) {
            cost_[r][k] = new SpriteIcon(this);
            const int width = (r == 0 && k < 4) ? 290 : 285;
            cost_[r][k]->setGeometry(twipsRect(costLefts[k], iconTops[r], width, 255));
        }
    }
    for (int r = 0; r < kRows; ++r)
        names_[r] = pageLabel(this, twipsRect(r == 0 ? 105 : 120, nameTops[r], 2295, r == 1 ? 315 : 255), nameFont, false);
    // Active highlights start fully lit; the first hover over the background or another row clears
    // all but the hovered and selected ones.
    for (int r = 0; r < kRows; ++r) highlights_[r]->setOpacity(100);
}

void CardBackPage::buildPassiveRows() {
    constexpr std::array<int, kRows> nameTops{380, 840, 1280, 1740};
    constexpr std::array<int, kRows> lightTops{360, 820, 1280, 1720};
    const QFont nameFont = GameFonts::font(GameFonts::kSansMedium, 12);
    const QImage bar = flatPicture(158, 26, QColor(84, 113, 132));
    for (int r = 0; r < kRows; ++r) {
        highlights_[r] = new AlphaImage(this);
        highlights_[r]->setDisplayMode(AlphaImage::Stretch);
        highlights_[r]->setGeometry(twipsRect(90, lightTops[r], 2370, 390));
        highlights_[r]->setPicture(bar);
        highlights_[r]->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Passive highlights start half lit, the same level hoverRow gives a passive row.
        highlights_[r]->setOpacity(50);
    }
    for (int r = 0; r < kRows; ++r) names_[r] = pageLabel(this, twipsRect(120, nameTops[r], 2295, 375), nameFont, false);
}

QString CardBackPage::sheetPath(const char* dataPath) const { return dataFilePath(folder_, dataPath); }

void CardBackPage::setName(int row, const QString& name) {
    if (row < 1 || row > kRows) return;
    QLabel* label = names_[row - 1];
    // A hidden name no longer counts in hitTest, which checks isVisibleTo, though its highlight
    // bar still does.
    if (name.isEmpty()) {
        label->hide();
        return;
    }
    label->setText(name);
    label->show();
}

void CardBackPage::setDescription(int row, const QString& text) {
    // Empty text leaves the row's earlier description in place. Each '&' starts a new line, so
    // "a&b" is stored as two lines.
    if (row < 1 || row > kRows || text.isEmpty()) return;
    QString lines = text;
    lines.replace(QLatin1Char('&'), QLatin1Char('\n'));
    descriptions_[row - 1] = lines;
}

void CardBackPage::setPhaseCode(int row, const QString& code) {
    if (row < 1 || row > kRows || kind_ != Active) return;
    SpriteIcon* icon = phase_[row - 1];
    const double n = battle::leadingNumber(code.toStdString());
    // Only exactly 1, 2 or 3 picks a frame; any other leading number, including 0 when the code
    // has none, hides the icon.
    if (n != 1 && n != 2 && n != 3) {
        icon->hide();
        return;
    }
    icon->setKind(SpriteIcon::PhaseColumn);
    icon->setSheet(sheetPath(widgetPictures::kPhaseSheet));
    icon->setFrame(static_cast<int>(n));
    icon->show();
}

void CardBackPage::setDistanceFlags(int row, const QString& flags) {
    // Anything but exactly three characters changes nothing. These icons are never shown or hidden
    // here, only given a frame.
    if (row < 1 || row > kRows || kind_ != Active || flags.size() != 3) return;
    for (int i = 1; i <= 3; ++i) {
        SpriteIcon* icon = distance_[row - 1][i - 1];
        const bool works = flags[i - 1] == QLatin1Char('1');
        icon->setKind(SpriteIcon::DistanceRow);
        icon->setSheet(sheetPath(widgetPictures::kDistanceSheet));
        // A working distance uses frame 1 in the first two places and frame 3 in the third; a
        // non-working one uses frame 2. "101" gives frames 1, 2, 3.
        icon->setFrame(works ? (i == 3 ? 3 : 1) : 2);
    }
}

void CardBackPage::setCardCost(int row, const QString& items) {
    if (row < 1 || row > kRows || kind_ != Active) return;
    // An empty string would split into one empty piece, so it is turned into an empty list and
    // every cost icon is hidden.
    const QStringList list = items.isEmpty() ? QStringList() : items.split(QLatin1Char('&'));
    for (int k = 0; k < kCostIcons; ++k) {
        SpriteIcon* icon = cost_[row - 1][k];
        if (k >= list.size() || list[k].size() != 3) {
            icon->hide();
            continue;
        }
        const QString& item = list[k];
        // The first and third characters pick the sheet file, the middle one its frame: "x5y"
        // loads CBx-y.png at frame 5. Items past the fifth are ignored.
        const std::string sheet = "gif\\system\\cardback\\CB" + QString(item[0]).toStdString() + "-" +
                                  QString(item[2]).toStdString() + ".png";
        icon->setKind(SpriteIcon::CostRow);
        icon->setSheet(dataFilePath(folder_, sheet));
        icon->setFrame(costFrame(item[1]));
        icon->show();
    }
}

void CardBackPage::reset() {
    descriptions_.fill(QString());
    selected_ = 0;
    main_->clear();
    for (int r = 0; r < kRows; ++r) {
        names_[r]->hide();
        if (kind_ != Active) continue;
        phase_[r]->hide();
        for (SpriteIcon* icon : cost_[r]) icon->hide();
        // Distance icons go back to frame 2 instead of being hidden, matching what
        // setDistanceFlags gives a distance that does not work.
        for (SpriteIcon* icon : distance_[r]) {
            icon->setKind(SpriteIcon::DistanceRow);
            icon->setSheet(sheetPath(widgetPictures::kDistanceSheet));
            icon->setFrame(2);
        }
    }
}

void CardBackPage::hoverRow(int row) {
    if (row < 1 || row > kRows) return;
    // The hovered row is lit and the selected row keeps its current look. Every other row is
    // cleared. Rows out of range change nothing.
    const int lit = kind_ == Active ? 100 : 50;
    for (int r = 1; r <= kRows; ++r) {
        if (r == row) highlights_[r - 1]->setOpacity(lit);
        else if (r != selected_) highlights_[r - 1]->setOpacity(0);
    }
}

void CardBackPage::hoverBackground() {
    for (int r = 1; r <= kRows; ++r)
        if (r != selected_) highlights_[r - 1]->setOpacity(0);
}

void CardBackPage::selectRow(int row) {
    if (row < 1 || row > kRows) return;
    selected_ = row;
    // selectRow changes no highlight; the selected row keeps the light its hover gave it, and the
    // hover methods then leave it alone.
    main_->setText(descriptions_[row - 1]);
}

int CardBackPage::hitTest(QPoint pixel) const {
    // Checks run in a fixed order and the first match wins: switch strip, description label,
    // visible names, visible icons, then highlight bars.
    if (switchStrip_.contains(pixel)) return -1;
    if (main_->geometry().contains(pixel)) return 0;
    for (int r = 0; r < kRows; ++r)
        if (names_[r]->isVisibleTo(this) && names_[r]->geometry().contains(pixel)) return r + 1;
    // The icons lie over their row, so a click on them counts for the row.
    if (kind_ == Active) {
        for (int r = 0; r < kRows; ++r) {
            bool hit = phase_[r]->isVisibleTo(this) && phase_[r]->geometry().contains(pixel);
            for (const SpriteIcon* icon : distance_[r]) hit = hit || (icon->isVisibleTo(this) && icon->geometry().contains(pixel));
            for (const SpriteIcon* icon : cost_[r]) hit = hit || (icon->isVisibleTo(this) && icon->geometry().contains(pixel));
            if (hit) return r + 1;
        }
    }
    // Highlight bars count whatever their opacity, so a point in an empty row's band still returns
    // that row.
    for (int r = 0; r < kRows; ++r)
        if (highlights_[r]->geometry().contains(pixel)) return r + 1;
    return 0;
}

void CardBackPage::mouseMoveEvent(QMouseEvent* event) {
    const int hit = hitTest(event->position().toPoint());
    // A move over the switch strip (-1) changes no highlight.
    if (hit > 0) hoverRow(hit);
    else if (hit == 0) hoverBackground();
}

void CardBackPage::mouseReleaseEvent(QMouseEvent* event) {
    // Qt still delivers the release to this page after the pointer has left it, so releases
    // outside the page are dropped here.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    const int hit = hitTest(event->position().toPoint());
    if (hit > 0) selectRow(hit);
    else if (hit < 0 && onSwitchClicked) onSwitchClicked();
    else if (hit == 0 && onCloseClicked) onCloseClicked();
}

}  // namespace quorvel
