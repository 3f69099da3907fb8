// Table-file commands: converting several chosen files in one run, each through a temporary document.
#include "tablefilecommands.h"

#include <QFileInfo>
#include <QStringList>

#include "filerequest.h"
#include "interaction.h"
#include "lombuf.h"
#include "messages.h"
#include "sharedconstants_base.h"
#include "textfunctions.h"

bool convertTableFiles(QChar code, FileRequest *req, lomSettings *settings, const QString &folder)
{
    const bool export_ = code == QLatin1Char('E');
    const bool opening = code == QLatin1Char('O') || code == QLatin1Char('I');
    FileDialogRequest dialog;
    dialog.mode = FileDialogRequest::OpenFiles;
    dialog.caption = QStringLiteral("Dateien öffnen");
    dialog.directory = folder;
    dialog.filter = code == QLatin1Char('I') ? SharedConstants::FileFilterTextCsv : SharedConstants::FileFilterTables;
    const QStringList files = interaction().chooseFiles(dialog);
    if (files.isEmpty())
        return false;

    FileRequest reading = *req;
    reading.severalFiles = false;
    reading.clipboard = false;
    if (export_)
        reading.mode = OpenTable;
    // The chosen encoding is that of the text files: the imported ones, or the exports and
    // tables saved from the export dialog. The table files read and the tables an import
    // writes are the program's own, UTF-8 as every table file.
    const bool textWritten = !opening;
    if (reading.mode == OpenTable)
        reading.encoding = TextEncoding::Utf8;
    FileRequest writing = reading;
    writing.mode = export_ ? req->mode : SaveAs;
    writing.encoding = textWritten ? req->encoding : TextEncoding::Utf8;
    const QString prefix = opening ? QStringLiteral("/import_") : QStringLiteral("/export_");
    const QString suffix = export_ ? QStringLiteral(".txt") : QStringLiteral(".tab");

    for (const QString &path : files) {
        const QFileInfo info(path);
        FileRequest read = reading;
        read.name = path;
        FileRequest write = writing;
        write.name = info.path() + prefix + baseName(info.fileName()) + suffix;
        LomBuf doc(settings, nullptr);
        // A file that was not loaded is not written: its output would be an empty table,
        // possibly over the output of an earlier run.
        bool loaded = false;
        const bool done = openTableFileChecked(&doc, settings, &read, &loaded) && loaded
                          && saveTableFile(&doc, settings, &write);
        if (!done)
            showMessage(QStringLiteral("Fehler"), QString());
    }
    return false;
}
