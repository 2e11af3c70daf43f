// The fourteen stage pictures "gif\system\map\1.jpg" .. "14.jpg". Each is the battle board's
// background (11340 × 9910) and the settings window's preview, so the scene sits behind the
// figures' row (baseline at 392 px) and darkens towards the cards below it.
#include "Groups.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace assetgen {
namespace {

constexpr int kW = 756;
constexpr int kH = 661;
// kGround is the baseline the whole scene is built on: props stand on it, water ends at it, and
// the ground gradient starts 6 px above it, at y = 386, so the bases of props are covered.
constexpr int kGround = 392;  // the figures stand here

// Picks the branch of props() that draws the middle layer between ridges and ground; Trees and
// Sakura share one branch and differ only in crown shape and the cleared centre.
enum class Props { None, Trees, Pillars, City, Masts, Ruins, Crystals, Shelves, Palms, Sakura };
// Stars are drawn before the ridges so hills hide them; every other kind is drawn after the
// ground, over the whole scene.
enum class Motes { None, Stars, Snow, Embers, Petals, Glints, Dust };

// makeMapPictures fills this with aggregate initialisers in field order, so inserting or
// reordering fields would silently shift every value in the table.
struct Stage {
    QColor skyTop, skyLow;   // sky (or back wall) from the top to the horizon
    QColor far, near;        // distant and nearer ridges
    QColor ground;
    // Indoor stages skip ridges and water, draw horizontal wall lines, and move the horizon from
    // 300 down to kGround - 10 = 382.
    bool indoor;
    QColor body;             // sun or moon; alpha 0 for none
    // Read only when body has non-zero alpha; the table writes {} (0, 0) for stages without a
    // body.
    QPointF bodyAt;
    Props props;
    QColor propColour;
    Motes motes;
    // Used only outdoors, and it replaces the near ridge rather than adding to it.
    bool water;              // a sea or lake between the ridges and the ground
    // Applied to the finished pixels after the painter is ended, so it tints the shading and motes
    // too.
    bool sepia;              // the old version of a stage
};

// A ridge of hills from x = 0 to the right edge, filled down to the bottom.
void ridge(QPainter& p, qreal baseY, qreal amplitude, qreal wavelength, const QColor& c, Dice& d) {
    // The path starts at the bottom-left corner, runs along the crest and closes through the
    // bottom-right corner, so everything below the crest is filled.
    QPainterPath path;
    path.moveTo(0, kH);
    // Two random phases, about 2π wide, give each ridge its own shape; each call takes two draws
    // from d.
    const qreal ph1 = d.unit() * 6.28, ph2 = d.unit() * 6.28;
    // 756 is a multiple of 4 (189 steps), so the last crest sample lands exactly on the right
    // edge.
    for (int x = 0; x <= kW; x += 4) {
        // The 0.6 and 0.4 weights sum to 1, so the crest stays within baseY ± amplitude; for the
        // far ridge (250, 40) that is y 210 to 290.
        const qreal y = baseY - amplitude * (0.6 * std::sin(x / wavelength + ph1) +
                                             0.4 * std::sin(x / (wavelength * 0.37) + ph2));
        path.lineTo(x, y);
    }
    path.lineTo(kW, kH);
    path.closeSubpath();
    p.fillPath(path, c);
}

void tree(QPainter& p, qreal x, qreal base, qreal h, const QColor& c, bool blossom) {
    p.setPen(Qt::NoPen);
    p.setBrush(c.darker(140));
    // The trunk is 8% of h wide and rises 45% of h, so the crown, which starts at 0.3 h, overlaps
    // its top.
    p.drawRect(QRectF(x - h * 0.04, base - h * 0.45, h * 0.08, h * 0.45));
    p.setBrush(c);
    if (blossom) {
        // Five blobs at offsets -2..2 × 0.12 h with alternating heights 0.6 h and 0.68 h; with h =
        // 100 the centres span x - 24 to x + 24.
        for (int i = 0; i < 5; ++i)
            p.drawEllipse(QPointF(x + (i - 2) * h * 0.12, base - h * (0.6 + 0.08 * (i % 2))), h * 0.22, h * 0.17);
    } else {
        QPainterPath cone;
        cone.moveTo(x, base - h);
        cone.lineTo(x + h * 0.25, base - h * 0.3);
        cone.lineTo(x - h * 0.25, base - h * 0.3);
        cone.closeSubpath();
        p.drawPath(cone);
    }
}

void props(QPainter& p, const Stage& s, Dice& d) {
    // save and restore keep the pen and brush changes made here out of the ground drawing that
    // follows.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = s.propColour;
    switch (s.props) {
    case Props::None:
        break;
    case Props::Trees:
    case Props::Sakura:
        for (int i = 0; i < 14; ++i) {
            const qreal x = d.unit() * kW;
            // Sakura leaves x 250 to 500 clear, so fewer than 14 trees appear; the x draw has
            // already been taken, while the skipped tree's two further draws are not.
            if (x > 250 && x < 500 && s.props == Props::Sakura) continue;
            // Bases jitter between kGround - 10 and kGround + 4, and heights run from 90 to 200.
            tree(p, x, kGround - 10 + d.unit() * 14, 90 + d.unit() * 110, c, s.props == Props::Sakura);
        }
        break;
    case Props::Pillars:
        for (int i = 0; i < 6; ++i) {
            // Pillars at x = 40, 175, … 715; the last shaft ends at 749, inside the 756 px width.
            const qreal x = 40 + i * 135;
            p.fillRect(QRectF(x, 60, 34, kGround - 60), c);
            p.fillRect(QRectF(x - 8, 52, 50, 12), c.lighter(115));
            p.fillRect(QRectF(x - 8, kGround - 14, 50, 14), c.lighter(115));
            p.fillRect(QRectF(x + 6, 64, 4, kGround - 80), c.lighter(125));
        }
        break;
    case Props::City:
        // Buildings are laid edge to edge until x passes the width; each is 3 px narrower than its
        // step, which leaves a dark gap.
        for (int x = 0; x < kW;) {
            const qreal w = 30 + d.unit() * 50, h = 80 + d.unit() * 180;
            p.fillRect(QRectF(x, kGround - h, w - 3, h), c);
            for (qreal wy = kGround - h + 8; wy < kGround - 10; wy += 12)
                for (qreal wx = x + 5; wx < x + w - 10; wx += 9)
                    if (d.unit() < 0.35) p.fillRect(QRectF(wx, wy, 4, 5), QColor(255, 220, 120, 190));
            // The step truncates w to whole pixels, so the next building can overlap the previous
            // one by less than a pixel.
            x += static_cast<int>(w);
        }
        break;
    case Props::Masts:
        for (int i = 0; i < 4; ++i) {
            const qreal x = 80 + i * 190 + d.unit() * 40;
            p.setPen(QPen(c, 3));
            p.drawLine(QPointF(x, kGround - 40), QPointF(x, kGround - 190));
            p.drawLine(QPointF(x - 40, kGround - 150), QPointF(x + 40, kGround - 150));
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            QPainterPath hull;
            hull.moveTo(x - 70, kGround - 45);
            hull.lineTo(x + 70, kGround - 45);
            hull.lineTo(x + 50, kGround - 20);
            hull.lineTo(x - 50, kGround - 20);
            hull.closeSubpath();
            p.drawPath(hull);
            // The sail reuses the prop colour with alpha 120, so the sky shows through it.
            p.setBrush(QColor(c.red(), c.green(), c.blue(), 120));
            p.drawRect(QRectF(x - 30, kGround - 145, 60, 70));
        }
        break;
    case Props::Ruins:
        for (int i = 0; i < 5; ++i) {
            const qreal x = 60 + i * 160 + d.unit() * 30, h = 60 + d.unit() * 140;
            p.fillRect(QRectF(x, kGround - h, 28, h), c);
            p.fillRect(QRectF(x - 6, kGround - h - 8, 40, 9), c.lighter(110));
        }
        break;
    case Props::Crystals:
        for (int i = 0; i < 12; ++i) {
            const qreal x = d.unit() * kW, h = 30 + d.unit() * 90;
            QPainterPath shard;
            shard.moveTo(x, kGround - h);
            shard.lineTo(x + h * 0.18, kGround - 6);
            shard.lineTo(x - h * 0.18, kGround - 6);
            shard.closeSubpath();
            p.fillPath(shard, c);
            // The second fill, a translucent white, lightens the shard over its base colour.
            p.fillPath(shard, QColor(255, 255, 255, 40));
        }
        break;
    case Props::Shelves:
        // Cases stand at x = 10, 160, 310, 460, 610; the next step, 760, ends the loop.
        for (int x = 10; x < kW; x += 150) {
            p.fillRect(QRectF(x, 70, 130, kGround - 70), c);
            for (qreal y = 84; y < kGround - 20; y += 38)
                for (qreal bx = x + 6; bx < x + 124;) {
                    const qreal bw = 5 + d.unit() * 8;
                    const QColor book = QColor::fromHsv(static_cast<int>(d.unit() * 360), 120, 110);
                    p.fillRect(QRectF(bx, y + d.unit() * 6, bw - 1, 30), book);
                    bx += bw;
                }
        }
        break;
    case Props::Palms:
        for (int i = 0; i < 3; ++i) {
            // i = 0, 1, 2 gives x = 40, 690, 100: two palms on the left and one on the right.
            const qreal x = i == 1 ? 690 : 40 + i * 30;
            p.setPen(QPen(c, 7, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(x, kGround - 5), QPointF(x + 20, kGround - 200));
            p.setPen(QPen(c, 5, Qt::SolidLine, Qt::RoundCap));
            for (int k = 0; k < 6; ++k) {
                // Six fronds at -2.6 to 1.9 rad, each end pushed 25 px down so they droop.
                const qreal a = -2.6 + k * 0.9;
                p.drawLine(QPointF(x + 20, kGround - 200),
                           QPointF(x + 20 + 60 * std::cos(a), kGround - 200 + 35 * std::sin(a) + 25));
            }
        }
        break;
    }
    p.restore();
}

void motes(QPainter& p, const Stage& s, Dice& d) {
    if (s.motes == Motes::None) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Stars get 220 small dots confined above 0.7 × kGround ≈ 274; other motes get 90 larger dots
    // over the top 80% of the picture (y < 528.8).
    const int n = s.motes == Motes::Stars ? 220 : 90;
    for (int i = 0; i < n; ++i) {
        const QPointF at(d.unit() * kW, d.unit() * (s.motes == Motes::Stars ? kGround * 0.7 : kH * 0.8));
        const qreal r = 0.6 + d.unit() * (s.motes == Motes::Stars ? 1.1 : 2.2);
        QColor c;
        switch (s.motes) {
        case Motes::Stars: c = QColor(255, 255, 240, 90 + static_cast<int>(d.unit() * 160)); break;
        case Motes::Snow: c = QColor(255, 255, 255, 200); break;
        case Motes::Embers: c = QColor(255, 140 + static_cast<int>(d.unit() * 80), 40, 210); break;
        case Motes::Petals: c = QColor(255, 190, 215, 220); break;
        case Motes::Glints: c = QColor(150, 255, 240, 170); break;
        case Motes::Dust: c = QColor(255, 240, 200, 110); break;
        case Motes::None: break;
        }
        p.setBrush(c);
        // Petals are stretched 1.6× horizontally; every other kind is a circle.
        if (s.motes == Motes::Petals)
            p.drawEllipse(at, r * 1.6, r);
        else
            p.drawEllipse(at, r, r);
    }
    p.restore();
}

QImage stagePicture(const Stage& s, unsigned seed) {
    QImage img = canvas(kW, kH);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Dice d(seed);
    // The sky is filled 2 px past the horizon so no unpainted seam shows between the sky and the
    // layer below it.
    const qreal horizon = s.indoor ? kGround - 10 : 300;
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, s.skyTop);
    sky.setColorAt(1, s.skyLow);
    p.fillRect(QRectF(0, 0, kW, horizon + 2), sky);
    if (s.body.alpha() > 0) {
        // A 120 px glow at alpha 110 spreads around the body, under a solid disc of radius 30.
        QRadialGradient glow(s.bodyAt, 120);
        QColor g = s.body;
        g.setAlpha(110);
        glow.setColorAt(0, g);
        glow.setColorAt(1, Qt::transparent);
        p.fillRect(img.rect(), glow);
        p.setPen(Qt::NoPen);
        p.setBrush(s.body);
        p.drawEllipse(s.bodyAt, 30, 30);
    }
    if (s.motes == Motes::Stars) motes(p, s, d);
    if (s.indoor) {
        // Back wall courses and a floor.
        p.setPen(QPen(QColor(0, 0, 0, 50), 1));
        // Lines at y = 20, 48, … 356, 15 in all, stop above the 382 horizon.
        for (int y = 20; y < horizon; y += 28) p.drawLine(0, y, kW, y);
    } else {
        // The far ridge crest lies between 210 and 290; it fills down to the bottom, covering the
        // 300 px horizon edge.
        ridge(p, 250, 40, 70, s.far, d);
        if (s.water) {
            // Water covers y 300 to kGround, lighter than the far ridge at the top and darker at
            // the bottom.
            QLinearGradient sea(0, 300, 0, kGround);
            sea.setColorAt(0, s.far.lighter(130));
            sea.setColorAt(1, s.far.darker(150));
            p.fillRect(QRectF(0, 300, kW, kGround - 300), sea);
            p.setPen(QPen(QColor(255, 255, 255, 50), 1));
            for (int i = 0; i < 40; ++i) {
                // Forty glints land between y 305 and 387, each 10 to 40 px long.
                const qreal y = 305 + d.unit() * (kGround - 310), x = d.unit() * kW;
                p.drawLine(QPointF(x, y), QPointF(x + 10 + d.unit() * 30, y));
            }
        } else {
            // Near ridge crest between 295 and 345, in front of the far one.
            ridge(p, 320, 25, 50, s.near, d);
        }
    }
    // Props come after the ridges and before the ground so their feet sink into the ground band.
    props(p, s, d);
    // The ground the figures stand on, with perspective lines.
    QLinearGradient ground(0, kGround - 6, 0, kH);
    ground.setColorAt(0, s.ground);
    ground.setColorAt(1, s.ground.darker(260));
    p.fillRect(QRectF(0, kGround - 6, kW, kH - kGround + 6), ground);
    p.setPen(QPen(QColor(255, 255, 255, 22), 1));
    // Twenty-one lines fan out from x = 378: 20 px apart at the top and 140 px apart at the
    // bottom, which makes them look like they converge.
    for (int i = -10; i <= 10; ++i)
        p.drawLine(QPointF(kW / 2.0 + i * 20, kGround - 6), QPointF(kW / 2.0 + i * 140, kH));
    if (s.motes != Motes::Stars) motes(p, s, d);
    // Darken the top band and the card area so labels and cards stay readable.
    QLinearGradient shade(0, 0, 0, kH);
    shade.setColorAt(0, QColor(0, 0, 0, 150));
    // The stop at 0.12 is y ≈ 79 and the stop at 0.6 is y ≈ 397, just under kGround, so the top
    // band and the card area get the strongest darkening.
    shade.setColorAt(0.12, QColor(0, 0, 0, 30));
    shade.setColorAt(0.6, QColor(0, 0, 0, 40));
    shade.setColorAt(1, QColor(0, 0, 0, 170));
    p.fillRect(img.rect(), shade);
    // The painter must be ended before the scan lines are written directly.
    p.end();
    if (s.sepia) {
        for (int y = 0; y < kH; ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < kW; ++x) {
                const int v = qGray(line[x]);
                // Sepia maps grey v to (v + 40, v + 22, v - 8), clamped; for v = 100 that gives
                // (140, 122, 92).
                line[x] = qRgb(qMin(255, v + 40), qMin(255, v + 22), qMax(0, v - 8));
            }
        }
    }
    return img;
}

}  // namespace

