// Fuzz check of the row formula checker and evaluator.
#include "fuzztargets.h"

#include "formula.h"

#include <cmath>

// The first line of the bytes is the typed formula, the other lines are a row's values:
// the checked formula gives one result per value, each "NA" or a finite number.
QString checkFormulaInput(const QByteArray &input)
{
    QStringList lines = QString::fromUtf8(input).split(QLatin1Char('\n'));
    const QString typed = lines.takeFirst();
    const FormulaCheck check = checkFormula(typed);
    const int error = check.error;
    const QString &prepared = check.prepared;
    if (error < FormulaError::None || error > FormulaError::NotImplemented)
        return QStringLiteral("error code %1").arg(error);
    // Every error says why.
    if (error != FormulaError::None && check.message.isEmpty())
        return QStringLiteral("error code %1 without a message").arg(error);
    // The evaluator on the formula as typed must not stumble either.
    evalFormula(typed, lines);
    if (error != FormulaError::None)
        return QString();
    const QStringList results = evalFormula(prepared, lines);
    if (results.size() != lines.size())
        return QStringLiteral("%1 results for %2 values").arg(results.size()).arg(lines.size());
    for (const QString &result : results) {
        if (result == QLatin1String("NA"))
            continue;
        bool ok = false;
        const double value = result.toDouble(&ok);
        if (!ok || !std::isfinite(value))
            return QStringLiteral("the result \"%1\" of %2 is no finite number").arg(result, prepared);
    }
    return QString();
}
