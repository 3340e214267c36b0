/*
 * Looks up the qtbase catalogue for a locale and hooks it into the application, giving null when
 * none loads.
 */
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tavlora::qt {

QTranslator* InstallQtTranslations(QCoreApplication* app, const QLocale& locale) {
    auto* translator = new QTranslator(app);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Deleted now, or it would linger as the application's child.
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

}  // namespace tavlora::qt
