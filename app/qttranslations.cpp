// Loading Qt's translation catalogue of the interface language from the system's Qt translations.
#include "qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

// The locale name of a language letter; empty for Qt's own English.
QString localeOfLetter(QChar language)
{
    switch (language.toLatin1()) {
    case 'D': return QStringLiteral("de");
    case 'F': return QStringLiteral("fr");
    case 'I': return QStringLiteral("it");
    default: return QString();
    }
}

}   // namespace

void useQtTranslations(QChar language)
{
    // One translator for the whole run, owned by the application object.
    static QPointer<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    const QString locale = localeOfLetter(language);
    if (locale.isEmpty() || !QCoreApplication::instance())
        return;
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_") + locale,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
}
