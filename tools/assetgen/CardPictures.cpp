// Action-card faces, event cards, the card back and the card widget's hover parts, all at
// the card's size of 810 × 1260 twips. A face has two halves; the lower one is drawn turned
// by 180 degrees, so a card turned over shows its other half upright.
#include "CardKinds.h"
#include "Groups.h"

#include <QPainterPath>
#include <QStringList>

namespace assetgen {

// Exact match on the card-table kind text; any other text, including "ATK" alone, yields "?" in
// ink::grey.
KindLook kindLook(const QString& kind) {
    if (kind == "ATK-劍") return {"劍", QColor(214, 58, 52)};
    if (kind == "ATK-槍") return {"槍", QColor(230, 140, 30)};
    if (kind == "DEF") return {"防", QColor(52, 112, 214)};
    if (kind == "MOV") return {"移", QColor(48, 160, 82)};
    if (kind == "SPE") return {"特", QColor(150, 80, 200)};
    if (kind == "DRAW") return {"抽", QColor(30, 170, 190)};
    if (kind == "BRK") return {"咒", QColor(90, 40, 110)};
    if (kind == "HPL") return {"回", QColor(220, 80, 140)};
    if (kind == "HPW") return {"聖", QColor(200, 170, 60)};
    return {"?", ink::grey};
}

// Digits outside 0..7 fall back to entry 0, the plain colour, so any digit still yields a frame
// colour.
QColor slotColour(int digit) {
    static const QColor colours[] = {
        QColor(200, 200, 210),  // 0 plain
        QColor(214, 58, 52),    // 1 sword
        QColor(230, 140, 30),   // 2 spear
        QColor(52, 112, 214),   // 3 defence and healing
        QColor(48, 160, 82),    // 4 move
        QColor(30, 170, 190),   // 5 draw
        QColor(120, 50, 150),   // 6 curse
        QColor(232, 190, 92),   // 7 special
    };
    return colours[digit >= 0 && digit <= 7 ? digit : 0];
}

namespace {

// Both sides use 15 twips per pixel: 54 × 15 = 810 and 84 × 15 = 1260; the hover parts below keep
// the same scale.
constexpr int kW = 54;  // 810 twips
constexpr int kH = 84;  // 1260 twips

// One half of a face, upright, in a 54 × 42 box: the kind's glyph in a disc and the value.
void half(QPainter& p, const QString& kind, const QString& value) {
    // Draws only inside y 4..40, within the upper 42 pixels, so face() can reuse the same drawing
    // for the lower half by rotating the painter.
    const KindLook look = kindLook(kind);
    // save and restore keep the pen, brush and render hint set here from carrying over into
    // face(), which draws the divider after both halves.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QColor wash = look.colour;
    // Alpha 60 gives a light wash of the kind colour behind the disc and the value.
    wash.setAlpha(60);
    p.fillRect(QRectF(4, 4, kW - 8, 36), wash);
    p.setPen(QPen(look.colour.darker(160), 1));
    p.setBrush(look.colour);
    p.drawEllipse(QRectF(5, 6, 20, 20));
    outlinedText(p, QRectF(5, 5, 20, 20), look.glyph, font(13, QFont::Black), Qt::white,
                 look.colour.darker(180), 1);
    // The value fills x 24..52, the right part of the half, in a darker shade of the kind colour
    // outlined in white.
    outlinedText(p, QRectF(24, 1, 28, 36), value, font(28, QFont::Black), look.colour.darker(130),
                 Qt::white, 1.5);
    // Small English tag under the disc so the kind reads at a glance.
    QString tag = kind.startsWith("ATK") ? "ATK" : kind;
    // Both ATK kinds share the tag "ATK", so only the glyph and colour tell sword from spear;
    // other kinds print their text as is, such as "DRAW".
    outlinedText(p, QRectF(2, 27, 26, 11), tag, font(7.5, QFont::Bold), look.colour.darker(170),
                 Qt::white, 0);
    p.restore();
}

QImage face(const QString& upKind, const QString& upValue, const QString& downKind,
            const QString& downValue, const QColor& frame, bool event) {
    QImage img = canvas(kW, kH, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Event cards get a 3-pixel frame, action cards a 2-pixel one.
    panel(p, QRectF(0, 0, kW, kH), QColor(255, 252, 244), QColor(236, 228, 210), frame, 4,
          event ? 3 : 2);
    half(p, upKind, upValue);
    p.save();
    // translate then rotate(180) maps (x, y) to (54 − x, 84 − y): the lower half's disc rectangle
    // (5, 6, 20, 20) lands at x 29..49, y 58..78, upside down.
    p.translate(kW, kH);
    p.rotate(180);
    half(p, downKind, downValue);
    // restore drops the rotation before the divider and gem, which are drawn in plain card
    // coordinates.
    p.restore();
    // The divider; an event card carries a gem in its middle.
    p.setPen(QPen(frame, 1));
    // y = 42, the seam between the two halves.
    p.drawLine(QPointF(5, kH / 2.0), QPointF(kW - 5, kH / 2.0));
    if (event) {
        // A diamond 12 pixels wide and 10 high centred on (27, 42), filled with the frame colour.
        QPainterPath gem;
        gem.moveTo(kW / 2.0, kH / 2.0 - 5);
        gem.lineTo(kW / 2.0 + 6, kH / 2.0);
        gem.lineTo(kW / 2.0, kH / 2.0 + 5);
        gem.lineTo(kW / 2.0 - 6, kH / 2.0);
        gem.closeSubpath();
        p.setPen(QPen(frame.darker(170), 1));
        p.setBrush(frame);
        p.drawPath(gem);
    }
    return img;
}

QImage cardBack() {
    QImage img = canvas(kW, kH, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    panel(p, QRectF(0, 0, kW, kH), QColor(58, 52, 120), QColor(26, 22, 60), ink::gold, 4, 2);
    p.save();
    // Clipping to the 5-pixel inset keeps the lattice inside the frame panel.
    p.setClipRect(QRectF(5, 5, kW - 10, kH - 10));
    p.setPen(QPen(QColor(232, 190, 92, 50), 1));
    // Starts run from −84 to 133 in steps of 7, 32 in all, and each line spans 84 pixels across,
    // so the crossing diagonals cover every corner of the card.
    for (int x = -kH; x < kW + kH; x += 7) {
        p.drawLine(x, 0, x + kH, kH);
        p.drawLine(x, kH, x + kH, 0);
    }
    p.restore();
    p.setPen(QPen(ink::gold, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(5, 5, kW - 10, kH - 10), 2, 2);
    p.setBrush(QColor(26, 22, 60));
    // A dark disc of radius 15 at the centre, under the gold letter.
    p.drawEllipse(QPointF(kW / 2.0, kH / 2.0), 15, 15);
    outlinedText(p, QRectF(0, 0, kW, kH), "Q", font(22, QFont::Black), ink::gold,
                 QColor(26, 22, 60), 1);
    return img;
}

// Hover marker over the face that counts (300 × 225): a gold arrow pointing down.
QImage faceMarker() {
    // 20 × 15 pixels at 15 twips each gives the 300 × 225 size.
    QImage img = canvas(20, 15, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(2, 2);
    arrow.lineTo(18, 2);
    arrow.lineTo(10, 13);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(90, 56, 12), 1.2));
    p.setBrush(ink::gold);
    p.drawPath(arrow);
    return img;
}

// Turn-over button (330 × 330): two curved arrows in a disc; lit when hovered.
QImage turnButton(bool lit) {
    // 22 pixels at 15 twips each gives 330 twips.
    QImage img = canvas(22, 22, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 20, 40, 200), 1));
    p.setBrush(lit ? QColor(255, 214, 100, 240) : QColor(40, 44, 90, 200));
    p.drawEllipse(QRectF(1, 1, 20, 20));
    const QColor arrow = lit ? QColor(60, 30, 0) : QColor(240, 240, 255);
    p.setPen(QPen(arrow, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree: one arc runs from 30° to 180°, the other from 210° to
    // 360°, leaving two 30° gaps.
    p.drawArc(QRectF(5, 5, 12, 12), 30 * 16, 150 * 16);
    p.drawArc(QRectF(5, 5, 12, 12), 210 * 16, 150 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(arrow);
    p.drawPolygon(QPolygonF({QPointF(4, 8), QPointF(8, 11), QPointF(2, 12)}));
    p.drawPolygon(QPolygonF({QPointF(18, 14), QPointF(14, 11), QPointF(20, 10)}));
    return img;
}

struct ActionFace {
    // Kind texts must be ones kindLook knows, or the half shows "?" in grey; values are printed as
    // decimal numbers.
    const char* up;
    int upValue;
    const char* down;
    int downValue;
    // File name stem: the face is saved as card/<picture>.png.
    const char* picture;
};

// The 29 action-card faces and their picture numbers.
const ActionFace kActionFaces[] = {
    {"MOV", 1, "ATK-槍", 1, "021"},    {"MOV", 1, "ATK-槍", 2, "019"},
    {"MOV", 1, "ATK-槍", 3, "017"},    {"MOV", 1, "DEF", 1, "025"},
    {"MOV", 1, "DEF", 2, "024"},       {"MOV", 1, "DEF", 3, "023"},
    {"MOV", 2, "SPE", 3, "026"},       {"MOV", 3, "MOV", 3, "027"},
    {"ATK-劍", 6, "ATK-劍", 6, "001"}, {"ATK-劍", 1, "ATK-槍", 1, "011"},
    {"ATK-劍", 2, "ATK-槍", 1, "007"}, {"ATK-劍", 2, "ATK-槍", 2, "006"},
    {"ATK-劍", 3, "ATK-槍", 3, "004"}, {"ATK-劍", 5, "ATK-槍", 5, "028"},
    {"ATK-劍", 1, "DEF", 1, "012"},    {"ATK-劍", 2, "DEF", 1, "009"},
    {"ATK-劍", 2, "DEF", 2, "008"},    {"ATK-劍", 3, "DEF", 3, "005"},
    {"ATK-劍", 1, "SPE", 1, "013"},    {"ATK-劍", 2, "SPE", 1, "010"},
    {"ATK-劍", 4, "SPE", 1, "003"},    {"ATK-劍", 5, "SPE", 2, "002"},
    {"ATK-槍", 4, "ATK-槍", 4, "015"}, {"ATK-槍", 2, "SPE", 1, "020"},
    {"ATK-槍", 3, "SPE", 2, "018"},    {"ATK-槍", 4, "SPE", 1, "016"},
    {"ATK-槍", 5, "SPE", 2, "014"},    {"DEF", 5, "DEF", 5, "022"},
    {"DEF", 3, "SPE", 5, "029"},
};

// The event cards: picture code and faces as "upper kind=value=lower kind=value".
struct EventCard {
    // The first character is the slot colour digit; for example, "6-brk1" uses colour 6. The whole
    // code is also the file name stem.
    const char* code;
    // Must split on '=' into at least four fields, since makeCardPictures reads fields 0 to 3
    // without a check.
    const char* faces;
};

const EventCard kEventCards[] = {
    {"0-atks1", "ATK-劍=1=ATK-劍=1"},     {"0-atks2", "ATK-劍=2=ATK-劍=2"},
    {"0-atks3", "ATK-劍=3=ATK-劍=3"},     {"1-atks4", "ATK-劍=4=ATK-劍=4"},
    {"1-atks5", "ATK-劍=5=ATK-劍=5"},     {"1-atks6", "ATK-劍=6=ATK-劍=6"},
    {"1-atks7", "ATK-劍=7=ATK-劍=7"},     {"1-atks8", "ATK-劍=8=ATK-劍=8"},
    {"0-atkg1", "ATK-槍=1=ATK-槍=1"},     {"0-atkg2", "ATK-槍=2=ATK-槍=2"},
    {"0-atkg3", "ATK-槍=3=ATK-槍=3"},     {"2-atkg4", "ATK-槍=4=ATK-槍=4"},
    {"2-atkg5", "ATK-槍=5=ATK-槍=5"},     {"2-atkg6", "ATK-槍=6=ATK-槍=6"},
    {"2-atkg7", "ATK-槍=7=ATK-槍=7"},     {"2-atkg8", "ATK-槍=8=ATK-槍=8"},
    {"0-spe1", "SPE=1=SPE=1"},            {"0-spe2", "SPE=2=SPE=2"},
    {"7-spe3", "SPE=3=SPE=3"},            {"7-spe4", "SPE=4=SPE=4"},
    {"7-spe5", "SPE=5=SPE=5"},            {"0-def1", "DEF=1=DEF=1"},
    {"0-def2", "DEF=2=DEF=2"},            {"0-def3", "DEF=3=DEF=3"},
    {"3-def4", "DEF=4=DEF=4"},            {"3-def5", "DEF=5=DEF=5"},
    {"3-def7", "DEF=7=DEF=7"},            {"0-mov1", "MOV=1=MOV=1"},
    {"4-mov2", "MOV=2=MOV=2"},            {"4-mov3", "MOV=3=MOV=3"},
    {"4-mov4", "MOV=4=MOV=4"},            {"4-mov5", "MOV=5=MOV=5"},
    {"0-draw1", "DRAW=1=DRAW=1"},         {"5-draw2", "DRAW=2=DRAW=2"},
    {"5-draw3", "DRAW=3=DRAW=3"},         {"5-draw4", "DRAW=4=DRAW=4"},
    {"5-draw5", "DRAW=5=DRAW=5"},         {"6-brk1", "BRK=1=BRK=1"},
    {"6-brk2", "BRK=2=BRK=2"},            {"6-brk3", "BRK=3=BRK=3"},
    {"6-brk5", "BRK=5=BRK=5"},            {"3-hp1", "HPL=1=HPL=1"},
    {"3-hp2", "HPL=2=HPL=2"},             {"3-hp3", "HPL=3=HPL=3"},
    {"0-atks3g1", "ATK-劍=3=ATK-槍=1"},   {"1-atks4g2", "ATK-劍=4=ATK-槍=2"},
    {"1-atks5g3", "ATK-劍=5=ATK-槍=3"},   {"0-atkg3s1", "ATK-槍=3=ATK-劍=1"},
    {"2-atkg4s2", "ATK-槍=4=ATK-劍=2"},   {"2-atkg5s3", "ATK-槍=5=ATK-劍=3"},
    {"0-def3mov1", "DEF=3=MOV=1"},        {"3-def4mov1", "DEF=4=MOV=1"},
    {"3-def5mov1", "DEF=5=MOV=1"},        {"0-spe1def1", "SPE=1=DEF=1"},
    {"7-spe2def2", "SPE=2=DEF=2"},        {"7-spe3def3", "SPE=3=DEF=3"},
    {"0-atks3mov1", "ATK-劍=3=MOV=1"},    {"1-atks4mov1", "ATK-劍=4=MOV=1"},
    {"1-atks5mov1", "ATK-劍=5=MOV=1"},    {"0-atkg3mov1", "ATK-槍=3=MOV=1"},
    {"2-atkg4mov1", "ATK-槍=4=MOV=1"},    {"2-atkg5mov1", "ATK-槍=5=MOV=1"},
    {"0-atks3def1", "ATK-劍=3=DEF=1"},    {"0-atkg3def1", "ATK-槍=3=DEF=1"},
    {"0-mov1spe1", "MOV=1=SPE=1"},        {"4-mov2spe2", "MOV=2=SPE=2"},
    {"4-mov3spe3", "MOV=3=SPE=3"},        {"0-atks5g5", "ATK-劍=5=ATK-槍=5"},
    {"0-hpw", "HPW=1=HPW=1"},
};

}  // namespace

void makeCardPictures(Output& out) {
    // Action faces share one dark brown frame and carry no gem.
    for (const ActionFace& f : kActionFaces)
        out.save(face(f.up, QString::number(f.upValue), f.down, QString::number(f.downValue),
                      QColor(70, 60, 50), false),
                 QString("card/%1.png").arg(f.picture));
    for (const EventCard& e : kEventCards) {
        // For example, "ATK-劍=3=ATK-槍=1" splits into ["ATK-劍", "3", "ATK-槍", "1"]: upper kind,
        // upper value, lower kind, lower value.
        const QStringList parts = QString(e.faces).split('=');
        // Character arithmetic: '1' − '0' = 1; a non-digit first character gives a number outside
        // 0..7, which slotColour maps to entry 0.
        const int digit = e.code[0] - '0';
        out.save(face(parts[0], parts[1], parts[2], parts[3], slotColour(digit), true),
                 QString("card/%1.png").arg(e.code));
    }
    out.save(cardBack(), "card/cardback.png");
    out.save(faceMarker(), "gif/system/cardmark.png");
    // cardturn_1 is the unlit picture and cardturn_2 the lit one.
    out.save(turnButton(false), "gif/system/cardturn_1.png");
    out.save(turnButton(true), "gif/system/cardturn_2.png");
}

}  // namespace assetgen
