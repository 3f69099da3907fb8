// Cover reader of the analyses: the table's cover-code kind and the species-row test.
#include "coverreading.h"

#include "lombuf.h"
#include "lomsettings.h"

SpeciesCoverReader::SpeciesCoverReader(const LomBuf &doc, bool naAsTrace) : naAsTrace(naAsTrace)
{
    transform.inputKind = doc.settings ? doc.settings->deckCode : CoverCodeKind::BrBl;
    transform.outputKind = CoverCodeKind::Percent;
}

bool isSpeciesRow(const LomBuf &doc, int row)
{
    return doc.getRowType(3, row) == QLatin1Char('A');
}

bool anySpeciesRowMarked(const LomBuf &doc)
{
    const int first = doc.artMarks ? doc.artMarks->findFirstMark() : -1;
    return first >= 0 && first < doc.artRowCount();
}
