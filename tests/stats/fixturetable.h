// The fixture tables of the engine tests (tests/stats/fixtures): TAB-separated text, names in the first line.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "filefolder.h"
#include "testpaths.h"

struct FixtureTable {
    QStringList names;
    QList<QStringList> columns;   // one per name, one text per line

    // The texts of the named column; the test fails when there is none.
    QStringList column(const QString &name) const
    {
        const qsizetype at = names.indexOf(name);
        EXPECT_GE(at, 0) << name.toStdString();
        return at < 0 ? QStringList() : columns.at(at);
    }
};

// The table of tests/stats/fixtures/<fileName>; the test fails when it cannot be read.
inline FixtureTable readFixtureTable(const QString &fileName)
{
    const QString path = sourceDir() + QStringLiteral("/tests/stats/fixtures/") + fileName;
    QStringList lines = readText(path).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    FixtureTable table;
    EXPECT_FALSE(lines.isEmpty()) << path.toStdString();
    if (lines.isEmpty())
        return table;
    table.names = lines.takeFirst().split(QLatin1Char('\t'));
    table.columns.resize(table.names.size());
    for (const QString &line : lines) {
        const QStringList cells = line.split(QLatin1Char('\t'));
        EXPECT_EQ(cells.size(), table.names.size()) << line.toStdString();
        for (qsizetype k = 0; k < table.names.size(); ++k)
            table.columns[k].append(cells.value(k));
    }
    return table;
}
