// Writing the command, data and start-script files that the external statistics program reads.
#include "externfiles.h"
#include "checkedlists.h"

#include "coverreading.h"
#include "lombuf.h"
#include "lomsettings.h"
#include "memoryshortage.h"
#include "messages.h"
#include "numbertext.h"
#include "safefile.h"
#include "speciesanalysis.h"
#include "textfiles.h"

#include <QDir>

namespace {

// Field and line separators of the exchange files; exchangeField removes both from table texts.
const QString Semicolon = QStringLiteral(";");
const QChar LineFeed = QLatin1Char('\n');

// A table text as one field of an exchange file: the format knows no quoting, so a ';'
// becomes ',' and a line break a blank, which keeps every later field in its place.
QString exchangeField(QString text)
{
    // Each character is replaced by one other, so a Windows line break becomes two blanks: "A;B",
    // line break, "C" gives "A,B  C".
    text.replace(QLatin1Char(';'), QLatin1Char(','));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(LineFeed, QLatin1Char(' '));
    return text;
}

// One exchange file: its name in the exchange folder and its text.
struct ExchangeFile {
    // Without the folder, which externDataPath adds when the file is written.
    QString name;
    QString text;
};

// Writes the exchange files of one call as a set, creating the exchange folder when it is
// missing: either all of them are new or the old ones stay, so that the external program
// never reads a new command with data of an earlier call. The report's problem says why
// they were not written.
void writeExchangeFiles(const lomSettings *settings, const QList<ExchangeFile> &exchange, ExchangeReport &report)
{
    // The message below names the first file, so the list must not be empty there.
    if (exchange.isEmpty())
        return;
    QList<FileContent> files;
    for (const ExchangeFile &file : exchange)
        files.append({externDataPath(settings, file.name), file.text.toUtf8()});
    // Prepared before anything is tried: without settings this message is reported as it stands,
    // and writeFilesTogether gets it to fill in a reason of its own.
    QString problem = notWrittenMessage(exchange.first().name);
    if (settings) {
        // mkpath also succeeds when the folder exists already, so it can run before every call.
        QDir().mkpath(settings->appDir + QStringLiteral("/RData"));
        if (writeFilesTogether(files, &problem))
            return;
    }
    // Reached only when nothing was written; after a success the problem stays as the report was
    // created. The added sentence about the whole set makes sense only for more than one file.
    report.problem = problem + (exchange.size() > 1 ? QStringLiteral("\nKeine der Dateien für das Statistikprogramm wurde geändert.") : QString());
}

// Adds the invalid cover entries of one species file to the report when there are any.
void addInvalidCovers(ExchangeReport &report, int invalid)
{
    if (invalid > 0)
        report.invalidCovers.append(invalid);
}

// Writes data file n when there is a text for it.
ExchangeReport writeDataFile(const LomBuf &doc, const std::optional<QString> &text, int n)
{
    // Without a text nothing is written and the report comes back as created, with no problem set.
    ExchangeReport report;
    if (text)
        writeExchangeFiles(doc.settings(), {{externDataFileName(n), *text}}, report);
    return report;
}

// The row-wise text "nr;1;...;N" and the given lines, turned column-wise.
QString columnWise(int columns, const QStringList &rows)
{
    // The head line turns into the first column, the relevé numbers. With two columns and the row
    // "pH;5;6" the result has the lines "nr;pH", "1;5" and "2;6".
    QString head = QStringLiteral("nr");
    for (int c = 1; c <= columns; ++c)
        head += Semicolon + QString::number(c);
    QStringList all = listOrThrow<QString>({head});
    all += rows;
    return LomBuf::transposeText(all.join(LineFeed), Semicolon);
}

// The data cells of a header row, exactly `columns` of them.
QStringList headerRowFields(const LomBuf &doc, int row, int columns)
{
    QStringList cells;
    cells.reserve(columns);
    const QStringList source = doc.rowCells(KopfDataArea, row);
    // A short row is filled up with empty fields and a long one cut, so that every row has as many
    // fields as the head line of columnWise.
    for (int c = 0; c < columns; ++c)
        cells.append(exchangeField(source.value(c)));
    return cells;
}

// The text as an R string literal: in double quotes, with backslashes, double quotes and
// line breaks escaped, so that any folder name reaches R unchanged.
QString rStringLiteral(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += QLatin1Char('"');
    // Going character by character keeps the backslashes added here from being escaped again, as
    // successive replacements over the whole text could do. The folder C:\Lom comes out as
    // "C:\\Lom", quotes included.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': escaped += QStringLiteral("\\\\"); break;
        case '"': escaped += QStringLiteral("\\\""); break;
        case '\n': escaped += QStringLiteral("\\n"); break;
        case '\r': escaped += QStringLiteral("\\r"); break;
        case '\t': escaped += QStringLiteral("\\t"); break;
        default: escaped += c; break;
        }
    }
    escaped += QLatin1Char('"');
    return escaped;
}

}   // namespace

