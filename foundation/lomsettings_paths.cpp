// The paths of the program's own files under the program folder.
#include <QFileInfo>

#include "lomsettings.h"

namespace {

// The five list settings exchanged with the environment dialog.
constexpr SettingsEntry lomSettings::*DbFileMembers[] = {
    &lomSettings::SpecList, &lomSettings::ZwList, &lomSettings::RedList,
    &lomSettings::LocalList, &lomSettings::DistribList};

}   // namespace

QString lomSettings::getSettingsPath() const
{
    return appDir + QStringLiteral("/lomarixSettings.$vp");
}

QString lomSettings::getDialogTextPath() const
{
    return appDir + QStringLiteral("/lomarixDlg.$ms");
}

QString lomSettings::getPalettesPath() const
{
    return appDir + QStringLiteral("/lomarixPalettes.$vp");
}

QString lomSettings::getClipPath() const
{
    return appDir + QStringLiteral("/lomarixClip.$vp");
}

QString lomSettings::getTemplatePath() const
{
    return appDir + QStringLiteral("/lomarixTemplate.$vp");
}

QString lomSettings::getExternPath() const
{
    return appDir + QStringLiteral("/RCode/extern.tab");
}

QString lomSettings::getHelpPath() const
{
    if (getValue(Language) == QLatin1String("D"))
        return appDir + QStringLiteral("/LOMARIX_Hilfe.chm");
    return appDir + QStringLiteral("/LOMARIX_Help.chm");
}

QString lomSettings::getSpecListPath() const
{
    return listPath(SpecList);
}

QString lomSettings::getZwListPath() const
{
    return listPath(ZwList);
}

QString lomSettings::getRedListPath() const
{
    return listPath(RedList);
}

QString lomSettings::getLocalListPath() const
{
    return listPath(LocalList);
}

QString lomSettings::getDistribListPath() const
{
    return listPath(DistribList);
}

QString lomSettings::listPath(const SettingsEntry &entry) const
{
    // A relative name is taken relative to the current folder, as the system does;
    // a name that is no existing file falls back to the DB folder.
    const QString name = getValue(entry);
    if (!name.isEmpty() && QFileInfo(name).isFile())
        return name;
    return appDir + QStringLiteral("/DB/") + entry.defaultValue;
}

void lomSettings::getDbFiles(QMap<QString, QString> &files, bool forceDefaults) const
{
    for (SettingsEntry lomSettings::*member : DbFileMembers) {
        const SettingsEntry &entry = this->*member;
        files.insert(entry.key, getValue(entry, forceDefaults));
    }
}

void lomSettings::setDbFiles(const QMap<QString, QString> &files)
{
    for (SettingsEntry lomSettings::*member : DbFileMembers) {
        SettingsEntry &entry = this->*member;
        const auto found = files.constFind(entry.key);
        if (found != files.constEnd())
            setValue(found.value(), entry);
    }
}
