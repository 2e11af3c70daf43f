/*
 * Builds the battle board's back layer from labels and pictures placed in twips, with four passive
 * rows per side indexed 1..4 (index 0 unused). paintEvent draws a translucent top band and the
 * hand frame behind them. setPassiveName, setPassiveLamp and setPassiveShown pick the player's
 * arrays for side 1 and the computer's for any other number; passiveResetSide ignores sides other
 * than 1 and 2. A lamp picture is reloaded only when its lit state changes, as tracked in
 * lampLit_.
 */
#include "presentation/StatusPanel.h"

#include <QPainter>

#include "presentation/DataPicture.h"
#include "presentation/DesignLabel.h"
#include "presentation/GameFonts.h"
#include "presentation/Twips.h"

namespace quorvel {

namespace {
const QString kWhiteText = QStringLiteral("color: white; background: transparent;");

// A null file leaves the picture empty; the stage name picture is made this way and filled later
// through setStagejpg.
AlphaImage* picture(QWidget* parent, const AppFolder& folder, const char* file, QRect place) {
    auto* p = new AlphaImage(parent);
    p->setDisplayMode(AlphaImage::Stretch);
    if (file) loadDataPicture(*p, folder, file);
    p->setGeometry(place);
    return p;
}

// The row number after "#": the name and row of a skill-name text, row 0 when there is none.
std::pair<QString, int> nameAndRow(const QString& text) {
    const QStringList pieces = text.split(QLatin1Char('#'));
    // Text without "#" gives row 0, so setPassiveName rejects it. "Name#3" gives ("Name", 3);
    // "a#2#b" gives ("a", 2), because pieces after the second are ignored.
    if (pieces.size() < 2) return {pieces.value(0), 0};
    bool ok = false;
    // Trimming accepts "Name# 3 ". A row that is not a number, as in "Name#x", becomes 0.
    const int row = pieces[1].trimmed().toInt(&ok);
    return {pieces[0], ok ? row : 0};
}
}  // namespace

StatusPanel::StatusPanel(const AppFolder& folder, QWidget* parent) : QWidget(parent), folder_(folder) {
    setAttribute(Qt::WA_TranslucentBackground);
    // It only shows: the pointer reaches the board beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(twipsToPixels(11340), twipsToPixels(9910));
    const QFont number = GameFonts::font(GameFonts::kDisplay, 24);
    const QFont skillFont = GameFonts::font(GameFonts::kJhengHei, 9);

    turnnum = designLabel(this, QStringLiteral("1"), twipsRect(10200, 480, 495, 480), number, kWhiteText);
    turnnum->setAlignment(Qt::AlignCenter);
    turnpe = picture(this, folder, "gif\\system\\turnplate.png", twipsRect(10200, 480, 1125, 420));
    pageqv = designLabel(this, QStringLiteral("57"), twipsRect(720, 960, 855, 600), number, kWhiteText);
    pageqv->setAlignment(Qt::AlignCenter);
    cardpagejpg = picture(this, folder, "gif\\system\\deckpile.png", twipsRect(240, 960, 570, 465));
    cardunderjpg = picture(this, folder, "gif\\system\\deckstrip.png", twipsRect(0, 1080, 2280, 270));
    stagejpgn = picture(this, folder, nullptr, twipsRect(9120, 1080, 2280, 270));
    // Text rows are 240 twips apart, and each lamp sits 120 twips below the top of its text row.
    constexpr std::array<int, 4> textTops{1440, 1680, 1920, 2160};
    constexpr std::array<int, 4> lampTops{1560, 1800, 2040, 2280};
    for (int n = 1; n <= 4; ++n) {
        passivetextUs[n] = designLabel(this, QString(), twipsRect(360, textTops[n - 1], 2175, 255), skillFont, kWhiteText);
        passivetextUs[n]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Only the player's lamps are mirrored, and setPassiveLamp sets the flip again after every
        // reload.
        passivelightUs[n] = picture(this, folder, kLampOff, twipsRect(0, lampTops[n - 1], 1740, 255));
        passivelightUs[n]->setFlipMode(AlphaImage::Mirrored);
        passivetextCom[n] = designLabel(this, QString(), twipsRect(8760, textTops[n - 1], 2175, 255), skillFont, kWhiteText);
        passivetextCom[n]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        passivelightCom[n] = picture(this, folder, kLampOff, twipsRect(9600, lampTops[n - 1], 1740, 255));
    }
    messagetext = new MessageLog(this);
    messagetext->setGeometry(twipsRect(2640, 8100, 4455, 1200));
    messagetext->setFont(GameFonts::font(GameFonts::kJhengHei, 9));
    cardbackjpg = picture(this, folder, "gif\\system\\handback.png", twipsRect(2535, 6600, 8910, 1455));
    // On the computer's side, under its passive skills' rows and lamps, in their look.
    thinking = designLabel(this, QStringLiteral("電腦思考中…"), twipsRect(8760, 2580, 2175, 255), skillFont, kWhiteText);
    thinking->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    thinking->hide();

    // Front to back as listed: each label over its picture.
    std::vector<QWidget*> order{turnnum, turnpe, pageqv, cardpagejpg, cardunderjpg, stagejpgn};
    for (int n = 1; n <= 4; ++n) order.insert(order.end(), {passivetextUs[n], passivelightUs[n]});
    for (int n = 1; n <= 4; ++n) order.insert(order.end(), {passivetextCom[n], passivelightCom[n]});
    order.insert(order.end(), {thinking, messagetext, cardbackjpg});
    // Each raise puts a widget above all its siblings, so walking from the last entry to the first
    // leaves turnnum frontmost and cardbackjpg at the back.
    for (auto it = order.rbegin(); it != order.rend(); ++it) (*it)->raise();
}

void StatusPanel::paintEvent(QPaintEvent*) {
    // The top band and the frame of the hand area (the design's two shapes).
    QPainter painter(this);
    // The band is 975 twips tall, in black at alpha 110.
    painter.fillRect(twipsRect(0, 0, 11415, 975), QColor(0, 0, 0, 110));
    painter.setPen(QPen(QColor(200, 190, 150, 160), 1));
    // Shrinking by one pixel keeps the 1-pixel outline inside the hand area's rect.
    painter.drawRect(twipsRect(2535, 6240, 9135, 3615).adjusted(0, 0, -1, -1));
}

void StatusPanel::sizeNumber(QLabel* label) {
    // The display face draws larger than its stand-in at the same size.
    QFont f = label->font();
    f.setPointSizeF(GameFonts::hasDisplayFace(*label) ? 24 : 20);
    label->setFont(f);
}

void StatusPanel::setTurn(int turn) {
    turn_ = turn;
    turnnum->setText(QString::number(turn));
    sizeNumber(turnnum);
}

void StatusPanel::setCardnum(int cards) {
    cardnum_ = cards;
    pageqv->setText(QString::number(cards));
    sizeNumber(pageqv);
}

void StatusPanel::setStagejpg(const QString& path) {
    if (path.isEmpty()) return;
    stagejpgn->reset();
    stagejpgn->loadFile(path);
}

void StatusPanel::setPassiveName(int side, const QString& text) {
    const auto [name, row] = nameAndRow(text);
    // A row outside 1..4 or an empty name, as from "#2", changes nothing and leaves the row's old
    // text.
    if (row < 1 || row > 4 || name.isEmpty()) return;
    (side == 1 ? passivetextUs : passivetextCom)[row]->setText(name);
}

void StatusPanel::setPassiveLamp(int side, int row, bool lit) {
    if (row < 1 || row > 4) return;
    // Index 0 of the outer array is the player and 1 is the computer. Rows index directly, so
    // element 0 is unused.
    bool& drawn = lampLit_[side == 1 ? 0 : 1][static_cast<std::size_t>(row)];
    // An unchanged state returns before any reload or redraw.
    if (drawn == lit) return;
    drawn = lit;
    AlphaImage* lamp = (side == 1 ? passivelightUs : passivelightCom)[row];
    loadDataPicture(*lamp, folder_, lit ? kLampOn : kLampOff);
    lamp->setFlipMode(side == 1 ? AlphaImage::Mirrored : AlphaImage::AsDrawn);
}

void StatusPanel::setPassiveShown(int side, int row, bool shown) {
    if (row < 1 || row > 4) return;
    (side == 1 ? passivelightUs : passivelightCom)[row]->setVisible(shown);
    (side == 1 ? passivetextUs : passivetextCom)[row]->setVisible(shown);
}

void StatusPanel::passiveResetSide(int side) {
    if (side != 1 && side != 2) return;
    for (int n = 1; n <= 4; ++n) {
        setPassiveShown(side, n, false);
        // This reloads only those lamps currently drawn lit.
        setPassiveLamp(side, n, false);
        (side == 1 ? passivetextUs : passivetextCom)[n]->clear();
    }
}

void StatusPanel::setInterfaceShown(bool shown) {
    // Only the deck pieces and the stage picture change here. The turn number, the log and the
    // hand back stay as they are.
    for (QWidget* w : std::initializer_list<QWidget*>{cardunderjpg, cardpagejpg, pageqv, stagejpgn}) w->setVisible(shown);
    if (shown) {
        // pageqv is raised above all its siblings, so the deck count stays in front of the deck
        // pictures.
        pageqv->raise();
        return;
    }
    // Hiding also hides every passive row of both sides. Showing does not bring them back; that
    // needs setPassiveShown.
    for (int n = 1; n <= 4; ++n) {
        setPassiveShown(1, n, false);
        setPassiveShown(2, n, false);
    }
}

}  // namespace quorvel
