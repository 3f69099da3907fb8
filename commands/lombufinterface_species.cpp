// Command layer: looking up one species name, showing its database data, listing the table's species, the database report.
#include "lomtable.h"
#include "tablerequest.h"
#include "lombufinterface.h"

#include "checkcodes.h"
#include "covercodes.h"
#include "lomartdbmodel.h"
#include "lombuf.h"
#include "lomsettings.h"
#include "memoryshortage.h"
#include "messages.h"
#include "numbertext.h"
#include "rowresultoptions.h"
#include "textfiles.h"

namespace {

// The heading literals in reportArtDb spell this character as \t, so both have to stay the same or
// headings and rows would split into different columns.
const QChar Tab(QLatin1Char('\t'));
const QString NoSpeciesRow = QStringLiteral("Kein Datenfeld für Arten");

// The window title of a data display by field code; "" for another code.
QString baseDataTitle(int fieldCode)
{
    switch (fieldCode) {
    case ListRecord: return QStringLiteral("Datensatz");
    case ListSynonyms: return QStringLiteral("Synonyme");
    case ListAggregate: return QStringLiteral("Aggregat");
    case ListAggregateSynonyms: return QStringLiteral("Aggregat mit Synonymen");
    case ListIndicatorValues: return QStringLiteral("Zeigerwerte");
    case ListRedList: return QStringLiteral("Rote Liste");
    case ListLocalNames: return QStringLiteral("Lokalnamen");
    case ListDistribution: return QStringLiteral("Verbreitungsangaben");
    default: return QString();
    }
}

// The cell holding the species name of the cell's row: a cover cell stands for its row's name, so that a
// look-up neither reads a cover code as a name nor writes a name over a cover value.
RlomCell nameCellOf(RlomCell at)
{
    // For example, a cover cell in row 7, column 3 becomes the head cell in row 7, column 1. Cells
    // of other areas pass through unchanged, so callers still have to check the row type.
    if (at.area == ArtDataArea)
        at = RlomCell{ArtHeadArea, at.row, 1};
    return at;
}

}   // namespace

bool LomBufInterface::lookUpName(const RlomCell &viewCell)
{
    const UndoStep step(*this);
    const RlomCell at = nameCellOf(toTableCell(viewCell));
    // Header cells reach this test unchanged by nameCellOf. Only a row of type 'A' holds a species
    // name, and without a database there is nothing to look up.
    if (!artDb || buf->getRowType(at.area, at.row) != QLatin1Char('A')) {
        showMessage(NoSpeciesRow, QString());
        return false;
    }
    int answer = AnswerNo;
    const QString name = getCellText(false, at);
    QString found = lookupName(name, LookupAttribute, LookupAskAlways, (checkOptions & FullNames) != 0, answer);
    // An empty result has two causes: the user cancelled, which needs no message, or the name is
    // unknown. The cell keeps its text in both cases.
    if (found.isEmpty()) {
        if (answer != AnswerCancel)
            showMessage(checkMessage(CheckUnknownTaxon, name), QString());
        return false;
    }
    setCellText(false, at, found, 0);
    return true;
}

// Works like lookUpName but writes nothing to the table. The field code serves twice: it tells
// lookupName which data to fetch and picks the window title.
void LomBufInterface::showBaseData(const RlomCell &viewCell, int fieldCode, QWidget *parent)
{
    const RlomCell at = nameCellOf(toTableCell(viewCell));
    if (!artDb || buf->getRowType(at.area, at.row) != QLatin1Char('A')) {
        showMessage(NoSpeciesRow, QString());
        return;
    }
    int answer = AnswerNo;
    const QString name = getCellText(false, at);
    const QString found = lookupName(name, LookupListing, fieldCode, (checkOptions & FullNames) != 0, answer);
    if (found.isEmpty()) {
        if (answer != AnswerCancel)
            showMessage(checkMessage(CheckUnknownTaxon, name), QString());
        return;
    }
    showResultList(ResultList{baseDataTitle(fieldCode), found.split(QLatin1Char('\n'))}, parent);
}

