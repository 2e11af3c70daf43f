/*
 * Checks how the game's design font names turn into installed font families and weights. The first
 * test feeds substitutesFor made-up lists of installed families, so it depends on no machine. The
 * last test installs substitutions from the families really present and checks which face Qt
 * resolves, so it passes only where the Noto CJK fonts are installed.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

#include "presentation/GameFonts.h"

namespace quorvel {
namespace {

TEST(GameFonts, DesignFacesMapOntoInstalledFamilies) {
    // Two pretend machines: one with a serif CJK family and one with only the sans family.
    const QStringList withSerif{"Noto Sans CJK TC", "Noto Serif CJK TC", "DejaVu Sans"};
    const QStringList sansOnly{"Noto Sans CJK TC"};
    struct Case {
        QString design;
        QStringList installed;
        QString first;
    };
    // kMingLiU goes to the serif family when it exists and falls back to the sans family when it
    // does not.
    for (const Case& c : {Case{GameFonts::kJhengHei, sansOnly, "Noto Sans CJK TC"},
                          Case{GameFonts::kSansBlack, withSerif, "Noto Sans CJK TC"},
                          Case{GameFonts::kMingLiU, withSerif, "Noto Serif CJK TC"},
                          Case{GameFonts::kMingLiU, sansOnly, "Noto Sans CJK TC"},
                          Case{GameFonts::kDisplay, sansOnly, "Noto Sans CJK TC"}}) {
        // Only the first entry of the returned list is checked; an empty list stops the case.
        const QStringList got = GameFonts::substitutesFor(c.design, c.installed);
        ASSERT_FALSE(got.isEmpty()) << c.design.toStdString();
        EXPECT_EQ(got.front(), c.first) << c.design.toStdString();
    }
}

TEST(GameFonts, WeightFollowsTheFaceName) {
    EXPECT_EQ(GameFonts::font(GameFonts::kSansBlack, 12).weight(), QFont::Black);
    EXPECT_EQ(GameFonts::font(GameFonts::kSansBold, 12).weight(), QFont::Bold);
    EXPECT_EQ(GameFonts::font(GameFonts::kJhengHei, 9.75).pointSizeF(), 9.75);
    // The bold flag overrides the regular weight of kJhengHei.
    EXPECT_EQ(GameFonts::font(GameFonts::kJhengHei, 12, true).weight(), QFont::Bold);
}

// On this machine's fonts, as the program sets them up: each design face is drawn by the Noto CJK
// face of its weight, which the set-up scripts install.
TEST(GameFonts, DesignFacesDrawWithTheInstalledNotoWeights) {
    // Must run before the fonts are built, because the resolved family depends on the
    // substitutions installed here.
    GameFonts::installSubstitutions(QFontDatabase::families());
    struct Case {
        QString design;
        QString family;
        QString style;
    };
    for (const Case& c : {Case{GameFonts::kSansBlack, "Noto Sans CJK TC", "Black"},
                          Case{GameFonts::kSansDemiLight, "Noto Sans CJK TC", "DemiLight"},
                          Case{GameFonts::kSansMedium, "Noto Sans CJK TC", "Medium"},
                          Case{GameFonts::kSansBold, "Noto Sans CJK TC", "Bold"},
                          Case{GameFonts::kJhengHei, "Noto Sans CJK TC", "Regular"},
                          Case{GameFonts::kMingLiU, "Noto Serif CJK TC", "Regular"}}) {
        // QFontInfo reports the face actually matched, not the one requested.
        const QFontInfo info(GameFonts::font(c.design, 12));
        EXPECT_EQ(info.family(), c.family) << c.design.toStdString();
        EXPECT_EQ(info.styleName(), c.style) << c.design.toStdString();
    }
}

}  // namespace
}  // namespace quorvel
