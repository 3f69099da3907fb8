// The icons compiled into the program.
#include "icons.h"

#include <QFile>

QString iconPath(const QString &name)
{
    return QStringLiteral(":/icons/") + name;
}

QIcon loadIcon(const QString &name)
{
    const QString path = iconPath(name);
    // QIcon would hand back a non-null icon that paints nothing for a missing file.
    if (name.isEmpty() || !QFile::exists(path))
        return QIcon();
    return QIcon(path);
}
