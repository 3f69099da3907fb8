// The settings object: construction, reading and storing settings, the attribute selections.
#include "lomsettings.h"

namespace {

// Calls f on every bit array of the selection except scores, which no count or reset
// touches.
template <typename Selection, typename Function>
void forEachChoiceList(Selection &selection, Function f)
{
    // With a const selection the pointers are to const arrays, so the same list serves counting
    // and resetting. An array missing from it is neither counted nor reset.
    for (auto *bits : {&selection.attrItems, &selection.higherTaxa, &selection.distribColumns,
                       &selection.zwColumns, &selection.redListColumns, &selection.localColumns,
                       &selection.resultItems})
        f(*bits);
}

}   // namespace

QString valueOrDefault(const SettingsEntry &entry, bool forceDefault)
{
    // The state decides, not the text: an entry that was set to an empty text returns that empty
    // text, not its default.
    if (forceDefault || entry.state == SettingsEntry::Unset)
        return entry.defaultValue;
    return entry.value;
}

int countAttrChoices(const AttrSelection &selection)
{
    int count = 0;
    forEachChoiceList(selection,
                      [&count](const QBitArray &bits) { count += int(bits.count(true)); });
    return count;
}

lomSettings::lomSettings(QObject *parent) : QObject(parent) {}

QString lomSettings::getValue(const SettingsEntry &entry, bool forceDefault) const
{
    return valueOrDefault(entry, forceDefault);
}

void lomSettings::setValue(const QString &text, SettingsEntry &entry)
{
    entry.value = text;
    // Without the new state an unset entry would go on returning its default in spite of the
    // stored text.
    entry.state = SettingsEntry::SetWhileRunning;
}

void lomSettings::storeToolbarSettings(const QString &checks, const QString &iconSize,
                                       const QString &positions)
{
    // Tested before anything is stored, so the three settings are either all replaced or all left
    // as they were.
    if (checks.isEmpty())
        return;
    setValue(checks, tbToolChecks);
    setValue(iconSize, tbMenuIcoSize);
    setValue(positions, tbMenuPos);
}

void lomSettings::resetAttrSelection(AttrSelection &selection)
{
    // Each array keeps one clear bit instead of becoming empty, so countAttrChoices gives 0
    // afterwards.
    forEachChoiceList(selection, [](QBitArray &bits) { bits = QBitArray(1, false); });
}

// Static because the default initializers of the members call it while the object is still being
// built.
SettingsEntry lomSettings::unset(const QString &key, const QString &defaultValue)
{
    SettingsEntry entry;
    entry.key = key;
    entry.defaultValue = defaultValue;
    return entry;
}

QString lomSettings::symbolDefault(int shape, const QString &color)
{
    // The colour arrives as finished text, so the result ends in ";size(12);rgb(0,0,255)" for a
    // blue symbol.
    return SharedConstants::Build::shape(shape, 0, 0, 0) + QStringLiteral(";size(12);") + color;
}

QString lomSettings::numericDefault()
{
    // Four sections parted by '$': the Mod flags, the scales, the legends and the Grad values.
    return QStringLiteral(
        "Mod1 100,Mod2 010,Mod3 001$Scale1 a a a 0,Scale2 a a a 0$Leg1,Leg2$"
        "GradCoLo 0 255 255 255,GradCoHi 0 85 255 255,GradCoMix -1,GradCoPot 1,GradSiz 5 15,"
        "GradSizPot 1,GradRot 0 90,GradRotPot 1,GradWidth 1 5,GradWidthPot 1");
}

QString lomSettings::categoricalDefault(const QString &palette, bool extraDollar)
{
    QString text = QStringLiteral("Mod1 10,Mod2 01$Leg1,Leg2$") + palette + QLatin1Char('$')
                   + SharedConstants::ShapeSetMixed;
    // The closing '$' adds an empty last section; the species and factor settings ask for it, the
    // variable setting does not.
    if (extraDollar)
        text += QLatin1Char('$');
    return text;
}

QString lomSettings::lineDefault(const QString &palette)
{
    // Same sections as categoricalDefault, but with the Mod flags the other way round (01 and 10),
    // so the two texts are not interchangeable.
    return QStringLiteral("Mod1 01,Mod2 10$Leg1,Leg2$") + palette + QLatin1Char('$')
           + SharedConstants::ShapeSetMixed;
}
