// Check codes of the row types and their German messages.
#include "checkcodes.h"

int typeCheckCode(QChar rowType)
{
    // Only capital letters match, so 't' gives 0 like an unknown letter. The numbers from 5 to 12
    // are the cases checkMessage switches on, so change both together.
    switch (rowType.unicode()) {
    case 'T': return 5;
    case 'I': return 6;
    case 'F': return 7;
    case 'P': return 8;
    case 'D': return 9;
    case 'Z': return 10;
    case 'B': return 11;
    case 'U': return 12;
    default: return 0;
    }
}

QString checkMessage(int code)
{
    switch (code) {
    // The empty string also makes the two-argument form return nothing, whatever the entry.
    case 1: return QString();
    case 2: return QStringLiteral("Unbekanntes Taxon");
    case 4: return QStringLiteral("Ungültige Deckung");
    case 5: return QStringLiteral("Text enthält ungültige Zeichen");
    case 6: return QStringLiteral("Ungültige ganze Zahl");
    case 7: return QStringLiteral("Ungültige Gleitkommazahl");
    case 8: return QStringLiteral("Ungültige Prozentzahl");
    case 9: return QStringLiteral("Ungültiges Datum");
    case 10: return QStringLiteral("Ungültige Zeit");
    case 11: return QStringLiteral("Ungültiger Ja/Nein -Eintrag");
    case 12: return QStringLiteral("Ungültiger Ja/Nein/Unsicher -Eintrag");
    // Codes 0 and 3 have no case, so they end here too.
    default: return QStringLiteral("Unbekannter Fehler");
    }
}

QString checkMessage(int code, const QString &entry)
{
    const QString message = checkMessage(code);
    // The conditional binds weaker than +, so the colon and entry belong to the last branch alone.
    return message.isEmpty() || entry.isEmpty() ? message : message + QStringLiteral(": ") + entry;
}
