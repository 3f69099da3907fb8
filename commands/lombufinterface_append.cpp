// Command layer: appending other table files as new columns matched by row head, or as rows below.
#include "lombufinterface.h"
#include "checkedlists.h"

#include <algorithm>

#include <QStringList>

#include "appendrequest.h"
#include "filerequest.h"
#include "hashtables.h"
#include "interaction.h"
#include "lombuf.h"
#include "messages.h"
#include "sharedconstants_base.h"

namespace {

// The key by which a row of a part is matched: its label, preceded by its type letter
// unless the label is empty or only labels count.
QString rowKey(const LomBuf &doc, int headArea, int row, bool labelOnly)
{
    const QString label = doc.getCellText(RlomCell{headArea, row, 1});
    if (label.isEmpty() || labelOnly)
        return label;
    return doc.getCellText(RlomCell{headArea, row, 0}) + label;
}

void addNote(QStringList &notes, const QString &note)
{
    if (!notes.contains(note))
        notes.append(note);
}

}   // namespace

void LomBufInterface::appendTables(AppendRequest *request)
{
    if (!request || request->kind == AppendCancelled)
        return;
    FileDialogRequest dialog;
    dialog.mode = FileDialogRequest::OpenFiles;
    dialog.caption = QStringLiteral("Tabelle öffnen");
    dialog.filter = SharedConstants::FileFilterTables;
    const QStringList files = interaction().chooseFiles(dialog);
    const BusyCursor busy;
    const bool asColumns = request->kind == AppendColumns;
    QStringList sources;
    QStringList notes;
    bool firstMerge = true;
    bool anyAdded = false;   // a file was read and added

    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString &path = files.at(i);
        FileRequest fileRequest;
        fileRequest.name = path;
        fileRequest.mode = OpenTable;
        if (i == 0 && request->newTable) {
            // A file that could not be read adds nothing, not even its source notes.
            anyAdded = buf->readFile(&fileRequest);
            if (anyAdded && request->noteSources) {
                if (asColumns) {
                    addSourceNote(QLatin1Char('c'), path, &sources);
                } else {
                    addSourceNote(QLatin1Char('K'), path, nullptr);
                    addSourceNote(QLatin1Char('A'), path, nullptr);
                }
            }
            continue;
        }
        if (i == 0 && request->noteSources && asColumns)
            addSourceNote(QLatin1Char('c'), buf->fileName(), &sources);

        LomBuf other(settings, nullptr);
        if (!other.readFile(&fileRequest))
            continue;
        if (asColumns) {
            const int firstColumn = buf->columnCount();
            mergeRowsByHead(QLatin1Char('k'), firstColumn, request, &other);
            if (firstMerge && request->duplicatesInTable > 0)
                addNote(notes, QStringLiteral("Kopfdaten der Tabelle"));
            if (request->duplicatesInFile > 0)
                addNote(notes, QStringLiteral("Kopfdaten von ") + path);
            mergeRowsByHead(QLatin1Char('a'), firstColumn, request, &other);
            if (firstMerge && request->duplicatesInTable > 0)
                addNote(notes, QStringLiteral("Artzeilen der Tabelle"));
            if (request->duplicatesInFile > 0)
                addNote(notes, QStringLiteral("Arten von ") + path);
            buf->padRows(-1);
            if (request->noteSources)
                addSourceNote(QLatin1Char('c'), path, &sources);
        } else {
            if (request->noteSources) {
                addSourceNote(QLatin1Char('k'), path, nullptr);
                addSourceNote(QLatin1Char('a'), path, nullptr);
            }
            buf->appendRows(&other, false, nullptr);
        }
        firstMerge = false;
        anyAdded = true;
    }

    if (anyAdded && request->noteSources && asColumns) {
        buf->insertRows(KopfHeadArea, 0, 1);
        buf->setCellText(RlomCell{KopfHeadArea, 0, 1}, QStringLiteral("files"));
        const int columns = std::min(int(sources.size()), buf->columnCount());
        for (int c = 0; c < columns; ++c)
            buf->setCellText(RlomCell{KopfDataArea, 0, c}, sources.at(c));
    }
    if (!notes.isEmpty())
        showMessage((listOrThrow<QString>({QStringLiteral("Doppelte Zeilenköpfe (vielleicht stimmt die Zuordnung nicht):")}) + notes)
                        .join(QLatin1Char('\n')),
                    QString());
    clearUndoIfWritten(UndoBarrier::Appended);
}

