// Reading the text catalogue's lines and looking its texts up by kind and key.
#include "textcatalogue.h"

#include "messages.h"

QChar catalogueLanguage(const QString &languageSetting)
{
    return languageSetting.isEmpty() ? QLatin1Char('E') : languageSetting.at(0);
}

namespace {

// One used line of the catalogue: language letter, kind, key and text.
struct CatalogueLine {
    QChar language;
    int kind = -1;
    QString key;
    QString text;
};

// Reads a line; false for an empty line, an unknown kind or fewer than four fields.
bool readCatalogueLine(QString line, CatalogueLine &read)
{
    if (line.isEmpty())
        return false;
    const int end = line.indexOf(QStringLiteral(";<eol>"));
    if (end >= 0)
        line.truncate(end);
    line.remove(QLatin1Char('"'));
    const QStringList parts = line.split(QLatin1Char(';'));
    if (parts.size() < 4)
        return false;
    const QString &kind = parts.at(1);
    if (kind == QLatin1String("dialog"))
        read.kind = TextDialog;
    else if (kind == QLatin1String("menu"))
        read.kind = TextMenu;
    else if (kind == QLatin1String("message"))
        read.kind = TextMessage;
    else
        return false;
    read.language = parts.at(0).isEmpty() ? QChar() : parts.at(0).at(0);
    read.key = parts.at(2);
    // Joined by appending, which checks its room (a list's mid does not).
    read.text = parts.at(3);
    for (qsizetype i = 4; i < parts.size(); ++i)
        read.text += QLatin1Char(';') + parts.at(i);
    return !read.language.isNull();
}

}   // namespace

void parseCatalogue(const QStringList &lines, QChar language, TextMap &dialogTexts,
                    TextMap &menuTexts, TextMap &messageTexts)
{
    dialogTexts.clear();
    menuTexts.clear();
    messageTexts.clear();
    addCatalogueTexts(lines, language, dialogTexts, menuTexts, messageTexts);
}

void addCatalogueTexts(const QStringList &lines, QChar language, TextMap &dialogTexts,
                       TextMap &menuTexts, TextMap &messageTexts)
{
    CatalogueLine read;
    for (const QString &line : lines) {
        // The letter is compared first: most lines of a catalogue belong to other languages.
        if (line.isEmpty() || line.at(0) != language || !readCatalogueLine(line, read))
            continue;
        TextMap &map = read.kind == TextDialog ? dialogTexts
                       : read.kind == TextMenu ? menuTexts
                                               : messageTexts;
        map.insert(read.key, read.text);
    }
}

QString catalogueLanguages(const QStringList &lines)
{
    QString letters;
    CatalogueLine read;
    // A language is named by a letter: a comment line ("# ...") that happens to hold a
    // kind in its second field names none.
    for (const QString &line : lines)
        if (readCatalogueLine(line, read) && read.language.isLetter() && !letters.contains(read.language))
            letters += read.language;
    return letters;
}

namespace {

// The dialog descriptor of comma-separated keys; empty (and reported) when one is missing.
QString lookupDialogKeys(const TextMap &dialogTexts, const QString &keys)
{
    const QString plusMark = QStringLiteral("<setPlus>");
    QString result;
    QString missingKey;
    for (QString key : keys.split(QLatin1Char(','))) {
        const int mark = key.indexOf(plusMark);
        if (mark >= 0)
            key.remove(mark, plusMark.size());
        // An empty key (two commas in a row, a trailing comma) names nothing.
        if (key.isEmpty())
            continue;
        QString text = dialogTexts.value(key);
        if (mark >= 0) {
            // The first item of this part opens a new column of the dialog.
            const int below = text.indexOf(QStringLiteral("$---"));
            if (below >= 0)
                text.replace(below, 4, QStringLiteral("$+++"));
        }
        if (text.isEmpty())
            missingKey = key;
        else
            result += text;
    }
    if (!missingKey.isEmpty()) {
        showMessage(QStringLiteral("Unbekannter Dialog: ") + missingKey,
                    QStringLiteral("interner Fehler"));
        result.clear();
    }
    return result;
}

}   // namespace

QString lookupCatalogueText(const TextMap &dialogTexts, const TextMap &menuTexts,
                            const TextMap &messageTexts, int kind, const QString &keys,
                            const QString &insertItems, const QString &replaceItems)
{
    QString result;
    switch (kind) {
    case TextDialog:
        result = lookupDialogKeys(dialogTexts, keys);
        break;
    case TextMenu:
        result = menuTexts.value(keys);
        break;
    case TextMessage:
        result = messageTexts.value(keys);
        break;
    default:
        break;
    }
    replaceMarkers(QStringLiteral("<br>"), QStringLiteral("\n"), result, false);
    replaceMarkers(QStringLiteral("<insert>"), insertItems, result, true);
    replaceMarkers(QStringLiteral("<replace>"), replaceItems, result, true);
    return result;
}

void replaceMarkers(const QString &marker, const QString &items, QString &text, bool stepping)
{
    if (marker.isEmpty())
        return;
    const QStringList parts = items.split(QLatin1Char(';'));
    if (!stepping) {
        // Every marker of the text gets item 0; the search goes on behind the inserted
        // item, so an item that holds the marker itself is kept as it is.
        text.replace(marker, parts.at(0));
        return;
    }
    // Each search starts at the beginning, so a marker brought in by an item is filled
    // at its turn; this ends because every step uses up one item.
    for (const QString &item : parts) {
        const int at = text.indexOf(marker);
        if (at < 0)
            break;
        text.replace(at, marker.size(), item);
    }
    text.remove(marker);
}

QString coverCodeKey(int kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("txtCodeBrBlExt");
    case 2:
        return QStringLiteral("txtCodePercent");
    case 3:
        return QStringLiteral("txtCodeLog1234");
    case 4:
        return QStringLiteral("txtCodeNum");
    case 5:
        return QStringLiteral("txtCodeText");
    default:
        return QStringLiteral("txtCodeBrBl");
    }
}
