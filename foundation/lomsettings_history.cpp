// The file history and the named import presets.
#include <algorithm>

#include <QDir>
#include <QFileInfo>

#include "lomsettings.h"

namespace {

constexpr int MaxHistoryItems = 64;
const QString NewTableName = QStringLiteral("noName.tab");
const QString BuiltInPresetName = QStringLiteral("Vistrel");

// The name of an import preset: the text before its first blank.
QString presetName(const QString &preset)
{
    const qsizetype blank = preset.indexOf(QLatin1Char(' '));
    return blank < 0 ? preset : preset.left(blank);
}

// A file-history entry as the list keeps it: the absolute path, cleaned of "." and "..".
QString historyPath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The list of that name in the settings (const or not), or nullptr.
template <typename Settings>
auto listByName(Settings &settings, const QString &listName) -> decltype(&settings.fileHistory)
{
    if (listName == QLatin1String("FileHistory"))
        return &settings.fileHistory;
    if (listName == QLatin1String("ImportWahlen"))
        return &settings.importPresets;
    return nullptr;
}

}   // namespace

QStringList *lomSettings::historyList(const QString &listName)
{
    return listByName(*this, listName);
}

const QStringList *lomSettings::historyList(const QString &listName) const
{
    return listByName(*this, listName);
}

QStringList lomSettings::getHistoryList(const QString &listName) const
{
    const QStringList *list = historyList(listName);
    return list ? *list : QStringList();
}

QString lomSettings::getHistoryItem(const QString &listName, int index) const
{
    const QStringList *list = historyList(listName);
    if (!list || index < 0 || index >= list->size())
        return QString();
    return list->at(index);
}

void lomSettings::addToHistory(const QString &listName, const QString &item)
{
    if (item.isEmpty())
        return;
    if (listName == QLatin1String("FileHistory")) {
        if (item == NewTableName)
            return;
        // One entry per file, however it was named: an entry that names the same file (one
        // stored in relative form from a start on the command line, read against the
        // current folder) gives way to the absolute path.
        const QString path = historyPath(item);
        fileHistory.removeIf([&path](const QString &entry) { return historyPath(entry) == path; });
        fileHistory.prepend(path);
    } else if (listName == QLatin1String("ImportWahlen")) {
        const QString name = presetName(item);
        importPresets.erase(std::remove_if(importPresets.begin(), importPresets.end(),
                                           [](const QString &preset) {
                                               return presetName(preset) == BuiltInPresetName;
                                           }),
                            importPresets.end());
        for (qsizetype i = 0; i < importPresets.size(); ++i) {
            if (presetName(importPresets.at(i)) == name) {
                importPresets.removeAt(i);
                break;
            }
        }
        importPresets.prepend(item);
        importPresets.prepend(SharedConstants::DefaultImportPreset);
    } else {
        return;
    }
    QStringList &list = *historyList(listName);
    if (list.size() > MaxHistoryItems)
        list.removeLast();
}
