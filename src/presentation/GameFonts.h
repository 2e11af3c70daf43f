#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QWidget;

namespace quorvel {

// The faces the game is designed in, and how they are matched on Linux. The design faces are
// Windows and Noto families under their old names; here they are substitutions onto the Noto CJK
// families installed with the game, at the weight each name carries.
namespace GameFonts {

inline const QString kDisplay = QStringLiteral("Bradley Gratis");
inline const QString kSansBlack = QStringLiteral("Noto Sans T Chinese Black");
inline const QString kSansDemiLight = QStringLiteral("Noto Sans T Chinese DemiLight");
inline const QString kSansMedium = QStringLiteral("Noto Sans T Chinese Medium");
inline const QString kSansBold = QStringLiteral("Noto Sans T Chinese Bold");
inline const QString kMingLiU = QStringLiteral("新細明體");
inline const QString kJhengHei = QStringLiteral("微軟正黑體");

// Installs the substitutions once for the process. `installedFamilies` is what the machine has
// (QFontDatabase::families() in the program), so the choice can be tested.
void installSubstitutions(const QStringList& installedFamilies);

// The families a design face is drawn with, in order of preference.
QStringList substitutesFor(const QString& designFamily, const QStringList& installedFamilies);

// A font of a design face at a size in points, with the weight its name carries.
QFont font(const QString& designFamily, double pointSize, bool bold = false);

// Whether a widget really received the display face (it is installed on this machine).
bool hasDisplayFace(const QWidget& widget);

}  // namespace GameFonts

}  // namespace quorvel
