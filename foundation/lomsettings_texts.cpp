// The settings object's text catalogue: loading it and looking texts up by kind and key.
#include "lomsettings.h"

#include "textcatalogue.h"
#include "textfiles.h"

QStringList lomSettings::catalogueLines(bool *builtIn) const
{
    QStringList lines = readTextLines(getDialogTextPath(), FileKind::Program);
    const bool useOwn = catalogueLanguages(lines).isEmpty();
    // Without texts there would be no menus at all, and no way to the dialogs that could
    // mend it: the program's own copy of the shipped catalogue stands in.
    if (useOwn)
        lines = readTextLines(BuiltInCataloguePath, FileKind::Program);
    if (builtIn)
        *builtIn = useOwn;
    return lines;
}

QString lomSettings::loadTexts()
{
    QStringList notices;
    bool builtIn = false;
    const QStringList lines = catalogueLines(&builtIn);
    if (builtIn)
        notices << QStringLiteral("Der Textkatalog ") + getDialogTextPath()
                       + QStringLiteral(" fehlt, ist nicht lesbar oder enthält keine Texte.\n"
                                        "LOMARIX zeigt die eingebauten deutschen Texte.");
    // The first language of the catalogue is the complete one; any other is filled up
    // from it, text by text.
    const QString languages = catalogueLanguages(lines);
    const QChar first = languages.isEmpty() ? QChar() : languages.at(0);
    QChar language = catalogueLanguage(getValue(Language));
    if (!languages.isEmpty() && !languages.contains(language)) {
        notices << QStringLiteral("Die Einstellung Language (\"") + getValue(Language)
                       + QStringLiteral("\") nennt keine Sprache des Textkatalogs.\n"
                                        "LOMARIX nimmt seine erste Sprache, \"")
                       + first + QStringLiteral("\", und merkt sie sich.");
        language = first;
        setValue(QString(first), Language);
    }
    // Read aside and taken over whole: memory that runs out on the way leaves the texts in use.
    TextMap dialogs;
    TextMap menus;
    TextMap messages;
    parseCatalogue(lines, first, dialogs, menus, messages);
    if (language != first)
        addCatalogueTexts(lines, language, dialogs, menus, messages);
    QString told = notices.join(QStringLiteral("\n\n"));
    dialogTexts.swap(dialogs);
    menuTexts.swap(menus);
    messageTexts.swap(messages);
    return told;
}

QString lomSettings::lookupText(int kind, const QString &keys, const QString &insertItems,
                                const QString &replaceItems) const
{
    return lookupCatalogueText(dialogTexts, menuTexts, messageTexts, kind, keys, insertItems,
                               replaceItems);
}

void lomSettings::replaceMarkers(const QString &marker, const QString &items, QString &text,
                                 bool stepping)
{
    ::replaceMarkers(marker, items, text, stepping);
}

QString lomSettings::getCoverCodeName(int kind) const
{
    return lookupText(TextMessage, coverCodeKey(kind));
}

QStringList lomSettings::getAttrLayTexts() const
{
    return {lookupText(TextMessage, QStringLiteral("ArtAttr")),
            lookupText(TextMessage, QStringLiteral("ArtLay"))};
}
