// A survey table in the cover-code kind of a test, and the relevés most analysis tests share.
#pragma once

#include "../table/tablefixture.h"
#include "analysisoptions.h"
#include "covercodes.h"
#include "lombuf.h"
#include "lomsettings.h"

#include <QStringList>

#include <memory>

// A table of the given rows ("type|label|result|cell 0|...") read in one cover-code kind,
// with a species database when one is given.
struct AnalysisTable {
    AnalysisTable(const QStringList &kopf, const QStringList &art, int coverKind = CoverCodeKind::Percent,
                  lomArtDbModel *artDb = nullptr)
        : doc(&settings, artDb)
    {
        settings.deckCode = coverKind;
        fillTable(doc, kopf, art);
    }
    lomSettings settings;
    LomBuf doc;
};

// Five relevés in percent: three of type W, two of type M; a comment row and an empty
// species among the species.
inline const QStringList FiveKopf{QStringLiteral("T|Typ||W|W|W|M|M"), QStringLiteral("T|Ort||a|b|a|a|b")};
inline const QStringList FiveArt{QStringLiteral("A|Sp1||10|20|||"), QStringLiteral("A|Sp2||5|5|5|5|5"),
                                 QStringLiteral("A|Sp3||||1|30|"), QStringLiteral("K|Notiz||x|x|x|x|x"),
                                 QStringLiteral("A|Sp4||||||"), QStringLiteral("A|Sp5|||50||2|2")};

// Options of one analysis with the default number format (six digits).
inline AnalysisOptions optionsOf(int kind, const QString &criterion, int tableFlags = 0)
{
    AnalysisOptions options;
    options.kind = kind;
    options.criterion = criterion;
    options.tableFlags = tableFlags;
    return options;
}
