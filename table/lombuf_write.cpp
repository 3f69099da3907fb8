// Table document: writing the table, an export or the long list to a file or the clipboard.
#include "lombuf.h"

#include "filerequest.h"
#include "fileprompts.h"
#include "interaction.h"
#include "textfiles.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QFile>
#include <QStringEncoder>

bool LomBuf::writeFile(FileRequest *req)
{
    const TableExtent extent = req->trim ? getUsedExtent() : TableExtent{};
    BusyCursor busy;
    QStringEncoder encode(sourceEncoding(req->encoding));
    QFile file(req->name);
    bool written = true;
    auto openFile = [&] {
        written = !req->name.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        return written;
    };
    auto writeText = [&](const QString &text) {
        if (written)
            written = file.write(encode(text)) >= 0;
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
    // A file that cannot be written whole is reported, not passed off as saved.
    if (file.isOpen()) {
        written = file.flush() && written;
        file.close();
        written = written && file.error() == QFileDevice::NoError;
    }
    if (!written) {
        tellFileProblem(QStringLiteral("Fehler: ich konnte Datei ") + req->name + QStringLiteral(" nicht schreiben."));
        return false;
    }
    return true;
}
