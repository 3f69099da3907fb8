// Table-file commands: opening by mode, saving with backup, save as, export, the clip file and trimming.
#include "tablefilecommands.h"

#include <algorithm>
#include <cstdio>

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringConverter>
#include <QTemporaryFile>
#include <QTextStream>

#include "filerequest.h"
#include "fileprompts.h"
#include "interaction.h"
#include "lombuf.h"
#include "lombufinterface.h"
#include "lomsettings.h"
#include "messages.h"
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

void tellNotWritten(const QString &path)
{
    tellFileProblem(QStringLiteral("Fehler: ich konnte Datei ") + path + QStringLiteral(" nicht schreiben."));
}

// Moves the file over the target, replacing it in one step where the system allows.
bool moveOver(const QString &from, const QString &to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    // Systems whose rename does not replace: take the target away first.
    return QFile::exists(to) && QFile::remove(to) && QFile::rename(from, to);
}

// Writes the document to the request's file through a temporary file beside it, so that
// the file as it was stays whole until the new one is written completely. With a backup
// path, the old file becomes the backup (any older backup is dropped) just before the
// new one takes its place. False, after a message, when the new file could not be written;
// the old file and backup are then as they were.
bool writeReplacing(LomBuf *doc, FileRequest *req, const QString &backup)
{
    const QString target = req->name;
    const QFileInfo info(target);
    // Named after the target (cut short, so that a name near the system's limit still
    // leaves room), so that a message about it tells which table it was for.
    QTemporaryFile temp(info.absolutePath() + QLatin1Char('/') + info.fileName().left(100) + QStringLiteral(".XXXXXX"));
    if (info.isDir() || !temp.open()) {
        tellNotWritten(target);
        return false;
    }
    temp.close();
    req->name = temp.fileName();
    const bool written = doc->writeFile(req);
    req->name = target;
    if (!written)
        return false;

    const QFileDevice::Permissions permissions =
        info.exists() ? QFile::permissions(target)
                      : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                            | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile::setPermissions(temp.fileName(), permissions);

    bool keptAsBackup = false;
    if (!backup.isEmpty() && QFileInfo(backup).absoluteFilePath() != info.absoluteFilePath()) {
        // Failing to drop the old backup or to keep the old file as backup does not stop
        // the save; the old file is then simply replaced.
        QFile::remove(backup);
        keptAsBackup = info.exists() && QFile::rename(target, backup);
    }
    if (!moveOver(temp.fileName(), target)) {
        if (keptAsBackup)
            QFile::rename(backup, target);
        tellNotWritten(target);
        return false;
    }
    temp.setAutoRemove(false);
    return true;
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
                        QFileInfo(doc->fileName).absolutePath(), filter),
            filter);
    }
    if (req->clipboard)
        return doc->writeFile(req);
    if (req->name.isEmpty())
        return false;
    if (!writeReplacing(doc, req, QString()))
        return false;
    if (tableForm) {
        doc->fileName = req->name;
        enterHistory(settings, req->name);
    }
    return true;
}

} // namespace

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
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        showMessage(QStringLiteral("kann Datei ") + path + QStringLiteral(" nicht öffnen"), QString());
        return false;
    }
    const QClipboard *clipboard = QGuiApplication::clipboard();
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::Utf8);
    stream << (clipboard ? clipboard->text(QClipboard::Clipboard) : QString());
    stream.flush();
    file.close();
    if (stream.status() != QTextStream::Ok || file.error() != QFileDevice::NoError) {
        showMessage(QStringLiteral("kann Datei ") + path + QStringLiteral(" nicht öffnen"), QString());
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
    case 2:
        req->name = settings ? settings->getTemplatePath() : QString();
        req->mode = 3;
        read = doc->readFile(req);
        return true;
    case 3:
    case 9:
    case 10:
    case 11: {
        const bool import = req->mode != 3;
        if (req->severalFiles)
            return convertTableFiles(import ? QLatin1Char('I') : QLatin1Char('O'), req, settings);
        if (req->clipboard) {
            if (settings && writeClipFile(settings->getClipPath()))
                req->name = settings->getClipPath();
        } else if (req->name.isEmpty()) {
            req->name = import ? askFileName(FileDialogRequest::OpenFile, QStringLiteral("Datei öffnen"), QString(),
                                             SharedConstants::FileFilterTextCsv)
                               : askFileName(FileDialogRequest::OpenFile, QStringLiteral("Tabelle öffnen"), QString(),
                                             SharedConstants::FileFilterTablesBackups);
        }
        if (req->name.isEmpty())
            return false;
        read = doc->readFile(req);
        enterHistory(settings, doc->fileName);
        return true;
    }
    case 4:
        req->mode = 3;
        read = doc->readFile(req);
        enterHistory(settings, doc->fileName);
        return true;
    case 5:
    case 6:
    case 7:
        req->name = settings ? settings->getHistoryItem(HistoryName, req->mode - 5) : QString();
        req->mode = 3;
        read = doc->readFile(req);
        enterHistory(settings, doc->fileName);
        return true;
    case 8:
        if (req->name.isEmpty())
            req->name = askFileName(FileDialogRequest::OpenFile, QStringLiteral("Tabelle öffnen"), QString(),
                                    SharedConstants::FileFilterTablesBackups);
        // A cancelled dialog leaves the table as it was: answering true would let the
        // window treat the unsaved table as freshly loaded and forget its changes.
        if (req->name.isEmpty())
            return false;
        read = doc->readTable(req);
        enterHistory(settings, doc->fileName);
        return true;
    default:
        req->mode = 3;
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
    case 1:
        if (doc->fileName != NewTableName) {
            req->name = doc->fileName;
            req->mode = 3;
            return writeReplacing(doc, req, backupPath(doc->fileName));
        }
        [[fallthrough]];
    case 3:
    case 8:
        req->mode = 3;
        if (req->severalFiles)
            return convertTableFiles(QLatin1Char('S'), req, settings);
        return saveAs(doc, settings, req, true);
    case 2:
        req->name = settings ? settings->getTemplatePath() : QString();
        req->mode = 3;
        if (req->name.isEmpty())
            return false;
        return writeReplacing(doc, req, QString());
    default:
        if (req->severalFiles)
            return convertTableFiles(QLatin1Char('E'), req, settings);
        return saveAs(doc, settings, req, false);
    }
}

void LomBufInterface::trimTable()
{
    buf->trimToExtent(buf->getUsedExtent());
}