// Appends a heading and then one tab-separated line per listed species to the caller's lines; what
// they already hold stays. Each line has the value part first, then the name, then the database
// attributes if there is a database.
void LomBufInterface::listSpecies(const RlomCell &cursorCell, QStringList &lines)
{
    const RlomCell at = toTableCell(cursorCell);
    enum Form {
        Frequency,
        Columns,
        Cover
    };
    // The order of the tests matters: a cursor in a head area gives frequencies even when columns
    // are marked. Cover, the last case, lists the single column under the cursor.
    const Form form = isHeadArea(at.area)              ? Frequency
                      : buf->hasMarks(MarkQueryColumn) ? Columns
                                                       : Cover;
    const int rows = buf->artRowCount();
    const int cols = buf->columnCount();
    const bool someRows = buf->hasMarks(MarkQueryArtRow);
    const QList<int> columns = form == Columns ? buf->markedLinesBelow(QLatin1Char('c'), cols) : QList<int>();

    QString heading = form == Cover ? QStringLiteral("Deckung") : QStringLiteral("Frequenz");
    if (form == Columns) {
        // Marked header rows label the columns; with none marked, the first header row does. Two
        // marked rows holding "12" and "A" give the label "12,A".
        const QList<int> kopfRows =
            buf->hasMarks(MarkQueryKopfRow) ? buf->markedLinesBelow(QLatin1Char('k'), buf->kopfRowCount()) : listOrThrow({0});
        for (const int col : columns) {
            QStringList label;
            for (const int row : kopfRows)
                label << buf->getCellText(RlomCell{KopfDataArea, row, col});
            heading += Tab + label.join(QLatin1Char(','));
        }
    }
    // Static because the reference below may be bound to it when there are no settings.
    static const AttrSelection noSelection;
    const AttrSelection &selection = settings ? settings->displaySelection : noSelection;
    const bool fullNames = (checkOptions & FullNames) != 0;
    const bool naAsTrace = (checkOptions & CoverNaAllowed) != 0;
    heading += Tab + QStringLiteral("Artname");
    // The captions use the same selection and the same kind 'a' as the values added to each row
    // below; changing one side alone would shift the columns.
    if (artDb)
        heading += artDb->attrNames(selection, buf->getResultCaptions(QLatin1Char('a')));
    lines << heading;

    // Frequencies of all rows at once: each distinct cover text is read once.
    const QList<double> frequencies = form == Frequency ? buf->rowGroupStatistics(RowPresenceCount, naAsTrace) : QList<double>();

    RowResultOptions results;
    results.kind = QLatin1Char('a');
    results.fieldBits = makeResultPick(selection.resultItems).items;
    for (int row = 0; row < rows; ++row) {
        if (someRows && !buf->isLineMarked(QLatin1Char('a'), row))
            continue;
        QString line;
        if (form == Frequency) {
            // The statistics cover all rows, so the table row is the index even when only marked
            // rows are listed. A species with frequency 0 is listed too, unlike in the other two
            // forms.
            line = formatNumber(frequencies.at(row));
        } else if (form == Columns) {
            int count = 0;
            QString cells;
            // A 0 is shown as what it means, an absent species.
            for (const int col : columns) {
                const QString cover = buf->getCellText(RlomCell{ArtDataArea, row, col});
                // The tab goes in before the cover is tested, so an absent species leaves an empty
                // field and later columns stay aligned. Covers 3, 0 and 5 give a count of 2, then
                // the fields "3", "" and "5".
                cells += Tab;
                if (holdsCover(cover)) {
                    cells += cover;
                    ++count;
                }
            }
            if (count == 0)
                continue;
            line = QString::number(count) + cells;
        } else {
            line = buf->getCellText(RlomCell{ArtDataArea, row, at.col});
            if (!holdsCover(line))
                continue;
        }
        const QString name = buf->getCellText(RlomCell{ArtHeadArea, row, 1});
        line += Tab + name;
        if (artDb)
            line += artDb->attrValues(name, buf->getRowResultText(results, row, QString(Tab)), selection, fullNames);
        lines << line;
    }
}

QMultiMap<int, int> LomBufInterface::reportArtDb(const ArtDbRequest &request, QWidget *parent)
{
    const QMultiMap<int, int> entries = artDb ? artDb->findSuspiciousEntries(request) : QMultiMap<int, int>();
    // Without a database the map is empty as well, so artDb is not null past this block.
    if (entries.isEmpty()) {
        showMessage(QStringLiteral("Keine verdächtigen Einträge gefunden."), QString());
        return entries;
    }
    const bool synonyms = request.reportKind == AllSynonyms || request.reportKind == SuspiciousSynonyms;
    ResultList list;
    list.title = synonyms ? QStringLiteral("Synonyme") : QStringLiteral("Eingeschlossene Taxa");
    list.lines << (synonyms ? QStringLiteral("Synonym\tBasonym") : QStringLiteral("Taxon\tpartOf"));
    const QList<ArtRecord> &records = artDb->speciesList;
    // Keys and values of the map are positions in speciesList. One outside the list, such as -1,
    // is shown as "---".
    const auto plainOf = [&records](int at) {
        return at >= 0 && at < records.size() ? records.at(at).plain : QStringLiteral("---");
    };
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        list.lines << plainOf(it.key()) + Tab + plainOf(it.value());
    showResultList(list, parent);
    return entries;
}

void LomBufInterface::showResultList(const ResultList &list, QWidget *parent)
{
    // Replaces the list kept from the previous display, so just the newest one is held.
    lastResultList = list;
    // A modeless window beside the main window, rows numbered; it deletes itself on close.
    QStringList lines = list.lines;
    TableRequest request;
    request.title = list.title;
    request.rowLabelColumn = -1;
    request.lines = &lines;
    request.folder = buf->dialogFolder();
    openTableWindow(request, parent, false);
}
