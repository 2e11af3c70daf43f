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
    if (family == kSansDemiLight) return QFont::Light;
    return QFont::Normal;
}
}  // namespace

QStringList substitutesFor(const QString& designFamily, const QStringList& installed) {
    if (designFamily == kSansBlack || designFamily == kSansBold || designFamily == kSansMedium ||
        designFamily == kSansDemiLight || designFamily == kJhengHei)
        return {kNotoSans};
    if (designFamily == kMingLiU) return {installed.contains(kNotoSerif) ? kNotoSerif : kNotoSans};
    // The display face is a handwriting face; a chancery face reads closest, else a plain one. The
    // smaller fallback sizes the window applies when the face is missing are sized for these.
    if (designFamily == kDisplay) {
        QStringList out;
        for (const QString& f : {QStringLiteral("Z003"), QStringLiteral("DejaVu Sans")})
            if (installed.contains(f)) out << f;
        out << kNotoSans;
        return out;
    }
    return {};
}

void installSubstitutions(const QStringList& installed) {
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
    return f;
}

bool hasDisplayFace(const QWidget& widget) { return QFontInfo(widget.font()).family() == kDisplay; }

}  // namespace quorvel::GameFonts