void makeMapPictures(Output& out) {
    // Fully transparent: used as body it turns off the sun or moon, and for far and near it fills
    // fields that indoor stages never read.
    const QColor none(0, 0, 0, 0);
    // The array order gives the file numbers. Stages 3 and 4 hold the same values except sepia,
    // but they get seeds 502 and 503, so their random layers differ.
    const Stage stages[] = {
        // 1 forest glade
        {QColor(70, 130, 160), QColor(190, 220, 180), QColor(60, 110, 90), QColor(40, 90, 60),
         QColor(50, 80, 40), false, QColor(255, 250, 220), QPointF(600, 90), Props::Trees,
         QColor(24, 60, 40), Motes::Dust, false, false},
        // 2 castle hall
        {QColor(40, 34, 44), QColor(80, 64, 70), none, none, QColor(70, 56, 50), true, none, {},
         Props::Pillars, QColor(100, 88, 96), Motes::Dust, false, false},
        // 3 harbour, new
        {QColor(50, 110, 190), QColor(170, 210, 240), QColor(40, 90, 150), QColor(40, 90, 150),
         QColor(110, 90, 70), false, QColor(255, 250, 210), QPointF(150, 80), Props::Masts,
         QColor(50, 40, 40), Motes::None, true, false},
        // 4 harbour, old
        {QColor(50, 110, 190), QColor(170, 210, 240), QColor(40, 90, 150), QColor(40, 90, 150),
         QColor(110, 90, 70), false, QColor(255, 250, 210), QPointF(150, 80), Props::Masts,
         QColor(50, 40, 40), Motes::None, true, true},
        // 5 desert ruins
        {QColor(200, 120, 60), QColor(250, 210, 140), QColor(190, 140, 80), QColor(170, 110, 60),
         QColor(160, 110, 60), false, QColor(255, 240, 190), QPointF(380, 120), Props::Ruins,
         QColor(120, 80, 50), Motes::Dust, false, false},
        // 6 snowfield
        {QColor(120, 150, 190), QColor(220, 230, 245), QColor(170, 185, 210), QColor(210, 220, 235),
         QColor(200, 210, 225), false, QColor(250, 250, 255), QPointF(620, 70), Props::Trees,
         QColor(60, 80, 90), Motes::Snow, false, false},
        // 7 night city
        {QColor(8, 10, 40), QColor(40, 50, 100), QColor(20, 24, 60), QColor(20, 24, 60),
         QColor(30, 32, 50), false, QColor(240, 240, 210), QPointF(120, 80), Props::City,
         QColor(16, 18, 40), Motes::Stars, false, false},
        // 8 volcano
        {QColor(30, 10, 10), QColor(160, 50, 20), QColor(50, 20, 20), QColor(30, 14, 14),
         QColor(60, 30, 20), false, QColor(255, 120, 40), QPointF(380, 210), Props::Crystals,
         QColor(40, 16, 16), Motes::Embers, false, false},
        // 9 sky temple
        {QColor(90, 160, 240), QColor(240, 245, 255), QColor(220, 230, 250), QColor(235, 240, 252),
         QColor(200, 190, 170), false, QColor(255, 255, 230), QPointF(380, 60), Props::Pillars,
         QColor(230, 225, 215), Motes::Dust, false, false},
        // 10 underground lake
        {QColor(6, 14, 20), QColor(20, 60, 70), QColor(10, 50, 60), QColor(14, 40, 44),
         QColor(24, 40, 44), false, none, {}, Props::Crystals, QColor(60, 190, 190), Motes::Glints,
         true, false},
        // 11 blossom garden
        {QColor(120, 80, 140), QColor(250, 190, 190), QColor(150, 100, 130), QColor(110, 80, 100),
         QColor(90, 80, 70), false, QColor(255, 230, 230), QPointF(560, 150), Props::Sakura,
         QColor(240, 160, 190), Motes::Petals, false, false},
        // 12 great library
        {QColor(50, 34, 24), QColor(90, 64, 44), none, none, QColor(80, 50, 34), true, none, {},
         Props::Shelves, QColor(60, 38, 24), Motes::Dust, false, false},
        // 13 beach at dusk
        {QColor(70, 40, 110), QColor(250, 150, 90), QColor(90, 60, 120), QColor(90, 60, 120),
         QColor(190, 160, 110), false, QColor(255, 200, 120), QPointF(380, 290), Props::Palms,
         QColor(40, 20, 40), Motes::None, true, false},
        // 14 starry plain
        {QColor(4, 6, 24), QColor(30, 60, 90), QColor(14, 30, 44), QColor(10, 22, 30),
         QColor(20, 34, 30), false, QColor(220, 230, 255), QPointF(640, 60), Props::None,
         QColor(0, 0, 0), Motes::Stars, false, false},
    };
    // Each stage takes the next seed from 500; reordering the table would change which random
    // layout each picture gets.
    unsigned seed = 500;
    int n = 1;
    for (const Stage& s : stages)
        out.save(stagePicture(s, seed++), QString("gif/system/map/%1.jpg").arg(n++));
}

}  // namespace assetgen
