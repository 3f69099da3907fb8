// The settings object's text catalogue: loading it and looking texts up by kind and key.
#include "lomsettings.h"

#include "textcatalogue.h"
#include "textfiles.h"

void lomSettings::loadTexts()
{
    const QStringList lines = readTextLines(getDialogTextPath());
    parseCatalogue(lines, catalogueLanguage(getValue(Language)),
                   dialogTexts, menuTexts, messageTexts);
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
