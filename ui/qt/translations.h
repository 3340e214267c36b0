// Qt's own texts (a message box's button, a field's context menu) in the
// language of the user's locale: Qt's translations as the system ships them
// (qtbase_<language>.qm in Qt's translations folder; Debian's
// qt6-translations-l10n). The window's own texts and the error messages are
// the program's, not Qt's, and are never translated.
#pragma once

#include <QLocale>

class QCoreApplication;
class QTranslator;

namespace tavlora::qt {

// Installs Qt's translation for `locale` into `app`, which owns it; returns
// it, or nullptr when Qt ships none for that language (English stays).
QTranslator* InstallQtTranslations(QCoreApplication* app, const QLocale& locale);

}  // namespace tavlora::qt
