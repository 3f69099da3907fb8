// Exporting the result-table window's list (clipboard, text file, program table) and closing it.
#include "lomtable.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHideEvent>

#include <cerrno>

#include "clipboarddata.h"
#include "interaction.h"
#include "lomtablemodel.h"
#include "memoryshortage.h"
#include "messages.h"
#include "safefile.h"
#include "sharedconstants_base.h"
#include "textfiles.h"
#include "windowcommand.h"

namespace {

const QChar Tab = QLatin1Char('\t');

// The value part of a title cell "name: value": after the first ":", leading blanks removed.
QStringList titleParts(const QString &cell)
{
    const QStringList parts = cell.split(QLatin1Char(':'));
    QString value = parts.value(1);
    int start = 0;
    while (start < value.size() && value[start] == QLatin1Char(' '))
        ++start;
    return listOrThrow({parts.value(0), value.mid(start)});
}

QString askListPath(const QString &filter, const QString &folder)
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::SaveFile;
    request.caption = QStringLiteral("Liste speichern");
    request.directory = folder;
    request.filter = filter;
    return completeSavePath(interaction().chooseFiles(request).value(0), filter);
}

// Writes the list's file whole or not at all. A file that could not be written is reported
// and counts as not saved; a shortage of memory is told with what it left: the file of that
// name, where there was one, as it was, and the table, which a list never touches.
bool writeListFile(const QString &path, const QString &text)
{
    const bool existed = QFileInfo::exists(path);
    SafeFile file(path);
    if (file.open() && file.write(text.toUtf8()) && file.commit())
        return true;
    QString message = file.problem();
    if (file.reason() == fileErrorReason(ENOMEM))
        message += existed ? QStringLiteral("\nEine Datei dieses Namens ist geblieben, wie sie war. Die Tabelle ist "
                                            "unverändert.")
                           : QStringLiteral("\nDie Tabelle ist unverändert.");
    showMessage(message, QString());
    return false;
}

}   // namespace

QString resultListToProgramTable(const QList<QStringList> &rows)
{
    QList<QStringList> out;
    QStringList heads;
    bool firstBlock = true;
    int k = 0;
    for (const QStringList &row : rows) {
        const QString first = row.value(0);
        if (first.isEmpty()) {
            k = 0;
            firstBlock = false;
            continue;
        }
        if (k == 0) {
            const QStringList parts = titleParts(first);
            if (firstBlock) {
                out << listOrThrow({QStringLiteral("T"), parts[0], QString(), parts[1]});
                heads = row;
            } else if (!out.isEmpty()) {
                out[0] << parts[1];
            }
            k = 1;
        } else if (firstBlock) {
            for (int c = 1; c < row.size(); ++c) {
                out << listOrThrow<QString>(
                    {QStringLiteral("F"), first + QLatin1Char(' ') + heads.value(c), QString(), row[c]});
                ++k;
            }
        } else {
            // Values beyond the rows of the first block have no row to go to.
            for (int c = 1; c < row.size(); ++c, ++k) {
                if (k < out.size())
                    out[k] << row[c];
            }
        }
    }
    QStringList lines;
    for (const QStringList &row : out)
        lines << row.join(Tab);
    const int cells = std::max(3, out.isEmpty() ? 0 : int(out[0].size()));
    QStringList speciesRow = filledListOrThrow<QStringList>(cells);
    speciesRow[0] = QStringLiteral("A");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n') + speciesRow.join(Tab);
}

QString lomTable::listText() const
{
    return model_->listText();
}

bool lomTable::exportList(int mode)
{
    if (mode == ListToClipboard) {
        putTextOnClipboard(listText());
        return true;
    }
    if (mode == ListToTextFile) {
        const QString path = askListPath(SharedConstants::FileFilterText, saveFolder);
        if (path.isEmpty())
            return false;
        BusyCursor busy;
        // A list that could not be written counts as not saved, so that a changed list is not
        // lost by closing the window.
        return writeListFile(path, listText());
    }
    const QString tableText = resultListToProgramTable(model_->rowCells());
    const QString path = askListPath(SharedConstants::FileFilterTables, saveFolder);
    if (path.isEmpty())
        return false;
    BusyCursor busy;
    // The converted text is already in the program's table format.
    return writeListFile(path, tableText);
}

bool lomTable::askSaveList()
{
    if (!listChanged)
        return true;
    switch (askQuestion(QStringLiteral("Liste geändert."), QStringLiteral("Speichern?"))) {
    case AnswerYes:
        return exportList(ListToTextFile);
    case AnswerNo:
        return true;
    default:
        return false;
    }
}

void lomTable::onOkButtonClicked()
{
    result = 0;
    close();
}

void lomTable::onCancelButtonClicked()
{
    result = 1;
    setResult(QDialog::Rejected);
    close();
}

void lomTable::reject()
{
    // Escape goes the way of every other close, so a changed list is asked about.
    close();
}

void lomTable::hideEvent(QHideEvent *event)
{
    // A command that failed after it showed the window hides it again: its owner then opens a
    // window anew the next time instead of filling this one out of sight.
    if (!event->spontaneous() && openFlag)
        *openFlag = false;
    QDialog::hideEvent(event);
}

void lomTable::closeEvent(QCloseEvent *event)
{
    // A changed list that could not be asked about or saved for want of memory keeps the
    // window open, so that the list is not lost.
    bool closing = false;
    runWindowCommand(this, QStringLiteral("Schließen"), [&] {
        if (!askSaveList())
            return;
        // Hidden here, inside the boundary: Qt hides a closing window after this handler where
        // no failure is caught, and a close cut short there leaves the window for one still
        // closing, which no later close closes (nor quitting). Refused for want of memory,
        // the window stays open, and the next close closes it. done() ends a running modal
        // loop, which hiding alone would not.
        requireRoom(ClosingRoomBytes);
        QDialog::done(result == 0 ? QDialog::Accepted : QDialog::Rejected);
        closing = true;
        if (openFlag)
            *openFlag = false;
    });
    event->setAccepted(closing);
}
