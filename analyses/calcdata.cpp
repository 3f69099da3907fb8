// Data provision of the calculations: species cover, indicator values and role rows into the engine.
#include "calcdata.h"

#include "calcrequest.h"
#include "covercodes.h"
#include "coverreading.h"
#include "interaction.h"
#include "lomartdbmodel.h"
#include "lombuf.h"
#include "lomprogress.h"
#include "lomsettings.h"
#include "memoryshortage.h"
#include "messages.h"
#include "pooledvalues.h"
#include "textfunctions.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr int IndicatorTarget = 1;

// The rows to collect of a numeric or text role, in the order they go to the engine.
struct RoleRows {
    quint32 bit;
    bool numeric;
};
const RoleRows collectedRoles[] = {
    {RoleData, true},
    {RoleVars, true},
    {RoleWeight, true},
    {RoleTreat, false},
    {RoleStrat, false},
    {RoleId, false},
};

// Roles whose rows the engine takes as numbers.
bool isNumericTarget(int role)
{
    return role == RoleData || role == RoleVars || role == RoleWeight;
}

bool isNumericType(QChar type)
{
    return type == QLatin1Char('F') || type == QLatin1Char('I');
}

}   // namespace

bool collectsSpeciesRow(const LomBuf &doc, int row)
{
    return doc.inRoleMarks(RoleSpeciesCover, row) && doc.getRowType(ArtHeadArea, row) == QLatin1Char('A');
}

bool collectsNumericRow(const LomBuf &doc, int role, int row)
{
    const LomSel *set = doc.getRoleMarks(role);
    return set && set->isMarked(row) && isNumericType(doc.getRowType(KopfHeadArea, row));
}

int addRoleRowsToMath(LomBuf &doc, int role, bool numericOnly, int option)
{
    const LomSel *set = doc.getRoleMarks(role);
    if (!set)
        return 0;
    int skipped = 0;
    // Cells with equal texts share a pool number: each distinct text is read once, however
    // many cells of the rows hold it.
    auto numbers = pooledValues([](const QString &text) { return lomMath::cellNumber(text); });
    numbers.reserve(doc.pooledTextCount(KopfDataArea) + 1);
    for (int i = 0; i < doc.kopfRowCount(); ++i) {
        if (!set->isMarked(i))
            continue;
        if (numericOnly && !isNumericType(doc.getRowType(KopfHeadArea, i))) {
            ++skipped;
            continue;
        }
        if (isNumericTarget(role)) {
            // Numbers are read straight from the cells, without a list of texts; empty cells
            // are missing values.
            QList<double> values = filledListOrThrow<QList<double>>(doc.rowLength(KopfDataArea, i), MissingValue);
            double *cells = values.data();
            doc.forEachFilledCellPooled(KopfDataArea, i, [cells, &numbers](int c, std::uint32_t id, const QString &text) {
                cells[c] = numbers(id, text);
            });
            doc.math().addNumberRow(std::move(values), i, doc.getCellText({KopfHeadArea, i, 1}), role, option);
        } else {
            doc.math().addRow(doc.rowCells(KopfDataArea, i), i, doc.getCellText({KopfHeadArea, i, 1}), role, option);
        }
    }
    return skipped;
}

