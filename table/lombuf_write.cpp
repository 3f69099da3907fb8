// Table document: writing the table, an export or the long list to a file or the clipboard.
#include "lombuf.h"

#include "filerequest.h"
#include "fileprompts.h"
#include "interaction.h"
#include "safefile.h"
#include "textfiles.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStringEncoder>

bool LomBuf::writeFile(FileRequest *req, const QString &backupPath)
{
    const TableExtent extent = req->trim ? getUsedExtent() : TableExtent{};
    BusyCursor busy;
    QStringEncoder encode(sourceEncoding(req->encoding));
    SafeFile file(req->name);
    bool written = true;
    auto openFile = [&] {
        written = file.open();
        return written;
    };
    auto writeText = [&](const QString &text) {
        if (written)
            written = file.write(QByteArray(encode(text)));
    };

    if (req->mode == 3 && !req->clipboard) {
        // The table file is written in pieces as it is built, so that a big table needs
        // no second copy of itself as one text.
        if (openFile())
            streamTableText(extent, req->delimiter, req->qualifier, writeText);
    } else {
        QString text;
        switch (req->mode) {
        case 3:
            text = buildText(RlomCell(), nullptr, extent, TableForm, req->delimiter, req->qualifier);
            break;
        case 11:
            text = exportLongList(buildText(RlomCell(), nullptr, extent, LongListForm, req->delimiter, req->qualifier),
                                  req->delimiter);
            break;
        default:
            text = buildText(RlomCell(), nullptr, extent, ExportForm, req->delimiter, req->qualifier);
            if (req->mode == 10)
                text = transposeText(text, req->delimiter);
            break;
        }
        if (req->clipboard) {
            if (QClipboard *clipboard = QGuiApplication::clipboard())
                clipboard->setText(text);
            return true;
        }
        if (openFile())
            writeText(text);
    }
    // A file that cannot be written whole is reported, not passed off as saved; the old
    // file and its backup are then as they were.
    if (!(written && file.commit(backupPath))) {
        tellFileProblem(file.problem());
        return false;
    }
    return true;
}
