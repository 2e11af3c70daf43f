#pragma once

#include <QString>

class QCoreApplication;

namespace quorvel {

// Qt's own texts (the standard buttons of message boxes, "Yes", "No", "OK", "Cancel") in
// traditional Chinese, to match the game's texts. They come from the distribution's Qt
// translations; without them the buttons stay in English. True when they were installed.
bool installQtTranslations(QCoreApplication& app, const QString& locale = QStringLiteral("zh_TW"));

}  // namespace quorvel