int collectSpeciesCover(LomBuf &doc, int coverMethod, bool naAsTrace)
{
    ReadAsCover read;
    read.transform.method = coverMethod;
    read.transform.inputKind = doc.settings() ? doc.settings()->deckCode : 0;
    read.transform.outputKind = read.transform.inputKind;
    read.naAsTrace = naAsTrace;
    // Each distinct entry is converted once; an invalid one still counts at every cell.
    PooledCovers covers(read);

    const int columns = doc.rowLength(ArtDataArea, 0);
    int invalid = 0;
    lomSparseRows &matrix = doc.math().matrix2;
    // Room for every filled cell at once: the entries' lists are large and do not grow by steps.
    int rows = 0;
    std::size_t filled = 0;
    for (int row = 0; row < doc.artRowCount(); ++row) {
        if (collectsSpeciesRow(doc, row)) {
            ++rows;
            filled += std::size_t(doc.filledCellCount(ArtDataArea, row));
        }
    }
    matrix.reserve(rows, filled);
    // A row's entries are collected first, then added to the matrix at once.
    std::vector<int> rowColumns;
    std::vector<double> rowValues;
    for (int row = 0; row < doc.artRowCount(); ++row) {
        if (!collectsSpeciesRow(doc, row))
            continue;
        // An empty entry reads as 0 under every method: only the filled cells are read, and
        // only their values other than 0 are kept.
        matrix.beginRow(columns, row, doc.getCellText({ArtHeadArea, row, 1}));
        rowColumns.clear();
        rowValues.clear();
        doc.forEachFilledCellPooled(ArtDataArea, row, [&](int c, std::uint32_t id, const QString &text) {
            if (c >= columns)
                return;
            const ReadCover &cover = covers(id, text);
            if (cover.valid) {
                rowColumns.push_back(c);
                rowValues.push_back(cover.value);
            } else {
                ++invalid;   // read as 0
            }
        });
        matrix.addEntries(rowColumns.data(), rowValues.data(), rowColumns.size());
    }
    // Every row holds one value per table column: the column tags are 0 .. n-1.
    matrix.tagColumnsByIndex();
    return invalid;
}

void collectIndicatorValues(LomBuf &doc, const QString &selection)
{
    if (!doc.artDb())
        return;
    const QStringList fields = doc.artDb()->traitHeaders[lomArtDbModel::traitIndex(QLatin1Char('Z'))];
    const QBitArray chosen = bitsFromFlags(selection);
    QList<int> positions;
    QStringList names;
    for (int f = 0; f < fields.size(); ++f) {
        if (f < chosen.size() && chosen.testBit(f)) {
            positions.append(f);
            names.append(fields.at(f));
        }
    }

    LomProgress progress(QStringLiteral("Zeigerwerte heraussuchen ..."), doc.artRowCount(), 10);
    QList<double> values;
    for (int row = 0; row < doc.artRowCount(); ++row) {
        progress.setProgress(row);
        if (!collectsSpeciesRow(doc, row))
            continue;
        const QString name = doc.getCellText({ArtHeadArea, row, 1});
        const TraitValues found = doc.artDb()->traitRow(QLatin1Char('Z'), name, true);
        values.clear();
        if (!found.values.isEmpty())
            for (const int f : positions)
                values.append(found.values.value(f, MissingValue));
        doc.math().addValueRow(values, row, name, IndicatorTarget);
    }
    progress.closeProgress();
    doc.math().matrix1.colNames = names;
}

bool provideData(LomBuf &doc, CalcRequest &request)
{
    doc.math().clearData();
    if (request.roleBits & RoleAskFirst) {
        // Species cover and indicator values are not roles of the dialog; a request that
        // carries them in still wants them collected after the answer.
        const quint32 carried = request.roleBits & (RoleSpeciesCover | RoleIndicatorValues);
        doc.askDataRows(&request, doc.getRowLabels(QLatin1Char('k')), doc.settings(), nullptr);
        if (request.roleBits == 0)
            return false;
        request.roleBits |= carried;
    }
    if (request.roleBits == 0)
        return true;

    const bool naAsTrace = (request.optionBits & OptionMissingCoverAsLow) != 0;
    if (request.roleBits & RoleSpeciesCover)
        warnInvalidCovers(collectSpeciesCover(doc, request.coverMethod, naAsTrace));
    if (request.roleBits & RoleIndicatorValues)
        collectIndicatorValues(doc, request.selectionText);

    int skipped = 0;
    {
        BusyCursor busy;
        for (const RoleRows &role : collectedRoles) {
            if (!(request.roleBits & role.bit))
                continue;
            const int option = role.bit == RoleWeight ? request.weightMode : 0;
            const int count = addRoleRowsToMath(doc, int(role.bit), role.numeric, option);
            if (role.numeric)
                skipped += count;
        }
    }
    if (skipped > 0)
        showMessage(QString::number(skipped) + QStringLiteral(" nicht-numerische Zeile(n) ignoriert."),
                    QString());
    return true;
}
