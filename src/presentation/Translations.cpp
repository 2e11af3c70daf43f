#include "presentation/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace quorvel {

bool installQtTranslations(QCoreApplication& app, const QString& locale) {
    // "qt_" is the catalogue that gathers qtbase and qtmultimedia.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qt_") + locale, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace quorvel
