// What the user is told when an exception left a window command.
#include "commandfailure.h"

#include "windowcommand.h"

QString commandFailureMessage(const QString &command, const std::exception_ptr &failure, bool tableAsBefore)
{
    // The command's part is the one the other windows' commands tell as well.
    QString text = commandOutcomeText(command, failure);
    text += tableAsBefore ? QStringLiteral("\nDie Tabelle ist unverändert.")
                          : QStringLiteral("\nDie Tabelle ist vielleicht teilweise verändert; prüfen Sie sie vor dem "
                                           "Speichern.");
    return text;
}

QString commandName(const QString &actionText)
{
    QString name = actionText;
    name.remove(QLatin1Char('&'));
    // "Öffnen ...", "Diversität   -->": the marks of a dialog or a submenu to follow.
    static const QString trailing = QStringLiteral(". ->") + QChar(0x2026);
    while (!name.isEmpty() && trailing.contains(name.back()))
        name.chop(1);
    return name;
}
