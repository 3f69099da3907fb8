// Reading the mode words of a variable display value.
#include "vardisplay.h"

#include <QStringList>

QString varModeChecks(const QString &modeWords)
{
    const QStringList parts = modeWords.split(QLatin1Char(','));
    QString flags;
    for (int i = 0; i < parts.size() && i < 3; ++i) {
        const QStringList words = parts.at(i).split(QLatin1Char(' '));
        if (words.size() > 1)
            flags += words.at(1);
    }
    return flags;
}
