// Command layer: the one marking command — plain marking, marking by a criterion of the table, and species rows through the species database.
#include "lombufinterface.h"

#include <functional>

#include "hashtables.h"
#include "interaction.h"
#include "lomartdbmodel.h"
#include "lombuf.h"
#include "lomprogress.h"
#include "lomsel.h"
#include "lookuprequest.h"
#include "messages.h"
#include "smalldialogs.h"

namespace {

// Marks each species row whose name (its label) passes the test, showing the progress.
void markSpeciesRows(LomBuf &buf, const QString &label, QWidget *parent,
                     const std::function<bool(const QString &)> &test)
{
    const int rows = buf.artRowCount();
    LomProgress progress(label, rows, 1, parent);
    for (int r = 0; r < rows; ++r) {
        progress.setProgress(r);
        if (test(buf.getCellText(RlomCell{ArtHeadArea, r, 1})))
            buf.markLine(QLatin1Char('a'), r, true);
    }
    progress.closeProgress();
}

}   // namespace

// Hands the request to the handler for its action, under the wait cursor. Two handlers write back
// into it: markByTableCriterion sets newHeaderRow and markSpeciesByDatabase may replace the
// criterion, so the caller's object can differ after the call.
void LomBufInterface::markByCriteria(MarkRequest *request, QWidget *parent)
{
    if (!request)
        return;
    const BusyCursor busy;
    switch (request->action) {
    case ActionPlain:
        markPlain(*request);
        break;
    case ActionByCriteria:
        markByTableCriterion(*request);
        break;
    case ActionSpecies:
        markSpeciesByDatabase(*request, parent);
        break;
    default:
        return;
    }
    // Reached after each known action, even one that marked nothing; a null request or an unknown
    // action returns earlier and leaves this state alone.
    buf->resetMarkedLines();
}

void LomBufInterface::markPlain(const MarkRequest &r)
{
    const bool ctrl = interaction().keyboardModifiers().testFlag(Qt::ControlModifier);
    const QChar part = isKopfArea(r.cell.area) ? QLatin1Char('k') : QLatin1Char('a');
    const int sub = r.criterion;
    // The criterion has a meaning only within its target. For rows and columns a value without a
    // branch of its own marks the line of the cursor cell; for panes, inverting, clearing and
    // converting such a value does nothing.
    switch (r.target) {
    case TargetRows:
        if (sub == PlainEverything) {
            markAllLines(QLatin1Char('k'), false);
            markAllLines(QLatin1Char('a'), false);
        } else if (sub == PlainWholePart) {
            markAllLines(part, !ctrl);
        } else {
            markRow(r.cell, true, false);
        }
        break;
    case TargetColumns:
        if (sub == PlainEverything) {
            markTable(true);
            markAllLines(QLatin1Char('c'), false);
        } else if (sub == PlainWholePart) {
            markAllLines(QLatin1Char('c'), !ctrl);
        } else {
            markColumn(r.cell, true, false);
            // The column together with the whole-table mark.
            if (sub == PlainTableAndColumn)
                buf->markTable(true);
        }
        break;
    case TargetPanes:
        if (sub == PlainWholePart) {
            markPane(r.cell, true);
        } else if (sub == PlainEverything) {
            for (int area = KopfHeadArea; area <= ArtDataArea; ++area)
                markPane(RlomCell{area, 0, 0}, area == KopfHeadArea);
        }
        break;
    case TargetInvert:
        // Inverting every kind covers the rows of both parts and the columns but leaves single
        // cell marks alone, while clearing every kind below drops those too.
        if (sub == PlainEveryKind || sub == PlainRowsOnly) {
            buf->invertMarks(QLatin1Char('k'));
            buf->invertMarks(QLatin1Char('a'));
        }
        if (sub == PlainEveryKind || sub == PlainColumnsOnly)
            buf->invertMarks(QLatin1Char('c'));
        break;
    case TargetClear:
        if (sub == PlainEveryKind || sub == PlainRowsOnly) {
            buf->unmarkLines(QLatin1Char('k'));
            buf->unmarkLines(QLatin1Char('a'));
        }
        if (sub == PlainEveryKind || sub == PlainColumnsOnly)
            buf->unmarkLines(QLatin1Char('c'));
        if (sub == PlainEveryKind || sub == PlainCellsOnly)
            buf->clearCellMarks();
        break;
    case TargetConvert:
        if (sub == PlainLinesToCells)
            buf->convertMarks(QLatin1Char('x'));
        else if (sub == PlainCellsToLines)
            buf->convertMarks(QLatin1Char('f'));
        break;
    default:
        break;
    }
}

