// The icons compiled into the program.
#include "icons.h"

#include <QFile>
#include <QHash>

QString iconPath(const QString &name)
{
    return QStringLiteral(":/icons/") + name;
}

QIcon loadIcon(const QString &name)
{
    // Each icon's file is read and decoded once: a window that opens often (the result
    // lines of every calculation) takes its icons from here instead of the files.
    static QHash<QString, QIcon> loaded;
    const auto found = loaded.constFind(name);
    if (found != loaded.constEnd())
        return found.value();
    const QString path = iconPath(name);
    // QIcon would hand back a non-null icon that paints nothing for a missing file.
    const QIcon icon = name.isEmpty() || !QFile::exists(path) ? QIcon() : QIcon(path);
    loaded.insert(name, icon);
    return icon;
}
