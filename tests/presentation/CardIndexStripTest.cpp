#include <gtest/gtest.h>

#include <QPainter>
#include <cstdlib>
#include <limits>

#include "DataFolder.h"
#include "presentation/AlphaImage.h"
#include "presentation/CardIndexStrip.h"

namespace quorvel {
namespace {

// How closely `part`, at any of a range of smaller sizes, matches some place of `whole`: the least
// mean difference of the colours, 0 to 255.
double nearest(const QImage& whole, const QImage& part) {
    const QImage w = whole.convertToFormat(QImage::Format_RGB32);
    double best = std::numeric_limits<double>::max();
    for (int percent = 30; percent <= 100; percent += 5) {
        const QImage p = part.scaled(part.size() * percent / 100, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y + p.height() <= w.height(); ++y)
            for (int x = 0; x + p.width() <= w.width(); ++x) {
                long sum = 0;
                for (int j = 0; j < p.height(); ++j)
                    for (int i = 0; i < p.width(); ++i) {
                        const QRgb a = w.pixel(x + i, y + j), b = p.pixel(i, j);
                        sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
                    }
                best = std::min(best, static_cast<double>(sum) / (3.0 * p.width() * p.height()));
            }
    }
    return best;
}

// The strip of a covered card shows the value of the face that counts, the upper one as the card
// lies whichever way it is turned, at every strip size of a crowded row, not the other face's; and
// a strip of which only the upper half is in sight (a hand's second line above the log) shows it
// there, its lower half bare.
TEST(CardIndexStrip, ShowsTheValueOfTheFaceThatCountsInEveryStrip) {
    // Sword 3 over defence 1: other kinds, other values, other colours.
    QImage drawn;
    AlphaImage::readFile(QString::fromStdString((test::gameData().root() / "card" / "0-atks3def1.png").string()), {},
                         nullptr, [&](const QImage& picture) { drawn = picture; });
    ASSERT_FALSE(drawn.isNull());
    const QRect value(24, 1, 28, 36);  // where the face shows its value, on its upper half
    for (const bool turned : {false, true}) {
        const QImage face = turned ? drawn.mirrored(true, true) : drawn;
        const QImage counting = face.copy(value);
        const QImage other = face.mirrored(true, true).copy(value);
        for (const QSize inSight : {QSize(14, 40), QSize(19, 84), QSize(28, 84), QSize(33, 84), QSize(38, 40),
                                    QSize(45, 84)}) {
            SCOPED_TRACE(std::string(turned ? "turned, " : "as dealt, ") + std::to_string(inSight.width()) + " by " +
                         std::to_string(inSight.height()));
            ASSERT_TRUE(cardValueCovered(inSight.width(), face.width()));
            const QImage strip = cardIndexStrip(face, inSight);
            ASSERT_EQ(strip.size(), QSize(inSight.width(), face.height()));
            const QImage seen = strip.copy(QRect(QPoint(0, 0), inSight));
            EXPECT_LT(nearest(seen, counting) * 2, nearest(seen, other));
            if (inSight.height() < face.height() / 2) {
                const QImage below = strip.copy(3, face.height() / 2 + 2, inSight.width() - 3, face.height() / 2 - 5);
                const QRgb paper = below.pixel(0, 0);
                for (int y = 0; y < below.height(); ++y)
                    for (int x = 0; x < below.width(); ++x) ASSERT_EQ(below.pixel(x, y), paper) << x << "," << y;
            }
        }
    }
    EXPECT_FALSE(cardValueCovered(drawn.width(), drawn.width()));
    EXPECT_FALSE(cardValueCovered(51, drawn.width())) << "the next card leaves the digit whole";
}

}  // namespace
}  // namespace quorvel
