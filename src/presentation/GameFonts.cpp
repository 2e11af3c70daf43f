#include "presentation/GameFonts.h"

#include <QFontInfo>
#include <QWidget>

namespace quorvel::GameFonts {

namespace {
const QString kNotoSans = QStringLiteral("Noto Sans CJK TC");
const QString kNotoSerif = QStringLiteral("Noto Serif CJK TC");

QFont::Weight weightOf(const QString& family) {
    if (family == kSansBlack) return QFont::Black;
    if (family == kSansBold) return QFont::Bold;
    if (family == kSansMedium) return QFont::Medium;
    // Noto's DemiLight lies between Light and Normal; Qt names no weight there.
    if (family == kSansDemiLight) return static_cast<QFont::Weight>(350);
    return QFont::Normal;
}
}  // namespace

QStringList substitutesFor(const QString& designFamily, const QStringList& installed) {
    if (designFamily == kSansBlack || designFamily == kSansBold || designFamily == kSansMedium ||
        designFamily == kSansDemiLight || designFamily == kJhengHei)
        return {kNotoSans};
    if (designFamily == kMingLiU) return {installed.contains(kNotoSerif) ? kNotoSerif : kNotoSans};
    // The display face is a narrow handwriting face; the stand-in is the plain face the game
    // installs, drawn a little condensed (see font()) so design captions keep to their boxes.
    if (designFamily == kDisplay) return {kNotoSans};
    return {};
}

namespace {
bool displaySubstituted = false;
}  // namespace

void installSubstitutions(const QStringList& installed) {
    displaySubstituted = !installed.contains(kDisplay);
    for (const QString& family : {kDisplay, kSansBlack, kSansDemiLight, kSansMedium, kSansBold, kMingLiU, kJhengHei}) {
        if (installed.contains(family)) continue;  // the real face is there: use it
        QFont::removeSubstitutions(family);
        QFont::insertSubstitutions(family, substitutesFor(family, installed));
    }
}

QFont font(const QString& designFamily, double pointSize, bool bold) {
    QFont f(designFamily);
    f.setPointSizeF(pointSize);
    f.setWeight(bold ? QFont::Bold : weightOf(designFamily));
    if (designFamily == kDisplay && displaySubstituted) f.setStretch(QFont::SemiCondensed);
    return f;
}

bool hasDisplayFace(const QWidget& widget) { return QFontInfo(widget.font()).family() == kDisplay; }

}  // namespace quorvel::GameFonts