void LomBufInterface::mergeRowsByHead(QChar part, int firstColumn, AppendRequest *request, LomBuf *other)
{
    request->duplicatesInTable = 0;
    request->duplicatesInFile = 0;
    const bool kopf = part == QLatin1Char('k');
    const int headArea = kopf ? KopfHeadArea : ArtHeadArea;
    const int dataArea = headArea + 1;
    const bool labelOnly = request->labelOnly;

    // The first row of each key; rows added below are not entered, so a key repeated in
    // the other table gets a row of its own each time.
    HashMap<QString, int> firstRowOf;
    const int rows = kopf ? buf->kopfRowCount() : buf->artRowCount();
    firstRowOf.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        const QString key = rowKey(*buf, headArea, r, labelOnly);
        if (firstRowOf.contains(key)) {
            if (!key.isEmpty())
                ++request->duplicatesInTable;
        } else {
            firstRowOf.insert(key, r);
        }
    }

    HashSet<QString> seenInOther;
    const int otherRows = kopf ? other->kopfRowCount() : other->artRowCount();
    // The typed write widens the table one column at a time; making room for all new
    // columns at once gives the same table without a pass over every row per column.
    int otherWidth = 0;
    for (int r = 0; r < otherRows; ++r)
        otherWidth = std::max(otherWidth, other->rowLength(dataArea, r));
    if (otherRows > 0 && firstColumn <= buf->columnCount() && firstColumn + otherWidth > buf->columnCount())
        buf->insertColumns(buf->columnCount(), firstColumn + otherWidth - buf->columnCount());
    for (int r = 0; r < otherRows; ++r) {
        const QString key = rowKey(*other, headArea, r, labelOnly);
        if (!key.isEmpty() && !seenInOther.insert(key))
            ++request->duplicatesInFile;
        int target = firstRowOf.value(key, -1);
        if (target < 0) {
            target = kopf ? buf->kopfRowCount() : buf->artRowCount();
            buf->insertRows(headArea, target, 1);
            buf->setCellText(RlomCell{headArea, target, 0}, other->getCellText(RlomCell{headArea, r, 0}));
            buf->setCellText(RlomCell{headArea, target, 1}, other->getCellText(RlomCell{headArea, r, 1}));
        }
        const QStringList cells = other->rowCells(dataArea, r);
        // The row takes the other row's cells at its end: room for all of them at once.
        buf->reserveCells(dataArea, target, other->filledCellCount(dataArea, r));
        for (int c = 0; c < cells.size(); ++c) {
            QString text = cells.at(c);
            setCellText(false, RlomCell{dataArea, target, firstColumn + c}, text, 0);
        }
    }
}

void LomBufInterface::addSourceNote(QChar kind, const QString &name, QList<QString> *sources)
{
    if (kind == QLatin1Char('c') && sources) {
        while (sources->size() < buf->columnCount())
            sources->append(name);
        return;
    }
    int area = KopfHeadArea;
    int row = 0;
    QChar type = QLatin1Char('C');
    switch (kind.unicode()) {
    case 'k':
        row = buf->kopfRowCount();
        break;
    case 'a':
        area = ArtHeadArea;
        row = buf->artRowCount();
        type = QLatin1Char('K');
        break;
    case 'A':
        area = ArtHeadArea;
        type = QLatin1Char('K');
        break;
    default:
        break;
    }
    buf->insertRows(area, row, 1);
    buf->setRowType(type, area, row);
    buf->setCellText(RlomCell{area, row, 1}, name);
}
