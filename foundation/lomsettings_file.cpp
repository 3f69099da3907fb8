// Reading and writing the settings file: one "key padded to 24 columns, value" line each.
#include "lomsettings.h"
#include "messages.h"
#include "safefile.h"
#include "textfiles.h"
#include "textfunctions.h"

namespace {

const QString FileHistoryName = QStringLiteral("FileHistory");
const QString ImportPresetsName = QStringLiteral("ImportWahlen");
constexpr int MaxHistoryIndex = 63;

// The settings in the order in which they are written.
constexpr SettingsEntry lomSettings::*FileOrder[] = {
    &lomSettings::MainGeometry, &lomSettings::MainSplitters,
    &lomSettings::SpecList, &lomSettings::ZwList,
    &lomSettings::RedList, &lomSettings::LocalList,
    &lomSettings::DistribList, &lomSettings::Language,
    &lomSettings::tbCellFont, &lomSettings::tbHeaderFont,
    &lomSettings::tbCellDim, &lomSettings::tbHeaderDim,
    &lomSettings::tbCellColor, &lomSettings::tbHeaderColor,
    &lomSettings::tbCursorOptions, &lomSettings::tbMainIcoSize,
    &lomSettings::tbMainToolBar, &lomSettings::tbToolChecks,
    &lomSettings::tbMenuIcoSize, &lomSettings::tbMenuPos,
    &lomSettings::edBorderSettings, &lomSettings::edResultSettings,
    &lomSettings::DeckSetting, &lomSettings::PrfSettings,
    &lomSettings::DetCodeSettings, &lomSettings::FormatSettings,
    &lomSettings::SymbolVarSetting, &lomSettings::SymbolSpecSetting,
    &lomSettings::SymbolFactSetting, &lomSettings::LabVarSetting,
    &lomSettings::LabSpecSetting, &lomSettings::LabFacSetting,
    &lomSettings::PrecVarSetting, &lomSettings::PrecSpecSetting,
    &lomSettings::PrecFactSetting, &lomSettings::NumVarSetting,
    &lomSettings::CatVarSetting, &lomSettings::LineVarSetting,
    &lomSettings::NumSpecSetting, &lomSettings::CatSpecSetting,
    &lomSettings::LineSpecSetting, &lomSettings::NumFactSetting,
    &lomSettings::CatFactSetting, &lomSettings::LineFactSetting,
    &lomSettings::graphMainGeoSetting, &lomSettings::graphSepGeoSetting,
    &lomSettings::graphLaySettings, &lomSettings::graphOfsLegend,
    &lomSettings::graphTxtAxes, &lomSettings::graphOfsAxesX,
    &lomSettings::graphOfsAxesY, &lomSettings::graphOfsScaleX,
    &lomSettings::graphOfsScaleY};
static_assert(sizeof(FileOrder) / sizeof(FileOrder[0]) == 53, "every setting is written");

// One line of the file: key padded to the key width, value, line feed. A line break
// inside the value would start a new line and spoil the file; it is written as a blank.
QString fileLine(const QString &key, int keyWidth, QString value)
{
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return padRight(key, keyWidth, QStringLiteral(" ")) + value + QLatin1Char('\n');
}

}   // namespace

QString lomSettings::formatEntryLine(const SettingsEntry &entry) const
{
    if (entry.state == SettingsEntry::Unset)
        return QString();
    return fileLine(entry.key, keyWidth, entry.value);
}

QString lomSettings::formatHistoryLines(const QString &listName) const
{
    const QStringList list = getHistoryList(listName);
    QString lines;
    for (int i = 0; i < list.size(); ++i)
        lines += fileLine(listName + QString::number(i), keyWidth, list.at(i));
    return lines;
}

void lomSettings::readHistory(const QString &listName, const QMap<QString, QString> &fileValues)
{
    QStringList *list = historyList(listName);
    if (!list)
        return;
    // The entries are keyed by the list's name and their place, 0 to 63, written plainly
    // ("FileHistory7", not "FileHistory07"), and taken in the order of their places.
    for (int i = 0; i <= MaxHistoryIndex; ++i) {
        const auto found = fileValues.constFind(listName + QString::number(i));
        if (found != fileValues.constEnd())
            list->append(found.value());
    }
    if (listName == ImportPresetsName && list->isEmpty())
        list->append(SharedConstants::DefaultImportPreset);
}

void lomSettings::loadEntry(SettingsEntry &entry, const QMap<QString, QString> &fileValues)
{
    const auto found = fileValues.constFind(entry.key);
    if (found == fileValues.constEnd())
        return;
    entry.value = found.value();
    entry.state = SettingsEntry::ReadFromFile;
}

void lomSettings::load()
{
    QStringList lines;
    if (readTextLines(getSettingsPath(), lines, FileKind::Program))
        loadLines(lines);
}

void lomSettings::loadLines(const QStringList &lines)
{
    QMap<QString, QString> fileValues;
    for (const QString &line : std::as_const(lines)) {
        const QString key = chopTrailing(line.left(keyWidth), QLatin1Char(' '));
        fileValues.insert(key, chopTrailing(line.mid(keyWidth), QLatin1Char(' ')));
    }

    readHistory(FileHistoryName, fileValues);
    readHistory(ImportPresetsName, fileValues);
    for (SettingsEntry lomSettings::*member : FileOrder)
        loadEntry(this->*member, fileValues);
    outOfRange = boundFileValues();
    updateDeckCode();
    resetAttrSelection(displaySelection);
    resetAttrSelection(numSelection);
    resetAttrSelection(catSelection);
}

QString lomSettings::fileText() const
{
    QString text = formatHistoryLines(FileHistoryName) + formatHistoryLines(ImportPresetsName);
    for (SettingsEntry lomSettings::*member : FileOrder)
        text += formatEntryLine(this->*member);
    return text;
}

bool lomSettings::save()
{
    const QString text = fileText();
    // The file is the only record of the settings: it is replaced only once the new
    // one is on the disk whole, and a failure is told instead of passing unnoticed.
    const QString path = getSettingsPath();
    SafeFile file(path);
    const bool written = file.open() && file.write(text.toUtf8()) && file.commit();
    if (!written)
        showMessage(withReason(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden: ") + path,
                               file.reason()),
                    QString());
    return written;
}