void LomBufInterface::markByTableCriterion(MarkRequest &r)
{
    // Only this kind of marking writes texts (the labels of the marked lines); the others set
    // marks alone and keep no copy of the table for undo.
    const UndoStep step(*this);
    // TargetLabelRows has no case in the switch: it sets the flag here and goes straight to the
    // labelling at the end. For TargetRows the flag is taken from the request only after a row was
    // found.
    bool labelRows = r.target == TargetLabelRows;
    switch (r.target) {
    case TargetRows:
        // A false return skips both the message and the labelling; only a true return with no row
        // marked counts as an unsuccessful search.
        if (buf->markRowsBy(&r)) {
            if (!buf->hasMarks(MarkQueryRow)) {
                showMessage(QStringLiteral("Keine zutreffende Zeile gefunden"), QString());
            } else {
                buf->unmarkLines(QLatin1Char('c'));
                labelRows = r.labelFlag;
            }
        }
        break;
    case TargetColumns:
        if (buf->markColumnsBy(&r)) {
            if (buf->hasMarks(MarkQueryColumn)) {
                buf->unmarkLines(QLatin1Char('k'));
                buf->unmarkLines(QLatin1Char('a'));
                if (r.labelFlag) {
                    buf->labelMarkedColumns();
                    r.newHeaderRow = true;
                }
            } else {
                showMessage(QStringLiteral("Keine zutreffende Spalte gefunden"), QString());
            }
        }
        break;
    case TargetPanes:
        buf->clearLineMarks();
        break;
    case TargetLabelColumns: {
        // Labelling may or may not add a head row, so the count decides: 5 rows before and 6 after
        // report a new one, 5 and 5 do not.
        const int rowsBefore = buf->kopfRowCount();
        buf->labelMarkedColumns();
        r.newHeaderRow = buf->kopfRowCount() > rowsBefore;
        break;
    }
    default:
        break;
    }
    if (labelRows)
        buf->labelMarkedRows();
}

void LomBufInterface::markSpeciesByDatabase(MarkRequest &r, QWidget *parent)
{
    // Old marks must go first, because the test at the end asks whether a species row is marked
    // and would otherwise count rows from an earlier command.
    clearMarks();
    // Turned off when no layers or taxa were chosen or the target is unknown, so that a cancelled
    // choice does not bring up the message that nothing was found.
    bool report = true;
    const QString asking = QStringLiteral("Datenbank abfragen ...");
    switch (r.target) {
    case TargetReference:
        r.criterion = MarkReferenceAccepted;
        buf->markRowsBy(&r);
        break;
    case TargetNotFound:
        if (!artDb)
            break;
        // Names missing from the species list and names it holds more than once.
        markSpeciesRows(*buf, asking, parent, [this](const QString &name) {
            LookupRequest lookup;
            lookup.kind = LookupAttribute;
            lookup.code = LookupExactName;
            lookup.restoreMarkers = true;
            int answer = AnswerNo;
            artDb->lookup(name, lookup, answer);
            // The return value of the lookup is ignored; the number of hits it leaves in the
            // database object decides. No hit or two hits mark the row, exactly one does not.
            return artDb->hits.size() != 1;
        });
        break;
    case TargetSynonyms:
        if (artDb)
            markSharedAcceptedNames(parent);
        break;
    case TargetNothing:
        break;
    case TargetGrowthForm: {
        const QString layers = artDb ? artDb->chooseWuchsform(parent, settings) : QString();
        if (layers.isEmpty()) {
            report = false;
            break;
        }
        markSpeciesRows(*buf, asking, parent,
                        [this, &layers](const QString &name) { return artDb->layerIsMarked(name, layers); });
        break;
    }
    case TargetGenera:
    case TargetFamilies: {
        const int level = r.target == TargetGenera ? lomArtDbModel::RankGenus : lomArtDbModel::RankFamily;
        const QStringList chosen =
            artDb ? chooseTaxaToMark(level, artDb->taxaOfRank(level), parent) : QStringList();
        if (chosen.isEmpty()) {
            report = false;
            break;
        }
        markSpeciesRows(*buf, asking, parent, [this, level, &chosen](const QString &name) {
            return artDb->isInHigherTaxa(level, name, chosen);
        });
        break;
    }
    default:
        report = false;
        break;
    }
    if (report && !buf->hasMarks(MarkQueryArtRow))
        showMessage(QStringLiteral("Keine zutreffenden Arten gefunden."), QString());
}

// Marks rows whose names lead to the same accepted name, in two passes because a row's partner may
// come later. Labels resolving to A, B, A give counts of 2 for A and 1 for B, so rows 0 and 2 are
// marked.
void LomBufInterface::markSharedAcceptedNames(QWidget *parent)
{
    const int rows = buf->artRowCount();
    QStringList accepted;
    accepted.reserve(rows);
    HashMap<QString, int> uses;
    {
        LomProgress progress(QStringLiteral("Synonyme heraussuchen ..."), rows, 1, parent);
        for (int row = 0; row < rows; ++row) {
            progress.setProgress(row);
            // Empty results are appended too, so that the list index stays equal to the row number
            // for the second pass.
            accepted.append(artDb->acceptedName(buf->getCellText(RlomCell{ArtHeadArea, row, 1}), false));
            // Rows without an accepted name are not counted; otherwise two unresolved names would
            // mark each other as synonyms.
            if (!accepted.last().isEmpty())
                ++uses[accepted.last()];
        }
        progress.closeProgress();
    }
    for (int row = 0; row < rows; ++row)
        if (uses.value(accepted.at(row)) > 1)
            buf->markLine(QLatin1Char('a'), row, true);
}
