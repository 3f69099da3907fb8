// The number format from FormatSettings, the cover-code kind and the picks of result items.
#include "lomsettings.h"
#include "resultfields.h"
#include "textfunctions.h"

namespace {

// The decimal integer of the text; 0 when it is none or out of the 32-bit range.
int intOrZero(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

}   // namespace

NumberFormat lomSettings::getNumberFormat() const
{
    QStringList fields = getValue(FormatSettings).split(QLatin1Char(','));
    while (fields.size() < 4)
        fields.append(QStringLiteral("0"));
    const QString options = padRight(fields.at(2), 6, QStringLiteral("0"));
    // Option character n (counted from 1) is on unless it is 0.
    const auto on = [&options](int n) { return options.at(n - 1) != QLatin1Char('0'); };

    NumberFormat format;
    format.precision1 = intOrZero(fields.at(0));
    format.precision2 = intOrZero(fields.at(1));
    format.fixedDecimals1 = on(3) ? -1 : format.precision1;
    format.fixedDecimals2 = on(5) ? -1 : format.precision2;
    format.selector = 'e';
    format.style1 = on(4) ? 'g' : 'f';
    format.style2 = on(6) ? 'g' : 'f';
    return format;
}

void lomSettings::setDeckSetting(const QString &text)
{
    setValue(text, DeckSetting);
    updateDeckCode();
}

void lomSettings::updateDeckCode()
{
    deckCode = intOrZero(getValue(DeckSetting));
}

ResultPick makeResultPick(const QBitArray &resultItems)
{
    ResultPick pick;
    for (int i = 0; i < ResultField::Count && i < resultItems.size(); ++i) {
        if (resultItems.testBit(i))
            pick.items |= ResultField::bit(i);
    }
    return pick;
}

void lomSettings::setResultPick(int itemIndex, ResultPick &pick)
{
    pick.area = QLatin1Char('a');
    if (itemIndex >= 0 && itemIndex < ResultField::Count)
        pick.items |= ResultField::bit(itemIndex);
}
