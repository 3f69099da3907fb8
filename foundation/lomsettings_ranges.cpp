// The ranges of the numbers in the settings: values read from the settings file are brought into the range their use can take.
#include "lomsettings.h"
#include "checkedlists.h"

#include <cmath>

namespace {

// One number of a setting's text: field `field` of the text split at the setting's
// separator, or item `inner` of the ','-separated list between that field's parentheses
// ("size(12)"). A number outside [low, high] becomes the nearer bound, or for a code
// (`toDefault`) the setting's default field.
struct NumberRange {
    int field;
    int inner;
    int low;
    int high;
    bool toDefault = false;
};

struct SettingRanges {
    SettingsEntry lomSettings::*entry;
    char separator;
    QList<NumberRange> numbers;
};

// Window places may lie on any screen of a desktop of several; a window, view or pane larger
// than the largest desktops only costs memory for its picture.
constexpr int FarthestPlace = 16384;
constexpr int LargestWindow = 16384;

// The first `count` fields, each from low to high.
QList<NumberRange> fields(int count, int low, int high)
{
    QList<NumberRange> numbers;
    for (int i = 0; i < count; ++i)
        numbers.append({i, -1, low, high});
    return numbers;
}

// "x,y,width,height" of a window, then `moreSizes` further sizes (a graph's view).
QList<NumberRange> geometry(int moreSizes)
{
    QList<NumberRange> numbers = fields(2, -FarthestPlace, FarthestPlace);
    for (int i = 2; i < 4 + moreSizes; ++i)
        numbers.append({i, -1, 1, LargestWindow});
    return numbers;
}

const QList<SettingRanges> &settingRanges()
{
    static const QList<SettingRanges> ranges = [] {
        // Point size and pixel size of a font text (-1: the other one is given); rows are at
        // most 100 pixels high.
        const QList<NumberRange> font = listOrThrow<NumberRange>({{1, -1, -1, 100}, {2, -1, -1, 100}});
        // Plot symbols "shape(shape,rotation,pen,aspect);size(size);colour": pen width, aspect
        // and size as the symbol dialog offers them; any angle and colour draws.
        const QList<NumberRange> symbol = listOrThrow<NumberRange>({{0, 2, 0, 32}, {0, 3, -100, 100}, {1, 0, 0, 64}});
        const QList<NumberRange> offset = fields(2, -10000, 10000);
        return listOrThrow<SettingRanges>({
            // The decimals of the editor and of results: more than a double holds only adds
            // digits, and the text of one number grows with them.
            {&lomSettings::FormatSettings, ',', fields(2, 0, 17)},
            {&lomSettings::MainGeometry, ',', geometry(0)},
            {&lomSettings::MainSplitters, ',', fields(4, 0, LargestWindow)},
            {&lomSettings::tbCellFont, ',', font},
            {&lomSettings::tbHeaderFont, ',', font},
            {&lomSettings::tbHeaderDim, ',', fields(2, 0, 2000)},
            {&lomSettings::tbMainIcoSize, ',', fields(1, 8, 128)},
            {&lomSettings::tbMenuIcoSize, ',', fields(1, 8, 128)},
            // One of the six cover-code kinds: a kind has no nearer one.
            {&lomSettings::DeckSetting, ',', {{0, -1, 0, 5, true}}},
            {&lomSettings::graphMainGeoSetting, ',', geometry(2)},
            {&lomSettings::graphSepGeoSetting, ',', geometry(0)},
            {&lomSettings::graphOfsLegend, ';', offset},
            {&lomSettings::graphOfsAxesX, ';', offset},
            {&lomSettings::graphOfsAxesY, ';', offset},
            {&lomSettings::graphOfsScaleX, ';', offset},
            {&lomSettings::graphOfsScaleY, ';', offset},
            {&lomSettings::SymbolVarSetting, ';', symbol},
            {&lomSettings::SymbolSpecSetting, ';', symbol},
            {&lomSettings::SymbolFactSetting, ';', symbol},
        });
    }();
    return ranges;
}

// Where the number of `range` lies in `field`: [from, to); false when the field has no
// such item.
bool numberSpan(const QString &field, const NumberRange &range, qsizetype &from, qsizetype &to)
{
    if (range.inner < 0) {
        from = 0;
        to = field.size();
        return true;
    }
    const qsizetype open = field.indexOf(QLatin1Char('('));
    const qsizetype close = open < 0 ? -1 : field.indexOf(QLatin1Char(')'), open + 1);
    if (close < 0)
        return false;
    from = open + 1;
    for (int i = 0; i < range.inner; ++i) {
        from = field.indexOf(QLatin1Char(','), from) + 1;
        if (from <= 0 || from > close)
            return false;
    }
    to = field.indexOf(QLatin1Char(','), from);
    if (to < 0 || to > close)
        to = close;
    return true;
}

// The text with every number of `ranges` inside its range; `changed` is set when one was not.
QString boundedText(const QString &text, const QString &defaultText, const SettingRanges &ranges, bool &changed)
{
    const QChar separator = QLatin1Char(ranges.separator);
    QStringList fields = text.split(separator);
    const QStringList defaults = defaultText.split(separator);
    for (const NumberRange &range : ranges.numbers) {
        if (range.field >= fields.size())
            continue;
        QString &field = fields[range.field];
        qsizetype from = 0;
        qsizetype to = 0;
        if (!numberSpan(field, range, from, to))
            continue;
        // What reads as no number is the reader's business: it takes its own fallback.
        bool ok = false;
        const double value = field.mid(from, to - from).trimmed().toDouble(&ok);
        if (!ok || std::isnan(value) || (value >= range.low && value <= range.high))
            continue;
        const QString bound = range.toDefault ? defaults.value(range.field)
                                              : QString::number(value < range.low ? range.low : range.high);
        field.replace(from, to - from, bound);
        changed = true;
    }
    return fields.join(separator);
}

// Brings the entry's numbers into `ranges`: "key: old → new" when it changed the value, else "".
QString boundEntry(SettingsEntry &entry, const SettingRanges &ranges)
{
    bool changed = false;
    const QString bounded = boundedText(entry.value, entry.defaultValue, ranges, changed);
    if (!changed)
        return QString();
    const QString change = entry.key + QStringLiteral(": ") + entry.value + QStringLiteral(" → ") + bounded;
    entry.value = bounded;
    return change;
}

}   // namespace

QString lomSettings::boundValue(SettingsEntry &entry)
{
    for (const SettingRanges &ranges : settingRanges()) {
        if (&(this->*ranges.entry) == &entry)
            return boundEntry(entry, ranges);
    }
    return QString();
}

QStringList lomSettings::boundFileValues()
{
    QStringList changes;
    for (const SettingRanges &ranges : settingRanges()) {
        SettingsEntry &entry = this->*ranges.entry;
        if (entry.state != SettingsEntry::ReadFromFile)
            continue;
        const QString change = boundEntry(entry, ranges);
        if (!change.isEmpty())
            changes.append(change);
    }
    return changes;
}

QString lomSettings::outOfRangeNotice(const QString &path, const QStringList &changes)
{
    if (changes.isEmpty())
        return QString();
    return QStringLiteral("In der Datei %1 liegen Zahlen ausserhalb des Bereichs, den das Programm verwenden kann. "
                          "Sie gelten nun so:\n")
               .arg(path)
           + changes.join(QLatin1Char('\n'));
}
