// What the user is told when an exception left a window command.
#include "commandfailure.h"

#include <new>

#include "memoryshortage.h"
#include "textbytes.h"

QString commandFailureMessage(const QString &command, const std::exception_ptr &failure, bool tableAsBefore)
{
    const QString head = QStringLiteral("„") + command + QStringLiteral("“ ");
    QString text;
    try {
        std::rethrow_exception(failure);
    } catch (const MemoryShortage &shortage) {
        text = head + QStringLiteral("wurde nicht ausgeführt: Der Arbeitsspeicher reicht nicht aus. Das Ergebnis "
                                     "bräuchte etwa ")
               + fileSizeText(shortage.needed) + QStringLiteral(", LOMARIX kann nur noch ")
               + fileSizeText(shortage.left) + QStringLiteral(" belegen.");
    } catch (const std::bad_alloc &) {
        text = head + QStringLiteral("wurde abgebrochen: Der Arbeitsspeicher reichte nicht aus.");
    } catch (const std::exception &other) {
        text = head + QStringLiteral("ist fehlgeschlagen: ") + QString::fromLocal8Bit(other.what());
    } catch (...) {
        text = head + QStringLiteral("ist fehlgeschlagen.");
    }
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