// Null settings must be accepted, because writeExchangeFiles builds the paths before it tests the
// settings; such a path is then not used.
QString externDataPath(const lomSettings *settings, const QString &name)
{
    return (settings ? settings->appDir : QString()) + QStringLiteral("/RData/") + name;
}

QString externDataFileName(int n)
{
    return QStringLiteral("LomDat") + QString::number(n) + QStringLiteral(".$sp");
}

std::optional<QString> externVectorText(const LomBuf &doc, int headerRow)
{
    // This also catches the -1 of a vector list in which nothing was chosen.
    if (headerRow < 0 || headerRow >= doc.kopfRowCount())
        return std::nullopt;
    const int columns = doc.columnCount();
    const QString label = exchangeField(doc.getRowLabels(QLatin1Char('k')).value(headerRow));
    const QStringList row = listOrThrow<QString>({label + Semicolon + headerRowFields(doc, headerRow, columns).join(Semicolon)});
    return columnWise(columns, row);
}

// `what` selects the layout: 'a' writes the covers of the chosen species rows, 'k' the cells of
// the chosen header rows, 'g' one column "Gruppe" made from the chosen header rows. Only an empty
// selection gives no text; one of zeros alone still gives a text with the number column.
std::optional<QString> externMatrixText(const LomBuf &doc, quint32 checkOptions, QChar what, const QString &selection,
                                        int *invalidCount)
{
    if (selection.isEmpty())
        return std::nullopt;
    const bool species = what == QLatin1Char('a');
    const int rowCount = species ? doc.artRowCount() : doc.kopfRowCount();
    // The length of the first species row sets the width for all species rows; the header layouts
    // use the table's column count.
    const int columns = species ? doc.rowLength(ArtDataArea, 0)
                                : doc.columnCount();
    const QStringList labels = doc.getRowLabels(species ? QLatin1Char('a') : QLatin1Char('k'));
    QStringList rows;
    if (what == QLatin1Char('g')) {
        // One group name per relevé, built up over the chosen rows: a row "A", "B" followed by a
        // row "1", "2" gives "A.1" and "B.2".
        QStringList groups = filledListOrThrow<QStringList>(columns);
        for (int r = 0; r < rowCount && r < selection.size(); ++r) {
            if (selection.at(r) == QLatin1Char('0'))
                continue;
            const QStringList cells = headerRowFields(doc, r, columns);
            for (int c = 0; c < columns; ++c) {
                // No dot is put before the first part, nor after leading empty cells: empty then
                // "x" gives "x", but "x" then empty gives "x.".
                if (!groups[c].isEmpty())
                    groups[c] += QLatin1Char('.');
                groups[c] += cells.at(c);
            }
        }
        rows.append(QStringLiteral("Gruppe") + Semicolon + groups.join(Semicolon));
    } else {
        // One reader serves all rows, so that its count of invalid entries covers the whole file.
        // Header cells are copied as text and do not pass through it.
        SpeciesCoverReader reader(doc, (checkOptions & CheckNaAsTrace) != 0);
        for (int r = 0; r < rowCount && r < selection.size(); ++r) {
            if (selection.at(r) == QLatin1Char('0'))
                continue;
            QStringList fields = listOrThrow<QString>({exchangeField(labels.value(r))});
            if (species) {
                const QStringList cells = doc.rowCells(ArtDataArea, r);
                for (int c = 0; c < columns; ++c)
                    fields.append(formatNumber(reader.cover(cells.value(c))));
            } else {
                fields += headerRowFields(doc, r, columns);
            }
            rows.append(fields.join(Semicolon));
        }
        // Added to the caller's number, not stored over it, so the caller has to start it at a
        // definite value.
        if (invalidCount)
            *invalidCount += reader.invalid;
    }
    return columnWise(columns, rows);
}

QString externChoiceText(int index)
{
    return QStringLiteral("Wert\n") + QString::number(index);
}

QString externValueText(double x)
{
    // Six significant digits, with a decimal point in any locale: 0.05 stays "0.05", while 1234567
    // becomes "1.23457e+06".
    return QStringLiteral("Wert\n") + QString::number(x, 'g', 6);
}

QString externListText(const QString &text)
{
    // The items become the fields of one data line under generated heads: "a,b" gives "L0;L1" and
    // "a;b". Blanks around an item are kept, and an empty text still counts as one empty item.
    const QStringList items = text.split(QLatin1Char(','));
    QStringList heads;
    for (int i = 0; i < items.size(); ++i)
        heads.append(QStringLiteral("L") + QString::number(i));
    return heads.join(Semicolon) + LineFeed + items.join(Semicolon);
}

ExchangeReport writeExternVector(const LomBuf &doc, int headerRow, int n)
{
    return writeDataFile(doc, externVectorText(doc, headerRow), n);
}

