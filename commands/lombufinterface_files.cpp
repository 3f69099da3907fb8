// Table-file commands: opening by mode, saving with backup, save as, export, the clip file and trimming.
#include "tablefilecommands.h"

#include <algorithm>
#include <functional>
#include <new>

#include <QFileInfo>

#include "clipboarddata.h"
#include "filerequest.h"
#include "interaction.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomsettings.h"
#include "memoryrefusal.h"
#include "messages.h"
#include "safefile.h"
#include "sharedconstants_base.h"
#include "textbytes.h"
#include "textfiles.h"
#include "freedmemory.h"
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

// Writes the bytes into the clip file; false, after a message, when the file cannot be written.
bool writeClipBytes(const QString &path, const QByteArray &bytes)
{
    SafeFile file(path);
    if (!(file.open() && file.write(bytes) && file.commit())) {
        showMessage(withReason(QStringLiteral("kann Datei ") + path + QStringLiteral(" nicht öffnen"), file.reason()),
                    QString());
        return false;
    }
    return true;
}

// What the clipboard's text tells before it is read, in the clipboard's words: the clip file
// it goes through is the program's own, and its path would tell the user nothing.
const QString NoClipboardText = QStringLiteral("Die Zwischenablage enthält keinen Text.");
const QString ClipboardNotText =
    QStringLiteral("Der Text der Zwischenablage enthält Null-Zeichen; er ist keine Tabelle und wird nicht gelesen.");
const QString ClipboardShortOfMemory = QStringLiteral(
    "Der Arbeitsspeicher reicht nicht, um den Text der Zwischenablage zu lesen. Er wird nicht gelesen, die "
    "Tabelle ist unverändert.");

QString clipboardCutMessage(const QString &text)
{
    return QStringLiteral("Der Text der Zwischenablage endet mitten in einem Zeichen (Zeile ")
           + QString::number(text.count(QLatin1Char('\n')) + 1)
           + QStringLiteral("), er ist wohl abgeschnitten. Das unvollständige Zeichen wird als „\uFFFD“ gelesen.");
}

QString clipboardTooLargeMessage(qint64 size, qint64 limit)
{
    return QStringLiteral("Der Text der Zwischenablage ist zu groß (") + fileSizeText(size)
           + QStringLiteral("); LOMARIX liest Text bis ") + fileSizeText(limit)
           + QStringLiteral(". Er wird nicht gelesen.");
}

