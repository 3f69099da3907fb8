// Showing the external result file and inserting its ordination scores or species results.
#include "externresults.h"

#include "externfiles.h"
#include "lombuf.h"
#include "lomtable.h"
#include "messages.h"
#include "rowresultoptions.h"
#include "tablerequest.h"
#include "textfiles.h"

#include <QFileInfo>

#include <memory>

namespace {

const QChar Semicolon = QLatin1Char(';');

// The line that begins the species scores after an ordination block.
const QString SpeciesScoresLine = QStringLiteral("Species scores");

}   // namespace

QString externResultPath(const LomBuf &doc)
{
    return externDataPath(doc.settings(), QStringLiteral("LomRes.$sp"));
}

QStringList readExternResults(const LomBuf &doc)
{
    return readTextLines(externResultPath(doc));
}

// An example: "Titel" followed by "Nr;A;B" has at most 2 separators against 0 in the first line,
// so two TABs are appended to "Titel" and the header index becomes 1. When the first line already
// has the most fields, nothing is added and it is the header itself, index 0.
QStringList externResultTableLines(QStringList lines, int *headerLine)
{
    // An empty result still gives one empty line, because lines.first() below needs an element.
    if (lines.isEmpty())
        lines.append(QString());
    // Fields are counted after the change: a TAB the file already holds splits a field
    // in the window too.
    qsizetype most = 0;
    for (QString &line : lines) {
        line.replace(Semicolon, QLatin1Char('\t'));
        most = qMax(most, line.count(QLatin1Char('\t')));
    }
    // The first line took part in the count, so the difference is never negative.
    const qsizetype missing = most - lines.first().count(QLatin1Char('\t'));
    if (missing > 0)
        lines.first() += QString(missing, QLatin1Char('\t'));
    if (headerLine)
        *headerLine = missing > 0 ? 1 : 0;
    return lines;
}

int insertOrdinationRows(LomBuf &doc, QStringList lines)
{
    // The line after "Ordination" goes with it. The minimum keeps the removal inside a list that
    // holds only that one line.
    if (!lines.isEmpty() && lines.first() == QStringLiteral("Ordination"))
        lines.remove(0, qMin<qsizetype>(2, lines.size()));
    if (lines.isEmpty())
        return 0;
    // Field 0 counts as a label too. With "Nr;A1;A2" three rows are appended, and the score line
    // "5;0.12;-0.3" writes "5", "0.12" and "-0.3" into them at column index 4.
    const QStringList labels = lines.first().split(Semicolon);
    const int k = int(labels.size());
    // Read before the insertion, so b is the index of the first appended row; afterwards the count
    // would already include the new rows.
    const int b = doc.kopfRowCount();
    doc.insertRows(KopfDataArea, b, k);
    for (int j = 0; j < k; ++j) {
        doc.setRowType(QLatin1Char('F'), KopfHeadArea, b + j);
        doc.setCellText({KopfHeadArea, b + j, 1}, labels.at(j));
    }
    const int columns = doc.columnCount();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Species scores may follow the block; their first fields are no column numbers.
        if (lines.at(i) == SpeciesScoresLine)
            break;
        const QStringList fields = lines.at(i).split(Semicolon);
        bool ok = false;
        const int p = fields.first().trimmed().toInt(&ok);
        // Column numbers in the file start at 1. A number outside the table is skipped like a
        // text, which keeps p - 1 a valid column below.
        if (!ok || p < 1 || p > columns)
            continue;
        // Fields beyond the labels have no row and are dropped; a shorter line leaves its
        // remaining cells unwritten.
        const int count = qMin(int(fields.size()), k);
        for (int j = 0; j < count; ++j)
            doc.setCellText({KopfDataArea, b + j, p - 1}, fields.at(j));
    }
    return k;
}

void insertSpeciesResults(LomBuf &doc, QStringList lines)
{
    if (lines.size() < 2)
        return;
    const QString caption = lines.at(1).split(Semicolon).value(1);
    QStringList texts;
    texts.reserve(lines.size() - 2);
    // A line without a second field gives an empty text instead of being left out, so that the
    // texts after it keep their position.
    for (qsizetype i = 2; i < lines.size(); ++i)
        texts.append(lines.at(i).split(Semicolon).value(1));
    RowResultOptions options;
    options.kind = QLatin1Char('a');
    options.fieldBits = ResultField::Categories;
    doc.setRowResults(options, caption, texts);
}

bool insertExternResults(LomBuf &doc, bool show, QWidget *parent)
{
    if (show) {
        const QStringList lines = readExternResults(doc);
        TableRequest request;
        request.title = tableWindowTitle(QStringLiteral("Externe Resultate"), doc.fileName());
        request.rowLabelColumn = -1;
        request.folder = doc.dialogFolder();
        QStringList shown = externResultTableLines(lines, &request.headerLine);
        // The request holds only a pointer to the list. It is declared before the window and
        // therefore outlives it.
        request.lines = &shown;
        std::unique_ptr<lomTable> window(openTableWindow(request, parent, true, ExternResultDialogName));
        return false;
    }
    // Nothing to insert is said: an absent result file or one without a first line (a file
    // that cannot be read the reader has named already).
    const QString path = externResultPath(doc);
    QStringList lines;
    const bool read = readTextLines(path, lines);
    const QFileInfo info(path);
    // exists() follows links and is false for a link whose target is gone; the link test keeps
    // that case out of this message.
    if (!read && !info.exists() && !info.isSymLink()) {
        showMessage(QStringLiteral("Die Resultatdatei „") + path
                        + QStringLiteral("“ existiert nicht: Es gibt keine Resultate einzusetzen.\nDie Tabelle ist unverändert."),
                    QString(), parent);
        return false;
    }
    if (!read)
        return false;
    if (lines.isEmpty() || lines.first().isEmpty()) {
        showMessage(QStringLiteral("Die Resultatdatei „") + path
                        + QStringLiteral("“ beginnt mit keinem Resultat (ihre erste Zeile ist leer): Es gibt keine Resultate "
                                         "einzusetzen.\nDie Tabelle ist unverändert."),
                    QString(), parent);
        return false;
    }
    const QString &first = lines.first();
    if (first == QStringLiteral("Arten"))
        insertSpeciesResults(doc, lines);
    else if (first == QStringLiteral("New"))
        notImplemented(QStringLiteral("mit neuen Daten überschreiben"));
    else
        insertOrdinationRows(doc, lines);
    return true;
}