ExchangeReport writeExternMatrix(const LomBuf &doc, quint32 checkOptions, QChar what, const QString &selection, int n)
{
    int invalid = 0;
    const std::optional<QString> text = externMatrixText(doc, checkOptions, what, selection, &invalid);
    ExchangeReport report = writeDataFile(doc, text, n);
    // The count is added whether or not the file could be written, so the caller can report both.
    addInvalidCovers(report, invalid);
    return report;
}

ExchangeReport writeExternChoice(const LomBuf &doc, int index, int n)
{
    return writeDataFile(doc, externChoiceText(index), n);
}

ExchangeReport writeExternValue(const LomBuf &doc, double x, int n)
{
    return writeDataFile(doc, externValueText(x), n);
}

ExchangeReport writeExternList(const LomBuf &doc, const QString &text, int n)
{
    return writeDataFile(doc, externListText(text), n);
}

// `values` is a copy, so taking the command and extra text from the row does not change the
// caller's answers. The row must be the one the answers were asked for, as the slots are counted
// anew from it.
ExchangeReport writeExternFiles(LomBuf &doc, quint32 checkOptions, const QStringList &row, ExternCallValues values)
{
    QStringList cells = externCallCells(row);
    if (!cells.isEmpty())
        values.command = cells.takeFirst();
    if (!cells.isEmpty())
        values.extraText = cells.takeFirst();
    // The command file comes first, so its name is the one in the message when the set cannot be
    // written.
    QList<ExchangeFile> files = listOrThrow<ExchangeFile>({{QStringLiteral("LomCmd.$sp"), values.command}});
    ExchangeReport report;

    ExternSlotCounter counter;
    int n = 1;
    while (cells.size() >= 2) {
        const QString kind = cells.at(1);
        cells.remove(0, 2);
        const int k = counter.slotFor(kind);
        // Pairs without a slot take no file number either. The -2 of "Ord" passes, and its branch
        // below must not index an array with k.
        if (k == -1 || k == -3)
            continue;
        std::optional<QString> text;
        int invalid = 0;
        if (kind == ExternParamKind::Vector)
            text = externVectorText(doc, values.vectorRows[k]);
        else if (kind == ExternParamKind::Matrix)
            text = externMatrixText(doc, checkOptions, QLatin1Char('k'), values.matrixSelections[k]);
        else if (kind == ExternParamKind::Species)
            text = externMatrixText(doc, checkOptions, QLatin1Char('a'), values.matrixSelections[k], &invalid);
        else if (kind == ExternParamKind::Categories)
            text = externMatrixText(doc, checkOptions, QLatin1Char('g'), values.matrixSelections[k]);
        else if (kind == ExternParamKind::WholeTable)
            text = externMatrixText(doc, checkOptions, QLatin1Char('a'), QString(doc.artRowCount(), QLatin1Char('1')),
                                    &invalid);
        else if (kind == ExternParamKind::Choice)
            text = externChoiceText(values.choiceIndexes[k]);
        else if (kind == ExternParamKind::Value)
            text = externValueText(values.values[k]);
        else if (kind == ExternParamKind::List)
            text = externListText(values.listTexts[k]);
        if (text)
            files.append({externDataFileName(n), *text});
        addInvalidCovers(report, invalid);
        // The number goes up even when a parameter gave no text, so later files keep the number of
        // their parameter: with no row chosen for a first "Vektor", a following "Wert" is still
        // written as number 2.
        ++n;
    }
    // Written only after all texts are built, so that the command and its data are replaced as one
    // set.
    writeExchangeFiles(doc.settings(), files, report);
    return report;
}

QString startScriptText(QStringList templateLines, const QString &appDir)
{
    // The indexes 1 and 3 are assigned below, so StartScriptTemplateLines must be at least 4.
    if (templateLines.size() < StartScriptTemplateLines)
        return QString();
    // The folder is inserted as an R literal, quotes included; the template lines other than these
    // two pass unchanged.
    templateLines[1] = QStringLiteral("sourcedir <- ") + rStringLiteral(appDir + QStringLiteral("/RCode"));
    templateLines[3] = QStringLiteral("workdir <- ") + rStringLiteral(appDir + QStringLiteral("/RData"));
    return templateLines.join(LineFeed);
}

bool writeStartScript(const lomSettings &settings)
{
    const QString templatePath = settings.appDir + QStringLiteral("/RCode/startLomarix.txt");
    const QStringList lines = readTextLines(templatePath, FileKind::Program);
    // The script replaces lines 2 and 4: a shorter template is no template of ours.
    if (lines.size() < StartScriptTemplateLines) {
        showMessage(templatePath + QStringLiteral(" nicht gefunden"), QString());
        return false;
    }
    const QString scriptPath = settings.appDir + QStringLiteral("/RCode/startLomarix.R");
    // Any answer but AnswerYes counts as not written and ends without the closing message.
    if (writeTextFile(scriptPath, startScriptText(lines, settings.appDir), false) != AnswerYes)
        return false;
    showMessage(QStringLiteral("Die Datei für den LOMARIX-Start in R ist geschrieben:\n\n") + scriptPath,
                QString());
    return true;
}
