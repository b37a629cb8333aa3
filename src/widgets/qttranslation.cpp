/*
 * Loads Qt's Russian qtbase translation from Qt's translations folder and installs it for the
 * whole application.
 */
#include "qttranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace QtTranslation {

bool install()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), u"qtbase"_qs, u"_"_qs,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The application object is the translator's parent, so a failed load deletes it at once.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}
