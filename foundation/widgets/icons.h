// The icons compiled into the program under ":/icons/".
#pragma once

#include <QIcon>
#include <QString>

// The resource path of an icon: ":/icons/" followed by the name as given.
QString iconPath(const QString &name);
// The compiled-in icon of that name; a null icon when there is none.
QIcon loadIcon(const QString &name);
