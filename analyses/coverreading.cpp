// Cover reader of the analyses: the table's cover-code kind, the species-row test and the invalid-cover warning.
#include "coverreading.h"

#include "lombuf.h"
#include "lomsettings.h"
#include "messages.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {

// The transform of the analyses: the table's cover-code kind in, percent out.
CoverTransform readerTransform(const LomBuf &doc)
{
    CoverTransform transform;
    transform.inputKind = doc.settings() ? doc.settings()->deckCode : CoverCodeKind::BrBl;
    transform.outputKind = CoverCodeKind::Percent;
    return transform;
}

}   // namespace

SpeciesCoverReader::SpeciesCoverReader(const LomBuf &doc, bool naAsTrace)
    : asCover{readerTransform(doc), naAsTrace},
      covers(asCover),
      ordinals(ReadAsOrdinal{asCover.transform.inputKind, naAsTrace})
{
}

bool isSpeciesRow(const LomBuf &doc, int row)
{
    return doc.getRowType(ArtHeadArea, row) == QLatin1Char('A');
}

void warnInvalidCovers(int count)
{
    if (count <= 0)
        return;
    showMessage(QString::number(count)
                    + QStringLiteral(" mal eine ungültige Deckung angetroffen.\n"
                                     "Ist der Deckungscode richtig eingestellt?"),
                QString());
}

bool anySpeciesRowMarked(const LomBuf &doc)
{
    const int first = doc.firstMarkedLine(QLatin1Char('a'));
    return first >= 0 && first < doc.artRowCount();
}

CoverCodeFit coverCodeFit(const LomBuf &doc, int kind)
{
    // Cover columns hold few distinct texts: each is judged once, however often it occurs.
    std::vector<int> counts;
    std::vector<QString> texts;
    for (int r = 0; r < doc.artRowCount(); ++r) {
        if (!isSpeciesRow(doc, r))
            continue;
        doc.forEachFilledCellPooled(ArtDataArea, r, [&](int, std::uint32_t id, const QString &text) {
            if (id >= counts.size()) {
                counts.resize(id + 1, 0);
                texts.resize(id + 1);
            }
            if (counts[id]++ == 0)
                texts[id] = text;
        });
    }
    // Strictly: a number column reads a word as 0 without complaint, yet it is no number.
    const auto fits = [](const QString &text, int k) {
        if (k == CoverCodeKind::Text)
            return true;
        bool ok = true;
        coverCodeToPercent(text.trimmed(), k, true, &ok);
        return ok;
    };
    CoverCodeFit fit;
    bool allFit[CoverCodeKind::Num + 1];
    std::fill(std::begin(allFit), std::end(allFit), true);
    for (size_t id = 0; id < counts.size(); ++id) {
        if (counts[id] == 0 || !holdsCover(texts[id]))
            continue;
        fit.filled += counts[id];
        if (!fits(texts[id], kind))
            fit.misfits += counts[id];
        for (int k = CoverCodeKind::BrBl; k <= CoverCodeKind::Num; ++k)
            allFit[k] = allFit[k] && fits(texts[id], k);
    }
    for (int k = CoverCodeKind::BrBl; k <= CoverCodeKind::Num && fit.fittingKind < 0; ++k)
        if (allFit[k] && fit.filled > 0)
            fit.fittingKind = k;
    return fit;
}
