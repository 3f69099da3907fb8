// Table-file commands: opening by mode, saving with backup, save as, export, the clip file and trimming.
#include "tablefilecommands.h"

#include <algorithm>

#include <QFileInfo>

#include "clipboarddata.h"
#include "filerequest.h"
#include "interaction.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomsettings.h"
#include "messages.h"
#include "safefile.h"
#include "sharedconstants_base.h"
#include "textfiles.h"
#include "textfunctions.h"

namespace {

const QString HistoryName = QStringLiteral("FileHistory");
const QString NewTableName = QStringLiteral("noName.tab");

// The one path the user picks in a file dialog; empty when cancelled.
QString askFileName(FileDialogRequest::Mode mode, const QString &caption, const QString &folder,
                    const QString &filter)
{
    FileDialogRequest request;
    request.mode = mode;
    request.caption = caption;
    request.directory = folder;
    request.filter = filter;
    const QStringList chosen = interaction().chooseFiles(request);
    return chosen.isEmpty() ? QString() : chosen.first();
}

void enterHistory(lomSettings *settings, const QString &name)
{
    if (settings)
        settings->addToHistory(HistoryName, name);
}

// Save as (tableForm) or export: asks for a name when none is given, writes the table
// and, for the table form, renames the document and enters the name into the recent files.
bool saveAs(LomBuf *doc, lomSettings *settings, FileRequest *req, bool tableForm)
{
    if (!req->clipboard && req->name.isEmpty()) {
        const QString &filter = tableForm ? SharedConstants::FileFilterTables : SharedConstants::FileFilterText;
        req->name = completeSavePath(
            askFileName(FileDialogRequest::SaveFile,
                        tableForm ? QStringLiteral("Tabelle speichern") : QStringLiteral("Tabelle exportieren"),
                        doc->dialogFolder(), filter),
            filter);
    }
    if (req->clipboard)
        return doc->writeFile(req);
    if (req->name.isEmpty())
        return false;
    if (!doc->writeFile(req))
        return false;
    if (tableForm) {
        doc->setFileName(req->name);
        enterHistory(settings, req->name);
    }
    return true;
}

// Names the clip file in the request once the clipboard's text is in it. The clip file is
// the program's own, written in UTF-8 whatever encoding the dialog shows: it is read so.
void takeClipboard(lomSettings *settings, FileRequest *req)
{
    if (!settings || !writeClipFile(settings->getClipPath()))
        return;
    req->name = settings->getClipPath();
    req->encoding = TextEncoding::Utf8;
}

}   // namespace

QString backupPath(const QString &path)
{
    // The '.' is looked for in the file name only: a dot in a folder name must not send
    // the backup into another folder under the name of another table's backup.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString folder = path.left(slash + 1);
    return folder + baseName(path.mid(slash + 1)) + QStringLiteral(".~ta");
}

bool writeClipFile(const QString &path)
{
    const QString text = clipboardText();
    SafeFile file(path);
    if (!(file.open() && file.write(text.toUtf8()) && file.commit())) {
        showMessage(withReason(QStringLiteral("kann Datei ") + path + QStringLiteral(" nicht öffnen"), file.reason()),
                    QString());
        return false;
    }
    return true;
}

bool openTableFileChecked(LomBuf *doc, lomSettings *settings, FileRequest *req, bool *readOk)
{
    bool dummy = false;
    bool &read = readOk ? *readOk : dummy;
    read = false;
    switch (req->mode) {
    case OpenTemplate:
        req->name = settings ? settings->getTemplatePath() : QString();
        req->mode = OpenTable;
        read = doc->readFile(req);
        return true;
    case OpenTable:
    case ImportLines:
    case ImportTransposed:
    case ImportLongList: {
        const bool import = req->mode != OpenTable;
        // The dialogs start in the folder of the table they replace.
        const QString folder = doc->dialogFolder();
        if (req->severalFiles)
            return convertTableFiles(import ? QLatin1Char('I') : QLatin1Char('O'), req, settings, folder);
        if (req->clipboard) {
            takeClipboard(settings, req);
        } else if (req->name.isEmpty()) {
            req->name = import ? askFileName(FileDialogRequest::OpenFile, QStringLiteral("Datei öffnen"), folder,
                                             SharedConstants::FileFilterTextCsv)
                               : askFileName(FileDialogRequest::OpenFile, QStringLiteral("Tabelle öffnen"), folder,
                                             SharedConstants::FileFilterTablesBackups);
        }
        if (req->name.isEmpty())
            return false;
        read = doc->readFile(req);
        // A file that was not read leaves the table, and its name, as they were.
        if (read)
            enterHistory(settings, doc->fileName());
        return true;
    }
    case OpenNamed:
        req->mode = OpenTable;
        read = doc->readFile(req);
        // A file that was not read leaves the table, and its name, as they were.
        if (read)
            enterHistory(settings, doc->fileName());
        return true;
    case OpenRecent:
    case OpenRecent + 1:
    case OpenRecent + 2:
        req->name = settings ? settings->getHistoryItem(HistoryName, req->mode - OpenRecent) : QString();
        // A recent-file slot that names no file opens nothing; reading the empty name would
        // throw the open table away for an empty one.
        if (req->name.isEmpty())
            return false;
        req->mode = OpenTable;
        read = doc->readFile(req);
        // A file that was not read leaves the table, and its name, as they were.
        if (read)
            enterHistory(settings, doc->fileName());
        return true;
    case OpenLineByLine:
        if (req->clipboard)
            takeClipboard(settings, req);
        else if (req->name.isEmpty())
            req->name = askFileName(FileDialogRequest::OpenFile, QStringLiteral("Tabelle öffnen"),
                                    doc->dialogFolder(), SharedConstants::FileFilterTablesBackups);
        // A cancelled dialog leaves the table as it was: answering true would let the
        // window treat the unsaved table as freshly loaded and forget its changes.
        if (req->name.isEmpty())
            return false;
        read = doc->readTable(req);
        if (read)
            enterHistory(settings, doc->fileName());
        return true;
    default:
        req->mode = OpenTable;
        read = doc->readFile(req);
        return true;
    }
}