// Whether the text holds nothing but blanks and line ends: a clipboard that holds a picture,
// or nothing, gives no text at all.
bool holdsNoText(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

// Puts the clipboard's text into the clip file and names it in the request, or tells in the
// clipboard's words why it is not read: no text, NUL characters (which no text holds), more
// than a reader takes. A text cut inside its last character (half a pair of surrogates) has
// that character read as U+FFFD, as a file cut so, and the user is told. The clip file is the
// program's own, written in UTF-8 whatever encoding the dialog shows: it is read so.
bool takeClipboard(lomSettings *settings, FileRequest *req)
{
    if (!settings)
        return false;
    QString text = clipboardText();
    if (holdsNoText(text)) {
        showMessage(NoClipboardText, QString());
        return false;
    }
    if (text.contains(QChar(0))) {
        showMessage(ClipboardNotText, QString());
        return false;
    }
    const bool cut = text.back().isHighSurrogate();
    if (cut)
        text.back() = QChar(QChar::ReplacementCharacter);
    QByteArray bytes = text.toUtf8();
    const qint64 limit = readLimit(FileKind::Data);
    if (bytes.size() > limit) {
        showMessage(clipboardTooLargeMessage(bytes.size(), limit), QString());
        return false;
    }
    if (cut)
        showMessage(clipboardCutMessage(text), QString());
    text = QString();
    if (!writeClipBytes(settings->getClipPath(), bytes))
        return false;
    req->name = settings->getClipPath();
    req->encoding = TextEncoding::Utf8;
    return true;
}

// Takes the clipboard's text and reads it with `read` into the document, which is left as it
// was when that fails. Memory that runs out meanwhile is told as the clipboard's, once, and
// the request notes it; inside a command that cannot go on without what it reads, it is
// passed on to that command.
template <typename Read>
bool readClipboard(lomSettings *settings, FileRequest *req, Read &&read)
{
    if (shortagesThrown())
        return takeClipboard(settings, req) && read();
    try {
        const ShortagesThrown thrown;
        return takeClipboard(settings, req) && read();
    } catch (const std::bad_alloc &) {
        // What was read went with the reading; the heap's reserve is made again for the
        // message and the window's next paint.
        keepHeapReserve();
        req->name.clear();
        req->outOfMemory = true;
        noteShortageTold();
        showMessage(ClipboardShortOfMemory, QString());
        return false;
    }
}

// Reads the clipboard's text (with the request's clipboard flag) or the named file, asked for
// with `ask` when no name is given, by `reader` into the document, and enters the table's name
// into the recent files once it is read. False when nothing was taken to be read (the dialog
// cancelled, a clipboard without text): the table is then as it was.
bool readChosen(LomBuf *doc, lomSettings *settings, FileRequest *req, bool &read,
                bool (LomBuf::*reader)(FileRequest *), const std::function<QString()> &ask)
{
    bool taken = true;
    if (req->clipboard) {
        taken = false;
        read = readClipboard(settings, req, [&] {
            taken = true;
            return (doc->*reader)(req);
        });
    } else {
        if (req->name.isEmpty())
            req->name = ask();
        taken = !req->name.isEmpty();
        if (taken)
            read = (doc->*reader)(req);
    }
    // A file that was not read leaves the table, and its name, as they were.
    if (read)
        enterHistory(settings, doc->fileName());
    return taken;
}

}   // namespace

FileRequest tableFileRequest(int mode)
{
    FileRequest request;
    request.mode = mode;
    request.delimiter = QStringLiteral("\t");
    request.qualifier.clear();
    request.encoding = TextEncoding::Utf8;
    request.trim = true;
    return request;
}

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
    return writeClipBytes(path, clipboardText().toUtf8());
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
            return convertTableFiles(import ? QLatin1Char('I') : QLatin1Char('O'), req, settings, folder,
                                     doc->artDb());
        return readChosen(doc, settings, req, read, &LomBuf::readFile, [&] {
            return import ? askFileName(FileDialogRequest::OpenFile, QStringLiteral("Datei öffnen"), folder,
                                        SharedConstants::FileFilterTextCsv)
                          : askFileName(FileDialogRequest::OpenFile, QStringLiteral("Tabelle öffnen"), folder,
                                        SharedConstants::FileFilterTablesBackups);
        });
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
    case OpenLineByLine: {
        // Several files are each read line by line and saved as a table beside it, as the
        // imports convert theirs; none replaces the open table.
        const QString folder = doc->dialogFolder();
        if (req->severalFiles)
            return convertTableFiles(QLatin1Char('I'), req, settings, folder, doc->artDb());
        // A cancelled dialog leaves the table as it was: answering true would let the
        // window treat the unsaved table as freshly loaded and forget its changes.
        return readChosen(doc, settings, req, read, &LomBuf::readTable, [&] {
            return askFileName(FileDialogRequest::OpenFile, QStringLiteral("Tabelle öffnen"), folder,
                               SharedConstants::FileFilterTablesBackups);
        });
    }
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
            return convertTableFiles(QLatin1Char('S'), req, settings, doc->dialogFolder(), doc->artDb());
        return saveAs(doc, settings, req, true);
    case SaveTemplate:
        req->name = settings ? settings->getTemplatePath() : QString();
        req->mode = SaveAs;
        if (req->name.isEmpty())
            return false;
        return doc->writeFile(req);
    default:
        if (req->severalFiles)
            return convertTableFiles(QLatin1Char('E'), req, settings, doc->dialogFolder(), doc->artDb());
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