bool openTableFile(LomBuf *doc, lomSettings *settings, FileRequest *req)
{
    return openTableFileChecked(doc, settings, req, nullptr);
}

bool saveTableFile(LomBuf *doc, lomSettings *settings, FileRequest *req)
{
    req->trim = true;
    switch (req->mode) {
    case SaveOwnPath:
        if (doc->fileName() != NewTableName) {
            req->name = doc->fileName();
            req->mode = SaveAs;
            return doc->writeFile(req, backupPath(doc->fileName()));
        }
        [[fallthrough]];
    case SaveAs:
    case ExportTable:
        req->mode = SaveAs;
        if (req->severalFiles)
            return convertTableFiles(QLatin1Char('S'), req, settings, doc->dialogFolder());
        return saveAs(doc, settings, req, true);
    case SaveTemplate:
        req->name = settings ? settings->getTemplatePath() : QString();
        req->mode = SaveAs;
        if (req->name.isEmpty())
            return false;
        return doc->writeFile(req);
    default:
        if (req->severalFiles)
            return convertTableFiles(QLatin1Char('E'), req, settings, doc->dialogFolder());
        return saveAs(doc, settings, req, false);
    }
}

void LomBufInterface::trimTable()
{
    const BusyCursor busy;
    buf->trimToExtent(buf->getUsedExtent());
}

QString LomBufInterface::importSummary(int form) const
{
    // A part the file gave nothing to holds the one empty row every table keeps.
    const auto rowsOf = [this](QChar part) {
        const bool kopf = part == QLatin1Char('k');
        const int rows = kopf ? buf->kopfRowCount() : buf->artRowCount();
        const int area = kopf ? KopfHeadArea : ArtHeadArea;
        bool filled = false;
        buf->forEachFilledCell(area + 1, 0, [&filled](int, const QString &) { filled = true; });
        const bool blank = rows == 1 && !filled && buf->getCellText(RlomCell{area, 0, 1}).trimmed().isEmpty();
        return blank ? 0 : rows;
    };
    const auto counted = [](int n, const QString &one, const QString &many) {
        return (n == 0 ? QStringLiteral("keine") : QString::number(n)) + QLatin1Char(' ') + (n == 1 ? one : many);
    };
    const int kopf = rowsOf(QLatin1Char('k'));
    const int art = rowsOf(QLatin1Char('a'));
    QString text = QStringLiteral("Importiert: ") + counted(kopf, QStringLiteral("Kopfzeile"), QStringLiteral("Kopfzeilen"))
                   + QStringLiteral(" und ") + counted(art, QStringLiteral("Artzeile"), QStringLiteral("Artzeilen"))
                   + QLatin1Char('.');
    if (form == ImportLines || form == ImportTransposed) {
        if (art == 0)
            text += QStringLiteral("\nKeine Zeile beginnt mit einem Namen, den die Artenliste kennt: "
                                   "alle Zeilen sind Kopfzeilen.");
        else if (kopf > 0)
            text += QStringLiteral("\nDie Artzeilen beginnen bei «") + buf->getCellText(RlomCell{ArtHeadArea, 0, 1})
                    + QStringLiteral("», dem ersten Namen, den die Artenliste kennt; die Zeilen davor sind Kopfzeilen.");
    } else if (form == OpenLineByLine && art == 0) {
        text += QStringLiteral("\nKeine Zeile hat den Zeilentyp A oder K: alle Zeilen sind Kopfzeilen.");
    } else if (form == ImportLongList && art == 0) {
        text += QStringLiteral("\nKeine Zeile nennt eine Art: ist die Spalte der Artnamen gewählt?");
    } else if (form == ImportLongList && buf->importRepeats().count > 0) {
        const LomBuf::RepeatedEntries &repeats = buf->importRepeats();
        const int more = repeats.count - int(repeats.first.size());
        text += (repeats.count == 1 ? QStringLiteral("\nEine Art steht in einer Aufnahme mehr als einmal; ihre Werte "
                                                     "stehen durch Komma getrennt in einer Zelle:\n")
                                    : QStringLiteral("\n%1 Arten stehen in einer Aufnahme mehr als einmal; ihre Werte "
                                                     "stehen durch Komma getrennt in einer Zelle:\n")
                                          .arg(repeats.count))
                + repeats.first.join(QLatin1Char('\n'))
                + (more > 0 ? QStringLiteral("\nund %1 weitere").arg(more) : QString());
    }
    return text;
}
